#pragma once
// The host's own COM objects take the platform's one IUnknown: a reference
// count, QueryInterface over the listed interfaces and whatever
// otherInterface answers (base interfaces such as IOleWindow, an event
// interface answered as IDispatch).
#include "platform/hosting/win32/com_implementation.hpp"

namespace pixmura::host::windows {

template <typename First, typename... Rest>
using ComObject = platform::ComImplementation<platform::AlsoAnswers<>, First, Rest...>;

}  // namespace pixmura::host::windows
