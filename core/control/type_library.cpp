/*
 * Constant tables hold everything known about the control's automation interface, and both member
 * lookup and the printed IDL text are drawn from them. Parameter arrays feed the member table, the
 * member tables feed the four type descriptions, and those feed the library record, each level
 * holding spans into the one below. Lookup by DISPID or name scans the default interface's members
 * and leads to an entry whose lambda unpacks coerced arguments and calls the control. Printing
 * walks the library record downwards, each helper returning a piece of text that its caller joins
 * on. Nothing changes at run time, so there is no set-up step.
 */
#include "core/control/type_library.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/control/by_reference.hpp"
#include "core/state/error_convention.hpp"
#include "pixmura/control/pixmura.hpp"
#include "platform/automation/name_order.hpp"

namespace pixmura::typelib {

namespace {

using P = Parameter;
using T = ParamType;
using K = MemberKind;
using platform::Variant;
using Control = PixmuraInterface;
using Args = std::span<Variant>;

// Stable identifiers: hosts compiled against one build keep working with the next.
constexpr std::string_view kLibraryGuid = "1768244F-3EE3-4359-A028-B0AC2DD3C4E9";
constexpr std::string_view kDefaultInterfaceGuid = "4D0DAB75-7FC6-47EF-A4DE-4B475375C6DF";
constexpr std::string_view kClassGuid = "E59ED12D-AF85-4F07-9AEC-FCBDF93B52C1";
constexpr std::string_view kEventInterfaceGuid = "564065AF-B8E3-47F8-A1F9-424EC1D4A538";
constexpr std::string_view kEnumerationGuid = "2910BC1A-92B8-4117-BBA3-2150D766F6BE";

// The arrays are named constants because the member table stores spans into them, so they must
// outlive it. Trailing fields left out take the defaults of Parameter: by reference, required, no
// recorded default, not written.
constexpr std::array<P, 2> kLoadBitmap{
    {{"BitmapNumber", T::Integer}, {"BitmapFilename", T::String}}};
// MaskFilename is optional but has no recorded default, so its IDL carries "optional" without a
// "defaultvalue".
constexpr std::array<P, 3> kLoadSprite{{{"SpriteNumber", T::Integer},
                                        {"SpriteFilename", T::String},
                                        {"MaskFilename", T::String, true, true}}};
// TransperentRGB is the one parameter marked as written, because a conversion can replace the
// colour with the one it found. The 0 for UseFirstColor is a real recorded default, not an absent
// one, and is printed as defaultvalue(0).
constexpr std::array<P, 4> kConvertToSprite{
    {{"BitmapFilename", T::String},
     {"SpriteFilename", T::String},
     {"TransperentRGB", T::Long, true, true, kDefaultTransperentRGB, true},
     {"UseFirstColor", T::Boolean, true, true, 0}}};
constexpr std::array<P, 3> kBitmapAt{
    {{"BitmapNumber", T::Integer}, {"x", T::Long}, {"y", T::Long}}};
constexpr std::array<P, 3> kSpriteAt{
    {{"SpriteNumber", T::Integer}, {"x", T::Long}, {"y", T::Long}}};
constexpr std::array<P, 1> kBitmapNumber{{{"BitmapNumber", T::Integer}}};
constexpr std::array<P, 1> kSpriteNumber{{{"SpriteNumber", T::Integer}}};
// The false turns off by-reference passing: a property put takes its value directly, printed as
// "[in] VARIANT_BOOL Value".
constexpr std::array<P, 1> kEnabledValue{{{"Value", T::Boolean, false}}};
constexpr std::array<P, 1> kNewObject{{{"NewObject", T::Object}}};
constexpr std::array<P, 1> kOrderValue{{{"Value", T::OrderConstants, false}}};
constexpr std::array<P, 2> kTransferBitmap{{{"BitmapNumber", T::Integer}, {"Bitmap", T::Picture}}};
constexpr std::array<P, 3> kTransferSprite{
    {{"SpriteNumber", T::Integer}, {"Sprite", T::Picture}, {"Mask", T::Picture}}};

constexpr std::string_view kEnabledHelp =
    "Returns/sets a value that determines whether an object can respond to user-generated events.";
constexpr std::string_view kSpriteOrderHelp =
    "Sets whether the sprites is ordered (z-order) by its number or the order they are drawn in. "
    "Note that this applies to both sprites and bitmaps";

// The result of members that return nothing. The lambdas join it to a void call with the comma
// operator, which runs the control's member first and then yields this empty Variant.
Variant none() { return Variant(); }

// Each member with the call of its C++ member behind it.
constexpr std::array<Member, 20> kMembers{{
    {0x60030002, "Refresh", K::Method, {}, std::nullopt, 16,
     "This method repaints all the bitmaps and sprites, which are shown on the screen.",
     [](Control& c, Args) { return c.Refresh(), none(); }},
    {0x60030003, "LoadBitmap", K::Method, kLoadBitmap, std::nullopt, 14,
     "Loads a bitmap into RAM in the slot BitmapNumber.",
     [](Control& c, Args a) { return c.LoadBitmap(a[0].toInteger(), a[1].toString()), none(); }},
    {0x60030004, "LoadSprite", K::Method, kLoadSprite, std::nullopt, 15,
     "Loads a sprite into RAM in the slot SpriteNumber.",
     [](Control& c, Args a) {
       // The mask name is read even though it is optional, so the span must hold one slot for each
       // declared parameter, including those the host left out.
       return c.LoadSprite(a[0].toInteger(), a[1].toString(), a[2].toString()), none();
     }},
    {0x60030005, "ConvertToSprite", K::Method, kConvertToSprite, std::nullopt, 11,
     "Converts a bitmap into a sprite with the the TransperentRGB color as transperent color.",
     [](Control& c, Args a) {
       // The control takes the colour by reference as a 32-bit integer, which a Variant slot
       // cannot supply, so a local stands in for it. The first lambda puts what is left in the
       // local back into a[2] as a Long, and that slot is what the host's by-reference argument
       // receives.
       std::int32_t transparent = a[2].toLong();
       keepingWhatIsLeft(
           transparent, [&](std::int32_t v) { a[2] = Variant::Long(v); },
           [&] {
             c.ConvertToSprite(a[0].toString(), a[1].toString(), transparent, a[3].toBoolean());
           });
       return none();
     }},
    {0x60030006, "ShowBitmap", K::Method, kBitmapAt, std::nullopt, 20,
     "Shows a bitmap on the screen. (If the bitmap is already shown on the screen, it is removed "
     "and shown at the new placement)",
     [](Control& c, Args a) {
       return c.ShowBitmap(a[0].toInteger(), a[1].toLong(), a[2].toLong()), none();
     }},
    {0x60030007, "ShowSprite", K::Method, kSpriteAt, std::nullopt, 21,
     "Shows a sprite on the screen. (If the sprite is already shown on the screen, it is removed "
     "and shown at the new placement)",
     [](Control& c, Args a) {
       return c.ShowSprite(a[0].toInteger(), a[1].toLong(), a[2].toLong()), none();
     }},
    {0x60030008, "RemoveBitmap", K::Method, kBitmapNumber, std::nullopt, 17,
     "Removes a shown bitmap from the screen. (Removes only bitmaps shown with the ShowBitmap "
     "method!)",
     [](Control& c, Args a) { return c.RemoveBitmap(a[0].toInteger()), none(); }},
    {0x60030009, "RemoveSprite", K::Method, kSpriteNumber, std::nullopt, 18,
     "Removes a shown sprite from the screen. (Removes only sprites shown with the ShowSprite "
     "method!)",
     [](Control& c, Args a) { return c.RemoveSprite(a[0].toInteger()), none(); }},
    {0x6003000A, "UnloadBitmap", K::Method, kBitmapNumber, std::nullopt, 22,
     "Unloads a bitmap from the memory.",
     [](Control& c, Args a) { return c.UnloadBitmap(a[0].toInteger()), none(); }},
    {0x6003000B, "UnloadSprite", K::Method, kSpriteNumber, std::nullopt, 23,
     "Unloads a sprite from the memory.",
     [](Control& c, Args a) { return c.UnloadSprite(a[0].toInteger()), none(); }},
    {0x6003000C, "DrawBitmap", K::Method, kBitmapAt, std::nullopt, 12,
     "Draws the bitmap relatet to the BitmapNumber. (Bitmaps drawn with DrawBitmap will not be "
     "repainted and not removed by the PixmuraControl)",
     [](Control& c, Args a) {
       return c.DrawBitmap(a[0].toInteger(), a[1].toLong(), a[2].toLong()), none();
     }},
    {0x6003000D, "DrawSprite", K::Method, kSpriteAt, std::nullopt, 13,
     "Draws the sprite relatet to the SpriteNumber. (Sprites drawn with DrawSprite will not be "
     "repainted and not removed by the PixmuraControl)",
     [](Control& c, Args a) {
       return c.DrawSprite(a[0].toInteger(), a[1].toLong(), a[2].toLong()), none();
     }},
    {0x68030001, "Enabled", K::PropertyGet, {}, T::Boolean, 0, kEnabledHelp,
     [](Control& c, Args) { return Variant::Boolean(c.Enabled()); }},
    {0x68030001, "Enabled", K::PropertyPut, kEnabledValue, std::nullopt, 0, kEnabledHelp,
     [](Control& c, Args a) { return c.Enabled(a[0].toBoolean()), none(); }},
    {0x60030015, "SetNewObject", K::Method, kNewObject, std::nullopt, 19,
     "Sets the new object to be used for drawing",
     [](Control& c, Args a) { return c.SetNewObject(a[0].toObject()), none(); }},
    {0x60030017, "About", K::Method, {}, std::nullopt, 10, "Shows the About Box",
     [](Control& c, Args) { return c.About(), none(); }},
    {0x68030000, "SpriteOrder", K::PropertyGet, {}, T::OrderConstants, 5, kSpriteOrderHelp,
     [](Control& c, Args) { return Variant::Long(c.SpriteOrder()); }},
    {0x68030000, "SpriteOrder", K::PropertyPut, kOrderValue, std::nullopt, 5, kSpriteOrderHelp,
     [](Control& c, Args a) {
       return c.SpriteOrder(static_cast<OrderConstants>(a[0].toLong())), none();
     }},
    {0x60030018, "TransferBitmap", K::Method, kTransferBitmap, std::nullopt, 24,
     "Works like the LoadBitmap method, but it takes the bitmap from an image/picturebox instead.",
     [](Control& c, Args a) {
       return c.TransferBitmap(a[0].toInteger(), a[1].toPicture()), none();
     }},
    {0x60030019, "TransferSprite", K::Method, kTransferSprite, std::nullopt, 25,
     "Works like the LoadSprite method, but it takes the sprite (bitmap and mask) from an "
     "image/picturebox instead.",
     [](Control& c, Args a) {
       return c.TransferSprite(a[0].toInteger(), a[1].toPicture(), a[2].toPicture()), none();
     }},
}};

// This also guards the array's size: if the declared count were larger than the number of entries,
// the spare ones would be filled with a null call and the build would stop here.
static_assert(std::all_of(kMembers.begin(), kMembers.end(), [](const Member& m) { return m.call != nullptr; }),
              "every member of the interface calls a member of the control");
// ConvertToSprite sets the present maximum with four parameters. A longer list needs a larger
// kMostParameters in the header.
static_assert(std::all_of(kMembers.begin(), kMembers.end(),
                          [](const Member& m) { return m.parameters.size() <= kMostParameters; }),
              "every member's arguments fit in a call's fixed array");

// Events have a table of their own, apart from kMembers, so the lookups by DISPID and by name do
// not find Progress. Its call stays null, and its empty help string leaves the helpstring
// attribute out of the IDL.
constexpr std::array<P, 1> kProgress{{{"Pct", T::Byte}}};
constexpr std::array<Member, 1> kEvents{
    {{kProgressDispId, "Progress", K::Method, kProgress, std::nullopt, 30, ""}}};

constexpr std::array<Enumerator, 2> kOrders{{{"ocOrderByTime", 0}, {"ocOrderByNumber", 1}}};

// The order is fixed in two ways: the accessors below pick entries by index, and the IDL prints
// the library's types in this sequence. The class refers to its two interfaces by name only, so
// those strings must match the names of the entries beside it.
constexpr std::array<TypeDescription, 4> kTypes{{
    {TypeKind::DualInterface, "_Pixmura", kDefaultInterfaceGuid, 1, 0,
     tfHidden | tfNonExtensible | tfDual | tfOleAutomation, kMembers},
    {TypeKind::CoClass, "Pixmura", kClassGuid, 1, 0, tfControl, {}, {}, "_Pixmura", "__Pixmura"},
    {TypeKind::DispInterface, "__Pixmura", kEventInterfaceGuid, 1, 0, tfHidden | tfNonExtensible,
     kEvents},
    {TypeKind::Enumeration, "OrderConstants", kEnumerationGuid, 1, 0, 0, {}, kOrders},
}};

// The library carries its own version, 28.0, separate from the 1.0 of each type in it. Both are
// printed, so a change to one does not carry over to the other.
constexpr TypeLibrary kLibrary{"PixmuraControl",
                               "Visual Basic PixmuraControl",
                               kHelpFileName,
                               1,
                               kLibraryGuid,
                               28,
                               0,
                               0x0409,
                               kLibraryFlagControl,
                               kTypes};

}  // namespace

// The references returned here and below point at constants with static storage, so callers may
// keep them for the life of the program and must not free them.
const TypeLibrary& pixmuraTypeLibrary() { return kLibrary; }
// The index is the entry's position in kTypes; moving an entry there means changing these four
// functions as well.
const TypeDescription& defaultInterface() { return kTypes[0]; }
const TypeDescription& controlClass() { return kTypes[1]; }
const TypeDescription& eventInterface() { return kTypes[2]; }
const TypeDescription& orderEnumeration() { return kTypes[3]; }
std::string_view progId() { return "PixmuraControl.Pixmura"; }

// A DISPID alone is ambiguous, since a property's get and put share one: 0x68030001 with
// PropertyPut finds the entry that sets Enabled, and with PropertyGet the one that reads it. With
// Method it finds nothing and the result is null.
const Member* findMember(platform::DispId id, MemberKind kind) {
  for (const Member& m : kMembers)
    if (m.dispId == id && m.kind == kind) return &m;
  return nullptr;
}

// The first match is enough: the two entries of a property share both name and DISPID, so either
// gives the same answer. A new get and put pair must keep to that. An unknown name gives nullopt.
std::optional<platform::DispId> dispIdOfName(std::string_view name) {
  for (const Member& m : kMembers)
    if (platform::namesEqual(m.name, name)) return m.dispId;
  return std::nullopt;
}

namespace {

// Pads to eight upper-case digits, so 16 becomes 0x00000010. The longest result is ten characters
// and the terminator, which fits the buffer. Callers cast signed values first, so a negative one
// prints as its two's complement: -1 gives 0xFFFFFFFF.
std::string hex8(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

// Makes an IDL string literal. Quotes and backslashes get a backslash in front, so a"b is written
// as "a\"b"; other characters, line breaks included, pass through unchanged.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string versionText(std::int16_t major, std::int16_t minor) {
  return std::to_string(major) + "." + std::to_string(minor);
}

// Integer is the 16-bit automation type and so maps to short, while Long is the 32-bit one. There
// is no default case: a new ParamType without a line here would be printed as VARIANT.
std::string_view idlType(ParamType type) {
  switch (type) {
    case ParamType::Integer:
      return "short";
    case ParamType::Long:
      return "long";
    case ParamType::String:
      return "BSTR";
    case ParamType::Boolean:
      return "VARIANT_BOOL";
    case ParamType::Byte:
      return "unsigned char";
    case ParamType::Object:
      return "IDispatch*";
    case ParamType::Picture:
      return "IPictureDisp*";
    case ParamType::OrderConstants:
      return "OrderConstants";
  }
  return "VARIANT";
}

// For UseFirstColor this gives "[in, out, optional, defaultvalue(0)] VARIANT_BOOL* UseFirstColor".
// The test on defaultValue asks whether one is recorded, not whether it is nonzero. By-reference
// passing adds one star to the type, so an object becomes IDispatch**.
std::string parameterIdl(const Parameter& p) {
  std::string attributes = p.byRef ? "in, out" : "in";
  if (p.optional) attributes += ", optional";
  if (p.defaultValue) attributes += ", defaultvalue(" + std::to_string(*p.defaultValue) + ")";
  return "[" + attributes + "] " + std::string(idlType(p.type)) + (p.byRef ? "* " : " ") +
         std::string(p.name);
}

// A plain method gets neither propget nor propput. The help context is printed even when it is 0,
// as for Enabled, whereas an empty help string drops its attribute.
std::string memberAttributes(const Member& m) {
  std::string out = "[id(" + hex8(static_cast<std::uint32_t>(m.dispId)) + ")";
  if (m.kind == MemberKind::PropertyGet) out += ", propget";
  if (m.kind == MemberKind::PropertyPut) out += ", propput";
  if (!m.helpString.empty()) out += ", helpstring(" + quoted(m.helpString) + ")";
  return out + ", helpcontext(" + hex8(static_cast<std::uint32_t>(m.helpContext)) + ")]";
}

// A separator goes in only when something is already there, so a member without parameters or
// result yields an empty string and prints as "Refresh()".
std::string parameterList(const Member& m) {
  std::string out;
  for (const Parameter& p : m.parameters) out += (out.empty() ? "" : ", ") + parameterIdl(p);
  // The result comes last because IDL requires the retval parameter to be the final one. The get
  // of Enabled therefore reads "[out, retval] VARIANT_BOOL* Value".
  if (m.result)
    out += (out.empty() ? "" : ", ") + std::string("[out, retval] ") +
           std::string(idlType(*m.result)) + "* " + std::string(kResultParameterName);
  return out;
}

// The caller chooses the return type, as it depends on the kind of interface: the event comes out
// as "void Progress([in, out] unsigned char* Pct);", while the default interface's members return
// HRESULT.
std::string memberIdl(const Member& m, std::string_view returnType) {
  return "    " + memberAttributes(m) + "\n    " + std::string(returnType) + " " +
         std::string(m.name) + "(" + parameterList(m) + ");\n";
}

// The uuid is the one attribute that is always present. Each optional one after it brings its own
// leading comma, so the list stays well formed whichever are left out; odl comes before it and
// brings a trailing comma instead.
std::string typeAttributes(const TypeDescription& t, IdlDialect dialect) {
  const bool dispatchOnly = t.kind == TypeKind::DispInterface;
  const bool widlDispatch = dispatchOnly && dialect == IdlDialect::Widl;
  std::string out = "  [\n";
  if (t.kind == TypeKind::DualInterface) out += "    odl,\n";
  out += "    uuid(" + std::string(t.guid) + ")";
  if (!widlDispatch) out += ",\n    version(" + versionText(t.majorVersion, t.minorVersion) + ")";
  if (t.flags & tfHidden) out += ",\n    hidden";
  if (t.flags & tfDual) out += ",\n    dual";
  if ((t.flags & tfNonExtensible) && !widlDispatch) out += ",\n    nonextensible";
  if (t.flags & tfOleAutomation) out += ",\n    oleautomation";
  if (t.flags & tfControl) out += ",\n    control";
  return out + "\n  ]\n";
}

// Members return HRESULT because a dual interface reports failure through the return value, which
// leaves a property's value to the retval parameter.
std::string interfaceIdl(const TypeDescription& t, IdlDialect dialect) {
  std::string out =
      typeAttributes(t, dialect) + "  interface " + std::string(t.name) + " : IDispatch {\n";
  for (const Member& m : t.members) out += memberIdl(m, "HRESULT");
  return out + "  };\n\n";
}

// The "source" mark means that the class calls this interface and its clients implement it. Both
// interfaces are printed by name, so they must already be declared at this point in the output.
std::string coclassIdl(const TypeDescription& t, IdlDialect dialect) {
  return typeAttributes(t, dialect) + "  coclass " + std::string(t.name) + " {\n" +
         "    [default] interface " + std::string(t.defaultInterface) + ";\n" +
         "    [default, source] dispinterface " + std::string(t.defaultSource) + ";\n  };\n\n";
}

// The properties section is printed empty, as everything in the member table is listed under
// methods.
std::string dispinterfaceIdl(const TypeDescription& t, IdlDialect dialect) {
  std::string out = typeAttributes(t, dialect) + "  dispinterface " + std::string(t.name) +
                    " {\n    properties:\n    methods:\n";
  for (const Member& m : t.members) out += memberIdl(m, "void");
  return out + "  };\n\n";
}

// The enumeration is used by the default interface, so it is declared ahead of
// the library block; the library takes it in by reference. Its tag carries the
// name: an anonymous one would reach the library as an alias of an enumeration
// with a generated name.
std::string enumerationIdl(const TypeDescription& t) {
  std::string out = "typedef [uuid(" + std::string(t.guid) + "), version(" +
                    versionText(t.majorVersion, t.minorVersion) + ")]\nenum " +
                    std::string(t.name) + " {\n";
  // Each line but the last ends with a comma. Comparing i + 1 with the size avoids subtracting
  // from an unsigned zero when there are no enumerators.
  for (std::size_t i = 0; i < t.enumerators.size(); ++i)
    out += "    " + std::string(t.enumerators[i].name) + " = " +
           std::to_string(t.enumerators[i].value) + (i + 1 < t.enumerators.size() ? ",\n" : "\n");
  return out + "} " + std::string(t.name) + ";\n\n";
}

std::string libraryAttributes(const TypeLibrary& lib) {
  // At least four digits are printed; a full 32-bit value would take eight and still fit.
  char lcid[16];
  std::snprintf(lcid, sizeof lcid, "0x%04X", lib.lcid);
  std::string out = "[\n  uuid(" + std::string(lib.guid) + "),\n  version(" +
                    versionText(lib.majorVersion, lib.minorVersion) + "),\n  helpstring(" +
                    quoted(lib.helpString) + "),\n  helpfile(" + quoted(lib.helpFile) +
                    "),\n  helpcontext(" + hex8(static_cast<std::uint32_t>(lib.helpContext)) +
                    "),\n  lcid(" + lcid + ")";
  if (lib.flags & kLibraryFlagControl) out += ",\n  control";
  return out + "\n]\n";
}

std::string typeIdl(const TypeDescription& t, IdlDialect dialect) {
  switch (t.kind) {
    case TypeKind::DualInterface:
      return interfaceIdl(t, dialect);
    case TypeKind::CoClass:
      return coclassIdl(t, dialect);
    case TypeKind::DispInterface:
      return dispinterfaceIdl(t, dialect);
    // Empty on purpose: printIdl has already written the enumeration ahead of the library block,
    // and printing it here would define it twice.
    case TypeKind::Enumeration:
      return {};
  }
  return {};
}

}  // namespace

// Builds the whole IDL text in memory. The order matters because a name must be declared before it
// is used: imports, then enumerations, then the library block with its types. The dialect changes
// only the attributes of the dispinterface.
std::string printIdl(IdlDialect dialect) {
  const TypeLibrary& lib = pixmuraTypeLibrary();
  std::string out = "// " + std::string(lib.name) + " " +
                    versionText(lib.majorVersion, lib.minorVersion) +
                    ": the interface description of the Pixmura control.\n\n"
                    "import \"oaidl.idl\";\nimport \"ocidl.idl\";\n\n";
  for (const TypeDescription& t : lib.types)
    if (t.kind == TypeKind::Enumeration) out += enumerationIdl(t);
  // Importing the standard OLE type library lets the result refer to types such as IDispatch there
  // instead of holding copies of them.
  out += libraryAttributes(lib) + "library " + std::string(lib.name) +
         "\n{\n  importlib(\"stdole2.tlb\");\n\n";
  // The class names its source interface before that is defined. Declared just
  // ahead of the class, so the default interface still comes first.
  for (const TypeDescription& t : lib.types) {
    // With the present table the block holds _Pixmura, a forward declaration of __Pixmura, the
    // class Pixmura and then __Pixmura in full.
    if (t.kind == TypeKind::CoClass)
      out += "  dispinterface " + std::string(t.defaultSource) + ";\n\n";
    out += typeIdl(t, dialect);
  }
  return out + "};\n";
}

}  // namespace pixmura::typelib
