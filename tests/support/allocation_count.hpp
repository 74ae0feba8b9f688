#pragma once
// Counts every allocation of the test program, and can make one of them fail. A
// test that calls these links the counting operator new in place of the
// standard one.

namespace pixmura::testing {

long allocationCount();

// The n-th allocation from now (n >= 1) throws std::bad_alloc, once; 0 disarms.
void failAllocation(long n);
// Whether the allocation armed by failAllocation has not come yet.
bool allocationFailurePending();

}  // namespace pixmura::testing
