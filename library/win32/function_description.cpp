/*
 * Finds a member's FUNCDESC by scanning the type's functions and gives it back to the same
 * ITypeInfo on destruction, so that ITypeInfo must outlive it.
 */
#include "library/win32/function_description.hpp"

namespace pixmura::win32 {

FunctionDescription::FunctionDescription(ITypeInfo& info, DISPID id, WORD flags) : info_(info) {
  TYPEATTR* attributes = nullptr;
  if (FAILED(info.GetTypeAttr(&attributes))) return;
  const WORD count = attributes->cFuncs;
  info.ReleaseTypeAttr(attributes);
  for (UINT i = 0; i < count; ++i) {
    FUNCDESC* function = nullptr;
    if (FAILED(info.GetFuncDesc(i, &function))) continue;
    // The DISPID alone is not enough: a property's get and put share one.
    if (function->memid == id && (function->invkind & flags) != 0) {
      function_ = function;
      return;
    }
    info.ReleaseFuncDesc(function);
  }
}

FunctionDescription::~FunctionDescription() {
  if (function_) info_.ReleaseFuncDesc(function_);
}

}  // namespace pixmura::win32
