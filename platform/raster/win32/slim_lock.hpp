#pragma once
// Windows' own slim reader/writer lock held for a scope: shared by readers of
// the transfers' small tables, exclusive by their writers.
#include <windows.h>

namespace pixmura::platform {

template <void(WINAPI* Acquire)(PSRWLOCK), void(WINAPI* Release)(PSRWLOCK)>
class SlimHold {
 public:
  explicit SlimHold(SRWLOCK& lock) : lock_(lock) { Acquire(&lock_); }
  ~SlimHold() { Release(&lock_); }
  SlimHold(const SlimHold&) = delete;
  SlimHold& operator=(const SlimHold&) = delete;

 private:
  SRWLOCK& lock_;
};

using SharedHold = SlimHold<AcquireSRWLockShared, ReleaseSRWLockShared>;
using ExclusiveHold = SlimHold<AcquireSRWLockExclusive, ReleaseSRWLockExclusive>;

}  // namespace pixmura::platform
