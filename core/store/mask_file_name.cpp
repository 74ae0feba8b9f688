#include "core/store/mask_file_name.hpp"

#include "platform/hosting/app_info.hpp"

namespace pixmura::store {
namespace {

bool isFolderSeparator(char c) { return platform::App::FolderSeparators().find(c) != std::string_view::npos; }

}  // namespace

std::string MaskFileNameFor(std::string_view name) {
  // `length` counts the characters up to and including the one examined; the last
  // character of the name is examined only as a possible dot.
  for (std::size_t length = name.size(); length > 0; --length) {
    if (name[length - 1] == '.') return std::string(name.substr(0, length)) + "msk";
    if (length == 1 || isFolderSeparator(name[length - 2])) break;
  }
  return std::string(name) + ".msk";
}

}  // namespace pixmura::store
