/*
 * Translates errors both ways between AutomationError and the HRESULT and EXCEPINFO of COM calls.
 * Outward, reportFailure() sorts the exception in flight with errorOf() and writes it with fill().
 * Inward, checkCall(), checkResult() and checkObjectCall() throw for a failed HRESULT, taking the
 * details from an EXCEPINFO, from the HRESULT alone or from the thread's error object.
 * resultOfNumber() and numberOfResult() convert the numbers for both directions. An EXCEPINFO owns
 * its strings, so the inward paths that consume one end in clearException().
 */
#include "host/windows/com_errors.hpp"

#include <windows.h>
#include <olectl.h>

#include <array>
#include <new>
#include <utility>

#include "host/windows/com_ref.hpp"
#include "host/windows/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::host::windows {

namespace {

using platform::AutomationError;
using platform::RuntimeError;

constexpr std::int32_t numberOf(RuntimeError error) { return static_cast<std::int32_t>(error); }

// OLE's own failures of a call, as the runtime numbers them.
constexpr std::array<std::pair<HRESULT, RuntimeError>, 11> kDispatchFailures{{
    {DISP_E_TYPEMISMATCH, RuntimeError::TypeMismatch},
    {DISP_E_OVERFLOW, RuntimeError::Overflow},
    {E_OUTOFMEMORY, RuntimeError::OutOfMemory},
    {DISP_E_DIVBYZERO, RuntimeError::DivisionByZero},
    {DISP_E_PARAMNOTOPTIONAL, RuntimeError::ArgumentNotOptional},
    {DISP_E_PARAMNOTFOUND, RuntimeError::ArgumentNotOptional},
    {DISP_E_BADPARAMCOUNT, RuntimeError::WrongNumberOfArguments},
    {DISP_E_MEMBERNOTFOUND, RuntimeError::ObjectDoesntSupport},
    {DISP_E_UNKNOWNNAME, RuntimeError::ObjectDoesntSupport},
    {E_INVALIDARG, RuntimeError::InvalidProcedureCall},
    {REGDB_E_CLASSNOTREG, RuntimeError::CantCreateObject},
}};

void fill(EXCEPINFO& info, const AutomationError& error) {
  // Old strings are overwritten, not freed, so info must not own any on entry.
  info = EXCEPINFO{};
  info.scode = resultOfNumber(error.Number());
  info.bstrSource = bstrOf(error.Source());
  info.bstrDescription = bstrOf(error.Description());
  info.bstrHelpFile = error.HelpFile().empty() ? nullptr : bstrOf(error.HelpFile());
  info.dwHelpContext = static_cast<DWORD>(error.HelpContext());
}

AutomationError errorOf(std::exception_ptr failure) {
  // Rethrowing lets the catch clauses sort the failure by type; bad_alloc has to stand before
  // std::exception, its base.
  try {
    std::rethrow_exception(failure);
  } catch (const AutomationError& e) {
    return e;
  } catch (const std::bad_alloc&) {
    return {numberOf(RuntimeError::OutOfMemory), std::string(platform::defaultErrorSource()),
            std::string(platform::runtimeErrorText(numberOf(RuntimeError::OutOfMemory)))};
  } catch (const std::exception& e) {
    // A fault of the host itself: its own source, what failed as the text.
    return {numberOf(RuntimeError::InternalError), "pixmura", e.what()};
  } catch (...) {
    return {numberOf(RuntimeError::InternalError), "pixmura", "unknown failure"};
  }
}

std::string systemText(HRESULT result) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system stores a pointer to its own buffer in text, hence the cast and
  // the LocalFree. IGNORE_INSERTS is needed because no arguments are given for placeholders in the
  // message. For an unknown code text stays null and length 0.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text ? text : L"", length);
  if (text) LocalFree(text);
  // System messages end in a line break, which has no place in an error's description.
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
    message.pop_back();
  return utf8Of(message);
}

// The runtime's text for its numbers, the system's for other HRESULTs.
std::string describe(std::int32_t number, HRESULT result) {
  std::string text =
      number > 0 ? std::string(platform::runtimeErrorText(number)) : systemText(result);
  if (text.empty())
    text = platform::runtimeErrorText(numberOf(RuntimeError::AutomationErrorInObject));
  return text;
}

AutomationError errorOfResult(HRESULT result) {
  const std::int32_t number = numberOfResult(result);
  return {number, std::string(platform::defaultErrorSource()), describe(number, result)};
}

}  // namespace

HRESULT resultOfNumber(std::int32_t number) {
  if (number < 0) return static_cast<HRESULT>(number);
  // 5 becomes 0x800A0005, from which numberOfResult() gets 5 back. Only the low 16 bits fit into
  // the code, hence the upper limit of 65535.
  return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, static_cast<unsigned>(number) & 0xFFFFu);
}

std::int32_t numberOfResult(HRESULT result) {
  if (HRESULT_FACILITY(result) == FACILITY_CONTROL) return HRESULT_CODE(result);
  // The table serves this direction only: DISP_E_TYPEMISMATCH comes in as TypeMismatch, but
  // resultOfNumber() sends that number out with the control facility.
  for (const auto& [known, error] : kDispatchFailures)
    if (known == result) return numberOf(error);
  return static_cast<std::int32_t>(result);
}

HRESULT reportFailure(std::exception_ptr failure, EXCEPINFO* info) noexcept {
  if (!info) return DISP_E_EXCEPTION;
  // Making the strings can itself run out of memory, and no exception may cross into the COM
  // caller, so a second failure leaves just a code without texts.
  try {
    fill(*info, errorOf(failure));
  } catch (...) {
    *info = EXCEPINFO{};
    info->scode = E_OUTOFMEMORY;
  }
  return DISP_E_EXCEPTION;
}

AutomationError errorOfException(EXCEPINFO& info) {
  // The called object may put off filling in the fields until somebody wants them, so this has to
  // run before any of them is read.
  if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
  // An EXCEPINFO carries its error in either wCode or scode: a wCode of 1004 is the number as it
  // stands, and with 0 the number is worked out from scode.
  const std::int32_t number = info.wCode ? info.wCode : numberOfResult(info.scode);
  std::string description = utf8OfBstr(info.bstrDescription);
  if (description.empty()) description = describe(number, info.scode);
  AutomationError error(number, utf8OfBstr(info.bstrSource), std::move(description),
                        utf8OfBstr(info.bstrHelpFile),
                        static_cast<std::int32_t>(info.dwHelpContext));
  // The strings are freed only now that error has been built from them.
  clearException(info);
  return error;
}

void clearException(EXCEPINFO& info) {
  // SysFreeString accepts null, and the reset below makes a second call harmless.
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  info = EXCEPINFO{};
}

AutomationError errorOfCall(HRESULT result, EXCEPINFO& info) {
  if (result == DISP_E_EXCEPTION) return errorOfException(info);
  // The details count only with DISP_E_EXCEPTION, but strings may have been set all the same and
  // would leak.
  clearException(info);
  return errorOfResult(result);
}

void checkCall(HRESULT result, EXCEPINFO& info) {
  if (FAILED(result)) throw errorOfCall(result, info);
}

void checkResult(HRESULT result) {
  if (FAILED(result)) throw errorOfResult(result);
}

void checkObjectCall(HRESULT result) {
  if (SUCCEEDED(result)) return;
  ComRef<IErrorInfo> info;
  // GetErrorInfo also takes the error object off the thread, so it can be fetched only once per
  // failure. S_FALSE means there was none, and the HRESULT has to do.
  if (GetErrorInfo(0, info.put()) != S_OK || !info) throw errorOfResult(result);
  BSTR source = nullptr;
  BSTR description = nullptr;
  BSTR helpFile = nullptr;
  DWORD helpContext = 0;
  info->GetSource(&source);
  info->GetDescription(&description);
  info->GetHelpFile(&helpFile);
  info->GetHelpContext(&helpContext);
  // fields takes over the four values, and errorOfException() frees the strings. wCode stays 0, so
  // the number comes from result.
  EXCEPINFO fields{};
  fields.scode = result;
  fields.bstrSource = source;
  fields.bstrDescription = description;
  fields.bstrHelpFile = helpFile;
  fields.dwHelpContext = helpContext;
  throw errorOfException(fields);
}

}  // namespace pixmura::host::windows
