/*
 * Keeps the display entries as nodes in one vector, linked by index into two chains: the whole
 * list by age, and the entries sharing a number and kind. Each changing operation first calls
 * takeIn, which settles earlier writes by position and a changed count, and only then touches the
 * links. push and unlink keep both chains and listed_ in step; positions() writes the readable row
 * from the links when positionsCurrent_ is false.
 */
#include "core/state/time_list_entries.hpp"

#include <algorithm>

namespace pixmura {

std::int32_t TimeListEntries::inUse(std::int32_t count) const noexcept {
  return std::clamp(count, std::int32_t{0}, static_cast<std::int32_t>(size_));
}

void TimeListEntries::resize(std::size_t size, std::int32_t count) {
  // Must run under the old size: an edited positions_ still has that many entries, and a rebuild
  // after growing could read past its end.
  takeIn(count);
  if (size == size_) return;
  size_ = size;
  // Every number in use lies below the size, and the list never holds more
  // entries than that: moving entries later allocates nothing.
  nodes_.reserve(size_);
  if (byItem_.size() < 2 * size_) byItem_.resize(2 * size_);
  positionsCurrent_ = false;
  takeIn(count);
}

std::int32_t TimeListEntries::bringToFront(DisplayEntry entry, std::int32_t count) {
  takeIn(count);
  if (size_ == 0) return count;
  positionsCurrent_ = false;
  // A listed item keeps its node and the count stays; the pointer from endsOf must not be held
  // over a call that may grow byItem_.
  if (const ItemEnds* same = endsOf(entry); same && same->ends[kNewest] != kNone) {
    const std::int32_t node = same->ends[kNewest];
    unlink(node);
    push(node, kNewest);
    return count;
  }
  // With size 3 and three entries listed, the oldest node is freed here and reused by newNode, so
  // listed_ ends at 3 again.
  if (listed_ == static_cast<std::int32_t>(size_)) release(ends_[kOldest]);
  push(newNode(entry), kNewest);
  return listed_;
}

std::int32_t TimeListEntries::erase(DisplayEntry entry, std::int32_t count) {
  takeIn(count);
  const ItemEnds* same = endsOf(entry);
  if (!same || same->ends[kNewest] == kNone) return count;
  release(same->ends[kNewest]);
  positionsCurrent_ = false;
  return listed_;
}

void TimeListEntries::takeIn(std::int32_t count) {
  if (positionsEdited_) return rebuild(count);
  const std::int32_t target = inUse(count);
  if (listed_ == target) return;
  positionsCurrent_ = false;
  while (listed_ > target) release(ends_[kOldest]);
  while (listed_ < target) push(newNode({}), kOldest);
}

// The positions stay as they were written, those past the count included, until
// the next change.
void TimeListEntries::rebuild(std::int32_t count) {
  positionsEdited_ = false;
  nodes_.clear();
  byItem_.clear();
  free_ = ends_[kNewest] = ends_[kOldest] = kNone;
  listed_ = 0;
  const std::int32_t target = inUse(count);
  // Position 0 goes in first and the rest behind it, so it stays the newest.
  for (std::int32_t p = 0; p < target; ++p)
    push(newNode(positions_[static_cast<std::size_t>(p)]), kOldest);
}

// Only the kinds that items have are looked up; entries of any other kind are
// written by position and never searched for.
TimeListEntries::ItemEnds* TimeListEntries::endsOf(DisplayEntry entry) {
  if (entry.Kind != 0 && entry.Kind != 1) return nullptr;
  // Number 5 of kind 1 gets index 11; the unsigned cast turns -1 into 65535, so no index is
  // negative.
  const std::size_t item = std::size_t{static_cast<std::uint16_t>(entry.Number)} * 2 +
                           static_cast<std::size_t>(entry.Kind);
  if (item >= byItem_.size()) byItem_.resize(item + 1);
  return &byItem_[item];
}

std::int32_t TimeListEntries::newNode(DisplayEntry entry) {
  std::int32_t node = free_;
  if (node == kNone) {
    node = static_cast<std::int32_t>(nodes_.size());
    nodes_.emplace_back();
  } else {
    free_ = nodes_[index(node)].order[kOldest];
  }
  nodes_[index(node)] = Node{.entry = entry};
  return node;
}

namespace {

// Puts `node` at end `end` of the chain whose ends are `ends`, `links` picking
// the chain's neighbours out of a node.
template <class LinksOf>
void pushOnto(std::int32_t (&ends)[2], std::int32_t node, int end, LinksOf&& links) {
  const int inward = 1 - end;
  std::int32_t (&own)[2] = links(node);
  own[end] = -1;
  // The former end becomes the inward neighbour; if the chain was empty, the next line makes the
  // node its other end too.
  own[inward] = ends[end];
  (ends[end] == -1 ? ends[inward] : links(ends[end])[end]) = node;
  ends[end] = node;
}

template <class LinksOf>
void unlinkFrom(std::int32_t (&ends)[2], std::int32_t node, LinksOf&& links) {
  // The node's own links are left as they were; a later push or newNode overwrites them.
  const std::int32_t(&own)[2] = links(node);
  for (int side = 0; side < 2; ++side)
    (own[side] == -1 ? ends[side] : links(own[side])[1 - side]) = own[1 - side];
}

}  // namespace

void TimeListEntries::push(std::int32_t node, int end) {
  pushOnto(ends_, node, end, [this](std::int32_t n) -> Ends& { return nodes_[index(n)].order; });
  if (ItemEnds* same = endsOf(nodes_[index(node)].entry))
    pushOnto(same->ends, node, end, [this](std::int32_t n) -> Ends& { return nodes_[index(n)].same; });
  ++listed_;
}

void TimeListEntries::unlink(std::int32_t node) {
  unlinkFrom(ends_, node, [this](std::int32_t n) -> Ends& { return nodes_[index(n)].order; });
  if (ItemEnds* same = endsOf(nodes_[index(node)].entry))
    unlinkFrom(same->ends, node, [this](std::int32_t n) -> Ends& { return nodes_[index(n)].same; });
  --listed_;
}

void TimeListEntries::release(std::int32_t node) {
  unlink(node);
  // Only after unlink, which still needs this link to join the neighbours.
  nodes_[index(node)].order[kOldest] = free_;
  free_ = node;
}

const std::vector<DisplayEntry>& TimeListEntries::positions() const {
  if (!positionsCurrent_) {
    positions_.assign(size_, DisplayEntry{});
    std::size_t p = 0;
    for (std::int32_t n = ends_[kNewest]; n != kNone; n = nodes_[index(n)].order[kOldest])
      positions_[p++] = nodes_[index(n)].entry;
    positionsCurrent_ = true;
  }
  return positions_;
}

std::vector<DisplayEntry>& TimeListEntries::editablePositions() {
  positions();
  // Set even if the caller only reads, so the next takeIn rebuilds the links.
  positionsEdited_ = true;
  return positions_;
}

}  // namespace pixmura
