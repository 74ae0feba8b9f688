#pragma once
// The pictures the control carries in the library: the 32 x 32 emblem on its face
// and the 16 x 15 image a host's toolbox shows for it.
#include "pixmura/platform/pictures/picture.hpp"
#include "pixmura/platform/pictures/colorref.hpp"

namespace pixmura {

inline constexpr int kFaceSize = 32;
inline constexpr int kToolboxWidth = 16;
inline constexpr int kToolboxHeight = 15;

// The colour the face is drawn on: the system window background.
inline constexpr platform::ColorRef kWindowBackground = platform::kWhite;

// Both are made once and shared; every call returns the same picture.
platform::PictureRef controlFacePicture();
platform::PictureRef toolboxPicture();

}  // namespace pixmura
