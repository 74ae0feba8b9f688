#include "tests/support/program_file.hpp"

#include <emscripten.h>

#include <string>

namespace pixmura::testing {

namespace {

// node runs the program's .js; its code is the .wasm beside it.
EM_JS(int, wasmBesideScript, (char* text, int size), {
  const file = __filename.slice(0, __filename.lastIndexOf(".")) + ".wasm";
  stringToUTF8(file, text, size);
  return lengthBytesUTF8(file);
})

}  // namespace

std::filesystem::path programFile() {
  const int length = wasmBesideScript(nullptr, 0);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  wasmBesideScript(text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return std::filesystem::canonical(text);
}

}  // namespace pixmura::testing
