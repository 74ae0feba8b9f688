#include "platform/automation/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace pixmura::platform {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number reduced to what decides its value: its significant digits,
// from the first non-zero one to the last (a decimal point may stand among
// them), and the power of ten of the first. Exact for any length: positions
// and exponents are counted in 64 bits, the exponent saturating far beyond
// any text's length.
struct DecimalShape {
  bool valid = false;
  bool negative = false;
  std::string_view significant;  // empty for zero
  std::int64_t magnitude = 0;
};

std::size_t digitsFrom(std::string_view s, std::size_t i) {
  while (i < s.size() && isDigit(s[i])) ++i;
  return i;
}

std::int64_t exponentOf(std::string_view digits) {
  constexpr std::int64_t kCap = 100'000'000'000'000'000;  // times 10 still fits
  std::int64_t exponent = 0;
  for (char c : digits)
    if (exponent < kCap) exponent = exponent * 10 + (c - '0');
  return exponent;
}

DecimalShape scanDecimal(std::string_view s) {
  DecimalShape shape;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) shape.negative = s[i++] == '-';
  const std::size_t integerStart = i;
  const std::size_t integerEnd = digitsFrom(s, i);
  std::size_t mantissaEnd = integerEnd;
  if (mantissaEnd < s.size() && s[mantissaEnd] == '.') mantissaEnd = digitsFrom(s, mantissaEnd + 1);
  const std::string_view mantissa = s.substr(integerStart, mantissaEnd - integerStart);
  if (mantissa.find_first_of("0123456789") == std::string_view::npos) return {};
  i = mantissaEnd;
  std::int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t exponentEnd = digitsFrom(s, i);
    if (exponentEnd == i) return {};
    exponent = exponentOf(s.substr(i, exponentEnd - i));
    if (negative) exponent = -exponent;
    i = exponentEnd;
  }
  if (i != s.size()) return {};
  shape.valid = true;
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return shape;
  const std::size_t last = mantissa.find_last_of("123456789");
  shape.significant = mantissa.substr(first, last - first + 1);
  const auto integerDigits = static_cast<std::int64_t>(integerEnd - integerStart);
  // The first significant digit's place: counted from the decimal point, which
  // it stands before or after.
  const auto place = static_cast<std::int64_t>(first);
  shape.magnitude = (place < integerDigits ? integerDigits - 1 - place : integerDigits - place) + exponent;
  return shape;
}

// Past this many significant digits only whether more follow can change the
// rounding of a double (it needs at most 767), so one digit "1" stands for them.
constexpr std::size_t kKeptDigits = 800;
// Beyond these powers of ten nothing is in range of a double, nor above zero.
constexpr std::int64_t kLargestMagnitude = 400;
constexpr std::int64_t kSmallestMagnitude = -400;

// "-d.ddd...e-123", the number's value written in few enough characters.
struct ShortDecimal {
  char text[kKeptDigits + 32];
  std::size_t size = 0;
  void put(char c) { text[size++] = c; }
};

ShortDecimal shortDecimalOf(const DecimalShape& shape) {
  ShortDecimal out;
  if (shape.negative) out.put('-');
  std::size_t kept = 0;
  for (char c : shape.significant) {
    if (c == '.') continue;
    if (kept == 1) out.put('.');
    if (kept++ == kKeptDigits) {
      out.put('1');
      break;
    }
    out.put(c);
  }
  out.put('e');
  const auto end = std::to_chars(out.text + out.size, out.text + sizeof out.text, shape.magnitude).ptr;
  out.size = static_cast<std::size_t>(end - out.text);
  return out;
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

// Floating-point text goes through the C library, which every toolchain has
// (libc++ 13 has no floating-point to_chars or from_chars); both read and
// write correctly rounded.
template <typename T>
T readFloating(const char* text) {
  if constexpr (std::is_same_v<T, float>) return std::strtof(text, nullptr);
  else return std::strtod(text, nullptr);
}

// The fewest digits that read back as the value, as to_chars writes them.
template <typename T>
std::string_view shortestScientific(T value, char (&buffer)[64]) {
  for (int precision = 0;; ++precision) {
    const int size = std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
    if (precision + 1 >= std::numeric_limits<T>::max_digits10 || readFloating<T>(buffer) == value)
      return {buffer, static_cast<std::size_t>(size)};
  }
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
  if (shape.significant.empty()) return {NumberTextStatus::Ok, shape.negative ? -T{} : T{}};
  if (shape.magnitude > kLargestMagnitude) return {NumberTextStatus::OutOfRange, T{}};
  if (shape.magnitude < kSmallestMagnitude) return {NumberTextStatus::Ok, T{}};
  const ShortDecimal digits = shortDecimalOf(shape);
  const T value = readFloating<T>(std::string(digits.text, digits.size).c_str());
  // Non-zero digits read as infinity or zero lie beyond the type's range.
  if (std::isinf(value) || value == 0)
    return shape.magnitude >= 0 ? ParsedNumber<T>{NumberTextStatus::OutOfRange, T{}}
                                : ParsedNumber<T>{NumberTextStatus::Ok, T{}};
  return {NumberTextStatus::Ok, value};
}

template <typename T>
std::string formatNumber(T value) {
  char buffer[64];
  if (value == 0) return "0";  // also -0
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Shortest round-trip digits, then laid out the way a client shows numbers.
  const std::string_view sci = shortestScientific(value, buffer);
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
