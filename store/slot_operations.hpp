#pragma once
// Filling and emptying one slot of either kind.
//
// A failed fill of a slot that was not loaded destroys the surfaces it created, so
// outside slot 0 a slot has surfaces exactly while it is loaded, and the next load
// of that number creates them afresh. Everything else the failed call did stays done.
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "control/shared/error_convention.hpp"
#include "pixmura/platform/raster/screen.hpp"
#include "store/pixel_size.hpp"
#include "store/slot_kind.hpp"
#include "control/shared/time_list.hpp"

namespace pixmura::store {
namespace detail {

inline bool isLoaded(const NumberFlags& loaded, std::int16_t number) {
  return loaded[number] != kFlagFalse;
}

template <class Kind>
void refuseNegative(const Kind& kind, std::int16_t number) {
  if (number < 0) raiseControlError(ControlError::NoSuchItem, kind.negativeNumberText);
}

template <class Kind>
void destroySurfaces(const Kind& kind, std::int16_t number, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) kind.surfaces[i].set.destroy(number);
}

// Creates all or, on a failure, none.
template <class Kind>
void createSurfaces(const Kind& kind, std::int16_t number) {
  std::size_t created = 0;
  try {
    for (; created < kind.surfaces.size(); ++created) kind.surfaces[created].set.create(number);
  } catch (...) {
    destroySurfaces(kind, number, created);
    throw;
  }
}

template <class Kind>
void resizeTables(ControlState& state, const Kind& kind) {
  const auto entries = static_cast<std::size_t>(kind.max + 1);
  kind.slots.resize(entries);
  kind.shown.resize(entries, kFlagFalse);
  resizeTimeList(state);
}

inline platform::Surface& surfaceOf(const SurfaceRef& ref) { return ref.set->at(ref.number); }

// Host picture objects may be Nothing: the surface is then left without a picture.
inline const platform::Picture& pictureOrEmpty(const platform::PictureRef& picture) {
  static const platform::Picture empty(0, 0, {});
  return picture ? *picture : empty;
}

// The width is stored before the height is converted: a height out of range
// leaves the new width in place.
template <class Slot>
void measure(Slot& slot) {
  const platform::Surface& picture = surfaceOf(slot.Picture);
  slot.Width = pixelsOfTwips(picture.Width(), platform::Screen::TwipsPerPixelX());
  slot.Height = pixelsOfTwips(picture.Height(), platform::Screen::TwipsPerPixelY());
}

// From the tables on: everything that may fail after the surfaces exist.
template <class Slot, std::size_t N>
void fillRecord(ControlState& state, const SlotKind<Slot, N>& kind, std::int16_t number,
                std::span<const PictureAssignment<Slot>> pictures) {
  if (number > kind.max) kind.max = number;
  resizeTables(state, kind);
  Slot& slot = kind.slots[static_cast<std::size_t>(number)];
  for (const SlotSurface<Slot>& surface : kind.surfaces)
    slot.*surface.field = SurfaceRef{&surface.set, number};
  for (const PictureAssignment<Slot>& assignment : pictures)
    surfaceOf(slot.*assignment.field).assign(pictureOrEmpty(assignment.picture()));
  measure(slot);
  slot.X = NotShown;
  slot.Y = NotShown;
}

}  // namespace detail

template <class Slot, std::size_t N>
void fillSlot(ControlState& state, const SlotKind<Slot, N>& kind, std::int16_t number,
              std::type_identity_t<std::span<const PictureAssignment<Slot>>> pictures) {
  detail::refuseNegative(kind, number);
  const bool createsSurfaces = !detail::isLoaded(kind.loaded, number) && number != 0;
  if (createsSurfaces) detail::createSurfaces(kind, number);
  try {
    detail::fillRecord(state, kind, number, pictures);
  } catch (...) {
    if (createsSurfaces) detail::destroySurfaces(kind, number, N);
    throw;
  }
  kind.loaded[number] = kFlagTrue;
}

template <class Slot, std::size_t N>
void emptySlot(ControlState& state, const SlotKind<Slot, N>& kind, std::int16_t number) {
  detail::refuseNegative(kind, number);
  if (!detail::isLoaded(kind.loaded, number))
    raiseControlError(ControlError::NoSuchItem, kind.alreadyUnloadedText);
  kind.loaded[number] = kFlagFalse;
  if (number != 0) detail::destroySurfaces(kind, number, N);
  if (number == kind.max) --kind.max;
  deleteEntry(state, number, kind.kind);
  detail::resizeTables(state, kind);
}

}  // namespace pixmura::store
