// The type library read back by OLE equals the control's interface table: the
// library's attributes, its four types in order, every member in every
// attribute, the event interface, the class and the enumeration.
#include <ocidl.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "core/control/type_library.hpp"
#include "tests/windows/typelib/check_options.hpp"
#include "tests/windows/typelib/checked_library.hpp"
#include "tests/windows/typelib/expected_description.hpp"
#include "tests/windows/typelib/type_info_access.hpp"

namespace pixmura::checks {
namespace {

using typelib::Member;
using typelib::MemberKind;
using typelib::TypeKind;

// IUnknown's three functions and IDispatch's four come first in the vtable.
constexpr short kDispatchVtableBytes = 7 * sizeof(void*);
// The standard OLE library that IDispatch and IPictureDisp come from.
constexpr std::string_view kStandardOleLibrary = "00020430-0000-0000-C000-000000000046";

// The expected side of the comparisons in these tests; the other side is read back through OLE.
const typelib::TypeLibrary& table() { return typelib::pixmuraTypeLibrary(); }

// The functions of a dispatch form that a host may call: IUnknown's and
// IDispatch's are restricted.
std::vector<UINT> callableFunctions(ITypeInfo& type) {
  // Collects indices, not descriptions, because the callers fetch each function again by its
  // index. If the seven inherited functions stand first, the first index found is 7. Each
  // description is released at the end of its own expression.
  std::vector<UINT> found;
  for (UINT i = 0; i < TypeAttributes(type)->cFuncs; ++i)
    if (!(FunctionDescription(type, i)->wFuncFlags & FUNCFLAG_FRESTRICTED)) found.push_back(i);
  return found;
}

// Looks the member up by DISPID, not by position. A property's get and put share one, so both rows
// are compared with the same documentation and must carry the same help string and context.
void expectDocumentation(ITypeInfo& type, const Member& row) {
  const Documentation documentation = documentationOf(type, row.dispId);
  EXPECT_EQ(documentation.name, row.name);
  EXPECT_EQ(documentation.helpString, row.helpString);
  EXPECT_EQ(documentation.helpContext, static_cast<unsigned long>(row.helpContext));
}

TEST(TypeLibrary, LibraryAttributesAreTheTables) {
  const LibraryAttributes attributes(checkedLibrary());
  EXPECT_EQ(guidText(attributes->guid), table().guid);
  EXPECT_EQ(attributes->lcid, table().lcid);
  // The expected kind follows the pointer size of this program, so it has to be built for the same
  // bitness as the library: SYS_WIN32 with 4-byte pointers, SYS_WIN64 with 8-byte ones.
  EXPECT_EQ(attributes->syskind, sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32) << "the library of the DLL's own kind";
  EXPECT_EQ(attributes->wMajorVerNum, table().majorVersion);
  EXPECT_EQ(attributes->wMinorVerNum, table().minorVersion);
  // Ties the table's flag to the OLE constant named in the next check. Should the table's flags
  // change, the test stops here instead of comparing with an outdated constant.
  ASSERT_EQ(table().flags, typelib::kLibraryFlagControl);
  // The reader adds that the library came from a file.
  EXPECT_EQ(attributes->wLibFlags & ~LIBFLAG_FHASDISKIMAGE, LIBFLAG_FCONTROL);
}

TEST(TypeLibrary, LibraryDocumentationIsTheTables) {
  const Documentation documentation = documentationOf(checkedLibrary(), -1);
  EXPECT_EQ(documentation.name, table().name);
  EXPECT_EQ(documentation.helpString, table().helpString);
  EXPECT_EQ(documentation.helpFile, table().helpFile);
}

// Wine's reader answers 0 for the library's help context whatever the file
// holds, so the value is read where the file keeps it: the MSFT header.
TEST(TypeLibrary, LibraryHelpContextIsInTheFilesHeader) {
  const std::vector<std::byte> bytes = typeLibraryBytes(checkOptions().typeLibrary);
  // The field read below begins at byte 44 and is 4 bytes long, so 48 bytes are the least that
  // will do.
  ASSERT_GE(bytes.size(), 48u);
  EXPECT_EQ(std::memcmp(bytes.data(), "MSFT", 4), 0);
  std::int32_t helpContext = 0;
  // Copied out rather than read through a cast pointer, which would assume an alignment and a type
  // that the byte buffer does not have.
  std::memcpy(&helpContext, bytes.data() + 44, sizeof helpContext);
  EXPECT_EQ(helpContext, table().helpContext);
}

TEST(TypeLibrary, ListsTheFourTypesInTheTablesOrder) {
  // Fatal, since the loop takes its count from the table and uses the same index for the library.
  ASSERT_EQ(checkedLibrary().GetTypeInfoCount(), table().types.size());
  for (UINT i = 0; i < table().types.size(); ++i) {
    SCOPED_TRACE(table().types[i].name);
    // TKIND_MAX is no kind of a type, so a call that leaves the variable untouched fails the
    // comparison too.
    TYPEKIND kind = TKIND_MAX;
    EXPECT_EQ(checkedLibrary().GetTypeInfoType(i, &kind), S_OK);
    EXPECT_EQ(kind, listedKind(table().types[i].kind));
    EXPECT_EQ(documentationOf(checkedLibrary(), static_cast<int>(i)).name, table().types[i].name);
  }
}

// The first picture parameter of the default interface: member and parameter index.
std::pair<UINT, SHORT> firstPictureParameter() {
  // Searches members in table order and parameters within each, so the result fits the vtable
  // form, whose function indices are the table's rows. Without a picture parameter it throws,
  // which fails the calling test instead of returning an index that means nothing.
  const auto members = typelib::defaultInterface().members;
  for (std::size_t m = 0; m < members.size(); ++m)
    for (std::size_t p = 0; p < members[m].parameters.size(); ++p)
      if (members[m].parameters[p].type == typelib::ParamType::Picture)
        return {static_cast<UINT>(m), static_cast<SHORT>(p)};
  throw std::logic_error("the interface takes no picture");
}

TEST(TypeLibrary, TakesIDispatchAndIPictureDispFromTheStandardOleLibrary) {
  const ComPtr<ITypeInfo> vtable = writtenType(tableIndexOf(typelib::defaultInterface().name));
  // The first implemented type of an interface is the one it derives from.
  const ComPtr<ITypeInfo> base = implementedType(*vtable.Get(), 0);
  EXPECT_EQ(guidText(TypeAttributes(*base.Get())->guid), guidText(IID_IDispatch));
  EXPECT_EQ(containingLibrary(*base.Get()), kStandardOleLibrary);

  const auto [member, parameter] = firstPictureParameter();
  const FunctionDescription function(*vtable.Get(), member);
  // By reference, a pointer to the interface pointer.
  const TYPEDESC& type = function->lprgelemdescParam[parameter].tdesc;
  // Each level is asserted before it is followed: the description holds a union, in which lptdesc
  // is meaningful only for VT_PTR and hreftype only for VT_USERDEFINED.
  ASSERT_EQ(type.vt, VT_PTR);
  ASSERT_EQ(type.lptdesc->vt, VT_PTR);
  ASSERT_EQ(type.lptdesc->lptdesc->vt, VT_USERDEFINED);
  // A type reference has meaning only within the type information it was read from, hence the
  // vtable form as its owner.
  const ComPtr<ITypeInfo> picture = referencedType(*vtable.Get(), type.lptdesc->lptdesc->hreftype);
  EXPECT_EQ(guidText(TypeAttributes(*picture.Get())->guid), guidText(IID_IPictureDisp));
  EXPECT_EQ(containingLibrary(*picture.Get()), kStandardOleLibrary);
}

// The parameter is a type's index, the same in the table and in the library, whose order
// ListsTheFourTypesInTheTablesOrder checks.
class LibraryType : public ::testing::TestWithParam<std::size_t> {};

// The flags a type library compiler gives the interface description's types,
// written out here rather than derived from the table the writer reads.
WORD compiledTypeFlags(std::string_view type) {
  // The three flags are 0x10, 0x80 and 0x1000, together 0x1090. The dual interface adds 0x40 and
  // 0x100, which makes 0x11D0.
  constexpr WORD kAutomationInterface = TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDISPATCHABLE;
  const std::pair<std::string_view, WORD> compiled[] = {
      {"_Pixmura", kAutomationInterface | TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION},
      {"Pixmura", TYPEFLAG_FCONTROL | TYPEFLAG_FCANCREATE},
      {"__Pixmura", kAutomationInterface},
      {"OrderConstants", 0},
  };
  for (const auto& [name, flags] : compiled)
    if (name == type) return flags;
  // 0 is a proper answer for the enumeration, so an unknown name has to fail explicitly. A type
  // added to the table needs its line above.
  ADD_FAILURE() << "no compiled flags for " << type;
  return 0;
}

TEST_P(LibraryType, CarriesTheTablesIdentifierVersionAndFlags) {
  const typelib::TypeDescription& row = table().types[GetParam()];
  const ComPtr<ITypeInfo> written = writtenType(GetParam());
  const TypeAttributes attributes(*written.Get());
  EXPECT_EQ(guidText(attributes->guid), row.guid);
  EXPECT_EQ(attributes->wMajorVerNum, row.majorVersion);
  EXPECT_EQ(attributes->wMinorVerNum, row.minorVersion);
  // Compares the whole flag word, so a surplus flag fails as well as a missing one.
  EXPECT_EQ(attributes->wTypeFlags, compiledTypeFlags(row.name));
}

TEST_P(LibraryType, ListedFormHasTheSameIdentifierAndVersion) {
  const typelib::TypeDescription& row = table().types[GetParam()];
  const ComPtr<ITypeInfo> listed = listedType(GetParam());
  const TypeAttributes attributes(*listed.Get());
  EXPECT_EQ(attributes->typekind, listedKind(row.kind));
  EXPECT_EQ(guidText(attributes->guid), row.guid);
  EXPECT_EQ(attributes->wMajorVerNum, row.majorVersion);
  EXPECT_EQ(attributes->wMinorVerNum, row.minorVersion);
  // Only the dual flag is compared here; CarriesTheTablesIdentifierVersionAndFlags compares the
  // full word on the written form.
  EXPECT_EQ(attributes->wTypeFlags & TYPEFLAG_FDUAL, expectedTypeFlags(row) & TYPEFLAG_FDUAL);
}

// googletest evaluates the range while it registers the tests, before main has read the options.
// The count must therefore come from the table and not from the library under test.
INSTANTIATE_TEST_SUITE_P(TypeLibrary, LibraryType,
                         ::testing::Range<std::size_t>(0, typelib::pixmuraTypeLibrary().types.size()),
                         [](const auto& info) {
                           // The type's name becomes the suffix of the test's name, so names in
                           // the table must be unique and consist of letters, digits and
                           // underscores.
                           return std::string(typelib::pixmuraTypeLibrary().types[info.param].name);
                         });

ComPtr<ITypeInfo> dualVtable() { return writtenType(tableIndexOf(typelib::defaultInterface().name)); }

TEST(DualInterface, DerivesFromIDispatchWithTheTablesMembersOnly) {
  const ComPtr<ITypeInfo> vtable = dualVtable();
  const TypeAttributes attributes(*vtable.Get());
  EXPECT_EQ(attributes->typekind, TKIND_INTERFACE);
  EXPECT_EQ(attributes->cImplTypes, 1);
  EXPECT_EQ(guidText(TypeAttributes(*implementedType(*vtable.Get(), 0).Get())->guid),
            guidText(IID_IDispatch));
  // The function count leaves the inherited functions out, while the vtable size includes them.
  // With the twenty functions the interface header test lists, a 32-bit library has 28 + 20 * 4 =
  // 108 bytes and a 64-bit one 56 + 20 * 8 = 216.
  EXPECT_EQ(attributes->cFuncs, typelib::defaultInterface().members.size());
  EXPECT_EQ(attributes->cbSizeVft,
            kDispatchVtableBytes + sizeof(void*) * typelib::defaultInterface().members.size());
}

// Late binding goes through the dispatch form: by name to the table's DISPID,
// and the callable functions are the table's rows in order.
TEST(DualInterface, DispatchFormBindsTheTablesMembersByName) {
  const ComPtr<ITypeInfo> dispatch = listedType(tableIndexOf(typelib::defaultInterface().name));
  const auto members = typelib::defaultInterface().members;
  // Positions among the callable functions, not raw indices, correspond to the table's rows.
  const std::vector<UINT> callable = callableFunctions(*dispatch.Get());
  ASSERT_EQ(callable.size(), members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    SCOPED_TRACE(members[i].name);
    // Widens character by character, which is right for ASCII names. GetIDsOfNames takes pointers
    // to writable text, so the name needs a buffer of its own that lasts through the call.
    std::wstring name(members[i].name.begin(), members[i].name.end());
    LPOLESTR names[] = {name.data()};
    MEMBERID id = MEMBERID_NIL;
    EXPECT_EQ(dispatch->GetIDsOfNames(names, 1, &id), S_OK);
    EXPECT_EQ(id, members[i].dispId);
    // A property's two rows resolve to the same DISPID by name. Only the function at the row's own
    // place shows whether it is the get or the put, through its invoke kind.
    const FunctionDescription function(*dispatch.Get(), callable[i]);
    EXPECT_EQ(function->memid, members[i].dispId);
    EXPECT_EQ(function->invkind, expectedInvokeKind(members[i].kind));
    EXPECT_EQ(function->funckind, FUNC_DISPATCH);
  }
}

// The parameter is a row of the default interface's members, which is also the function's index in
// the vtable form.
class DualInterfaceMember : public ::testing::TestWithParam<std::size_t> {};

TEST_P(DualInterfaceMember, IsTheTablesRowAtItsPlaceInTheVtable) {
  const Member& row = typelib::defaultInterface().members[GetParam()];
  const ComPtr<ITypeInfo> vtable = dualVtable();
  const FunctionDescription function(*vtable.Get(), static_cast<UINT>(GetParam()));
  EXPECT_EQ(function->memid, row.dispId);
  EXPECT_EQ(function->invkind, expectedInvokeKind(row.kind));
  EXPECT_EQ(function->funckind, FUNC_PUREVIRTUAL);
  EXPECT_EQ(function->callconv, CC_STDCALL);
  // Row 12, for example, lies at 28 + 12 * 4 = 76 in a 32-bit library and at 56 + 12 * 8 = 152 in
  // a 64-bit one.
  EXPECT_EQ(function->oVft, kDispatchVtableBytes + sizeof(void*) * GetParam());
  // This field counts optional VARIANT parameters only. Optional parameters of other types show in
  // their flags and defaults, which the parameter comparison below covers.
  EXPECT_EQ(function->cParamsOpt, 0);
  EXPECT_EQ(function->wFuncFlags, 0);
  // In the vtable form the return value is the call's status; a property's value travels as the
  // last parameter instead.
  EXPECT_EQ(typeText(*vtable.Get(), function->elemdescFunc.tdesc), "HRESULT");
  EXPECT_EQ(parametersOf(*vtable.Get(), *function), expectedVtableParameters(row));
  expectDocumentation(*vtable.Get(), row);
  // Names are found by DISPID, which a property's get and put share: they are
  // the get's, and a put's value is unnamed anyway.
  const std::vector<std::string> names = namesOf(*vtable.Get(), row.dispId);
  if (row.kind == MemberKind::PropertyPut) {
    // Guards the call of front(). For a put only the first name is compared, since further ones
    // would belong to the get.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), row.name);
  } else {
    EXPECT_EQ(names, expectedVtableNames(row));
  }
}

// The suffix keeps a property's two tests apart, Enabled_get and Enabled_put, because googletest
// refuses duplicate names within a suite.
std::string rowName(const Member& row) {
  switch (row.kind) {
    case MemberKind::PropertyGet:
      return std::string(row.name) + "_get";
    case MemberKind::PropertyPut:
      return std::string(row.name) + "_put";
    case MemberKind::Method:
      break;
  }
  return std::string(row.name);
}

INSTANTIATE_TEST_SUITE_P(
    DualInterface, DualInterfaceMember,
    ::testing::Range<std::size_t>(0, typelib::defaultInterface().members.size()),
    [](const auto& info) { return rowName(typelib::defaultInterface().members[info.param]); });

TEST(EventInterface, IsADispatchInterfaceWithTheTablesEvents) {
  const ComPtr<ITypeInfo> events = listedType(tableIndexOf(typelib::eventInterface().name));
  const TypeAttributes attributes(*events.Get());
  EXPECT_EQ(attributes->cImplTypes, 1);
  EXPECT_EQ(guidText(TypeAttributes(*implementedType(*events.Get(), 0).Get())->guid),
            guidText(IID_IDispatch));
  const auto rows = typelib::eventInterface().members;
  // Its own events alone, as a compiled library lists them, within IDispatch's vtable.
  EXPECT_EQ(attributes->cFuncs, rows.size());
  // Events are called through IDispatch::Invoke and add no vtable entries, so the size stays at
  // seven pointers: 28 or 56 bytes.
  EXPECT_EQ(attributes->cbSizeVft, kDispatchVtableBytes);
  const std::vector<UINT> callable = callableFunctions(*events.Get());
  // The total already equals the number of rows, so equality here also shows that no event is
  // restricted.
  ASSERT_EQ(callable.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    const FunctionDescription function(*events.Get(), callable[i]);
    EXPECT_EQ(function->memid, rows[i].dispId);
    EXPECT_EQ(function->invkind, expectedInvokeKind(rows[i].kind));
    EXPECT_EQ(function->funckind, FUNC_DISPATCH);
    // An event returns nothing, and there is no status either, in contrast to the HRESULT of the
    // vtable functions.
    EXPECT_EQ(typeText(*events.Get(), function->elemdescFunc.tdesc), "VOID");
    EXPECT_EQ(parametersOf(*events.Get(), *function),
              expectedDispatchParameters(rows[i]));
    EXPECT_EQ(namesOf(*events.Get(), rows[i].dispId), expectedVtableNames(rows[i]));
    expectDocumentation(*events.Get(), rows[i]);
  }
}

TEST(ControlClass, ImplementsTheDefaultInterfaceAndSourcesTheEvents) {
  const typelib::TypeDescription& row = typelib::controlClass();
  const ComPtr<ITypeInfo> control = listedType(tableIndexOf(row.name));
  // Fatal, because the loop below asks for both entries by index.
  ASSERT_EQ(TypeAttributes(*control.Get())->cImplTypes, 2);
  // The order is part of the check: the default interface first, then the event source. The
  // expected flag values are 1 and 3, as default is 1 and source is 2.
  const std::pair<std::string_view, INT> expected[] = {
      {row.defaultInterface, IMPLTYPEFLAG_FDEFAULT},
      {row.defaultSource, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE},
  };
  for (UINT i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i].first);
    const ComPtr<ITypeInfo> implemented = implementedType(*control.Get(), i);
    // The class names its interfaces as text in the table, so each name is first resolved to its
    // row and the identifiers are compared.
    EXPECT_EQ(guidText(TypeAttributes(*implemented.Get())->guid),
              table().types[tableIndexOf(expected[i].first)].guid);
    INT flags = 0;
    EXPECT_EQ(control->GetImplTypeFlags(i, &flags), S_OK);
    EXPECT_EQ(flags, expected[i].second);
  }
}

TEST(Enumeration, HoldsTheTablesConstantsInOrder) {
  const typelib::TypeDescription& row = typelib::orderEnumeration();
  const ComPtr<ITypeInfo> enumeration = listedType(tableIndexOf(row.name));
  ASSERT_EQ(TypeAttributes(*enumeration.Get())->cVars, row.enumerators.size());
  for (UINT i = 0; i < row.enumerators.size(); ++i) {
    SCOPED_TRACE(row.enumerators[i].name);
    const VariableDescription constant(*enumeration.Get(), i);
    EXPECT_EQ(constant->varkind, VAR_CONST);
    // The comparison with a compiled library leaves out the declared type of the constants, so it
    // is checked here.
    EXPECT_EQ(typeText(*enumeration.Get(), constant->elemdescVar.tdesc), "I4");
    // Fatal, since V_I4 reads the variant's union and is meaningful only when the value is an I4.
    ASSERT_EQ(V_VT(constant->lpvarValue), VT_I4);
    EXPECT_EQ(V_I4(constant->lpvarValue), row.enumerators[i].value);
    EXPECT_EQ(documentationOf(*enumeration.Get(), constant->memid).name, row.enumerators[i].name);
  }
}

}  // namespace
}  // namespace pixmura::checks
