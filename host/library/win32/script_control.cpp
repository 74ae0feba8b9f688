// The control as a VBScript script holds it: every call goes to the control's
// own IDispatch untouched (its type information too, so TypeName is its own),
// while this object keeps the reference that keeps the control's form.
#include <oaidl.h>

#include "host/model/placed_control.hpp"
#include "platform/com/com_boundary.hpp"
#include "platform/com/com_ref.hpp"
#include "platform/com/win32/com_implementation.hpp"

namespace pixmura::host {

namespace {

class ScriptControl final : public platform::ComImplementation<platform::AlsoAnswers<>, IDispatch> {
 public:
  explicit ScriptControl(platform::ObjectRef kept)
      : kept_(std::move(kept)), control_(platform::ComRef<IDispatch>::adopt(platform::comDispatchOf(kept_))) {}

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
  // The control goes before the form it is on, as a container lets them go:
  // members go in reverse order.
  platform::ObjectRef kept_;
  platform::ComRef<IDispatch> control_;
};

}  // namespace

platform::ObjectRef scriptControl(platform::ObjectRef kept) {
  const auto control = platform::ComRef<IDispatch>::adopt(new ScriptControl(std::move(kept)));
  return platform::dispatchOf(control.get());
}

}  // namespace pixmura::host
