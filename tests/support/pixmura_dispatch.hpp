#pragma once
// A late-bound object over a control the test owns, so that a test reaches it as
// a script does: by name, with values.
#include "core/control/pixmura_dispatch.hpp"

namespace pixmura::testing {

class PixmuraDispatch final : public platform::Dispatch {
 public:
  explicit PixmuraDispatch(PixmuraInterface& control) : control_(control) {}

  std::optional<platform::DispId> GetIDOfName(std::string_view name) override {
    return pixmuraIdOfName(name);
  }
  platform::Variant Invoke(platform::DispId id, platform::InvokeKind kind,
                           std::span<platform::Variant> args) override {
    return invokePixmura(control_, id, kind, args);
  }

 private:
  PixmuraInterface& control_;
};

}  // namespace pixmura::testing
