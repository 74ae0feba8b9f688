// What the library tells a host about itself, as the public API gives it.
#include "pixmura/control/library.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "core/control/type_library.hpp"
#include "pixmura/control/library_exports.hpp"
#include "platform/hosting/class_registry.hpp"
#include "tests/support/temp_dir.hpp"

namespace pixmura {
namespace {

// Only id 1 names an event; other ids, negative ones included, give an empty name instead of an
// error.
TEST(LibraryApi, EventNamesByDispId) {
  const struct {
    platform::DispId id;
    const char* name;
  } cases[] = {{1, "Progress"}, {0, ""}, {2, ""}, {-1, ""}, {0x60030002, ""}};
  for (const auto& c : cases) EXPECT_EQ(eventName(c.id), c.name) << c.id;
}

TEST(LibraryApi, EachDialectIsTheTablesOwn) {
  EXPECT_EQ(printIdl(IdlDialect::Midl), typelib::printIdl(typelib::IdlDialect::Midl));
  EXPECT_EQ(printIdl(IdlDialect::Widl), typelib::printIdl(typelib::IdlDialect::Widl));
}

// The expected members come from the type library tables, so a member added there must also turn
// up in the listing.
TEST(LibraryApi, TheListingShowsEveryMemberWithItsDispId) {
  const std::string listing = interfaceListing();
  EXPECT_NE(listing.find("  class PixmuraControl.Pixmura\n"), std::string::npos) << listing;
  for (const auto* type : {&typelib::defaultInterface(), &typelib::eventInterface()})
    for (const auto& member : type->members) {
      // "0x", eight digits and the closing null take 11 of the 16 bytes.
      char dispId[16];
      std::snprintf(dispId, sizeof dispId, "0x%08X", static_cast<unsigned>(member.dispId));
      EXPECT_NE(listing.find(std::string(dispId) + "  "), std::string::npos) << member.name;
      // The blank before and the parenthesis after keep a name from matching as part of a longer
      // one.
      EXPECT_NE(listing.find(" " + std::string(member.name) + "("), std::string::npos)
          << member.name;
    }
}

// Only a dot in the last path part starts an extension. "ship.bmp" has its extension replaced,
// while "gfx.old/ship" gets ".msk" appended because its dot belongs to the folder; a backslash
// ends a folder just as a slash does.
TEST(LibraryApi, MaskFilesFollowTheStoresRule) {
  EXPECT_EQ(MaskFileNameFor("ship.bmp"), "ship.msk");
  EXPECT_EQ(MaskFileNameFor("gfx.old/ship"), "gfx.old/ship.msk");
  EXPECT_EQ(MaskFileNameFor("C:\\gfx.v2\\ship"), "C:\\gfx.v2\\ship.msk");
}

// The host asks whether the registry names the library it runs with: the file
// registration writes is the one the library names as its own.
TEST(LibraryApi, RegistrationNamesTheLibrarysOwnFile) {
  // The registry is pointed at a file in a temporary folder before the first lookup, so the test
  // starts with no entry and leaves the user's own registry alone.
  testing::TempDir dir;
  ::setenv("PIXMURA_REGISTRY", dir.file("registry").c_str(), 1);
  EXPECT_EQ(platform::registeredServer(progId()), std::nullopt);
  ASSERT_EQ(DllRegisterServer(), platform::HResult::Ok);
  EXPECT_EQ(platform::registeredServer(progId()), libraryFile());
  EXPECT_TRUE(std::filesystem::path(libraryFile()).is_absolute());
  EXPECT_TRUE(std::filesystem::exists(libraryFile()));
  ASSERT_EQ(DllUnregisterServer(), platform::HResult::Ok);
  EXPECT_EQ(platform::registeredServer(progId()), std::nullopt);
  ::unsetenv("PIXMURA_REGISTRY");
}

}  // namespace
}  // namespace pixmura
