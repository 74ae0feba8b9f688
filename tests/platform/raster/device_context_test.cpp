/*
 * Exercises the table that turns device-context handles into pixel buffers: the tests attach
 * buffers they own, resolve the handles and detach them before the buffers go out of scope. The
 * table outlives a single test, so they compare handles with one another or measure growth from a
 * starting count, and expect no particular numbers.
 */
#include "platform/raster/portable/device_context_table.hpp"
#include "platform/raster/portable/pixel_buffer.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace pixmura::platform {
namespace {

TEST(DeviceContext, HandlesAreNonZeroDistinctAndNameTheirBuffers) {
  PixelBuffer first(2, 2), second(3, 1);
  const Hdc a = attachDeviceContext(first);
  const Hdc b = attachDeviceContext(second);
  EXPECT_NE(a, Hdc::None);
  EXPECT_NE(b, Hdc::None);
  EXPECT_NE(a, b);
  EXPECT_EQ(resolveDeviceContext(a), &first);
  EXPECT_EQ(resolveDeviceContext(b), &second);
  detachDeviceContext(a);
  detachDeviceContext(b);
}

TEST(DeviceContext, DetachedHandlesNameNothingAndAreNeverHandedOutAgain) {
  // Three times a slot's generations: slots are reused and retired on the way.
  PixelBuffer buffer(1, 1);
  // Holds all the handles given out so far, so a repeat is caught however many rounds lie between.
  std::set<Hdc> seen;
  for (std::uint32_t i = 0; i < 3 * kDeviceContextGenerations; ++i) {
    const Hdc hdc = attachDeviceContext(buffer);
    ASSERT_TRUE(seen.insert(hdc).second) << "handle " << valueOf(hdc) << " came back";
    ASSERT_GT(valueOf(hdc), 0);
    detachDeviceContext(hdc);
    ASSERT_EQ(resolveDeviceContext(hdc), nullptr);
  }
}

TEST(DeviceContext, AStaleHandleNamesNeitherItsOldSurfaceNorTheOneInItsSlot) {
  PixelBuffer old(1, 1), reused(2, 1);
  const Hdc stale = attachDeviceContext(old);
  detachDeviceContext(stale);
  const Hdc fresh = attachDeviceContext(reused);
  // Only the index bits are equal; the whole handles differ, which is how the stale one is told
  // apart.
  EXPECT_EQ(valueOf(fresh) & kDeviceContextIndexMask, valueOf(stale) & kDeviceContextIndexMask)
      << "the freed slot serves again";
  EXPECT_NE(fresh, stale);
  EXPECT_EQ(resolveDeviceContext(stale), nullptr);
  EXPECT_EQ(resolveDeviceContext(fresh), &reused);
  detachDeviceContext(stale);  // the stale handle cannot free the slot's new surface
  EXPECT_EQ(resolveDeviceContext(fresh), &reused);
  detachDeviceContext(fresh);
}

TEST(DeviceContext, TheTableStaysFlatUnderChurn) {
  // Surfaces made and dropped, a few alive at a time: slots come back, and only
  // the retirement of a slot at its last generation adds one.
  PixelBuffer buffer(1, 1);
  const std::uint32_t before = deviceContextSlotCount();
  constexpr std::uint32_t kRounds = 100'000;
  for (std::uint32_t i = 0; i < kRounds; ++i) {
    // Holding b throughout makes c take a slot while another is in use.
    const Hdc a = attachDeviceContext(buffer), b = attachDeviceContext(buffer);
    detachDeviceContext(a);
    const Hdc c = attachDeviceContext(buffer);
    detachDeviceContext(c);
    detachDeviceContext(b);
  }
  // Three attachments a round make 300,000; divided by the generations, that bounds the slots
  // retired. The added 3 covers the two alive together and the division rounding down.
  EXPECT_LE(deviceContextSlotCount() - before, 3 * kRounds / kDeviceContextGenerations + 3);
}

TEST(DeviceContext, NumbersNeverAttachedNameNothing) {
  // The maximum has every bit below the sign set, so its index part is as large as it can be.
  for (const std::int32_t number : {0, -1, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max()})
    EXPECT_EQ(resolveDeviceContext(hdcOf(number)), nullptr) << number;
}

TEST(DeviceContext, DetachingTwiceOrDetachingNothingIsHarmless) {
  PixelBuffer kept(1, 1), dropped(1, 1);
  const Hdc keep = attachDeviceContext(kept);
  const Hdc drop = attachDeviceContext(dropped);
  detachDeviceContext(drop);
  detachDeviceContext(drop);
  detachDeviceContext(Hdc::None);
  EXPECT_EQ(resolveDeviceContext(keep), &kept);
  detachDeviceContext(keep);
}

}  // namespace
}  // namespace pixmura::platform
