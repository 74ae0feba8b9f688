// The platform's object creation on Windows, as the library's own hosts use it:
// createObject makes the registered control through COM (the DLL, never the
// copy of the library this program links) and drives it as a HostedControl.
//   host_client FOLDER   (FOLDER holds red_first.bmp)
#include <windows.h>
#include <ole2.h>

#include <map>
#include <string>
#include <vector>

#include "checks.hpp"
#include "pixels.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "platform/hosting/class_registry.hpp"
#include "pixmura/platform/hosting/dispatch_object.hpp"
#include "platform/hosting/object_creation.hpp"
#include "pixmura/platform/pictures/picture.hpp"

namespace client {
namespace {

using pixmura::platform::AutomationError;
using pixmura::platform::DispatchObject;
using pixmura::platform::InvokeKind;
using pixmura::platform::ObjectRef;
using pixmura::platform::Variant;

// Shared by the functions below; wmain turns its count of failures into the exit code.
Checks checks;

// The host's side of a control it placed.
class HostSite final : public pixmura::platform::ControlSite {
 public:
  ObjectRef parent;
  // The names and sizes are recorded in the order the control reports them, so the checks can
  // compare the whole sequence or look at the latest entry.
  std::vector<std::string> changed;
  std::vector<std::pair<float, float>> sizes;

  ObjectRef Parent() override { return parent; }
  void PropertyChanged(std::string_view name) override { changed.emplace_back(name); }
  void resizeControl(float width, float height) override { sizes.emplace_back(width, height); }
  void DoEvents() override {}
};

// Keeps properties in memory between the control and the test. A name missing from the bag reads
// as the control's default, and writing ignores the default it is given, so a value equal to its
// default is stored too.
class HostBag final : public pixmura::platform::PropertyBag {
 public:
  std::map<std::string, Variant> entries;
  Variant ReadProperty(std::string_view name, const Variant& defaultValue) override {
    const auto entry = entries.find(std::string(name));
    return entry == entries.end() ? defaultValue : entry->second;
  }
  void WriteProperty(std::string_view name, const Variant& value, const Variant&) override {
    entries[std::string(name)] = value;
  }
};

// The error a call raises, as "number|description|context", or "none".
template <typename Call>
std::string raised(Call call) {
  // AutomationError alone is turned into text; another kind of exception passes through and is not
  // mistaken for an expected error. A missing class, for example, gives "429|ActiveX component
  // can't create object|0".
  try {
    call();
  } catch (const AutomationError& error) {
    return std::to_string(error.Number()) + "|" + error.Description() + "|" + std::to_string(error.HelpContext());
  }
  return "none";
}

// Calls a method unless told otherwise; reading or setting a property needs its InvokeKind passed,
// as with SpriteOrder below.
Variant call(const ObjectRef& object, const char* name, std::vector<Variant> args,
             InvokeKind kind = InvokeKind::Method) {
  return pixmura::platform::invokeByName(object, name, kind, args);
}

void registeredClasses() {
  checks.equal("where classes are registered", pixmura::platform::registryLocation(),
               std::string("HKEY_CLASSES_ROOT"));
  const auto server = pixmura::platform::registeredServer("PixmuraControl.Pixmura");
  // The ending compared is 12 characters long, backslash included. Asking for more than 12 first
  // keeps the start of substr from wrapping below zero and requires something in front of the file
  // name.
  checks.that("the registered library of the ProgID",
              server && server->size() > 12 && server->substr(server->size() - 12) == "\\pixmura.dll");
  checks.that("no library for a class nobody registered", !pixmura::platform::registeredServer("No.Such.Class"));
}

void createdThroughCom(const std::wstring& folder) {
  checks.equal("createObject of a class nobody registered",
               raised([] { pixmura::platform::createObject("No.Such.Class"); }),
               std::string("429|ActiveX component can't create object|0"));
  auto hosted = pixmura::platform::createObject("PixmuraControl.Pixmura");
  checks.that("createObject of the registered control", hosted != nullptr);
  // Everything below needs the control; the check above has already counted the failure.
  if (!hosted) return;

  // The background differs from the red expected at (0, 0), so that pixel proves the control drew
  // there.
  PixelSurface form(3, 2, RGB(1, 2, 3));
  auto site = std::make_shared<HostSite>();
  auto parent = std::make_shared<DispatchObject>();
  const HDC dc = form.dc();
  parent->addMember("hDC", 1, InvokeKind::PropertyGet, [dc](std::span<Variant>) {
    // Windows handles have 32 significant bits even in 64-bit programs, so the DC fits a Long
    // without loss.
    return Variant::Long(static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(dc)));
  });
  // The site gets its parent before the control gets the site, so the control finds the DC
  // whenever it asks.
  site->parent = parent;
  hosted->setSite(site);
  HostBag bag;
  bag.entries["SpriteOrder"] = Variant::Long(7);
  checks.equal("ReadProperties", raised([&] { hosted->ReadProperties(bag); }), std::string("none"));
  const ObjectRef control = hosted->object();
  checks.equal("SpriteOrder read from the host's bag", call(control, "SpriteOrder", {}, InvokeKind::PropertyGet).toLong(), 7);

  // Each wide character is narrowed by itself, so the folder's path has to be plain ASCII.
  std::string file(folder.begin(), folder.end());
  file += "\\red_first.bmp";
  call(control, "LoadBitmap", {Variant::Integer(1), Variant::String(file)});
  call(control, "ShowBitmap", {Variant::Integer(1), Variant::Long(0), Variant::Long(0)});
  checks.equal("the control draws on the host's Parent", form.at(0, 0), RGB(255, 0, 0));
  checks.equal("its errors reach the host with their fields",
               raised([&] { call(control, "LoadBitmap", {Variant::Integer(-1), Variant::String("x")}); }),
               std::string("1001|The BitmapNumber can't be negative|40"));

  call(control, "SpriteOrder", {Variant::Long(2)}, InvokeKind::PropertyPut);
  // The whole list is compared, so this also shows that reading the bag and loading a bitmap
  // reported no change earlier.
  checks.that("the host hears of the change by name", site->changed == std::vector<std::string>{"SpriteOrder"});
  hosted->Paint();
  // 32 pixels at 15 twips each are 480, which assumes a screen of 96 pixels an inch.
  checks.that("painted, the control asks the host for 32 x 32 pixels in twips",
              !site->sizes.empty() && site->sizes.back() == std::pair<float, float>{480.0f, 480.0f});
  const auto face = hosted->facePicture();
  checks.that("its face is 32 x 32", face && face->width() == 32 && face->height() == 32);

  std::vector<int> progress;
  auto sink = std::make_shared<DispatchObject>();
  // Each call is recorded, repeats included, which is why 35 may appear twice in the sequence
  // expected below.
  sink->addMember("Progress", 1, InvokeKind::Method, [&progress](std::span<Variant> args) {
    progress.push_back(args[0].toByte());
    return Variant();
  });
  // The cookie identifies this connection and is good for one disconnect; using it again raises
  // error 5.
  const std::uint32_t cookie = hosted->connectEvents(sink);
  // Drops the four characters of ".bmp", giving red_first_host.bmp beside the source file.
  std::string sprite = file.substr(0, file.size() - 4) + "_host.bmp";
  call(control, "ConvertToSprite", {Variant::String(file), Variant::String(sprite)});
  checks.that("the host's sink gets Progress", progress == std::vector<int>{0, 18, 35, 35, 68, 100});
  hosted->disconnectEvents(cookie);
  call(control, "ConvertToSprite", {Variant::String(file), Variant::String(sprite)});
  // The conversion runs again in full, yet the six values from the first run stay the whole
  // record.
  checks.equal("none after disconnecting", progress.size(), std::size_t{6});
  checks.equal("disconnecting again", raised([&] { hosted->disconnectEvents(cookie); }),
               std::string("5|Invalid procedure call or argument|0"));

  HostBag saved;
  hosted->WriteProperties(saved);
  // The order is the 2 set above, not the 7 read from the first bag. Each name is counted before
  // it is looked up, because indexing a map adds missing entries.
  checks.that("WriteProperties: Enabled True, SpriteOrder 2",
              saved.entries.count("Enabled") && saved.entries["Enabled"].toBoolean() &&
                  saved.entries.count("SpriteOrder") && saved.entries["SpriteOrder"].toLong() == 2);

  // The host lets the control go while a script still holds it: its sinks hear no more.
  hosted->connectEvents(sink);
  // `control` still refers to the object, so the call after this must work. The sink was connected
  // again without keeping its cookie: letting go of the hosted side has to end that connection by
  // itself.
  hosted.reset();
  call(control, "ConvertToSprite", {Variant::String(file), Variant::String(sprite)});
  checks.equal("none once the host let the control go", progress.size(), std::size_t{6});
}

}  // namespace
}  // namespace client

int wmain(int argc, wchar_t** argv) {
  // A wrong command line exits with 2 and prints nothing, which tells it from two failed checks.
  if (argc != 2) return 2;
  OleInitialize(nullptr);
  client::registeredClasses();
  client::createdThroughCom(argv[1]);
  // COM is closed after createdThroughCom has returned, when its local references to the control
  // have been released.
  OleUninitialize();
  std::cout << client::checks.count() << " checks, " << client::checks.failures() << " failed\n";
  return client::checks.failures();
}
