#pragma once
// What tells bitmap slots from sprite slots: their tables, surface sets, texts and
// time-list kind. The operations on slots are written once against this.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "control/shared/control_state.hpp"
#include "pixmura/platform/pictures/picture.hpp"

namespace pixmura::store {

// One surface set of the kind and the field of the record that refers into it.
template <class Slot>
struct SlotSurface {
  platform::SurfaceSet& set;
  SurfaceRef Slot::*field;
};

template <class Slot, std::size_t SurfaceCount>
struct SlotKind {
  const char* negativeNumberText;
  const char* alreadyUnloadedText;
  ItemKind kind;
  std::int16_t& max;
  NumberFlags& loaded;
  std::vector<Slot>& slots;
  std::vector<Flag>& shown;
  // In the order the surfaces are created and destroyed.
  std::array<SlotSurface<Slot>, SurfaceCount> surfaces;
};

// A picture to put into one surface of the slot; called when its turn comes, so a
// file is read once per surface and a failure stops at that surface.
template <class Slot>
struct PictureAssignment {
  SurfaceRef Slot::*field;
  std::function<platform::PictureRef()> picture;
};

}  // namespace pixmura::store
