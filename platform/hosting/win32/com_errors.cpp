#include "platform/hosting/win32/com_errors.hpp"

#include <oleauto.h>

#include <string>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/automation/win32/wide_text.hpp"

namespace pixmura::platform {

namespace {

constexpr std::int32_t kLargestNumber = 0xFFFF;

void setText(ICreateErrorInfo* info, HRESULT (STDMETHODCALLTYPE ICreateErrorInfo::*set)(LPOLESTR),
             const std::string& text) {
  std::wstring wide = wideOf(text);
  (info->*set)(wide.data());
}

std::string takeText(BSTR text) {
  std::string out = text ? utf8Of(text) : std::string();
  SysFreeString(text);
  return out;
}

}  // namespace

HRESULT hresultOfError(std::int32_t number) noexcept {
  if (number > 0 && number <= kLargestNumber) return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, number);
  return number < 0 ? static_cast<HRESULT>(number) : E_FAIL;
}

std::int32_t errorNumberOf(HRESULT result) noexcept {
  return HRESULT_FACILITY(result) == FACILITY_CONTROL ? HRESULT_CODE(result) : static_cast<std::int32_t>(result);
}

HRESULT reportError(const AutomationError& error, const IID& iid) noexcept {
  try {
    ICreateErrorInfo* info = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&info))) {
      info->SetGUID(iid);
      setText(info, &ICreateErrorInfo::SetSource,
              error.Source().empty() ? std::string(defaultErrorSource()) : error.Source());
      setText(info, &ICreateErrorInfo::SetDescription, error.Description());
      setText(info, &ICreateErrorInfo::SetHelpFile, error.HelpFile());
      info->SetHelpContext(static_cast<DWORD>(error.HelpContext()));
      IErrorInfo* errorInfo = nullptr;
      if (SUCCEEDED(info->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&errorInfo)))) {
        SetErrorInfo(0, errorInfo);
        errorInfo->Release();
      }
      info->Release();
    }
  } catch (const std::bad_alloc&) {
    // The HRESULT alone still tells the number.
  }
  return hresultOfError(error.Number());
}

HRESULT reportException(const AutomationError& error, const IID& iid, EXCEPINFO* exception) noexcept {
  const HRESULT result = reportError(error, iid);
  if (!exception) return DISP_E_EXCEPTION;
  *exception = EXCEPINFO{};
  exception->scode = result;
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) == S_OK && info) {
    // Handed over to the caller, as OLE does with the exception it fills.
    info->GetSource(&exception->bstrSource);
    info->GetDescription(&exception->bstrDescription);
    info->GetHelpFile(&exception->bstrHelpFile);
    info->GetHelpContext(&exception->dwHelpContext);
    info->Release();
  }
  return DISP_E_EXCEPTION;
}

HRESULT reportCurrentException(const IID& iid) noexcept {
  try {
    throw;
  } catch (const AutomationError& error) {
    return reportError(error, iid);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

void raiseComError(HRESULT result) {
  const std::int32_t number = errorNumberOf(result);
  IErrorInfo* info = nullptr;
  std::string description, source, helpFile;
  DWORD helpContext = 0;
  if (GetErrorInfo(0, &info) == S_OK && info) {
    BSTR text = nullptr;
    if (SUCCEEDED(info->GetDescription(&text))) description = takeText(text);
    if (SUCCEEDED(info->GetSource(&text))) source = takeText(text);
    if (SUCCEEDED(info->GetHelpFile(&text))) helpFile = takeText(text);
    info->GetHelpContext(&helpContext);
    info->Release();
  }
  if (description.empty()) description = std::string(runtimeErrorText(number));
  if (source.empty()) source = std::string(defaultErrorSource());
  throw AutomationError(number, std::move(source), std::move(description), std::move(helpFile),
                        static_cast<std::int32_t>(helpContext));
}

}  // namespace pixmura::platform
