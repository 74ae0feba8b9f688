#pragma once
// A member's description in the type library, as OLE invokes it.
#include <oaidl.h>

namespace pixmura::win32 {

// The FUNCDESC of the member with this DISPID that a call with flags
// (DISPATCH_METHOD, ...) reaches, held until it goes; empty for none.
class FunctionDescription {
 public:
  FunctionDescription(ITypeInfo& info, DISPID id, WORD flags);
  ~FunctionDescription();
  FunctionDescription(const FunctionDescription&) = delete;
  FunctionDescription& operator=(const FunctionDescription&) = delete;

  explicit operator bool() const { return function_ != nullptr; }
  const FUNCDESC& operator*() const { return *function_; }
  const FUNCDESC* operator->() const { return function_; }

 private:
  ITypeInfo& info_;
  FUNCDESC* function_ = nullptr;
};

// The type a parameter holds, through the pointer of a by-reference one.
inline VARTYPE valueType(const TYPEDESC& type) { return type.vt == VT_PTR ? type.lptdesc->vt : type.vt; }

}  // namespace pixmura::win32
