#pragma once
// An object of the page given to the control (SetNewObject with { hDC: ... }):
// its properties are read by name from the JavaScript object, as numbers.
#include <cstdint>
#include <string>
#include <vector>

#include "pixmura/platform/automation/dispatch.hpp"

namespace pixmura::web {

class PageObject final : public platform::Dispatch {
 public:
  explicit PageObject(std::int32_t pageId) : pageId_(pageId) {}
  ~PageObject() override;

  std::optional<platform::DispId> GetIDOfName(std::string_view name) override;
  platform::Variant Invoke(platform::DispId id, platform::InvokeKind kind,
                           std::span<platform::Variant> args) override;

 private:
  std::int32_t pageId_;
  std::vector<std::string> names_;  // a name's DISPID is its place here, plus one
};

}  // namespace pixmura::web
