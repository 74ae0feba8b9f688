// Placeholder until this subsystem is built; replaced by its owner.
#include "platform/raster/surface.hpp"

#include <stdexcept>

namespace pixmura::platform {

Surface::Surface() : hdc_(0) {}
Surface::Surface(std::int32_t, std::int32_t, ColorRef) : hdc_(0) {}
Surface::~Surface() = default;
void Surface::assign(const Picture&) { throw std::logic_error("not built yet"); }
void Surface::resize(std::int32_t, std::int32_t, ColorRef) { throw std::logic_error("not built yet"); }
void Surface::clear(ColorRef) { throw std::logic_error("not built yet"); }

}  // namespace pixmura::platform
