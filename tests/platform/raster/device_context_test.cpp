#include "pixmura/platform/raster/device_context.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace pixmura::platform {
namespace {

TEST(DeviceContext, HandlesAreNonZeroDistinctAndNameTheirBuffers) {
  PixelBuffer first(2, 2), second(3, 1);
  const Hdc a = attachDeviceContext(first);
  const Hdc b = attachDeviceContext(second);
  EXPECT_NE(a, 0);
  EXPECT_NE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(resolveDeviceContext(a), &first);
  EXPECT_EQ(resolveDeviceContext(b), &second);
  detachDeviceContext(a);
  detachDeviceContext(b);
}

TEST(DeviceContext, DetachedHandlesNameNothingAndAreNeverHandedOutAgain) {
  PixelBuffer buffer(1, 1);
  std::set<Hdc> seen;
  for (int i = 0; i < 1000; ++i) {
    const Hdc hdc = attachDeviceContext(buffer);
    EXPECT_TRUE(seen.insert(hdc).second) << "handle " << hdc << " came back";
    detachDeviceContext(hdc);
    EXPECT_EQ(resolveDeviceContext(hdc), nullptr);
  }
}

TEST(DeviceContext, NumbersNeverAttachedNameNothing) {
  for (const Hdc hdc : {Hdc{0}, Hdc{-1}, std::numeric_limits<Hdc>::min(),
                        std::numeric_limits<Hdc>::max()})
    EXPECT_EQ(resolveDeviceContext(hdc), nullptr) << hdc;
}

TEST(DeviceContext, DetachingTwiceOrDetachingNothingIsHarmless) {
  PixelBuffer kept(1, 1), dropped(1, 1);
  const Hdc keep = attachDeviceContext(kept);
  const Hdc drop = attachDeviceContext(dropped);
  detachDeviceContext(drop);
  detachDeviceContext(drop);
  detachDeviceContext(0);
  EXPECT_EQ(resolveDeviceContext(keep), &kept);
  detachDeviceContext(keep);
}

}  // namespace
}  // namespace pixmura::platform
