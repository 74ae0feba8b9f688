#pragma once
// PNG files through the Windows Imaging Component, for host output.
#include <cstddef>
#include <vector>

#include "pixmura/platform/pictures/pixel_view.hpp"

namespace pixmura::platform {

// 24 bits per pixel; raises 75 "Path/File access error" when the system has
// no PNG encoder.
std::vector<std::byte> encodePng(ConstPixelView image);

}  // namespace pixmura::platform
