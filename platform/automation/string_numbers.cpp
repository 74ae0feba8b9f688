/*
 * Reads text as a Double, Single or Boolean in two steps: booleanWord looks for the two words, and
 * other text goes to the number parser, whose status checkedParse turns into a raised error.
 */
#include "platform/automation/string_numbers.hpp"

#include <optional>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/automation/variant.hpp"
#include "platform/automation/name_order.hpp"
#include "platform/automation/number_text.hpp"

namespace pixmura::platform {
namespace {

template <typename T>
T checkedParse(const ParsedNumber<T>& parsed) {
  if (parsed.status == NumberTextStatus::NotANumber) raiseRuntimeError(RuntimeError::TypeMismatch);
  if (parsed.status == NumberTextStatus::OutOfRange) raiseRuntimeError(RuntimeError::Overflow);
  return parsed.value;
}

// An empty result means the text is neither word, which differs from a found False, so callers
// test the optional before its value.
std::optional<bool> booleanWord(std::string_view text) {
  const std::string_view word = trimBlanks(text);
  if (namesEqual(word, "True")) return true;
  if (namesEqual(word, "False")) return false;
  return std::nullopt;
}

}  // namespace

double doubleOfString(std::string_view text) {
  if (const auto word = booleanWord(text)) return *word ? kTrue : kFalse;
  return checkedParse(parseDouble(text));
}

float singleOfString(std::string_view text) {
  if (const auto word = booleanWord(text)) return *word ? kTrue : kFalse;
  return checkedParse(parseSingle(text));
}

bool booleanOfString(std::string_view text) {
  if (const auto word = booleanWord(text)) return *word;
  // Compared without rounding: "0.4" is true, "0" false.
  return checkedParse(parseDouble(text)) != 0;
}

}  // namespace pixmura::platform
