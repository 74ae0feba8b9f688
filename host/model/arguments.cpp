/*
 * Checks and converts a member's arguments: an index past the end and a Missing value both count
 * as left out, and bad input surfaces as a runtime error.
 */
#include "host/model/arguments.hpp"

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"

namespace pixmura::host {

using platform::RuntimeError;
using platform::Variant;

bool given(std::span<Variant> args, std::size_t index) {
  return index < args.size() && !args[index].isMissing();
}

const Variant& required(std::span<Variant> args, std::size_t index) {
  if (!given(args, index)) platform::raiseRuntimeError(RuntimeError::ArgumentNotOptional);
  // The reference points into the caller's span and lives no longer than that.
  return args[index];
}

Variant argumentAt(std::span<Variant> args, std::size_t index) {
  return index < args.size() ? args[index] : Variant::Missing();
}

platform::ColorRef colorArgument(const Variant& value) {
  // For example, 0x02FF8040 becomes 0x00FF8040.
  return static_cast<platform::ColorRef>(value.toLong()) & 0x00FFFFFFu;
}

platform::PictureRef pictureArgument(const Variant& value) {
  if (value.type() == platform::VariantType::Picture) {
    auto picture = value.toPicture();
    // A Picture value can hold no picture, so this branch never returns null.
    if (!picture) platform::raiseRuntimeError(RuntimeError::InvalidPicture);
    return picture;
  }
  return platform::LoadPicture(value.toString());
}

}  // namespace pixmura::host
