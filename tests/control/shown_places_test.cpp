// The search by place against every item tested plainly: on random runs of
// items shown, moved and hidden anywhere in 16 bits (near the origin, far off,
// past the edge, negative sizes), each collection is ascending without
// repeats, below its end, and holds every shown item that overlaps the area.
#include "control/shared/shown_places.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace pixmura {
namespace {

struct Item {
  bool shown = false;
  std::int16_t x = 0, y = 0, width = 0, height = 0;
};

bool overlapsOrRaises(const Item& item, const ShownPlaces::Area& area) {
  const std::int64_t right = std::int64_t{item.x} + item.width;
  const std::int64_t bottom = std::int64_t{item.y} + item.height;
  if (right > INT16_MAX || bottom > INT16_MAX || right < INT16_MIN || bottom < INT16_MIN) return true;
  return std::max<std::int64_t>(std::min<std::int64_t>(item.x, right), area.x0) <=
             std::min<std::int64_t>(std::max<std::int64_t>(item.x, right), area.x1) &&
         std::max<std::int64_t>(std::min<std::int64_t>(item.y, bottom), area.y0) <=
             std::min<std::int64_t>(std::max<std::int64_t>(item.y, bottom), area.y1);
}

class ShownPlacesRun : public ::testing::TestWithParam<std::uint32_t> {
 protected:
  std::mt19937 random{GetParam()};

  std::int32_t below(std::int32_t n) { return static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(n)); }
  std::int16_t position() {
    switch (below(4)) {
      case 0: return static_cast<std::int16_t>(below(65536) - 32768);  // anywhere
      case 1: return static_cast<std::int16_t>(32767 - below(100));    // at the far edge
      default: return static_cast<std::int16_t>(below(600) - 100);     // where targets lie
    }
  }
  std::int16_t size() { return static_cast<std::int16_t>(below(4) == 0 ? -below(90) : below(150)); }
};

TEST_P(ShownPlacesRun, NamesEveryShownItemInTheArea) {
  constexpr int kItems = 60;
  ShownPlaces places;
  std::vector<Item> items(kItems);
  std::vector<std::int16_t> numbers;
  for (int step = 0; step < 4000; ++step) {
    const std::int32_t n = below(kItems);
    Item& item = items[static_cast<std::size_t>(n)];
    item = below(3) == 0 ? Item{false, item.x, item.y, item.width, item.height}
                             : Item{true, position(), position(), size(), size()};
    places.update(n, item.shown, item.x, item.y, item.width, item.height);

    // Half the areas lie about an item, wherever that is.
    const Item& near = items[static_cast<std::size_t>(below(kItems))];
    const bool aboutAnItem = below(2) == 0;
    const std::int64_t x = aboutAnItem ? near.x - below(100) : position();
    const std::int64_t y = aboutAnItem ? near.y - below(100) : position();
    const ShownPlaces::Area area{x, y, x + below(200), y + below(200)};
    const std::int32_t end = below(kItems + 1);
    if (!places.collect(area, end, numbers)) continue;
    ASSERT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    ASSERT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    ASSERT_TRUE(numbers.empty() || numbers.back() < end);
    for (std::int32_t i = 0; i < end; ++i) {
      const Item& other = items[static_cast<std::size_t>(i)];
      if (other.shown && overlapsOrRaises(other, area)) {
        ASSERT_TRUE(std::binary_search(numbers.begin(), numbers.end(), static_cast<std::int16_t>(i)))
            << "item " << i << " at step " << step;
      }
    }
  }
}

// A lift hides an item and shows it again where it was: a walk that has
// collected its numbers need not collect them again.
TEST(ShownPlaces, HidingAndShowingInPlaceChangesNothingCollected) {
  ShownPlaces places;
  places.update(3, true, 10, 10, 64, 64);
  const std::uint64_t before = places.changes();
  places.update(3, false, 10, 10, 64, 64);
  places.update(3, true, 10, 10, 64, 64);
  EXPECT_EQ(places.changes(), before);
  places.update(3, true, 200, 10, 64, 64);
  EXPECT_GT(places.changes(), before);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShownPlacesRun, ::testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
}  // namespace pixmura
