// Pictures from memory, through the same boundary as LoadPicture: every input
// either decodes or is refused with an AutomationError.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/only_automation_errors.hpp"
#include "platform/automation/interface_boundary.hpp"
#include "platform/pictures/portable/picture_codecs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::byte> content(reinterpret_cast<const std::byte*>(data), size);
  pixmura::fuzzing::allowingAutomationErrors([&] {
    const auto picture =
        pixmura::platform::atInterface([&] { return pixmura::platform::decodePicture(content); });
    if (!picture || picture->width() < 1 || picture->height() < 1) __builtin_trap();
  });
  return 0;
}
