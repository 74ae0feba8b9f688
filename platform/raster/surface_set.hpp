#pragma once
// A numbered set of surfaces. Surface 0 exists from the start; creating a surface
// that exists, or destroying one that does not, raises a runtime error.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pixmura/platform/raster/surface.hpp"

namespace pixmura::platform {

class SurfaceSet {
 public:
  explicit SurfaceSet(std::string name);

  const std::string& name() const { return name_; }
  void create(std::int16_t number);   // 360 "Object already loaded" when it exists
  void destroy(std::int16_t number);  // 340 "Control array element ... doesn't exist" when missing
  bool exists(std::int16_t number) const noexcept { return find(number) != nullptr; }
  // Null when the surface does not exist. Never allocates.
  Surface* find(std::int16_t number) const noexcept;
  Surface& at(std::int16_t number) const;  // 340 when missing
  // The surface's device context, Hdc::None when it does not exist. Read beside
  // the surface's pointer, so that a transfer's handles cost no visit to each
  // surface. Never allocates.
  Hdc handleOf(std::int16_t number) const noexcept {
    if (number < 0 || static_cast<std::size_t>(number) >= surfaces_.size()) return Hdc::None;
    return surfaces_[static_cast<std::size_t>(number)].hdc;
  }

 private:
  struct Entry {
    std::unique_ptr<Surface> surface;
    Hdc hdc = Hdc::None;  // the surface's, which never changes while it lives
  };
  void put(std::size_t index, std::unique_ptr<Surface> surface);

  std::string name_;
  std::vector<Entry> surfaces_;  // indexed by number
};

}  // namespace pixmura::platform
