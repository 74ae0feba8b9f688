#pragma once
// Registration of an in-process server: the library names the entries, the
// platform writes them into its registry and removes them again; hosts find the
// server of a class there.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pixmura/platform/hosting/guid.hpp"
#include "pixmura/platform/hosting/hresult.hpp"

namespace pixmura::platform {

// key is a backslash-separated path ("CLSID\{...}\InprocServer32"), compared
// without regard to ASCII case.
struct RegistryEntry {
  std::string key;
  std::string value;
};

// Writes every entry, replacing the values of keys already there; every other
// entry, ours or not, is kept. Ok, or RegistrationFailed when the registry cannot
// be read or written or cannot hold an entry; the registry is then unchanged.
HResult registerServer(std::span<const RegistryEntry> entries) noexcept;
// Removes the keys that are there; Ok, or RegistrationFailed as above.
HResult unregisterServer(std::span<const std::string> keys) noexcept;

struct RegisteredServer {
  Guid classId;
  std::string libraryFile;
};

// The class of a ProgID or class id ("PixmuraControl.Pixmura", "{E59ED12D-...}")
// and the library registered to serve it; nothing when either is not registered.
// A registry that cannot be read raises its error (70, 75, 76 or 321).
std::optional<RegisteredServer> findServer(std::string_view progIdOrClsid);

}  // namespace pixmura::platform
