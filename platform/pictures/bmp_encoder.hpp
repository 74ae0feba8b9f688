#pragma once
// Writes Windows bitmap files: 24 bits per pixel, bottom-up, BITMAPINFOHEADER.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "pixmura/platform/pictures/pixel_view.hpp"

namespace pixmura::platform {

// The file in pieces, to be written as it is made: the headers, then a few rows
// at a time in a buffer that each piece reuses. 5 "Invalid procedure call or
// argument" for a picture the format cannot hold.
class BmpPieces {
 public:
  explicit BmpPieces(ConstPixelView image);
  // Valid until the next call; empty after the last piece.
  std::span<const std::byte> next();
  std::size_t fileSize() const { return fileSize_; }

 private:
  ConstPixelView image_;
  std::size_t stride_;
  std::size_t fileSize_;
  std::int32_t rowsPerPiece_;
  std::int32_t nextRow_;  // rows go bottom-up; -1 when all are out
  bool headersOut_ = false;
  std::unique_ptr<std::byte[]> buffer_;
};

std::vector<std::byte> encodeBmp(ConstPixelView image);

}  // namespace pixmura::platform
