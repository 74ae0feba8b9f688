#pragma once
// The Pixmura control: its state, its lifecycle as a container drives it, and the
// automation members.
#include <cstdint>
#include <memory>
#include <string>

#include "control/shared/control_state.hpp"
#include "pixmura/control/pixmura_interface.hpp"
#include "pixmura/platform/hosting/control_site.hpp"
#include "platform/hosting/event_connections.hpp"
#include "pixmura/platform/hosting/property_bag.hpp"

namespace pixmura {

inline constexpr platform::DispId kProgressDispId = 1;

class Pixmura final : public PixmuraInterface {
 public:
  Pixmura();
  ~Pixmura() override;
  Pixmura(const Pixmura&) = delete;
  Pixmura& operator=(const Pixmura&) = delete;

  // The container's side; null until the control is placed.
  void SetSite(std::shared_ptr<platform::ControlSite> site);

  // Lifecycle handlers, called by the hosting glue as a container calls them.
  void UserControl_Initialize();
  void UserControl_InitProperties();
  void UserControl_ReadProperties(platform::PropertyBag& bag);
  void UserControl_WriteProperties(platform::PropertyBag& bag);
  void UserControl_Paint();
  void UserControl_Terminate();

  // The 32 x 32 picture on the control's face.
  platform::PictureRef FacePicture() const;

  // Sinks of the Progress event.
  platform::EventConnections& ProgressEvents() { return progressEvents_; }

  ControlState& state() { return *state_; }
  const ControlState& state() const { return *state_; }

  using PixmuraInterface::ConvertToSprite;
  using PixmuraInterface::LoadSprite;

  void Refresh() override;
  void LoadBitmap(std::int16_t BitmapNumber, const std::string& BitmapFilename) override;
  void LoadSprite(std::int16_t SpriteNumber, const std::string& SpriteFilename,
                  const std::string& MaskFilename) override;
  void ConvertToSprite(const std::string& BitmapFilename, const std::string& SpriteFilename,
                       std::int32_t& TransperentRGB, bool UseFirstColor) override;
  void ShowBitmap(std::int16_t BitmapNumber, std::int32_t x, std::int32_t y) override;
  void ShowSprite(std::int16_t SpriteNumber, std::int32_t x, std::int32_t y) override;
  void RemoveBitmap(std::int16_t BitmapNumber) override;
  void RemoveSprite(std::int16_t SpriteNumber) override;
  void UnloadBitmap(std::int16_t BitmapNumber) override;
  void UnloadSprite(std::int16_t SpriteNumber) override;
  void DrawBitmap(std::int16_t BitmapNumber, std::int32_t x, std::int32_t y) override;
  void DrawSprite(std::int16_t SpriteNumber, std::int32_t x, std::int32_t y) override;
  bool Enabled() const override;
  void Enabled(bool value) override;
  void SetNewObject(const platform::ObjectRef& NewObject) override;
  void About() override;
  OrderConstants SpriteOrder() const override;
  void SpriteOrder(OrderConstants value) override;
  void TransferBitmap(std::int16_t BitmapNumber, const platform::PictureRef& Bitmap) override;
  void TransferSprite(std::int16_t SpriteNumber, const platform::PictureRef& Sprite,
                      const platform::PictureRef& Mask) override;

 private:
  void reportChange(const char* propertyName);
  // Raises 1003 when the site cannot give the object the control is placed on.
  void bindToContainer();
  void raiseProgress(std::uint8_t pct);

  std::unique_ptr<ControlState> state_;
  std::shared_ptr<platform::ControlSite> site_;
  platform::EventConnections progressEvents_;
  bool enabled_ = true;  // the platform control's own enabled state
  int conversionsRunning_ = 0;
};

}  // namespace pixmura
