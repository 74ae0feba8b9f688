#include "platform/raster/win32/surface_extents.hpp"

#include <atomic>
#include <cstddef>

#include "platform/raster/win32/slim_lock.hpp"

namespace pixmura::platform {
namespace {

// A flat table indexed by the low 16 bits of a handle, which are its place in
// GDI's handle table: a transfer reads one entry of it, where a map's nodes,
// scattered over the heap, were cache misses between the frames' pixels. A DC
// whose place is taken by another one is simply not remembered.
struct Entry {
  HDC dc;
  PixelView pixels;
};
constexpr std::size_t kEntries = std::size_t{1} << 16;

SRWLOCK lock = SRWLOCK_INIT;  // Windows' own slim lock, taken shared by transfers
Entry entries[kEntries];      // zero until used, so its pages cost nothing until then

std::atomic<bool> gdiMayRead{false};

Entry& entryOf(HDC dc) { return entries[reinterpret_cast<std::uintptr_t>(dc) % kEntries]; }

}  // namespace

void rememberSurfaceDc(HDC dc, PixelView pixels) {
  const ExclusiveHold hold(lock);
  Entry& entry = entryOf(dc);
  if (entry.dc == nullptr || entry.dc == dc) entry = {dc, pixels};
}

void forgetSurfaceDc(HDC dc) {
  const ExclusiveHold hold(lock);
  Entry& entry = entryOf(dc);
  if (entry.dc == dc) entry = {};
}

std::optional<PixelView> surfacePixelsOf(HDC dc) {
  const Entry entry = [&] {
    const SharedHold hold(lock);
    return entryOf(dc);
  }();
  if (entry.dc != dc || dc == nullptr) return std::nullopt;
  return entry.pixels;
}

void noteGdiMayReadSurfaces() { gdiMayRead.store(true, std::memory_order_relaxed); }

void flushGdi() {
  gdiMayRead.store(false, std::memory_order_relaxed);
  GdiFlush();
}

void settleGdi() {
  if (gdiMayRead.load(std::memory_order_relaxed) && gdiMayRead.exchange(false, std::memory_order_relaxed)) GdiFlush();
}

}  // namespace pixmura::platform
