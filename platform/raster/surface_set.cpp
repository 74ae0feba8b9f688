/*
 * Keeps surfaces in a vector indexed by number, where gaps are entries without a surface. Creation
 * and removal check the number first; lookups treat a gap and a number out of range alike.
 */
#include "platform/raster/surface_set.hpp"

#include <utility>

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {
namespace {

[[noreturn]] void raiseMissing(std::int16_t number) {
  raiseRuntimeError(RuntimeError::ControlArrayElementMissing,
                    "Control array element '" + std::to_string(number) + "' doesn't exist");
}

}  // namespace

SurfaceSet::SurfaceSet(std::string name) : name_(std::move(name)) {
  put(0, std::make_unique<Surface>());
}

void SurfaceSet::put(std::size_t index, std::unique_ptr<Surface> surface) {
  if (index >= surfaces_.size()) surfaces_.resize(index + 1);
  // Read before the move below, which leaves surface null.
  const Hdc hdc = surface->hDC();
  surfaces_[index] = {std::move(surface), hdc};
}

void SurfaceSet::create(std::int16_t number) {
  if (number < 0) raiseMissing(number);
  if (exists(number)) raiseRuntimeError(RuntimeError::ObjectAlreadyLoaded);
  // Built before put touches the vector, so a failed construction leaves the set unchanged.
  auto surface = std::make_unique<Surface>();
  put(static_cast<std::size_t>(number), std::move(surface));
}

void SurfaceSet::destroy(std::int16_t number) {
  // Surface 0 stays, so the trimming loop below stops there at the latest: with 0, 2 and 5
  // present, destroying 5 shrinks the vector from six entries to three.
  if (number == 0)
    raiseRuntimeError(RuntimeError::CantUnloadDesignTimeControl);
  if (!exists(number)) raiseMissing(number);
  surfaces_[static_cast<std::size_t>(number)] = Entry{};
  while (!surfaces_.back().surface) surfaces_.pop_back();
}

Surface* SurfaceSet::find(std::int16_t number) const noexcept {
  if (number < 0 || static_cast<std::size_t>(number) >= surfaces_.size()) return nullptr;
  return surfaces_[static_cast<std::size_t>(number)].surface.get();
}

Surface& SurfaceSet::at(std::int16_t number) const {
  Surface* surface = find(number);
  if (surface == nullptr) raiseMissing(number);
  return *surface;
}

}  // namespace pixmura::platform
