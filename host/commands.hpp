#pragma once
// The commands of the pixmura program. Each returns the exit status; failures
// raise, and the caller reports them.
#include <cstdint>
#include <optional>
#include <string>

namespace pixmura::host {

struct DemoOptions {
  std::string outDir = "pixmura-demo";
  bool window = false;
};
int runDemo(const DemoOptions& options);

struct ConvertOptions {
  std::string input;
  std::string sprite;
  std::optional<std::string> transparent;  // RRGGBB
  bool firstColor = false;
  bool quiet = false;
};
int runConvert(const ConvertOptions& options);
// "FF8000" (red, green, blue) as a COLORREF.
std::int32_t colorRefOfHex(const std::string& rrggbb);

struct RunOptions {
  std::string script;
  std::string out;
  bool window = false;
  std::int32_t width = 320;
  std::int32_t height = 240;
};
int runScript(const RunOptions& options);

// The listing, or IDL for MIDL or for widl.
enum class TypelibForm { Listing, Midl, Widl };
int runTypelib(TypelibForm form);
int runAbout(const std::string& out);
// perUser: under the user's own classes (Windows), not the machine's.
int runRegister(bool unregister, bool perUser);

}  // namespace pixmura::host
