#include "platform/com/dispatch_parameters.hpp"

#include <oaidl.h>

namespace pixmura::platform {

namespace {

bool namedArgumentsAllowed(const DISPPARAMS& params, bool put) {
  if (params.cNamedArgs == 0) return true;
  return put && params.cNamedArgs == 1 && params.rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
}

bool wellFormed(const DISPPARAMS* params) {
  return params && (params->cArgs == 0 || params->rgvarg) &&
         (params->cNamedArgs == 0 || params->rgdispidNamedArgs) && params->cNamedArgs <= params->cArgs;
}

}  // namespace

ComResult dispatchParametersResult(const DISPPARAMS* params, bool put) noexcept {
  if (!wellFormed(params)) return E_INVALIDARG;
  if (!namedArgumentsAllowed(*params, put)) return DISP_E_NONAMEDARGS;
  return S_OK;
}

}  // namespace pixmura::platform
