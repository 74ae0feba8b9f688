// The identifiers of the library, the class and its interfaces, defined once.
#include <initguid.h>

#include "library/win32/pixmura_com_interface.hpp"
