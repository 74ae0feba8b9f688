#include "pixmura/platform/automation/variant.hpp"

#include <new>
#include <string>
#include <variant>

#include <cmath>
#include <limits>
#include <type_traits>

#include "platform/automation/number_rounding.hpp"
#include "platform/automation/number_text.hpp"
#include "platform/automation/string_numbers.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {
namespace {

template <typename A, typename B>
inline constexpr bool kIs = std::is_same_v<std::decay_t<A>, B>;

[[noreturn]] void typeMismatch() { raiseRuntimeError(RuntimeError::TypeMismatch); }
[[noreturn]] void overflow() { raiseRuntimeError(RuntimeError::Overflow); }
[[noreturn]] void invalidUseOfNull() { raiseRuntimeError(RuntimeError::InvalidUseOfNull); }

// Empty tags give Null and Missing alternatives of their own, distinct from std::monostate, which
// is Empty.
struct NullTag {};
struct MissingTag {};
// A type of its own is needed because Storage already has std::int16_t: access by type, as in
// emplace or std::get_if, does not compile when the type occurs twice.
struct BooleanValue {
  std::int16_t value;
};
// The alternatives stand in the order of VariantType.
using Storage = std::variant<std::monostate, NullTag, std::int16_t, std::int32_t, float, double,
                             std::string, BooleanValue, std::uint8_t, ObjectRef, PictureRef,
                             MissingTag>;

}  // namespace

struct Variant::Value {
  Storage storage;
};

// Valid only while a Value lives in storage_. std::launder is needed because a pointer to the
// bytes does not by itself point to the object built in them.
Variant::Value& Variant::value() noexcept { return *std::launder(reinterpret_cast<Value*>(storage_)); }
const Variant::Value& Variant::value() const noexcept {
  return *std::launder(reinterpret_cast<const Value*>(storage_));
}

Variant::Variant() noexcept {
  // An alternative that outgrows the bytes stops the build here instead of writing past them.
  // Alignment is compared with std::max_align_t, so storage_ has to be declared at least that
  // strictly aligned.
  static_assert(sizeof(Value) <= sizeof(storage_) && alignof(Value) <= alignof(std::max_align_t),
                "the value fits the storage a Variant sets aside");
  new (storage_) Value{};
}
Variant::Variant(const Variant& other) { new (storage_) Value(other.value()); }
// The source keeps its alternative with moved-from contents, so its type() is unchanged and its
// destructor still has a Value to end.
Variant::Variant(Variant&& other) noexcept { new (storage_) Value(std::move(other.value())); }
// Both sides already hold a Value, so this assigns rather than constructs; the std::variant
// releases the old contents, which a second placement new would leak.
Variant& Variant::operator=(const Variant& other) {
  value() = other.value();
  return *this;
}
Variant& Variant::operator=(Variant&& other) noexcept {
  value() = std::move(other.value());
  return *this;
}
// Raw bytes destroy nothing by themselves: without this call, strings and references would never
// be released.
Variant::~Variant() { value().~Value(); }

// Each factory builds the Empty value and replaces it; the members reach the storage.
Variant Variant::Null() { Variant v; v.value().storage.emplace<NullTag>(); return v; }
Variant Variant::Missing() { Variant v; v.value().storage.emplace<MissingTag>(); return v; }
Variant Variant::Integer(std::int16_t value) { Variant v; v.value().storage.emplace<std::int16_t>(value); return v; }
Variant Variant::Long(std::int32_t value) { Variant v; v.value().storage.emplace<std::int32_t>(value); return v; }
Variant Variant::Single(float value) { Variant v; v.value().storage.emplace<float>(value); return v; }
Variant Variant::Double(double value) { Variant v; v.value().storage.emplace<double>(value); return v; }
Variant Variant::String(std::string value) { Variant v; v.value().storage.emplace<std::string>(std::move(value)); return v; }
Variant Variant::Boolean(bool value) { Variant v; v.value().storage.emplace<BooleanValue>(BooleanValue{value ? kTrue : kFalse}); return v; }
Variant Variant::Byte(std::uint8_t value) { Variant v; v.value().storage.emplace<std::uint8_t>(value); return v; }
Variant Variant::Object(ObjectRef value) { Variant v; v.value().storage.emplace<ObjectRef>(std::move(value)); return v; }
Variant Variant::Picture(PictureRef value) { Variant v; v.value().storage.emplace<PictureRef>(std::move(value)); return v; }

// The cast relies on Storage and VariantType having the same order; the assertion can only catch a
// difference in length.
VariantType Variant::type() const {
  static_assert(std::variant_size_v<Storage> == static_cast<std::size_t>(VariantType::Missing) + 1,
                "one alternative for each VariantType");
  return static_cast<VariantType>(value().storage.index());
}

double Variant::toDouble() const {
  return std::visit(
      [](const auto& v) -> double {
        using T = std::decay_t<decltype(v)>;
        // One branch is compiled for each alternative. Those that raise need no return value,
        // because the raising functions are [[noreturn]].
        if constexpr (kIs<T, std::monostate>) return 0;
        else if constexpr (kIs<T, NullTag>) invalidUseOfNull();
        else if constexpr (kIs<T, BooleanValue>) return v.value;
        else if constexpr (kIs<T, std::string>) return doubleOfString(v);
        else if constexpr (std::is_arithmetic_v<T>) return static_cast<double>(v);
        else typeMismatch();
      },
      value().storage);
}

float Variant::toSingle() const {
  if (const auto* text = std::get_if<std::string>(&value().storage)) return singleOfString(*text);
  const double value = toDouble();
  // The cast is undefined for a finite value outside the Single range, so that case raises first.
  // Infinities and NaN convert as they are.
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) overflow();
  return static_cast<float>(value);
}

std::int16_t Variant::toInteger() const { return roundToInteger(toDouble()); }

// A Double holds each 32-bit integer exactly, so a stored Long comes back unchanged.
std::int32_t Variant::toLong() const {
  return static_cast<std::int32_t>(roundedInRange(toDouble(), std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max()));
}

std::uint8_t Variant::toByte() const {
  return static_cast<std::uint8_t>(roundedInRange(toDouble(), 0, 255));
}

bool Variant::toBoolean() const {
  if (const auto* text = std::get_if<std::string>(&value().storage)) return booleanOfString(*text);
  return toDouble() != 0;
}

std::string Variant::toString() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        // Empty gives empty text, where Null raises. A Single goes to numberText as a float, so
        // 0.1 does not show the extra digits of its Double value, and a Byte of 65 gives "65", not
        // a character.
        if constexpr (kIs<T, std::monostate>) return {};
        else if constexpr (kIs<T, NullTag>) invalidUseOfNull();
        else if constexpr (kIs<T, BooleanValue>) return v.value != 0 ? "True" : "False";
        else if constexpr (kIs<T, std::string>) return v;
        else if constexpr (std::is_floating_point_v<T>) return numberText(v);
        else if constexpr (std::is_integral_v<T>) return std::to_string(v);
        else typeMismatch();
      },
      value().storage);
}

ObjectRef Variant::toObject() const {
  if (std::holds_alternative<std::monostate>(value().storage)) return nullptr;
  if (const auto* object = std::get_if<ObjectRef>(&value().storage)) return *object;
  typeMismatch();
}

PictureRef Variant::toPicture() const {
  if (std::holds_alternative<std::monostate>(value().storage)) return nullptr;
  if (const auto* picture = std::get_if<PictureRef>(&value().storage)) return *picture;
  // Reached only when no picture is held: an object value with a null reference also means no
  // picture, and any other object raises.
  if (const auto* object = std::get_if<ObjectRef>(&value().storage); object && !*object) return nullptr;
  typeMismatch();
}

}  // namespace pixmura::platform
