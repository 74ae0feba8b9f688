#pragma once
// Reading picture files. The format is found from the content, never from the
// name. Failures raise the runtime's errors: 53 "File not found" for a missing
// file, 481 "Invalid picture" for content that is not a readable picture,
// 75/76/70 for paths that cannot be used.
#include <string>

#include "pixmura/config/export.hpp"
#include "pixmura/platform/pictures/picture.hpp"

namespace pixmura::platform {

PIXMURA_API PictureRef LoadPicture(const std::string& path);

}  // namespace pixmura::platform
