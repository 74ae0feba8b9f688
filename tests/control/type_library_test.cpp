/*
 * Tests the control's type description in two ways: directly, through the in-memory library and
 * its lookup functions, and through the IDL printed from it. The printed text is compared with
 * checked-in files and searched for what differs between the dialects. Where widl is installed,
 * the text is also compiled in a temporary folder and the binary result read back by a small
 * parser kept here. Without widl those tests are skipped, so a run then covers only the
 * description and its printed form.
 */
#include "control/type_library.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pixmura/platform/hosting/guid.hpp"
#include "tests/support/temp_dir.hpp"

namespace pixmura::typelib {
namespace {

// Binary mode keeps line endings as they are on disk, so comparisons are byte for byte. A file
// that cannot be opened yields an empty string, not an error; callers that need the file must
// check for that.
std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first line where the two texts differ, both ways, for a readable failure.
std::string firstDifference(const std::string& actual, const std::string& expected) {
  std::istringstream a(actual), e(expected);
  std::string lineA, lineE;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreE = static_cast<bool>(std::getline(e, lineE));
    if (!moreA && !moreE) return "no difference";
    if (!moreA || !moreE || lineA != lineE)
      return "line " + std::to_string(line) + ": printed \"" + (moreA ? lineA : "<end>") +
             "\", expected \"" + (moreE ? lineE : "<end>") + "\"";
  }
}

// The whole interface description as hosts know it, as printed IDL checked in
// beside the test. After an intended change, print it again:
//   pixmura_print_idl > data/pixmura.idl
//   pixmura_print_idl --widl > data/pixmura_widl.idl
TEST(TypeLibraryIdl, PrintsTheCheckedInIdlInEachDialect) {
  const std::pair<IdlDialect, const char*> dialects[] = {{IdlDialect::Midl, "pixmura.idl"},
                                                         {IdlDialect::Widl, "pixmura_widl.idl"}};
  for (const auto& [dialect, file] : dialects) {
    SCOPED_TRACE(file);
    const std::string expected = contentOf(std::filesystem::path(PIXMURA_TEST_DATA_DIR) / file);
    ASSERT_FALSE(expected.empty()) << "missing " << file;
    const std::string printed = printIdl(dialect);
    // Compared inside EXPECT_TRUE so that a failure prints the first differing line instead of
    // both whole files.
    EXPECT_TRUE(printed == expected) << firstDifference(printed, expected);
  }
}

TEST(TypeLibrary, TheProgIdNamesTheLibraryAndTheClass) {
  EXPECT_EQ(progId(), std::string(pixmuraTypeLibrary().name) + "." +
                          std::string(controlClass().name));
}

TEST(TypeLibrary, TypesHaveDistinctWellFormedIdsAndTheShorthandsReachThem) {
  const TypeLibrary& lib = pixmuraTypeLibrary();
  EXPECT_TRUE(platform::Guid::parse(lib.guid)) << lib.guid;
  // The library's own id goes into the same set as those of the types. A repeat anywhere leaves
  // the set smaller than the number of types plus one.
  std::set<std::string> ids{std::string(lib.guid)};
  for (const TypeDescription& t : lib.types) {
    EXPECT_TRUE(platform::Guid::parse(t.guid)) << t.guid;
    ids.insert(std::string(t.guid));
  }
  EXPECT_EQ(ids.size(), lib.types.size() + 1);
  EXPECT_EQ(defaultInterface().kind, TypeKind::DualInterface);
  EXPECT_EQ(controlClass().kind, TypeKind::CoClass);
  EXPECT_EQ(eventInterface().kind, TypeKind::DispInterface);
  EXPECT_EQ(orderEnumeration().kind, TypeKind::Enumeration);
  EXPECT_EQ(controlClass().defaultInterface, defaultInterface().name);
  EXPECT_EQ(controlClass().defaultSource, eventInterface().name);
}

TEST(TypeLibrary, NamesFindDispIdsWithoutRegardToCase) {
  EXPECT_EQ(dispIdOfName("loadbitmap"), 0x60030003);
  EXPECT_EQ(dispIdOfName("SPRITEORDER"), 0x68030000);
  EXPECT_EQ(dispIdOfName("Progress"), std::nullopt);  // an event, not a member
  // The lookup takes the kind as well as the id, so an id asked for under a kind it does not have
  // finds nothing.
  EXPECT_EQ(findMember(0x68030001, MemberKind::PropertyPut)->kind, MemberKind::PropertyPut);
  EXPECT_EQ(findMember(0x60030002, MemberKind::PropertyGet), nullptr);
}

// MIDL gets the event interface's version and nonextensible; widl does not.
TEST(TypeLibraryIdl, OnlyMidlGetsTheEventInterfacesVersionAndNonextensible) {
  const std::string midl = printIdl(IdlDialect::Midl);
  // Cuts out the attribute list in front of the event interface by searching backwards: from the
  // interface's name to the nearest "uuid(", and from there to the bracket that opens the list.
  // Attributes of other types therefore cannot satisfy or spoil the checks.
  const auto eventBlock = [](const std::string& idl) {
    const auto end = idl.find("dispinterface __Pixmura {");
    const auto start = idl.rfind("[", idl.rfind("uuid(", end));
    return idl.substr(start, end - start);
  };
  EXPECT_NE(eventBlock(midl).find("nonextensible"), std::string::npos);
  EXPECT_NE(eventBlock(midl).find("version(1.0)"), std::string::npos);
  const std::string widl = printIdl(IdlDialect::Widl);
  EXPECT_EQ(eventBlock(widl).find("nonextensible"), std::string::npos);
  EXPECT_EQ(eventBlock(widl).find("version"), std::string::npos);
}

// An empty path from the build settings counts as not installed. Only the compiler itself is
// looked for on disk.
bool widlInstalled() {
  const std::filesystem::path widl = PIXMURA_WIDL, includes = PIXMURA_WINE_IDL_DIR;
  return !widl.empty() && !includes.empty() && std::filesystem::exists(widl);
}

// widl's exit status compiling the printed IDL into folder/pixmura.tlb; its
// messages go to folder/widl.log.
int compileWithWidl(const std::filesystem::path& folder) {
  const std::filesystem::path widl = PIXMURA_WIDL, includes = PIXMURA_WINE_IDL_DIR;
  const auto idl = folder / "pixmura.idl";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // widl opens the file.
  std::ofstream(idl) << printIdl(IdlDialect::Widl);
  const std::string stdole = PIXMURA_WINE_STDOLE_DIR;
  // Paths are quoted because they may contain spaces. The error stream is redirected after the
  // output stream, so both end up in the log that a failed assertion prints.
  const std::string command = "\"" + widl.string() + "\" -t -I \"" + includes.string() + "\"" +
                              (stdole.empty() ? "" : " -L \"" + stdole + "\"") + " -o \"" +
                              (folder / "pixmura.tlb").string() + "\" \"" +
                              idl.string() + "\" > \"" + (folder / "widl.log").string() + "\" 2>&1";
  return std::system(command.c_str());
}

constexpr const char* kNoWidl = "widl or the standard IDL files are not installed (scripts/setup.sh)";

TEST(TypeLibraryIdl, CompilesIntoATypeLibraryWithWidl) {
  if (!widlInstalled()) GTEST_SKIP() << kNoWidl;
  testing::TempDir dir;
  ASSERT_EQ(compileWithWidl(dir.path()), 0) << contentOf(dir.path() / "widl.log");
  const std::string library = contentOf(dir.path() / "pixmura.tlb");
  ASSERT_GE(library.size(), 4u);
  EXPECT_EQ(library.substr(0, 4), "MSFT");
  const TypeLibrary& lib = pixmuraTypeLibrary();
  std::vector<std::string_view> texts{lib.name, lib.helpString, lib.helpFile};
  for (const TypeDescription& t : lib.types) {
    texts.push_back(t.name);
    for (const Member& m : t.members) texts.insert(texts.end(), {m.name, m.helpString});
  }
  // The names and help strings are expected as plain text in the binary, so a substring search is
  // enough. An empty help string is found at offset 0 and passes.
  for (std::string_view text : texts)
    EXPECT_NE(library.find(text), std::string::npos) << text;
}

// The type infos of a compiled type library ("MSFT" format), in index order:
// their kinds and names as a type browser lists them.
struct CompiledType {
  int kind;  // 0 enumeration, 4 dispatch interface, 5 class, 6 alias, ...
  std::string name;
};

// Reads four bytes, lowest first, whatever the byte order of the machine: 00 01 00 00 gives 256.
// The cast to unsigned char stops bytes from 0x80 up from being sign-extended over the others.
std::int32_t int32At(const std::string& data, std::size_t offset) {
  if (offset + 4 > data.size()) throw std::out_of_range("past the end of the type library");
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(data[offset + i]);
  return static_cast<std::int32_t>(value);
}

// The segment table has no fixed place: it follows the header, an optional four-byte field
// announced by a flag, and one four-byte entry per type. With four types and no such field it
// starts at 84 + 16 = 100, so the entry of the name segment is at 100 + 7 * 16 = 212.
std::vector<CompiledType> compiledTypes(const std::string& data) {
  constexpr std::size_t kHeaderSize = 0x54, kSegmentSize = 16, kTypeInfoSize = 0x64;
  constexpr std::size_t kTypeInfoSegment = 0, kNameSegment = 7;
  const auto typeCount = static_cast<std::size_t>(int32At(data, 0x20));
  const bool helpDll = (int32At(data, 0x14) & 0x100) != 0;
  const std::size_t segments = kHeaderSize + (helpDll ? 4 : 0) + 4 * typeCount;
  const auto segmentStart = [&](std::size_t segment) {
    return static_cast<std::size_t>(int32At(data, segments + kSegmentSize * segment));
  };
  std::vector<CompiledType> types;
  for (std::size_t i = 0; i < typeCount; ++i) {
    const std::size_t info = segmentStart(kTypeInfoSegment) + kTypeInfoSize * i;
    // The type info holds its name as an offset into the name segment, not into the file. In the
    // name entry the low byte at 8 is the length and the characters start at 12.
    const std::size_t name =
        segmentStart(kNameSegment) + static_cast<std::size_t>(int32At(data, info + 0x34));
    const auto length = static_cast<std::size_t>(int32At(data, name + 8) & 0xFF);
    types.push_back({int32At(data, info) & 0xF, data.substr(name + 12, length)});
  }
  return types;
}

// The four type descriptions, the enumeration a true one under its own name
// (not an alias of an anonymous one), the default interface first.
TEST(TypeLibraryIdl, CompilesIntoTheFourTypeDescriptions) {
  if (!widlInstalled()) GTEST_SKIP() << kNoWidl;
  testing::TempDir dir;
  ASSERT_EQ(compileWithWidl(dir.path()), 0) << contentOf(dir.path() / "widl.log");
  const std::vector<CompiledType> types = compiledTypes(contentOf(dir.path() / "pixmura.tlb"));
  // Keyed by name, so this comparison ignores order and would merge repeated names; the size and
  // the first entry are checked separately below.
  std::map<std::string, int> kinds;
  for (const CompiledType& t : types) kinds[t.name] = t.kind;
  const std::map<std::string, int> expected{
      {"_Pixmura", 4}, {"Pixmura", 5}, {"__Pixmura", 4}, {"OrderConstants", 0}};
  EXPECT_EQ(kinds, expected);
  ASSERT_EQ(types.size(), 4u);
  EXPECT_EQ(types.front().name, "_Pixmura");
}

}  // namespace
}  // namespace pixmura::typelib
