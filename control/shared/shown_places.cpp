#include "control/shared/shown_places.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace pixmura {
namespace {

constexpr int kCellShift = 6;  // 64 x 64 pixels, about the size of a sprite
// A place wider than this many cells is searched the plain way.
constexpr std::int64_t kMostCells = 64;
// Room a cell takes when first used, so that items coming and going do not
// allocate.
constexpr std::size_t kCellRoom = 16;
// The cells of 0 to 4095 pixels on each axis are found by index.
constexpr std::int32_t kNearCells = 64;
// Collecting from this many cells or fewer merges their sorted numbers; more
// are gathered and sorted.
constexpr std::size_t kMostMerged = 8;

// The shift rounds down for negative positions too: 100 falls in cell 1 and -1 in cell -1.
// Positions beyond 16 bits are clamped into the edge cells, so the result stays within -512..511.
std::int32_t cellOf(std::int64_t position) {
  constexpr std::int64_t low = std::numeric_limits<std::int16_t>::min();
  constexpr std::int64_t high = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int32_t>(std::clamp(position, low, high) >> kCellShift);
}

// Adding 512 turns a cell number into 0..1023, which fits ten bits, so no two cells share a key.
// Column 1, row -1 gives 513 << 10 | 511.
std::uint32_t keyOf(std::int32_t column, std::int32_t row) {
  return static_cast<std::uint32_t>(column + 512) << 10 | static_cast<std::uint32_t>(row + 512);
}

bool leaves16Bits(std::int32_t value) {
  return value < std::numeric_limits<std::int16_t>::min() ||
         value > std::numeric_limits<std::int16_t>::max();
}

void insertSorted(std::vector<std::int16_t>& numbers, std::int16_t number) {
  if (numbers.capacity() == 0) numbers.reserve(kCellRoom);
  numbers.insert(std::lower_bound(numbers.begin(), numbers.end(), number), number);
}

void eraseSorted(std::vector<std::int16_t>& numbers, std::int16_t number) {
  const auto found = std::lower_bound(numbers.begin(), numbers.end(), number);
  if (found != numbers.end() && *found == number) numbers.erase(found);
}

bool isNear(std::int32_t column, std::int32_t row) {
  return column >= 0 && column < kNearCells && row >= 0 && row < kNearCells;
}

// The numbers below `end` of one cell.
struct Span {
  const std::int16_t* begin;
  const std::int16_t* end;
};

Span spanBelow(const std::vector<std::int16_t>& numbers, std::int32_t end) {
  return {numbers.data(), std::lower_bound(numbers.data(), numbers.data() + numbers.size(), end)};
}

// Each smallest head taken once, however many spans hold it.
void mergeInto(Span* spans, std::size_t count, std::vector<std::int16_t>& out) {
  for (;;) {
    std::int32_t least = std::numeric_limits<std::int32_t>::max();
    for (std::size_t i = 0; i < count; ++i)
      if (spans[i].begin != spans[i].end) least = std::min<std::int32_t>(least, *spans[i].begin);
    if (least == std::numeric_limits<std::int32_t>::max()) return;
    out.push_back(static_cast<std::int16_t>(least));
    for (std::size_t i = 0; i < count; ++i)
      if (spans[i].begin != spans[i].end && *spans[i].begin == least) ++spans[i].begin;
  }
}

void gatherAndSort(const Span* spans, std::size_t count, std::vector<std::int16_t>& out) {
  for (std::size_t i = 0; i < count; ++i) out.insert(out.end(), spans[i].begin, spans[i].end);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Showing a bitmap walks the sprites, and each sprite it shows again walks them
// once more inside: two depths, made at once.
constexpr std::size_t kWalkDepths = 2;
constexpr std::size_t kWalkRoom = 64;

}  // namespace

ShownPlaces::ShownPlaces() : near_(static_cast<std::size_t>(kNearCells * kNearCells)), walks_(kWalkDepths) {
  for (auto& numbers : walks_) numbers.reserve(kWalkRoom);
}

// Both corners of an item: x + width may come before x when the width is negative.
ShownPlaces::Cells ShownPlaces::cellsOf(std::int16_t x, std::int16_t y,
                                        std::int16_t width, std::int16_t height) {
  const std::int32_t right = std::int32_t{x} + width;
  const std::int32_t bottom = std::int32_t{y} + height;
  if (leaves16Bits(right) || leaves16Bits(bottom)) return {.listed = true, .outside = true};
  return {.listed = true,
          .outside = false,
          .column0 = cellOf(std::min<std::int32_t>(x, right)),
          .row0 = cellOf(std::min<std::int32_t>(y, bottom)),
          .column1 = cellOf(std::max<std::int32_t>(x, right)),
          .row1 = cellOf(std::max<std::int32_t>(y, bottom))};
}

template <class Change>
void ShownPlaces::eachCell(const Cells& cells, Change&& change) {
  if (!cells.listed) return;
  if (cells.outside) return change(outside_);
  for (std::int32_t column = cells.column0; column <= cells.column1; ++column)
    for (std::int32_t row = cells.row0; row <= cells.row1; ++row) change(cellAt(column, row));
}

ShownPlaces::Cell& ShownPlaces::cellAt(std::int32_t column, std::int32_t row) {
  if (isNear(column, row)) return near_[static_cast<std::size_t>(row * kNearCells + column)];
  return far_[keyOf(column, row)];
}

const ShownPlaces::Cell* ShownPlaces::findCell(std::int32_t column, std::int32_t row) const {
  if (isNear(column, row)) return &near_[static_cast<std::size_t>(row * kNearCells + column)];
  const auto found = far_.find(keyOf(column, row));
  return found == far_.end() ? nullptr : &found->second;
}

void ShownPlaces::update(std::int32_t number, bool shown, std::int16_t x, std::int16_t y,
                         std::int16_t width, std::int16_t height) {
  // An item hidden stays listed where it was: a lift hides an item and shows it
  // again in place, and that then changes nothing a walk has collected.
  if (!shown) return;
  const Cells now = cellsOf(x, y, width, height);
  const auto index = static_cast<std::size_t>(number);
  if (index >= items_.size()) items_.resize(index + 1);
  Cells& was = items_[index];
  if (was == now) return;
  const auto item = static_cast<std::int16_t>(number);
  eachCell(was, [item](std::vector<std::int16_t>& numbers) { eraseSorted(numbers, item); });
  was = Cells{};
  eachCell(now, [item](std::vector<std::int16_t>& numbers) { insertSorted(numbers, item); });
  was = now;
  ++changes_;
}

bool ShownPlaces::collect(const Area& area, std::int32_t end, std::vector<std::int16_t>& numbers) const {
  const std::int32_t column0 = cellOf(area.x0), column1 = cellOf(area.x1);
  const std::int32_t row0 = cellOf(area.y0), row1 = cellOf(area.y1);
  if (std::int64_t{column1 - column0 + 1} * (row1 - row0 + 1) > kMostCells) return false;
  Span spans[kMostCells + 1];
  std::size_t count = 0;
  const auto add = [&](const Cell& cell) {
    if (const Span span = spanBelow(cell, end); span.begin != span.end) spans[count++] = span;
  };
  add(outside_);
  for (std::int32_t column = column0; column <= column1; ++column)
    for (std::int32_t row = row0; row <= row1; ++row)
      if (const Cell* cell = findCell(column, row)) add(*cell);
  numbers.clear();
  if (count <= kMostMerged)
    mergeInto(spans, count, numbers);
  else
    gatherAndSort(spans, count, numbers);
  return true;
}

// Takes the list for the current depth, adding one if the nesting goes deeper than before. The
// destructor only lowers the depth, so these objects must end in the reverse order of their
// creation. The list may still hold an earlier walk's numbers until collect clears it.
ShownPlaces::Numbers::Numbers(ShownPlaces& places)
    : places_(places),
      numbers_(places.depth_ < places.walks_.size() ? places.walks_[places.depth_]
                                                    : places.walks_.emplace_back()) {
  ++places_.depth_;
}

ShownPlaces::Numbers::~Numbers() { --places_.depth_; }

}  // namespace pixmura
