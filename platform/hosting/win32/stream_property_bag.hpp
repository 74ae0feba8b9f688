#pragma once
// Persisted properties in a stream, for a container that keeps a control in
// one (IPersistStreamInit). The format is the library's own:
//   "PXPB", a 32-bit count, then per entry its UTF-8 name (32-bit length and
//   bytes), a 16-bit VariantType and the value: Integer and Boolean 16 bits,
//   Long 32, Single and Double IEEE, Byte 8, String a 32-bit length and UTF-8
//   bytes, Empty and Null nothing. All numbers little-endian.
// Names compare without regard to case; entries equal to their default are
// written all the same.
#include <objidl.h>

#include <cstdint>
#include <map>
#include <string>

#include "platform/hosting/property_bag.hpp"
#include "platform/automation/name_order.hpp"

namespace pixmura::platform {

class StreamPropertyBag final : public PropertyBag {
 public:
  StreamPropertyBag() = default;
  // Reads what save wrote: 321 "Invalid file format" for anything else, the
  // stream's own errors as they come.
  static StreamPropertyBag load(IStream& stream);
  void save(IStream& stream) const;
  // The bytes save writes.
  std::uint64_t size() const;

  Variant ReadProperty(std::string_view name, const Variant& defaultValue) override;
  // 13 "Type mismatch" for an object, a picture or a missing value.
  void WriteProperty(std::string_view name, const Variant& value, const Variant& defaultValue) override;

 private:
  std::map<std::string, Variant, NameLess> entries_;
};

}  // namespace pixmura::platform
