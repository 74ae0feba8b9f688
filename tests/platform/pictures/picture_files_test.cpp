// Loading and saving picture files: the format comes from the content, file
// errors carry the runtime's numbers, and saving replaces a file whole or not at all.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "pixmura/platform/pictures/picture_files.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/pixel_grid.hpp"
#include "tests/support/temp_dir.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"
#include "platform/pictures/posix/picture_file_content.hpp"
#include "platform/pictures/posix/picture_content.hpp"
#include "platform/raster/posix/pixel_buffer.hpp"

namespace pixmura::testing {
namespace {

namespace fs = std::filesystem;
using platform::LoadPicture;
using platform::PixelBuffer;
using platform::saveBmp;
using platform::savePngImage;

// The numbers tell apart failures that look alike: 53 is a missing file in an existing folder, 76
// a path whose folder part is missing or is no folder, 75 a path naming something other than a
// regular file, and 70 a refusal by permissions.
const ExpectedError kFileNotFound{53, "File not found"};
const ExpectedError kPermissionDenied{70, "Permission denied"};
const ExpectedError kPathFileAccess{75, "Path/File access error"};
const ExpectedError kPathNotFound{76, "Path not found"};
const ExpectedError kInvalidPicture{481, "Invalid picture"};

// The stream is a temporary, so it is flushed and closed when the statement ends and the file is
// complete before the caller reads it.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Lists one level only, files and folders alike, so a temporary file left beside the target shows
// up as an extra name. Throws if the folder cannot be listed.
std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Every pixel a different colour, reaching both ends of every channel.
PixelBuffer manyColours(std::int32_t width, std::int32_t height) {
  // Both sides must be at least 1, because the first pixel is written unconditionally below.
  PixelBuffer buffer(width, height);
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint32_t i = static_cast<std::uint32_t>(y * width + x);
      // The multiplier is odd, so the low 24 bits differ for any two indexes below 2^24; the
      // largest picture here has 30001 * 9 = 270009 pixels. Index 1, for example, gives 0x3779B1.
      buffer.view().row(y)[x] = (i * 0x9E3779B1u) & 0x00FFFFFFu;
    }
  // Index 0 multiplies to black; white in its place puts 255 in all three channels of even the
  // smallest picture.
  buffer.view().row(0)[0] = 0x00FFFFFF;
  return buffer;
}

// Reads through LoadPicture, so a comparison with the saved pixels tests writer and reader
// together. A mistake mirrored in both would cancel out, which is why one test below checks the
// raw bytes.
PixelGrid gridOfFile(const std::string& path) { return gridOf(pixelsOf(*LoadPicture(path))); }

// The effective user is the one that file permission checks go by.
bool runningAsRoot() { return ::geteuid() == 0; }

// ---- loading -------------------------------------------------------------------

TEST(LoadPicture, FileErrorsCarryTheRuntimesNumbers) {
  TempDir dir;
  fs::create_directory(dir.path() / "folder");
  EXPECT_TRUE(raises([&] { LoadPicture(dir.file("missing.bmp")); }, kFileNotFound));
  EXPECT_TRUE(raises([&] { LoadPicture(dir.file("no folder/x.bmp")); }, kPathNotFound));
  EXPECT_TRUE(raises([&] { LoadPicture(dir.file("folder")); }, kPathFileAccess));
  // An empty path counts as a missing file, not as a missing folder.
  EXPECT_TRUE(raises([&] { LoadPicture(""); }, kFileNotFound));
}

// A blocking open of a FIFO for reading waits until someone opens it for writing. Nobody does
// here, so a loader that simply opened the path would hang this test instead of failing it.
TEST(LoadPicture, AFifoIsRefusedWithoutWaitingForAWriter) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  if (!std::filesystem::is_fifo(dir.file("pipe"))) GTEST_SKIP() << "this system makes no FIFOs";
  EXPECT_TRUE(raises([&] { LoadPicture(dir.file("pipe")); }, kPathFileAccess));
}

TEST(LoadPicture, AnUnreadableFileIsPermissionDenied) {
  if (runningAsRoot()) GTEST_SKIP() << "permissions do not stop root";
  TempDir dir;
  saveBmp(manyColours(2, 2).view(), dir.file("locked.bmp"));
  fs::permissions(dir.file("locked.bmp"), fs::perms::none);
  EXPECT_TRUE(raises([&] { LoadPicture(dir.file("locked.bmp")); }, kPermissionDenied));
}

TEST(LoadPicture, ContentThatIsNoPictureIsInvalid) {
  TempDir dir;
  // Covers an empty file, cut-off and complete signatures with nothing behind them, and plain
  // text: a recognised signature alone does not make a picture.
  const std::string contents[] = {"", "B", "BM", "hello, world", "\x89PNG\r\n\x1A\n", "\xFF\xD8\xFF", "GIF89a"};
  for (const auto& content : contents) {
    writeText(dir.file("x.bmp"), content);
    EXPECT_TRUE(raises([&] { LoadPicture(dir.file("x.bmp")); }, kInvalidPicture)) << content;
  }
}

TEST(LoadPicture, TheFormatComesFromTheContentNotTheName) {
  TempDir dir;
  const PixelBuffer image = manyColours(3, 2);
  saveBmp(image.view(), dir.file("sprite.msk"));
  savePngImage(image.view(), dir.file("really-a-png.bmp"));
  saveBmp(image.view(), dir.file("no-extension"));
  for (const char* name : {"sprite.msk", "really-a-png.bmp", "no-extension"})
    EXPECT_EQ(gridOfFile(dir.file(name)), gridOf(image.view())) << name;
}

// ---- saving --------------------------------------------------------------------

TEST(SavePicture, EveryColourSurvivesAtEveryRowPadding) {
  TempDir dir;
  // Bitmap rows are padded to a multiple of four bytes: widths 1, 2, 3 and 4 take 3, 6, 9 and 12
  // bytes and so need 1, 2, 3 and 0 bytes of padding.
  for (std::int32_t width : {1, 2, 3, 4, 5, 37}) {
    const PixelBuffer image = manyColours(width, 29);
    saveBmp(image.view(), dir.file("round.bmp"));
    EXPECT_EQ(gridOfFile(dir.file("round.bmp")), gridOf(image.view())) << "width " << width;
    savePngImage(image.view(), dir.file("round.png"));
    EXPECT_EQ(gridOfFile(dir.file("round.png")), gridOf(image.view())) << "width " << width;
  }
}

// A file written in several pieces (a quarter of a megabyte each) is still one
// picture, row for row.
TEST(SavePicture, ALargePictureComesBackWhole) {
  TempDir dir;
  // Many short rows, then few long ones, so that piece boundaries meet rows of both kinds.
  for (const auto& [width, height] : {std::pair{7, 30000}, std::pair{30001, 9}}) {
    const PixelBuffer image = manyColours(width, height);
    saveBmp(image.view(), dir.file("large.bmp"));
    // The headers take 14 + 40 = 54 bytes. A row of 7 pixels is 21 bytes padded to 24, so the
    // first file has 54 + 24 * 30000 = 720054 bytes.
    EXPECT_EQ(fs::file_size(dir.file("large.bmp")),
              54u + static_cast<std::uintmax_t>((width * 3 + 3) / 4 * 4) * height);
    EXPECT_EQ(gridOfFile(dir.file("large.bmp")), gridOf(image.view())) << width << " x " << height;
  }
}

TEST(SavePicture, WritesATwentyFourBitBottomUpBitmap) {
  TempDir dir;
  PixelBuffer image(1, 2);
  image.view().row(0)[0] = 0x00112233;  // top
  image.view().row(1)[0] = 0x00445566;
  saveBmp(image.view(), dir.file("x.bmp"));
  std::ifstream in(dir.file("x.bmp"), std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  // Each row is one 3-byte pixel and one byte of padding. The size must hold before the fixed
  // offsets below are read.
  ASSERT_EQ(bytes.size(), 54u + 8u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(bytes[14], 40);  // BITMAPINFOHEADER
  EXPECT_EQ(bytes[28], 24);  // bits per pixel
  // This is the low byte of a little-endian field; a top-down bitmap would store -2, whose low
  // byte is 254.
  EXPECT_EQ(bytes[22], 2);   // positive height: bottom-up
  const std::vector<unsigned char> rows(bytes.begin() + 54, bytes.end());
  // The bottom row comes first, and each pixel is stored blue, green, red.
  EXPECT_EQ(rows, (std::vector<unsigned char>{0x66, 0x55, 0x44, 0, 0x33, 0x22, 0x11, 0}));
}

// Both writers share the atomic write; each is checked the same way.
struct Writer {
  const char* name;
  void (*save)(platform::ConstPixelView, const std::string&);
};
const Writer kWriters[] = {{"SavePicture", platform::saveBmp}, {"savePng", platform::savePngImage}};

TEST(AtomicWrite, ReplacesAnExistingFileWholeAndLeavesNoTemporaryFile) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempDir dir;
    // The old content is far longer than the new picture, so overwriting in place without
    // truncating would leave the size at 100000.
    writeText(dir.file("target"), std::string(100000, 'x'));
    const PixelBuffer image = manyColours(3, 3);
    writer.save(image.view(), dir.file("target"));
    EXPECT_LT(fs::file_size(dir.file("target")), 1000u);
    EXPECT_EQ(gridOfFile(dir.file("target")), gridOf(image.view()));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"target"});
  }
}

// Writing back starts while later pieces are still being made: pieces of many
// sizes over several megabytes arrive whole and in order.
TEST(AtomicWrite, ManyPiecesArriveWholeAndInOrder) {
  TempDir dir;
  std::vector<std::byte> content(11u << 20);
  // The multiple of 7 repeats every 256 bytes; the second term shifts the pattern by one every
  // 4096, so byte 0 is 0 and byte 4096 is 1. Without it, blocks swapped at such distances would go
  // unnoticed.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::byte>(i * 7 + i / 4096);
  std::size_t offset = 0, piece = 1;
  // Pieces grow as 1, 20, 77, 248 and so on, the last cut to what remains. After that the callback
  // returns an empty span, the only sign that the content has ended. The spans point into
  // `content`, which stays unchanged throughout.
  platform::writeFileAtomically(dir.file("pieces"), [&] {
    const std::size_t length = std::min(piece, content.size() - offset);
    const std::span<const std::byte> next(content.data() + offset, length);
    offset += length;
    piece = piece * 3 + 17;
    return next;
  });
  std::ifstream file(dir.file("pieces"), std::ios::binary);
  const std::string read((std::istreambuf_iterator<char>(file)), {});
  // Must stop the test on a mismatch, since memcmp would read past the end of a shorter string.
  ASSERT_EQ(read.size(), content.size());
  EXPECT_EQ(std::memcmp(read.data(), content.data(), content.size()), 0);
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"pieces"});
}

// A folder that can be written but not read cannot be opened to flush the
// rename; the file is written all the same.
TEST(AtomicWrite, AFolderThatCannotBeReadStillTakesTheFile) {
  if (runningAsRoot()) GTEST_SKIP() << "permissions do not stop root";
  TempDir dir;
  fs::create_directory(dir.path() / "unreadable");
  // Write and search permission are enough to create and rename files inside; only listing or
  // opening the folder itself needs read permission.
  fs::permissions(dir.path() / "unreadable", fs::perms::owner_write | fs::perms::owner_exec);
  const PixelBuffer image = manyColours(3, 2);
  saveBmp(image.view(), dir.file("unreadable/x.bmp"));
  fs::permissions(dir.path() / "unreadable", fs::perms::owner_all);
  EXPECT_EQ(gridOfFile(dir.file("unreadable/x.bmp")), gridOf(image.view()));
}

TEST(AtomicWrite, KeepsThePermissionsOfTheFileItReplaces) {
  TempDir dir;
  writeText(dir.file("target.bmp"), "old");
  // Mode 0640 differs from the common defaults 0600 and 0644, so a new file that merely took one
  // of those would be noticed.
  fs::permissions(dir.file("target.bmp"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  saveBmp(manyColours(2, 2).view(), dir.file("target.bmp"));
  EXPECT_EQ(fs::status(dir.file("target.bmp")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(AtomicWrite, FailuresRaiseAndLeaveNothingBehind) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempDir dir;
    fs::create_directory(dir.path() / "a folder");
    writeText(dir.file("plain file"), "keep");
    const PixelBuffer image = manyColours(2, 2);
    EXPECT_TRUE(raises([&] { writer.save(image.view(), dir.file("missing/x.bmp")); }, kPathNotFound));
    // Here the parent exists but is a file, which is reported like a missing folder.
    EXPECT_TRUE(raises([&] { writer.save(image.view(), dir.file("plain file/x.bmp")); }, kPathNotFound));
    EXPECT_TRUE(raises([&] { writer.save(image.view(), dir.file("a folder")); }, kPathFileAccess));
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"a folder", "plain file"}));
    // The target folder itself must not have received a temporary file either.
    EXPECT_TRUE(namesIn(dir.path() / "a folder").empty());
    std::ifstream kept(dir.file("plain file"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
  }
}

TEST(AtomicWrite, AReadOnlyFolderIsPermissionDenied) {
  if (runningAsRoot()) GTEST_SKIP() << "permissions do not stop root";
  TempDir dir;
  fs::create_directory(dir.path() / "locked");
  fs::permissions(dir.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_TRUE(raises([&] { saveBmp(manyColours(2, 2).view(), dir.file("locked/x.bmp")); }, kPermissionDenied));
  fs::permissions(dir.path() / "locked", fs::perms::owner_all);
  EXPECT_TRUE(namesIn(dir.path() / "locked").empty());
}

// POSIX lets a rename replace a read-only file when its folder is writable, so the refusal has to
// come from a check of the file's own permissions.
TEST(AtomicWrite, AReadOnlyFileIsPermissionDeniedAndKept) {
  if (runningAsRoot()) GTEST_SKIP() << "permissions do not stop root";
  TempDir dir;
  const std::string target = dir.file("kept.bmp");
  saveBmp(manyColours(2, 2).view(), target);
  const auto before = fs::file_size(target);
  fs::permissions(target, fs::perms::owner_read);
  // A 5 x 3 bitmap takes 54 + 16 * 3 = 102 bytes against 70 for the 2 x 2 one, so the size alone
  // shows whether the old file was replaced.
  EXPECT_TRUE(raises([&] { saveBmp(manyColours(5, 3).view(), target); }, kPermissionDenied));
  EXPECT_EQ(fs::file_size(target), before);
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"kept.bmp"});
}

}  // namespace
}  // namespace pixmura::testing
