// Placeholder until this subsystem is built; replaced by its owner.
#include "about/about_box.hpp"

#include <stdexcept>

namespace pixmura::about {

void About() { throw std::logic_error("not built yet"); }

}  // namespace pixmura::about
