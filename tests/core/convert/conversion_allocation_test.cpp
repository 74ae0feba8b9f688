// A conversion allocates per picture, never per row or pixel: a tall picture costs
// as many allocations as a short one, with a Progress sink connected.
#include <gtest/gtest.h>

#include "core/control/pixmura_control.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"
#include "tests/support/allocation_count.hpp"
#include "tests/support/pixel_grid.hpp"
#include "tests/support/temp_dir.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"
#include "platform/pictures/posix/picture_content.hpp"

namespace pixmura::testing {
namespace {

class CountingSink final : public platform::Dispatch {
 public:
  std::optional<platform::DispId> GetIDOfName(std::string_view) override { return kProgressDispId; }
  platform::Variant Invoke(platform::DispId, platform::InvokeKind,
                           std::span<platform::Variant> args) override {
    last = args[0].toByte();
    ++events;
    return {};
  }
  int events = 0;
  int last = -1;
};

long allocationsToConvert(std::int32_t height, int& events) {
  TempDir dir;
  PixelGrid picture = PixelGrid::filled(6, height, W).fill(1, 0, 3, height, R);
  platform::saveBmp(pixelsOf(*pictureOf(picture)), dir.file("in.bmp"));
  auto control = std::make_unique<PixmuraControl>();
  control->UserControl_Initialize();
  control->UserControl_InitProperties();
  auto sink = std::make_shared<CountingSink>();
  control->ProgressEvents().connect(sink);
  const std::string in = dir.file("in.bmp"), out = dir.file("out.bmp");
  const long before = allocationCount();
  control->ConvertToSprite(in, out);
  const long used = allocationCount() - before;
  events = sink->events;
  EXPECT_EQ(sink->last, 100);
  return used;
}

TEST(ConversionAllocation, DoesNotGrowWithTheRows) {
  int shortEvents = 0, tallEvents = 0;
  allocationsToConvert(2, shortEvents);  // first-use set-up of the libraries is not counted
  const long shortPicture = allocationsToConvert(2, shortEvents);
  const long tallPicture = allocationsToConvert(200, tallEvents);
  EXPECT_EQ(shortEvents, 2 * 3);
  EXPECT_EQ(tallEvents, 2 * 201);
  // Exactly: temporary file names cost the same whatever the lengths of their numbers.
  EXPECT_GT(shortPicture, 0);  // the counter does see allocations
  EXPECT_EQ(tallPicture, shortPicture);
}

}  // namespace
}  // namespace pixmura::testing
