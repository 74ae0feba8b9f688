#pragma once
// A registered OLE control on a host form, driven as an OLE control container
// drives one: created through COM from its ProgID (the library the registry
// names, never a copy linked in), given the platform's container site before
// it loads (the controls ask for that), loaded from the form's property bag or
// initialised as new, then activated in place in the form's window. Its events
// reach the model's sinks through its connection points, its property changes
// the model's site.
#include <windows.h>
#include <oleidl.h>

#include <memory>
#include <string_view>

#include "platform/hosting/com/com_hosted_control.hpp"
#include "platform/com/com_ref.hpp"
#include "platform/hosting/hosted_control.hpp"

namespace pixmura::host::windows {

class OleControl final : public platform::HostedControl {
 public:
  // 429 "ActiveX component can't create object" when the ProgID is not
  // registered or COM cannot create the control.
  explicit OleControl(std::string_view progId);

  platform::ObjectRef object() override { return object_; }
  void setSite(std::shared_ptr<platform::ControlSite> site) override;
  void InitProperties() override;
  void ReadProperties(platform::PropertyBag& bag) override;
  void WriteProperties(platform::PropertyBag& bag) override;
  // Draws the control's face (IViewObject) at its place on the form.
  void Paint() override;
  platform::PictureRef facePicture() const override;
  std::uint32_t connectEvents(platform::ObjectRef sink) override;
  void disconnectEvents(std::uint32_t cookie) override;

 private:
  // In place in the form's window; a form without a window keeps it inactive.
  void activate();
  void drawFace(HDC target, const RECT& bounds) const;
  // Its size, at the form's top-left corner.
  RECT ownPlace() const;

  // The control goes after what refers to it: in reverse order.
  std::shared_ptr<platform::ComHostedControl> hosted_;
  platform::ComRef<IOleObject> control_;
  platform::ObjectRef object_;
  std::shared_ptr<platform::ControlSite> site_;
};

}  // namespace pixmura::host::windows
