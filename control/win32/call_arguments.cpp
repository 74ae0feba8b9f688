/*
 * Rewrites the arguments of an IDispatch::Invoke call where OLE alone would refuse them or pass an
 * unfit placeholder. The constructor looks up the function, and complete() walks its parameters,
 * sending given arguments to pass() and omitted ones to passOmitted(), which put values into
 * ownValues_ where needed. The caller checks result(), invokes with params(), then calls
 * returnToVariables() so that script variables get what the member left.
 */
#include "control/win32/call_arguments.hpp"

#include <oleauto.h>

#include <algorithm>
#include <new>

#include "control/win32/function_description.hpp"

namespace pixmura::win32 {

namespace {

bool isMissing(const VARIANT& argument) {
  return argument.vt == VT_ERROR && argument.scode == DISP_E_PARAMNOTFOUND;
}

VARIANT missingArgument() {
  VARIANT missing;
  VariantInit(&missing);
  missing.vt = VT_ERROR;
  missing.scode = DISP_E_PARAMNOTFOUND;
  return missing;
}

// A VARIANT* parameter is left out because it can take the caller's reference to a VARIANT as it
// is.
bool isByReference(const ELEMDESC& parameter) {
  return parameter.tdesc.vt == VT_PTR && valueType(parameter.tdesc) != VT_VARIANT &&
         valueType(parameter.tdesc) != VT_USERDEFINED;
}

// The return value and the locale are OLE's to fill in, so they don't count among what a caller
// may give.
bool isArgument(const ELEMDESC& parameter) {
  return (parameter.paramdesc.wParamFlags & (PARAMFLAG_FRETVAL | PARAMFLAG_FLCID)) == 0;
}

// Optional, with no default recorded and a type the placeholder does not fit.
bool takesEmptyValue(const ELEMDESC& parameter) {
  const USHORT flags = parameter.paramdesc.wParamFlags;
  return (flags & PARAMFLAG_FOPT) != 0 && (flags & PARAMFLAG_FHASDEFAULT) == 0 &&
         valueType(parameter.tdesc) != VT_VARIANT;
}

// A by-reference parameter with a recorded default: the default is handed over
// in a place of ours, so the member always has somewhere to write (Wine's OLE
// can hand the default itself over as the address).
const VARIANT* defaultOfReference(const ELEMDESC& parameter) {
  const PARAMDESC& description = parameter.paramdesc;
  if ((description.wParamFlags & PARAMFLAG_FHASDEFAULT) == 0 || !description.pparamdescex ||
      !isByReference(parameter))
    return nullptr;
  return &description.pparamdescex->varDefaultValue;
}

// The result owns nothing and points into value, which must neither move nor die before the call
// is over.
VARIANT referenceTo(VARIANT& value) {
  VARIANT reference;
  VariantInit(&reference);
  reference.vt = static_cast<VARTYPE>(value.vt | VT_BYREF);
  reference.byref = &value.byref;  // where the value's union starts
  return reference;
}

}  // namespace

CallArguments::CallArguments(ITypeInfo& info, DISPID id, WORD flags, DISPPARAMS* params) : original_(params) {
  // Named arguments (a property's new value among them) are OLE's alone.
  if (!params || params->cNamedArgs != 0) return;
  const FunctionDescription function(info, id, flags);
  if (!function) return;
  try {
    complete(*function);
  } catch (const std::bad_alloc&) {
    result_ = E_OUTOFMEMORY;
  }
}

CallArguments::~CallArguments() {
  for (VARIANT& value : ownValues_) VariantClear(&value);
}

// Ownership moves by a plain copy: the variable's old content is freed first, and our value is
// reset so that the destructor doesn't free what the variable now holds. The variable ends up with
// the type its value was coerced to.
void CallArguments::returnToVariables() {
  for (const Variable& v : variables_) {
    VariantClear(v.variable);
    *v.variable = *v.value;  // handed over: ours is empty again
    VariantInit(v.value);
  }
  variables_.clear();
}

VARIANT& CallArguments::ownValue() {
  ownValues_.emplace_back();
  VariantInit(&ownValues_.back());
  return ownValues_.back();
}

void CallArguments::complete(const FUNCDESC& function) {
  const UINT given = original_->cArgs;
  const auto parameters = static_cast<UINT>(function.cParams);
  const auto arguments = static_cast<UINT>(std::count_if(function.lprgelemdescParam,
                                                         function.lprgelemdescParam + parameters, isArgument));
  if (given > arguments) {
    result_ = DISP_E_BADPARAMCOUNT;
    return;
  }
  // At most one own value is made per parameter, since the recorded-default and empty-value cases
  // exclude each other, so this reserve keeps pointers into ownValues_ valid.
  ownValues_.reserve(parameters);
  std::vector<VARIANT> inOrder;  // first argument first
  for (UINT k = 0; k < parameters; ++k) {
    const ELEMDESC& parameter = function.lprgelemdescParam[k];
    if (!isArgument(parameter)) continue;
    // OLE stores arguments last first: with three given, parameter 0 is at position 2. For k at or
    // past given the subtraction wraps, but position is then not used.
    const UINT position = given - 1 - k;
    const bool present = k < given && !isMissing(original_->rgvarg[position]);
    if (present ? !pass(parameter, original_->rgvarg[position], position, inOrder)
                : !passOmitted(parameter, inOrder))
      return;
  }
  if (ownValues_.empty()) return;  // the caller's arguments do
  // Placeholders at the end add nothing: OLE fills in what is not there.
  while (!inOrder.empty() && isMissing(inOrder.back())) inOrder.pop_back();
  arguments_.assign(inOrder.rbegin(), inOrder.rend());
  // A non-zero cArgs is what makes params() choose this list.
  completed_.rgvarg = arguments_.data();
  completed_.cArgs = static_cast<UINT>(arguments_.size());
}

bool CallArguments::pass(const ELEMDESC& parameter, VARIANT& argument, UINT position,
                         std::vector<VARIANT>& inOrder) {
  if (argument.vt != (VT_BYREF | VT_VARIANT) || !isByReference(parameter)) {
    inOrder.push_back(argument);
    return true;
  }
  VARIANT& value = ownValue();
  result_ = VariantChangeType(&value, argument.pvarVal, 0, referencedValueType(parameter.tdesc));
  if (FAILED(result_)) {
    // This index counts in the caller's array, last argument first.
    failedArgument_ = position;
    return false;
  }
  variables_.push_back({argument.pvarVal, &value});
  inOrder.push_back(referenceTo(value));
  return true;
}

bool CallArguments::passOmitted(const ELEMDESC& parameter, std::vector<VARIANT>& inOrder) {
  if ((parameter.paramdesc.wParamFlags & PARAMFLAG_FOPT) == 0) {
    result_ = DISP_E_PARAMNOTOPTIONAL;
    return false;
  }
  if (const VARIANT* recorded = defaultOfReference(parameter)) {
    VARIANT& value = ownValue();
    if (SUCCEEDED(VariantChangeType(&value, const_cast<VARIANT*>(recorded), 0,
                                    valueType(parameter.tdesc)))) {
      inOrder.push_back(referenceTo(value));
      return true;
    }
  }
  if (takesEmptyValue(parameter)) {
    VARIANT& value = ownValue();
    // Coercing an empty VARIANT in place gives the type's empty value, such as 0 for a number;
    // where that fails, the placeholder goes in instead.
    if (SUCCEEDED(VariantChangeType(&value, &value, 0, valueType(parameter.tdesc)))) {
      inOrder.push_back(value);
      return true;
    }
  }
  inOrder.push_back(missingArgument());
  return true;
}

}  // namespace pixmura::win32
