/*
 * Keeps two atomic counts for the whole library, live instances and server locks, and permits
 * unloading only when both are zero. Factories feed the lock count and turn a failed creation into
 * a result code.
 */
#include "platform/hosting/class_factory.hpp"

#include <atomic>
#include <exception>

namespace pixmura::platform {

namespace {
std::atomic<std::int32_t> liveInstances{0};
std::atomic<std::int32_t> serverLocks{0};
}  // namespace

namespace ServerCounts {

std::int32_t instances() noexcept { return liveInstances.load(); }
std::int32_t locks() noexcept { return serverLocks.load(); }
void lock() noexcept { ++serverLocks; }

void unlock() noexcept {
  std::int32_t current = serverLocks.load();
  // A failed exchange reloads current, so the test against 0 is repeated: with one lock and two
  // unlocks at once, one takes it to 0 and the other stops.
  while (current > 0 && !serverLocks.compare_exchange_weak(current, current - 1)) {
  }
}

HResult canUnloadNow() noexcept {
  return instances() == 0 && locks() == 0 ? HResult::Ok : HResult::False;
}

}  // namespace ServerCounts

CountedInstance::CountedInstance() { ++liveInstances; }
CountedInstance::~CountedInstance() { --liveInstances; }

HResult FunctionClassFactory::CreateInstance(std::shared_ptr<HostedControl>& object) {
  // Emptied first, so the caller keeps no earlier object if create_ throws.
  object.reset();
  try {
    object = create_();
  } catch (const std::exception&) {
    return HResult::Fail;
  }
  return object ? HResult::Ok : HResult::Fail;
}

HResult FunctionClassFactory::LockServer(bool lock) {
  if (lock)
    ServerCounts::lock();
  else
    ServerCounts::unlock();
  return HResult::Ok;
}

}  // namespace pixmura::platform
