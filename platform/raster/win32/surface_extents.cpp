#include "platform/raster/win32/surface_extents.hpp"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace pixmura::platform {
namespace {

struct SurfaceDcs {
  std::shared_mutex lock;
  std::unordered_map<HDC, const PixelView*> views;
};

// Never destroyed: surfaces held by other static objects may go after it.
SurfaceDcs& surfaceDcs() {
  static auto* dcs = new SurfaceDcs;
  return *dcs;
}

}  // namespace

void rememberSurfaceDc(HDC dc, const PixelView& view) {
  SurfaceDcs& dcs = surfaceDcs();
  const std::unique_lock hold(dcs.lock);
  dcs.views[dc] = &view;
}

void forgetSurfaceDc(HDC dc) {
  SurfaceDcs& dcs = surfaceDcs();
  const std::unique_lock hold(dcs.lock);
  dcs.views.erase(dc);
}

std::optional<PixelView> surfacePixelsOf(HDC dc) {
  SurfaceDcs& dcs = surfaceDcs();
  const std::shared_lock hold(dcs.lock);
  const auto found = dcs.views.find(dc);
  if (found == dcs.views.end()) return std::nullopt;
  return *found->second;
}

}  // namespace pixmura::platform
