// The registry file: any text is read or refused, and what it reads writes a
// text that reads back as the same entries.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/only_automation_errors.hpp"
#include "platform/hosting/posix/registry_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using pixmura::platform::RegistryFile;
  pixmura::fuzzing::allowingAutomationErrors([&] {
    const RegistryFile registry = RegistryFile::parse(text);
    const RegistryFile again = RegistryFile::parse(registry.text());
    if (again.text() != registry.text() || again.size() != registry.size()) __builtin_trap();
  });
  return 0;
}
