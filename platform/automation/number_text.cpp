#include "platform/automation/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace pixmura::platform {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where the first significant digit of a decimal number stands, as a power of
// ten: tells an overflow from an underflow when the value does not fit.
struct DecimalShape {
  bool valid = false;
  int magnitude = 0;
};

DecimalShape scanDecimal(std::string_view s) {
  constexpr int kExponentCap = 100000;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  int digits = 0;
  int significantIntegerDigits = 0;
  int firstFractionSignificant = 0;  // 0 while none seen
  for (; i < s.size() && isDigit(s[i]); ++i, ++digits)
    if (significantIntegerDigits > 0 || s[i] != '0') ++significantIntegerDigits;
  if (i < s.size() && s[i] == '.') {
    int position = 0;
    for (++i; i < s.size() && isDigit(s[i]); ++i, ++digits) {
      --position;
      if (firstFractionSignificant == 0 && s[i] != '0') firstFractionSignificant = position;
    }
  }
  if (digits == 0) return {};
  int exponent = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i == s.size()) return {};
    for (; i < s.size() && isDigit(s[i]); ++i)
      if (exponent < kExponentCap) exponent = exponent * 10 + (s[i] - '0');
    if (negative) exponent = -exponent;
  }
  if (i != s.size()) return {};
  const int lead = significantIntegerDigits > 0 ? significantIntegerDigits - 1 : firstFractionSignificant;
  return {true, lead + exponent};
}

// "&H" and "&O" values, sign-extended from 16 or 32 bits.
template <typename T>
ParsedNumber<T> parseRadix(std::string_view digits, unsigned base) {
  if (digits.empty()) return {NumberTextStatus::NotANumber, T{}};
  std::uint64_t value = 0;
  for (char c : digits) {
    unsigned digit = 0;
    if (isDigit(c)) digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else return {NumberTextStatus::NotANumber, T{}};
    if (digit >= base) return {NumberTextStatus::NotANumber, T{}};
    if (value <= 0xFFFFFFFFu) value = value * base + digit;
  }
  if (value > 0xFFFFFFFFu) return {NumberTextStatus::OutOfRange, T{}};
  const std::int32_t signedValue =
      value <= 0xFFFFu ? static_cast<std::int16_t>(static_cast<std::uint16_t>(value))
                       : static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return {NumberTextStatus::Ok, static_cast<T>(signedValue)};
}

template <typename T>
ParsedNumber<T> parseNumber(std::string_view text) {
  const std::string_view s = trimBlanks(text);
  if (s.size() >= 2 && s[0] == '&') {
    if (s[1] == 'H' || s[1] == 'h') return parseRadix<T>(s.substr(2), 16);
    if (s[1] == 'O' || s[1] == 'o') return parseRadix<T>(s.substr(2), 8);
    return {NumberTextStatus::NotANumber, T{}};
  }
  const DecimalShape shape = scanDecimal(s);
  if (!shape.valid) return {NumberTextStatus::NotANumber, T{}};
  const std::string_view digits = s[0] == '+' ? s.substr(1) : s;
  T value{};
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (result.ec == std::errc::result_out_of_range)
    return shape.magnitude >= 0 ? ParsedNumber<T>{NumberTextStatus::OutOfRange, T{}}
                                : ParsedNumber<T>{NumberTextStatus::Ok, T{}};
  if (result.ec != std::errc{} || result.ptr != digits.data() + digits.size())
    return {NumberTextStatus::NotANumber, T{}};
  return {NumberTextStatus::Ok, value};
}

template <typename T>
std::string formatNumber(T value) {
  char buffer[64];
  if (value == 0) return "0";  // also -0
  if (!std::isfinite(value)) {
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return {buffer, end};
  }
  // Shortest round-trip digits, then laid out the way a client shows numbers.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 std::chars_format::scientific).ptr;
  const std::string_view sci(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t e = sci.find('e');
  std::string text;
  std::string digits;
  for (char c : sci.substr(0, e)) {
    if (c == '-') text += '-';
    else if (isDigit(c)) digits += c;
  }
  int exponent = 0;
  std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
  if (exponent >= -5 && exponent < 15) {
    if (exponent < 0) return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) return text + digits + std::string(integerDigits - digits.size(), '0');
    return text + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
  }
  text += digits.substr(0, 1);
  if (digits.size() > 1) text += "." + digits.substr(1);
  text += exponent < 0 ? "E-" : "E+";
  const int absolute = exponent < 0 ? -exponent : exponent;
  if (absolute < 10) text += '0';
  return text + std::to_string(absolute);
}

}  // namespace

bool isBlank(char c) noexcept { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text) noexcept {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

ParsedNumber<double> parseDouble(std::string_view text) noexcept { return parseNumber<double>(text); }
ParsedNumber<float> parseSingle(std::string_view text) noexcept { return parseNumber<float>(text); }

std::string numberText(double value) { return formatNumber(value); }
std::string numberText(float value) { return formatNumber(value); }

}  // namespace pixmura::platform
