#pragma once
// OLE's type library creation records a dispatch interface's vtable as
// IDispatch's seven slots and one per member, extending IDispatch's vtable
// and inheriting the functions of IDispatch and IUnknown, which OLE reads back as seven more
// functions (QueryInterface ... Invoke before the interface's own); a compiled
// library records one slot per member and no vtable it extends, and reads
// back the members alone. This records the written file's dispatch interfaces
// as compiled.
#include <string>

namespace pixmura::tools {

// Throws ComFailure when the file is not a type library it can read.
void recordDispatchVtablesAsCompiled(const std::wstring& file);

}  // namespace pixmura::tools
