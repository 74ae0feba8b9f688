#pragma once
// The arguments of an IDispatch::Invoke as OLE's dispatch takes them. Windows only.
#include "platform/com/com_types.hpp"

namespace pixmura::platform {

// What OLE's dispatch answers before it reads an argument: E_INVALIDARG for no
// DISPPARAMS, no arguments for a count, or named arguments without their
// DISPIDs or more than the arguments; DISP_E_NONAMEDARGS for any named argument
// but a put's new value; S_OK for arguments it reads.
ComResult dispatchParametersResult(const tagDISPPARAMS* params, bool put) noexcept;

// Where the argument at position (in declaration order) of count lies in
// rgvarg, which holds them in reverse, as puArgErr names it.
inline unsigned argumentIndex(unsigned count, unsigned position) { return count - 1 - position; }

}  // namespace pixmura::platform
