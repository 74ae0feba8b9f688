// Makes a key of the user's classes that registration cannot write below:
//   registry_probe volatile KEY   a volatile key (no lasting key may sit below it)
//   registry_probe deny KEY       a key whose access list refuses everyone
#include <windows.h>
#include <aclapi.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const bool makeVolatile = std::wcscmp(argv[1], L"volatile") == 0;
  HKEY key = nullptr;
  const DWORD options = makeVolatile ? REG_OPTION_VOLATILE : REG_OPTION_NON_VOLATILE;
  LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, argv[2], 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key,
                                nullptr);
  if (result == ERROR_SUCCESS && !makeVolatile) {
    // An empty access list grants nothing to anyone.
    ACL acl;
    InitializeAcl(&acl, sizeof acl, ACL_REVISION);
    result = static_cast<LONG>(SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                               &acl, nullptr));
  }
  if (key) RegCloseKey(key);
  std::printf("%ld\n", static_cast<long>(result));
  return result == ERROR_SUCCESS ? 0 : 1;
}
