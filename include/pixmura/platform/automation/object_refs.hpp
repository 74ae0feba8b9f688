#pragma once
// The references automation values carry: late-bound objects and pictures.
#include <memory>

namespace pixmura::platform {

class Dispatch;
using ObjectRef = std::shared_ptr<Dispatch>;

class Picture;  // pixmura/platform/pictures/picture.hpp
using PictureRef = std::shared_ptr<const Picture>;

}  // namespace pixmura::platform
