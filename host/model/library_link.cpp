#include "host/model/library_link.hpp"

#include <filesystem>
#include <optional>
#include <string>

#include "host/model/registration.hpp"
#include "host/report/error_report.hpp"
#include "pixmura/control/library.hpp"
#include "pixmura/platform/hosting/object_creation.hpp"

namespace pixmura::host {

namespace {

// The library file the registry names, when it is there. A registry that cannot
// be read is said, and the program goes on with its own library.
std::optional<std::string> libraryTheRegistryNames() {
  try {
    auto registered = registeredLibrary();
    std::error_code ignored;
    if (registered && std::filesystem::is_regular_file(*registered, ignored)) return registered;
  } catch (const platform::AutomationError& e) {
    printWarning(errorLine(e, subjectOf(e)) + "; the control comes from " + libraryFile());
  }
  return std::nullopt;
}

std::shared_ptr<platform::HostedControl> createHostedControl() {
  if (const auto registered = libraryTheRegistryNames())
    return about(*registered, [] { return platform::createObject(progId()); });
  return platform::createObjectFromLibrary(libraryFile(), classId());
}

}  // namespace

ControlInstance createControl(std::shared_ptr<platform::ControlSite> site,
                              platform::PropertyBag& properties, platform::ObjectRef eventSink) {
  auto hosted = createHostedControl();
  hosted->setSite(std::move(site));
  hosted->ReadProperties(properties);
  hosted->connectEvents(std::move(eventSink));
  auto object = hosted->object();
  return {std::move(hosted), std::move(object)};
}

}  // namespace pixmura::host
