// Placeholder until this subsystem is built; replaced by its owner.
#include "store/mask_file_name.hpp"

#include <stdexcept>

namespace pixmura::store {

std::string MaskFileNameFor(std::string_view) { throw std::logic_error("not built yet"); }

}  // namespace pixmura::store
