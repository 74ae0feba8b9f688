#pragma once
// A picture file's bytes, read into memory that is not cleared first.
#include <string>

#include "platform/pictures/portable/pixel_store.hpp"

namespace pixmura::platform {

// As readWholeFile, with the same errors.
ByteStore readPictureFile(const std::string& path);

}  // namespace pixmura::platform
