#pragma once
// The control's automation members, in interface order. Nested calls between the
// control's own operations go through this interface, so each makes its own checks.
#include <cstdint>
#include <string>

#include "pixmura/control/order_constants.hpp"
#include "pixmura/config/export.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "pixmura/platform/automation/variant.hpp"
#include "pixmura/platform/pictures/picture.hpp"

// <windows.h> makes LoadBitmap a macro; the member keeps the interface's name.
#pragma push_macro("LoadBitmap")
#undef LoadBitmap

namespace pixmura {

inline constexpr std::int32_t kDefaultTransperentRGB = 16777215;  // white
// The DISPID of the Progress event in the event interface.
inline constexpr platform::DispId kProgressDispId = 1;
// ConvertToSprite's Progress runs up to this percentage while the sprite picture
// is made, and on to 100 while the mask is made.
inline constexpr std::uint8_t kSpritePassPercent = 35;

class PIXMURA_API PixmuraInterface {
 public:
  virtual ~PixmuraInterface() = default;

  virtual void Refresh() = 0;
  virtual void LoadBitmap(std::int16_t BitmapNumber, const std::string& BitmapFilename) = 0;
  virtual void LoadSprite(std::int16_t SpriteNumber, const std::string& SpriteFilename,
                          const std::string& MaskFilename) = 0;
  virtual void ConvertToSprite(const std::string& BitmapFilename,
                               const std::string& SpriteFilename, std::int32_t& TransperentRGB,
                               bool UseFirstColor) = 0;
  virtual void ShowBitmap(std::int16_t BitmapNumber, std::int32_t x, std::int32_t y) = 0;
  virtual void ShowSprite(std::int16_t SpriteNumber, std::int32_t x, std::int32_t y) = 0;
  virtual void RemoveBitmap(std::int16_t BitmapNumber) = 0;
  virtual void RemoveSprite(std::int16_t SpriteNumber) = 0;
  virtual void UnloadBitmap(std::int16_t BitmapNumber) = 0;
  virtual void UnloadSprite(std::int16_t SpriteNumber) = 0;
  virtual void DrawBitmap(std::int16_t BitmapNumber, std::int32_t x, std::int32_t y) = 0;
  virtual void DrawSprite(std::int16_t SpriteNumber, std::int32_t x, std::int32_t y) = 0;
  virtual bool Enabled() const = 0;
  virtual void Enabled(bool value) = 0;
  virtual void SetNewObject(const platform::ObjectRef& NewObject) = 0;
  virtual void About() = 0;
  virtual OrderConstants SpriteOrder() const = 0;
  virtual void SpriteOrder(OrderConstants value) = 0;
  virtual void TransferBitmap(std::int16_t BitmapNumber, const platform::PictureRef& Bitmap) = 0;
  virtual void TransferSprite(std::int16_t SpriteNumber, const platform::PictureRef& Sprite,
                              const platform::PictureRef& Mask) = 0;

  // The optional arguments as an automation client omits them.
  void LoadSprite(std::int16_t SpriteNumber, const std::string& SpriteFilename) {
    LoadSprite(SpriteNumber, SpriteFilename, std::string{});
  }
  void ConvertToSprite(const std::string& BitmapFilename, const std::string& SpriteFilename) {
    std::int32_t transparent = kDefaultTransperentRGB;
    ConvertToSprite(BitmapFilename, SpriteFilename, transparent, false);
  }
};

}  // namespace pixmura

#pragma pop_macro("LoadBitmap")
