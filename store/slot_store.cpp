/*
 * Fills and empties bitmap and sprite slots by describing each request as data for the shared slot
 * operations. A fill pairs surface fields with callables that yield pictures; fillSlot runs them
 * in array order once the surfaces and table entries exist. The arrays and the arguments they
 * refer to live until fillSlot returns, which is as long as they are needed.
 */
#include "store/slot_store.hpp"

#include <array>

#include "pixmura/platform/pictures/picture_files.hpp"
#include "store/mask_file_name.hpp"
#include "store/slot_operations.hpp"

namespace pixmura::store {
namespace {

// Holds a reference to the path, so the callable must not outlive the caller's string.
auto fromFile(const std::string& file) {
  return [&file] { return platform::LoadPicture(file); };
}

auto given(const platform::PictureRef& picture) {
  return [&picture] { return picture; };
}

}  // namespace

void LoadBitmap(ControlState& state, std::int16_t number, const std::string& file) {
  const std::array<PictureAssignment<BitmapSlot>, 2> pictures{{
      {&BitmapSlot::Picture, fromFile(file)},
      {&BitmapSlot::Background, fromFile(file)},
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
  // The mask comes last: if it fails to load in a slot that was already loaded, Picture and
  // Background keep their new images, since only surfaces created by the same call are destroyed.
  const std::array<PictureAssignment<SpriteSlot>, 3> pictures{{
      {&SpriteSlot::Picture, fromFile(file)},
      {&SpriteSlot::Background, fromFile(file)},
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
  emptySlot(state, spriteTables(state), number);
}

}  // namespace pixmura::store
