/*
 * Turns the interface table into a type library file through OLE's type library creation calls.
 * The constructor opens the new library and fetches IDispatch and IPictureDisp from the standard
 * OLE library. Writing then describes the library, creates every type empty, fills each one, lays
 * them all out and saves. Filling a type translates each member's parameters and result into OLE
 * descriptors, which can refer to other types of the table. Each OLE call goes through a check
 * that names its step. Once the writer is gone, the saved file's dispatch interfaces are recorded
 * again as compiled.
 */
#include "tools/typelib/typelib_writer.hpp"

#include <oaidl.h>
#include <ocidl.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <deque>
#include <utility>
#include <vector>

#include "tools/typelib/com_failure.hpp"
#include "tools/typelib/dispatch_vtables.hpp"

namespace pixmura::tools {

namespace {

using Microsoft::WRL::ComPtr;
using typelib::Member;
using typelib::MemberKind;
using typelib::Parameter;
using typelib::ParamType;
using typelib::TypeDescription;
using typelib::TypeKind;

// A 64-bit process reads the 64-bit form of a library: its pointers and
// interface tables are laid out for 8-byte pointers.
#ifdef _WIN64
constexpr SYSKIND kSystemKind = SYS_WIN64;
#else
constexpr SYSKIND kSystemKind = SYS_WIN32;
#endif

// IIDFromString reads only the braced form, and the table holds identifiers without braces:
// "1768244F-..." is passed as "{1768244F-...}". Malformed text fails the check with the identifier
// in the message.
GUID guidOf(std::string_view text) {
  GUID guid{};
  std::wstring braced = wide("{" + std::string(text) + "}");
  check(IIDFromString(braced.data(), &guid), "reading the identifier " + std::string(text));
  return guid;
}

// A dual interface is created as a vtable interface, not as TKIND_DISPATCH; its dual nature comes
// from the base and flags that fillType adds.
TYPEKIND typeKindOf(TypeKind kind) {
  switch (kind) {
    case TypeKind::DualInterface:
      return TKIND_INTERFACE;
    case TypeKind::CoClass:
      return TKIND_COCLASS;
    case TypeKind::DispInterface:
      return TKIND_DISPATCH;
    case TypeKind::Enumeration:
      return TKIND_ENUM;
  }
  // Reached only by a value outside the four enumerators, since each of those returns above.
  return TKIND_MAX;
}

// Translates the table's flag bits one by one, then adds those that follow from the kind. A dual
// interface marked tfDual and tfOleAutomation gets 0x40 | 0x100, and FDISPATCHABLE adds 0x1000,
// giving 0x1140. A table bit without a row in kFlags is dropped silently, so a new flag needs a
// row here.
UINT typeFlagsOf(const TypeDescription& type) {
  constexpr std::pair<unsigned, UINT> kFlags[] = {
      {typelib::tfHidden, TYPEFLAG_FHIDDEN},
      {typelib::tfNonExtensible, TYPEFLAG_FNONEXTENSIBLE},
      {typelib::tfDual, TYPEFLAG_FDUAL},
      {typelib::tfOleAutomation, TYPEFLAG_FOLEAUTOMATION},
      {typelib::tfControl, TYPEFLAG_FCONTROL},
  };
  UINT flags = 0;
  for (const auto& [ours, ole] : kFlags)
    if (type.flags & ours) flags |= ole;
  // Hosts create the class through its factory: it is creatable, as an IDL
  // compiler makes every class not marked otherwise.
  if (type.kind == TypeKind::CoClass) flags |= TYPEFLAG_FCANCREATE;
  // Both are reached through IDispatch, as an IDL compiler flags them.
  if (type.kind == TypeKind::DualInterface || type.kind == TypeKind::DispInterface) flags |= TYPEFLAG_FDISPATCHABLE;
  return flags;
}

// A property's get and put can share one dispatch id; the invoke kind is what tells them apart.
INVOKEKIND invokeKindOf(MemberKind kind) {
  switch (kind) {
    case MemberKind::Method:
      return INVOKE_FUNC;
    case MemberKind::PropertyGet:
      return INVOKE_PROPERTYGET;
    case MemberKind::PropertyPut:
      return INVOKE_PROPERTYPUT;
  }
  return INVOKE_FUNC;
}

// The descriptions of one function: OLE copies them when the function is added,
// so they only need to outlive that call. Deques keep the addresses that
// pointer types and defaults refer to.
class FunctionParts {
 public:
  // Copies the target into types_, so a caller may pass a local descriptor. The pointer returned
  // is valid only as long as this object. Calls nest: a pointer to a pointer takes two entries.
  TYPEDESC pointerTo(const TYPEDESC& target) {
    TYPEDESC pointer{};
    pointer.vt = VT_PTR;
    pointer.lptdesc = &types_.emplace_back(target);
    return pointer;
  }

  PARAMDESCEX* defaultValue(const VARIANT& value) {
    PARAMDESCEX& described = defaults_.emplace_back();
    // OLE expects the structure's own size here.
    described.cBytes = sizeof described;
    described.varDefaultValue = value;
    return &described;
  }

  std::vector<ELEMDESC> parameters;
  std::vector<std::wstring> names;

 private:
  std::deque<TYPEDESC> types_;
  std::deque<PARAMDESCEX> defaults_;
};

// One use per object: construct it, call write() once and let it go. It keeps a reference to the
// table, so the table must outlive it.
class Writer {
 public:
  Writer(const typelib::TypeLibrary& library, const std::wstring& file) : library_(library) {
    check(CreateTypeLib2(kSystemKind, file.c_str(), &created_), "creating the type library");
    ComPtr<ITypeLib> standard;
    check(LoadTypeLib(L"stdole2.tlb", &standard), "loading the standard OLE library");
    check(standard->GetTypeInfoOfGuid(IID_IDispatch, &dispatch_), "finding IDispatch");
    check(standard->GetTypeInfoOfGuid(IID_IPictureDisp, &picture_), "finding IPictureDisp");
  }

  // Creation and filling are separate passes because a type may refer to one that stands later in
  // the table: typeNamed can find it only once types_ holds them all. Layout likewise waits until
  // every type is filled, and saving comes last.
  void write() {
    describeLibrary();
    for (const TypeDescription& type : library_.types) types_.push_back(createType(type));
    for (std::size_t i = 0; i < library_.types.size(); ++i)
      fillType(*types_[i].Get(), library_.types[i]);
    for (std::size_t i = 0; i < library_.types.size(); ++i)
      check(types_[i]->LayOut(), "laying out " + std::string(library_.types[i].name));
    check(created_->SaveAllChanges(), "saving the type library");
  }

 private:
  // The setters take non-const strings, so each text is first converted into a local buffer that
  // can be passed as one.
  void describeLibrary() {
    std::wstring name = wide(library_.name), help = wide(library_.helpString),
                 helpFile = wide(library_.helpFile);
    check(created_->SetName(name.data()), "naming the library");
    check(created_->SetGuid(guidOf(library_.guid)), "the library's identifier");
    check(created_->SetVersion(library_.majorVersion, library_.minorVersion), "the library's version");
    check(created_->SetLcid(library_.lcid), "the library's locale");
    // Only the control flag is carried over; other bits of the table's library flags have no
    // effect.
    const UINT flags = (library_.flags & typelib::kLibraryFlagControl) ? LIBFLAG_FCONTROL : 0;
    check(created_->SetLibFlags(flags), "the library's flags");
    check(created_->SetDocString(help.data()), "the library's help string");
    check(created_->SetHelpFileName(helpFile.data()), "the library's help file");
    check(created_->SetHelpContext(static_cast<DWORD>(library_.helpContext)),
          "the library's help context");
  }

  // Makes the type with its name, identifier and version only; fillType adds bases, members and
  // flags once every type exists.
  ComPtr<ICreateTypeInfo2> createType(const TypeDescription& type) {
    const std::string step = std::string(type.name);
    std::wstring name = wide(type.name);
    ComPtr<ICreateTypeInfo> info;
    check(created_->CreateTypeInfo(name.data(), typeKindOf(type.kind), &info), "creating " + step);
    // CreateTypeInfo hands back the older interface, so the newer one that types_ keeps is queried
    // from it.
    ComPtr<ICreateTypeInfo2> info2;
    check(info.As(&info2), "creating " + step);
    check(info2->SetGuid(guidOf(type.guid)), "the identifier of " + step);
    check(info2->SetVersion(type.majorVersion, type.minorVersion), "the version of " + step);
    return info2;
  }

  // Flags last: a dual interface is flagged once its IDispatch base is in place.
  void fillType(ICreateTypeInfo2& info, const TypeDescription& type) {
    switch (type.kind) {
      case TypeKind::DualInterface:
        implement(info, 0, dispatch_.Get(), 0);
        addFunctions(info, type, FUNC_PUREVIRTUAL);
        break;
      case TypeKind::DispInterface:
        implement(info, 0, dispatch_.Get(), 0);
        addFunctions(info, type, FUNC_DISPATCH);
        break;
      case TypeKind::CoClass:
        // Index 0 is the interface the class offers and index 1 the event interface it calls out
        // to. Both are marked default, and FSOURCE distinguishes the second.
        implement(info, 0, typeNamed(type.defaultInterface).Get(), IMPLTYPEFLAG_FDEFAULT);
        implement(info, 1, typeNamed(type.defaultSource).Get(),
                  IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
        break;
      case TypeKind::Enumeration:
        addEnumerators(info, type);
        break;
    }
    check(info.SetTypeFlags(typeFlagsOf(type)), "the flags of " + std::string(type.name));
  }

  static void implement(ICreateTypeInfo2& info, UINT index, ITypeInfo* base, INT flags) {
    // A reference number has meaning only inside the type that issued it, so it is obtained from
    // info itself and not kept for other types.
    HREFTYPE reference = 0;
    check(info.AddRefTypeInfo(base, &reference), "referring to a base or member type");
    check(info.AddImplType(index, reference), "adding an implemented type");
    // Interfaces pass 0 for their base; only the class's entries carry flags.
    if (flags != 0) check(info.SetImplTypeFlags(index, flags), "flagging an implemented type");
  }

  // Relies on types_ and library_.types sharing their indexes, and on write() having created every
  // type already. A name absent from the table throws.
  ComPtr<ITypeInfo> typeNamed(std::string_view name) {
    for (std::size_t i = 0; i < library_.types.size(); ++i)
      if (library_.types[i].name == name) {
        ComPtr<ITypeInfo> info;
        check(types_[i].As(&info), "reading back " + std::string(name));
        return info;
      }
    throw ComFailure("no type named " + std::string(name) + " in the table");
  }

  // The result may point into parts, so it must not be used after parts is gone. References to
  // other types are registered with owner, the type whose function is being described.
  TYPEDESC declaredType(ParamType type, ICreateTypeInfo2& owner, FunctionParts& parts) {
    TYPEDESC described{};
    switch (type) {
      case ParamType::Integer:
        described.vt = VT_I2;
        break;
      case ParamType::Long:
        described.vt = VT_I4;
        break;
      case ParamType::String:
        described.vt = VT_BSTR;
        break;
      case ParamType::Boolean:
        described.vt = VT_BOOL;
        break;
      case ParamType::Byte:
        described.vt = VT_UI1;
        break;
      case ParamType::Object:
        // VT_DISPATCH already stands for an IDispatch pointer, so no pointer is wrapped around it.
        described.vt = VT_DISPATCH;
        break;
      case ParamType::Picture:
        // An interface pointer: a pointer to the described interface.
        return parts.pointerTo(referenceTo(owner, picture_.Get()));
      // The enumeration is passed by value, so the reference is returned without a pointer.
      case ParamType::OrderConstants:
        return referenceTo(owner, typeNamed(typelib::orderEnumeration().name).Get());
    }
    return described;
  }

  static TYPEDESC referenceTo(ICreateTypeInfo2& owner, ITypeInfo* info) {
    TYPEDESC type{};
    type.vt = VT_USERDEFINED;
    check(owner.AddRefTypeInfo(info, &type.hreftype), "referring to a parameter type");
    return type;
  }

  // The table keeps defaults as whole numbers, and this converts them to the declared type: 1 for
  // a Boolean becomes VARIANT_TRUE, which is -1. A number that does not fit, such as 40000 for an
  // Integer, fails the check. The caller must have tested that a default is present.
  static VARIANT defaultOf(const Parameter& parameter, VARTYPE type) {
    VARIANT recorded;
    VariantInit(&recorded);
    V_VT(&recorded) = VT_I4;
    V_I4(&recorded) = *parameter.defaultValue;
    VARIANT value;
    VariantInit(&value);
    check(VariantChangeType(&value, &recorded, 0, type),
          "the default value of " + std::string(parameter.name));
    return value;
  }

  ELEMDESC parameterOf(const Parameter& parameter, ICreateTypeInfo2& owner, FunctionParts& parts) {
    const TYPEDESC declared = declaredType(parameter.type, owner, parts);
    ELEMDESC element{};
    // A by-reference Long becomes VT_PTR to VT_I4; by value it stays VT_I4. The plain type is kept
    // in declared because the default below is converted to it, not to the pointer.
    element.tdesc = parameter.byRef ? parts.pointerTo(declared) : declared;
    // The flags add up: an optional by-value parameter with a default gets 0x1 | 0x10 | 0x20 =
    // 0x31.
    USHORT flags = PARAMFLAG_FIN;
    if (parameter.byRef) flags |= PARAMFLAG_FOUT;
    if (parameter.optional) flags |= PARAMFLAG_FOPT;
    // Tests whether a default is present, not its value, so a default of 0 is recorded too.
    if (parameter.defaultValue) {
      flags |= PARAMFLAG_FHASDEFAULT;
      element.paramdesc.pparamdescex = parts.defaultValue(defaultOf(parameter, declared.vt));
    }
    element.paramdesc.wParamFlags = flags;
    return element;
  }

  // A vtable function returns an HRESULT and hands a property's value back through
  // its last parameter; a dispatch function returns the value itself.
  void addFunction(ICreateTypeInfo2& info, UINT index, const Member& member, FUNCKIND kind) {
    FunctionParts parts;
    // OLE takes the function's own name first, then the parameters' names in order.
    parts.names.push_back(wide(member.name));
    for (const Parameter& parameter : member.parameters) {
      parts.parameters.push_back(parameterOf(parameter, info, parts));
      parts.names.push_back(wide(parameter.name));
    }
    // A property put's value is unnamed in a type library.
    if (member.kind == MemberKind::PropertyPut) parts.names.pop_back();

    FUNCDESC function{};
    function.elemdescFunc.tdesc.vt = kind == FUNC_DISPATCH ? VT_VOID : VT_HRESULT;
    // For a property get of type Long without parameters, a dispatch function returns VT_I4 and
    // has no parameters, while a vtable function returns an HRESULT and has one, a VT_PTR to
    // VT_I4.
    if (member.result && kind == FUNC_DISPATCH) {
      function.elemdescFunc.tdesc = declaredType(*member.result, info, parts);
    } else if (member.result) {
      ELEMDESC result{};
      result.tdesc = parts.pointerTo(declaredType(*member.result, info, parts));
      result.paramdesc.wParamFlags = PARAMFLAG_FOUT | PARAMFLAG_FRETVAL;
      parts.parameters.push_back(result);
      parts.names.push_back(wide(typelib::kResultParameterName));
    }
    function.memid = member.dispId;
    function.funckind = kind;
    function.invkind = invokeKindOf(member.kind);
    function.callconv = CC_STDCALL;
    // Count and address are taken only now: adding the result parameter above could have moved the
    // vector's storage.
    function.cParams = static_cast<SHORT>(parts.parameters.size());
    function.lprgelemdescParam = parts.parameters.data();

    const std::string step = std::string(member.name);
    // The function must exist before its names and help can be set, since those calls find it by
    // index.
    check(info.AddFuncDesc(index, &function), "adding " + step);
    std::vector<LPOLESTR> names;
    for (std::wstring& name : parts.names) names.push_back(name.data());
    check(info.SetFuncAndParamNames(index, names.data(), static_cast<UINT>(names.size())),
          "naming " + step);
    if (!member.helpString.empty()) {
      std::wstring help = wide(member.helpString);
      check(info.SetFuncDocString(index, help.data()), "the help string of " + step);
    }
    check(info.SetFuncHelpContext(index, static_cast<DWORD>(member.helpContext)),
          "the help context of " + step);
  }

  void addFunctions(ICreateTypeInfo2& info, const TypeDescription& type, FUNCKIND kind) {
    // Table order becomes function order. The generated C++ header walks the same members in the
    // same order, so reordering them changes both vtables together.
    for (std::size_t i = 0; i < type.members.size(); ++i)
      addFunction(info, static_cast<UINT>(i), type.members[i], kind);
  }

  // Each enumerator becomes a constant of type VT_I4, named after it is added because naming goes
  // by index. The value lives on the stack for one pass of the loop, long enough for AddVarDesc to
  // take it.
  static void addEnumerators(ICreateTypeInfo2& info, const TypeDescription& type) {
    for (std::size_t i = 0; i < type.enumerators.size(); ++i) {
      const auto& enumerator = type.enumerators[i];
      VARIANT value;
      VariantInit(&value);
      V_VT(&value) = VT_I4;
      V_I4(&value) = enumerator.value;
      VARDESC constant{};
      constant.memid = MEMBERID_NIL;
      constant.lpvarValue = &value;
      constant.elemdescVar.tdesc.vt = VT_I4;
      constant.varkind = VAR_CONST;
      const std::string step = std::string(enumerator.name);
      check(info.AddVarDesc(static_cast<UINT>(i), &constant), "adding " + step);
      std::wstring name = wide(enumerator.name);
      check(info.SetVarName(static_cast<UINT>(i), name.data()), "naming " + step);
    }
  }

  const typelib::TypeLibrary& library_;
  ComPtr<ICreateTypeLib2> created_;
  ComPtr<ITypeInfo> dispatch_;
  ComPtr<ITypeInfo> picture_;
  std::vector<ComPtr<ICreateTypeInfo2>> types_;  // in the table's order
};

}  // namespace

// COM must be started on the calling thread, as main does. A failure in either step throws, and
// main then never moves the new file over its target.
void writeTypeLibrary(const typelib::TypeLibrary& library, const std::wstring& file) {
  // The temporary ends with this statement and releases its OLE objects before the next step opens
  // the file.
  Writer(library, file).write();  // saved and closed
  recordDispatchVtablesAsCompiled(file);
}

}  // namespace pixmura::tools
