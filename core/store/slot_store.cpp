/*
 * Describes each load or transfer as a list of surfaces with a function that supplies each
 * picture, then lets fillSlot run it against the tables of the kind. The functions are called in
 * list order inside fillSlot, after it has refused a negative number, so such a call opens no
 * file. Unloading goes straight to emptySlot.
 */
#include "core/store/slot_store.hpp"

#include <array>

#include "pixmura/platform/pictures/picture_files.hpp"
#include "core/store/mask_file_name.hpp"
#include "core/store/slot_operations.hpp"

namespace pixmura::store {
namespace {

// The file is read and decoded at the first surface's turn; the surfaces after it
// take the same picture, which none of them changes.
auto fromFile(const std::string& file, platform::PictureRef& decoded) {
  // Both captures are references, to the loader's argument and its local, so the function must not
  // outlive that call.
  return [&file, &decoded] {
    if (!decoded) decoded = platform::LoadPicture(file);
    return decoded;
  };
}

auto given(const platform::PictureRef& picture) {
  return [&picture] { return picture; };
}

}  // namespace

void LoadBitmap(ControlState& state, std::int16_t number, const std::string& file) {
  platform::PictureRef decoded;
  const std::array<PictureAssignment<BitmapSlot>, 2> pictures{{
      {&BitmapSlot::Picture, fromFile(file, decoded)},
      {&BitmapSlot::Background, fromFile(file, decoded)},
  }};
  fillSlot(state, bitmapTables(state), number, pictures);
}

void TransferBitmap(ControlState& state, std::int16_t number,
                    const platform::PictureRef& picture) {
  const std::array<PictureAssignment<BitmapSlot>, 2> pictures{{
      {&BitmapSlot::Picture, given(picture)},
      {&BitmapSlot::Background, given(picture)},
  }};
  fillSlot(state, bitmapTables(state), number, pictures);
}

void UnloadBitmap(ControlState& state, std::int16_t number) {
  emptySlot(state, bitmapTables(state), number);
}

void LoadSprite(ControlState& state, std::int16_t number, const std::string& file,
                const std::string& maskFile) {
  platform::PictureRef decoded;
  // The mask comes last, so a mask that cannot be loaded fails only after the picture and
  // background have been assigned. With no mask name, "ship.bmp" gives "ship.msk".
  const std::array<PictureAssignment<SpriteSlot>, 3> pictures{{
      {&SpriteSlot::Picture, fromFile(file, decoded)},
      {&SpriteSlot::Background, fromFile(file, decoded)},
      {&SpriteSlot::Mask,
       [&] { return platform::LoadPicture(maskFile.empty() ? MaskFileNameFor(file) : maskFile); }},
  }};
  fillSlot(state, spriteTables(state), number, pictures);
}

void TransferSprite(ControlState& state, std::int16_t number, const platform::PictureRef& picture,
                    const platform::PictureRef& mask) {
  const std::array<PictureAssignment<SpriteSlot>, 3> pictures{{
      {&SpriteSlot::Picture, given(picture)},
      {&SpriteSlot::Background, given(picture)},
      {&SpriteSlot::Mask, given(mask)},
  }};
  fillSlot(state, spriteTables(state), number, pictures);
}

void UnloadSprite(ControlState& state, std::int16_t number) {
  // Raises 1001 for a sprite that is not loaded, and keeps the surfaces of number 0.
  emptySlot(state, spriteTables(state), number);
}

}  // namespace pixmura::store
