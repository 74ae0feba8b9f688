// Prints the WiX source of the Windows installer of one architecture, for wixl.
// Its registry rows are the ones self-registration writes (the same table), and
// the type library's keys as OLE writes them, so installing registers the
// control without running its code.
//
// pixmura_msi_source --arch x86|x64 --version 1.1.0 --dll FILE --exe FILE
//                    [--doc FILE]... [--example FILE]...
#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control/registration_entries.hpp"

namespace {

struct Options {
  bool win64 = false;
  std::string version;
  std::string dll;
  std::string exe;
  std::vector<std::string> docs;
  std::vector<std::string> examples;
};

// Fixed for ever: Windows Installer finds the products it upgrades by these,
// and the type library's shared keys are one component in both packages.
constexpr std::string_view kUpgradeCode32 = "{6F1C2B1E-3D5A-4B8E-9A41-5B7E0C2D9A10}";
constexpr std::string_view kUpgradeCode64 = "{6F1C2B1E-3D5A-4B8E-9A41-5B7E0C2D9A64}";
constexpr std::string_view kSharedTypeLibrary = "{3A6E9C51-8F0B-4C2D-B7E4-1D9F5A3C7E28}";

// The installed files as Windows Installer's formatted text names them.
constexpr std::string_view kInstalledLibrary = "[#pixmura.dll]";
constexpr std::string_view kInstallFolder = "[INSTALLDIR]";

std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string fileName(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

void printValue(const pixmura::ClassValue& value, bool keyPath) {
  // The machine's classes, or the user's in a per-user install.
  std::cout << "          <RegistryValue Root=\"HKMU\" Key=\"Software\\Classes\\" << escaped(value.key) << '"';
  if (!value.name.empty()) std::cout << " Name=\"" << escaped(value.name) << '"';
  std::cout << " Type=\"string\" Value=\"" << escaped(value.data) << '"' << (keyPath ? " KeyPath=\"yes\"" : "")
            << " />\n";
}

// The key an entry belongs to as a whole: CLSID\{...}, Interface\{...},
// TypeLib\{...}, or the ProgID.
std::string ownKey(const std::string& key) {
  const std::size_t first = key.find('\\');
  const std::string head = key.substr(0, first);
  if (first == std::string::npos || (head != "CLSID" && head != "Interface" && head != "TypeLib")) return head;
  return key.substr(0, key.find('\\', first + 1));
}

// Windows Installer removes the values it wrote; these take away the keys they
// leave, so nothing of ours stays behind, and nothing else is touched.
void printRemovals(const std::vector<pixmura::ClassValue>& values) {
  std::vector<std::string> keys;
  for (const auto& value : values)
    if (std::ranges::find(keys, ownKey(value.key)) == keys.end()) keys.push_back(ownKey(value.key));
  for (const auto& key : keys)
    // Name "-" without a value: the key and all below it go on uninstall.
    printValue({key, "-", ""}, false);
}

// The type library's keys both packages write (its name, flags and help
// folder), as against the file of each width and the interfaces of each view.
bool shared(const pixmura::ClassValue& value) {
  return value.key.starts_with("TypeLib\\") && !value.key.ends_with("\\win32") && !value.key.ends_with("\\win64");
}

void printFiles(std::string_view folderId, std::string_view folderName, const std::vector<std::string>& files,
                const Options& options) {
  std::cout << "        <Directory Id=\"" << folderId << "\" Name=\"" << folderName << "\">\n";
  for (const auto& file : files) {
    const std::string id = std::string(folderId) + "." + fileName(file);
    std::cout << "          <Component Id=\"" << id << "\" Guid=\"*\"" << (options.win64 ? " Win64=\"yes\"" : "")
              << ">\n            <File Id=\"" << id << "\" Name=\"" << escaped(fileName(file)) << "\" Source=\""
              << escaped(file) << "\" KeyPath=\"yes\" />\n          </Component>\n";
  }
  std::cout << "        </Directory>\n";
}

void printProduct(const Options& options) {
  std::cout << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
               "<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">\n"
            << "  <Product Id=\"*\" Name=\"Pixmura control (" << (options.win64 ? "64" : "32")
            << "-bit)\" Language=\"1033\" Version=\"" << options.version
            << "\" Manufacturer=\"Pixmura\" UpgradeCode=\"" << (options.win64 ? kUpgradeCode64 : kUpgradeCode32)
            << "\">\n"
            // wixl takes the platform from its -a option.
            << "    <Package InstallerVersion=\"500\" Compressed=\"yes\""
            << " Description=\"The Pixmura sprite and bitmap control\" />\n"
            // Per machine unless MSIINSTALLPERUSER=1 asks for this user only.
            << "    <Property Id=\"ALLUSERS\" Value=\"2\" />\n"
            << "    <MajorUpgrade DowngradeErrorMessage=\"A later version of the Pixmura control is installed.\" />\n"
            << "    <Media Id=\"1\" Cabinet=\"pixmura.cab\" EmbedCab=\"yes\" />\n";
}

// The library with its class, interfaces and file of the type library; the
// type library's shared keys as a component of their own.
void printRegistration(const Options& options, const std::string& win64) {
  const std::string library(kInstalledLibrary);
  const auto typeLibrary = pixmura::typeLibraryValues(library, std::string(kInstallFolder), options.win64);
  std::cout << "        <Component Id=\"Library\" Guid=\"*\"" << win64 << ">\n"
            << "          <File Id=\"pixmura.dll\" Name=\"pixmura.dll\" Source=\"" << escaped(options.dll)
            << "\" KeyPath=\"yes\" />\n";
  std::vector<pixmura::ClassValue> own = pixmura::windowsClassValues(library);
  for (const auto& value : typeLibrary)
    if (!value.key.starts_with("TypeLib\\")) own.push_back(value);
  for (const auto& value : own) printValue(value, false);
  for (const auto& value : typeLibrary)
    if (value.key.starts_with("TypeLib\\") && !shared(value)) printValue(value, false);
  printRemovals(own);
  std::cout << "        </Component>\n"
            << "        <Component Id=\"TypeLibrary\" Guid=\"" << kSharedTypeLibrary << "\"" << win64 << ">\n";
  bool first = true;
  for (const auto& value : typeLibrary)
    if (shared(value)) printValue(value, std::exchange(first, false));
  printRemovals({typeLibrary.front()});
  std::cout << "        </Component>\n";
}

void printFeature(const Options& options) {
  std::cout << "    <Feature Id=\"Control\" Level=\"1\" Title=\"Pixmura control\">\n"
            << "      <ComponentRef Id=\"Library\" />\n      <ComponentRef Id=\"TypeLibrary\" />\n"
            << "      <ComponentRef Id=\"Program\" />\n";
  for (const auto* files : {&options.docs, &options.examples})
    for (const auto& file : *files)
      std::cout << "      <ComponentRef Id=\"" << (files == &options.docs ? "docs." : "examples.") << fileName(file)
                << "\" />\n";
  std::cout << "    </Feature>\n";
}

int print(const Options& options) {
  const std::string win64 = options.win64 ? " Win64=\"yes\"" : "";
  printProduct(options);
  std::cout << "    <Directory Id=\"TARGETDIR\" Name=\"SourceDir\">\n"
            << "      <Directory Id=\"" << (options.win64 ? "ProgramFiles64Folder" : "ProgramFilesFolder") << "\">\n"
            << "      <Directory Id=\"INSTALLDIR\" Name=\"Pixmura\">\n";
  printRegistration(options, win64);
  std::cout << "        <Component Id=\"Program\" Guid=\"*\"" << win64 << ">\n"
            << "          <File Id=\"pixmura.exe\" Name=\"pixmura.exe\" Source=\"" << escaped(options.exe)
            << "\" KeyPath=\"yes\" />\n        </Component>\n";
  printFiles("docs", "docs", options.docs, options);
  printFiles("examples", "examples", options.examples, options);
  std::cout << "      </Directory>\n      </Directory>\n    </Directory>\n";
  printFeature(options);
  std::cout << "  </Product>\n</Wix>\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  for (std::size_t i = 0; i + 1 < arguments.size(); i += 2) {
    const std::string_view name = arguments[i];
    const std::string value(arguments[i + 1]);
    if (name == "--arch") options.win64 = value == "x64";
    else if (name == "--version") options.version = value;
    else if (name == "--dll") options.dll = value;
    else if (name == "--exe") options.exe = value;
    else if (name == "--doc") options.docs.push_back(value);
    else if (name == "--example") options.examples.push_back(value);
  }
  if (arguments.size() % 2 != 0 || options.version.empty() || options.dll.empty() || options.exe.empty()) {
    std::cerr << "usage: pixmura_msi_source --arch x86|x64 --version VERSION --dll FILE --exe FILE "
                 "[--doc FILE]... [--example FILE]...\n";
    return 2;
  }
  return print(options);
}
