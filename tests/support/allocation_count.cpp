/*
 * Replaces the global operator new and delete so that every allocation through them steps one
 * atomic counter. failAllocation turns its distance from now into an absolute count, and operator
 * new throws when the counter reaches it.
 */
#include "tests/support/allocation_count.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
std::atomic<long> failingAllocation{0};  // the count at which one fails; 0 for none
}  // namespace

// The replacements pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  const long count = ++allocations;
  long failing = count;
  // The exchange matches only at the target count and clears it in the same step, so one
  // allocation fails; with 5 counted, failAllocation(2) stops the seventh.
  if (failingAllocation.compare_exchange_strong(failing, 0)) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace pixmura::testing {

long allocationCount() { return allocations.load(); }

void failAllocation(long n) { failingAllocation = n > 0 ? allocations.load() + n : 0; }

bool allocationFailurePending() { return failingAllocation.load() != 0; }

}  // namespace pixmura::testing
