#pragma once
// The portable platform's own property bag, with a text form a host can save and
// load again (one "Name = value" line per entry). Entries equal to their default
// are written all the same. Names compare without regard to case; a name is a run
// of printable characters without blanks or "=".
//
// Text form, one entry per line, in name order; each value carries its type:
//   Enabled = True          Boolean (True / False)
//   Count = 7               Integer
//   SpriteOrder = 7&        Long
//   Ratio = 1.5!            Single
//   Scale = 0.1#            Double
//   Pct = CByte(200)        Byte
//   Caption = "a \"b\"\n"   String; escapes \" \\ \n \r \t \xHH
//   Tag = Empty             Empty (also Null)
// Reading also takes blank lines, blanks around "=", CR LF line ends, a plain
// integer beyond 16 bits as Long and a plain decimal number as Double.
#include <map>
#include <string>
#include <string_view>

#include "platform/hosting/property_bag.hpp"
#include "platform/automation/name_order.hpp"

namespace pixmura::platform {

class TextPropertyBag final : public PropertyBag {
 public:
  TextPropertyBag() = default;
  // A line that is not "Name = value", or a name given twice, raises
  // 5 "Invalid procedure call or argument" naming the source and the line
  // ("Invalid procedure call or argument: form.txt, line 2").
  static TextPropertyBag parse(std::string_view text, std::string_view source = "property bag");
  std::string text() const;

  Variant ReadProperty(std::string_view name, const Variant& defaultValue) override;
  // Raises 5 for a name the text form cannot hold and for an infinite or NaN
  // number, 13 "Type mismatch" for an object, a picture or a missing value.
  void WriteProperty(std::string_view name, const Variant& value,
                     const Variant& defaultValue) override;

 private:
  std::map<std::string, Variant, NameLess> entries_;
};

}  // namespace pixmura::platform
