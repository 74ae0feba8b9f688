// The library's public description of itself, read from the interface table.
#include "pixmura/control/library.hpp"

#include "core/about/about_box.hpp"
#include "core/control/type_library.hpp"
#include "platform/hosting/app_info.hpp"
#include "core/store/mask_file_name.hpp"

namespace pixmura {

std::string_view progId() { return typelib::progId(); }

// The table keeps GUIDs bare, so the braces are added here.
std::string classId() { return "{" + std::string(typelib::controlClass().guid) + "}"; }

std::string libraryFile() { return platform::App::LibraryFile(); }

// The public IdlDialect and the one in typelib are separate types. Every value but Widl ends up as
// Midl.
std::string printIdl(IdlDialect dialect) {
  return typelib::printIdl(dialect == IdlDialect::Widl ? typelib::IdlDialect::Widl
                                                       : typelib::IdlDialect::Midl);
}

// Searches the event interface only, so an id found just among the methods or properties gives an
// empty string.
std::string eventName(platform::DispId id) {
  for (const auto& member : typelib::eventInterface().members)
    if (member.dispId == id) return std::string(member.name);
  return {};
}

std::string MaskFileNameFor(std::string_view spriteFilename) {
  return store::MaskFileNameFor(spriteFilename);
}

std::unique_ptr<platform::DialogWindow> loadedAboutBox() { return about::loadedCopy(); }

}  // namespace pixmura
