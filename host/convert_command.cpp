#include <unistd.h>

#include <array>
#include <cstdio>
#include <iostream>

#include "host/commands.hpp"
#include "host/model/form.hpp"
#include "host/progress_display.hpp"
#include "pixmura/control/library.hpp"
#include "pixmura/control/pixmura_interface.hpp"
#include "pixmura/platform/automation/dispatch.hpp"

namespace pixmura::host {

namespace {

const char* stepOf(int pct) { return pct < kSpritePassPercent ? "sprite" : "mask"; }

std::string hexColor(std::int32_t colorRef) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", colorRef & 0xFF, (colorRef >> 8) & 0xFF,
                (colorRef >> 16) & 0xFF);
  return text;
}

}  // namespace

std::int32_t colorRefOfHex(const std::string& rrggbb) {
  const auto value = static_cast<std::uint32_t>(std::stoul(rrggbb, nullptr, 16));
  return static_cast<std::int32_t>(((value >> 16) & 0xFF) | (value & 0xFF00) |
                                   ((value & 0xFF) << 16));
}

int runConvert(const ConvertOptions& options) {
  ProgressDisplay progress(ProgressDisplay::styleFor(options.quiet, STDOUT_FILENO), std::cout,
                           terminalColumns(STDOUT_FILENO));
  auto services = std::make_shared<FormServices>();
  services->onEvent = [&progress](const std::string&, const std::string& event,
                                  std::span<platform::Variant> args) {
    if (event == "Progress" && !args.empty()) {
      const int pct = args[0].toByte();
      progress.update(pct, stepOf(pct));
    }
  };
  // A host form with the control on it, as any host converts.
  auto form = HostForm::make(HostForm::Kind::Form, 32, 32, platform::kBlack, services);
  const platform::ObjectRef control = form->AddControl("Pixmura1");
  const std::int32_t transparent =
      options.transparent ? colorRefOfHex(*options.transparent) : kDefaultTransperentRGB;
  std::array args{platform::Variant::String(options.input), platform::Variant::String(options.sprite),
                  platform::Variant::Long(transparent),
                  platform::Variant::Boolean(options.firstColor)};
  try {
    platform::invokeByName(control, "ConvertToSprite", platform::InvokeKind::Method, args);
  } catch (...) {
    progress.finish();
    form->unload();
    throw;
  }
  progress.finish();
  form->unload();
  std::cout << "transparent colour " << hexColor(args[2].toLong()) << '\n'
            << "wrote " << options.sprite << '\n'
            << "wrote " << MaskFileNameFor(options.sprite) << '\n';
  return 0;
}

}  // namespace pixmura::host
