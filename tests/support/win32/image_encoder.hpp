#pragma once
// Picture files through the Windows Imaging Component, for tests: files of
// the system's own encoders (PNG, JPEG, GIF) that our readers must read.
#include <guiddef.h>

#include <cstddef>
#include <vector>

#include "pixmura/platform/pictures/pixel_view.hpp"

namespace pixmura::platform {

// 24 bits per pixel in the container format (GUID_ContainerFormatPng, ...);
// raises 481 "Invalid picture" for no pixels (no format has an empty image)
// and 75 "Path/File access error" when the system has no such encoder.
std::vector<std::byte> encodeImage(ConstPixelView image, const GUID& format);

}  // namespace pixmura::platform
