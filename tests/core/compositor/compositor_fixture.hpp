#pragma once
// A control drawing on a small form, with pictures written as grids, and a
// stand-in for the control's public interface that records the nested calls the
// compositor makes through it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/compositor/compositor.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "core/control/pixmura_control.hpp"
#include "tests/support/pixel_grid.hpp"
#include "tests/support/test_form.hpp"

namespace pixmura::testing {

// Marks a transparent pixel in a sprite grid: mask white, picture black.
inline constexpr ColorRef T = platform::rgb(1, 2, 3);

inline PixelGrid spritePictureOf(PixelGrid grid) {
  for (auto& row : grid.rows)
    for (ColorRef& c : row)
      if (c == T) c = K;
  return grid;
}

inline PixelGrid spriteMaskOf(PixelGrid grid) {
  for (auto& row : grid.rows)
    for (ColorRef& c : row) c = c == T ? W : K;
  return grid;
}

// Forwards everything to a real control, except that showing and removing run the
// compositor with this object as the control's own interface, so that every
// nested call passes through here and is written down.
class RecordingControl final : public PixmuraInterface {
 public:
  explicit RecordingControl(PixmuraControl& real) : real_(real) {}

  std::vector<std::string> calls;
  // Makes the next nested ShowSprite fail, as a failing fetch would.
  bool failShowSprite = false;

  void ShowBitmap(std::int16_t n, std::int32_t x, std::int32_t y) override {
    record("ShowBitmap", n, x, y);
    compositor::ShowBitmap(real_.state(), *this, n, x, y);
  }
  void ShowSprite(std::int16_t n, std::int32_t x, std::int32_t y) override {
    record("ShowSprite", n, x, y);
    if (failShowSprite) throw platform::AutomationError(438, "test", "injected");
    compositor::ShowSprite(real_.state(), *this, n, x, y);
  }
  void RemoveBitmap(std::int16_t n) override {
    calls.push_back("RemoveBitmap " + std::to_string(n));
    compositor::RemoveBitmap(real_.state(), n);
  }
  void RemoveSprite(std::int16_t n) override {
    calls.push_back("RemoveSprite " + std::to_string(n));
    compositor::RemoveSprite(real_.state(), n);
  }

  void Refresh() override { real_.Refresh(); }
  void LoadBitmap(std::int16_t n, const std::string& f) override { real_.LoadBitmap(n, f); }
  void LoadSprite(std::int16_t n, const std::string& f, const std::string& m) override {
    real_.LoadSprite(n, f, m);
  }
  void ConvertToSprite(const std::string& b, const std::string& s, std::int32_t& t,
                       bool first) override {
    real_.ConvertToSprite(b, s, t, first);
  }
  void UnloadBitmap(std::int16_t n) override { real_.UnloadBitmap(n); }
  void UnloadSprite(std::int16_t n) override { real_.UnloadSprite(n); }
  void DrawBitmap(std::int16_t n, std::int32_t x, std::int32_t y) override { real_.DrawBitmap(n, x, y); }
  void DrawSprite(std::int16_t n, std::int32_t x, std::int32_t y) override { real_.DrawSprite(n, x, y); }
  bool Enabled() const override { return real_.Enabled(); }
  void Enabled(bool v) override { real_.Enabled(v); }
  void SetNewObject(const platform::ObjectRef& o) override { real_.SetNewObject(o); }
  void About() override { real_.About(); }
  OrderConstants SpriteOrder() const override { return real_.SpriteOrder(); }
  void SpriteOrder(OrderConstants v) override { real_.SpriteOrder(v); }
  void TransferBitmap(std::int16_t n, const platform::PictureRef& p) override {
    real_.TransferBitmap(n, p);
  }
  void TransferSprite(std::int16_t n, const platform::PictureRef& p,
                      const platform::PictureRef& m) override {
    real_.TransferSprite(n, p, m);
  }

 private:
  void record(const char* name, std::int16_t n, std::int32_t x, std::int32_t y) {
    calls.push_back(std::string(name) + " " + std::to_string(n) + " " + std::to_string(x) + "," +
                    std::to_string(y));
  }
  PixmuraControl& real_;
};

// A checkered backdrop, so that a background put back at a wrong place shows.
inline PixelGrid backdrop(std::int32_t width, std::int32_t height) {
  PixelGrid grid = PixelGrid::filled(width, height, W);
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x)
      if ((x + y) % 2) grid.at(x, y) = K;
  return grid;
}

// The w x h block of a grid at (x, y).
inline PixelGrid cut(const PixelGrid& grid, std::int32_t x, std::int32_t y, std::int32_t w,
                     std::int32_t h) {
  PixelGrid block = PixelGrid::filled(w, h, K);
  for (std::int32_t r = 0; r < h; ++r)
    for (std::int32_t c = 0; c < w; ++c) block.at(c, r) = grid.rows[y + r][x + c];
  return block;
}

// A sprite grid laid over a grid at (x, y): its transparent pixels keep what is under them.
inline PixelGrid& overlay(PixelGrid& grid, const PixelGrid& spriteGrid, std::int32_t x,
                          std::int32_t y) {
  for (std::int32_t r = 0; r < spriteGrid.height(); ++r)
    for (std::int32_t c = 0; c < spriteGrid.width(); ++c)
      if (spriteGrid.rows[r][c] != T) grid.at(x + c, y + r) = spriteGrid.rows[r][c];
  return grid;
}

class CompositorTest : public ::testing::Test {
 protected:
  explicit CompositorTest(std::int32_t width = 10, std::int32_t height = 6)
      : form(TestForm::make(width, height)), control(std::make_unique<PixmuraControl>()),
        spy(*control) {
    control->UserControl_Initialize();
    control->UserControl_InitProperties();
    attachTarget();
    form->paint(backdrop(width, height));
  }

  void attachTarget() { control->SetNewObject(form); }

  void order(OrderConstants value) { control->SpriteOrder(value); }
  void bitmap(std::int16_t n, const PixelGrid& grid) { control->TransferBitmap(n, pictureOf(grid)); }
  void sprite(std::int16_t n, const PixelGrid& grid) {
    control->TransferSprite(n, pictureOf(spritePictureOf(grid)), pictureOf(spriteMaskOf(grid)));
  }
  // A solid item of one colour.
  void bitmap(std::int16_t n, std::int32_t w, std::int32_t h, ColorRef c) {
    bitmap(n, PixelGrid::filled(w, h, c));
  }
  void sprite(std::int16_t n, std::int32_t w, std::int32_t h, ColorRef c) {
    sprite(n, PixelGrid::filled(w, h, c));
  }

  PixelGrid target() const { return form->pixels(); }
  PixelGrid start() const { return backdrop(form->pixels().width(), form->pixels().height()); }

  ControlState& state() { return control->state(); }
  bool bitmapShown(std::int16_t n) { return state().BitmapShown.at(static_cast<std::size_t>(n)) != 0; }
  bool spriteShown(std::int16_t n) { return state().SpriteShown.at(static_cast<std::size_t>(n)) != 0; }

  // The entries in use of the time list as "b3 s1 ...", newest first.
  std::string timeList() {
    std::string text;
    for (std::int32_t p = 0; p < state().DisplayCount; ++p) {
      const DisplayEntry& e = state().DisplayList.at(static_cast<std::size_t>(p));
      if (!text.empty()) text += ' ';
      text += (e.Kind == ikBitmap ? "b" : "s") + std::to_string(e.Number);
    }
    return text;
  }

  std::shared_ptr<TestForm> form;
  std::unique_ptr<PixmuraControl> control;
  RecordingControl spy;
};

}  // namespace pixmura::testing
