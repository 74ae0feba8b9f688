#pragma once
// A new control on a test form, the two slot kinds behind one description so that
// each behaviour is tested once for both, and a snapshot of everything a failed call
// must leave as it was.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/control/pixmura_control.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "tests/support/pixel_grid.hpp"
#include "tests/support/pixmura_dispatch.hpp"
#include "tests/support/test_form.hpp"

namespace pixmura::testing {

inline std::unique_ptr<PixmuraControl> newControl() {
  auto control = std::make_unique<PixmuraControl>();
  control->UserControl_Initialize();
  control->UserControl_InitProperties();
  return control;
}

inline std::shared_ptr<TestForm> placeOnForm(PixmuraControl& control, std::int32_t width,
                                             std::int32_t height, ColorRef back = K) {
  auto form = TestForm::make(width, height, back);
  control.SetNewObject(form);
  return form;
}

// Calls a method by name, as an automation client does.
inline void callLateBound(PixmuraControl& control, std::string_view name,
                          std::vector<platform::Variant> args) {
  const auto object = std::make_shared<PixmuraDispatch>(control);
  platform::invokeByName(object, name, platform::InvokeKind::Method, args);
}

// A slot record of either kind, its surface references in the kind's surface order.
struct SlotView {
  std::vector<std::tuple<const platform::SurfaceSet*, std::int16_t>> surfaces;
  std::int16_t Width = 0;
  std::int16_t Height = 0;
  std::int16_t X = 0;
  std::int16_t Y = 0;
  bool operator==(const SlotView&) const = default;
};

inline void PrintTo(const SlotView& v, std::ostream* os) {
  *os << "{surfaces";
  for (const auto& [set, n] : v.surfaces) *os << ' ' << (set ? set->name() : "none") << ' ' << n;
  *os << ", " << v.Width << " x " << v.Height << " at " << v.X << ", " << v.Y << '}';
}

inline SlotView viewOf(const BitmapSlot& s) {
  return {{{s.Picture.set, s.Picture.number}, {s.Background.set, s.Background.number}},
          s.Width, s.Height, s.X, s.Y};
}

inline SlotView viewOf(const SpriteSlot& s) {
  return {{{s.Picture.set, s.Picture.number},
           {s.Mask.set, s.Mask.number},
           {s.Background.set, s.Background.number}},
          s.Width, s.Height, s.X, s.Y};
}

template <class Slot>
std::vector<SlotView> viewsOf(const std::vector<Slot>& slots) {
  std::vector<SlotView> views;
  for (const Slot& slot : slots) views.push_back(viewOf(slot));
  return views;
}

// Everything a slot kind is known by in the tests.
struct SlotKindUnderTest {
  std::string name;  // "Bitmap" or "Sprite": the members are LoadBitmap, UnloadSprite, ...
  ItemKind kind;
  std::string negativeText;
  std::string unloadedText;
  std::function<void(PixmuraControl&, std::int16_t, const std::string&)> load;  // mask name derived
  // A sprite gets a mask that keeps nothing of the target, so it draws like a bitmap.
  std::function<void(PixmuraControl&, std::int16_t, const platform::PictureRef&)> transfer;
  std::function<void(PixmuraControl&, std::int16_t)> unload;
  std::int16_t ControlState::*max;
  NumberFlags ControlState::*loaded;
  std::vector<Flag> ControlState::*shown;
  std::function<std::vector<SlotView>(const ControlState&)> slots;
  std::vector<platform::SurfaceSet ControlState::*> sets;  // creation order
  // The picture surface of a loaded slot.
  std::function<const platform::Surface*(const ControlState&, std::int16_t)> picture;

  std::int16_t maxOf(const ControlState& s) const { return s.*max; }
  bool isLoaded(const ControlState& s, std::int16_t n) const { return (s.*loaded)[n] != 0; }
  // Which of the kind's surface sets hold surface n.
  std::vector<bool> surfacesOf(const ControlState& s, std::int16_t n) const {
    std::vector<bool> exist;
    for (auto set : sets) exist.push_back((s.*set).exists(n));
    return exist;
  }
  std::vector<bool> all(bool value) const { return std::vector<bool>(sets.size(), value); }
  // The picture arguments of Transfer<name>: a sprite takes a mask as well.
  std::vector<platform::Variant> pictureArguments(const platform::PictureRef& picture) const {
    std::vector<platform::Variant> args{platform::Variant::Picture(picture)};
    if (kind == ikSprite) args.push_back(platform::Variant::Picture(picture));
    return args;
  }
  // The record of a number that was never loaded: no surfaces, zeros.
  SlotView emptyRecord() const {
    SlotView view;
    view.surfaces.resize(sets.size());
    return view;
  }
};

inline void PrintTo(const SlotKindUnderTest& kind, std::ostream* os) { *os << kind.name; }

inline platform::PictureRef blackLike(const platform::PictureRef& picture) {
  return pictureOf(PixelGrid::filled(picture->width(), picture->height(), K));
}

inline SlotKindUnderTest bitmapKind() {
  return {"Bitmap",
          ikBitmap,
          "The BitmapNumber can't be negative",
          "The bitmap is already unloaded",
          [](PixmuraControl& c, std::int16_t n, const std::string& f) { c.LoadBitmap(n, f); },
          [](PixmuraControl& c, std::int16_t n, const platform::PictureRef& p) { c.TransferBitmap(n, p); },
          [](PixmuraControl& c, std::int16_t n) { c.UnloadBitmap(n); },
          &ControlState::BitmapMax,
          &ControlState::BitmapLoaded,
          &ControlState::BitmapShown,
          [](const ControlState& s) { return viewsOf(s.BitmapSlots); },
          {&ControlState::BmpPics, &ControlState::BmpBuff},
          [](const ControlState& s, std::int16_t n) {
            return s.BitmapSlots.at(static_cast<std::size_t>(n)).Picture.get();
          }};
}

inline SlotKindUnderTest spriteKind() {
  return {"Sprite",
          ikSprite,
          "The SpriteNumber can't be negative",
          "The sprite is already unloaded",
          [](PixmuraControl& c, std::int16_t n, const std::string& f) { c.LoadSprite(n, f, ""); },
          [](PixmuraControl& c, std::int16_t n, const platform::PictureRef& p) {
            c.TransferSprite(n, p, p ? blackLike(p) : nullptr);
          },
          [](PixmuraControl& c, std::int16_t n) { c.UnloadSprite(n); },
          &ControlState::SpriteMax,
          &ControlState::SpriteLoaded,
          &ControlState::SpriteShown,
          [](const ControlState& s) { return viewsOf(s.SpriteSlots); },
          {&ControlState::Pics, &ControlState::Masks, &ControlState::Buff},
          [](const ControlState& s, std::int16_t n) {
            return s.SpriteSlots.at(static_cast<std::size_t>(n)).Picture.get();
          }};
}

inline std::vector<SlotKindUnderTest> bothKinds() { return {bitmapKind(), spriteKind()}; }

// The other kind, for the tables that both kinds share.
inline SlotKindUnderTest otherKind(const SlotKindUnderTest& kind) {
  return kind.kind == ikBitmap ? spriteKind() : bitmapKind();
}

inline std::string kindName(const ::testing::TestParamInfo<SlotKindUnderTest>& info) {
  return info.param.name;
}

// The whole state of a control, surfaces and their pixels included.
struct StateSnapshot {
  std::int16_t BitmapMax, SpriteMax;
  std::vector<std::int32_t> bitmapsLoaded, spritesLoaded;
  std::vector<Flag> BitmapShown, SpriteShown;
  std::vector<SlotView> BitmapSlots, SpriteSlots;
  std::vector<std::tuple<std::int16_t, std::int16_t>> DisplayList;
  std::int32_t DisplayCount, SpriteOrder;
  Flag RedrawingSprites;
  std::vector<std::tuple<std::string, std::int16_t, PixelGrid>> surfaces;
  bool operator==(const StateSnapshot&) const = default;
};

inline std::vector<std::int32_t> loadedNumbers(const NumberFlags& flags) {
  std::vector<std::int32_t> numbers;
  for (std::int32_t n = -32768; n <= 32767; ++n)
    if (flags[static_cast<std::int16_t>(n)] != 0) numbers.push_back(n);
  return numbers;
}

inline StateSnapshot snapshotOf(const ControlState& s) {
  StateSnapshot snap{s.BitmapMax,   s.SpriteMax,   loadedNumbers(s.BitmapLoaded),
                     loadedNumbers(s.SpriteLoaded), s.BitmapShown, s.SpriteShown,
                     viewsOf(s.BitmapSlots),         viewsOf(s.SpriteSlots), {},
                     s.DisplayCount, s.SpriteOrder, s.RedrawingSprites, {}};
  for (const DisplayEntry& e : s.DisplayList) snap.DisplayList.emplace_back(e.Number, e.Kind);
  for (const platform::SurfaceSet* set : {&s.BmpPics, &s.BmpBuff, &s.Pics, &s.Masks, &s.Buff})
    for (std::int32_t n = 0; n <= 32767; ++n)
      if (const platform::Surface* surface = set->find(static_cast<std::int16_t>(n)))
        snap.surfaces.emplace_back(set->name(), n, gridOf(surface->pixels()));
  return snap;
}

}  // namespace pixmura::testing
