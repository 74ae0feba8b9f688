/*
 * Lists each shown item under all grid cells its rectangle touches, or in outside_ when a far edge
 * overflows 16 bits. update takes a number out of its former cells and enters it in the new ones;
 * items_ remembers those cells, so removal needs no search of the grid. collect joins the lists of
 * the cells an area touches with outside_, which keeps its cost tied to the area and not to the
 * number of items.
 */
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

void appendBelow(const std::vector<std::int16_t>& numbers, std::int32_t end,
                 std::vector<std::int16_t>& out) {
  out.insert(out.end(), numbers.begin(), std::lower_bound(numbers.begin(), numbers.end(), end));
}

// Showing a bitmap walks the sprites, and each sprite it shows again walks them
// once more inside: two depths, made at once.
constexpr std::size_t kWalkDepths = 2;
constexpr std::size_t kWalkRoom = 64;

}  // namespace

ShownPlaces::ShownPlaces() : walks_(kWalkDepths) {
  for (auto& numbers : walks_) numbers.reserve(kWalkRoom);
}

// Both corners of an item: x + width may come before x when the width is negative.
ShownPlaces::Cells ShownPlaces::cellsOf(bool shown, std::int16_t x, std::int16_t y,
                                        std::int16_t width, std::int16_t height) {
  if (!shown) return {};
  const std::int32_t right = std::int32_t{x} + width;
  const std::int32_t bottom = std::int32_t{y} + height;
  if (leaves16Bits(right) || leaves16Bits(bottom)) return {.listed = true, .outside = true};
  // The far edge counts as touched: x 0 with width 64 reaches position 64 and so covers columns 0
  // and 1. Listing one cell too many is harmless, while one too few would lose an overlap.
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
    for (std::int32_t row = cells.row0; row <= cells.row1; ++row) change(grid_[keyOf(column, row)]);
}

void ShownPlaces::update(std::int32_t number, bool shown, std::int16_t x, std::int16_t y,
                         std::int16_t width, std::int16_t height) {
  const Cells now = cellsOf(shown, x, y, width, height);
  const auto index = static_cast<std::size_t>(number);
  if (index >= items_.size()) {
    // An item that was never listed and is not shown now needs no record, so the table does not
    // grow for it.
    if (!now.listed) return;
    items_.resize(index + 1);
  }
  Cells& was = items_[index];
  // A move within the same cells changes no list and leaves changes_ alone, so numbers already
  // collected stay valid. With width 32, x going from 10 to 20 stays in column 0.
  if (was == now) return;
  const auto item = static_cast<std::int16_t>(number);
  eachCell(was, [item](std::vector<std::int16_t>& numbers) { eraseSorted(numbers, item); });
  // While its number is being entered, the item counts as unlisted, so a failed insertion does not
  // leave a record of cells it has already left.
  was = Cells{};
  eachCell(now, [item](std::vector<std::int16_t>& numbers) { insertSorted(numbers, item); });
  was = now;
  ++changes_;
}

bool ShownPlaces::collect(const Area& area, std::int32_t end, std::vector<std::int16_t>& numbers) const {
  const std::int32_t column0 = cellOf(area.x0), column1 = cellOf(area.x1);
  const std::int32_t row0 = cellOf(area.y0), row1 = cellOf(area.y1);
  // 8 x 8 cells are still searched, 9 x 8 are not. On false, numbers is left untouched.
  if (std::int64_t{column1 - column0 + 1} * (row1 - row0 + 1) > kMostCells) return false;
  numbers.clear();
  appendBelow(outside_, end, numbers);
  for (std::int32_t column = column0; column <= column1; ++column)
    for (std::int32_t row = row0; row <= row1; ++row)
      if (const auto found = grid_.find(keyOf(column, row)); found != grid_.end())
        appendBelow(found->second, end, numbers);
  // An item spanning several cells was appended once for each, and the lists are sorted only one
  // by one.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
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
