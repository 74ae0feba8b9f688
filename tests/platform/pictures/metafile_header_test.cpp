// Metafiles are read by no reader of ours: their headers are checked before the
// system's pictures are given them, and every build without those refuses them.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/pictures/portable/picture_codecs.hpp"
#include "platform/pictures/readers/metafile_header.hpp"
#include "tests/support/automation_expect.hpp"

namespace pixmura::testing {
namespace {

using Bytes = std::vector<std::byte>;

const ExpectedError kInvalidPicture{481, "Invalid picture"};
const ExpectedError kOutOfMemory{7, "Out of memory"};

void put(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::byte>(value >> (8 * i)));
}

// A placeable WMF of width x height units at 1440 a inch: the placeable header,
// the metafile header, one end record.
Bytes placeableWmf(std::uint16_t width, std::uint16_t height, std::uint16_t inch = 1440) {
  Bytes out;
  put(out, 0x9AC6CDD7u, 4);
  for (std::uint32_t v : {0u, 0u, 0u, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                          static_cast<std::uint32_t>(inch)})
    put(out, v, 2);
  put(out, 0, 4);
  put(out, 0, 2);  // checksum, not checked
  for (std::uint32_t v : {1u, 9u, 0x300u}) put(out, v, 2);
  put(out, 12, 4);  // words in all: the header's 9 and the end record's 3
  put(out, 0, 2);
  put(out, 3, 4);
  put(out, 0, 2);
  put(out, 3, 4);  // the end record
  put(out, 0, 2);
  return out;
}

// An EMF of a frame in hundredths of a millimetre: its header and an end record.
Bytes emf(std::int32_t width, std::int32_t height) {
  Bytes out;
  put(out, 1, 4);
  put(out, 88, 4);
  for (std::int32_t v : {0, 0, width, height, 0, 0, width, height}) put(out, static_cast<std::uint32_t>(v), 4);
  put(out, 0x464D4520u, 4);
  put(out, 0x10000u, 4);
  put(out, 88 + 20, 4);
  put(out, 2, 4);
  while (out.size() < 88) put(out, 0, 1);
  for (std::uint32_t v : {14u, 20u, 0u, 16u, 20u}) put(out, v, 4);
  return out;
}

void poke16(Bytes& file, std::size_t at, std::uint16_t value) {
  file[at] = static_cast<std::byte>(value);
  file[at + 1] = static_cast<std::byte>(value >> 8);
}
void poke32(Bytes& file, std::size_t at, std::uint32_t value) {
  poke16(file, at, static_cast<std::uint16_t>(value));
  poke16(file, at + 2, static_cast<std::uint16_t>(value >> 16));
}

template <class Edit>
Bytes edited(Bytes file, Edit edit) {
  edit(file);
  return file;
}

TEST(MetafileHeader, WellFormedHeadersPassAndNoReaderOfOursReadsThem) {
  for (const Bytes& file : {placeableWmf(720, 360), emf(1270, 635)}) {
    EXPECT_NO_THROW(platform::checkMetafileHeader(file));
    EXPECT_TRUE(raises([&] { platform::decodePicture(file); }, kInvalidPicture));
  }
}

TEST(MetafileHeader, HeadersThatDoNotHoldAreInvalid) {
  const Bytes wmf = placeableWmf(720, 360);
  const Bytes enhanced = emf(1270, 635);
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"WMF of no width", placeableWmf(0, 360)},
      {"WMF units of nothing", placeableWmf(720, 360, 0)},
      {"WMF of another type", edited(wmf, [](Bytes& f) { poke16(f, 22, 3); })},
      {"WMF header of another size", edited(wmf, [](Bytes& f) { poke16(f, 24, 8); })},
      {"WMF longer than the file", edited(wmf, [](Bytes& f) { poke32(f, 28, 0x10000); })},
      {"WMF record longer than the file", edited(wmf, [](Bytes& f) { poke32(f, 34, 13); })},
      {"WMF cut in its header", Bytes(wmf.begin(), wmf.begin() + 30)},
      {"EMF of no height", emf(1270, 0)},
      {"EMF header too short", edited(enhanced, [](Bytes& f) { poke32(f, 4, 40); })},
      {"EMF longer than the file", edited(enhanced, [](Bytes& f) { poke32(f, 48, 4096); })},
      {"EMF of one record", edited(enhanced, [](Bytes& f) { poke32(f, 52, 1); })},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(raises([&] { platform::checkMetafileHeader(c.file); }, kInvalidPicture)) << c.name;
}

// A frame is measured at 96 pixels an inch: a huge one passes the budget long
// before the pixel cap; one whose pixels would pass the cap is invalid.
TEST(MetafileHeader, FramesPastTheBudgetAreOutOfMemory) {
  EXPECT_TRUE(raises([] { platform::checkMetafileHeader(placeableWmf(10000, 10000, 96)); }, kOutOfMemory));
  EXPECT_TRUE(raises([] { platform::checkMetafileHeader(emf(2'000'000'000, 2'000'000'000)); }, kInvalidPicture));
}

}  // namespace
}  // namespace pixmura::testing
