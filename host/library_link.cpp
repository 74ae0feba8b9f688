#include "host/library_link.hpp"

#include "control/pixmura.hpp"
#include "control/pixmura_dispatch.hpp"
#include "control/type_library.hpp"

namespace pixmura::host {

namespace {

// The control's late-bound interface, keeping the control alive while the host
// holds it.
class OwnedControl final : public platform::Dispatch {
 public:
  explicit OwnedControl(std::shared_ptr<Pixmura> control) : control_(std::move(control)) {}
  std::optional<platform::DispId> GetIDOfName(std::string_view name) override {
    return pixmuraIdOfName(name);
  }
  platform::Variant Invoke(platform::DispId id, platform::InvokeKind kind,
                           std::span<platform::Variant> args) override {
    return invokePixmura(*control_, id, kind, args);
  }

 private:
  std::shared_ptr<Pixmura> control_;
};

}  // namespace

ControlInstance createControl(std::shared_ptr<platform::ControlSite> site,
                              platform::PropertyBag& properties, platform::ObjectRef eventSink) {
  auto control = std::make_shared<Pixmura>();
  control->UserControl_Initialize();
  control->SetSite(std::move(site));
  control->UserControl_ReadProperties(properties);
  control->ProgressEvents().connect(std::move(eventSink));
  return {std::make_shared<OwnedControl>(control),
          [control] { control->UserControl_Terminate(); }};
}

std::string eventName(platform::DispId id) {
  for (const auto& member : typelib::eventInterface().members)
    if (member.dispId == id) return std::string(member.name);
  return {};
}

}  // namespace pixmura::host
