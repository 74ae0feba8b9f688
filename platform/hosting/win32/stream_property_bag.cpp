/*
 * Keeps properties in a map and turns them into a flat byte sequence and back. save builds all the
 * bytes in memory through Writer and hands them to the stream in one call; load takes them back
 * piece by piece through Reader, in the same order. WriteProperty refuses values the format cannot
 * hold, so save and size do not meet them later. writeValue and readValue must change together,
 * since each type's width is fixed in both.
 */
#include "platform/hosting/win32/stream_property_bag.hpp"

#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/com/com_errors.hpp"

namespace pixmura::platform {

namespace {

constexpr std::array<char, 4> kMagic{'P', 'X', 'P', 'B'};
// A name or string longer than this is no entry of ours.
constexpr std::uint32_t kLongestText = 1u << 20;

static_assert(std::endian::native == std::endian::little, "the stream's numbers are written as they lie");

[[noreturn]] void invalidFormat() { raiseRuntimeError(RuntimeError::InvalidFileFormat); }

// Appends to a buffer it does not own. A number takes as many bytes as its C++ type, so callers
// cast or name the type where the width matters.
class Writer {
 public:
  explicit Writer(std::vector<char>& bytes) : bytes_(bytes) {}
  template <typename T>
  void number(T value) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + sizeof value);
    std::memcpy(bytes_.data() + at, &value, sizeof value);
  }
  void text(const std::string& value) {
    number(static_cast<std::uint32_t>(value.size()));
    bytes_.insert(bytes_.end(), value.begin(), value.end());
  }

 private:
  std::vector<char>& bytes_;
};

// Reads exactly the bytes asked for. A failing call raises the stream's error, while a successful
// but short read means the data ended early and raises InvalidFileFormat.
class Reader {
 public:
  explicit Reader(IStream& stream) : stream_(stream) {}
  void bytes(void* into, ULONG count) {
    ULONG read = 0;
    const HRESULT result = stream_.Read(into, count, &read);
    checkComResult(result);
    if (read != count) invalidFormat();
  }
  template <typename T>
  T number() {
    T value{};
    bytes(&value, sizeof value);
    return value;
  }
  std::string text() {
    const auto length = number<std::uint32_t>();
    // Checked before the string is allocated, so a damaged length cannot demand up to 4 GB. A
    // length of exactly 1,048,576 still passes.
    if (length > kLongestText) invalidFormat();
    std::string value(length, '\0');
    if (length > 0) bytes(value.data(), length);
    return value;
  }

 private:
  IStream& stream_;
};

void writeValue(Writer& out, const Variant& value) {
  const VariantType type = value.type();
  out.number(static_cast<std::uint16_t>(type));
  switch (type) {
    case VariantType::Empty:
    case VariantType::Null: return;
    case VariantType::Integer: return out.number(value.toInteger());
    // Written as one of two fixed numbers; readValue takes anything but kFalse as True.
    case VariantType::Boolean: return out.number<std::int16_t>(value.toBoolean() ? kTrue : kFalse);
    case VariantType::Long: return out.number(value.toLong());
    case VariantType::Single: return out.number(value.toSingle());
    case VariantType::Double: return out.number(value.toDouble());
    case VariantType::Byte: return out.number(value.toByte());
    case VariantType::String: return out.text(value.toString());
    case VariantType::Object:
    case VariantType::Picture:
    case VariantType::Missing: break;
  }
  // Reached for types with no stored form. The type number is already in the buffer by then, so
  // the buffer must be thrown away.
  raiseRuntimeError(RuntimeError::TypeMismatch);
}

Variant readValue(Reader& in) {
  switch (static_cast<VariantType>(in.number<std::uint16_t>())) {
    case VariantType::Empty: return Variant();
    case VariantType::Null: return Variant::Null();
    case VariantType::Integer: return Variant::Integer(in.number<std::int16_t>());
    case VariantType::Boolean: return Variant::Boolean(in.number<std::int16_t>() != kFalse);
    case VariantType::Long: return Variant::Long(in.number<std::int32_t>());
    case VariantType::Single: return Variant::Single(in.number<float>());
    case VariantType::Double: return Variant::Double(in.number<double>());
    case VariantType::Byte: return Variant::Byte(in.number<std::uint8_t>());
    case VariantType::String: return Variant::String(in.text());
    // Unknown numbers land here, and so do Object, Picture and Missing, which writeValue never
    // completes.
    default: invalidFormat();
  }
}

// One Long named Top takes 21 bytes: 4 of magic, 4 of count, 4 + 3 for the name, 2 for the type
// and 4 for the value. Entries follow the map's order, not the order they were written in.
std::vector<char> bytesOf(const std::map<std::string, Variant, NameLess>& entries) {
  std::vector<char> bytes(kMagic.begin(), kMagic.end());
  Writer out(bytes);
  out.number(static_cast<std::uint32_t>(entries.size()));
  for (const auto& [name, value] : entries) {
    out.text(name);
    writeValue(out, value);
  }
  return bytes;
}

}  // namespace

StreamPropertyBag StreamPropertyBag::load(IStream& stream) {
  Reader in(stream);
  std::array<char, 4> magic{};
  in.bytes(magic.data(), magic.size());
  if (magic != kMagic) invalidFormat();
  StreamPropertyBag bag;
  // Stops after the counted entries and leaves whatever follows in the stream unread.
  for (auto count = in.number<std::uint32_t>(); count > 0; --count) {
    std::string name = in.text();
    // The name was read in its own statement because it precedes the value in the stream. A
    // repeated name, even one differing only in case, makes the data invalid.
    if (!bag.entries_.emplace(std::move(name), readValue(in)).second) invalidFormat();
  }
  return bag;
}

void StreamPropertyBag::save(IStream& stream) const {
  const std::vector<char> bytes = bytesOf(entries_);
  // IStream::Write takes a 32-bit count, so a larger size would be cut by the cast.
  if (bytes.size() > std::numeric_limits<ULONG>::max()) raiseRuntimeError(RuntimeError::OutOfMemory);
  ULONG written = 0;
  const HRESULT result = stream.Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  checkComResult(result);
  // A stream may report success and yet take fewer bytes.
  if (written != bytes.size()) raiseComError(STG_E_MEDIUMFULL);
}

// Serializes everything just to count it, so the cost is that of a save without the stream.
std::uint64_t StreamPropertyBag::size() const { return bytesOf(entries_).size(); }

Variant StreamPropertyBag::ReadProperty(std::string_view name, const Variant& defaultValue) {
  const auto entry = entries_.find(name);
  return entry != entries_.end() ? entry->second : defaultValue;
}

void StreamPropertyBag::WriteProperty(std::string_view name, const Variant& value, const Variant&) {
  // The trial write goes to a scratch buffer, so a refused value leaves an existing entry as it
  // was.
  std::vector<char> probe;
  Writer check(probe);
  writeValue(check, value);  // raises for what the stream cannot hold
  // Replacing a value keeps the spelling of the first name: caption written after Caption is still
  // saved as Caption.
  entries_.insert_or_assign(std::string(name), value);
}

}  // namespace pixmura::platform
