#pragma once
// Picture files whose headers claim far more than their data can hold, as a
// fuzzer finds them, for the tests and the benchmarks: made here, since the large
// ones are too big to check in; and the builders behind them, for other variants.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pixmura::hostile {

using Bytes = std::vector<std::byte>;

struct HostilePicture {
  std::string name;
  Bytes file;
};

// Every file is a few dozen bytes to a few dozen kilobytes; each claims 16384 x
// 16384 pixels or about as many.
std::vector<HostilePicture> hostilePictures();

// A bottom-up RLE8 or RLE4 BMP with a palette of `colours` entries (red, then greys).
Bytes rleBmp(std::int32_t width, std::int32_t height, int bitCount, const std::vector<std::uint8_t>& data,
             int colours = 2);
// A GIF whose first frame, of one colour, lies at (left, top) of the logical screen.
Bytes gifOnScreen(int screenWidth, int screenHeight, int left, int top, int width, int height);
// A one-bit palette PNG of one colour, compressed as tightly as zlib can.
Bytes oneColourPng(std::uint32_t width, std::uint32_t height);
// The same PNG with its header claiming another size.
Bytes withPngSize(Bytes png, std::uint32_t width, std::uint32_t height);
// The same PNG with a text chunk of `length` bytes after its image data.
Bytes withPngTextBeforeEnd(const Bytes& png, std::size_t length);
// A JPEG of the samples (rows top-down, `components` bytes a pixel: grey, or red,
// green and blue) at quality 95 without subsampling.
Bytes encodeJpeg(int width, int height, int components, const std::vector<std::uint8_t>& samples,
                 bool progressive = false);
// A mid-grey JPEG, one component or three.
Bytes greyJpeg(int width, int height, int components, bool progressive);
// The same JPEG with its frame header claiming another size.
Bytes withJpegSize(Bytes jpeg, int width, int height);
// The same JPEG with its first scan repeated after the others.
Bytes withFirstScanRepeated(const Bytes& jpeg, int copies);
// The same JPEG with its scan data cut to `kept` bytes, the end of image following.
Bytes withScanDataCut(const Bytes& jpeg, std::size_t kept);

}  // namespace pixmura::hostile
