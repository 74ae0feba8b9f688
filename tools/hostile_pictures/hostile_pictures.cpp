/*
 * Builds pictures in memory that are small in bytes and very large in declared pixels, as BMP,
 * GIF, PNG and JPEG. The BMP is written byte by byte; the others come from giflib, libpng and
 * libjpeg, whose output ends up in a byte vector. Further functions take a finished file and
 * change its size fields, chunks or scans without encoding it again, so the order is encode first,
 * patch last. hostilePictures combines these steps into a named list.
 */
#include "tools/hostile_pictures/hostile_pictures.hpp"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <stdexcept>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace pixmura::hostile {
namespace {

void put16(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 2; ++i) out.push_back(static_cast<std::byte>(v >> (8 * i)));
}
void put32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(v >> (8 * i)));
}

// at() throws past the end, so the JPEG walks below stop with an exception on a file without the
// marker they look for. Going through uint8_t keeps the result within 0 to 255 for the shifts.
std::uint32_t byteAt(const Bytes& bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes.at(at)); }

int appendGif(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  const auto* bytes = reinterpret_cast<const std::byte*>(data);
  out->insert(out->end(), bytes, bytes + length);
  return length;
}

void appendPng(png_structp png, png_bytep data, std::size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  const auto* bytes = reinterpret_cast<const std::byte*>(data);
  out->insert(out->end(), bytes, bytes + length);
}

// A scan: its SOS marker, its header and its entropy-coded data up to the next marker.
struct Scan {
  std::size_t start;
  std::size_t dataStart;
  std::size_t end;
};

// In scan data FF 00 stands for a plain FF byte, and FF D0 to FF D7 are restart markers inside the
// scan; neither ends it.
bool isMarkerAt(const Bytes& jpeg, std::size_t at) {
  if (byteAt(jpeg, at) != 0xFF) return false;
  const std::uint32_t next = byteAt(jpeg, at + 1);
  return next != 0 && (next < 0xD0 || next > 0xD7);
}

std::vector<Scan> scansOf(const Bytes& jpeg) {
  std::vector<Scan> scans;
  std::size_t at = 2;  // after the start of image
  while (byteAt(jpeg, at + 1) != 0xD9) {
    // The length field counts its own two bytes but not the marker. With at = 2 and a length of 16
    // the next marker is at 20.
    const std::size_t next = at + 2 + ((byteAt(jpeg, at + 2) << 8) | byteAt(jpeg, at + 3));
    if (byteAt(jpeg, at + 1) != 0xDA) {
      at = next;
      continue;
    }
    std::size_t end = next;
    while (!isMarkerAt(jpeg, end)) ++end;
    scans.push_back({at, next, end});
    at = end;
  }
  return scans;
}

}  // namespace

Bytes rleBmp(std::int32_t width, std::int32_t height, int bitCount, const std::vector<std::uint8_t>& data,
             int colours) {
  const std::uint32_t dataOffset = 14 + 40 + 4 * static_cast<std::uint32_t>(colours);
  Bytes out{std::byte{'B'}, std::byte{'M'}};
  put32(out, dataOffset + static_cast<std::uint32_t>(data.size()));
  put32(out, 0);
  put32(out, dataOffset);
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(width));
  put32(out, static_cast<std::uint32_t>(height));
  put16(out, 1);
  put16(out, static_cast<std::uint32_t>(bitCount));
  // 1 is RLE8 and 2 is RLE4, so bitCount has to be 8 or 4.
  put32(out, bitCount == 8 ? 1 : 2);
  put32(out, static_cast<std::uint32_t>(data.size()));
  for (int i = 0; i < 3; ++i) put32(out, 0);  // densities, colours used: all of the palette
  put32(out, 0);
  put32(out, 0x00FF0000);  // red
  for (int i = 1; i < colours; ++i) put32(out, static_cast<std::uint32_t>(i) * 0x010101);
  for (std::uint8_t b : data) out.push_back(static_cast<std::byte>(b));
  return out;
}

Bytes gifOnScreen(int screenWidth, int screenHeight, int left, int top, int width, int height) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, appendGif, &error);
  GifColorType colours[2] = {{0, 0, 255}, {255, 255, 255}};
  ColorMapObject* map = GifMakeMapObject(2, colours);
  EGifPutScreenDesc(gif, screenWidth, screenHeight, 1, 1, map);
  EGifPutImageDesc(gif, left, top, width, height, false, nullptr);
  std::vector<GifPixelType> line(static_cast<std::size_t>(width), 0);
  for (int y = 0; y < height; ++y) EGifPutLine(gif, line.data(), width);
  // Closing writes the trailer and frees gif, so out is complete only after this call.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

Bytes oneColourPng(std::uint32_t width, std::uint32_t height) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // One bit per pixel, rounded up to whole bytes: 17 pixels take 3. The vector is made before
  // setjmp, because longjmp must not skip over the destructor of an object made after it.
  std::vector<png_byte> row((width + 7) / 8, 0);
  png_color palette[2] = {{0, 128, 0}, {255, 255, 255}};
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &out, appendPng, nullptr);
    png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, 2);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (std::uint32_t y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
  } else {
    // libpng reports errors by jumping back to the setjmp above. An empty result marks the
    // failure, and the exception waits until the structures have been freed.
    out.clear();
  }
  png_destroy_write_struct(&png, &info);
  if (out.empty()) throw std::runtime_error("libpng could not write the picture");
  return out;
}

Bytes withPngSize(Bytes png, std::uint32_t width, std::uint32_t height) {
  for (int i = 0; i < 4; ++i) {
    png[16 + static_cast<std::size_t>(i)] = static_cast<std::byte>(width >> (24 - 8 * i));
    png[20 + static_cast<std::size_t>(i)] = static_cast<std::byte>(height >> (24 - 8 * i));
  }
  // The checksum covers the chunk type and the 13 bytes of IHDR data, 17 bytes from offset 12, and
  // is stored behind them at 29. With the old one a reader would reject the header.
  const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(&png[12]), 17));
  for (int i = 0; i < 4; ++i) png[29 + static_cast<std::size_t>(i)] = static_cast<std::byte>(crc >> (24 - 8 * i));
  return png;
}

Bytes withPngTextBeforeEnd(const Bytes& png, std::size_t length) {
  Bytes chunk;
  for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<std::byte>(length >> (24 - 8 * i)));
  for (char c : std::string("tEXt")) chunk.push_back(static_cast<std::byte>(c));
  chunk.push_back(std::byte{'a'});
  // length counts the keyword's 'a', hence one zero fewer; the first zero ends the keyword. For
  // length 5 the chunk gets 'a' and 4 zeros.
  chunk.resize(chunk.size() + length - 1, std::byte{0});
  const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(&chunk[4]),
                                                    static_cast<uInt>(length + 4)));
  for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<std::byte>(crc >> (24 - 8 * i)));
  Bytes out(png.begin(), png.end() - 12);  // the end chunk is the last 12 bytes
  out.insert(out.end(), chunk.begin(), chunk.end());
  out.insert(out.end(), png.end() - 12, png.end());
  return out;
}

Bytes encodeJpeg(int width, int height, int components, const std::vector<std::uint8_t>& samples,
                 bool progressive) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates this buffer and may replace it while it writes, so the pointer is read only
  // after jpeg_finish_compress, and the caller releases it with free.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  // Full resolution for each component. This comes after jpeg_set_defaults, which would set the
  // sampling factors again.
  for (int i = 0; i < cinfo.num_components; ++i)
    cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(components);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&samples[cinfo.next_scanline * stride]);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  const auto* bytes = reinterpret_cast<const std::byte*>(buffer);
  Bytes out(bytes, bytes + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

Bytes greyJpeg(int width, int height, int components, bool progressive) {
  const std::size_t count =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(components);
  const std::vector<std::uint8_t> samples(count, 128);
  return encodeJpeg(width, height, components, samples, progressive);
}

Bytes withJpegSize(Bytes jpeg, int width, int height) {
  for (std::size_t at = 2; at + 9 < jpeg.size();
       at += 2 + ((byteAt(jpeg, at + 2) << 8) | byteAt(jpeg, at + 3))) {
    const std::uint32_t marker = byteAt(jpeg, at + 1);
    // C0 and C2 are the baseline and progressive frame headers. Height comes before width, high
    // byte first, in two bytes each, so 65535 is the largest: 16384 is written 40 00.
    if (marker != 0xC0 && marker != 0xC2) continue;
    jpeg[at + 5] = static_cast<std::byte>(height >> 8);
    jpeg[at + 6] = static_cast<std::byte>(height);
    jpeg[at + 7] = static_cast<std::byte>(width >> 8);
    jpeg[at + 8] = static_cast<std::byte>(width);
    return jpeg;
  }
  throw std::runtime_error("no frame header");
}

Bytes withFirstScanRepeated(const Bytes& jpeg, int copies) {
  const std::vector<Scan> scans = scansOf(jpeg);
  const auto first = jpeg.begin() + static_cast<std::ptrdiff_t>(scans.front().start);
  const auto firstEnd = jpeg.begin() + static_cast<std::ptrdiff_t>(scans.front().end);
  const auto last = jpeg.begin() + static_cast<std::ptrdiff_t>(scans.back().end);
  Bytes out(jpeg.begin(), last);
  for (int i = 0; i < copies; ++i) out.insert(out.end(), first, firstEnd);
  out.insert(out.end(), last, jpeg.end());
  return out;
}

Bytes withScanDataCut(const Bytes& jpeg, std::size_t kept) {
  const Scan scan = scansOf(jpeg).front();
  // kept must not exceed the scan's data length; 0 leaves the headers and no picture data.
  Bytes out(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(scan.dataStart + kept));
  out.insert(out.end(), {std::byte{0xFF}, std::byte{0xD9}});
  return out;
}

std::vector<HostilePicture> hostilePictures() {
  // 16384 squared is 268,435,456 pixels, or 1 GiB at four bytes each.
  constexpr int kSide = 16384;
  // Runs and skips all over the picture, then the end of the bitmap.
  std::vector<std::uint8_t> scattered;
  // Each round is a run of 4 pixels of colour 1, then a skip of 3 right and 9 up. After 1000
  // rounds the position is 7000, 9000, still within 21119 by 10239.
  for (int i = 0; i < 1000; ++i) scattered.insert(scattered.end(), {4, 0x11, 0, 2, 3, 9});
  scattered.insert(scattered.end(), {0, 1});
  // The JPEGs are encoded at 16 by 16, four blocks of 8 by 8 per component, and only then declared
  // 16384 wide and high, which would take 2048 * 2048 blocks.
  return {
      {"BmpRle8EndOfBitmapOnly", rleBmp(kSide, kSide, 8, {0, 1})},
      {"BmpRle4Scattered", rleBmp(21119, 10239, 4, scattered)},
      {"GifHugeScreenTinyFrame", gifOnScreen(kSide, kSide, 0, 0, 1, 1)},
      {"PngOneColour", oneColourPng(kSide, kSide)},
      {"JpegBaselineScanCutShort", withJpegSize(greyJpeg(16, 16, 3, false), kSide, kSide)},
      {"JpegProgressive444", withJpegSize(greyJpeg(16, 16, 3, true), kSide, kSide)},
      {"JpegProgressiveGreyManyScans",
       withJpegSize(withFirstScanRepeated(greyJpeg(16, 16, 1, true), 1000), kSide, kSide)},
  };
}

}  // namespace pixmura::hostile
