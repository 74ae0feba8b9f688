/*
 * Writes a surface to a PNG or BMP file, choosing the writer by the path's extension. Both public
 * functions compare the same lowered extension with the same two endings, so a format added to one
 * has to be added to the other.
 */
#include "host/model/picture_output.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/automation/names.hpp"
#include "pixmura/platform/raster/surface_pictures.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"

namespace pixmura::host {

namespace {

// Takes the last extension with its dot: "Shot.PNG" gives ".png", while "shot" and a file named
// just ".png" give an empty string.
std::string lowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

}  // namespace

bool savesAsImage(const std::string& path) {
  const std::string ext = lowerExtension(path);
  return ext == ".png" || ext == ".bmp";
}

void saveImage(const platform::Surface& image, const std::string& path) {
  const std::string ext = lowerExtension(path);
  if (ext == ".png") return platform::savePng(image, path);
  if (ext == ".bmp") return platform::SavePicture(image, path);
  platform::raiseRuntimeError(platform::RuntimeError::InvalidProcedureCall,
                              "Picture files end in .png or .bmp: " + platform::nameInMessage(path));
}

}  // namespace pixmura::host
