#include "platform/pictures/readers/png_codec.hpp"
#include "platform/pictures/readers/decoded_pixels.hpp"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/pictures/readers/picture_pixels.hpp"

namespace pixmura::platform {

// Rows of pixel words are handed to libpng as B,G,R,X bytes.
static_assert(std::endian::native == std::endian::little);

namespace {

// libpng reports errors by longjmp to the setjmp in readPngInto / writePngFrom.
// Those two frames and the callbacks below hold no objects with destructors.
[[noreturn]] void jumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

struct MemoryInput {
  const std::byte* data;
  std::size_t size;
  std::size_t at;
};

void readFromMemory(png_structp png, png_bytep out, std::size_t length) {
  auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
  if (length > input->size - input->at) png_error(png, "truncated");
  std::memcpy(out, input->data + input->at, length);
  input->at += length;
}

// The bytes of the IDAT chunks, found by walking the chunks ahead of libpng; a
// chunk cut short counts what is there.
std::uint64_t imageDataBytes(const MemoryInput& input) {
  constexpr std::size_t kSignature = 8, kChunkFrame = 12;
  std::uint64_t total = 0;
  for (std::size_t at = kSignature; at + 8 <= input.size;) {
    const auto* chunk = reinterpret_cast<const unsigned char*>(input.data + at);
    const std::uint64_t length = png_get_uint_32(chunk);
    if (std::memcmp(chunk + 4, "IDAT", 4) == 0) total += std::min<std::uint64_t>(length, input.size - at - 8);
    if (length > input.size - at - 8) break;
    at += static_cast<std::size_t>(length) + kChunkFrame;
  }
  return total;
}

// Deflate packs at most 1032 bytes into one, so image data too small for the rows
// its header claims is cut short: refused before the pixels are allocated.
bool couldHoldImage(png_structp png, png_infop info, const MemoryInput& input) {
  const std::uint64_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  const std::uint64_t bitsPerPixel = std::uint64_t{png_get_channels(png, info)} * png_get_bit_depth(png, info);
  const std::uint64_t filteredBytes = height * (1 + (width * bitsPerPixel + 7) / 8);
  return filteredBytes <= imageDataBytes(input) * 1032;
}

// libpng's own buffers: two rows of the widest pixels it works with (eight bytes),
// and room for zlib's window and its structures.
std::uint64_t workingBytes(std::uint64_t width, std::uint64_t height) {
  return 2 * (width * 8 + 64) + height * sizeof(png_bytep) + (std::uint64_t{64} << 10);
}

struct DecodedPng {
  std::int32_t width = 0;
  std::int32_t height = 0;
  PixelStore pixels;
  std::vector<png_bytep> rows;
};

void requestBgrx(png_structp png, png_infop info) {
  const int colorType = png_get_color_type(png, info);
  png_set_scale_16(png);
  png_set_strip_alpha(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) {
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
  }
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Over the budget raises 7 from this frame, never from libpng's.
bool readPngInto(png_structp png, png_infop info, MemoryInput& input, DecodeBudget& budget,
                 DecodedPng& image) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &input, readFromMemory);
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (!pictureSizeAllowed(width, height) || !couldHoldImage(png, info, input)) return false;
  image.width = static_cast<std::int32_t>(width);
  image.height = static_cast<std::int32_t>(height);
  requestBgrx(png, info);
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(image.width) * 4) return false;
  budget.reserve(workingBytes(width, height));
  image.pixels = blankPixels(image.width, image.height, budget);
  image.rows.resize(static_cast<std::size_t>(image.height));
  for (std::size_t y = 0; y < image.rows.size(); ++y)
    image.rows[y] = reinterpret_cast<png_bytep>(&image.pixels[y * static_cast<std::size_t>(image.width)]);
  png_read_image(png, image.rows.data());
  png_read_end(png, nullptr);
  return true;
}

void writeToMemory(png_structp png, png_bytep data, std::size_t length) {
  auto* out = static_cast<std::vector<std::byte>*>(png_get_io_ptr(png));
  bool stored = true;
  try {
    const auto* bytes = reinterpret_cast<const std::byte*>(data);
    out->insert(out->end(), bytes, bytes + length);
  } catch (...) {
    stored = false;
  }
  if (!stored) png_error(png, "out of memory");
}
void flushNothing(png_structp) {}

bool writePngFrom(png_structp png, png_infop info, ConstPixelView image, std::vector<std::byte>& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, writeToMemory, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
               8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (std::int32_t y = 0; y < image.height; ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(image.row(y)));
  png_write_end(png, nullptr);
  return true;
}

// The libpng structures of one read or write, destroyed with it.
template <bool kWrite>
class PngStructs {
 public:
  PngStructs() {
    png_ = kWrite ? png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpOnError, ignoreWarning)
                  : png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpOnError, ignoreWarning);
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
    if (info_ == nullptr) {
      destroy();
      raiseRuntimeError(RuntimeError::OutOfMemory);
    }
  }
  ~PngStructs() { destroy(); }
  PngStructs(const PngStructs&) = delete;
  PngStructs& operator=(const PngStructs&) = delete;
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  void destroy() {
    if constexpr (kWrite)
      png_destroy_write_struct(&png_, &info_);
    else
      png_destroy_read_struct(&png_, &info_, nullptr);
  }
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

}  // namespace

DecodedPixels decodePng(std::span<const std::byte> content) {
  PngStructs<false> reader;
  MemoryInput input{content.data(), content.size(), 0};
  DecodeBudget budget(content.size());
  DecodedPng image;
  if (!readPngInto(reader.png(), reader.info(), input, budget, image)) rejectPicture();
  return {image.width, image.height, std::move(image.pixels)};
}

std::vector<std::byte> encodePng(ConstPixelView image) {
  if (image.width < 1 || image.height < 1) rejectPicture();
  PngStructs<true> writer;
  std::vector<std::byte> out;
  if (!writePngFrom(writer.png(), writer.info(), image, out)) rejectPicture();
  return out;
}

}  // namespace pixmura::platform
