#pragma once
// Rendering a picture into a surface's memory DC.
#include <windows.h>

#include <cstdint>

#include "pixmura/platform/pictures/picture.hpp"

namespace pixmura::platform {

void renderPicture(const Picture& picture, HDC dc, std::int32_t width, std::int32_t height);

}  // namespace pixmura::platform
