/*
 * Converts GUIDs between their text form and their fields. Parsing first reduces the text to 32
 * digit values, then assembles each field from a range of them, so all syntax checks are over
 * before a field is filled.
 */
#include "pixmura/platform/hosting/guid.hpp"

#include <cstdio>

namespace pixmura::platform {

namespace {

std::optional<std::uint8_t> hexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  return std::nullopt;
}

// The 32 hex digits in order, or nothing when the dashes or digits are wrong.
std::optional<std::array<std::uint8_t, 32>> digitsOf(std::string_view text) {
  // Braces are optional but must come as a pair: 38 characters with them, 36 without. A lone brace
  // fails one of the two length checks or the digit check.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() != 36) return std::nullopt;
  std::array<std::uint8_t, 32> digits{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Four of the 36 places are dashes, which leaves exactly 32 digits, so n never runs past the
    // array.
    const bool dashPlace = i == 8 || i == 13 || i == 18 || i == 23;
    if (dashPlace) {
      if (text[i] != '-') return std::nullopt;
      continue;
    }
    const auto digit = hexDigit(text[i]);
    if (!digit) return std::nullopt;
    digits[n++] = *digit;
  }
  return digits;
}

std::uint32_t valueOf(const std::array<std::uint8_t, 32>& digits, std::size_t first,
                      std::size_t count) {
  std::uint32_t value = 0;
  // The most significant digit comes first: 1 and F give 1 * 16 + 15 = 31. Up to 8 digits fit the
  // 32-bit value.
  for (std::size_t i = first; i < first + count; ++i) value = (value << 4) | digits[i];
  return value;
}

}  // namespace

std::optional<Guid> Guid::parse(std::string_view text) noexcept {
  const auto digits = digitsOf(text);
  if (!digits) return std::nullopt;
  Guid guid;
  guid.data1 = valueOf(*digits, 0, 8);
  guid.data2 = static_cast<std::uint16_t>(valueOf(*digits, 8, 4));
  guid.data3 = static_cast<std::uint16_t>(valueOf(*digits, 12, 4));
  // The last 16 digits make 8 bytes, two digits each: byte 7 comes from digits 30 and 31.
  for (std::size_t i = 0; i < 8; ++i)
    guid.data4[i] = static_cast<std::uint8_t>(valueOf(*digits, 16 + 2 * i, 2));
  return guid;
}

std::string Guid::text() const {
  // The text takes 38 characters and a terminating null.
  char out[40];
  std::snprintf(out, sizeof out, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2,
                data3, data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6],
                data4[7]);
  return out;
}

}  // namespace pixmura::platform
