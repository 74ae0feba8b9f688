#include "platform/pictures/readers/jpeg_codec.hpp"
#include "platform/pictures/readers/decoded_pixels.hpp"

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <limits>

#include <jerror.h>
#include <jpeglib.h>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/pictures/readers/picture_pixels.hpp"

namespace pixmura::platform {

namespace {

// A progressive file may hold any number of scans, each a pass over the blocks of
// its components: their count and the blocks they visit in all are bounded, so
// that a small file cannot keep the decoder busy for minutes.
constexpr int kMaxScans = 1000;
// Encoders' progressions visit a block about ten times at most.
constexpr std::uint64_t kMaxScanVisitsPerBlock = 32;

// libjpeg reports errors by longjmp to the setjmp in readJpegInto, which holds no
// objects with destructors.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}
// Warnings are silent, except that scan data cut short is an error: the file ended
// or a marker came before the blocks were complete.
void emitMessage(j_common_ptr cinfo, int level) {
  const int code = cinfo->err->msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) jumpOut(cinfo);
}
void outputNothing(j_common_ptr) {}

bool memoryRanOut(const JpegErrors& errors) {
  const int code = errors.manager.msg_code;
  return code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE;
}

std::uint64_t blocksOf(const jpeg_component_info& component) {
  return std::uint64_t{component.width_in_blocks} * component.height_in_blocks;
}

std::uint64_t blocksOfImage(const jpeg_decompress_struct& cinfo) {
  std::uint64_t blocks = 0;
  for (int i = 0; i < cinfo.num_components; ++i) blocks += blocksOf(cinfo.comp_info[i]);
  return blocks;
}

// The progress hook runs before every step of input; a new scan is counted when
// it starts, before its data is decoded.
struct ScanWork {
  jpeg_progress_mgr manager{};
  int countedScan = 0;
  std::uint64_t visits = 0;
  std::uint64_t maxVisits = 0;
};

void limitScans(j_common_ptr common) {
  if (!common->is_decompressor) return;
  auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
  auto* work = reinterpret_cast<ScanWork*>(cinfo->progress);
  if (cinfo->input_scan_number == work->countedScan) return;
  work->countedScan = cinfo->input_scan_number;
  for (int i = 0; i < cinfo->comps_in_scan; ++i) work->visits += blocksOf(*cinfo->cur_comp_info[i]);
  if (cinfo->input_scan_number > kMaxScans || work->visits > work->maxVisits) jumpOut(common);
}

// Every Huffman-coded block takes a code for its DC value and, in a sequential
// file, at least one more for its AC values (if only the end of the block): one
// bit each at best. Arithmetic coding has no such floor.
bool couldHoldBlocks(const jpeg_decompress_struct& cinfo, std::size_t fileSize) {
  if (cinfo.arith_code) return true;
  const std::uint64_t bitsPerBlock = cinfo.progressive_mode ? 1 : 2;
  return blocksOfImage(cinfo) * bitsPerBlock <= std::uint64_t{fileSize} * 8;
}

// libjpeg's own memory: the coefficients of the whole image when it holds more
// than one scan, else a few rows of samples per component.
std::uint64_t workingBytes(j_decompress_ptr cinfo) {
  const std::uint64_t rows = std::uint64_t{cinfo->image_width} *
                             static_cast<std::uint64_t>(cinfo->num_components) *
                             static_cast<std::uint64_t>(cinfo->max_v_samp_factor) * 32;
  const std::uint64_t coefficients =
      jpeg_has_multiple_scans(cinfo) ? blocksOfImage(*cinfo) * sizeof(JBLOCK) : 0;
  return rows + coefficients + (std::uint64_t{1} << 20);
}

struct DecodedJpeg {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool cmyk = false;
  PixelStore pixels;
};

// Over the budget raises 7 from this frame, never from libjpeg's; libjpeg may
// take what the pixels leave of it.
bool readJpegInto(jpeg_decompress_struct& cinfo, JpegErrors& errors, ScanWork& work,
                  std::span<const std::byte> content, DecodeBudget& budget, DecodedJpeg& image) {
  if (setjmp(errors.jump)) return false;
  jpeg_create_decompress(&cinfo);
  cinfo.progress = &work.manager;
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(content.data()),
               static_cast<unsigned long>(content.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (!pictureSizeAllowed(cinfo.image_width, cinfo.image_height) || !couldHoldBlocks(cinfo, content.size()))
    return false;
  image.width = static_cast<std::int32_t>(cinfo.image_width);
  image.height = static_cast<std::int32_t>(cinfo.image_height);
  image.cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = image.cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  work.maxVisits = blocksOfImage(cinfo) * kMaxScanVisitsPerBlock;
  const std::uint64_t working = workingBytes(&cinfo);
  budget.reserve(working);
  image.pixels = blankPixels(image.width, image.height, budget);
  cinfo.mem->max_memory_to_use = static_cast<long>(std::min<std::uint64_t>(
      working + budget.remaining(), static_cast<std::uint64_t>(std::numeric_limits<long>::max())));
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 4 || cinfo.output_width != cinfo.image_width ||
      cinfo.output_height != cinfo.image_height)
    return false;
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(
        &image.pixels[static_cast<std::size_t>(cinfo.output_scanline) * static_cast<std::size_t>(image.width)]);
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

// Bytes C,M,Y,K as libjpeg writes them; Adobe files store them inverted.
PixelWord rgbOfCmyk(PixelWord word, bool inverted) {
  auto ink = [&](int shift) {
    const std::uint32_t v = (word >> shift) & 0xFF;
    return inverted ? v : 255 - v;
  };
  const std::uint32_t k = ink(24);
  auto channel = [&](int shift) { return (ink(shift) * k + 127) / 255; };
  return (channel(0) << 16) | (channel(8) << 8) | channel(16);
}

class JpegDecompressor {
 public:
  JpegDecompressor() {
    cinfo_.err = jpeg_std_error(&errors_.manager);
    errors_.manager.error_exit = jumpOut;
    errors_.manager.emit_message = emitMessage;
    errors_.manager.output_message = outputNothing;
    work_.manager.progress_monitor = limitScans;
  }
  ~JpegDecompressor() { jpeg_destroy_decompress(&cinfo_); }
  JpegDecompressor(const JpegDecompressor&) = delete;
  JpegDecompressor& operator=(const JpegDecompressor&) = delete;

  bool read(std::span<const std::byte> content, DecodeBudget& budget, DecodedJpeg& image) {
    return readJpegInto(cinfo_, errors_, work_, content, budget, image);
  }
  bool sawAdobeMarker() const { return cinfo_.saw_Adobe_marker != 0; }
  bool ranOutOfMemory() const { return memoryRanOut(errors_); }

 private:
  jpeg_decompress_struct cinfo_{};
  JpegErrors errors_{};
  ScanWork work_{};
};

}  // namespace

DecodedPixels decodeJpeg(std::span<const std::byte> content) {
  JpegDecompressor decompressor;
  DecodeBudget budget(content.size());
  DecodedJpeg image;
  if (!decompressor.read(content, budget, image)) {
    if (decompressor.ranOutOfMemory()) raiseRuntimeError(RuntimeError::OutOfMemory);
    rejectPicture();
  }
  for (PixelWord& p : image.pixels)
    p = image.cmyk ? rgbOfCmyk(p, decompressor.sawAdobeMarker()) : p & 0x00FFFFFFu;
  return {image.width, image.height, std::move(image.pixels)};
}

}  // namespace pixmura::platform
