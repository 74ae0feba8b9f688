// Checks the Windows library's type library, resources and exports under Wine
// (tests/windows/typelib.py runs it). Options: check_options.hpp.
#include <objbase.h>

#include <gtest/gtest.h>

#include "tests/windows/typelib/check_options.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!pixmura::checks::readCheckOptions(argc, argv)) return 2;
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
  const int status = RUN_ALL_TESTS();
  CoUninitialize();
  return status;
}
