#pragma once
// Failures of the OLE calls the build tools make: each names the step that
// failed and the result OLE gave.
#include <windows.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace pixmura::tools {

class ComFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws ComFailure "step: 0x8002802B" for a failed result.
void check(HRESULT result, std::string_view step);

// The UTF-16 text OLE takes.
std::wstring wide(std::string_view utf8);

}  // namespace pixmura::tools
