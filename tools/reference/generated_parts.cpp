/*
 * Replaces the text between marker lines of a page and finds where two pages part.
 * withPartsRenewed copies hand-written lines and, at an opening marker, swaps the old lines up to
 * the closing marker for the callback's text. Both functions split with linesOf, whose views point
 * into the caller's text.
 */
#include "tools/reference/generated_parts.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace pixmura::tools {

namespace {

constexpr std::string_view kOpening = "<!-- generated: ";
constexpr std::string_view kClosingOfOpening = " -->";
constexpr std::string_view kEnd = "<!-- end generated -->";

// A final line break adds no empty line: "a\nb\n" and "a\nb" both give two lines.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// The part's name when the line opens a generated part.
std::optional<std::string_view> openedPart(std::string_view line) {
  if (!line.starts_with(kOpening) || !line.ends_with(kClosingOfOpening)) return std::nullopt;
  line.remove_prefix(kOpening.size());
  line.remove_suffix(kClosingOfOpening.size());
  return line;
}

[[noreturn]] void fail(std::size_t line, const std::string& problem) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + problem);
}

}  // namespace

std::string withPartsRenewed(std::string_view page, const PartText& partText,
                             const std::vector<std::string>& required) {
  const auto lines = linesOf(page);
  std::string out;
  std::set<std::string, std::less<>> seen;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out.append(lines[i]).append("\n");
    const auto name = openedPart(lines[i]);
    if (!name) continue;
    const auto text = partText(*name);
    if (!text) fail(i + 1, "no generated part is called '" + std::string(*name) + "'");
    if (!seen.emplace(*name).second) fail(i + 1, "'" + std::string(*name) + "' comes twice");
    const auto end = std::find(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines.end(),
                               kEnd);
    if (end == lines.end()) fail(i + 1, "'" + std::string(*name) + "' is not closed by " +
                                            std::string(kEnd));
    // The part's text must end in a line break itself, or the closing marker would join its last
    // line and no longer be found on the next run.
    out.append(*text).append(kEnd).append("\n");
    // The loop then steps past the closing marker: with markers at indexes 4 and 9, copying
    // resumes at 10.
    i = static_cast<std::size_t>(end - lines.begin());
  }
  for (const auto& name : required)
    if (!seen.contains(name))
      fail(lines.size(), "the page has no part '" + name + "' (add " + std::string(kOpening) +
                             name + std::string(kClosingOfOpening) + " and " + std::string(kEnd) +
                             " where it belongs)");
  return out;
}

std::size_t firstDifferentLine(std::string_view a, std::string_view b) {
  const auto left = linesOf(a);
  const auto right = linesOf(b);
  const auto [l, r] = std::mismatch(left.begin(), left.end(), right.begin(), right.end());
  // linesOf hides a missing final line break, so it is compared here: "a" against "a\n" gives 2,
  // one past the last common line.
  if (l == left.end() && r == right.end() && a.ends_with('\n') == b.ends_with('\n')) return 0;
  return static_cast<std::size_t>(l - left.begin()) + 1;
}

}  // namespace pixmura::tools
