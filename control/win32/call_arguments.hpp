#pragma once
// What a caller hands IDispatch::Invoke, made fit for OLE's invocation of the
// member; the rest (the defaults the type library records, coercions, too many
// arguments, named arguments) is OLE's own.
//
// * An optional parameter left out that records no default gets the empty value
//   of its type ("" for a String), as the control's own dispatch gives it: OLE
//   would hand the member the placeholder of a missing argument, which only a
//   VARIANT can hold. A required parameter left out, in place or at the end,
//   and more arguments than the member takes, are refused as the control's
//   dispatch refuses them: DISP_E_PARAMNOTOPTIONAL and DISP_E_BADPARAMCOUNT.
// * A script's variable (VBScript passes each as a reference to a VARIANT)
//   reaches a typed by-reference parameter, which OLE refuses: the variable's
//   value is coerced by OLE's rules into the parameter's type, the member gets
//   that value by reference, and what it leaves there goes back into the
//   variable, as a by-reference argument does in the control's own dispatch.
#include <oaidl.h>

#include <vector>

namespace pixmura::win32 {

class CallArguments {
 public:
  // Borrows params for as long as it lives.
  CallArguments(ITypeInfo& info, DISPID id, WORD flags, DISPPARAMS* params);
  ~CallArguments();
  CallArguments(const CallArguments&) = delete;
  CallArguments& operator=(const CallArguments&) = delete;

  // S_OK when the call may go to OLE with params(); DISP_E_PARAMNOTOPTIONAL or
  // DISP_E_BADPARAMCOUNT for the arguments' count; the coercion's error for a
  // variable, whose place in the arguments failedArgument() gives.
  HRESULT result() const { return result_; }
  UINT failedArgument() const { return failedArgument_; }
  // The caller's arguments, completed where that was needed.
  DISPPARAMS* params() { return completed_.cArgs != 0 ? &completed_ : original_; }
  // After the call: the variables receive what the member left in their values.
  void returnToVariables();

 private:
  struct Variable {
    VARIANT* variable;
    VARIANT* value;
  };

  void complete(const FUNCDESC& function);
  // The argument OLE gets for a given one; false when its coercion fails.
  bool pass(const ELEMDESC& parameter, VARIANT& argument, UINT position, std::vector<VARIANT>& inOrder);
  // The argument OLE gets for one left out; false for a required parameter.
  bool passOmitted(const ELEMDESC& parameter, std::vector<VARIANT>& inOrder);
  VARIANT& ownValue();

  DISPPARAMS* original_;
  DISPPARAMS completed_{};
  // The arguments in OLE's order (the last one first): the caller's by value and
  // references to values of our own.
  std::vector<VARIANT> arguments_;
  std::vector<VARIANT> ownValues_;  // never reallocated: arguments point into it
  std::vector<Variable> variables_;
  HRESULT result_ = S_OK;
  UINT failedArgument_ = 0;
};

}  // namespace pixmura::win32
