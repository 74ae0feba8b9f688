#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "host/commands.hpp"
#include "host/model/form.hpp"
#include "host/progress_display.hpp"
#include "host/report/error_report.hpp"
#include "host/target_check.hpp"
#include "pixmura/control/library.hpp"
#include "pixmura/control/pixmura_interface.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::host {

namespace {

const char* stepOf(int pct) { return pct < kSpritePassPercent ? "sprite" : "mask"; }

std::string hexColor(std::int32_t colorRef) {
  char text[8];
  // A COLORREF has red in its low byte, so 0x0080FF gives "FF8000". The masks hold each part to
  // two digits, which with the final zero fit the buffer.
  std::snprintf(text, sizeof text, "%02X%02X%02X", colorRef & 0xFF, (colorRef >> 8) & 0xFF,
                (colorRef >> 16) & 0xFF);
  return text;
}

volatile std::sig_atomic_t interruptedBy = 0;

extern "C" void noteInterrupt(int signal) { interruptedBy = signal; }

// Ctrl-C and SIGTERM end the conversion at its next row, never inside the writing
// of a file: the file being written is finished and renamed into place, so no
// temporary file is left beside it.
class InterruptWatch {
 public:
  InterruptWatch() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) previous_[i] = std::signal(kSignals[i], noteInterrupt);
  }
  ~InterruptWatch() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) std::signal(kSignals[i], previous_[i]);
  }
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  static bool interrupted() { return interruptedBy != 0; }
  // Ends the program as the signal would have, so that a shell sees it.
  [[noreturn]] static void endAsInterrupted() {
    const int signal = interruptedBy;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
  }

 private:
  static constexpr std::array kSignals{SIGINT, SIGTERM};
  std::array<void (*)(int), kSignals.size()> previous_{};
};

struct ConversionInterrupted {};

// A file that is absent or whose time cannot be read gives no value instead of an error, and two
// such results compare equal.
std::optional<std::filesystem::file_time_type> writtenAt(const std::string& path) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  return time;
}

// The control reads the input, writes the sprite file, reads the input again and
// writes the mask: which of the files an error is about, from what it is and
// whether the sprite file has been written.
class ConversionFiles {
 public:
  explicit ConversionFiles(const ConvertOptions& options)
      : input_(options.input), sprite_(options.sprite), mask_(MaskFileNameFor(options.sprite)),
        spriteWrittenAt_(writtenAt(sprite_)) {}

  const std::string& sprite() const { return sprite_; }
  const std::string& mask() const { return mask_; }

  // Both targets first, so that a conversion that starts can write both.
  void checkTargets() const {
    about(sprite_, [this] { checkCanWrite(sprite_); });
    about(mask_, [this] { checkCanWrite(mask_); });
  }

  const std::string& fileOf(const platform::AutomationError& error) const {
    const auto number = static_cast<platform::RuntimeError>(error.Number());
    if (number == platform::RuntimeError::FileNotFound ||
        number == platform::RuntimeError::InvalidPicture || !progressSeen)
      return input_;
    return spriteWritten() ? mask_ : sprite_;
  }

  bool spriteWritten() const { return progressSeen && writtenAt(sprite_) != spriteWrittenAt_; }

  bool progressSeen = false;

 private:
  std::string input_, sprite_, mask_;
  // Declared after sprite_, since members are initialised in this order and its value is read from
  // that path.
  std::optional<std::filesystem::file_time_type> spriteWrittenAt_;
};

}  // namespace

std::int32_t colorRefOfHex(const std::string& rrggbb) {
  const auto value = static_cast<std::uint32_t>(std::stoul(rrggbb, nullptr, 16));
  // Red and blue change places and green stays: "FF8000" is read as 0xFF8000 and becomes 0x0080FF.
  return static_cast<std::int32_t>(((value >> 16) & 0xFF) | (value & 0xFF00) |
                                   ((value & 0xFF) << 16));
}

int runConvert(const ConvertOptions& options) {
  ConversionFiles files(options);
  files.checkTargets();
  if (!hasBmpExtension(files.sprite()))
    printWarning(files.sprite() + " is written as a BMP picture, whatever its name says");
  ProgressDisplay progress(ProgressDisplay::styleFor(options.quiet, STDOUT_FILENO), std::cout,
                           terminalColumns(STDOUT_FILENO));
  const InterruptWatch interrupts;
  auto services = std::make_shared<FormServices>();
  services->onEvent = [&progress, &files](const std::string&, const std::string& event,
                                          std::span<platform::Variant> args) {
    if (InterruptWatch::interrupted()) throw ConversionInterrupted{};
    if (event == "Progress" && !args.empty()) {
      files.progressSeen = true;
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
  const auto finish = [&] {
    progress.finish();
    form->unload();
  };
  // However the interrupt comes back through the control, the flag tells it.
  const auto reportInterrupt = [&] {
    if (!InterruptWatch::interrupted()) return;
    printError(files.spriteWritten() ? "conversion interrupted: " + files.sprite() +
                                           " was written, " + files.mask() + " was not"
                                     : "conversion interrupted: nothing was written");
    InterruptWatch::endAsInterrupted();
  };
  try {
    platform::invokeByName(control, "ConvertToSprite", platform::InvokeKind::Method, args);
  } catch (const platform::AutomationError& e) {
    finish();
    reportInterrupt();
    throw ErrorAbout(e, files.fileOf(e));
  } catch (...) {
    finish();
    reportInterrupt();
    throw;
  }
  finish();
  std::cout << "transparent colour " << hexColor(args[2].toLong()) << '\n'
            << "wrote " << files.sprite() << '\n'
            << "wrote " << files.mask() << '\n';
  return 0;
}

}  // namespace pixmura::host
