#pragma once
// A picture file read once, and whether reading it again could give anything else.
#include <cstdint>
#include <string>

#include "pixmura/platform/pictures/picture.hpp"

namespace pixmura::platform {

// What names a file's content at one moment: the file, its size and its times.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  std::int64_t size = -1;
  std::int64_t modified = 0;  // nanoseconds
  std::int64_t changed = 0;
  // False while a change in the same tick of the file system's clock would leave
  // the times as they are: then only reading again tells.
  bool settled = false;
};

class PictureFileRead {
 public:
  // Reads and decodes as LoadPicture, with its errors.
  explicit PictureFileRead(const std::string& path);

  const PictureRef& picture() const { return picture_; }
  // True only when the file is certainly the one read: the same file in its place,
  // with the same size and times, settled when it was read.
  bool stillCurrent() const;

 private:
  std::string path_;
  FileStamp stamp_;
  PictureRef picture_;
};

}  // namespace pixmura::platform
