// Placeholder until this subsystem is built; replaced by its owner.
#include "store/slot_store.hpp"

#include <stdexcept>

namespace pixmura::store {

void LoadBitmap(ControlState&, std::int16_t, const std::string&) { throw std::logic_error("not built yet"); }
void TransferBitmap(ControlState&, std::int16_t, const platform::PictureRef&) { throw std::logic_error("not built yet"); }
void UnloadBitmap(ControlState&, std::int16_t) { throw std::logic_error("not built yet"); }
void LoadSprite(ControlState&, std::int16_t, const std::string&, const std::string&) { throw std::logic_error("not built yet"); }
void TransferSprite(ControlState&, std::int16_t, const platform::PictureRef&, const platform::PictureRef&) { throw std::logic_error("not built yet"); }
void UnloadSprite(ControlState&, std::int16_t) { throw std::logic_error("not built yet"); }

}  // namespace pixmura::store
