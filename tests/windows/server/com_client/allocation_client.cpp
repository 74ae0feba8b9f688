// The control's class factory linked into a program whose every allocation is
// counted, with each allocation of creating an instance failing in turn: the
// creation answers E_OUTOFMEMORY, and no exception reaches the client (one
// would end the program). The program carries the control's type library, as
// the library does, since the instance reads it from the file it lives in.
//   allocation_client
// Prints one line per check and exits with the number that failed.
#include <windows.h>
#include <ole2.h>

#undef LoadBitmap  // the interface's member keeps its name
#include <pixmura_com_interface.hpp>

#include <string>

#include "checks.hpp"
#include "tests/support/allocation_count.hpp"

namespace {

using namespace pixmura::com;
using pixmura::testing::allocationFailurePending;
using pixmura::testing::failAllocation;

client::Checks checks;

IClassFactory* classFactory() {
  IClassFactory* factory = nullptr;
  DllGetClassObject(CLSID_Pixmura, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  return factory;
}

void creationUnderMemoryPressure(IClassFactory& factory) {
  bool everyFailureOutOfMemory = true;
  long failed = 0;
  for (long n = 1;; ++n) {
    IUnknown* instance = nullptr;
    failAllocation(n);
    const HRESULT result = factory.CreateInstance(nullptr, IID__Pixmura, reinterpret_cast<void**>(&instance));
    const bool reached = !allocationFailurePending();
    failAllocation(0);
    if (instance) instance->Release();
    if (!reached) {
      checks.equal("with enough memory the instance is created", result, S_OK);
      break;
    }
    if (result != S_OK) ++failed;
    if (result != S_OK && result != E_OUTOFMEMORY) {
      everyFailureOutOfMemory = false;
      std::cout << "# allocation " << n << " failing gives " << std::hex << result << std::dec << "\n";
    }
  }
  checks.that("creation allocates, and its allocations can fail", failed > 0);
  checks.that("each failing allocation answers E_OUTOFMEMORY", everyFailureOutOfMemory);
}

}  // namespace

int wmain() {
  OleInitialize(nullptr);
  IClassFactory* factory = classFactory();
  checks.that("the class factory", factory != nullptr);
  if (factory) {
    creationUnderMemoryPressure(*factory);
    factory->Release();
  }
  OleUninitialize();
  std::cout << checks.count() << " checks, " << checks.failures() << " failed\n";
  return checks.failures();
}
