#pragma once
// Results of the library exports and the class factory, with their usual values.
// A scoped enumeration, so that it stands beside the platform's own macros of
// the same meaning (S_OK, E_FAIL, ...) when both are in sight.
#include <cstdint>

namespace pixmura::platform {

enum class HResult : std::int32_t {
  Ok = 0,                                                          // S_OK
  False = 1,                                                       // S_FALSE
  NoInterface = static_cast<std::int32_t>(0x80004002u),            // E_NOINTERFACE
  InvalidPointer = static_cast<std::int32_t>(0x80004003u),         // E_POINTER
  Fail = static_cast<std::int32_t>(0x80004005u),                   // E_FAIL
  ClassNotAvailable = static_cast<std::int32_t>(0x80040111u),      // CLASS_E_CLASSNOTAVAILABLE
  // Registration could not write or remove its entries.
  RegistrationFailed = static_cast<std::int32_t>(0x80040201u),     // SELFREG_E_CLASS
};

constexpr bool succeeded(HResult result) { return static_cast<std::int32_t>(result) >= 0; }

}  // namespace pixmura::platform
