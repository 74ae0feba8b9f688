#pragma once
#include <string>
#include <string_view>

namespace pixmura::store {

// The mask file that belongs to a sprite file: the extension of the file part
// replaced by "msk", or ".msk" appended when it has none. The backwards scan stops
// at "\" and, on POSIX where it separates folders, at "/".
std::string MaskFileNameFor(std::string_view spriteFilename);

}  // namespace pixmura::store
