// The control library exports exactly its four functions, and with the calling
// convention hosts call them by.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/windows/support/loaded_module.hpp"
#include "tests/windows/typelib/check_options.hpp"

namespace pixmura::checks {
namespace {

using pixmura::testing::LoadedModule;

class LibraryExports : public ::testing::Test {
 protected:
  void SetUp() override {
    if (checkOptions().library.empty()) GTEST_SKIP() << "no --dll to check";
  }
};

struct ExportTable {
  DWORD functions = 0;  // named or not
  std::vector<std::string> names;
};

// From the module as the loader maps it.
ExportTable exportTableOf(HMODULE module) {
  const auto* base = reinterpret_cast<const BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& entry =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  ExportTable table;
  if (entry.Size == 0) return table;
  const auto* directory = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
  const auto* names = reinterpret_cast<const DWORD*>(base + directory->AddressOfNames);
  table.functions = directory->NumberOfFunctions;
  for (DWORD i = 0; i < directory->NumberOfNames; ++i)
    table.names.emplace_back(reinterpret_cast<const char*>(base + names[i]));
  return table;
}

TEST_F(LibraryExports, AreExactlyTheFourOfAnInProcessServer) {
  const LoadedModule module(checkOptions().library, DONT_RESOLVE_DLL_REFERENCES);
  ASSERT_NE(module.get(), nullptr);
  ExportTable table = exportTableOf(module.get());
  std::sort(table.names.begin(), table.names.end());
  EXPECT_EQ(table.names, (std::vector<std::string>{"DllCanUnloadNow", "DllGetClassObject",
                                                   "DllRegisterServer", "DllUnregisterServer"}));
  EXPECT_EQ(table.functions, table.names.size());
}

struct StackCall {
  HRESULT result;
  std::uint32_t bytesLeft;  // of the arguments, on the caller's stack
};

// Calls DllGetClassObject as OLE does, __stdcall, and measures what it leaves
// on the stack: a __cdecl function leaves its 12 bytes of arguments to a caller
// that will not take them.
#if defined(__i386__)
StackCall callAsStdcall(FARPROC function, const GUID* classId, const GUID* interfaceId,
                        void** object) {
  const void* call[] = {reinterpret_cast<const void*>(function), classId, interfaceId, object};
  HRESULT result = S_OK;
  std::uint32_t left = 0;
  asm volatile(
      "movl %%esp, %%esi\n\t"
      "pushl 12(%[call])\n\t"
      "pushl 8(%[call])\n\t"
      "pushl 4(%[call])\n\t"
      "call *(%[call])\n\t"
      "movl %%esi, %[left]\n\t"
      "subl %%esp, %[left]\n\t"
      "movl %%esi, %%esp"
      : "=a"(result), [left] "=&r"(left)
      : [call] "r"(call)
      : "esi", "ecx", "edx", "memory", "cc");
  return {result, left};
}
#else
// x86-64 has one calling convention, whose caller always takes its arguments
// back: only the result is left to check.
StackCall callAsStdcall(FARPROC function, const GUID* classId, const GUID* interfaceId,
                        void** object) {
  using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
  const auto call = reinterpret_cast<GetClassObject>(reinterpret_cast<void (*)()>(function));
  return {call(*classId, *interfaceId, object), 0};
}
#endif

TEST_F(LibraryExports, DllGetClassObjectIsStdcallAndRefusesAnotherClass) {
  const LoadedModule module(checkOptions().library, 0);
  ASSERT_NE(module.get(), nullptr) << "the library does not load: " << GetLastError();
  const FARPROC function = GetProcAddress(module.get(), "DllGetClassObject");
  ASSERT_NE(function, nullptr);
  void* object = nullptr;
  const StackCall call = callAsStdcall(function, &IID_IUnknown, &IID_IClassFactory, &object);
  EXPECT_EQ(call.bytesLeft, 0u) << "declare the exports __stdcall (STDAPI)";
  EXPECT_EQ(call.result, CLASS_E_CLASSNOTAVAILABLE);
}

}  // namespace
}  // namespace pixmura::checks
