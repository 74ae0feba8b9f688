#pragma once
// Showing, moving, removing and repainting items on the drawing target, and
// drawing them once untracked. Nested calls go through `self`, the control's own
// public interface.
#include <cstdint>

#include "core/state/control_state.hpp"
#include "pixmura/control/pixmura_interface.hpp"

namespace pixmura::compositor {

void ShowBitmap(ControlState& state, PixmuraInterface& self, std::int16_t number, std::int32_t x,
                std::int32_t y);
void ShowSprite(ControlState& state, PixmuraInterface& self, std::int16_t number, std::int32_t x,
                std::int32_t y);
void RemoveBitmap(ControlState& state, std::int16_t number);
void RemoveSprite(ControlState& state, std::int16_t number);
void Refresh(ControlState& state);
void DrawBitmap(ControlState& state, std::int16_t number, std::int32_t x, std::int32_t y);
void DrawSprite(ControlState& state, std::int16_t number, std::int32_t x, std::int32_t y);

}  // namespace pixmura::compositor
