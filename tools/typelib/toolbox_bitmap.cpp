/*
 * Renders the control's toolbox picture onto a surface and saves it to the path given, replacing
 * nothing itself.
 */
#include "tools/typelib/toolbox_bitmap.hpp"

#include "core/state/control_face.hpp"
#include "pixmura/platform/raster/surface.hpp"
#include "pixmura/platform/raster/surface_pictures.hpp"

namespace pixmura::tools {

void writeToolboxBitmap(const std::string& file) {
  platform::Surface surface;
  surface.assign(toolboxPicture());
  platform::SavePicture(surface, file);
}

}  // namespace pixmura::tools
