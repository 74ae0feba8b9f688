#pragma once
// Presents the library's dialogs (the About box) as real windows while it lives,
// where windows were asked for and a display exists: a dialog shown by the control
// opens a window, one brought to the front raises it, one closed takes it away.
// Clicks and keys reach the dialog as messages of the host's pump.
#include <cstdint>
#include <map>
#include <memory>

#include "host/window/posix/form_window.hpp"
#include "platform/dialogs/dialog_presentation.hpp"
#include "pixmura/platform/dialogs/dialog_window.hpp"
#include "pixmura/platform/raster/surface.hpp"

namespace pixmura::host {

class DialogPresenter {
 public:
  explicit DialogPresenter(bool windowsWanted);
  ~DialogPresenter();
  DialogPresenter(const DialogPresenter&) = delete;
  DialogPresenter& operator=(const DialogPresenter&) = delete;

  // A window the user closed closes its dialog, through the host's pump.
  void pump();
  bool showsInWindow(const platform::DialogWindow& dialog) const {
    const auto found = shown_.find(&dialog);
    return found != shown_.end() && found->second.window;
  }

 private:
  struct Presented {
    platform::Surface image;
    platform::ClientOrigin client;
    std::unique_ptr<FormWindow> window;
  };
  void present(platform::DialogWindow& dialog);
  void onEvent(platform::DialogWindow& dialog, platform::DialogEvent event);

  bool windowsWanted_;
  std::uint32_t cookie_;
  std::map<const platform::DialogWindow*, Presented> shown_;
};

}  // namespace pixmura::host
