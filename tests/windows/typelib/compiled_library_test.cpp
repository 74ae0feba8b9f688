// The written type library beside what widl compiles of the same interface
// description (--compiled): both read through ITypeLib and ITypeInfo, attribute
// by attribute, as lines of text, so that a difference names its attribute.
// Types are compared by name (widl orders them as the IDL first names them).
// Left out are the attributes only the writer can express (the dispatch
// interface's version and its not-extensible flag, which widl refuses there),
// and three that the two tools record differently where neither is wrong for
// OLE: cParamsOpt (documented as the count of optional VARIANT parameters,
// which widl gives as the count of every optional one), the declared type of
// an enumeration's constants (Wine's type library creation records INT for
// the I4 it is given; the values are I4 in both) and the identity of a type
// imported from the standard OLE library (widl's reference to IPictureDisp
// reads back with a null GUID). The table's own tests check all of those.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/windows/typelib/check_options.hpp"
#include "tests/windows/typelib/checked_library.hpp"
#include "tests/windows/typelib/type_info_access.hpp"

namespace pixmura::checks {
namespace {

using Lines = std::vector<std::string>;

std::string documented(const Documentation& d) {
  return "name " + d.name + ", help string \"" + d.helpString + "\", help context " +
         std::to_string(d.helpContext);
}

// A type's text without the identity of a type it refers to.
std::string referencesUnnamed(const std::string& type) {
  static const std::regex reference("USERDEFINED [0-9A-F-]+");
  return std::regex_replace(type, reference, "USERDEFINED");
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
  return text;
}

void describeFunctions(ITypeInfo& type, const TYPEATTR& attributes, const std::string& at, Lines& lines) {
  for (UINT i = 0; i < attributes.cFuncs; ++i) {
    const FunctionDescription f(type, i);
    const std::string function = at + " function " + std::to_string(i);
    lines.push_back(function + ": memid " + std::to_string(f->memid) + ", invkind " + std::to_string(f->invkind) +
                    ", funckind " + std::to_string(f->funckind) + ", callconv " + std::to_string(f->callconv) +
                    ", vtable offset " + std::to_string(f->oVft) + ", flags " + std::to_string(f->wFuncFlags) +
                    ", returns " + referencesUnnamed(typeText(type, f->elemdescFunc.tdesc)));
    lines.push_back(function + ": names " + joined(namesOf(type, f->memid)));
    lines.push_back(function + ": " + documented(documentationOf(type, f->memid)));
    const std::vector<ParameterText> parameters = parametersOf(type, *f);
    lines.push_back(function + ": " + std::to_string(parameters.size()) + " parameters");
    for (std::size_t p = 0; p < parameters.size(); ++p)
      lines.push_back(function + " parameter " + std::to_string(p) + ": " + referencesUnnamed(parameters[p].type) +
                      ", flags " +
                      std::to_string(parameters[p].flags) + ", default " + parameters[p].defaultValue);
  }
}

void describeVariables(ITypeInfo& type, const TYPEATTR& attributes, const std::string& at, Lines& lines) {
  for (UINT i = 0; i < attributes.cVars; ++i) {
    const VariableDescription v(type, i);
    VARIANT value;
    VariantInit(&value);
    if (v->varkind != VAR_CONST) continue;
    VariantChangeType(&value, v->lpvarValue, 0, VT_BSTR);
    lines.push_back(at + " variable " + std::to_string(i) + ": " + documented(documentationOf(type, v->memid)) +
                    ", kind " + std::to_string(v->varkind) + ", value of type " + typeName(v->lpvarValue->vt) +
                    " " + (value.vt == VT_BSTR ? utf8Of(value.bstrVal) : ""));
    VariantClear(&value);
  }
}

std::string typeNameOf(ITypeInfo& type) { return documentationOf(type, MEMBERID_NIL).name; }

void describeType(ITypeInfo& type, const std::string& at, Lines& lines) {
  const TypeAttributes a(type);
  const bool events = a->typekind == TKIND_DISPATCH && !(a->wTypeFlags & TYPEFLAG_FDUAL);
  const WORD writerOnly = events ? TYPEFLAG_FNONEXTENSIBLE : 0;
  lines.push_back(at + ": " + documented(documentationOf(type, MEMBERID_NIL)));
  lines.push_back(at + ": kind " + std::to_string(a->typekind) + ", guid " + guidText(a->guid) + ", flags " +
                  std::to_string(a->wTypeFlags & ~writerOnly) +
                  (events ? "" : ", version " + std::to_string(a->wMajorVerNum) + "." +
                                     std::to_string(a->wMinorVerNum)));
  lines.push_back(at + ": " + std::to_string(a->cFuncs) + " functions, " + std::to_string(a->cVars) +
                  " variables, " + std::to_string(a->cImplTypes) + " implemented types, vtable " +
                  std::to_string(a->cbSizeVft) + " bytes");
  for (UINT i = 0; i < a->cImplTypes; ++i) {
    INT flags = 0;
    type.GetImplTypeFlags(i, &flags);
    lines.push_back(at + " implements " + typeNameOf(*implementedType(type, i).Get()) + ", flags " +
                    std::to_string(flags));
  }
  describeFunctions(type, *a, at, lines);
  describeVariables(type, *a, at, lines);
}

Lines described(ITypeLib& library) {
  Lines lines;
  const LibraryAttributes a(library);
  lines.push_back("library: " + documented(documentationOf(library, -1)));
  lines.push_back("library: guid " + guidText(a->guid) + ", locale " + std::to_string(a->lcid) + ", system " +
                  std::to_string(a->syskind) + ", version " + std::to_string(a->wMajorVerNum) + "." +
                  std::to_string(a->wMinorVerNum) + ", flags " + std::to_string(a->wLibFlags) + ", " +
                  std::to_string(library.GetTypeInfoCount()) + " types");
  std::map<std::string, Lines> types;
  for (UINT i = 0; i < library.GetTypeInfoCount(); ++i) {
    ComPtr<ITypeInfo> type;
    if (FAILED(library.GetTypeInfo(i, &type))) continue;
    const std::string name = typeNameOf(*type.Get());
    Lines& block = types[name];
    describeType(*type.Get(), "type " + name, block);
    if (TypeAttributes(*type.Get())->wTypeFlags & TYPEFLAG_FDUAL)
      describeType(*vtableForm(*type.Get()).Get(), "type " + name + " (vtable)", block);
  }
  for (const auto& [name, block] : types) lines.insert(lines.end(), block.begin(), block.end());
  return lines;
}

TEST(CompiledTypeLibrary, TheWrittenLibraryEqualsWidlsCompileAttributeByAttribute) {
  if (checkOptions().compiled.empty()) GTEST_SKIP() << "no --compiled library to compare with";
  const ComPtr<ITypeLib> compiled = loadTypeLibrary(checkOptions().compiled);
  ASSERT_TRUE(compiled);
  const Lines written = described(checkedLibrary()), expected = described(*compiled.Get());
  for (std::size_t i = 0; i < std::max(written.size(), expected.size()); ++i)
    EXPECT_EQ(i < written.size() ? written[i] : "(nothing)", i < expected.size() ? expected[i] : "(nothing)");
}

}  // namespace
}  // namespace pixmura::checks
