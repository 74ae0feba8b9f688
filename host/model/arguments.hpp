#pragma once
// Arguments of the host objects' members, as a late-bound caller passes them:
// in declaration order, an optional one left out as Missing.
#include <cstddef>
#include <span>

#include "pixmura/platform/automation/variant.hpp"
#include "pixmura/platform/pictures/colorref.hpp"

namespace pixmura::host {

bool given(std::span<platform::Variant> args, std::size_t index);
// 449 "Argument not optional" when it was left out.
const platform::Variant& required(std::span<platform::Variant> args, std::size_t index);
// As given, Missing when left out: its conversions raise 13 "Type mismatch".
platform::Variant argumentAt(std::span<platform::Variant> args, std::size_t index);

// A colour given as a Long; the top byte is dropped.
platform::ColorRef colorArgument(const platform::Variant& value);
// A picture object, or the name of a picture file to load.
platform::PictureRef pictureArgument(const platform::Variant& value);

}  // namespace pixmura::host
