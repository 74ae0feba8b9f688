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

 private:
  std::string name_;
  std::vector<std::unique_ptr<Surface>> surfaces_;  // indexed by number
};

}  // namespace pixmura::platform
