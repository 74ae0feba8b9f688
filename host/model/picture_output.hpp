#pragma once
// The picture files the host writes: PNG or BMP, chosen by the file's extension.
#include <string>

#include "pixmura/platform/raster/surface.hpp"

namespace pixmura::host {

// Another extension raises 5 "Invalid procedure call or argument".
void saveImage(const platform::Surface& image, const std::string& path);
// Whether saveImage takes the name: it ends in .png or .bmp, in any case.
bool savesAsImage(const std::string& path);

}  // namespace pixmura::host
