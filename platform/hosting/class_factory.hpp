#pragma once
// The class factory of an in-process server and the counts that decide whether
// the library can be unloaded: live instances and factory locks.
#include <cstdint>
#include <memory>

#include "pixmura/platform/hosting/guid.hpp"
#include "platform/hosting/hosted_control.hpp"
#include "pixmura/platform/hosting/hresult.hpp"

namespace pixmura::platform {

class ClassFactory {
 public:
  virtual ~ClassFactory() = default;
  virtual HResult CreateInstance(std::shared_ptr<HostedControl>& object) = 0;
  // Keeps the library loaded (true) or lets it go again (false).
  virtual HResult LockServer(bool lock) = 0;
};

// The signature of the export DllGetClassObject; object receives a ClassFactory*.
using GetClassObjectFunction = HResult (*)(const Guid* clsid, const Guid* iid, void** object);

namespace ServerCounts {

std::int32_t instances() noexcept;
std::int32_t locks() noexcept;
void lock() noexcept;
void unlock() noexcept;  // never below 0
// Ok when no instance and no lock remains, False otherwise.
HResult canUnloadNow() noexcept;

}  // namespace ServerCounts

// Counts one live instance for as long as it exists; a member of every instance.
class CountedInstance {
 public:
  CountedInstance();
  ~CountedInstance();
  CountedInstance(const CountedInstance&) = delete;
  CountedInstance& operator=(const CountedInstance&) = delete;
};

// A factory whose instances come from a function, with its locks counted.
class FunctionClassFactory final : public ClassFactory {
 public:
  using Create = std::shared_ptr<HostedControl> (*)();
  explicit FunctionClassFactory(Create create) : create_(create) {}

  // Fail when creating raises; object is left empty then.
  HResult CreateInstance(std::shared_ptr<HostedControl>& object) override;
  HResult LockServer(bool lock) override;

 private:
  Create create_;
};

}  // namespace pixmura::platform
