#include "platform/pictures/file_access.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <random>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/pictures/picture_limits.hpp"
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

// Writing back what is written starts every few megabytes instead of at the
// final flush, so the disk works while the later pieces are made.
constexpr off_t kWritebackStep = off_t{4} << 20;

void startWriteback(int fd, off_t from, off_t length) {
#if defined(__linux__)
  (void)::sync_file_range(fd, from, length, SYNC_FILE_RANGE_WRITE);  // a hint: the flush reports errors
#else
  (void)fd, (void)from, (void)length;
#endif
}

bool writeAllPieces(int fd, const NextPiece& next) {
  off_t written = 0, started = 0;
  for (auto piece = next(); !piece.empty(); piece = next()) {
    if (!writeAll(fd, piece)) return false;
    written += static_cast<off_t>(piece.size());
    if (written - started >= kWritebackStep) startWriteback(fd, started, written - started), started = written;
  }
  return true;
}

// The file's data and size reach the disk; its times need not.
bool flushData(int fd) {
#if defined(_POSIX_SYNCHRONIZED_IO) && _POSIX_SYNCHRONIZED_IO > 0
  return ::fdatasync(fd) == 0;
#else
  return ::fsync(fd) == 0;
#endif
}

// The rename reaches the disk too, so that after a crash the name shows the
// new file rather than the old one. A folder that cannot be opened for
// reading or flushed (some file systems do not) is left as it is.
bool flushFolder(const std::filesystem::path& target) {
  FileDescriptor folder(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return true;
  return ::fsync(folder.get()) == 0 || errno == EINVAL || errno == EROFS;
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

// How long after a change the same file's times may still not show a next one:
// on local file systems with times in nanoseconds, the kernel's coarse clock
// (a tick of at most 10 ms) with room to spare. Elsewhere (FAT's two seconds,
// another machine's clock over a network) times never settle, and a file is
// always read again.
std::optional<std::int64_t> settlingTime(int fd) {
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return std::nullopt;
  switch (static_cast<std::uint32_t>(fs.f_type)) {
    case 0xEF53u:      // ext2, ext3, ext4
    case 0x01021994u:  // tmpfs
    case 0x58465342u:  // XFS
    case 0x9123683Eu:  // Btrfs
      return 100'000'000;
    default:
      return std::nullopt;
  }
}

template <class Bytes>
Bytes readWhole(const std::string& path, struct stat& info,
                std::optional<std::int64_t>* settling = nullptr) {
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) raiseFileError(errno, path, true);
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
    raiseRuntimeError(RuntimeError::PathFileAccessError);
  if (static_cast<std::uint64_t>(info.st_size) > kMaxFileSize) rejectPicture();
  if (settling) *settling = settlingTime(file.get());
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

std::int64_t nanosecondsOf(const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

FileStamp stampOf(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::int64_t>(info.st_size), nanosecondsOf(info.st_mtim),
          nanosecondsOf(info.st_ctim), false};
}

bool sameStamp(const FileStamp& a, const FileStamp& b) {
  return a.device == b.device && a.file == b.file && a.size == b.size &&
         a.modified == b.modified && a.changed == b.changed;
}

}  // namespace

std::vector<std::byte> readWholeFile(const std::string& path) {
  struct stat info {};
  return readWhole<std::vector<std::byte>>(path, info);
}

ByteStore readPictureFile(const std::string& path, FileStamp& stamp) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  struct stat info {};
  std::optional<std::int64_t> settling;
  ByteStore content = readWhole<ByteStore>(path, info, &settling);
  stamp = stampOf(info);
  stamp.settled =
      settling && std::max(stamp.modified, stamp.changed) < nanosecondsOf(now) - *settling;
  return content;
}

bool stillCurrent(const std::string& path, const FileStamp& stamp) {
  struct stat info {};
  return stamp.settled && ::stat(path.c_str(), &info) == 0 && sameStamp(stampOf(info), stamp);
}

void writeFileAtomically(const std::string& path, std::span<const std::byte> content) {
  bool given = false;
  writeFileAtomically(path, [&] {
    given = !given;
    return given ? content : std::span<const std::byte>();
  });
}

void writeFileAtomically(const std::string& path, const NextPiece& next) {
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
  const bool written = writeAllPieces(fd, next) && flushData(fd) && file.close();
  const int error = written ? (::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno) : EIO;
  if (error != 0) {
    ::unlink(temporary.c_str());
    raiseFileError(error, target, false);
  }
  if (!flushFolder(target)) raiseRuntimeError(RuntimeError::PathFileAccessError);
}

}  // namespace pixmura::platform
