#include "pixmura/platform/automation/variant.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include "platform/automation/names.hpp"
#include "platform/automation/number_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {
namespace {

template <typename A, typename B>
inline constexpr bool kIs = std::is_same_v<std::decay_t<A>, B>;

[[noreturn]] void typeMismatch() { raiseRuntimeError(RuntimeError::TypeMismatch); }
[[noreturn]] void overflow() { raiseRuntimeError(RuntimeError::Overflow); }
[[noreturn]] void invalidUseOfNull() { raiseRuntimeError(RuntimeError::InvalidUseOfNull); }

// Raises before the value is read, so a failed parse cannot pass for a number: "abc" is a type
// mismatch, "1E+999" an overflow.
template <typename T>
T checkedParse(const ParsedNumber<T>& parsed) {
  if (parsed.status == NumberTextStatus::NotANumber) typeMismatch();
  if (parsed.status == NumberTextStatus::OutOfRange) overflow();
  return parsed.value;
}

// "True" and "False" stand for the Boolean numbers -1 and 0 wherever a number is read.
std::optional<bool> booleanWord(std::string_view text) {
  const std::string_view word = trimBlanks(text);
  if (namesEqual(word, "True")) return true;
  if (namesEqual(word, "False")) return false;
  return std::nullopt;
}

double numberFromString(std::string_view text) {
  if (const auto word = booleanWord(text)) return *word ? kTrue : kFalse;
  return checkedParse(parseDouble(text));
}

// std::floor goes toward negative infinity, so the fraction is not negative below zero either, and
// a tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2 because its floor,
// -3, is odd. NaN and infinities fail both comparisons and leave the last line unchanged.
double roundHalfToEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction > 0.5) return floor + 1;
  if (fraction < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

// The rounded value when it lies in [low, high]; NaN never does.
double roundedInRange(double value, double low, double high) {
  const double rounded = roundHalfToEven(value);
  // The negated form matters: NaN fails both comparisons and so raises too. Callers cast the
  // result to an integer type, which is undefined for NaN or a value that does not fit.
  if (!(rounded >= low && rounded <= high)) overflow();
  return rounded;
}

}  // namespace

Variant Variant::Null() { return Variant(NullTag{}); }
Variant Variant::Missing() { return Variant(MissingTag{}); }
// std::in_place_type names the alternative, so the type stored is the factory's and not one picked
// by the converting constructor.
Variant Variant::Integer(std::int16_t value) { return Variant(Storage(std::in_place_type<std::int16_t>, value)); }
Variant Variant::Long(std::int32_t value) { return Variant(Storage(std::in_place_type<std::int32_t>, value)); }
Variant Variant::Single(float value) { return Variant(Storage(std::in_place_type<float>, value)); }
Variant Variant::Double(double value) { return Variant(Storage(std::in_place_type<double>, value)); }
Variant Variant::String(std::string value) { return Variant(Storage(std::move(value))); }
// BooleanValue keeps the number apart from an Integer of the same value, so toString can give
// "True" instead of "-1".
Variant Variant::Boolean(bool value) { return Variant(BooleanValue{value ? kTrue : kFalse}); }
Variant Variant::Byte(std::uint8_t value) { return Variant(Storage(std::in_place_type<std::uint8_t>, value)); }
Variant Variant::Object(ObjectRef value) { return Variant(Storage(std::move(value))); }
Variant Variant::Picture(PictureRef value) { return Variant(Storage(std::move(value))); }

// The index is the enumerator. The assertion compares only the count, so reordering either list
// means reordering the other.
VariantType Variant::type() const {
  static_assert(std::variant_size_v<Storage> == static_cast<std::size_t>(VariantType::Missing) + 1,
                "the alternatives stand in the order of VariantType");
  return static_cast<VariantType>(storage_.index());
}

double Variant::toDouble() const {
  return std::visit(
      [](const auto& v) -> double {
        using T = std::decay_t<decltype(v)>;
        // Empty counts as 0. Missing, objects and pictures match no test here and end in the type
        // mismatch.
        if constexpr (kIs<T, std::monostate>) return 0;
        else if constexpr (kIs<T, NullTag>) invalidUseOfNull();
        else if constexpr (kIs<T, BooleanValue>) return v.value;
        else if constexpr (kIs<T, std::string>) return numberFromString(v);
        else if constexpr (std::is_arithmetic_v<T>) return static_cast<double>(v);
        else typeMismatch();
      },
      storage_);
}

float Variant::toSingle() const {
  if (const auto* text = std::get_if<std::string>(&storage_)) {
    if (const auto word = booleanWord(*text)) return *word ? kTrue : kFalse;
    // Parsed as a Single at once, since going through Double would round the text twice.
    return checkedParse(parseSingle(*text));
  }
  const double value = toDouble();
  // A finite value beyond the Single range, such as 1E+39, must raise before the cast; infinities
  // and NaN pass through.
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) overflow();
  return static_cast<float>(value);
}

std::int16_t Variant::toInteger() const { return roundToInteger(toDouble()); }

std::int32_t Variant::toLong() const {
  return static_cast<std::int32_t>(roundedInRange(toDouble(), std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max()));
}

// The range applies after rounding: -0.5 becomes 0 and passes, 255.5 becomes 256 and overflows,
// and True overflows as -1.
std::uint8_t Variant::toByte() const {
  return static_cast<std::uint8_t>(roundedInRange(toDouble(), 0, 255));
}

// Nothing is rounded, so 0.4 is true.
bool Variant::toBoolean() const {
  if (const auto* text = std::get_if<std::string>(&storage_)) {
    if (const auto word = booleanWord(*text)) return *word;
    return checkedParse(parseDouble(*text)) != 0;
  }
  return toDouble() != 0;
}

std::string Variant::toString() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (kIs<T, std::monostate>) return {};
        else if constexpr (kIs<T, NullTag>) invalidUseOfNull();
        else if constexpr (kIs<T, BooleanValue>) return v.value != 0 ? "True" : "False";
        else if constexpr (kIs<T, std::string>) return v;
        else if constexpr (std::is_floating_point_v<T>) return numberText(v);
        else if constexpr (std::is_integral_v<T>) return std::to_string(v);
        else typeMismatch();
      },
      storage_);
}

ObjectRef Variant::toObject() const {
  if (std::holds_alternative<std::monostate>(storage_)) return nullptr;
  if (const auto* object = std::get_if<ObjectRef>(&storage_)) return *object;
  typeMismatch();
}

PictureRef Variant::toPicture() const {
  if (std::holds_alternative<std::monostate>(storage_)) return nullptr;
  if (const auto* picture = std::get_if<PictureRef>(&storage_)) return *picture;
  // An object value holding a null reference counts as no picture; a non-null object is a type
  // mismatch.
  if (const auto* object = std::get_if<ObjectRef>(&storage_); object && !*object) return nullptr;
  typeMismatch();
}

std::int16_t roundToInteger(double value) {
  return static_cast<std::int16_t>(roundedInRange(value, std::numeric_limits<std::int16_t>::min(),
                                                  std::numeric_limits<std::int16_t>::max()));
}

// The sum is formed in 64 bits, where two 32-bit operands cannot overflow, and only then checked
// against 16 bits.
std::int16_t checkedAdd16(std::int32_t a, std::int32_t b) {
  return checkedNarrow16(static_cast<std::int64_t>(a) + b);
}

std::int16_t checkedNarrow16(std::int64_t value) {
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
    overflow();
  return static_cast<std::int16_t>(value);
}

}  // namespace pixmura::platform
