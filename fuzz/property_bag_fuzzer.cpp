// The text property bag: any text is read or refused, and what it reads writes
// a text that reads back as the same bag.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/only_automation_errors.hpp"
#include "platform/hosting/posix/text_property_bag.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using pixmura::platform::TextPropertyBag;
  pixmura::fuzzing::allowingAutomationErrors([&] {
    const std::string written = TextPropertyBag::parse(text).text();
    if (TextPropertyBag::parse(written).text() != written) __builtin_trap();
  });
  return 0;
}
