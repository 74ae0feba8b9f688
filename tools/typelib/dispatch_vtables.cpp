/*
 * Patches a type library file already written to disk so that its dispatch-only interfaces record
 * a vtable of just their own functions, with no base and nothing inherited. The whole file is read
 * into memory, the type infos are found through the header, fixed-size fields are overwritten in
 * place, and the result replaces the file. As no byte is inserted or removed, the offsets stored
 * elsewhere in the file stay valid.
 */
#include "tools/typelib/dispatch_vtables.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/typelib/com_failure.hpp"

namespace pixmura::tools {

namespace {

// The type library file's layout ("MSFT"): its header, the type infos' segment
// and, in each type info, its kind, flags, count of functions, vtable size, the
// interface whose vtable it extends and the interfaces it inherits functions
// from (their functions, high word, and their count, low word).
constexpr std::size_t kTypeCount = 0x20, kHeaderFlags = 0x14, kHeaderSize = 0x54, kHelpDllFlag = 0x100;
// The names ending in At are offsets from the start of one type info, while kTypeCount and
// kHeaderFlags count from the start of the file.
constexpr std::size_t kTypeInfoSize = 0x64, kKindAt = 0x00, kElementsAt = 0x18, kVtableSizeAt = 0x4E;
constexpr std::uint32_t kKindMask = 0xF, kDispatchKind = 4, kDualFlag = 0x40;
constexpr std::size_t kFlagsAt = 0x30, kBaseAt = 0x54, kInheritedAt = 0x58;
constexpr std::uint32_t kNoBase = 0xFFFFFFFF;

// Reads low byte first whatever the machine's own order: bytes 34 12 00 00 give 0x1234. The cast
// to unsigned char keeps a byte of 0x80 or more from being sign-extended over the others.
std::uint32_t read32(const std::vector<char>& data, std::size_t at) {
  if (at + 4 > data.size()) throw ComFailure("the written type library is shorter than its header says");
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(i)]);
  return value;
}

void write16(std::vector<char>& data, std::size_t at, std::uint16_t value) {
  data[at] = static_cast<char>(value & 0xFF);
  data[at + 1] = static_cast<char>(value >> 8);
}

void write32(std::vector<char>& data, std::size_t at, std::uint32_t value) {
  write16(data, at, static_cast<std::uint16_t>(value & 0xFFFF));
  write16(data, at + 2, static_cast<std::uint16_t>(value >> 16));
}

std::vector<char> contentOf(const std::wstring& file) {
  std::ifstream in(std::filesystem::path(file), std::ios::binary);
  std::vector<char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that cannot be opened leaves the data empty and fails here too. The size is tested
  // first, so the four signature bytes exist when they are compared.
  if (data.size() < kHeaderSize || std::string(data.data(), 4) != "MSFT")
    throw ComFailure("the written type library cannot be read back");
  return data;
}

}  // namespace

void recordDispatchVtablesAsCompiled(const std::wstring& file) {
  std::vector<char> data = contentOf(file);
  const std::size_t types = read32(data, kTypeCount);
  const bool helpDll = (read32(data, kHeaderFlags) & kHelpDllFlag) != 0;
  // The segment table follows the header, an extra four bytes if the help DLL flag is set, and
  // four bytes for each type. With 4 types and the flag that is 0x54 + 4 + 16 = 0x68. Its first
  // field is the offset of the type infos.
  const std::size_t segments = kHeaderSize + (helpDll ? 4 : 0) + 4 * types;
  const std::size_t infos = read32(data, segments);
  for (std::size_t i = 0; i < types; ++i) {
    const std::size_t info = infos + kTypeInfoSize * i;
    // Both tests are needed: a type of dispatch kind that carries the dual flag keeps its recorded
    // vtable and base.
    const bool dispatchOnly = (read32(data, info + kKindAt) & kKindMask) == kDispatchKind &&
                              (read32(data, info + kFlagsAt) & kDualFlag) == 0;
    if (!dispatchOnly) continue;
    const auto functions = static_cast<std::uint16_t>(read32(data, info + kElementsAt) & 0xFFFF);
    // The pointer size is that of the build running this tool: 3 functions give 24 in a 64-bit
    // build and 12 in a 32-bit one.
    write16(data, info + kVtableSizeAt, static_cast<std::uint16_t>(functions * sizeof(void*)));
    write32(data, info + kBaseAt, kNoBase);
    write32(data, info + kInheritedAt, 0);
  }
  std::ofstream(std::filesystem::path(file), std::ios::binary | std::ios::trunc).write(data.data(),
                                                                                       static_cast<std::streamsize>(data.size()));
}

}  // namespace pixmura::tools
