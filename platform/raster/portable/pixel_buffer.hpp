#pragma once
// The portable backend's own pixel memory.
#include <cstdint>
#include <memory>

#include "pixmura/platform/pictures/pixel_view.hpp"
#include "platform/pictures/readers/pixel_store.hpp"

namespace pixmura::platform {

// Owns its pixels, or shows pixels it shares with others (a picture assigned to
// several surfaces) until the first write through view() takes a copy of its own.
// A size change discards the old content.
class PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(std::int32_t width, std::int32_t height, PixelWord fill = 0) {
    reset(width, height, fill);
  }
  // The view points into the buffer's own memory, which a move keeps and a copy would not.
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;
  PixelBuffer(PixelBuffer&&) = default;
  PixelBuffer& operator=(PixelBuffer&&) = default;

  std::int32_t width() const { return view_.width; }
  std::int32_t height() const { return view_.height; }
  PixelView view() {
    if (shared_) ownCopy();
    return view_;
  }
  ConstPixelView view() const { return view_; }
  // Where the current pixels are shown; the place stays, what it holds follows the buffer.
  const PixelView& currentView() const { return view_; }

  void reset(std::int32_t width, std::int32_t height, PixelWord fill = 0) {
    shared_.reset();
    own_.assign(pixelCount(width, height), fill);
    view_ = {own_.data(), width, height, width};
  }
  // Shows pixels that owner keeps alive and nobody changes.
  void share(std::shared_ptr<const void> owner, ConstPixelView pixels) {
    shared_ = std::move(owner);
    view_ = {const_cast<PixelWord*>(pixels.pixels), pixels.width, pixels.height, pixels.stride};
  }
  // Sets aside memory for a copy of the current size, so the first write allocates nothing.
  void reserveOwnCopy() { own_.resize(pixelCount(view_.width, view_.height)); }

 private:
  static std::size_t pixelCount(std::int32_t width, std::int32_t height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  }
  // Out of line: view() is on every transfer's path, and this branch is rarely taken.
  void ownCopy();

  PixelView view_;
  PixelStore own_;
  std::shared_ptr<const void> shared_;  // set while view_ shows shared pixels
};

}  // namespace pixmura::platform
