#pragma once
// Automation values with the coercions an automation client expects.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pixmura/config/export.hpp"
#include "pixmura/platform/automation/object_refs.hpp"

namespace pixmura::platform {

enum class VariantType {
  Empty, Null, Integer, Long, Single, Double, String, Boolean, Byte, Object, Picture,
  Missing,  // an optional argument the caller left out
};

// Automation Booleans are 16 bits: true is -1, false 0.
inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

// A value of one of the types below. Its representation is the platform's own.
class PIXMURA_API Variant {
 public:
  Variant() noexcept;  // Empty
  Variant(const Variant& other);
  Variant(Variant&& other) noexcept;
  Variant& operator=(const Variant& other);
  Variant& operator=(Variant&& other) noexcept;
  ~Variant();

  static Variant Null();
  static Variant Missing();
  static Variant Integer(std::int16_t value);
  static Variant Long(std::int32_t value);
  static Variant Single(float value);
  static Variant Double(double value);
  static Variant String(std::string value);
  static Variant Boolean(bool value);
  static Variant Byte(std::uint8_t value);
  static Variant Object(ObjectRef value);  // a null reference is the object Nothing
  static Variant Picture(PictureRef value);

  VariantType type() const;
  bool isMissing() const { return type() == VariantType::Missing; }

  // Numeric conversions round halves to even and raise 6 "Overflow" out of range;
  // a string that is not a number raises 13 "Type mismatch"; Null raises 94.
  std::int16_t toInteger() const;
  std::int32_t toLong() const;
  float toSingle() const;
  double toDouble() const;
  std::uint8_t toByte() const;
  bool toBoolean() const;
  std::string toString() const;  // Booleans as "True" / "False"
  ObjectRef toObject() const;    // 13 unless Object (Nothing gives null)
  PictureRef toPicture() const;  // 13 unless Picture or Nothing

 private:
  struct Value;  // the backend's representation, built in place in the storage
  PIXMURA_LOCAL Value& value() noexcept;
  PIXMURA_LOCAL const Value& value() const noexcept;

  alignas(std::max_align_t) unsigned char storage_[48];
};

}  // namespace pixmura::platform
