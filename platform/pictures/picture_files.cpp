// Placeholder until this subsystem is built; replaced by its owner.
#include "platform/pictures/picture_files.hpp"

#include <stdexcept>

namespace pixmura::platform {

PictureRef LoadPicture(const std::string&) { throw std::logic_error("not built yet"); }
PictureRef decodePicture(std::span<const std::byte>) { throw std::logic_error("not built yet"); }
void SavePicture(ConstPixelView, const std::string&) { throw std::logic_error("not built yet"); }
void savePng(ConstPixelView, const std::string&) { throw std::logic_error("not built yet"); }

}  // namespace pixmura::platform
