/*
 * Mirrors the library's dialogs into windows and feeds the user's input back to them. Dialog
 * events arrive in onEvent, which adds, raises or erases entries of shown_, keyed by the dialog's
 * address. Input goes the other way as posted messages, so a dialog reacts when the host's
 * messages run and not inside the window's event handling.
 */
#include "host/window/posix/dialog_presenter.hpp"

#include <SDL.h>

#include "platform/hosting/message_pump.hpp"

namespace pixmura::host {

namespace {

// Forwards a click or a key in the window to the dialog, as window messages.
WindowInput dialogInput(platform::DialogWindow& dialog, platform::ClientOrigin client) {
  WindowInput input;
  // Buttons are looked up in client coordinates: with the client origin at (4, 23), a click at
  // (54, 73) tests (50, 50).
  input.click = [&dialog, client](std::int32_t x, std::int32_t y) {
    if (const auto* button = platform::buttonAt(dialog, x - client.x, y - client.y))
      platform::postMessage([&dialog, name = button->name] { dialog.click(name); });
  };
  input.key = [&dialog](int key) {
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
      platform::postMessage([&dialog] { dialog.pressKey(platform::DialogKey::Enter); });
    if (key == SDLK_ESCAPE)
      platform::postMessage([&dialog] { dialog.pressKey(platform::DialogKey::Escape); });
  };
  return input;
}

}  // namespace

DialogPresenter::DialogPresenter(bool windowsWanted)
    : windowsWanted_(windowsWanted),
      cookie_(platform::observeDialogs(
          [this](platform::DialogWindow& dialog, platform::DialogEvent event) {
            onEvent(dialog, event);
          })) {}

DialogPresenter::~DialogPresenter() { platform::stopObservingDialogs(cookie_); }

void DialogPresenter::onEvent(platform::DialogWindow& dialog, platform::DialogEvent event) {
  switch (event) {
    case platform::DialogEvent::Shown:
      present(dialog);
      break;
    case platform::DialogEvent::BroughtToFront:
      if (auto found = shown_.find(&dialog); found != shown_.end() && found->second.window)
        found->second.window->raise();
      break;
    case platform::DialogEvent::Closed:
      shown_.erase(&dialog);
      break;
  }
}

void DialogPresenter::present(platform::DialogWindow& dialog) {
  // No entry is made here, so showsInWindow stays false for the dialog.
  if (!windowsWanted_) return;
  // The image is rendered after Form_Load has set the captions.
  Presented& presented = shown_[&dialog];
  presented.client = platform::drawDialog(dialog, presented.image);
  presented.window = FormWindow::open(dialog.caption(), presented.image.pixelWidth(),
                                      presented.image.pixelHeight());
  // The entry stays with a null window, which is why the other methods test window before using
  // it.
  if (!presented.window) return;
  presented.window->setInput(dialogInput(dialog, presented.client));
  presented.window->show(presented.image.pixels());
}

void DialogPresenter::pump() {
  for (auto& [dialog, presented] : shown_)
    if (presented.window && !presented.window->pump()) {
      auto* closing = const_cast<platform::DialogWindow*>(dialog);
      // Closing is posted because a Closed event erases from shown_, which would break the loop
      // walking it. Until the message runs, further pumps may post again; the isOpen test makes
      // the extra ones do nothing.
      platform::postMessage([closing] {
        if (closing->isOpen()) closing->requestClose();
      });
    }
}

}  // namespace pixmura::host
