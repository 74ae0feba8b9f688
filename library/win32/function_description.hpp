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

// What a value for a by-reference parameter is made into: the type it holds,
// and for an interface pointer (IPictureDisp*, a pointer to a described type)
// the IDispatch that automation passes every object as.
inline VARTYPE referencedValueType(const TYPEDESC& type) {
  const VARTYPE held = valueType(type);
  const bool interfacePointer = held == VT_PTR && type.lptdesc->lptdesc->vt == VT_USERDEFINED;
  return interfacePointer ? static_cast<VARTYPE>(VT_DISPATCH) : held;
}

}  // namespace pixmura::win32
