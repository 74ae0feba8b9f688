// Placeholder until this subsystem is built; replaced by its owner.
#include "convert/sprite_converter.hpp"

#include <stdexcept>

namespace pixmura::convert {

void ConvertToSprite(platform::Surface&, const ConversionFiles&, std::int32_t&, bool, const ProgressReport&) { throw std::logic_error("not built yet"); }

}  // namespace pixmura::convert
