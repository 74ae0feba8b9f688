// Placeholder until this subsystem is built; replaced by its owner.
#include "compositor/compositor.hpp"

#include <stdexcept>

namespace pixmura::compositor {

// Each of these five bodies throws std::logic_error before touching any argument, so a call leaves
// the control state unchanged and reaches its caller only as an exception. The parameters stay
// unnamed because nothing reads them.
void ShowBitmap(ControlState&, PixmuraInterface&, std::int16_t, std::int32_t, std::int32_t) { throw std::logic_error("not built yet"); }
void ShowSprite(ControlState&, PixmuraInterface&, std::int16_t, std::int32_t, std::int32_t) { throw std::logic_error("not built yet"); }
void RemoveBitmap(ControlState&, std::int16_t) { throw std::logic_error("not built yet"); }
void RemoveSprite(ControlState&, std::int16_t) { throw std::logic_error("not built yet"); }
void Refresh(ControlState&) { throw std::logic_error("not built yet"); }

}  // namespace pixmura::compositor
