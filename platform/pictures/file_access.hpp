#pragma once
// Whole-file reads and atomic whole-file writes, failing with the runtime's file
// errors: 53 "File not found", 76 "Path not found" (the folder is missing),
// 70 "Permission denied", 75 "Path/File access error" (a folder, a device, or
// any other failure).
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace pixmura::platform {

// Only regular files are read; a file larger than 2 GiB is no picture (481).
std::vector<std::byte> readWholeFile(const std::string& path);

// Writes to a new temporary file in the target's folder and renames it over the
// target, so the target is either untouched or holds all of content. On failure
// the temporary file is removed.
void writeFileAtomically(const std::string& path, std::span<const std::byte> content);

}  // namespace pixmura::platform
