/*
 * Carries errors over COM through the error object OLE keeps for each thread. On the way out, a
 * caught exception becomes an HRESULT, and an AutomationError also leaves its texts in that
 * object. On the way in, a failed HRESULT is joined with those texts and thrown, so the object
 * must be read before another COM call replaces it.
 */
#include "platform/com/com_errors.hpp"

#include <windows.h>
#include <oleauto.h>

#include <new>
#include <string>

#include "platform/com/com_ref.hpp"
#include "platform/com/error_results.hpp"
#include "platform/com/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

namespace {

void setText(ICreateErrorInfo& info, HRESULT (STDMETHODCALLTYPE ICreateErrorInfo::*set)(LPOLESTR),
             const std::string& text) {
  // The setters take a non-const LPOLESTR, hence the local wide copy.
  std::wstring wide = wideOf(text);
  (info.*set)(wide.data());
}

// A string the callee handed over, freed here.
std::string taken(BSTR text) {
  std::string out = utf8OfBstr(text);
  SysFreeString(text);
  return out;
}

}  // namespace

HRESULT setErrorObject(const AutomationError& error, const IID& iid) noexcept {
  try {
    ComRef<ICreateErrorInfo> info;
    if (SUCCEEDED(CreateErrorInfo(info.put()))) {
      info->SetGUID(iid);
      setText(*info.get(), &ICreateErrorInfo::SetSource,
              error.Source().empty() ? std::string(defaultErrorSource()) : error.Source());
      setText(*info.get(), &ICreateErrorInfo::SetDescription, error.Description());
      setText(*info.get(), &ICreateErrorInfo::SetHelpFile, error.HelpFile());
      info->SetHelpContext(static_cast<DWORD>(error.HelpContext()));
      ComRef<IErrorInfo> errorInfo;
      if (SUCCEEDED(info->QueryInterface(IID_IErrorInfo, errorInfo.putVoid()))) SetErrorInfo(0, errorInfo.get());
    }
  } catch (const std::bad_alloc&) {
    // The HRESULT alone still tells the number.
  }
  // Returned even when no error object could be made. Number 13 leaves as 0x800A000D, whose low 16
  // bits give 13 back in raiseComError.
  return exceptionResultOf(error.Number());
}

HRESULT reportCurrentException(const IID& iid) noexcept {
  try {
    // Rethrows to sort the exception by type, so this must run inside a catch block.
    throw;
  } catch (const AutomationError& error) {
    return setErrorObject(error, iid);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

void raiseComError(HRESULT result) {
  ComRef<IErrorInfo> info;
  // GetErrorInfo answers S_FALSE, a success code, when there is no object, hence the comparison
  // with S_OK. Reading also clears the thread's object.
  if (GetErrorInfo(0, info.put()) != S_OK || !info) raiseFailedResult(result);
  BSTR source = nullptr, description = nullptr, helpFile = nullptr;
  DWORD helpContext = 0;
  info->GetSource(&source);
  info->GetDescription(&description);
  info->GetHelpFile(&helpFile);
  info->GetHelpContext(&helpContext);
  const std::int32_t number = errorNumberOfResult(result);
  std::string text = taken(description);
  throw AutomationError(number, taken(source), text.empty() ? std::string(runtimeErrorText(number)) : text,
                        taken(helpFile), static_cast<std::int32_t>(helpContext));
}

}  // namespace pixmura::platform
