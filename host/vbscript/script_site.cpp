/*
 * Gives the script engine the host's global object by name and keeps the last error the engine
 * reported. OnScriptError turns a report into a ScriptFailure with its place in the source, and
 * takeFailure hands it over and empties the slot, so each is seen once. A newer report replaces
 * one not yet taken.
 */
#include "host/vbscript/script_site.hpp"

#include "platform/com/error_results.hpp"
#include "platform/com/wide_text.hpp"

namespace pixmura::host::vbscript {

namespace {

// "  at hello.vbs:4: px.ShowSprite 9, 0, 0", the line counted from 1.
std::string placeOf(const std::string& script, IActiveScriptError& error) {
  DWORD context = 0;
  ULONG line = 0;
  LONG column = 0;
  if (FAILED(error.GetSourcePosition(&context, &line, &column))) return {};
  std::string place = "  at " + script + ":" + std::to_string(line + 1);
  BSTR text = nullptr;
  if (SUCCEEDED(error.GetSourceLineText(&text)) && text) {
    std::string source = platform::utf8OfBstr(text);
    // On a blank line the search gives npos, which erases the whole string, and the place then
    // ends at the line number.
    source.erase(0, source.find_first_not_of(" \t"));
    if (!source.empty()) place += ": " + source;
  }
  SysFreeString(text);
  return place;
}

}  // namespace

ScriptSite::ScriptSite(std::wstring itemName, IDispatch* globals)
    : itemName_(std::move(itemName)), globals_(platform::ComRef<IDispatch>::share(globals)) {}

std::optional<ScriptFailure> ScriptSite::takeFailure() {
  // exchange leaves the slot empty; a plain move would leave the optional engaged with a
  // moved-from value.
  return std::exchange(failure_, std::nullopt);
}

void ScriptSite::close() { globals_.reset(); }

STDMETHODIMP ScriptSite::GetLCID(LCID*) { return E_NOTIMPL; }  // the user's

STDMETHODIMP ScriptSite::GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** item,
                                     ITypeInfo** info) {
  if ((mask & SCRIPTINFO_IUNKNOWN) && !item) return E_POINTER;
  if ((mask & SCRIPTINFO_ITYPEINFO) && !info) return E_POINTER;
  if (item) *item = nullptr;
  if (info) *info = nullptr;
  // After close() there is no global object, so even the right name is not found.
  if (!name || itemName_ != name || !globals_) return TYPE_E_ELEMENTNOTFOUND;
  if (mask & SCRIPTINFO_IUNKNOWN) {
    *item = globals_.get();
    (*item)->AddRef();
  }
  return S_OK;
}

STDMETHODIMP ScriptSite::GetDocVersionString(BSTR* version) {
  if (version) *version = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP ScriptSite::OnScriptTerminate(const VARIANT*, const EXCEPINFO*) { return S_OK; }
STDMETHODIMP ScriptSite::OnStateChange(SCRIPTSTATE) { return S_OK; }

STDMETHODIMP ScriptSite::OnScriptError(IActiveScriptError* error) {
  if (!error) return E_POINTER;
  // A C++ exception must not cross the COM call into the engine.
  try {
    EXCEPINFO info{};
    const HRESULT read = error->GetExceptionInfo(&info);
    ScriptFailure failure;
    if (SUCCEEDED(read))
      failure.error = platform::errorOfCall(DISP_E_EXCEPTION, info);
    else
      failure.message = "the script engine reported an error it does not describe";
    failure.where = placeOf(script_, *error);
    failure_ = std::move(failure);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

STDMETHODIMP ScriptSite::OnEnterScript() { return S_OK; }
STDMETHODIMP ScriptSite::OnLeaveScript() { return S_OK; }

}  // namespace pixmura::host::vbscript
