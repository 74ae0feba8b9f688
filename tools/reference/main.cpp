// Writes the generated parts of the control's reference page from the interface
// table, so the page cannot drift from the code:
//   pixmura_reference PAGE            prints the page with its parts renewed
//   pixmura_reference --update PAGE   renews them in the file
//   pixmura_reference --check PAGE    fails when the file is not what --update writes
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/reference/generated_parts.hpp"
#include "tools/reference/reference_parts.hpp"

namespace {

using namespace pixmura::tools;

constexpr int kUsage = 2;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

int check(const std::string& program, const std::string& path, const std::string& page,
          const std::string& renewed) {
  const std::size_t line = firstDifferentLine(page, renewed);
  if (line == 0) return 0;
  std::cerr << path << " differs from the interface table from line " << line
            << " on.\nRegenerate its generated parts with:\n  " << program << " --update "
            << path << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 3 ? argv[1] : "";
  if (!(argc == 2 || mode == "--check" || mode == "--update")) {
    std::cerr << "usage: pixmura_reference [--check | --update] PAGE\n";
    return kUsage;
  }
  const std::string path = argv[argc - 1];
  try {
    const std::string page = readFile(path);
    const std::string renewed = withPartsRenewed(
        page, [](std::string_view name) { return referencePart(name); }, referencePartNames());
    if (mode == "--check") return check(argv[0], path, page, renewed);
    if (mode == "--update") {
      if (renewed != page) writeFile(path, renewed);
      return 0;
    }
    std::cout << renewed;
    return std::cout.flush() ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << path << ": " << e.what() << "\n";
    return 1;
  }
}
