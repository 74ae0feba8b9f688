/*
 * Decodes run-length data by running the same commands twice over a canvas. The first pass has no
 * pixels and checks runs, deltas and palette indices; pixel memory is taken after it succeeds, and
 * the second pass then paints without testing the indices again. Both passes must move the cursor
 * alike, or the first would prove nothing about the second.
 */
#include "platform/pictures/readers/bmp_rle.hpp"

#include "platform/pictures/readers/byte_reader.hpp"

namespace pixmura::platform {

namespace {

// Follows the cursor through the data; given pixels, it also paints them.
class RleCanvas {
 public:
  RleCanvas(std::int32_t width, std::int32_t height, int bitsPerPixel,
            std::span<const PixelWord> palette, PixelWord* pixels)
      : width_(width), height_(height), fourBit_(bitsPerPixel == 4), palette_(palette),
        pixels_(pixels) {}

  // The rows are stored bottom-up in the data.
  void put(std::int64_t count, auto&& indexAt) {
    // A move may leave the cursor at the right edge or just past the last row; a run that starts
    // there is caught here.
    if (y_ >= height_ || x_ + count > width_) rejectPicture();
    if (!pixels_) {
      for (std::int64_t i = 0; i < count; ++i)
        if (indexAt(i) >= palette_.size()) rejectPicture();
    } else {
      PixelWord* row = &pixels_[static_cast<std::size_t>(height_ - 1 - y_) * static_cast<std::size_t>(width_)];
      // The checking pass has already shown these indices to be below the palette size.
      for (std::int64_t i = 0; i < count; ++i) row[x_ + i] = palette_[indexAt(i)];
    }
    x_ += count;
  }
  void endLine() {
    x_ = 0;
    ++y_;
  }
  void move(std::int64_t dx, std::int64_t dy) {
    if (x_ + dx > width_ || y_ + dy > height_) rejectPicture();
    x_ += dx;
    y_ += dy;
  }
  // The last row needs no end-of-line mark: at height 2, y_ = 1 with x_ equal to the width is
  // complete.
  bool complete() const { return y_ >= height_ || (y_ == height_ - 1 && x_ == width_); }
  bool fourBit() const { return fourBit_; }

 private:
  std::int64_t width_, height_;
  bool fourBit_;
  std::span<const PixelWord> palette_;
  PixelWord* pixels_;
  std::int64_t x_ = 0, y_ = 0;
};

// For 0xA5 an even i gives 10 and an odd i gives 5.
std::uint8_t nibble(std::uint8_t byte, std::int64_t i) {
  return static_cast<std::uint8_t>(i % 2 == 0 ? byte >> 4 : byte & 0x0F);
}

// Returns the offset after the literal run, which is padded to an even length.
std::uint64_t putLiteral(RleCanvas& canvas, const ByteReader& data, std::uint64_t at, std::uint32_t count) {
  // Five 4-bit pixels take 3 bytes, and the offset returned skips a fourth as padding.
  const std::uint64_t length = canvas.fourBit() ? (count + 1) / 2 : count;
  const auto bytes = data.bytes(at, length);
  if (canvas.fourBit())
    canvas.put(count, [&](std::int64_t i) { return nibble(static_cast<std::uint8_t>(bytes[i / 2]), i); });
  else
    canvas.put(count, [&](std::int64_t i) { return static_cast<std::uint8_t>(bytes[i]); });
  return at + length + (length % 2);
}

void putRun(RleCanvas& canvas, std::uint32_t count, std::uint8_t value) {
  if (canvas.fourBit())
    canvas.put(count, [&](std::int64_t i) { return nibble(value, i); });
  else
    canvas.put(count, [&](std::int64_t) { return value; });
}

void runRle(RleCanvas& canvas, const ByteReader& data) {
  std::uint64_t at = 0;
  while (data.holds(at, 2)) {
    const std::uint8_t count = data.u8(at), code = data.u8(at + 1);
    at += 2;
    if (count != 0) {
      putRun(canvas, count, code);
    } else if (code == 0) {
      canvas.endLine();
    } else if (code == 1) {
      return;
    } else if (code == 2) {
      canvas.move(data.u8(at), data.u8(at + 1));
      at += 2;
    } else {
      // Codes 0 to 2 are taken by the marks above, so a literal run has at least 3 pixels.
      at = putLiteral(canvas, data, at, code);
    }
  }
  if (!canvas.complete()) rejectPicture();
}

}  // namespace

PixelStore decodeBmpRle(std::span<const std::byte> data, std::int32_t width, std::int32_t height,
                        int bitsPerPixel, std::span<const PixelWord> palette, DecodeBudget& budget) {
  RleCanvas check(width, height, bitsPerPixel, palette, nullptr);
  runRle(check, ByteReader(data));
  // palette[0] needs a palette with at least one entry, which readPalette ensures by rejecting a
  // count of 0.
  PixelStore pixels = blankPixels(width, height, budget, palette[0]);
  RleCanvas canvas(width, height, bitsPerPixel, palette, pixels.data());
  runRle(canvas, ByteReader(data));
  return pixels;
}

}  // namespace pixmura::platform
