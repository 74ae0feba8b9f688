#pragma once
// A real window showing a picture, where a display exists (SDL2).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "pixmura/platform/pictures/pixel_view.hpp"

namespace pixmura::host {

struct WindowInput {
  std::function<void(std::int32_t x, std::int32_t y)> click;  // left button, in pixels
  std::function<void(int sdlKey)> key;
};

class FormWindow {
 public:
  // Null when there is no display to open it on; the reason goes to stderr.
  static std::unique_ptr<FormWindow> open(const std::string& title, std::int32_t width,
                                          std::int32_t height);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  void setInput(WindowInput input) { input_ = std::move(input); }
  // Shows the pixels now.
  void show(platform::ConstPixelView pixels);
  // Shows the pixels unless they were shown a moment ago.
  void follow(platform::ConstPixelView pixels);
  // Handles the pending events of every open window, each delivered to its own;
  // false once the user has closed this one.
  bool pump();
  void raise();
  // As the user's closing it: hidden, and pump() answers false from now on.
  void close();
  bool isOpen() const { return open_; }
  // Keeps showing what `pixels` gives until the user closes the window, calling
  // `eachTurn` between turns.
  void holdUntilClosed(const std::function<platform::ConstPixelView()>& pixels,
                       const std::function<void()>& eachTurn);

 private:
  struct Sdl;
  explicit FormWindow(std::unique_ptr<Sdl> sdl);
  static void pumpAll();
  void handle(const void* sdlEvent);

  std::unique_ptr<Sdl> sdl_;
  WindowInput input_;
  bool open_ = true;
  std::chrono::steady_clock::time_point lastShown_{};
};

}  // namespace pixmura::host
