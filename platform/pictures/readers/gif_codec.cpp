#include "platform/pictures/readers/gif_codec.hpp"
#include "platform/pictures/readers/decoded_pixels.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "platform/pictures/readers/picture_pixels.hpp"

namespace pixmura::platform {

namespace {

struct MemoryInput {
  const std::byte* data;
  std::size_t size;
  std::size_t at;
};

int readFromMemory(GifFileType* gif, GifByteType* out, int length) {
  auto* input = static_cast<MemoryInput*>(gif->UserData);
  const std::size_t count = std::min(static_cast<std::size_t>(std::max(length, 0)), input->size - input->at);
  std::memcpy(out, input->data + input->at, count);
  input->at += count;
  return static_cast<int>(count);
}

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
    if (type != EXTENSION_RECORD_TYPE) rejectPicture();
    int code = 0;
    GifByteType* block = nullptr;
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
  constexpr std::int32_t starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (std::int32_t y = starts[pass]; y < height; y += steps[pass]) order.push_back(y);
  return order;
}

// LZW gives at most one string per code of 12 bits or fewer, and no string is
// longer than its table of 4096 entries: a frame cannot come from fewer bytes.
bool couldHoldFrame(const GifImageDesc& frame, std::size_t fileSize) {
  const auto pixels = static_cast<std::uint64_t>(frame.Width) * static_cast<std::uint64_t>(frame.Height);
  return pixels * 12 <= std::uint64_t{fileSize} * 8 * 4096;
}

// giflib's own state and the frame's line and row order.
std::uint64_t workingBytes(const GifImageDesc& frame) {
  return static_cast<std::uint64_t>(frame.Width) +
         static_cast<std::uint64_t>(frame.Height) * sizeof(std::int32_t) + (std::uint64_t{64} << 10);
}

struct Canvas {
  std::int64_t width;
  std::int64_t height;
};

// The logical screen, grown to hold the frame, while it fits the budget; a screen
// claiming more gives way to the part the frame covers, from the screen's origin
// so that the frame keeps its place.
Canvas canvasOf(const GifFileType& gif, const GifImageDesc& frame, const DecodeBudget& budget) {
  const Canvas covered{std::int64_t{frame.Left} + frame.Width, std::int64_t{frame.Top} + frame.Height};
  const Canvas screen{std::max<std::int64_t>(gif.SWidth, covered.width),
                      std::max<std::int64_t>(gif.SHeight, covered.height)};
  if (pictureSizeAllowed(screen.width, screen.height) &&
      budget.fits(pixelBytes(screen.width, screen.height) + workingBytes(frame)))
    return screen;
  return covered;
}

}  // namespace

DecodedPixels decodeGif(std::span<const std::byte> content) {
  MemoryInput input{content.data(), content.size(), 0};
  GifReader gif(input);
  readFirstImageDescriptor(gif.get());
  const GifImageDesc frame = gif->Image;
  const ColorMapObject* map = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
  if (map == nullptr || frame.Left < 0 || frame.Top < 0) rejectPicture();
  checkPictureSize(frame.Width, frame.Height);
  if (!couldHoldFrame(frame, content.size())) rejectPicture();
  DecodeBudget budget(content.size());
  const auto [width, height] = canvasOf(*gif.get(), frame, budget);
  budget.reserve(workingBytes(frame));
  PixelStore pixels = blankPixels(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), budget,
                                 backgroundOf(gif.get()));
  std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
  for (std::int32_t y : storedRowOrder(frame.Height, frame.Interlace)) {
    check(DGifGetLine(gif.get(), line.data(), frame.Width));
    PixelWord* out = &pixels[static_cast<std::size_t>(frame.Top + y) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(frame.Left)];
    for (std::size_t x = 0; x < line.size(); ++x) out[x] = colourAt(*map, line[x]);
  }
  return {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), std::move(pixels)};
}

}  // namespace pixmura::platform
