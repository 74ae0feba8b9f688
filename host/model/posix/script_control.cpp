#include "host/model/placed_control.hpp"

namespace pixmura::host {

// A script's reference already keeps the form here: nothing to wrap.
platform::ObjectRef scriptControl(platform::ObjectRef kept) { return kept; }

}  // namespace pixmura::host
