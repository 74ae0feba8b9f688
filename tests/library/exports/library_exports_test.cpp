// Loads the shared library as a host does and reaches it only through its four
// exports and the objects they hand out: the counts and tables are the library's,
// and the library is loaded again by its registered path as the same copy.
#include "pixmura/control/library_exports.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/control/type_library.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "platform/hosting/object_creation.hpp"
#include "platform/hosting/class_factory.hpp"
#include "platform/hosting/posix/binary_interface.hpp"
#include "platform/hosting/posix/registry_file.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/temp_dir.hpp"

namespace pixmura {
namespace {

using namespace platform;

// The types come from the header's own declarations, so a changed signature there changes the
// calls here too. A null member means the library did not load or lacks that symbol.
struct Exports {
  decltype(&::DllRegisterServer) DllRegisterServer;
  decltype(&::DllUnregisterServer) DllUnregisterServer;
  decltype(&::DllGetClassObject) DllGetClassObject;
  decltype(&::DllCanUnloadNow) DllCanUnloadNow;
};

template <typename Function>
Function exported(void* library, const char* name) {
  // dlsym gives null for a name it cannot find, and the cast keeps it null. Nothing else is
  // checked: Function must be the real type behind name.
  return reinterpret_cast<Function>(::dlsym(library, name));
}

// Loaded once and kept, as a host keeps a library whose objects it holds.
const Exports& exports() {
  static const Exports loaded = [] {
    // RTLD_NOW resolves undefined functions here, so a missing one fails the load and not some
    // later call. The handle is not closed, which keeps the four pointers valid for every test.
    void* library = ::dlopen(PIXMURA_LIBRARY_FILE, RTLD_NOW);
    if (!library) return Exports{};
    return Exports{exported<decltype(&::DllRegisterServer)>(library, "DllRegisterServer"),
                   exported<decltype(&::DllUnregisterServer)>(library, "DllUnregisterServer"),
                   exported<decltype(&::DllGetClassObject)>(library, "DllGetClassObject"),
                   exported<decltype(&::DllCanUnloadNow)>(library, "DllCanUnloadNow")};
  }();
  return loaded;
}

// Entries of other programs, one of them under CLSID, where the control registers its class too.
// Unregistering must remove the control's own keys and leave these.
constexpr const char* kOtherEntries = "Other\\Program\\Key = kept\nCLSID\\{X} = someone else's\n";

// Each test has its own registry file, but all share one loaded library and so its counts. A test
// must drop its objects and locks before it ends, or DllCanUnloadNow answers False in the next
// one.
class LibraryExports : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the forwarders below do not
    // call a null pointer.
    ASSERT_TRUE(library_.DllRegisterServer && library_.DllUnregisterServer &&
                library_.DllGetClassObject && library_.DllCanUnloadNow)
        << "no exports from " << PIXMURA_LIBRARY_FILE;
    registry_ = dir_.file("registry");
    ::setenv("PIXMURA_REGISTRY", registry_.c_str(), 1);
    // The temporary stream closes at the end of the statement, so the entries are in the file
    // before an export reads it.
    std::ofstream(registry_) << kOtherEntries;
  }
  void TearDown() override { ::unsetenv("PIXMURA_REGISTRY"); }

  // Reads the file afresh on each call, so a test sees what the library wrote, and a copy taken
  // earlier does not follow later changes.
  RegistryFile registry() const { return RegistryFile::load(registry_); }

  HResult DllRegisterServer() const { return library_.DllRegisterServer(); }
  HResult DllUnregisterServer() const { return library_.DllUnregisterServer(); }
  HResult DllGetClassObject(const Guid* clsid, const Guid* iid, void** object) const {
    return library_.DllGetClassObject(clsid, iid, object);
  }
  HResult DllCanUnloadNow() const { return library_.DllCanUnloadNow(); }

  const Exports& library_ = exports();
  testing::TempDir dir_;
  std::string registry_;
};

Guid classId() { return *Guid::parse(typelib::controlClass().guid); }

TEST_F(LibraryExports, AHostRegistersCreatesUsesReleasesAndUnregisters) {
  ASSERT_EQ(DllRegisterServer(), HResult::Ok);
  const auto registered = registry();
  EXPECT_EQ(registered.get("PixmuraControl.Pixmura\\CLSID"), classId().text());
  const auto library = registered.get("CLSID\\" + classId().text() + "\\InprocServer32");
  ASSERT_TRUE(library);
  // Compares the files and not the path texts, as one file can be spelled in several ways.
  EXPECT_TRUE(std::filesystem::equivalent(*library, PIXMURA_LIBRARY_FILE)) << *library;
  EXPECT_EQ(registered.get("Other\\Program\\Key"), "kept");
  EXPECT_EQ(DllCanUnloadNow(), HResult::Ok);

  {
    auto hosted = createObject("PixmuraControl.Pixmura");
    ASSERT_TRUE(hosted);
    EXPECT_EQ(DllCanUnloadNow(), HResult::False);
    // A second owner of the instance. It goes at the end of the block, which brings the answer
    // back to Ok.
    ObjectRef object = hosted->object();
    hosted.reset();  // the script's reference keeps the instance
    EXPECT_EQ(DllCanUnloadNow(), HResult::False);
    std::vector<Variant> order{Variant::Long(1)};
    invokeByName(object, "spriteorder", InvokeKind::PropertyPut, order);
    EXPECT_EQ(getProperty(object, "SpriteOrder").toLong(), 1);
    EXPECT_TRUE(getProperty(object, "Enabled").toBoolean());
  }
  EXPECT_EQ(DllCanUnloadNow(), HResult::Ok);

  EXPECT_TRUE(createObject(classId().text()));  // by class id, released at once
  EXPECT_EQ(DllCanUnloadNow(), HResult::Ok);

  ASSERT_EQ(DllUnregisterServer(), HResult::Ok);
  EXPECT_EQ(registry().text(), RegistryFile::parse(kOtherEntries).text());
  EXPECT_TRUE(testing::raises([] { createObject("PixmuraControl.Pixmura"); },
                              {429, "ActiveX component can't create object"}));
}

TEST_F(LibraryExports, RegisteringTwiceWritesTheSameEntriesOnce) {
  ASSERT_EQ(DllRegisterServer(), HResult::Ok);
  const std::string once = registry().text();
  ASSERT_EQ(DllRegisterServer(), HResult::Ok);
  // Equal text shows that the second run replaced its entries and added no duplicates.
  EXPECT_EQ(registry().text(), once);
  ASSERT_EQ(DllUnregisterServer(), HResult::Ok);
  ASSERT_EQ(DllUnregisterServer(), HResult::Ok);  // nothing left to remove
  EXPECT_EQ(registry().text(), RegistryFile::parse(kOtherEntries).text());
}

TEST_F(LibraryExports, AnUnreadableRegistryFailsRegistrationAndIsLeftAlone) {
  // Opening truncates what SetUp wrote, so this one line is the whole file.
  std::ofstream(registry_) << "not an entry\n";
  EXPECT_EQ(DllRegisterServer(), HResult::RegistrationFailed);
  EXPECT_EQ(DllUnregisterServer(), HResult::RegistrationFailed);
  std::ifstream in(registry_);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "not an entry\n");
}

// The factory's interface is this build's: COM's IClassFactory id, or the id a
// build from other headers asks for, names a layout this library does not have.
TEST_F(LibraryExports, ClassObjectOnlyForTheControlsClassAndTheFactoryInterface) {
  // Starts as a non-null marker, so the null seen below must have been written by a failing call.
  void* factory = reinterpret_cast<void*>(1);
  const Guid clsid = classId();
  // A well-formed id that is neither the control's class nor the factory interface, so it serves
  // as the wrong value for both arguments.
  const Guid other = *Guid::parse(typelib::defaultInterface().guid);
  const Guid& factoryInterface = binaryInterfaceId();
  const Guid comClassFactory = *Guid::parse("{00000001-0000-0000-C000-000000000046}");
  EXPECT_EQ(DllGetClassObject(&clsid, &comClassFactory, &factory), HResult::NoInterface);
  EXPECT_EQ(DllGetClassObject(&other, &factoryInterface, &factory), HResult::ClassNotAvailable);
  EXPECT_EQ(factory, nullptr);
  EXPECT_EQ(DllGetClassObject(&clsid, &other, &factory), HResult::NoInterface);
  EXPECT_EQ(DllGetClassObject(&clsid, &factoryInterface, nullptr), HResult::InvalidPointer);
  ASSERT_EQ(DllGetClassObject(&clsid, &factoryInterface, &factory), HResult::Ok);
  ASSERT_NE(factory, nullptr);
  // The cast from void* is unchecked. It holds because the call asked for binaryInterfaceId(),
  // which stands for this build's own layout.
  auto& classFactory = *static_cast<ClassFactory*>(factory);

  EXPECT_EQ(classFactory.LockServer(true), HResult::Ok);
  EXPECT_EQ(DllCanUnloadNow(), HResult::False);
  EXPECT_EQ(classFactory.LockServer(false), HResult::Ok);
  // Ok although factory is still in hand: holding that pointer does not count as use of the
  // library.
  EXPECT_EQ(DllCanUnloadNow(), HResult::Ok);

  std::shared_ptr<HostedControl> control;
  ASSERT_EQ(classFactory.CreateInstance(control), HResult::Ok);
  ASSERT_TRUE(control);
  EXPECT_EQ(DllCanUnloadNow(), HResult::False);  // no lock remains: the instance counts
  control.reset();
  EXPECT_EQ(DllCanUnloadNow(), HResult::Ok);
}

TEST_F(LibraryExports, UnknownNamesAndClassIdsCannotBeCreated) {
  const testing::ExpectedError cantCreate{429, "ActiveX component can't create object"};
  // Registered first, so that the names below fail by themselves and not for want of entries.
  ASSERT_EQ(DllRegisterServer(), HResult::Ok);
  for (const char* name :
       {"PixmuraControl.Nothing", "{00000000-0000-0000-0000-000000000000}", ""}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(testing::raises([&] { createObject(name); }, cantCreate));
  }
  // A registered library file that is gone.
  auto entries = registry();
  // Changes the loaded copy only; the library sees it after save. The name still leads to the
  // class, but its file cannot be loaded, which gives the same 429.
  entries.set("CLSID\\" + classId().text() + "\\InprocServer32", dir_.file("gone.so"));
  entries.save(registry_);
  EXPECT_TRUE(testing::raises([] { createObject("PixmuraControl.Pixmura"); }, cantCreate));
  EXPECT_EQ(DllUnregisterServer(), HResult::Ok);
}

}  // namespace
}  // namespace pixmura
