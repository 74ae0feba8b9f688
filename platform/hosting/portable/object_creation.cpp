#include "pixmura/platform/hosting/object_creation.hpp"

#include <dlfcn.h>

#include <string>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/hosting/class_factory.hpp"
#include "platform/hosting/portable/registry_file.hpp"

namespace pixmura::platform {

namespace {

[[noreturn]] void cantCreate() { raiseRuntimeError(RuntimeError::CantCreateObject); }

Guid classIdOf(std::string_view progIdOrClsid, const RegistryFile& registry) {
  if (auto guid = Guid::parse(progIdOrClsid)) return *guid;
  const auto registered = registry.get(std::string(progIdOrClsid) + "\\CLSID");
  if (!registered) cantCreate();
  const auto guid = Guid::parse(*registered);
  if (!guid) cantCreate();
  return *guid;
}

ClassFactory& factoryFor(const Guid& clsid, const RegistryFile& registry) {
  const auto library = registry.get("CLSID\\" + clsid.text() + "\\InprocServer32");
  if (!library) cantCreate();
  // Kept loaded for the life of the process, as its instances may outlive any
  // reference this function could hold.
  void* handle = ::dlopen(library->c_str(), RTLD_NOW);
  if (!handle) cantCreate();
  auto getClassObject =
      reinterpret_cast<GetClassObjectFunction>(::dlsym(handle, "DllGetClassObject"));
  void* factory = nullptr;
  if (!getClassObject || !succeeded(getClassObject(&clsid, &kClassFactoryIid, &factory)) ||
      !factory)
    cantCreate();
  return *static_cast<ClassFactory*>(factory);
}

}  // namespace

std::shared_ptr<HostedControl> createObject(std::string_view progIdOrClsid) {
  const RegistryFile registry = RegistryFile::load(RegistryFile::defaultLocation());
  const Guid clsid = classIdOf(progIdOrClsid, registry);
  ClassFactory& factory = factoryFor(clsid, registry);
  std::shared_ptr<HostedControl> object;
  if (!succeeded(factory.CreateInstance(object)) || !object) cantCreate();
  return object;
}

}  // namespace pixmura::platform
