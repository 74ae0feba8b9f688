#pragma once
// The control's interfaces as COM declares them: the header that the type
// library writer prints from the interface table beside the type library
// (tools/typelib), so the vtable follows the interface order. Its names are
// used here as COM's own.
#include <windows.h>

// <windows.h> makes LoadBitmap a macro; the interface's member keeps its name.
#undef LoadBitmap
#include <pixmura_com_interface.hpp>

using pixmura::com::_Pixmura;
using pixmura::com::__Pixmura;
using pixmura::com::CLSID_Pixmura;
using pixmura::com::DIID___Pixmura;
using pixmura::com::IID__Pixmura;
using pixmura::com::LIBID_PixmuraControl;
using pixmura::com::OrderConstants;
