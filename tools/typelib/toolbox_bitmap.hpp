#pragma once
// The image a host's toolbox shows for the control, as the bitmap file that
// becomes the library's bitmap resource.
#include <string>

namespace pixmura::tools {

// A 24-bit BMP of the control's toolbox picture.
void writeToolboxBitmap(const std::string& file);

}  // namespace pixmura::tools
