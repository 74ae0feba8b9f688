#pragma once
// Pictures cross COM as OLE picture objects (IPictureDisp in a VARIANT). They
// belong to the pictures area, which defines these two in its win32 backend;
// the automation values only carry them.
#include <ocidl.h>
#include <olectl.h>

#include "pixmura/platform/automation/object_refs.hpp"

namespace pixmura::platform {

// The picture's IPictureDisp, one new reference for the caller; null for no picture.
IDispatch* pictureDispatchOf(const PictureRef& picture);

// The picture an OLE picture object stands for; keeps a reference of its own.
PictureRef pictureOf(IPicture* picture);

}  // namespace pixmura::platform
