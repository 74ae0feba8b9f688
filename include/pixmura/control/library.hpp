#pragma once
// What a host program asks of the Pixmura library beyond the control itself:
// the name it creates the control by, the interface description, the names of
// the control's events, the rule that names mask files, the library's file, and
// its About box.
#include <memory>
#include <string>
#include <string_view>

#include "pixmura/config/export.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "pixmura/platform/dialogs/dialog_window.hpp"

namespace pixmura {

// "PixmuraControl.Pixmura"
PIXMURA_API std::string_view progId();

// The control's class id in registry form: "{E59ED12D-...}".
PIXMURA_API std::string classId();

// The file this library was loaded from: the one DllRegisterServer registers.
PIXMURA_API std::string libraryFile();

// The interface description as a reader wants it: each type with its members,
// DISPIDs, parameters in declaration style, help contexts and help strings.
PIXMURA_API std::string interfaceListing();

// MIDL takes every attribute of the description; Debian's widl refuses `version`
// and `nonextensible` on a dispinterface, so that dialect leaves them out there.
enum class IdlDialect { Midl, Widl };
PIXMURA_API std::string printIdl(IdlDialect dialect);

// The name of an event of the control's event interface by its DISPID
// ("Progress"); empty for a DISPID the interface does not have.
PIXMURA_API std::string eventName(platform::DispId id);

// The mask file that belongs to a sprite file, as LoadSprite and ConvertToSprite
// name it: the extension of the file part replaced by "msk", or ".msk" appended
// when it has none.
PIXMURA_API std::string MaskFileNameFor(std::string_view spriteFilename);

// The About box as the control's About loads it, in a dialog of its own that is
// never shown: for a host that draws it where the control's own is out of reach
// (inside the DLL it reaches through COM).
PIXMURA_API std::unique_ptr<platform::DialogWindow> loadedAboutBox();

}  // namespace pixmura
