/*
 * Decodes the first image of a GIF with giflib, reading from memory, and places it on a canvas
 * filled with the background colour. giflib consumes the input strictly forwards, so the calls
 * must keep their order: open, skip to the image descriptor, then fetch the lines as stored. Sizes
 * are checked before the canvas is made, and a giflib error at any of these steps rejects the
 * picture.
 */
#include "platform/pictures/portable/gif_codec.hpp"
#include "platform/pictures/portable/picture_content.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "platform/pictures/portable/picture_limits.hpp"

namespace pixmura::platform {

namespace {

// The read position that giflib hands back through UserData. It must outlive the GifReader using
// it, and at never passes size.
struct MemoryInput {
  const std::byte* data;
  std::size_t size;
  std::size_t at;
};

int readFromMemory(GifFileType* gif, GifByteType* out, int length) {
  auto* input = static_cast<MemoryInput*>(gif->UserData);
  // Copies no more than is left: with size 100, at 90 and length 20 it gives 10. The short count
  // tells giflib that the data ended.
  const std::size_t count = std::min(static_cast<std::size_t>(std::max(length, 0)), input->size - input->at);
  std::memcpy(out, input->data + input->at, count);
  input->at += count;
  return static_cast<int>(count);
}

// Sole owner of the giflib handle; a copy would close it twice.
class GifReader {
 public:
  explicit GifReader(MemoryInput& input) {
    int error = 0;
    gif_ = DGifOpen(&input, readFromMemory, &error);
    if (gif_ == nullptr) rejectPicture();
  }
  ~GifReader() {
    int error = 0;
    DGifCloseFile(gif_, &error);
  }
  GifReader(const GifReader&) = delete;
  GifReader& operator=(const GifReader&) = delete;
  GifFileType* operator->() const { return gif_; }
  GifFileType* get() const { return gif_; }

 private:
  GifFileType* gif_ = nullptr;
};

void check(int result) {
  if (result == GIF_ERROR) rejectPicture();
}

// Skips extensions up to the first image descriptor and reads it.
void readFirstImageDescriptor(GifFileType* gif) {
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    check(DGifGetRecordType(gif, &type));
    if (type == IMAGE_DESC_RECORD_TYPE) break;
    // Anything but an extension here, such as the terminator of a file without images, leaves
    // nothing to decode.
    if (type != EXTENSION_RECORD_TYPE) rejectPicture();
    int code = 0;
    GifByteType* block = nullptr;
    // An extension is a chain of blocks ended by a null one; all must be consumed before the next
    // record can be read.
    check(DGifGetExtension(gif, &code, &block));
    while (block != nullptr) check(DGifGetExtensionNext(gif, &block));
  }
  check(DGifGetImageDesc(gif));
}

PixelWord colourAt(const ColorMapObject& map, int index) {
  if (index < 0 || index >= map.ColorCount) rejectPicture();
  const GifColorType& c = map.Colors[index];
  return (PixelWord{c.Red} << 16) | (PixelWord{c.Green} << 8) | c.Blue;
}

PixelWord backgroundOf(GifFileType* gif) {
  const ColorMapObject* map = gif->SColorMap;
  // A missing global map or an index outside it gives black instead of rejecting the picture,
  // unlike a bad index in the frame itself.
  if (map == nullptr || gif->SBackGroundColor >= map->ColorCount) return 0;
  return colourAt(*map, gif->SBackGroundColor);
}

// Frame rows in the order they are stored: interlaced frames come in four passes.
std::vector<std::int32_t> storedRowOrder(std::int32_t height, bool interlaced) {
  std::vector<std::int32_t> order;
  order.reserve(static_cast<std::size_t>(height));
  if (!interlaced) {
    for (std::int32_t y = 0; y < height; ++y) order.push_back(y);
    return order;
  }
  // For height 10 the passes give 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9: each row once.
  constexpr std::int32_t starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (std::int32_t y = starts[pass]; y < height; y += steps[pass]) order.push_back(y);
  return order;
}

}  // namespace

PictureRef decodeGif(std::span<const std::byte> content) {
  MemoryInput input{content.data(), content.size(), 0};
  GifReader gif(input);
  readFirstImageDescriptor(gif.get());
  const GifImageDesc frame = gif->Image;
  // The frame's own colour map takes precedence over the global one.
  const ColorMapObject* map = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
  if (map == nullptr || frame.Left < 0 || frame.Top < 0) rejectPicture();
  checkPictureSize(frame.Width, frame.Height);
  // The canvas grows to hold a frame that sticks out: a screen 100 wide with a frame 20 wide at 90
  // becomes 110. The sum is made in 64 bits.
  const std::int64_t width = std::max<std::int64_t>(gif->SWidth, std::int64_t{frame.Left} + frame.Width);
  const std::int64_t height = std::max<std::int64_t>(gif->SHeight, std::int64_t{frame.Top} + frame.Height);
  checkPictureSize(width, height);

  PixelStore pixels = blankPixels(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
  std::fill(pixels.begin(), pixels.end(), backgroundOf(gif.get()));
  std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
  for (std::int32_t y : storedRowOrder(frame.Height, frame.Interlace)) {
    // Lines arrive in stored order whatever y is; y only chooses where the line goes.
    check(DGifGetLine(gif.get(), line.data(), frame.Width));
    PixelWord* out = &pixels[static_cast<std::size_t>(frame.Top + y) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(frame.Left)];
    for (std::size_t x = 0; x < line.size(); ++x) out[x] = colourAt(*map, line[x]);
  }
  return makePicture(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                                         std::move(pixels));
}

}  // namespace pixmura::platform
