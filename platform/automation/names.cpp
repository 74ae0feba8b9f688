/*
 * Compares names and shortens them for messages. Equality and order fold bytes through the same
 * function, which changes only A to Z and ignores the locale, so two names are equal exactly when
 * neither sorts before the other.
 */
#include "platform/automation/name_order.hpp"

#include <algorithm>

namespace pixmura::platform {
namespace {
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool continuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

bool namesEqual(std::string_view a, std::string_view b) noexcept {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return lower(x) == lower(y); });
}

bool namesLess(std::string_view a, std::string_view b) noexcept {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return lower(x) < lower(y); });
}

std::string nameInMessage(std::string_view name) {
  if (name.size() <= kNameInMessageBytes) return std::string(name);
  // A 300-byte name is cut at 96 and 204. Inside a character the head's cut moves back and the
  // tail's forward, so the pieces only shrink.
  std::size_t headEnd = kNameEndBytes;
  while (headEnd > 0 && continuesCharacter(name[headEnd])) --headEnd;
  std::size_t tailStart = name.size() - kNameEndBytes;
  while (tailStart < name.size() && continuesCharacter(name[tailStart])) ++tailStart;
  std::string shown(name.substr(0, headEnd));
  shown += "...";
  shown += name.substr(tailStart);
  return shown;
}

}  // namespace pixmura::platform
