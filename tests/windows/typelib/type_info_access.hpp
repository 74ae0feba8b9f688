#pragma once
// Reading a type library back as plain values: text for OLE's strings and
// type descriptions, and the descriptions OLE lends out, released again.
#include <oaidl.h>
#include <wrl/client.h>

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace pixmura::checks {

using Microsoft::WRL::ComPtr;

std::string utf8Of(const wchar_t* text);
// The table's form: upper case, no braces.
std::string guidText(const GUID& guid);

// The library at `file` (a .tlb or a module holding one), loaded without
// registering it; null, with a test failure, when it does not load.
ComPtr<ITypeLib> loadTypeLibrary(const std::wstring& file);
// The raw type library: the file itself, or the module's TYPELIB resource 1.
std::vector<std::byte> typeLibraryBytes(const std::wstring& file);

struct Documentation {
  std::string name;
  std::string helpString;
  unsigned long helpContext = 0;
  std::string helpFile;
};
// Of the library itself with index -1.
Documentation documentationOf(ITypeLib& library, int index);
Documentation documentationOf(ITypeInfo& type, MEMBERID member);
std::vector<std::string> namesOf(ITypeInfo& type, MEMBERID member);

// A type description as text: "I2", "PTR(BSTR)", "USERDEFINED 7BF80981-...".
std::string typeName(VARTYPE type);
std::string typeText(ITypeInfo& owner, const TYPEDESC& type);

// A parameter as text: its type, its PARAMFLAGs and its default ("I4 16777215").
struct ParameterText {
  std::string type;
  unsigned flags = 0;
  std::string defaultValue;
  bool operator==(const ParameterText&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ParameterText& parameter);
std::vector<ParameterText> parametersOf(ITypeInfo& owner, const FUNCDESC& function);
// The type a reference names in owner.
ComPtr<ITypeInfo> referencedType(ITypeInfo& owner, HREFTYPE reference);
ComPtr<ITypeInfo> implementedType(ITypeInfo& type, UINT index);
// The vtable form of a dual interface.
ComPtr<ITypeInfo> vtableForm(ITypeInfo& dual);

// The identifier of the library a type comes from.
std::string containingLibrary(ITypeInfo& type);

// Descriptions OLE lends out, released on destruction.
class LibraryAttributes {
 public:
  explicit LibraryAttributes(ITypeLib& library);
  ~LibraryAttributes();
  LibraryAttributes(const LibraryAttributes&) = delete;
  LibraryAttributes& operator=(const LibraryAttributes&) = delete;
  const TLIBATTR* operator->() const { return attributes_; }

 private:
  ITypeLib& library_;
  TLIBATTR* attributes_ = nullptr;
};

class TypeAttributes {
 public:
  explicit TypeAttributes(ITypeInfo& type);
  ~TypeAttributes();
  TypeAttributes(const TypeAttributes&) = delete;
  TypeAttributes& operator=(const TypeAttributes&) = delete;
  const TYPEATTR* operator->() const { return attributes_; }
  const TYPEATTR& operator*() const { return *attributes_; }

 private:
  ITypeInfo& type_;
  TYPEATTR* attributes_ = nullptr;
};

class FunctionDescription {
 public:
  FunctionDescription(ITypeInfo& type, UINT index);
  ~FunctionDescription();
  FunctionDescription(const FunctionDescription&) = delete;
  FunctionDescription& operator=(const FunctionDescription&) = delete;
  const FUNCDESC* operator->() const { return function_; }
  const FUNCDESC& operator*() const { return *function_; }

 private:
  ITypeInfo& type_;
  FUNCDESC* function_ = nullptr;
};

class VariableDescription {
 public:
  VariableDescription(ITypeInfo& type, UINT index);
  ~VariableDescription();
  VariableDescription(const VariableDescription&) = delete;
  VariableDescription& operator=(const VariableDescription&) = delete;
  const VARDESC* operator->() const { return variable_; }
  const VARDESC& operator*() const { return *variable_; }

 private:
  ITypeInfo& type_;
  VARDESC* variable_ = nullptr;
};

}  // namespace pixmura::checks
