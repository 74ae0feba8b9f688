#pragma once
// Picture files in and out: the bytes read into memory that is not cleared first,
// with the stamp that tells later whether the file may have changed since, and
// files written whole from pieces made as they are written.
#include <cstddef>
#include <functional>
#include <span>
#include <string>

#include "platform/pictures/picture_file_read.hpp"
#include "platform/pictures/readers/pixel_store.hpp"

namespace pixmura::platform {

// As readWholeFile, with the same errors.
ByteStore readPictureFile(const std::string& path, FileStamp& stamp);
bool stillCurrent(const std::string& path, const FileStamp& stamp);

// The next piece of a file's content, empty at the end.
using NextPiece = std::function<std::span<const std::byte>()>;
// As writeFileAtomically with the whole content, with the same errors.
void writeFileAtomically(const std::string& path, const NextPiece& next);

}  // namespace pixmura::platform
