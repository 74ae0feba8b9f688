// The control library's resources besides its type library: the version block,
// which marks the library as self-registering, and the toolbox image as bitmap
// resource 30000.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/state/control_face.hpp"
#include "tests/windows/support/loaded_module.hpp"
#include "tests/windows/typelib/check_options.hpp"
#include "tests/windows/typelib/type_info_access.hpp"

namespace pixmura::checks {
namespace {

using pixmura::testing::LoadedModule;

constexpr WORD kToolboxBitmap = 30000;

// A skip in SetUp keeps the test's body from running, so the tests below can rely on a library
// path being given.
class LibraryResources : public ::testing::Test {
 protected:
  void SetUp() override {
    if (checkOptions().library.empty()) GTEST_SKIP() << "no --dll to check";
  }
};

// Owns a copy of the file's version resource. What find returns points into data_ and is valid
// only as long as the block lives.
class VersionBlock {
 public:
  explicit VersionBlock(const std::wstring& file) {
    DWORD ignored = 0;
    // The size is 0 when the file has no version resource. The buffer then stays empty and the
    // second call is not made; a failed read empties it again, so empty() covers both cases.
    data_.resize(GetFileVersionInfoSizeW(file.c_str(), &ignored));
    if (data_.empty() ||
        !GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(data_.size()), data_.data()))
      data_.clear();
  }

  bool empty() const { return data_.empty(); }

  template <class T>
  const T* find(const wchar_t* path) const {
    void* found = nullptr;
    UINT size = 0;
    // For binary values the size is in bytes. A value shorter than T counts as missing, so a
    // caller never reads past its end.
    if (!VerQueryValueW(data_.data(), path, &found, &size) || size < sizeof(T)) return nullptr;
    return static_cast<const T*>(found);
  }

  // A value of the US English, Unicode string table.
  std::optional<std::string> text(const std::wstring& name) const {
    void* found = nullptr;
    UINT size = 0;
    // The key joins language 0409 and code page 04B0 in hexadecimal; 04B0 is 1200, Unicode.
    const std::wstring path = L"\\StringFileInfo\\040904B0\\" + name;
    // An absent string gives nullopt, which stays distinct from a string that is present but
    // empty.
    if (!VerQueryValueW(data_.data(), path.c_str(), &found, &size)) return std::nullopt;
    return utf8Of(static_cast<const wchar_t*>(found));
  }

 private:
  std::vector<BYTE> data_;
};

// Each DWORD packs two 16-bit parts: 0x00010002 and 0x00030004 give 1.2.3.4. The longest result,
// four parts of five digits, takes 24 characters with its terminator.
std::string versionText(DWORD high, DWORD low) {
  char text[32];
  std::snprintf(text, sizeof text, "%lu.%lu.%lu.%lu", static_cast<unsigned long>(HIWORD(high)),
                static_cast<unsigned long>(LOWORD(high)), static_cast<unsigned long>(HIWORD(low)),
                static_cast<unsigned long>(LOWORD(low)));
  return text;
}

std::string fileNameOf(const std::wstring& path) {
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
  // name.
  return utf8Of(path.substr(path.find_last_of(L"\\/") + 1).c_str());
}

TEST_F(LibraryResources, VersionBlockCarriesTheFileVersionOfADll) {
  const VersionBlock block(checkOptions().library);
  ASSERT_FALSE(block.empty());
  const auto* fixed = block.find<VS_FIXEDFILEINFO>(L"\\");
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(versionText(fixed->dwFileVersionMS, fixed->dwFileVersionLS), checkOptions().fileVersion);
  EXPECT_EQ(versionText(fixed->dwProductVersionMS, fixed->dwProductVersionLS),
            checkOptions().fileVersion);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
}

TEST_F(LibraryResources, VersionStringsNameTheLibraryAndMarkItSelfRegistering) {
  const VersionBlock block(checkOptions().library);
  ASSERT_FALSE(block.empty());
  // Hosts look the strings up by the translation the block lists.
  const auto* translation = block.find<WORD[2]>(L"\\VarFileInfo\\Translation");
  ASSERT_NE(translation, nullptr);
  // These two values must agree with the key that VersionBlock::text builds its path from.
  EXPECT_EQ((*translation)[0], 0x0409);
  EXPECT_EQ((*translation)[1], 1200);
  EXPECT_EQ(block.text(L"FileVersion"), checkOptions().fileVersion);
  EXPECT_EQ(block.text(L"ProductVersion"), checkOptions().fileVersion);
  // Compared with the name of the file under test, so a renamed copy of the library fails here.
  EXPECT_EQ(block.text(L"OriginalFilename"), fileNameOf(checkOptions().library));
  EXPECT_NE(block.text(L"FileDescription").value_or(""), "");
  EXPECT_NE(block.text(L"ProductName").value_or(""), "");
  // Its presence is the mark; the value is empty.
  EXPECT_EQ(block.text(L"OLESelfRegister"), "");
}

struct Pixels {
  LONG width = 0;
  LONG height = 0;
  std::vector<std::uint32_t> rows;  // 32-bit, top-down
  bool operator==(const Pixels&) const = default;
};

// Takes over the image and deletes it once read. A null handle, or one that is no bitmap, gives
// the empty 0 by 0 value.
Pixels pixelsOf(HANDLE image) {
  Pixels pixels;
  BITMAP bitmap{};
  if (image == nullptr || GetObjectW(image, sizeof bitmap, &bitmap) == 0) return pixels;
  pixels.width = bitmap.bmWidth;
  pixels.height = bitmap.bmHeight;
  pixels.rows.resize(static_cast<std::size_t>(pixels.width * pixels.height));
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = pixels.width;
  // A negative height asks for the top row first, whichever way the source stores its rows. At 32
  // bits a pixel the rows need no padding, so one value per pixel is enough: 240 for 16 by 15.
  format.bmiHeader.biHeight = -pixels.height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  GetDIBits(dc, static_cast<HBITMAP>(image), 0, static_cast<UINT>(pixels.height),
            pixels.rows.data(), &format, DIB_RGB_COLORS);
  DeleteDC(dc);
  DeleteObject(image);
  return pixels;
}

TEST_F(LibraryResources, ToolboxBitmapIs16By15With24BitsAPixel) {
  // Mapped as data, the module's resources can be read without running its code.
  const LoadedModule module(checkOptions().library, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module.get(), nullptr);
  HRSRC found = FindResourceA(module.get(), MAKEINTRESOURCEA(kToolboxBitmap), RT_BITMAP);
  ASSERT_NE(found, nullptr);
  ASSERT_GE(SizeofResource(module.get(), found), sizeof(BITMAPINFOHEADER));
  // A bitmap resource has no file header and begins with the info header. The pointer leads into
  // the mapped module, so it must not outlive it.
  const auto* header =
      static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module.get(), found)));
  EXPECT_EQ(header->biWidth, kToolboxWidth);
  // The sign of the height only tells the row order, and either is accepted.
  EXPECT_EQ(std::abs(header->biHeight), kToolboxHeight);
  EXPECT_EQ(header->biBitCount, 24);
  EXPECT_EQ(header->biCompression, static_cast<DWORD>(BI_RGB));
}

// Pixel for pixel the toolbox picture that the portable build draws.
TEST_F(LibraryResources, ToolboxBitmapShowsTheControlsToolboxPicture) {
  if (checkOptions().toolbox.empty()) GTEST_SKIP() << "no --toolbox to compare with";
  const LoadedModule module(checkOptions().library, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module.get(), nullptr);
  // Zero width and height keep the image's own size, and a DIB section keeps its own colours
  // instead of the display's.
  const Pixels resource = pixelsOf(LoadImageW(module.get(), MAKEINTRESOURCEW(kToolboxBitmap),
                                              IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  const Pixels expected = pixelsOf(LoadImageW(nullptr, checkOptions().toolbox.c_str(), IMAGE_BITMAP,
                                              0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  // Two images that failed to load would compare equal as empty values; the size checks catch that
  // case.
  EXPECT_EQ(expected.width, kToolboxWidth);
  EXPECT_EQ(expected.height, kToolboxHeight);
  EXPECT_TRUE(resource == expected);
}

}  // namespace
}  // namespace pixmura::checks
