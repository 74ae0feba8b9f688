#pragma once
// Where the shown items of one kind lie, on a grid of square cells, so that the
// items that may overlap a place are found without testing every item. It only
// narrows the search: each number it names is still tested exactly, an item
// once shown is named where it was last shown until it is shown elsewhere, and
// an item whose far edges leave 16 bits is always named, since testing it raises.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

namespace pixmura {

class ShownPlaces {
 public:
  // A closed range of positions in pixels, x0 <= x1 and y0 <= y1.
  struct Area {
    std::int64_t x0, y0, x1, y1;
  };

  ShownPlaces();

  // Records item `number` as shown at (x, y) with that size, or as not shown.
  void update(std::int32_t number, bool shown, std::int16_t x, std::int16_t y, std::int16_t width,
              std::int16_t height);
  // The numbers below `end` that may overlap `area`, ascending, into `numbers`;
  // false when the area is too large to be worth it (then nothing is narrowed).
  bool collect(const Area& area, std::int32_t end, std::vector<std::int16_t>& numbers) const;
  // Grows with every change, so that a walk can tell that its numbers are stale.
  std::uint64_t changes() const noexcept { return changes_; }

  // Room for the numbers of one walk. Walks nest (showing a sprite shows others
  // again), so each depth keeps its own, and a walk that has met its size
  // before allocates nothing.
  class Numbers {
   public:
    explicit Numbers(ShownPlaces& places);
    ~Numbers();
    Numbers(const Numbers&) = delete;
    Numbers& operator=(const Numbers&) = delete;
    std::vector<std::int16_t>& get() noexcept { return numbers_; }

   private:
    ShownPlaces& places_;
    std::vector<std::int16_t>& numbers_;
  };

 private:
  struct Cells {
    bool listed = false;
    bool outside = false;  // its far edges leave 16 bits
    std::int32_t column0 = 0, row0 = 0, column1 = 0, row1 = 0;
    bool operator==(const Cells&) const = default;
  };

  using Cell = std::vector<std::int16_t>;  // sorted

  static Cells cellsOf(std::int16_t x, std::int16_t y, std::int16_t width,
                       std::int16_t height);
  template <class Change>
  void eachCell(const Cells& cells, Change&& change);
  Cell& cellAt(std::int32_t column, std::int32_t row);
  const Cell* findCell(std::int32_t column, std::int32_t row) const;

  std::vector<Cells> items_;
  // Cells near the origin, where targets lie, in one array; the rest by key.
  std::vector<Cell> near_;
  std::unordered_map<std::uint32_t, Cell> far_;
  Cell outside_;
  std::uint64_t changes_ = 0;
  std::deque<std::vector<std::int16_t>> walks_;  // one per depth; a deque keeps them in place
  std::size_t depth_ = 0;
};

}  // namespace pixmura
