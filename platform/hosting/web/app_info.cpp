#include "platform/hosting/app_info.hpp"

#include <emscripten.h>

#include "platform/hosting/web/app_folder.hpp"

namespace pixmura::platform::App {

namespace {

// A program run by node has its .wasm beside its .js; a page says where the
// module came from (setLibraryFile) before anything reads it.
EM_JS(int, moduleFileOfProgram, (char* text, int size), {
  const script = typeof __filename === "string" ? __filename : "/pixmura.js";
  const file = script.slice(0, script.lastIndexOf(".")) + ".wasm";
  stringToUTF8(file, text, size);
  return lengthBytesUTF8(file);
})

std::string& libraryFile() {
  static std::string file = [] {
    const int length = moduleFileOfProgram(nullptr, 0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    moduleFileOfProgram(text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
  }();
  return file;
}

}  // namespace

void setLibraryFile(std::string file) { libraryFile() = std::move(file); }

std::string LibraryFile() { return libraryFile(); }

std::string Path() {
  const std::string& file = libraryFile();
  const auto slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  // "file:///x.wasm" and "/x.wasm" lie in a root, which keeps its separator.
  const bool root = slash == 0 || file[slash - 1] == '/';
  return file.substr(0, root ? slash + 1 : slash);
}

}  // namespace pixmura::platform::App
