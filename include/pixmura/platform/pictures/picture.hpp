#pragma once
// The picture object: an immutable, shared image, the host's picture interface.
// Several surfaces may take the same picture; none of them ever changes it. Only
// the platform makes pictures, so each backend keeps its own kind behind this.
#include <cstdint>
#include <memory>

#include "pixmura/config/export.hpp"
#include "pixmura/platform/automation/object_refs.hpp"

namespace pixmura::platform {

class PIXMURA_API Picture {
 public:
  virtual ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // In pixels.
  virtual std::int32_t width() const = 0;
  virtual std::int32_t height() const = 0;

 protected:
  Picture() = default;
};

}  // namespace pixmura::platform
