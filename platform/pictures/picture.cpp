#include "pixmura/platform/pictures/picture.hpp"

namespace pixmura::platform {

// Out of line, so the type has one home in the library.
Picture::~Picture() = default;

}  // namespace pixmura::platform
