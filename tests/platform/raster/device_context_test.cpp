/*
 * Attaches pixel buffers to the device context table and checks what each handle resolves to
 * before and after it is detached. An attached handle resolves to the address of its own buffer, a
 * detached one to null. The calls reach one table without naming it, so each test detaches what it
 * attached before its buffers go out of scope.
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
  PixelBuffer buffer(1, 1);
  // Keeps the handles of earlier rounds: insert reports false for a value already present, so a
  // repeat within the 1000 rounds fails the test.
  std::set<Hdc> seen;
  for (int i = 0; i < 1000; ++i) {
    const Hdc hdc = attachDeviceContext(buffer);
    EXPECT_TRUE(seen.insert(hdc).second) << "handle " << valueOf(hdc) << " came back";
    detachDeviceContext(hdc);
    EXPECT_EQ(resolveDeviceContext(hdc), nullptr);
  }
}

TEST(DeviceContext, NumbersNeverAttachedNameNothing) {
  for (const std::int32_t number : {0, -1, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max()})
    EXPECT_EQ(resolveDeviceContext(hdcOf(number)), nullptr) << number;
}

TEST(DeviceContext, DetachingTwiceOrDetachingNothingIsHarmless) {
  PixelBuffer kept(1, 1), dropped(1, 1);
  const Hdc keep = attachDeviceContext(kept);
  const Hdc drop = attachDeviceContext(dropped);
  detachDeviceContext(drop);
  // Neither the repeated detach nor the one of None may disturb the entry of keep.
  detachDeviceContext(drop);
  detachDeviceContext(Hdc::None);
  EXPECT_EQ(resolveDeviceContext(keep), &kept);
  detachDeviceContext(keep);
}

}  // namespace
}  // namespace pixmura::platform
