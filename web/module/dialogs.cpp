// The library's dialogs (the About box) in the page: each drawn as its window
// looks and handed to the page as pixels, the page's clicks and closing given
// back to it, as a host's windows do.
#include <emscripten.h>

#include <cstdint>
#include <map>

#include "platform/dialogs/dialog_presentation.hpp"
#include "pixmura/platform/dialogs/dialog_window.hpp"
#include "pixmura/platform/raster/surface.hpp"
#include "web/module/dialogs.hpp"

namespace pixmura::web {

namespace {

struct Shown {
  platform::DialogWindow* dialog;
  platform::ClientOrigin client;
};

std::map<std::int32_t, Shown> shown;
std::int32_t nextDialog = 1;

// Pixels are B,G,R,X rows of stride pixels; none (0) where no font could draw it.
EM_JS(void, pageDialogShown, (std::int32_t id, const char* caption, const void* pixels, std::int32_t width,
                              std::int32_t height, std::int32_t stride), {
  Module.pixmuraDialog("shown", id, UTF8ToString(caption),
                       pixels ? HEAPU8.slice(pixels, pixels + stride * height * 4) : null, width, height, stride);
})
EM_JS(void, pageDialogEvent, (const char* event, std::int32_t id), {
  Module.pixmuraDialog(UTF8ToString(event), id);
})

std::int32_t idOf(const platform::DialogWindow& dialog) {
  for (const auto& [id, s] : shown)
    if (s.dialog == &dialog) return id;
  return 0;
}

void show(platform::DialogWindow& dialog) {
  platform::Surface image;
  platform::ClientOrigin client;
  bool drawn = true;
  try {
    client = platform::drawDialog(dialog, image);
  } catch (const std::runtime_error&) {
    drawn = false;  // no dialog font in the module's file system
  }
  const std::int32_t id = nextDialog++;
  shown[id] = {&dialog, client};
  const auto pixels = image.pixels();
  pageDialogShown(id, dialog.caption().c_str(), drawn ? pixels.pixels : nullptr, pixels.width, pixels.height,
                  pixels.stride);
}

void onEvent(platform::DialogWindow& dialog, platform::DialogEvent event) {
  switch (event) {
    case platform::DialogEvent::Shown:
      show(dialog);
      break;
    case platform::DialogEvent::BroughtToFront:
      pageDialogEvent("front", idOf(dialog));
      break;
    case platform::DialogEvent::Closed:
      if (const std::int32_t id = idOf(dialog)) {
        shown.erase(id);
        pageDialogEvent("closed", id);
      }
      break;
  }
}

}  // namespace

void presentDialogsInThePage() {
  static const std::uint32_t cookie = platform::observeDialogs(onEvent);
  (void)cookie;
}

void clickDialog(std::int32_t id, std::int32_t x, std::int32_t y) {
  const auto found = shown.find(id);
  if (found == shown.end()) return;
  Shown& s = found->second;
  if (const auto* button = platform::buttonAt(*s.dialog, x - s.client.x, y - s.client.y))
    s.dialog->click(button->name);
}

void closeDialog(std::int32_t id) {
  const auto found = shown.find(id);
  if (found != shown.end() && found->second.dialog->isOpen()) found->second.dialog->requestClose();
}

}  // namespace pixmura::web
