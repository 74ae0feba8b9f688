#include "platform/hosting/posix/text_property_bag.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/automation/number_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/automation/interface_boundary.hpp"
#include "platform/hosting/posix/text_lines.hpp"

namespace pixmura::platform {
namespace {

[[noreturn]] void invalidArgument() { raiseRuntimeError(RuntimeError::InvalidProcedureCall); }

bool isValidName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte != 0x7F && c != '=';
  });
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && namesEqual(text.substr(0, prefix.size()), prefix);
}

// ---- writing

constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          out += "\\x";
          out += kHexDigits[byte >> 4];
          out += kHexDigits[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string valueText(const Variant& value) {
  switch (value.type()) {
    case VariantType::Empty: return "Empty";
    case VariantType::Null: return "Null";
    case VariantType::Boolean:
    case VariantType::Integer: return value.toString();
    case VariantType::Long: return value.toString() + "&";
    case VariantType::Single: return value.toString() + "!";
    case VariantType::Double: return value.toString() + "#";
    case VariantType::Byte: return "CByte(" + value.toString() + ")";
    case VariantType::String: return quoted(value.toString());
    case VariantType::Object:
    case VariantType::Picture:
    case VariantType::Missing: break;
  }
  raiseRuntimeError(RuntimeError::TypeMismatch);
}

void checkWritable(std::string_view name, const Variant& value) {
  if (!isValidName(name)) invalidArgument();
  const VariantType type = value.type();
  if ((type == VariantType::Single || type == VariantType::Double) && !std::isfinite(value.toDouble()))
    invalidArgument();
  valueText(value);  // raises for the types the text form cannot hold
}

// ---- reading

std::optional<std::string> unquoted(std::string_view text) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
  const std::string_view body = text.substr(1, text.size() - 2);
  std::string out;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '"') return std::nullopt;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == body.size()) return std::nullopt;
    switch (body[i]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        unsigned byte = 0;
        const char* first = body.data() + i + 1;
        if (body.size() - i - 1 < 2) return std::nullopt;
        const auto result = std::from_chars(first, first + 2, byte, 16);
        if (result.ptr != first + 2) return std::nullopt;
        out += static_cast<char>(byte);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

// Digits with an optional leading "-", nothing else.
std::optional<std::int64_t> integerToken(std::string_view text) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  std::int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

template <typename T>
std::optional<T> integerIn(std::string_view text) {
  const auto value = integerToken(text);
  if (!value || *value < std::numeric_limits<T>::min() || *value > std::numeric_limits<T>::max())
    return std::nullopt;
  return static_cast<T>(*value);
}

// A decimal number as numberText writes it: no blanks, no "+", no "&H".
template <typename T>
std::optional<T> decimalToken(std::string_view text, ParsedNumber<T> (*parse)(std::string_view) noexcept) {
  if (text.empty() || text.front() == '&' || text.front() == '+' || std::any_of(text.begin(), text.end(), isBlank))
    return std::nullopt;
  const auto parsed = parse(text);
  if (parsed.status != NumberTextStatus::Ok) return std::nullopt;
  return parsed.value;
}

std::optional<Variant> suffixedNumber(std::string_view text) {
  const std::string_view body = text.substr(0, text.size() - 1);
  switch (text.back()) {
    case '&':
      if (const auto v = integerIn<std::int32_t>(body)) return Variant::Long(*v);
      return std::nullopt;
    case '!':
      if (const auto v = decimalToken<float>(body, parseSingle)) return Variant::Single(*v);
      return std::nullopt;
    case '#':
      if (const auto v = decimalToken<double>(body, parseDouble)) return Variant::Double(*v);
      return std::nullopt;
    default: return std::nullopt;
  }
}

std::optional<Variant> plainNumber(std::string_view text) {
  if (const auto v = integerIn<std::int16_t>(text)) return Variant::Integer(*v);
  if (const auto v = integerIn<std::int32_t>(text)) return Variant::Long(*v);
  if (integerToken(text)) return std::nullopt;
  if (const auto v = decimalToken<double>(text, parseDouble)) return Variant::Double(*v);
  return std::nullopt;
}

std::optional<Variant> parseValue(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '"') {
    if (auto s = unquoted(text)) return Variant::String(std::move(*s));
    return std::nullopt;
  }
  if (namesEqual(text, "True")) return Variant::Boolean(true);
  if (namesEqual(text, "False")) return Variant::Boolean(false);
  if (namesEqual(text, "Empty")) return Variant();
  if (namesEqual(text, "Null")) return Variant::Null();
  if (startsWithNoCase(text, "CByte(") && text.back() == ')') {
    if (const auto v = integerIn<std::uint8_t>(text.substr(6, text.size() - 7))) return Variant::Byte(*v);
    return std::nullopt;
  }
  if (auto number = suffixedNumber(text)) return number;
  return plainNumber(text);
}

}  // namespace

TextPropertyBag TextPropertyBag::parse(std::string_view text, std::string_view source) {
  return atInterface([&] {
    TextPropertyBag bag;
    forEachLine(text, [&](std::string_view line, std::size_t number) {
      line = trimBlanks(line);
      if (line.empty()) return;
      const std::size_t equals = line.find('=');
      const std::string_view name = trimBlanks(line.substr(0, std::min(equals, line.size())));
      auto value = equals == std::string_view::npos ? std::nullopt
                                                    : parseValue(trimBlanks(line.substr(equals + 1)));
      if (!isValidName(name) || !value || bag.entries_.contains(name))
        raiseAtLine(RuntimeError::InvalidProcedureCall, source, number);
      bag.entries_.emplace(name, std::move(*value));
    });
    return bag;
  });
}

std::string TextPropertyBag::text() const {
  std::string out;
  for (const auto& [name, value] : entries_) out += name + " = " + valueText(value) + "\n";
  return out;
}

Variant TextPropertyBag::ReadProperty(std::string_view name, const Variant& defaultValue) {
  const auto entry = entries_.find(name);
  return entry != entries_.end() ? entry->second : defaultValue;
}

void TextPropertyBag::WriteProperty(std::string_view name, const Variant& value, const Variant&) {
  checkWritable(name, value);
  const auto entry = entries_.find(name);
  if (entry != entries_.end()) entry->second = value;
  else entries_.emplace(name, value);
}

}  // namespace pixmura::platform
