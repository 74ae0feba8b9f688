#include "tests/support/about_dialog.hpp"

#include <cstdint>
#include <string>

#include "core/about/about_form.hpp"

namespace pixmura::testing {
namespace {

platform::DialogWindow*& lastShown() {
  static platform::DialogWindow* dialog = nullptr;
  return dialog;
}

// Watching from before main, so that no test's first About goes unseen.
[[maybe_unused]] const std::uint32_t kWatching =
    platform::observeDialogs([](platform::DialogWindow& window, platform::DialogEvent event) {
      static const std::string aboutName = about::aboutDesign().name;
      if (event == platform::DialogEvent::Shown && window.design().name == aboutName)
        lastShown() = &window;
    });

}  // namespace

platform::DialogWindow* aboutDialog() { return lastShown(); }

}  // namespace pixmura::testing
