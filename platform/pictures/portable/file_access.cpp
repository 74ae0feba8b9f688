#include "platform/pictures/file_access.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <random>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/pictures/portable/picture_limits.hpp"
#include "platform/pictures/portable/picture_file_content.hpp"

namespace pixmura::platform {

namespace {

constexpr std::uint64_t kMaxFileSize = std::uint64_t{1} << 31;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Returns false when closing reports a failed write.
  bool close() {
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0;
  }

 private:
  int fd_;
};

std::filesystem::path folderOf(const std::filesystem::path& path) {
  const auto parent = path.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

bool folderExists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(folderOf(path), ignored);
}

[[noreturn]] void raiseFileError(int error, const std::filesystem::path& path, bool reading) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      if (!folderExists(path)) raiseRuntimeError(RuntimeError::PathNotFound);
      raiseRuntimeError(reading ? RuntimeError::FileNotFound : RuntimeError::PathFileAccessError);
    case EACCES:
    case EPERM:
    case EROFS:
      raiseRuntimeError(RuntimeError::PermissionDenied);
    default:
      raiseRuntimeError(RuntimeError::PathFileAccessError);
  }
}

bool writeAll(int fd, std::span<const std::byte> content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content = content.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

// A name no other writer in this or another process picks at the same moment.
std::filesystem::path temporaryNameBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  static thread_local std::mt19937 random{std::random_device{}()};
  // Room for the longest numbers up front, so a name costs the same allocations
  // whatever the lengths of its numbers.
  // At most a part of the file's own name, so a name of the longest length
  // allowed still leaves room for the rest.
  const std::string file = target.filename().string().substr(0, 128);
  std::string name;
  name.reserve(file.size() + 48);
  name.append(".").append(file).append(".").append(std::to_string(::getpid()));
  name.append("-").append(std::to_string(counter++)).append("-").append(std::to_string(random()));
  name.append(".tmp");
  return folderOf(target) / name;
}

// A new file keeps the permissions of the one it replaces.
void copyModeOf(const std::filesystem::path& target, int fd) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
    (void)::fchmod(fd, existing.st_mode & 07777);
}

// A link is written through, as opening it for writing would: the file it names
// takes the content and the link stays.
std::filesystem::path followLinks(std::filesystem::path path) {
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    const auto next = std::filesystem::read_symlink(path, error);
    if (error) return path;
    path = next.is_absolute() ? next : folderOf(path) / next;
  }
  raiseRuntimeError(RuntimeError::PathFileAccessError);  // links in a loop
}

// Only a regular file is replaced: a device, FIFO or folder in its place stays.
void refuseNonRegular(const std::filesystem::path& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    raiseRuntimeError(RuntimeError::PathFileAccessError);
}

}  // namespace

namespace {

template <class Bytes>
Bytes readWhole(const std::string& path) {
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) raiseFileError(errno, path, true);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
    raiseRuntimeError(RuntimeError::PathFileAccessError);
  if (static_cast<std::uint64_t>(info.st_size) > kMaxFileSize) rejectPicture();
  Bytes content(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  while (filled < content.size()) {
    const ssize_t got = ::read(file.get(), content.data() + filled, content.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) raiseRuntimeError(RuntimeError::PathFileAccessError);
    if (got == 0) break;  // the file shrank while we read it
    filled += static_cast<std::size_t>(got);
  }
  content.resize(filled);
  return content;
}

}  // namespace

std::vector<std::byte> readWholeFile(const std::string& path) {
  return readWhole<std::vector<std::byte>>(path);
}

ByteStore readPictureFile(const std::string& path) { return readWhole<ByteStore>(path); }

void writeFileAtomically(const std::string& path, std::span<const std::byte> content) {
  if (std::filesystem::path(path).filename().empty())
    raiseRuntimeError(RuntimeError::PathFileAccessError);
  const std::filesystem::path target = followLinks(path);
  refuseNonRegular(target);
  // The rename would replace a file its owner made read-only: refuse as a write would.
  if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
    raiseFileError(errno, target, false);
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = temporaryNameBeside(target);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) raiseFileError(errno, target, false);
  }
  if (fd < 0) raiseRuntimeError(RuntimeError::PathFileAccessError);
  FileDescriptor file(fd);
  copyModeOf(target, fd);
  const bool written = writeAll(fd, content) && ::fsync(fd) == 0 && file.close();
  const int error = written ? (::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno) : EIO;
  if (error != 0) {
    ::unlink(temporary.c_str());
    raiseFileError(error, target, false);
  }
}

}  // namespace pixmura::platform
