#pragma once
// How the control reports the failures it detects itself: numbers 1001 to 1004,
// the platform's default source, a fixed description, the help file beside the
// library and help contexts 40 to 43.
#include <cstdint>
#include <string>
#include <string_view>

namespace pixmura {

enum class ControlError : std::int32_t {
  NoSuchItem = 1001,        // help context 40
  NotShown = 1002,          // 41
  UnsuitableTarget = 1003,  // 42
  StillShown = 1004,        // 43
};

[[noreturn]] void raiseControlError(ControlError error, std::string description);

// An item number as the messages that name an item write it: " 5" for 5, "-2"
// for -2.
std::string itemNumberText(std::int32_t number);

// The help file's name, as the errors and the type library name it.
inline constexpr std::string_view kHelpFileName = "PixmuraHelp.hlp";

// The library's folder + separator + kHelpFileName; the separator is not
// doubled except at a root.
std::string helpFilePath();
// The same for a given folder, written as App::Path writes it.
std::string helpFileIn(std::string_view folder);

}  // namespace pixmura
