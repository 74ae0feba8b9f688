// The time list against a plain row of positions that searches and shifts, as
// a list of this kind is written most simply: random runs of showing, removing,
// resizing, writes by position and counts set from outside give the same
// entries, count and positions on both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "core/state/time_list.hpp"

namespace pixmura {
namespace {

// The straightforward list: a search from the front, then a shift.
struct PlainTimeList {
  std::vector<DisplayEntry> list;
  std::int32_t count = 0;

  std::int32_t inUse() const { return std::clamp(count, 0, static_cast<std::int32_t>(list.size())); }
  std::int32_t find(DisplayEntry e) const {
    for (std::int32_t p = 0; p < inUse(); ++p)
      if (list[p].Number == e.Number && list[p].Kind == e.Kind) return p;
    return -1;
  }
  void bringToFront(DisplayEntry e) {
    if (list.empty()) return;
    std::int32_t p = find(e);
    if (p < 0) {
      p = std::min(inUse(), static_cast<std::int32_t>(list.size()) - 1);
      count = p + 1;
    }
    std::move_backward(list.begin(), list.begin() + p, list.begin() + p + 1);
    list.front() = e;
  }
  void erase(DisplayEntry e) {
    const std::int32_t n = inUse();
    const std::int32_t p = find(e);
    if (p < 0) return;
    std::move(list.begin() + p + 1, list.begin() + n, list.begin() + p);
    count = n - 1;
  }
};

std::vector<DisplayEntry> inUse(const TimeListEntries& list, std::int32_t count) {
  const auto n = static_cast<std::size_t>(std::clamp(count, 0, static_cast<std::int32_t>(list.size())));
  return {list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n)};
}

class TimeListRun : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(TimeListRun, MatchesThePlainList) {
  std::mt19937 random(GetParam());
  auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
  ControlState state;
  state.SpriteOrder = ocOrderByTime;
  PlainTimeList plain;
  for (int step = 0; step < 3000; ++step) {
    const DisplayEntry item{static_cast<std::int16_t>(pick(12)), static_cast<std::int16_t>(pick(2))};
    const int what = pick(100);
    if (what < 45) {
      bringToFront(state, item.Number, static_cast<ItemKind>(item.Kind));
      plain.bringToFront(item);
    } else if (what < 80) {
      deleteEntry(state, item.Number, static_cast<ItemKind>(item.Kind));
      plain.erase(item);
    } else if (what < 90) {
      // Shrinking below the count in use and growing again, as unloading and
      // loading do.
      const auto size = static_cast<std::size_t>(pick(16));
      state.DisplayList.resize(size, state.DisplayCount);
      plain.list.resize(size);
    } else if (what < 95 && !plain.list.empty()) {
      // Entries written by position, duplicates and unknown kinds included.
      const auto p = static_cast<std::size_t>(pick(static_cast<int>(plain.list.size())));
      const DisplayEntry written{item.Number, static_cast<std::int16_t>(pick(3))};
      state.DisplayList[p] = written;
      plain.list[p] = written;
    } else {
      // A count set from outside, after every position was written.
      for (std::size_t p = 0; p < plain.list.size(); ++p) {
        const DisplayEntry written{static_cast<std::int16_t>(pick(12)), static_cast<std::int16_t>(pick(2))};
        state.DisplayList[p] = written;
        plain.list[p] = written;
      }
      state.DisplayCount = plain.count = pick(20) - 2;
    }
    ASSERT_EQ(state.DisplayCount, plain.count) << "step " << step;
    ASSERT_EQ(state.DisplayList.size(), plain.list.size()) << "step " << step;
    ASSERT_EQ(inUse(state.DisplayList, state.DisplayCount),
              std::vector<DisplayEntry>(plain.list.begin(), plain.list.begin() + plain.inUse()))
        << "step " << step;
    std::vector<DisplayEntry> oldestFirst;
    visitOldestFirst(state, [&](const DisplayEntry& e) { oldestFirst.push_back(e); });
    std::reverse(oldestFirst.begin(), oldestFirst.end());
    ASSERT_EQ(oldestFirst, inUse(state.DisplayList, state.DisplayCount)) << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TimeListRun, ::testing::Values(1u, 2u, 3u, 4u, 5u));

TEST(TimeList, UnderNumberOrderNothingMoves) {
  ControlState state;
  state.DisplayList.resize(4, 0);
  bringToFront(state, 1, ikBitmap);
  state.SpriteOrder = ocOrderByNumber;
  bringToFront(state, 2, ikSprite);
  deleteEntry(state, 1, ikBitmap);
  EXPECT_EQ(state.DisplayCount, 1);
  EXPECT_EQ(state.DisplayList[0], (DisplayEntry{1, ikBitmap}));
}

}  // namespace
}  // namespace pixmura
