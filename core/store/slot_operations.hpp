#pragma once
// Filling and emptying one slot of either kind.
//
// A failed fill of a slot that was not loaded destroys the surfaces it created, so
// outside slot 0 a slot has surfaces exactly while it is loaded, and the next load
// of that number creates them afresh. Everything else the failed call did stays done.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <type_traits>

#include "core/state/error_convention.hpp"
#include "core/state/item_tables.hpp"
#include "core/state/time_list.hpp"
#include "pixmura/platform/pictures/picture.hpp"
#include "pixmura/platform/raster/screen.hpp"
#include "core/store/pixel_size.hpp"

namespace pixmura::store {

// A picture to put into one surface of the slot; called when its turn comes, so a
// failure stops at that surface.
template <class Slot>
struct PictureAssignment {
  SurfaceRef Slot::*field;
  std::function<platform::PictureRef()> picture;
};

namespace detail {

template <class Tables>
void destroySurfaces(const Tables& tables, std::int16_t number, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) tables.surfaces[i].set.destroy(number);
}

// Creates all or, on a failure, none.
template <class Tables>
void createSurfaces(const Tables& tables, std::int16_t number) {
  std::size_t created = 0;
  try {
    for (; created < tables.surfaces.size(); ++created) tables.surfaces[created].set.create(number);
  } catch (...) {
    destroySurfaces(tables, number, created);
    throw;
  }
}

template <class Tables>
void resizeTables(ControlState& state, const Tables& tables) {
  const auto entries = static_cast<std::size_t>(tables.max + 1);
  for (std::size_t gone = entries; gone < tables.slots.size(); ++gone)
    tables.places.update(static_cast<std::int32_t>(gone), false, 0, 0, 0, 0);
  tables.slots.resize(entries);
  tables.shown.resize(entries, kFlagFalse);
  resizeTimeList(state);
}

inline platform::Surface& surfaceOf(const SurfaceRef& ref) { return ref.set->at(ref.number); }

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
void fillRecord(ControlState& state, const ItemTables<Slot, N>& tables, std::int16_t number,
                std::span<const PictureAssignment<Slot>> pictures) {
  if (number > tables.max) tables.max = number;
  resizeTables(state, tables);
  Slot& slot = tables.slots[static_cast<std::size_t>(number)];
  for (const SlotSurface<Slot>& surface : tables.surfaces)
    slot.*surface.field = SurfaceRef{&surface.set, number};
  // Only the background is drawn into; the picture and the mask show the
  // picture's own pixels, which nothing changes.
  for (const PictureAssignment<Slot>& assignment : pictures) {
    platform::Surface& surface = surfaceOf(slot.*assignment.field);
    if (assignment.field == &Slot::Background)
      surface.assignForDrawing(assignment.picture());
    else
      surface.assign(assignment.picture());
  }
  measure(slot);
  slot.X = NotShown;
  slot.Y = NotShown;
}

}  // namespace detail

template <class Slot, std::size_t N>
void fillSlot(ControlState& state, const ItemTables<Slot, N>& tables, std::int16_t number,
              std::type_identity_t<std::span<const PictureAssignment<Slot>>> pictures) {
  tables.refuseNegative(number);
  const bool createsSurfaces = !tables.isLoaded(number) && number != 0;
  if (createsSurfaces) detail::createSurfaces(tables, number);
  // A shown item reloaded keeps its flag with a new size and no position.
  try {
    detail::fillRecord(state, tables, number, pictures);
  } catch (...) {
    tables.placed(number);
    if (createsSurfaces) detail::destroySurfaces(tables, number, N);
    throw;
  }
  tables.placed(number);
  tables.loaded[number] = kFlagTrue;
}

template <class Slot, std::size_t N>
void emptySlot(ControlState& state, const ItemTables<Slot, N>& tables, std::int16_t number) {
  tables.refuseNegative(number);
  if (!tables.isLoaded(number))
    raiseControlError(ControlError::NoSuchItem, tables.texts.alreadyUnloaded);
  tables.loaded[number] = kFlagFalse;
  if (number != 0) detail::destroySurfaces(tables, number, N);
  if (number == tables.max) --tables.max;
  deleteEntry(state, number, tables.kind);
  detail::resizeTables(state, tables);
}

}  // namespace pixmura::store
