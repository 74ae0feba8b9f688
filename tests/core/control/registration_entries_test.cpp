// The registry table that self-registration writes and the installers print
// as rows of their own.
#include "core/control/registration_entries.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pixmura {
namespace {

constexpr const char* kLibrary = "C:\\Pixmura\\pixmura.dll";

std::vector<ClassValue> everything(bool win64) {
  std::vector<ClassValue> values = windowsClassValues(kLibrary);
  const auto typeLibrary = typeLibraryValues(kLibrary, "C:\\Pixmura", win64);
  values.insert(values.end(), typeLibrary.begin(), typeLibrary.end());
  return values;
}

const ClassValue* find(const std::vector<ClassValue>& values, const std::string& key, const std::string& name = {}) {
  const auto found =
      std::find_if(values.begin(), values.end(), [&](const ClassValue& v) { return v.key == key && v.name == name; });
  return found == values.end() ? nullptr : &*found;
}

TEST(RegistrationEntries, TheWindowsTableHoldsEveryPortableEntryUnchanged) {
  const auto windows = windowsClassValues(kLibrary);
  for (const auto& entry : classEntries(kLibrary)) {
    const ClassValue* value = find(windows, entry.key);
    ASSERT_NE(value, nullptr) << entry.key;
    EXPECT_EQ(value->data, entry.value) << entry.key;
  }
}

// An uninstall removes these keys whole: every value must lie below one of
// them, and none may be a key others share.
TEST(RegistrationEntries, EveryValueLiesBelowOneOfTheControlsOwnKeys) {
  const std::vector<std::string> own{classKey(), "PixmuraControl.Pixmura",
                                     "TypeLib\\{1768244F-3EE3-4359-A028-B0AC2DD3C4E9}",
                                     "Interface\\{4D0DAB75-7FC6-47EF-A4DE-4B475375C6DF}",
                                     "Interface\\{564065AF-B8E3-47F8-A1F9-424EC1D4A538}"};
  for (const bool win64 : {false, true})
    for (const auto& value : everything(win64))
      EXPECT_TRUE(std::any_of(own.begin(), own.end(), [&](const std::string& key) {
        return value.key == key || value.key.starts_with(key + "\\");
      })) << value.key;
}

struct TypeLibraryCase {
  bool win64;
  std::string key;
  std::string name;
  std::string data;
};

// As OLE's RegisterTypeLib writes them: the version in hexadecimal, the flags
// with "has disk image", the file under the width's own key, the dual
// interface marshalled by PSOAInterface and the dispinterface by PSDispatch.
TEST(RegistrationEntries, TheTypeLibraryKeysAreTheOnesOleWrites) {
  const std::string lib = "TypeLib\\{1768244F-3EE3-4359-A028-B0AC2DD3C4E9}\\1c.0";
  const std::string dual = "Interface\\{4D0DAB75-7FC6-47EF-A4DE-4B475375C6DF}";
  const std::string events = "Interface\\{564065AF-B8E3-47F8-A1F9-424EC1D4A538}";
  const std::vector<TypeLibraryCase> cases{
      {false, lib, "", "Visual Basic PixmuraControl"},
      {false, lib + "\\FLAGS", "", "10"},
      {false, lib + "\\HELPDIR", "", "C:\\Pixmura"},
      {false, lib + "\\409\\win32", "", kLibrary},
      {true, lib + "\\409\\win64", "", kLibrary},
      {false, dual, "", "_Pixmura"},
      {false, dual + "\\ProxyStubClsid32", "", "{00020424-0000-0000-C000-000000000046}"},
      {false, dual + "\\TypeLib", "Version", "1c.0"},
      {false, events, "", "__Pixmura"},
      {true, events + "\\ProxyStubClsid", "", "{00020420-0000-0000-C000-000000000046}"},
  };
  for (const auto& c : cases) {
    const auto values = typeLibraryValues(kLibrary, "C:\\Pixmura", c.win64);
    const ClassValue* value = find(values, c.key, c.name);
    ASSERT_NE(value, nullptr) << c.key;
    EXPECT_EQ(value->data, c.data) << c.key;
  }
  EXPECT_EQ(find(typeLibraryValues(kLibrary, "C:\\Pixmura", true), lib + "\\409\\win32"), nullptr);
}

}  // namespace
}  // namespace pixmura
