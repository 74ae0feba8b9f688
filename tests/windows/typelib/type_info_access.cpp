/*
 * Turns what OLE's type library interfaces answer into plain strings, numbers and byte vectors
 * that a test can compare. Failing HRESULTs go through check, which throws, so a caller gets a
 * complete result or none. The attribute and description classes borrow a structure from OLE in
 * their constructor and give it back to the same object in their destructor, so that object has to
 * outlive them. typeText resolves references through the type that owns them and recurses through
 * pointers; parametersOf builds on it for whole signatures.
 */
#include "tests/windows/typelib/type_info_access.hpp"

#include <oleauto.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>

namespace pixmura::checks {

namespace {

// Only negative codes count as failures, so S_FALSE passes. E_FAIL, for example, ends the message
// with 0x80004005: ten characters and a terminator, within the 16 of the buffer.
void check(HRESULT result, const std::string& what) {
  if (FAILED(result)) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    throw std::runtime_error(what + " failed: " + code);
  }
}

// A BSTR that OLE hands out, freed again.
class OwnedText {
 public:
  OwnedText() = default;
  ~OwnedText() { SysFreeString(text_); }
  OwnedText(const OwnedText&) = delete;
  OwnedText& operator=(const OwnedText&) = delete;
  // Good for one call per object: a second string written through this pointer would replace the
  // first without freeing it.
  BSTR* out() { return &text_; }
  std::string utf8() const { return utf8Of(text_); }

 private:
  BSTR text_ = nullptr;
};

std::vector<std::byte> fileBytes(const std::wstring& file) {
  std::ifstream in(std::filesystem::path(file), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + utf8Of(file.c_str()));
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
  const auto* data = reinterpret_cast<const std::byte*>(bytes.data());
  return {data, data + bytes.size()};
}

std::vector<std::byte> typeLibraryResource(const std::wstring& file) {
  // Mapped as data, the module's code does not run and its processor kind need not match this
  // process.
  HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) throw std::runtime_error("cannot load " + utf8Of(file.c_str()));
  std::vector<std::byte> bytes;
  if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), L"TYPELIB")) {
    const auto* data = static_cast<const std::byte*>(LockResource(LoadResource(module, found)));
    // The resource's memory belongs to the mapped module, so it is copied before FreeLibrary takes
    // the mapping away.
    bytes.assign(data, data + SizeofResource(module, found));
  }
  FreeLibrary(module);
  if (bytes.empty()) throw std::runtime_error("no TYPELIB resource 1 in " + utf8Of(file.c_str()));
  return bytes;
}

template <class Described, class Index>
Documentation documentationFrom(Described& described, Index index) {
  OwnedText name, help, file;
  Documentation found;
  check(described.GetDocumentation(index, name.out(), help.out(), &found.helpContext, file.out()),
        "GetDocumentation");
  found.name = name.utf8();
  found.helpString = help.utf8();
  found.helpFile = file.utf8();
  return found;
}

// pparamdescex is valid only with the default flag set, so the flag is tested first; without it
// the text is empty. The type comes from the stored value and the number from a copy converted to
// VT_I4: a VT_I2 default of 5 reads "I2 5".
std::string defaultText(const PARAMDESC& parameter) {
  if (!(parameter.wParamFlags & PARAMFLAG_FHASDEFAULT)) return {};
  VARIANT value;
  VariantInit(&value);
  check(VariantChangeType(&value, &parameter.pparamdescex->varDefaultValue, 0, VT_I4),
        "reading a default value");
  return typeName(V_VT(&parameter.pparamdescex->varDefaultValue)) + " " +
         std::to_string(V_I4(&value));
}

}  // namespace

std::string utf8Of(const wchar_t* text) {
  if (text == nullptr || *text == L'\0') return {};
  // With -1 as the source length the count includes the terminator: "é" needs 3 bytes, and 2
  // remain after pop_back.
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), length, nullptr, nullptr);
  utf8.pop_back();  // the terminator
  return utf8;
}

std::string guidText(const GUID& guid) {
  char text[40];
  std::snprintf(text, sizeof text, "%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0],
                guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                guid.Data4[6], guid.Data4[7]);
  return text;
}

ComPtr<ITypeLib> loadTypeLibrary(const std::wstring& file) {
  ComPtr<ITypeLib> library;
  check(LoadTypeLibEx(file.c_str(), REGKIND_NONE, &library), "LoadTypeLibEx " + utf8Of(file.c_str()));
  return library;
}

std::vector<std::byte> typeLibraryBytes(const std::wstring& file) {
  std::vector<std::byte> bytes = fileBytes(file);
  // A module is told by the two letters its DOS header starts with; the size is tested first so
  // that an empty or one-byte file is not indexed.
  const bool module = bytes.size() >= 2 && bytes[0] == std::byte{'M'} && bytes[1] == std::byte{'Z'};
  return module ? typeLibraryResource(file) : bytes;
}

Documentation documentationOf(ITypeLib& library, int index) {
  return documentationFrom(library, index);
}

Documentation documentationOf(ITypeInfo& type, MEMBERID member) {
  return documentationFrom(type, member);
}

std::vector<std::string> namesOf(ITypeInfo& type, MEMBERID member) {
  // GetNames puts the member's own name first and its parameters' names after it, at most 16
  // together here. The strings belong to the caller, hence the SysFreeString for each.
  BSTR names[16] = {};
  UINT count = 0;
  check(type.GetNames(member, names, 16, &count), "ITypeInfo::GetNames");
  std::vector<std::string> found;
  for (UINT i = 0; i < count; ++i) {
    found.push_back(utf8Of(names[i]));
    SysFreeString(names[i]);
  }
  return found;
}

ComPtr<ITypeInfo> referencedType(ITypeInfo& owner, HREFTYPE reference) {
  ComPtr<ITypeInfo> type;
  check(owner.GetRefTypeInfo(reference, &type), "ITypeInfo::GetRefTypeInfo");
  return type;
}

// For an interface, index 0 is its base; for a class the indices run over the interfaces it
// implements or sources.
ComPtr<ITypeInfo> implementedType(ITypeInfo& type, UINT index) {
  HREFTYPE reference = 0;
  check(type.GetRefTypeOfImplType(index, &reference), "ITypeInfo::GetRefTypeOfImplType");
  return referencedType(type, reference);
}

ComPtr<ITypeInfo> vtableForm(ITypeInfo& dual) {
  HREFTYPE reference = 0;
  check(dual.GetRefTypeOfImplType(static_cast<UINT>(-1), &reference),
        "the vtable form of a dual interface");
  return referencedType(dual, reference);
}

std::string typeName(VARTYPE type) {
  switch (type) {
    case VT_I2:
      return "I2";
    case VT_I4:
      return "I4";
    case VT_BSTR:
      return "BSTR";
    case VT_BOOL:
      return "BOOL";
    case VT_UI1:
      return "UI1";
    case VT_DISPATCH:
      return "DISPATCH";
    case VT_VOID:
      return "VOID";
    case VT_HRESULT:
      return "HRESULT";
  }
  return "VT " + std::to_string(type);
}

std::string typeText(ITypeInfo& owner, const TYPEDESC& type) {
  if (type.vt == VT_PTR) return "PTR(" + typeText(owner, *type.lptdesc) + ")";
  if (type.vt == VT_USERDEFINED) {
    // A reference number has meaning only in the type that holds it, so owner is passed down
    // through the recursion unchanged.
    const ComPtr<ITypeInfo> described = referencedType(owner, type.hreftype);
    return "USERDEFINED " + guidText(TypeAttributes(*described.Get())->guid);
  }
  return typeName(type.vt);
}

// An optional I4 input with default 5 prints as {I4, flags 49, default I4 5}.
std::ostream& operator<<(std::ostream& out, const ParameterText& parameter) {
  return out << "{" << parameter.type << ", flags " << parameter.flags
             << (parameter.defaultValue.empty() ? "" : ", default " + parameter.defaultValue) << "}";
}

std::vector<ParameterText> parametersOf(ITypeInfo& owner, const FUNCDESC& function) {
  std::vector<ParameterText> parameters;
  for (SHORT i = 0; i < function.cParams; ++i) {
    const ELEMDESC& element = function.lprgelemdescParam[i];
    parameters.push_back({typeText(owner, element.tdesc), element.paramdesc.wParamFlags,
                          defaultText(element.paramdesc)});
  }
  return parameters;
}

std::string containingLibrary(ITypeInfo& type) {
  ComPtr<ITypeLib> library;
  UINT index = 0;
  check(type.GetContainingTypeLib(&library, &index), "ITypeInfo::GetContainingTypeLib");
  return guidText(LibraryAttributes(*library.Get())->guid);
}

LibraryAttributes::LibraryAttributes(ITypeLib& library) : library_(library) {
  // If this throws, the destructor does not run, so nothing is released that was never lent. The
  // same holds for the three classes below.
  check(library.GetLibAttr(&attributes_), "ITypeLib::GetLibAttr");
}
LibraryAttributes::~LibraryAttributes() { library_.ReleaseTLibAttr(attributes_); }

TypeAttributes::TypeAttributes(ITypeInfo& type) : type_(type) {
  check(type.GetTypeAttr(&attributes_), "ITypeInfo::GetTypeAttr");
}
TypeAttributes::~TypeAttributes() { type_.ReleaseTypeAttr(attributes_); }

FunctionDescription::FunctionDescription(ITypeInfo& type, UINT index) : type_(type) {
  check(type.GetFuncDesc(index, &function_), "ITypeInfo::GetFuncDesc");
}
FunctionDescription::~FunctionDescription() { type_.ReleaseFuncDesc(function_); }

VariableDescription::VariableDescription(ITypeInfo& type, UINT index) : type_(type) {
  check(type.GetVarDesc(index, &variable_), "ITypeInfo::GetVarDesc");
}
VariableDescription::~VariableDescription() { type_.ReleaseVarDesc(variable_); }

}  // namespace pixmura::checks
