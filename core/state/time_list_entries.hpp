#pragma once
// The storage of the time list. It reads as a row of positions (0 the newest),
// but is kept as a linked list with each item's entry found through a table
// indexed by number and kind, so that moving an entry to the front or deleting
// it costs the same at any length. The positions are written out only when
// someone reads them by position; writes through them are taken in before the
// next operation.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixmura {

// The time list: row 0 the item number, row 1 its ItemKind; the newest at position 0.
struct DisplayEntry {
  std::int16_t Number = 0;
  std::int16_t Kind = 0;
  bool operator==(const DisplayEntry&) const = default;
};

class TimeListEntries {
 public:
  // By position, as a row of size() entries; the positions past the entries in
  // use hold default entries.
  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  const DisplayEntry& operator[](std::size_t position) const { return positions()[position]; }
  const DisplayEntry& at(std::size_t position) const { return positions().at(position); }
  DisplayEntry& operator[](std::size_t position) { return editablePositions()[position]; }
  DisplayEntry& at(std::size_t position) { return editablePositions().at(position); }
  std::vector<DisplayEntry>::const_iterator begin() const { return positions().begin(); }
  std::vector<DisplayEntry>::const_iterator end() const { return positions().end(); }

  // The operations take the count in use, which the control keeps beside the
  // list; a count outside 0..size() counts as its nearest bound.

  // Positions past the new size are dropped; new positions hold default entries.
  void resize(std::size_t size, std::int32_t count);
  // Returns the new count in use. A new entry in a full list drops the oldest.
  std::int32_t bringToFront(DisplayEntry entry, std::int32_t count);
  // The newest entry equal to `entry`, if any, is deleted; returns the new count.
  std::int32_t erase(DisplayEntry entry, std::int32_t count);

  // The entries in use, oldest first.
  template <class Visit>
  void visitOldestFirst(std::int32_t count, Visit&& visit) {
    takeIn(count);
    for (std::int32_t n = ends_[kOldest]; n != kNone; n = nodes_[index(n)].order[kNewest])
      visit(nodes_[index(n)].entry);
  }

 private:
  static constexpr std::int32_t kNone = -1;
  // The two ends of a chain, and the two directions along it.
  static constexpr int kNewest = 0;
  static constexpr int kOldest = 1;
  using Ends = std::int32_t[2];

  struct Node {
    DisplayEntry entry;
    // The neighbours towards each end, in the whole list and among the entries
    // with the same number and kind (several only after writes by position or
    // regrown positions).
    Ends order{kNone, kNone};
    Ends same{kNone, kNone};
  };
  struct ItemEnds {
    Ends ends{kNone, kNone};
  };

  static std::size_t index(std::int32_t node) { return static_cast<std::size_t>(node); }
  std::int32_t inUse(std::int32_t count) const noexcept;
  // Brings the linked entries in line with writes by position and with the count.
  void takeIn(std::int32_t count);
  void rebuild(std::int32_t count);
  ItemEnds* endsOf(DisplayEntry entry);
  std::int32_t newNode(DisplayEntry entry);
  void push(std::int32_t node, int end);
  void unlink(std::int32_t node);
  void release(std::int32_t node);
  const std::vector<DisplayEntry>& positions() const;
  std::vector<DisplayEntry>& editablePositions();

  std::size_t size_ = 0;
  std::int32_t listed_ = 0;
  Ends ends_{kNone, kNone};
  std::vector<Node> nodes_;
  std::int32_t free_ = kNone;     // unused nodes, chained through order[kOldest]
  std::vector<ItemEnds> byItem_;  // indexed by number and kind, grown on demand

  mutable std::vector<DisplayEntry> positions_;
  mutable bool positionsCurrent_ = true;
  bool positionsEdited_ = false;
};

}  // namespace pixmura
