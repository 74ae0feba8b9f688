#pragma once
// One Pixmura instance as the class factory hands it out: the control, its
// late-bound interface and what its container drives. Created initialised;
// terminated when the last reference goes. Counted while it lives.
#include <memory>

#include "core/control/pixmura_control.hpp"
#include "platform/hosting/class_factory.hpp"
#include "platform/hosting/hosted_control.hpp"

namespace pixmura {

class PixmuraObject final : public platform::Dispatch,
                            public platform::HostedControl,
                            public std::enable_shared_from_this<PixmuraObject> {
 public:
  static std::shared_ptr<platform::HostedControl> create();

  PixmuraObject();
  ~PixmuraObject() override;

  PixmuraControl& control() { return control_; }

  std::optional<platform::DispId> GetIDOfName(std::string_view name) override;
  platform::Variant Invoke(platform::DispId id, platform::InvokeKind kind,
                           std::span<platform::Variant> args) override;

  platform::ObjectRef object() override { return shared_from_this(); }
  void setSite(std::shared_ptr<platform::ControlSite> site) override;
  void InitProperties() override;
  void ReadProperties(platform::PropertyBag& bag) override;
  void WriteProperties(platform::PropertyBag& bag) override;
  void Paint() override;
  platform::PictureRef facePicture() const override;
  std::uint32_t connectEvents(platform::ObjectRef sink) override;
  void disconnectEvents(std::uint32_t cookie) override;

 private:
  platform::CountedInstance counted_;
  PixmuraControl control_;
};

}  // namespace pixmura
