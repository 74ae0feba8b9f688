#include "host/model/placed_control.hpp"

#include <array>

#include "host/model/saved_properties.hpp"
#include "pixmura/control/library.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::host {

namespace {

// The container's side of one control.
class FormSite final : public platform::ControlSite {
 public:
  FormSite(std::string control, std::weak_ptr<HostForm> form, std::shared_ptr<FormServices> services)
      : control_(std::move(control)), form_(std::move(form)), services_(std::move(services)) {}

  platform::ObjectRef Parent() override {
    auto form = form_.lock();
    if (!form) platform::raiseRuntimeError(platform::RuntimeError::ObjectVariableNotSet);
    // The control keeps its container as its drawing target: a reference that
    // owned the form would keep the form and its controls alive for ever. The
    // form outlives its controls (each script reference to a control keeps the
    // form too), so one that does not own it stays valid.
    return platform::ObjectRef(std::shared_ptr<void>(), form.get());
  }
  // The container hears it as the control's PropertyChanged, with the
  // property's name, as it hears the control's events.
  void PropertyChanged(std::string_view propertyName) override {
    if (!services_->onEvent) return;
    std::array<platform::Variant, 1> args{platform::Variant::String(std::string(propertyName))};
    services_->onEvent(control_, "PropertyChanged", args);
  }
  void resizeControl(float, float) override {}
  void DoEvents() override {
    if (services_->doEvents) services_->doEvents();
  }

 private:
  std::string control_;
  std::weak_ptr<HostForm> form_;  // the form owns its controls, not the other way
  std::shared_ptr<FormServices> services_;
};

// Receives the control's events and hands them to the host by name.
class EventSink final : public platform::Dispatch {
 public:
  EventSink(std::string control, std::shared_ptr<FormServices> services)
      : control_(std::move(control)), services_(std::move(services)) {}

  // Events arrive by id and Invoke finds their names itself, so no name is resolved here.
  std::optional<platform::DispId> GetIDOfName(std::string_view) override { return std::nullopt; }
  platform::Variant Invoke(platform::DispId id, platform::InvokeKind,
                           std::span<platform::Variant> args) override {
    const std::string event = eventName(id);
    // An id without a name is dropped, as is any event while no handler is set. The handler gets
    // the caller's own span of arguments, not a copy.
    if (!event.empty() && services_->onEvent) services_->onEvent(control_, event, args);
    return {};
  }

 private:
  std::string control_;
  std::shared_ptr<FormServices> services_;
};

}  // namespace

PlacedControl::PlacedControl(std::string name, const std::shared_ptr<HostForm>& container,
                             std::shared_ptr<FormServices> services)
    : name_(std::move(name)) {
  // The form as saved by a designer: both persisted properties at their defaults.
  SavedProperties properties;
  properties.WriteProperty("Enabled", platform::Variant::Boolean(true),
                           platform::Variant::Boolean(true));
  properties.WriteProperty("SpriteOrder", platform::Variant::Long(0), platform::Variant::Long(0));
  instance_ = createControl(std::make_shared<FormSite>(name_, container, services), properties,
                            std::make_shared<EventSink>(name_, services));
}

PlacedControl::~PlacedControl() = default;

}  // namespace pixmura::host
