/*
 * Checks a numbered set of surfaces: number 0 exists from construction and stays, while others
 * come and go through create and destroy. For a missing number find returns null, whereas at and
 * destroy raise an error whose number and text are compared. The later tests tie the set to device
 * contexts, whose handles must not outlive their surface.
 */
#include "platform/raster/surface_set.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "pixmura/platform/raster/block_transfer.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/pixel_grid.hpp"

namespace pixmura::testing {
namespace {

using platform::SurfaceSet;

// The number comes as text because it is spliced into the message: missing("5") expects "Control
// array element '5' doesn't exist".
ExpectedError missing(const char* number) {
  return {340, std::string("Control array element '") + number + "' doesn't exist"};
}
const ExpectedError kAlreadyLoaded{360, "Object already loaded"};

TEST(SurfaceSet, OnlySurfaceZeroExistsFromTheStart) {
  const SurfaceSet set("BmpPics");
  EXPECT_EQ(set.name(), "BmpPics");
  EXPECT_TRUE(set.exists(0));
  EXPECT_NE(set.find(0), nullptr);
  EXPECT_EQ(&set.at(0), set.find(0));
  for (const std::int16_t n : {1, 2, 5, 32767}) {
    EXPECT_FALSE(set.exists(n));
    EXPECT_EQ(set.find(n), nullptr);
  }
}

TEST(SurfaceSet, CreatedSurfacesLiveUntilDestroyed) {
  SurfaceSet set("Pics");
  set.create(5);
  set.create(2);
  set.create(32767);
  for (const std::int16_t n : {0, 2, 5, 32767}) EXPECT_TRUE(set.exists(n)) << n;
  for (const std::int16_t n : {1, 3, 4, 6}) EXPECT_FALSE(set.exists(n)) << n;
  EXPECT_NE(set.find(2), set.find(5));

  // First the highest number goes, then one below the surviving 5, so both a shrinking end and a
  // gap in the middle are covered.
  set.destroy(32767);
  set.destroy(2);
  EXPECT_FALSE(set.exists(2));
  EXPECT_FALSE(set.exists(32767));
  EXPECT_TRUE(set.exists(5));
  set.create(2);
  EXPECT_TRUE(set.exists(2));
}

TEST(SurfaceSet, CreatingAnExistingSurfaceFailsAndKeepsIt) {
  SurfaceSet set("Masks");
  set.create(3);
  platform::Surface* const before = set.find(3);
  // The two red pixels mark the surface: together with the unchanged pointer they show that the
  // failed create neither replaced nor cleared it.
  before->resize(2, 1, R);
  EXPECT_TRUE(raises([&] { set.create(3); }, kAlreadyLoaded));
  EXPECT_TRUE(raises([&] { set.create(0); }, kAlreadyLoaded));
  EXPECT_EQ(set.find(3), before);
  EXPECT_EQ(gridOf(before->pixels()), PixelGrid::filled(2, 1, R));
}

TEST(SurfaceSet, MissingSurfacesCannotBeDestroyedOrReached) {
  SurfaceSet set("Buff");
  set.create(4);
  set.destroy(4);
  // Number 4 once existed, 5 never did and 1 lies below a number that was used; all three give the
  // same error.
  EXPECT_TRUE(raises([&] { set.destroy(4); }, missing("4")));
  EXPECT_TRUE(raises([&] { set.destroy(5); }, missing("5")));
  EXPECT_TRUE(raises([&] { set.at(5); }, missing("5")));
  EXPECT_TRUE(raises([&] { set.at(1); }, missing("1")));
  EXPECT_TRUE(set.exists(0));
}

TEST(SurfaceSet, NegativeNumbersNeverNameASurface) {
  SurfaceSet set("BmpBuff");
  constexpr std::int16_t lowest = std::numeric_limits<std::int16_t>::min();
  for (const std::int16_t n : {std::int16_t{-1}, lowest}) {
    EXPECT_FALSE(set.exists(n));
    EXPECT_EQ(set.find(n), nullptr);
  }
  EXPECT_TRUE(raises([&] { set.at(-1); }, missing("-1")));
  // A negative number is reported as missing even by create, not as already loaded.
  EXPECT_TRUE(raises([&] { set.create(-1); }, missing("-1")));
  // -32768 has no positive counterpart in 16 bits, so the message cannot be built by negating
  // within that type.
  EXPECT_TRUE(raises([&] { set.destroy(lowest); }, missing("-32768")));
  EXPECT_FALSE(set.exists(-1));
}

TEST(SurfaceSet, SurfaceZeroCannotBeDestroyed) {
  SurfaceSet set("Pics");
  platform::Surface* const zero = set.find(0);
  EXPECT_TRUE(raises([&] { set.destroy(0); }, {362, "Can't unload controls created at design time"}));
  EXPECT_EQ(set.find(0), zero);
}

TEST(SurfaceSet, DestroyingASurfaceRetiresItsDeviceContext) {
  SurfaceSet set("BmpPics");
  set.create(1);
  set.at(1).resize(1, 1, W);
  const platform::Hdc hdc = set.at(1).hDC();
  set.destroy(1);
  set.create(1);
  // The number is the same but the surface is new, so its handle must differ; a transfer from the
  // old handle has to report failure.
  EXPECT_NE(set.at(1).hDC(), hdc);
  EXPECT_FALSE(platform::bitBlt(set.at(0).hDC(), 0, 0, 1, 1, hdc, 0, 0, platform::RasterOp::SrcCopy));
}

// The handle read beside each surface is always that surface's own: after
// every creation and destruction, including a number destroyed and made again
// and the set shrinking from its top.
TEST(SurfaceSet, EachHandleIsItsSurfacesOwnThroughCreationAndDestruction) {
  SurfaceSet set("Buff");
  constexpr std::int16_t kNumbers[] = {0, 1, 2, 3, 7, 32767, -1, std::numeric_limits<std::int16_t>::min()};
  const auto expectHandlesMatch = [&](const char* when) {
    // The expected handle is worked out from find on each call, so one list of numbers serves at
    // every stage; the missing and negative ones expect Hdc::None.
    for (const std::int16_t n : kNumbers) {
      const platform::Surface* surface = set.find(n);
      EXPECT_EQ(set.handleOf(n), surface ? surface->hDC() : platform::Hdc::None) << when << ", number " << n;
    }
  };
  expectHandlesMatch("at the start");
  set.create(3);
  set.create(7);
  set.create(1);
  expectHandlesMatch("after creating");
  const platform::Hdc first = set.handleOf(3);
  set.destroy(3);
  expectHandlesMatch("after destroying one in the middle");
  set.create(3);
  expectHandlesMatch("after making it again");
  EXPECT_NE(set.handleOf(3), first);
  set.destroy(7);
  expectHandlesMatch("after destroying the top one");
  // Here 0, 1 and 3 are left, so the set grows across a long gap and must keep their handles when
  // it shrinks.
  set.create(32767);
  set.destroy(32767);
  expectHandlesMatch("after growing to the end and shrinking back");
}

}  // namespace
}  // namespace pixmura::testing
