// Runs against the shared library alone, as a host program does: one copy of the
// process-wide counts and tables, and the library loaded again by its registered path.
#include "control/library_exports.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "control/type_library.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "pixmura/platform/hosting/object_creation.hpp"
#include "platform/hosting/portable/registry_file.hpp"
#include "tests/support/temp_dir.hpp"

namespace pixmura {
namespace {

using namespace platform;

// One foreign entry sits under CLSID, the branch the control registers in too, so removing that
// whole branch would show up as a lost entry.
constexpr const char* kOtherEntries = "Other\\Program\\Key = kept\nCLSID\\{X} = someone else's\n";

// Gives each test its own registry file, seeded with foreign entries and reached through
// PIXMURA_REGISTRY, so that registering never touches a registry outside the temporary directory.
class LibraryExports : public ::testing::Test {
 protected:
  void SetUp() override {
    registry_ = dir_.file("registry");
    ::setenv("PIXMURA_REGISTRY", registry_.c_str(), 1);
    // The temporary stream closes at the end of this statement, so the entries are on disk before
    // a test calls into the library.
    std::ofstream(registry_) << kOtherEntries;
  }
  void TearDown() override { ::unsetenv("PIXMURA_REGISTRY"); }

  // Loads the file afresh on each call: a copy taken earlier does not see what a later export call
  // wrote.
  RegistryFile registry() const { return RegistryFile::load(registry_); }

  testing::TempDir dir_;
  std::string registry_;
};

// Dereferences the parse result unchecked, so the type library's class GUID must be well formed.
Guid classId() { return *Guid::parse(typelib::controlClass().guid); }

TEST_F(LibraryExports, AHostRegistersCreatesUsesReleasesAndUnregisters) {
  ASSERT_EQ(DllRegisterServer(), HResult::Ok);
  const auto registered = registry();
  EXPECT_EQ(registered.get("PixmuraControl.Pixmura\\CLSID"), classId().text());
  const auto library = registered.get("CLSID\\" + classId().text() + "\\InprocServer32");
  ASSERT_TRUE(library);
  EXPECT_TRUE(std::filesystem::exists(*library)) << *library;
  EXPECT_EQ(registered.get("Other\\Program\\Key"), "kept");
  EXPECT_EQ(DllCanUnloadNow(), HResult::Ok);

  {
    auto hosted = createObject("PixmuraControl.Pixmura");
    ASSERT_TRUE(hosted);
    // False means the library is still in use, here because of the hosted instance.
    EXPECT_EQ(DllCanUnloadNow(), HResult::False);
    ObjectRef object = hosted->object();
    hosted.reset();  // the script's reference keeps the instance
    EXPECT_EQ(DllCanUnloadNow(), HResult::False);
    std::vector<Variant> order{Variant::Long(1)};
    // The name is in lower case on purpose: the put must reach the same property that the next
    // line reads as SpriteOrder.
    invokeByName(object, "spriteorder", InvokeKind::PropertyPut, order);
    EXPECT_EQ(getProperty(object, "SpriteOrder").toLong(), 1);
    EXPECT_TRUE(getProperty(object, "Enabled").toBoolean());
  }
  EXPECT_EQ(DllCanUnloadNow(), HResult::Ok);

  EXPECT_TRUE(createObject(classId().text()));  // by class id, released at once
  EXPECT_EQ(DllCanUnloadNow(), HResult::Ok);

  ASSERT_EQ(DllUnregisterServer(), HResult::Ok);
  // Both sides pass through RegistryFile, so the comparison is between entries and does not depend
  // on how the seed text was laid out.
  EXPECT_EQ(registry().text(), RegistryFile::parse(kOtherEntries).text());
  try {
    createObject("PixmuraControl.Pixmura");
    FAIL() << "created after unregistering";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 429);
    EXPECT_EQ(e.Description(), "ActiveX component can't create object");
  }
}

TEST_F(LibraryExports, RegisteringTwiceWritesTheSameEntriesOnce) {
  ASSERT_EQ(DllRegisterServer(), HResult::Ok);
  const std::string once = registry().text();
  ASSERT_EQ(DllRegisterServer(), HResult::Ok);
  // Compares the complete text, so a duplicated entry would fail here as well as a changed one.
  EXPECT_EQ(registry().text(), once);
  ASSERT_EQ(DllUnregisterServer(), HResult::Ok);
  ASSERT_EQ(DllUnregisterServer(), HResult::Ok);  // nothing left to remove
  EXPECT_EQ(registry().text(), RegistryFile::parse(kOtherEntries).text());
}

TEST_F(LibraryExports, AnUnreadableRegistryFailsRegistrationAndIsLeftAlone) {
  // Opening the stream truncates the file, so this line replaces the seeded entries and is the
  // only content left.
  std::ofstream(registry_) << "not an entry\n";
  EXPECT_EQ(DllRegisterServer(), HResult::RegistrationFailed);
  EXPECT_EQ(DllUnregisterServer(), HResult::RegistrationFailed);
  // Reads the file directly, since the point is that its text is unchanged, which a parsed form
  // could not show.
  std::ifstream in(registry_);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "not an entry\n");
}

TEST_F(LibraryExports, ClassObjectOnlyForTheControlsClassAndTheFactoryInterface) {
  // Starts as a non-null dummy, so the null check after the first refused call proves that the
  // call cleared it.
  void* factory = reinterpret_cast<void*>(1);
  const Guid clsid = classId();
  // A valid GUID that is neither the control's class nor the factory interface; it serves first as
  // a wrong class id, then as a wrong interface id.
  const Guid other = *Guid::parse(typelib::defaultInterface().guid);
  EXPECT_EQ(DllGetClassObject(&other, &kClassFactoryIid, &factory), HResult::ClassNotAvailable);
  EXPECT_EQ(factory, nullptr);
  EXPECT_EQ(DllGetClassObject(&clsid, &other, &factory), HResult::NoInterface);
  EXPECT_EQ(DllGetClassObject(&clsid, &kClassFactoryIid, nullptr), HResult::InvalidPointer);
  ASSERT_EQ(DllGetClassObject(&clsid, &kClassFactoryIid, &factory), HResult::Ok);
  ASSERT_NE(factory, nullptr);
  auto& classFactory = *static_cast<ClassFactory*>(factory);

  // A lock alone, with no instance alive, must keep the library loaded until the matching unlock.
  EXPECT_EQ(classFactory.LockServer(true), HResult::Ok);
  EXPECT_EQ(DllCanUnloadNow(), HResult::False);
  EXPECT_EQ(classFactory.LockServer(false), HResult::Ok);
  EXPECT_EQ(DllCanUnloadNow(), HResult::Ok);

  std::shared_ptr<HostedControl> control;
  ASSERT_EQ(classFactory.CreateInstance(control), HResult::Ok);
  EXPECT_EQ(ServerCounts::instances(), 1);
  EXPECT_EQ(DllCanUnloadNow(), HResult::False);
  // Drops the only reference the test holds, so the instance count must return to 0 and the
  // library may unload again.
  control.reset();
  EXPECT_EQ(ServerCounts::instances(), 0);
  EXPECT_EQ(DllCanUnloadNow(), HResult::Ok);
}

TEST_F(LibraryExports, UnknownNamesAndClassIdsCannotBeCreated) {
  // Registered first, so that the throws below come from the names themselves and not from a
  // missing registration.
  ASSERT_EQ(DllRegisterServer(), HResult::Ok);
  for (const char* name :
       {"PixmuraControl.Nothing", "{00000000-0000-0000-0000-000000000000}", ""}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(createObject(name), AutomationError);
  }
  // A registered library file that is gone.
  auto entries = registry();
  // The program id and class id still resolve; only the path is changed, to a file never created
  // in the temporary directory, so creation gets as far as the library and fails there.
  entries.set("CLSID\\" + classId().text() + "\\InprocServer32", dir_.file("gone.so"));
  entries.save(registry_);
  EXPECT_THROW(createObject("PixmuraControl.Pixmura"), AutomationError);
  // Unregistering must still succeed although the stored path is no longer the one that
  // registration wrote.
  EXPECT_EQ(DllUnregisterServer(), HResult::Ok);
}

}  // namespace
}  // namespace pixmura
