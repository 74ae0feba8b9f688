#pragma once
// A control that COM created, as the platform's hosts drive a control: its
// default interface late bound, the one OLE container site made of the host's
// ControlSite (client site, in-place site and frame, control site whose
// extended control names the host's Parent, ambient properties; layout
// requests resize the control, property notifications reach the host's
// PropertyChanged), its lifecycle through IPersistPropertyBag, its face through
// IViewObject2, its events through its connection points, and in place in a
// container's window when the host gives one. Windows only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/com/com_ref.hpp"
#include "platform/hosting/hosted_control.hpp"

struct IOleObject;
struct IConnectionPoint;
struct HWND__;  // HWND
struct tagRECT;  // RECT

namespace pixmura::platform {

class ContainerSite;

class ComHostedControl final : public HostedControl {
 public:
  // Holds a reference to control.
  explicit ComHostedControl(IUnknown& control);
  // Lets the control go: its event connections end, it leaves its place and
  // closes, its site is taken back.
  ~ComHostedControl() override;
  ComHostedControl(const ComHostedControl&) = delete;
  ComHostedControl& operator=(const ComHostedControl&) = delete;

  ObjectRef object() override;
  void setSite(std::shared_ptr<ControlSite> site) override;
  void InitProperties() override;
  void ReadProperties(PropertyBag& bag) override;
  void WriteProperties(PropertyBag& bag) override;
  void Paint() override;
  PictureRef facePicture() const override;
  std::uint32_t connectEvents(ObjectRef sink) override;
  void disconnectEvents(std::uint32_t cookie) override;

  // In place in the container's window at place (in pixels), once setSite has
  // sited it; the site asks window for the window whenever it needs it, and
  // while there is none (null) the control stays inactive.
  void activateInPlace(std::function<HWND__*()> window, const tagRECT& place);
  // Where the control is in the container's window, as it last asked for.
  tagRECT place() const;
  // The control as an OLE object, for a container that draws it; no new reference.
  IOleObject* oleObject() const { return ole_.get(); }

 private:
  ComRef<IConnectionPoint> eventPoint() const;
  void detachSite();
  void close() noexcept;
  void disconnectAll() noexcept;

  ComRef<IUnknown> control_;
  ComRef<IOleObject> ole_;
  ComRef<ContainerSite> site_;
  unsigned long notifications_ = 0;
  bool active_ = false;
  std::vector<std::uint32_t> connections_;
};

// The control of a ProgID ("PixmuraControl.Pixmura") or CLSID through COM, from
// the library the registry names; raises 429 "ActiveX component can't create
// object" when COM cannot create it.
std::shared_ptr<ComHostedControl> createComObject(std::string_view progIdOrClsid);

}  // namespace pixmura::platform
