#pragma once
// Globally unique identifiers of classes, interfaces and libraries.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pixmura/config/export.hpp"

namespace pixmura::platform {

struct PIXMURA_API Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};

  // "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", with or without braces, any case.
  static std::optional<Guid> parse(std::string_view text) noexcept;
  // The registry form: braces, upper case.
  std::string text() const;

  bool operator==(const Guid&) const = default;
};

}  // namespace pixmura::platform
