#pragma once
// The background saved under a shown item: whether one is saved, and the device
// context of a slot's surface that holds it.
#include "core/state/control_state.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/raster/surface.hpp"

namespace pixmura::compositor {

template <class Slot>
bool hasRecordedPosition(const Slot& slot) {
  return slot.X != NotShown || slot.Y != NotShown;
}

// A surface that is gone is never drawn with: its absence raises the platform's
// missing-surface error instead.
inline platform::Hdc deviceContextOf(const SurfaceRef& ref) {
  if (ref.get()) return ref.hdc();
  if (ref.set) return ref.set->at(ref.number).hDC();  // raises
  platform::raiseRuntimeError(platform::RuntimeError::ControlArrayElementMissing);
}

}  // namespace pixmura::compositor
