/*
 * Free functions that change the numbered slots of the ControlState passed in and declare no state
 * of their own; a slot is filled from a file name or from a picture already in memory, and a
 * sprite takes a mask besides its picture.
 */
#pragma once
// Filling and emptying bitmap and sprite slots.
#include <cstdint>
#include <string>

#include "core/state/control_state.hpp"
#include "pixmura/platform/pictures/picture.hpp"

namespace pixmura::store {

void LoadBitmap(ControlState& state, std::int16_t number, const std::string& file);
void TransferBitmap(ControlState& state, std::int16_t number, const platform::PictureRef& picture);
void UnloadBitmap(ControlState& state, std::int16_t number);

// An empty mask name means MaskFileNameFor(file).
void LoadSprite(ControlState& state, std::int16_t number, const std::string& file,
                const std::string& maskFile);
void TransferSprite(ControlState& state, std::int16_t number, const platform::PictureRef& picture,
                    const platform::PictureRef& mask);
void UnloadSprite(ControlState& state, std::int16_t number);

}  // namespace pixmura::store
