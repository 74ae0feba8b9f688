/*
 * Decodes a JPEG with libjpeg straight into the picture's own pixel words, four bytes to a pixel,
 * then goes over them once more to turn CMYK into RGB or clear the spare byte. The hooks installed
 * by the decompressor's constructor turn fatal errors, truncated data and too many scans into a
 * jump back to readJpegInto. That returns false, and decodeJpeg rejects the picture.
 */
#include "platform/pictures/portable/jpeg_codec.hpp"
#include "platform/pictures/portable/picture_content.hpp"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE

#include <jerror.h>
#include <jpeglib.h>

#include "platform/pictures/portable/picture_limits.hpp"

namespace pixmura::platform {

namespace {

// A progressive file may hold any number of scans; each costs a pass over the
// whole image, so a hostile file could keep the decoder busy for hours.
constexpr int kMaxScans = 1000;

// libjpeg reports errors by longjmp to the setjmp in readJpegInto, which holds no
// objects with destructors.
struct JpegErrors {
  // Must stay the first member: jumpOut gets a pointer to it from libjpeg and casts that to the
  // whole struct to reach jump.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}
// Warnings are silent, except that a file cut short is an error.
void emitMessage(j_common_ptr cinfo, int level) {
  // Negative levels are warnings. Without the jump libjpeg would supply an end marker itself and
  // go on with the data missing.
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) jumpOut(cinfo);
}
void outputNothing(j_common_ptr) {}
void limitScans(j_common_ptr cinfo) {
  if (cinfo->is_decompressor &&
      reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
    jumpOut(cinfo);
}

// Owned by the caller of readJpegInto, so the pixels are still released normally after a longjmp.
struct DecodedJpeg {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool cmyk = false;
  PixelStore pixels;
};

bool readJpegInto(jpeg_decompress_struct& cinfo, JpegErrors& errors, jpeg_progress_mgr& progress,
                  std::span<const std::byte> content, DecodedJpeg& image) {
  // Set before the first libjpeg call, since creating the decompressor can already fail and jump.
  if (setjmp(errors.jump)) return false;
  jpeg_create_decompress(&cinfo);
  // Creating the decompressor clears the struct except for a few fields such as err, so progress
  // can only be set afterwards.
  cinfo.progress = &progress;
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(content.data()),
               static_cast<unsigned long>(content.size()));
  jpeg_read_header(&cinfo, TRUE);
  image.width = static_cast<std::int32_t>(cinfo.image_width);
  image.height = static_cast<std::int32_t>(cinfo.image_height);
  // Checked before jpeg_start_decompress and blankPixels take memory in proportion to the size.
  if (!pictureSizeAllowed(cinfo.image_width, cinfo.image_height)) return false;
  image.cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  // libjpeg turns YCCK into CMYK but neither into RGB, so rgbOfCmyk does that later. BGRX bytes
  // read as a little-endian word already have red in bits 16 to 23.
  cinfo.out_color_space = image.cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  jpeg_start_decompress(&cinfo);
  // Each scanline is written over exactly width words; any other pixel size or width would run
  // past its row.
  if (cinfo.output_components != 4 || cinfo.output_width != cinfo.image_width ||
      cinfo.output_height != cinfo.image_height)
    return false;
  image.pixels = blankPixels(image.width, image.height);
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
  // ink gives the light an ink lets through, 255 meaning no ink. Not inverted, C = 155 and K = 55
  // give 100 and 200, so red is (100 * 200 + 127) / 255 = 78; the 127 rounds to nearest.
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
    progress_.progress_monitor = limitScans;
  }
  // cinfo_ starts zeroed, so this also works when creation failed before libjpeg had a memory
  // manager.
  ~JpegDecompressor() { jpeg_destroy_decompress(&cinfo_); }
  // cinfo_ points at errors_ and progress_ in the same object, and a copy would still point at the
  // original's.
  JpegDecompressor(const JpegDecompressor&) = delete;
  JpegDecompressor& operator=(const JpegDecompressor&) = delete;

  bool read(std::span<const std::byte> content, DecodedJpeg& image) {
    return readJpegInto(cinfo_, errors_, progress_, content, image);
  }
  bool sawAdobeMarker() const { return cinfo_.saw_Adobe_marker != 0; }

 private:
  jpeg_decompress_struct cinfo_{};
  JpegErrors errors_{};
  jpeg_progress_mgr progress_{};
};

}  // namespace

PictureRef decodeJpeg(std::span<const std::byte> content) {
  JpegDecompressor decompressor;
  DecodedJpeg image;
  if (!decompressor.read(content, image)) rejectPicture();
  // The fourth byte of BGRX output has no defined value, so it is cleared.
  for (PixelWord& p : image.pixels)
    p = image.cmyk ? rgbOfCmyk(p, decompressor.sawAdobeMarker()) : p & 0x00FFFFFFu;
  return makePicture(image.width, image.height, std::move(image.pixels));
}

}  // namespace pixmura::platform
