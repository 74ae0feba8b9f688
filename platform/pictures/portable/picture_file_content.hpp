#pragma once
// A picture file's bytes, read into memory that is not cleared first, with the
// stamp that tells later whether the file may have changed since.
#include <string>

#include "platform/pictures/picture_file_read.hpp"
#include "platform/pictures/portable/pixel_store.hpp"

namespace pixmura::platform {

// As readWholeFile, with the same errors.
ByteStore readPictureFile(const std::string& path, FileStamp& stamp);
bool stillCurrent(const std::string& path, const FileStamp& stamp);

}  // namespace pixmura::platform
