// Pictures from memory, through the same boundary as LoadPicture: every input
// either decodes or is refused with an AutomationError; and the checks of the
// metafile headers the Windows build gives the system's pictures.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/only_automation_errors.hpp"
#include "platform/automation/interface_boundary.hpp"
#include "platform/pictures/portable/picture_codecs.hpp"
#include "platform/pictures/readers/metafile_header.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::byte> content(reinterpret_cast<const std::byte*>(data), size);
  pixmura::fuzzing::allowingAutomationErrors([&] {
    const auto picture =
        pixmura::platform::atInterface([&] { return pixmura::platform::decodePicture(content); });
    if (!picture || picture->width() < 1 || picture->height() < 1) __builtin_trap();
  });
  pixmura::fuzzing::allowingAutomationErrors(
      [&] { pixmura::platform::atInterface([&] { pixmura::platform::checkMetafileHeader(content); }); });
  return 0;
}
