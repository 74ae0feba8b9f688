#pragma once
// Results of the library exports and the class factory, with their usual values.
#include <cstdint>

namespace pixmura::platform {

using HResult = std::int32_t;

inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;
inline constexpr HResult E_NOINTERFACE = static_cast<HResult>(0x80004002u);
inline constexpr HResult E_POINTER = static_cast<HResult>(0x80004003u);
inline constexpr HResult E_FAIL = static_cast<HResult>(0x80004005u);
inline constexpr HResult CLASS_E_CLASSNOTAVAILABLE = static_cast<HResult>(0x80040111u);
// Registration could not write or remove its entries.
inline constexpr HResult SELFREG_E_CLASS = static_cast<HResult>(0x80040201u);

constexpr bool succeeded(HResult result) { return result >= 0; }

}  // namespace pixmura::platform
