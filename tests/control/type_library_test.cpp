#include "control/type_library.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>
#include <regex>
#include <set>
#include <sstream>

#include "pixmura/platform/hosting/guid.hpp"
#include "tests/support/temp_dir.hpp"

namespace pixmura::typelib {
namespace {

struct ExpectedMember {
  platform::DispId dispId;
  const char* name;
  MemberKind kind;
  std::int32_t helpContext;
  const char* helpString;
};

constexpr const char* kEnabledHelp =
    "Returns/sets a value that determines whether an object can respond to user-generated events.";
constexpr const char* kSpriteOrderHelp =
    "Sets whether the sprites is ordered (z-order) by its number or the order they are drawn in. "
    "Note that this applies to both sprites and bitmaps";

// The interface as hosts know it, in interface order.
const ExpectedMember kExpected[] = {
    {0x60030002, "Refresh", MemberKind::Method, 16,
     "This method repaints all the bitmaps and sprites, which are shown on the screen."},
    {0x60030003, "LoadBitmap", MemberKind::Method, 14,
     "Loads a bitmap into RAM in the slot BitmapNumber."},
    {0x60030004, "LoadSprite", MemberKind::Method, 15,
     "Loads a sprite into RAM in the slot SpriteNumber."},
    {0x60030005, "ConvertToSprite", MemberKind::Method, 11,
     "Converts a bitmap into a sprite with the the TransperentRGB color as transperent color."},
    {0x60030006, "ShowBitmap", MemberKind::Method, 20,
     "Shows a bitmap on the screen. (If the bitmap is already shown on the screen, it is removed "
     "and shown at the new placement)"},
    {0x60030007, "ShowSprite", MemberKind::Method, 21,
     "Shows a sprite on the screen. (If the sprite is already shown on the screen, it is removed "
     "and shown at the new placement)"},
    {0x60030008, "RemoveBitmap", MemberKind::Method, 17,
     "Removes a shown bitmap from the screen. (Removes only bitmaps shown with the ShowBitmap "
     "method!)"},
    {0x60030009, "RemoveSprite", MemberKind::Method, 18,
     "Removes a shown sprite from the screen. (Removes only sprites shown with the ShowSprite "
     "method!)"},
    {0x6003000A, "UnloadBitmap", MemberKind::Method, 22, "Unloads a bitmap from the memory."},
    {0x6003000B, "UnloadSprite", MemberKind::Method, 23, "Unloads a sprite from the memory."},
    {0x6003000C, "DrawBitmap", MemberKind::Method, 12,
     "Draws the bitmap relatet to the BitmapNumber. (Bitmaps drawn with DrawBitmap will not be "
     "repainted and not removed by the PixmuraControl)"},
    {0x6003000D, "DrawSprite", MemberKind::Method, 13,
     "Draws the sprite relatet to the SpriteNumber. (Sprites drawn with DrawSprite will not be "
     "repainted and not removed by the PixmuraControl)"},
    {0x68030001, "Enabled", MemberKind::PropertyGet, 0, kEnabledHelp},
    {0x68030001, "Enabled", MemberKind::PropertyPut, 0, kEnabledHelp},
    {0x60030015, "SetNewObject", MemberKind::Method, 19,
     "Sets the new object to be used for drawing"},
    {0x60030017, "About", MemberKind::Method, 10, "Shows the About Box"},
    {0x68030000, "SpriteOrder", MemberKind::PropertyGet, 5, kSpriteOrderHelp},
    {0x68030000, "SpriteOrder", MemberKind::PropertyPut, 5, kSpriteOrderHelp},
    {0x60030018, "TransferBitmap", MemberKind::Method, 24,
     "Works like the LoadBitmap method, but it takes the bitmap from an image/picturebox instead."},
    {0x60030019, "TransferSprite", MemberKind::Method, 25,
     "Works like the LoadSprite method, but it takes the sprite (bitmap and mask) from an "
     "image/picturebox instead."},
};

TEST(TypeLibrary, LibraryAttributes) {
  const TypeLibrary& lib = pixmuraTypeLibrary();
  EXPECT_EQ(lib.name, "PixmuraControl");
  EXPECT_EQ(lib.helpString, "Visual Basic PixmuraControl");
  EXPECT_EQ(lib.helpFile, "PixmuraHelp.hlp");
  EXPECT_EQ(lib.helpContext, 1);
  EXPECT_EQ(lib.majorVersion, 28);
  EXPECT_EQ(lib.minorVersion, 0);
  EXPECT_EQ(lib.lcid, 0x0409u);
  EXPECT_EQ(lib.flags, kLibraryFlagControl);
  EXPECT_EQ(progId(), "PixmuraControl.Pixmura");
}

TEST(TypeLibrary, FourTypesInOrderWithTheirFlagsAndDistinctStableIds) {
  const TypeLibrary& lib = pixmuraTypeLibrary();
  ASSERT_EQ(lib.types.size(), 4u);
  const std::pair<const char*, TypeKind> order[] = {{"_Pixmura", TypeKind::DualInterface},
                                                    {"Pixmura", TypeKind::CoClass},
                                                    {"__Pixmura", TypeKind::DispInterface},
                                                    {"OrderConstants", TypeKind::Enumeration}};
  std::set<std::string> ids{std::string(lib.guid)};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(lib.types[i].name, order[i].first);
    EXPECT_EQ(lib.types[i].kind, order[i].second);
    EXPECT_EQ(lib.types[i].majorVersion, 1);
    EXPECT_EQ(lib.types[i].minorVersion, 0);
    EXPECT_TRUE(platform::Guid::parse(lib.types[i].guid)) << lib.types[i].guid;
    ids.insert(std::string(lib.types[i].guid));
  }
  EXPECT_EQ(ids.size(), 5u);
  EXPECT_EQ(defaultInterface().guid, "4D0DAB75-7FC6-47EF-A4DE-4B475375C6DF");
  EXPECT_EQ(controlClass().guid, "E59ED12D-AF85-4F07-9AEC-FCBDF93B52C1");
  EXPECT_EQ(defaultInterface().flags, tfHidden | tfNonExtensible | tfDual | tfOleAutomation);
  EXPECT_EQ(controlClass().flags, tfControl);
  EXPECT_EQ(controlClass().defaultInterface, "_Pixmura");
  EXPECT_EQ(controlClass().defaultSource, "__Pixmura");
  EXPECT_EQ(eventInterface().flags, tfHidden | tfNonExtensible);
}

TEST(TypeLibrary, MembersInInterfaceOrderLetterForLetter) {
  const auto members = defaultInterface().members;
  ASSERT_EQ(members.size(), std::size(kExpected));
  for (std::size_t i = 0; i < members.size(); ++i) {
    SCOPED_TRACE(kExpected[i].name);
    EXPECT_EQ(members[i].dispId, kExpected[i].dispId);
    EXPECT_EQ(members[i].name, kExpected[i].name);
    EXPECT_EQ(members[i].kind, kExpected[i].kind);
    EXPECT_EQ(members[i].helpContext, kExpected[i].helpContext);
    EXPECT_EQ(members[i].helpString, kExpected[i].helpString);
  }
}

std::string signature(const Member& m) {
  std::string out;
  for (const Parameter& p : m.parameters) {
    out += std::string(p.name) + ":" + std::to_string(static_cast<int>(p.type)) +
           (p.byRef ? "&" : "") + (p.optional ? "?" : "");
    if (p.defaultValue) out += "=" + std::to_string(*p.defaultValue);
    out += " ";
  }
  if (m.result) out += "-> " + std::to_string(static_cast<int>(*m.result));
  return out;
}

TEST(TypeLibrary, ParametersWithTypesOptionalityAndDefaults) {
  using T = ParamType;
  auto code = [](T t) { return std::to_string(static_cast<int>(t)); };
  const std::string I = code(T::Integer), L = code(T::Long), S = code(T::String),
                    Bo = code(T::Boolean), O = code(T::Object), Pi = code(T::Picture),
                    Oc = code(T::OrderConstants);
  const std::string expected[] = {
      "",
      "BitmapNumber:" + I + "& BitmapFilename:" + S + "& ",
      "SpriteNumber:" + I + "& SpriteFilename:" + S + "& MaskFilename:" + S + "&? ",
      "BitmapFilename:" + S + "& SpriteFilename:" + S + "& TransperentRGB:" + L +
          "&?=16777215 UseFirstColor:" + Bo + "&?=0 ",
      "BitmapNumber:" + I + "& x:" + L + "& y:" + L + "& ",
      "SpriteNumber:" + I + "& x:" + L + "& y:" + L + "& ",
      "BitmapNumber:" + I + "& ",
      "SpriteNumber:" + I + "& ",
      "BitmapNumber:" + I + "& ",
      "SpriteNumber:" + I + "& ",
      "BitmapNumber:" + I + "& x:" + L + "& y:" + L + "& ",
      "SpriteNumber:" + I + "& x:" + L + "& y:" + L + "& ",
      "-> " + Bo,
      "Value:" + Bo + " ",
      "NewObject:" + O + "& ",
      "",
      "-> " + Oc,
      "Value:" + Oc + " ",
      "BitmapNumber:" + I + "& Bitmap:" + Pi + "& ",
      "SpriteNumber:" + I + "& Sprite:" + Pi + "& Mask:" + Pi + "& ",
  };
  const auto members = defaultInterface().members;
  ASSERT_EQ(members.size(), std::size(expected));
  for (std::size_t i = 0; i < members.size(); ++i)
    EXPECT_EQ(signature(members[i]), expected[i]) << members[i].name;
}

TEST(TypeLibrary, EventInterfaceAndEnumeration) {
  const auto events = eventInterface().members;
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].dispId, 1);
  EXPECT_EQ(events[0].name, "Progress");
  EXPECT_EQ(events[0].helpContext, 30);
  EXPECT_EQ(events[0].helpString, "");
  EXPECT_EQ(signature(events[0]),
            "Pct:" + std::to_string(static_cast<int>(ParamType::Byte)) + "& ");

  const auto values = orderEnumeration().enumerators;
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].name, "ocOrderByTime");
  EXPECT_EQ(values[0].value, 0);
  EXPECT_EQ(values[1].name, "ocOrderByNumber");
  EXPECT_EQ(values[1].value, 1);
}

TEST(TypeLibrary, NamesFindDispIdsWithoutRegardToCase) {
  EXPECT_EQ(dispIdOfName("loadbitmap"), 0x60030003);
  EXPECT_EQ(dispIdOfName("SPRITEORDER"), 0x68030000);
  EXPECT_EQ(dispIdOfName("Progress"), std::nullopt);  // an event, not a member
  EXPECT_EQ(findMember(0x68030001, MemberKind::PropertyPut)->kind, MemberKind::PropertyPut);
  EXPECT_EQ(findMember(0x60030002, MemberKind::PropertyGet), nullptr);
}

struct IdlMember {
  platform::DispId dispId;
  std::string kind;  // "", "propget", "propput"
  std::string helpString;
  std::int32_t helpContext;
  std::string name;
};

std::vector<IdlMember> membersOf(const std::string& idl) {
  static const std::regex member(
      R"re(\[id\((0x[0-9A-F]{8})\)(?:, (propget|propput))?(?:, helpstring\("((?:[^"\\]|\\.)*)"\))?, )re"
      R"re(helpcontext\((0x[0-9A-F]{8})\)\]\s*(?:HRESULT|void) (\w+)\()re");
  std::vector<IdlMember> found;
  for (auto it = std::sregex_iterator(idl.begin(), idl.end(), member); it != std::sregex_iterator();
       ++it) {
    const auto& m = *it;
    found.push_back({static_cast<platform::DispId>(std::stoul(m[1], nullptr, 16)), m[2], m[3],
                     static_cast<std::int32_t>(std::stoul(m[4], nullptr, 16)), m[5]});
  }
  return found;
}

std::string kindText(MemberKind kind) {
  return kind == MemberKind::PropertyGet   ? "propget"
         : kind == MemberKind::PropertyPut ? "propput"
                                           : "";
}

TEST(TypeLibraryIdl, MatchesTheInterfaceTableMemberForMember) {
  for (IdlDialect dialect : {IdlDialect::Midl, IdlDialect::Widl}) {
    const auto found = membersOf(printIdl(dialect));
    ASSERT_EQ(found.size(), std::size(kExpected) + 1);  // and Progress
    for (std::size_t i = 0; i < std::size(kExpected); ++i) {
      SCOPED_TRACE(kExpected[i].name);
      EXPECT_EQ(found[i].dispId, kExpected[i].dispId);
      EXPECT_EQ(found[i].kind, kindText(kExpected[i].kind));
      EXPECT_EQ(found[i].helpString, kExpected[i].helpString);
      EXPECT_EQ(found[i].helpContext, kExpected[i].helpContext);
      EXPECT_EQ(found[i].name, kExpected[i].name);
    }
    const IdlMember& progress = found.back();
    EXPECT_EQ(progress.dispId, 1);
    EXPECT_EQ(progress.name, "Progress");
    EXPECT_EQ(progress.helpContext, 30);
    EXPECT_EQ(progress.helpString, "");
  }
}

TEST(TypeLibraryIdl, CarriesTheLibraryAttributesAndTheDialectsDiffer) {
  const std::string midl = printIdl(IdlDialect::Midl);
  for (const char* piece :
       {"version(28.0)", "lcid(0x0409)", "helpstring(\"Visual Basic PixmuraControl\")",
        "helpfile(\"PixmuraHelp.hlp\")", "library PixmuraControl", "coclass Pixmura",
        "[default, source] dispinterface __Pixmura;", "ocOrderByNumber = 1",
        "[in, out, optional, defaultvalue(16777215)] long* TransperentRGB",
        "[in, out] unsigned char* Pct", "importlib(\"stdole2.tlb\")"})
    EXPECT_NE(midl.find(piece), std::string::npos) << piece;
  // MIDL gets the event interface's version and nonextensible; widl does not.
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

std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool widlInstalled() {
  const std::filesystem::path widl = PIXMURA_WIDL, includes = PIXMURA_WINE_IDL_DIR;
  return !widl.empty() && !includes.empty() && std::filesystem::exists(widl);
}

// widl's exit status compiling the printed IDL into folder/pixmura.tlb; its
// messages go to folder/widl.log.
int compileWithWidl(const std::filesystem::path& folder) {
  const std::filesystem::path widl = PIXMURA_WIDL, includes = PIXMURA_WINE_IDL_DIR;
  const auto idl = folder / "pixmura.idl";
  std::ofstream(idl) << printIdl(IdlDialect::Widl);
  const std::string command = "\"" + widl.string() + "\" -t -I \"" + includes.string() +
                              "\" -o \"" + (folder / "pixmura.tlb").string() + "\" \"" +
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
  for (const ExpectedMember& m : kExpected) {
    EXPECT_NE(library.find(m.name), std::string::npos) << m.name;
    EXPECT_NE(library.find(m.helpString), std::string::npos) << m.helpString;
  }
  for (const char* name : {"PixmuraControl", "_Pixmura", "__Pixmura", "OrderConstants", "Progress",
                           "Visual Basic PixmuraControl", "PixmuraHelp.hlp"})
    EXPECT_NE(library.find(name), std::string::npos) << name;
}

// The type infos of a compiled type library ("MSFT" format), in index order:
// their kinds and names as a type browser lists them.
struct CompiledType {
  int kind;  // 0 enumeration, 4 dispatch interface, 5 class, 6 alias, ...
  std::string name;
};

std::int32_t int32At(const std::string& data, std::size_t offset) {
  if (offset + 4 > data.size()) throw std::out_of_range("past the end of the type library");
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(data[offset + i]);
  return static_cast<std::int32_t>(value);
}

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
