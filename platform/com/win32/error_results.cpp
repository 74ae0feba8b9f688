#include "platform/com/error_results.hpp"

#include <windows.h>
#include <oaidl.h>
#include <olectl.h>

#include <new>
#include <span>
#include <string>

#include "platform/com/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {
namespace {

struct KnownResult {
  std::int32_t number;
  HRESULT result;
};

// OLE's own dispatch errors: a number leaves as its result and the result comes
// back as its number.
constexpr KnownResult kDispatchResults[] = {
    {6, DISP_E_OVERFLOW},
    {7, E_OUTOFMEMORY},
    {11, DISP_E_DIVBYZERO},
    {13, DISP_E_TYPEMISMATCH},
    {438, DISP_E_MEMBERNOTFOUND},
    {449, DISP_E_PARAMNOTOPTIONAL},
    {450, DISP_E_BADPARAMCOUNT},
};
// Results that only come in, from other objects, OLE, the registry and files.
constexpr KnownResult kIncomingResults[] = {
    {5, E_INVALIDARG},
    {9, DISP_E_BADINDEX},
    {10, DISP_E_ARRAYISLOCKED},
    {13, DISP_E_BADVARTYPE},
    {53, STG_E_FILENOTFOUND},
    {53, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
    {70, E_ACCESSDENIED},
    {70, STG_E_ACCESSDENIED},
    {76, STG_E_PATHNOTFOUND},
    {76, HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
    {429, REGDB_E_CLASSNOTREG},
    {429, CO_E_CLASSSTRING},
    {430, E_NOINTERFACE},
    {438, DISP_E_UNKNOWNNAME},
    {445, E_NOTIMPL},
    {446, DISP_E_NONAMEDARGS},
    {448, DISP_E_PARAMNOTFOUND},
};

constexpr std::int32_t kLargestNumber = 0xFFFF;

bool inControlFacility(HRESULT result) {
  return HRESULT_SEVERITY(result) == SEVERITY_ERROR && HRESULT_FACILITY(result) == FACILITY_CONTROL;
}

std::string systemMessageOf(HRESULT result) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text ? text : L"", length);
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) message.pop_back();
  return utf8Of(message);
}

// What the runtime says for a number, or the system for an HRESULT it has no number for.
std::string descriptionOf(HRESULT result, std::int32_t number) {
  if (number == static_cast<std::int32_t>(result)) {
    const std::string message = systemMessageOf(result);
    if (!message.empty()) return message;
    return std::string(runtimeErrorText(static_cast<std::int32_t>(RuntimeError::AutomationErrorInObject)));
  }
  return std::string(runtimeErrorText(number));
}

// Frees the strings of an EXCEPINFO, whatever happens to the error built from it.
class ExceptionStrings {
 public:
  explicit ExceptionStrings(EXCEPINFO& exception) : exception_(exception) {}
  ~ExceptionStrings() {
    SysFreeString(exception_.bstrSource);
    SysFreeString(exception_.bstrDescription);
    SysFreeString(exception_.bstrHelpFile);
    exception_.bstrSource = exception_.bstrDescription = exception_.bstrHelpFile = nullptr;
  }
  ExceptionStrings(const ExceptionStrings&) = delete;
  ExceptionStrings& operator=(const ExceptionStrings&) = delete;

 private:
  EXCEPINFO& exception_;
};

}  // namespace

HRESULT resultOfErrorNumber(std::int32_t number) {
  if (number < 0) return static_cast<HRESULT>(number);
  for (const KnownResult& known : kDispatchResults)
    if (known.number == number) return known.result;
  if (number == 0 || number > 0xFFFF) return E_FAIL;
  return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, static_cast<unsigned>(number));
}

std::int32_t errorNumberOfResult(HRESULT result) {
  if (inControlFacility(result)) return static_cast<std::int32_t>(HRESULT_CODE(result));
  using Table = std::span<const KnownResult>;
  for (const Table table : {Table(kDispatchResults), Table(kIncomingResults)})
    for (const KnownResult& known : table)
      if (known.result == result) return known.number;
  return static_cast<std::int32_t>(result);
}

namespace {

AutomationError errorOfResult(HRESULT result) {
  const std::int32_t number = errorNumberOfResult(result);
  return {number, std::string(defaultErrorSource()), descriptionOf(result, number)};
}

AutomationError errorOfException(EXCEPINFO& exception) {
  if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
  const ExceptionStrings strings(exception);
  // An exception that names no error is the failed call itself.
  const HRESULT result = exception.wCode != 0 ? MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, exception.wCode)
                         : exception.scode != 0 ? exception.scode
                                                : DISP_E_EXCEPTION;
  const std::int32_t number = errorNumberOfResult(result);
  std::string description = utf8OfBstr(exception.bstrDescription);
  if (description.empty()) description = descriptionOf(result, number);
  return {number, utf8OfBstr(exception.bstrSource), std::move(description), utf8OfBstr(exception.bstrHelpFile),
          static_cast<std::int32_t>(exception.dwHelpContext)};
}

}  // namespace

HRESULT exceptionResultOf(std::int32_t number) noexcept {
  if (number > 0 && number <= kLargestNumber)
    return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, static_cast<unsigned>(number));
  return resultOfErrorNumber(number);
}

AutomationError errorOfCall(HRESULT result, EXCEPINFO& exception) {
  if (result == DISP_E_EXCEPTION) return errorOfException(exception);
  clearException(exception);
  return errorOfResult(result);
}

void clearException(EXCEPINFO& exception) noexcept { const ExceptionStrings strings(exception); }

void raiseFailedResult(HRESULT result) { throw errorOfResult(result); }

void checkResult(HRESULT result) {
  if (FAILED(result)) raiseFailedResult(result);
}

void raiseException(EXCEPINFO& exception) { throw errorOfException(exception); }

HRESULT reportError(const AutomationError& error, EXCEPINFO* exception) noexcept {
  const HRESULT result = resultOfErrorNumber(error.Number());
  if (!exception) return result;
  *exception = EXCEPINFO{};
  try {
    exception->bstrSource = newBstr(error.Source());
    exception->bstrDescription = newBstr(error.Description());
    exception->bstrHelpFile = newBstr(error.HelpFile());
  } catch (const AutomationError&) {  // no memory for the texts
    const ExceptionStrings release(*exception);
    return E_OUTOFMEMORY;
  }
  exception->dwHelpContext = static_cast<DWORD>(error.HelpContext());
  exception->scode = result;
  return DISP_E_EXCEPTION;
}

HRESULT reportException(const AutomationError& error, EXCEPINFO* exception) noexcept {
  const HRESULT result = reportError(error, exception);
  if (result == DISP_E_EXCEPTION) exception->scode = exceptionResultOf(error.Number());
  return result;
}

}  // namespace pixmura::platform
