#pragma once
// Host objects for tests: a form or picture box whose "hDC" names the device
// context of its own surface, and a plain object without one.
#include <cstdint>
#include <memory>

#include "pixmura/platform/hosting/dispatch_object.hpp"
#include "pixmura/platform/raster/surface.hpp"
#include "tests/support/pixel_grid.hpp"

namespace pixmura::testing {

class TestForm final : public platform::DispatchObject {
 public:
  TestForm(std::int32_t width, std::int32_t height, ColorRef back = K);
  static std::shared_ptr<TestForm> make(std::int32_t width, std::int32_t height, ColorRef back = K) {
    return std::make_shared<TestForm>(width, height, back);
  }

  platform::Surface& surface() { return surface_; }
  PixelGrid pixels() const { return gridOf(surface_.pixels()); }
  void paint(const PixelGrid& grid) { fillView(surface_.pixels(), grid); }
  int hdcReads() const { return hdcReads_; }
  // The form's "hDC" read fails from now on, as for a destroyed window.
  void loseDeviceContext() { lost_ = true; }


 private:
  platform::Surface surface_;
  int hdcReads_ = 0;
  bool lost_ = false;
};

// An automation object with a "Caption" and no "hDC", like a label.
class TestLabel final : public platform::DispatchObject {
 public:
  TestLabel();
};

}  // namespace pixmura::testing
