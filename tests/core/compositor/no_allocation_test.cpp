// Showing, moving, removing and repainting allocate nothing on their normal path.
#include "tests/core/compositor/compositor_fixture.hpp"
#include "tests/support/allocation_count.hpp"

namespace pixmura::testing {
namespace {

class NoAllocation : public CompositorTest, public ::testing::WithParamInterface<OrderConstants> {};

TEST_P(NoAllocation, OnTheNormalPath) {
  order(GetParam());
  bitmap(0, 3, 3, R);
  bitmap(1, 2, 2, G);
  sprite(0, PixelGrid{{M, T}, {M, M}});
  sprite(1, 2, 2, C);
  control->ShowBitmap(1, 2, 2);
  control->ShowSprite(1, 3, 1);
  control->ShowSprite(0, 4, 2);

  const long before = allocationCount();
  control->ShowBitmap(0, 1, 1);  // lifts and restacks in number order
  control->ShowSprite(1, 2, 2);
  control->ShowBitmap(0, 2, 1);
  control->RemoveSprite(0);
  control->Refresh();
  control->RemoveBitmap(0);
  EXPECT_EQ(allocationCount(), before);
  bitmap(2, 1, 1, Y);  // the counter does see allocations
  EXPECT_GT(allocationCount(), before);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, NoAllocation,
                         ::testing::Values(ocOrderByTime, ocOrderByNumber));

}  // namespace
}  // namespace pixmura::testing
