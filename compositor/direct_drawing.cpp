// Placeholder until this subsystem is built; replaced by its owner.
#include "compositor/compositor.hpp"

#include <stdexcept>

namespace pixmura::compositor {

void DrawBitmap(ControlState&, std::int16_t, std::int32_t, std::int32_t) { throw std::logic_error("not built yet"); }
void DrawSprite(ControlState&, std::int16_t, std::int32_t, std::int32_t) { throw std::logic_error("not built yet"); }

}  // namespace pixmura::compositor
