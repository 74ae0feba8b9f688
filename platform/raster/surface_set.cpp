// Placeholder until this subsystem is built; replaced by its owner.
#include "platform/raster/surface_set.hpp"

#include <stdexcept>

namespace pixmura::platform {

SurfaceSet::SurfaceSet(std::string name) : name_(std::move(name)) {}
void SurfaceSet::create(std::int16_t) { throw std::logic_error("not built yet"); }
void SurfaceSet::destroy(std::int16_t) { throw std::logic_error("not built yet"); }
Surface* SurfaceSet::find(std::int16_t) const noexcept { return nullptr; }
Surface& SurfaceSet::at(std::int16_t) const { throw std::logic_error("not built yet"); }

}  // namespace pixmura::platform
