// Placeholder until this subsystem is built; replaced by its owner.
#include "platform/automation/variant.hpp"

#include <stdexcept>

namespace pixmura::platform {

// The factories throw std::logic_error instead of returning some default value, so a caller stops
// at its first attempt to make a value here. The exception is not an AutomationError, so handlers
// for runtime errors such as Overflow let it pass.
Variant Variant::Null() { throw std::logic_error("not built yet"); }
Variant Variant::Missing() { throw std::logic_error("not built yet"); }
Variant Variant::Integer(std::int16_t) { throw std::logic_error("not built yet"); }
Variant Variant::Long(std::int32_t) { throw std::logic_error("not built yet"); }
Variant Variant::Single(float) { throw std::logic_error("not built yet"); }
Variant Variant::Double(double) { throw std::logic_error("not built yet"); }
Variant Variant::String(std::string) { throw std::logic_error("not built yet"); }
Variant Variant::Boolean(bool) { throw std::logic_error("not built yet"); }
Variant Variant::Byte(std::uint8_t) { throw std::logic_error("not built yet"); }
Variant Variant::Object(ObjectRef) { throw std::logic_error("not built yet"); }
Variant Variant::Picture(PictureRef) { throw std::logic_error("not built yet"); }
// The type query throws like the conversions below, so it cannot be used to choose a conversion
// beforehand.
VariantType Variant::type() const { throw std::logic_error("not built yet"); }
std::int16_t Variant::toInteger() const { throw std::logic_error("not built yet"); }
std::int32_t Variant::toLong() const { throw std::logic_error("not built yet"); }
float Variant::toSingle() const { throw std::logic_error("not built yet"); }
double Variant::toDouble() const { throw std::logic_error("not built yet"); }
std::uint8_t Variant::toByte() const { throw std::logic_error("not built yet"); }
bool Variant::toBoolean() const { throw std::logic_error("not built yet"); }
std::string Variant::toString() const { throw std::logic_error("not built yet"); }
ObjectRef Variant::toObject() const { throw std::logic_error("not built yet"); }
PictureRef Variant::toPicture() const { throw std::logic_error("not built yet"); }
// These three throw for any argument, in range or not: checkedAdd16(1, 2) ends the same way as a
// sum beyond 16 bits, so the exception says nothing about the numbers passed.
std::int16_t roundToInteger(double) { throw std::logic_error("not built yet"); }
std::int16_t checkedAdd16(std::int32_t, std::int32_t) { throw std::logic_error("not built yet"); }
std::int16_t checkedNarrow16(std::int64_t) { throw std::logic_error("not built yet"); }

}  // namespace pixmura::platform
