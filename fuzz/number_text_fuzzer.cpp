// Number text: the parser never reads past its text, a value it reads shows as
// a text that reads back as the same value, and a string coerced to a number
// raises nothing but an AutomationError.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/only_automation_errors.hpp"
#include "pixmura/platform/automation/variant.hpp"
#include "platform/automation/number_text.hpp"

namespace {

template <typename T>
void checkRoundTrip(pixmura::platform::ParsedNumber<T> parsed) {
  using pixmura::platform::NumberTextStatus;
  if (parsed.status != NumberTextStatus::Ok) return;
  if (!std::isfinite(parsed.value)) __builtin_trap();
  const T back = [&] {
    if constexpr (sizeof(T) == sizeof(double))
      return pixmura::platform::parseDouble(pixmura::platform::numberText(parsed.value)).value;
    else
      return pixmura::platform::parseSingle(pixmura::platform::numberText(parsed.value)).value;
  }();
  if (back != parsed.value) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkRoundTrip(pixmura::platform::parseDouble(text));
  checkRoundTrip(pixmura::platform::parseSingle(text));
  const auto value = pixmura::platform::Variant::String(std::string(text));
  pixmura::fuzzing::allowingAutomationErrors([&] { value.toDouble(); });
  pixmura::fuzzing::allowingAutomationErrors([&] { value.toInteger(); });
  pixmura::fuzzing::allowingAutomationErrors([&] { value.toBoolean(); });
  return 0;
}
