/*
 * Tests ahead of time whether a file can be written at a path, and compares file extensions.
 * checkCanWrite rules out a missing folder, then something other than a regular file in the place,
 * then missing permission, raising at the first that applies. The probe that creates a file comes
 * last.
 */
#include "host/target_check.hpp"

#include <filesystem>
#include <fstream>
#include <random>

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::host {

namespace {

namespace fs = std::filesystem;
using platform::RuntimeError;

// A bare name such as "out.bmp" has an empty parent path, which is_directory would reject, so it
// becomes ".".
fs::path folderOf(const fs::path& file) {
  return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

// A file of the folder's own that nobody else names: made and removed again.
bool canMakeFileIn(const fs::path& folder) {
  const fs::path probe =
      folder / (".pixmura-write-check-" + std::to_string(std::random_device{}()) + ".tmp");
  // The stream is a temporary, closed at the end of this line; Windows would refuse to remove a
  // file still open.
  const bool made = static_cast<bool>(std::ofstream(probe, std::ios::binary));
  std::error_code ignored;
  fs::remove(probe, ignored);
  return made;
}

}  // namespace

void checkCanWrite(const std::string& path) {
  const fs::path file(path);
  std::error_code error;
  // "out/" has an empty file name: it raises the access error if out is a folder, otherwise path
  // not found.
  if (file.filename().empty() || !fs::is_directory(folderOf(file), error))
    platform::raiseRuntimeError(fs::is_directory(file, error) ? RuntimeError::PathFileAccessError
                                                               : RuntimeError::PathNotFound);
  const fs::file_status status = fs::status(file, error);
  if (fs::exists(status) && !fs::is_regular_file(status))
    platform::raiseRuntimeError(RuntimeError::PathFileAccessError);
  // Opening to append changes nothing in the file.
  const bool replaceable =
      !fs::exists(status) || static_cast<bool>(std::ofstream(file, std::ios::binary | std::ios::app));
  if (!replaceable || !canMakeFileIn(folderOf(file)))
    platform::raiseRuntimeError(RuntimeError::PermissionDenied);
}

bool hasExtension(const std::string& path, const std::string& lowerCaseExtension) {
  std::string extension = fs::path(path).extension().string();
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension == lowerCaseExtension;
}

bool hasBmpExtension(const std::string& path) { return hasExtension(path, ".bmp"); }

}  // namespace pixmura::host
