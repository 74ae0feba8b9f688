#pragma once
// The Pixmura control, as the library's C++ users call it directly.
#include <cstdint>
#include <memory>
#include <string>

#include "pixmura/control/pixmura_interface.hpp"
#include "pixmura/config/export.hpp"

// <windows.h> makes LoadBitmap a macro; the member keeps the interface's name.
#pragma push_macro("LoadBitmap")
#undef LoadBitmap

namespace pixmura {

class PIXMURA_API Pixmura : public PixmuraInterface {
 public:
  // A new instance with the default properties. It draws on nothing until
  // SetNewObject names an object with a device context ("hDC").
  Pixmura();
  ~Pixmura() override;
  Pixmura(const Pixmura&) = delete;
  Pixmura& operator=(const Pixmura&) = delete;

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

 protected:
  // The control's state and its container's side, which only the library sees.
  struct Parts;
  struct Uninitialised {};
  // For the hosting glue, which drives the lifecycle as a container does.
  PIXMURA_LOCAL explicit Pixmura(Uninitialised);

  std::unique_ptr<Parts> parts_;

 private:
  PIXMURA_LOCAL void reportChange(const char* propertyName);
  PIXMURA_LOCAL void raiseProgress(std::uint8_t pct);
};

}  // namespace pixmura

#pragma pop_macro("LoadBitmap")
