#pragma once
// The script engine's site: the host's global object as a named item, and the
// errors the engine reports.
#include <windows.h>
#include <activscp.h>

#include <optional>
#include <string>

#include "host/model/script_failure.hpp"
#include "platform/com/com_ref.hpp"
#include "platform/com/win32/com_implementation.hpp"

namespace pixmura::host::vbscript {

class ScriptSite final : public platform::ComImplementation<platform::AlsoAnswers<>, IActiveScriptSite> {
 public:
  // globals answers for the item named itemName.
  ScriptSite(std::wstring itemName, IDispatch* globals);

  // The name an error's place gives the script.
  void setScriptName(std::string name) { script_ = std::move(name); }
  // The error the engine reported last, if one is left; takes it.
  std::optional<ScriptFailure> takeFailure();
  // Forgets the objects; the engine may still hold the site.
  void close();

  STDMETHODIMP GetLCID(LCID* locale) override;
  STDMETHODIMP GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** item, ITypeInfo** info) override;
  STDMETHODIMP GetDocVersionString(BSTR* version) override;
  STDMETHODIMP OnScriptTerminate(const VARIANT* result, const EXCEPINFO* exception) override;
  STDMETHODIMP OnStateChange(SCRIPTSTATE state) override;
  STDMETHODIMP OnScriptError(IActiveScriptError* error) override;
  STDMETHODIMP OnEnterScript() override;
  STDMETHODIMP OnLeaveScript() override;

 private:
  std::wstring itemName_;
  platform::ComRef<IDispatch> globals_;
  std::string script_;
  std::optional<ScriptFailure> failure_;
};

}  // namespace pixmura::host::vbscript
