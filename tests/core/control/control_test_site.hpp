#pragma once
// A container for control tests: records what the control tells it and gives the
// object the control is placed on (or fails to).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/hosting/control_site.hpp"
#include "tests/support/program_file.hpp"

namespace pixmura::testing {

// The help file the control names: beside the file its code was loaded from,
// which for these statically linked tests is the test program.
inline std::string expectedHelpFile() {
  return (programFile().parent_path() / "PixmuraHelp.hlp").string();
}

class RecordingSite final : public platform::ControlSite {
 public:
  explicit RecordingSite(platform::ObjectRef parent = nullptr) : parent_(std::move(parent)) {}

  platform::ObjectRef Parent() override {
    if (!parent_) platform::raiseRuntimeError(platform::RuntimeError::ObjectDoesntSupport);
    return parent_;
  }
  void PropertyChanged(std::string_view name) override { changes.emplace_back(name); }
  void resizeControl(float w, float h) override {
    widthTwips = w;
    heightTwips = h;
  }
  void DoEvents() override { ++pumped; }

  std::vector<std::string> changes;
  float widthTwips = 0;
  float heightTwips = 0;
  int pumped = 0;

 private:
  platform::ObjectRef parent_;
};

}  // namespace pixmura::testing
