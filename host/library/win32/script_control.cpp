// The control as a VBScript script holds it: every call goes to the control's
// own IDispatch untouched (its type information too, so TypeName is its own),
// while this object keeps the reference that keeps the control's form.
#include <oaidl.h>

#include "host/model/placed_control.hpp"
#include "host/library/win32/com_object.hpp"
#include "platform/automation/com/com_boundary.hpp"

namespace pixmura::host {

namespace {

class ScriptControl final : public windows::ComObject<IDispatch> {
 public:
  explicit ScriptControl(platform::ObjectRef kept)
      : control_(platform::comDispatchOf(kept)), kept_(std::move(kept)) {}

  STDMETHODIMP GetTypeInfoCount(UINT* count) override { return control_->GetTypeInfoCount(count); }
  STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return control_->GetTypeInfo(index, locale, info);
  }
  STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                             DISPID* ids) override {
    return control_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                      VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override {
    return control_->Invoke(id, iid, locale, flags, params, result, exception, argumentError);
  }

 private:
  // The control goes before the form it is on, as a container lets them go.
  ~ScriptControl() override { control_->Release(); }

  IDispatch* control_;
  platform::ObjectRef kept_;
};

}  // namespace

platform::ObjectRef scriptControl(platform::ObjectRef kept) {
  auto* control = new ScriptControl(std::move(kept));
  platform::ObjectRef object = platform::dispatchOf(control);
  control->Release();
  return object;
}

}  // namespace pixmura::host
