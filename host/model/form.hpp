#pragma once
// The host's forms and picture boxes: a drawing surface whose "hDC" names its
// device context, drawn on in pixels, and a container for Pixmura controls.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pixmura/platform/hosting/dispatch_object.hpp"
#include "pixmura/platform/raster/surface.hpp"

namespace pixmura::host {

class PlacedControl;

// Called when a control on a form raises an event: control name, event name, arguments.
using EventHandler =
    std::function<void(const std::string&, const std::string&, std::span<platform::Variant>)>;

struct FormServices {
  EventHandler onEvent;            // may be empty
  std::function<void()> doEvents;  // the host's message pump; may be empty
};

class HostForm final : public platform::DispatchObject,
                       public std::enable_shared_from_this<HostForm> {
 public:
  enum class Kind { Form, PictureBox };

  static std::shared_ptr<HostForm> make(Kind kind, std::int32_t width, std::int32_t height,
                                        platform::ColorRef backColor,
                                        std::shared_ptr<FormServices> services);
  HostForm(Kind kind, std::int32_t width, std::int32_t height, platform::ColorRef backColor,
           std::shared_ptr<FormServices> services);
  ~HostForm() override;
  HostForm(const HostForm&) = delete;
  HostForm& operator=(const HostForm&) = delete;

  Kind kind() const { return kind_; }
  platform::Surface& surface() { return surface_; }
  const platform::Surface& surface() const { return surface_; }
  platform::ColorRef backColor() const { return backColor_; }

  std::int32_t Point(std::int32_t x, std::int32_t y) const;
  void PSet(std::int32_t x, std::int32_t y, platform::ColorRef color);
  void Cls();
  void PaintPicture(const platform::PictureRef& picture, std::int32_t x, std::int32_t y);
  void SavePicture(const std::string& path) const;
  platform::ObjectRef AddControl(const std::string& name);
  std::shared_ptr<HostForm> AddPictureBox(std::int32_t width, std::int32_t height,
                                          platform::ColorRef backColor);

  // Unloads the form: its controls terminate, its picture boxes unload.
  void unload();

  // This form as a script holds it: a reference to a picture box keeps the whole
  // form it is on, as a reference to any control on it does.
  std::shared_ptr<HostForm> scriptReference();

 private:
  void addMembers();
  std::shared_ptr<HostForm> topForm() const;

  Kind kind_;
  platform::Surface surface_;
  platform::ColorRef backColor_;
  std::shared_ptr<FormServices> services_;
  std::vector<std::unique_ptr<PlacedControl>> controls_;
  std::vector<std::shared_ptr<HostForm>> pictureBoxes_;
  std::weak_ptr<HostForm> top_;  // the form this one is on, or itself
};

}  // namespace pixmura::host
