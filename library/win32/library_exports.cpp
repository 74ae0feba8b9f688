// The four exports of the control library, as <objbase.h> and <olectl.h>
// declare them; a host finds them by name. None lets an exception out.
#include <olectl.h>

#include "library/win32/class_factory.hpp"
#include "library/win32/pixmura_com_interface.hpp"
#include "library/win32/server_registration.hpp"
#include "pixmura/platform/dialogs/dialog_window.hpp"
#include "platform/hosting/class_factory.hpp"

STDAPI DllRegisterServer() { return pixmura::win32::registerPixmura(); }

STDAPI DllUnregisterServer() { return pixmura::win32::unregisterPixmura(); }

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (clsid != CLSID_Pixmura) return CLASS_E_CLASSNOTAVAILABLE;
  return pixmura::win32::pixmuraClassFactory().QueryInterface(iid, object);
}

// An open dialog (the About box) keeps the library: its window procedure lives here.
STDAPI DllCanUnloadNow() {
  const bool idle = pixmura::platform::ServerCounts::canUnloadNow() == pixmura::platform::HResult::Ok &&
                    pixmura::platform::openDialogs().empty();
  return idle ? S_OK : S_FALSE;
}
