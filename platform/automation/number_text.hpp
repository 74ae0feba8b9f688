#pragma once
// Numbers as an automation client types and shows them.
#include <string>
#include <string_view>

namespace pixmura::platform {

enum class NumberTextStatus { Ok, NotANumber, OutOfRange };

template <typename T>
struct ParsedNumber {
  NumberTextStatus status;
  T value;
};

// Accepts blanks around the number, a sign, digits with one decimal point and an
// exponent ("-1.5E+3"), or "&H" / "&O" digits. Hexadecimal and octal values up to
// 16 bits are read as 16-bit signed (so "&HFFFF" is -1), up to 32 bits as 32-bit
// signed. A value too small for the type reads as 0. Exact for text of any
// length: correctly rounded, and out of range only when the value is. Does not
// allocate.
ParsedNumber<double> parseDouble(std::string_view text) noexcept;
ParsedNumber<float> parseSingle(std::string_view text) noexcept;

// The shortest text that reads back as the same value: "1.5", "3", "1E+20",
// "1.25E-07". Fixed notation for decimal exponents -5..14.
std::string numberText(double value);
std::string numberText(float value);

bool isBlank(char c) noexcept;
std::string_view trimBlanks(std::string_view text) noexcept;

}  // namespace pixmura::platform
