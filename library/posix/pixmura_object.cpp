/*
 * Adapts the control to what a container and a late-bound caller expect, mostly by passing each
 * call to the one PixmuraControl it owns. The control is initialised in the constructor and
 * terminated in the destructor, so other calls fall between the two.
 */
#include "library/posix/pixmura_object.hpp"

#include "core/control/pixmura_dispatch.hpp"
#include "platform/automation/interface_boundary.hpp"

namespace pixmura {

std::shared_ptr<platform::HostedControl> PixmuraObject::create() {
  return std::make_shared<PixmuraObject>();
}

PixmuraObject::PixmuraObject() { control_.UserControl_Initialize(); }

// Runs while control_ is still whole. The members then go in reverse order of declaration,
// control_ before counted_, so the instance is counted until its control is destroyed.
PixmuraObject::~PixmuraObject() { control_.UserControl_Terminate(); }

std::optional<platform::DispId> PixmuraObject::GetIDOfName(std::string_view name) {
  return pixmuraIdOfName(name);
}

// Locking weak_from_this gives null where shared_from_this would throw, so a call also works on an
// object no shared_ptr owns.
platform::Variant PixmuraObject::Invoke(platform::DispId id, platform::InvokeKind kind,
                                        std::span<platform::Variant> args) {
  // Held for the call: a script may drop its last other reference meanwhile.
  const auto self = weak_from_this().lock();
  return invokePixmura(control_, id, kind, args);
}

void PixmuraObject::setSite(std::shared_ptr<platform::ControlSite> site) {
  control_.SetSite(std::move(site));
}

void PixmuraObject::InitProperties() { control_.UserControl_InitProperties(); }

void PixmuraObject::ReadProperties(platform::PropertyBag& bag) {
  control_.UserControl_ReadProperties(bag);
}

void PixmuraObject::WriteProperties(platform::PropertyBag& bag) {
  control_.UserControl_WriteProperties(bag);
}

void PixmuraObject::Paint() { control_.UserControl_Paint(); }

platform::PictureRef PixmuraObject::facePicture() const { return control_.FacePicture(); }

std::uint32_t PixmuraObject::connectEvents(platform::ObjectRef sink) {
  return platform::atInterface([&] { return control_.ProgressEvents().connect(std::move(sink)); });
}

void PixmuraObject::disconnectEvents(std::uint32_t cookie) {
  control_.ProgressEvents().disconnect(cookie);
}

}  // namespace pixmura
