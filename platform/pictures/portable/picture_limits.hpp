#pragma once
// The sizes a decoder accepts, checked before it allocates anything, and the one
// way a decoder reports content it cannot read.
#include <cstdint>
#include <vector>

#include "pixmura/platform/pictures/picture.hpp"
#include "pixmura/platform/pictures/colorref.hpp"
#include "platform/pictures/portable/pixel_store.hpp"

namespace pixmura::platform {

inline constexpr std::int64_t kMaxPictureSide = 32767;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 28;

// Raises 481 "Invalid picture".
[[noreturn]] void rejectPicture();

bool pictureSizeAllowed(std::int64_t width, std::int64_t height);
// Raises 481 unless width x height is a size a picture may have.
void checkPictureSize(std::int64_t width, std::int64_t height);

// Pixels for a picture of a checked size, all 0 (black).
PixelStore blankPixels(std::int32_t width, std::int32_t height);
// The same, left unset, for a decoder that writes every one.
PixelStore unsetPixels(std::int32_t width, std::int32_t height);

}  // namespace pixmura::platform
