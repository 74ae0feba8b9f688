/*
 * Puts pixel views on screen through SDL and turns window events into input callbacks. When no
 * visible window can be had, open says so on stderr and returns null, and the caller goes on
 * without one. A frame is copied into a streaming texture and then presented; events come from one
 * queue, which any window's pump drains for all windows in openWindows. That list also decides
 * when SDL shuts down.
 */
#include "host/window/posix/form_window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace pixmura::host {

namespace {

// Limits follow to about 60 frames a second, however often it is called.
constexpr auto kFrameInterval = std::chrono::milliseconds(16);

// A variable set to an empty value counts as not set.
bool named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

bool displayExists() { return named("DISPLAY") || named("WAYLAND_DISPLAY"); }

// The window system the environment names, unless SDL_VIDEODRIVER says otherwise:
// SDL would try the others too, and say confusing things on the way.
void preferTheNamedWindowSystem() {
  // With both or neither set there is no clear choice, and SDL picks for itself.
  if (named("DISPLAY") != named("WAYLAND_DISPLAY"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, named("DISPLAY") ? "x11" : "wayland");
}

bool showsRealWindows(const char* videoDriver) {
  // SDL gives null when no video driver is active, and a string cannot be built from null.
  const std::string driver = videoDriver ? videoDriver : "";
  return driver != "offscreen" && driver != "dummy";
}

void noWindow(const std::string& reason) {
  std::cerr << "pixmura: " << reason << "; going on without a window\n";
}

// SDL has one event queue for all windows: each event goes to the window it names.
std::vector<FormWindow*>& openWindows() {
  static std::vector<FormWindow*> windows;
  return windows;
}

std::uint32_t windowIdOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_KEYDOWN: return event.key.windowID;
    // SDL gives no window the id 0, so other events match no window.
    default: return 0;
  }
}

}  // namespace

struct FormWindow::Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;

  // Released in reverse order of creation, as the texture belongs to the renderer and the renderer
  // to the window. The null tests serve an open that failed halfway.
  ~Sdl() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    // The last window also lets go of what the video system took from D-Bus.
    if (openWindows().empty()) SDL_Quit();
  }
};

std::unique_ptr<FormWindow> FormWindow::open(const std::string& title, std::int32_t width,
                                             std::int32_t height) {
  if (!displayExists()) {
    noWindow("no display");
    return nullptr;
  }
  preferTheNamedWindowSystem();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    noWindow(std::string("no window system (") + SDL_GetError() + ")");
    return nullptr;
  }
  // When no display answers, SDL falls back to a driver whose windows nobody sees,
  // and waiting for the user to close one would never end.
  if (!showsRealWindows(SDL_GetCurrentVideoDriver())) {
    noWindow(std::string("no display answers (SDL chose its ") + SDL_GetCurrentVideoDriver() +
             " driver)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto sdl = std::make_unique<Sdl>();
  sdl->width = width;
  sdl->height = height;
  sdl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width, height, SDL_WINDOW_SHOWN);
  // Each step runs only if the one before succeeded, so the single test of texture below covers
  // all three, and ~Sdl releases whatever was made.
  if (sdl->window)
    sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_SOFTWARE);
  if (sdl->renderer)
    // 0x00RRGGBB words: the surfaces' own pixel layout.
    sdl->texture = SDL_CreateTexture(sdl->renderer, SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!sdl->texture) {
    noWindow(std::string("cannot open a window (") + SDL_GetError() + ")");
    return nullptr;
  }
  return std::unique_ptr<FormWindow>(new FormWindow(std::move(sdl)));
}

FormWindow::FormWindow(std::unique_ptr<Sdl> sdl) : sdl_(std::move(sdl)) {
  openWindows().push_back(this);
}

// The body runs before sdl_ is destroyed, so ~Sdl finds this window already off the list and can
// tell whether it was the last.
FormWindow::~FormWindow() { std::erase(openWindows(), this); }

void FormWindow::show(platform::ConstPixelView pixels) {
  // The texture keeps the size it was opened with, so a view of another size is not drawn.
  if (!open_ || pixels.width != sdl_->width || pixels.height != sdl_->height) return;
  void* memory = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(sdl_->texture, nullptr, &memory, &pitch) != 0) return;
  // SDL gives the pitch in bytes and may pad rows, while the view counts words: with 4-byte words,
  // 1280 becomes 320.
  const int stride = pitch / static_cast<int>(sizeof(platform::PixelWord));
  platform::copyPixels(
      pixels, {static_cast<platform::PixelWord*>(memory), pixels.width, pixels.height, stride});
  SDL_UnlockTexture(sdl_->texture);
  SDL_RenderClear(sdl_->renderer);
  SDL_RenderCopy(sdl_->renderer, sdl_->texture, nullptr, nullptr);
  SDL_RenderPresent(sdl_->renderer);
  lastShown_ = std::chrono::steady_clock::now();
}

// Pumps as well as draws, so the window answers the user during a long script. Calls 5 and 10 ms
// after a frame do nothing; one at 16 ms draws.
void FormWindow::follow(platform::ConstPixelView pixels) {
  if (std::chrono::steady_clock::now() - lastShown_ >= kFrameInterval) {
    show(pixels);
    pump();
  }
}

void FormWindow::pumpAll() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    const std::uint32_t id = windowIdOf(event);
    // Input callbacks run inside this loop, so they must not open or destroy a window, which would
    // change the list being walked. Closing one is fine, since that only hides it.
    for (FormWindow* window : openWindows())
      if (event.type == SDL_QUIT || SDL_GetWindowID(window->sdl_->window) == id) window->handle(&event);
  }
}

void FormWindow::handle(const void* sdlEvent) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
  if (!open_) return;
  switch (event.type) {
    case SDL_QUIT:
      open_ = false;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) open_ = false;
      // Makes the last frame look old, so the next follow or holding turn repaints.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) lastShown_ = {};
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && input_.click)
        input_.click(event.button.x, event.button.y);
      break;
    case SDL_KEYDOWN:
      if (input_.key) input_.key(event.key.keysym.sym);
      break;
    default:
      break;
  }
  if (!open_) close();
}

// Hides the window and keeps its SDL objects until destruction, so a window's own key callback may
// call this. A second call does no harm.
void FormWindow::close() {
  open_ = false;
  SDL_HideWindow(sdl_->window);
}

bool FormWindow::pump() {
  pumpAll();
  return open_;
}

void FormWindow::raise() {
  if (open_) SDL_RaiseWindow(sdl_->window);
}

void FormWindow::holdUntilClosed(const std::function<platform::ConstPixelView()>& pixels,
                                 const std::function<void()>& eachTurn) {
  show(pixels());
  std::cerr << "pixmura: showing the window; close it, or press Escape or q, to finish\n";
  while (pump()) {
    eachTurn();
    // Turns last about 10 ms, so the form is redrawn roughly every tenth turn, and sooner after an
    // expose event.
    if (std::chrono::steady_clock::now() - lastShown_ >= std::chrono::milliseconds(100))
      show(pixels());
    SDL_Delay(10);
  }
}

}  // namespace pixmura::host
