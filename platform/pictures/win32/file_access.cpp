/*
 * Reads a whole file into memory, and replaces a file by writing a temporary one in the same
 * folder and moving it over the target. Paths are widened first, and failed opens and moves go
 * through one mapping from system error to runtime error. The target is never opened for writing,
 * so a failed write leaves its old content in place.
 */
#include "platform/pictures/file_access.hpp"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>

#include "platform/com/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {
namespace {

// 2 GiB, or 2147483648 bytes: a file of that size is still read, one byte more is refused. The
// limit also keeps each read's length within a DWORD.
constexpr std::uint64_t kMaxFileSize = std::uint64_t{1} << 31;

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() { close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  // The handle is marked invalid even when closing fails, so the destructor won't close it again;
  // with nothing open this returns true.
  bool close() {
    if (!valid()) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

DWORD attributesOf(const std::filesystem::path& path) { return GetFileAttributesW(path.c_str()); }

bool isFolder(const std::filesystem::path& path) {
  const DWORD attributes = attributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A name without a folder lies in the current one, which exists.
bool folderExists(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  return folder.empty() || isFolder(folder);
}

// As on every platform: 76 only when the folder is missing, 75 for a folder in
// the file's place.
[[noreturn]] void raiseFileError(DWORD error, const std::filesystem::path& path, bool reading) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      if (!folderExists(path)) raiseRuntimeError(RuntimeError::PathNotFound);
      raiseRuntimeError(reading ? RuntimeError::FileNotFound : RuntimeError::PathFileAccessError);
    case ERROR_INVALID_DRIVE:
      raiseRuntimeError(RuntimeError::PathNotFound);
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
      if (isFolder(path)) raiseRuntimeError(RuntimeError::PathFileAccessError);
      raiseRuntimeError(RuntimeError::PermissionDenied);
    default:
      raiseRuntimeError(RuntimeError::PathFileAccessError);
  }
}

// Target a.png in process 42 gives a.png.~42.0.tmp, then a.png.~42.1.tmp: the counter keeps calls
// within a process apart, the process id keeps processes apart.
std::filesystem::path temporaryNameBeside(const std::filesystem::path& target) {
  static std::atomic<std::uint32_t> counter{0};
  return target.wstring() + L".~" + std::to_wstring(GetCurrentProcessId()) + L"." +
         std::to_wstring(counter.fetch_add(1)) + L".tmp";
}

bool writeAll(HANDLE file, std::span<const std::byte> content) {
  while (!content.empty()) {
    // WriteFile takes its length as a DWORD, so the content goes in pieces of at most 1 GiB: 2.5
    // GiB takes at least three writes. A write of zero bytes counts as failure, or the loop might
    // never end.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, content.data(), chunk, &written, nullptr) || written == 0) return false;
    content = content.subspan(written);
  }
  return true;
}

}  // namespace

std::vector<std::byte> readWholeFile(const std::string& path) {
  const std::filesystem::path source(wideOf(path));
  FileHandle file(CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) raiseFileError(GetLastError(), source, true);
  LARGE_INTEGER size{};
  // Pipes and consoles have no file size to allocate for.
  if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size))
    raiseRuntimeError(RuntimeError::PathFileAccessError);
  if (static_cast<std::uint64_t>(size.QuadPart) > kMaxFileSize)
    raiseRuntimeError(RuntimeError::InvalidPicture);
  std::vector<std::byte> content(static_cast<std::size_t>(size.QuadPart));
  std::size_t filled = 0;
  while (filled < content.size()) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(content.size() - filled);
    if (!ReadFile(file.get(), content.data() + filled, want, &got, nullptr))
      raiseRuntimeError(RuntimeError::PathFileAccessError);
    if (got == 0) break;  // the file shrank while we read it
    filled += got;
  }
  // Cuts off the zero bytes left unfilled when reading stopped early.
  content.resize(filled);
  return content;
}

void writeFileAtomically(const std::string& path, std::span<const std::byte> content) {
  const std::filesystem::path target(wideOf(path));
  // A path ending in a separator names no file.
  if (target.filename().empty()) raiseRuntimeError(RuntimeError::PathFileAccessError);
  const DWORD attributes = attributesOf(target);
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) raiseRuntimeError(RuntimeError::PathFileAccessError);
    if (attributes & FILE_ATTRIBUTE_READONLY) raiseRuntimeError(RuntimeError::PermissionDenied);
  }
  const std::filesystem::path temporary = temporaryNameBeside(target);
  FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) raiseFileError(GetLastError(), target, false);
  // The order matters: the data is flushed before the target's name is given to it, and the
  // handle, opened without sharing, must be closed or the move would fail.
  const bool written = writeAll(file.get(), content) && FlushFileBuffers(file.get()) &&
                       file.close();
  const bool moved = written && MoveFileExW(temporary.c_str(), target.c_str(),
                                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!moved) {
    // Saved before DeleteFileW can overwrite it. A failed write takes a fixed code instead, which
    // raises 75.
    const DWORD error = written ? GetLastError() : ERROR_WRITE_FAULT;
    DeleteFileW(temporary.c_str());
    raiseFileError(error, target, false);
  }
}

}  // namespace pixmura::platform
