#include "library/win32/server_registration.hpp"

#include <olectl.h>

#include <exception>
#include <string>
#include <vector>

#include "core/control/registration_entries.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "platform/com/com_errors.hpp"
#include "platform/hosting/app_info.hpp"
#include "platform/hosting/win32/classes_root.hpp"
#include "platform/hosting/win32/type_library_registration.hpp"

namespace pixmura::win32 {

namespace {

static_assert(kMiscStatus == kOleMiscStatus);

std::vector<platform::ClassesRootValue> classValues(const std::string& libraryFile) {
  std::vector<platform::ClassesRootValue> values;
  for (auto& value : windowsClassValues(libraryFile))
    values.push_back({std::move(value.key), std::move(value.name), std::move(value.data)});
  return values;
}

std::vector<std::string> classKeys(const std::string& libraryFile) {
  std::vector<std::string> keys;
  for (auto& value : classValues(libraryFile))
    if (keys.empty() || keys.back() != value.key) keys.push_back(std::move(value.key));
  return keys;
}

// After a failed registration: what can be taken back is, and the failure
// already being reported is the one that counts.
void removeQuietly(const std::string& file) noexcept {
  try {
    platform::removeClassesRoot(classKeys(file));
  } catch (...) {
  }
}

// The error object tells what failed and where; anything but an AutomationError
// (no memory, no name for the library's file) keeps the installer's result.
HRESULT failed(HRESULT otherwise) noexcept {
  try {
    throw;
  } catch (const platform::AutomationError& error) {
    return platform::setErrorObject(error, GUID_NULL);
  } catch (...) {
    return otherwise;
  }
}

}  // namespace

HRESULT registerPixmura() noexcept {
  std::string file;
  bool classWritten = false;
  try {
    file = platform::App::LibraryFile();
    platform::writeClassesRoot(classValues(file));
    classWritten = true;
    platform::registerTypeLibrary(file);
    return S_OK;
  } catch (...) {
    const HRESULT result = failed(classWritten ? SELFREG_E_TYPELIB : SELFREG_E_CLASS);
    if (classWritten) removeQuietly(file);
    return result;
  }
}

HRESULT unregisterPixmura() noexcept {
  try {
    const std::string file = platform::App::LibraryFile();
    std::exception_ptr classError;
    try {
      platform::removeClassesRoot(classKeys(file));
    } catch (...) {
      classError = std::current_exception();
    }
    platform::unregisterTypeLibrary(file);
    if (classError) std::rethrow_exception(classError);
    return S_OK;
  } catch (...) {
    return failed(SELFREG_E_CLASS);
  }
}

}  // namespace pixmura::win32
