#include "platform/hosting/object_creation.hpp"

#include <dlfcn.h>

#include <string>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/automation/interface_boundary.hpp"
#include "platform/hosting/posix/binary_interface.hpp"
#include "platform/hosting/class_factory.hpp"
#include "platform/hosting/registration.hpp"

namespace pixmura::platform {

namespace {

[[noreturn]] void cantCreate() { raiseRuntimeError(RuntimeError::CantCreateObject); }

// ClassNotAvailable when the file is no library with the export.
HResult classObjectOf(const RegisteredServer& server, void** factory) {
  *factory = nullptr;
  // Kept loaded for the life of the process, as its instances may outlive any
  // reference this function could hold.
  void* handle = ::dlopen(server.libraryFile.c_str(), RTLD_NOW);
  if (!handle) return HResult::ClassNotAvailable;
  auto getClassObject =
      reinterpret_cast<GetClassObjectFunction>(::dlsym(handle, "DllGetClassObject"));
  if (!getClassObject) return HResult::ClassNotAvailable;
  return getClassObject(&server.classId, &binaryInterfaceId(), factory);
}

ClassFactory& factoryFor(const RegisteredServer& server) {
  void* factory = nullptr;
  if (!succeeded(classObjectOf(server, &factory)) || !factory) cantCreate();
  return *static_cast<ClassFactory*>(factory);
}

std::shared_ptr<HostedControl> createFrom(const RegisteredServer& server) {
  ClassFactory& factory = factoryFor(server);
  std::shared_ptr<HostedControl> object;
  if (!succeeded(factory.CreateInstance(object)) || !object) cantCreate();
  return object;
}

}  // namespace

std::shared_ptr<HostedControl> createObject(std::string_view progIdOrClsid) {
  return atInterface([&] {
    const auto server = findServer(progIdOrClsid);
    if (!server) cantCreate();
    return createFrom(*server);
  });
}

bool isOtherBuild(const std::string& libraryFile, std::string_view classId) {
  const auto id = Guid::parse(classId);
  void* factory = nullptr;
  return id && classObjectOf(RegisteredServer{*id, libraryFile}, &factory) == HResult::NoInterface;
}

std::shared_ptr<HostedControl> createObjectFromLibrary(const std::string& libraryFile,
                                                       std::string_view classId) {
  return atInterface([&] {
    const auto id = Guid::parse(classId);
    if (!id) cantCreate();
    return createFrom(RegisteredServer{*id, libraryFile});
  });
}

}  // namespace pixmura::platform
