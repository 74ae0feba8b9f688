#pragma once
// The COM types that the COM boundary's headers name, declared as Windows'
// headers declare them, so that the boundary needs none of those headers:
// code that calls it includes <windows.h> (or <oaidl.h>) itself.
struct IUnknown;
struct IDispatch;
struct IPropertyBag;
struct IErrorLog;
struct tagVARIANT;    // VARIANT
struct tagEXCEPINFO;  // EXCEPINFO
struct tagDISPPARAMS;  // DISPPARAMS
struct _GUID;         // GUID, IID

namespace pixmura::platform {

using ComResult = long;           // HRESULT
using ComLocale = unsigned long;  // LCID
using ComString = wchar_t*;       // BSTR

}  // namespace pixmura::platform
