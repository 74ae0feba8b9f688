#pragma once
// Counts every allocation of the test program. A test that calls allocationCount()
// links the counting operator new in place of the standard one.

namespace pixmura::testing {

long allocationCount();

}  // namespace pixmura::testing
