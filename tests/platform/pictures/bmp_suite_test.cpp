// The BMP reader against the shared conformance corpus: good files match their
// reference renderings, bad files are refused, questionable files behave as
// recorded below.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/pictures/portable/picture_content.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"
#include "tests/support/test_corpora.hpp"

namespace pixmura::platform {
namespace {

namespace fs = std::filesystem;

// Feeds the files of the corpus folders g, b and q to LoadPicture and judges what comes back. The
// good and questionable files are listed in tables that drive parameterised tests, while the bad
// ones are taken straight from their folder. A decoded picture goes through
// differenceFromReferences, which loads PNG renderings and compares pixels, and an empty string
// stands for a match all the way up. Two more tests hold the tables against the folders, so
// neither can change without the other. Each test skips first when the corpus folder is absent.
const fs::path kSuite = testing::corpusFolder("bmpsuite");

// A macro because GTEST_SKIP returns from the function it stands in, which has to be the test body
// itself. It comes before any use of the folder, since directory_iterator throws on a missing
// path.
#define SKIP_WITHOUT_SUITE() \
  if (!fs::is_directory(kSuite)) GTEST_SKIP() << testing::missingCorpusMessage("bmpsuite")

std::string pixelDifference(const Picture& actual, const Picture& expected) {
  // The loops below index both pictures by the size of the first, so unequal sizes must return
  // here.
  if (actual.width() != expected.width() || actual.height() != expected.height()) {
    std::ostringstream out;
    out << "size " << actual.width() << "x" << actual.height() << ", reference "
        << expected.width() << "x" << expected.height();
    return out.str();
  }
  int count = 0;
  std::ostringstream first;
  for (std::int32_t y = 0; y < actual.height(); ++y)
    for (std::int32_t x = 0; x < actual.width(); ++x) {
      const platform::PixelWord a = pixelsOf(actual).row(y)[x], e = pixelsOf(expected).row(y)[x];
      if (a == e) continue;
      // Only the first mismatch is described, but the counting goes on to the end. The coordinates
      // are written before std::hex switches the stream, so they stay decimal.
      if (count++ == 0) first << "first at (" << x << ", " << y << "): " << std::hex << a << " instead of " << e;
    }
  if (count == 0) return {};
  return std::to_string(count) + " pixels differ; " + first.str();
}

// Empty when the picture matches one of the references.
std::string differenceFromReferences(const Picture& picture, const std::vector<std::string>& references) {
  // Collects one line per failed reference, so a mismatch shows how far each candidate was off.
  // With no references at all the report is empty too and would read as a match; outcomeOf tests
  // for that case before calling.
  std::string report;
  for (const auto& name : references) {
    // The references go through LoadPicture as well, so these comparisons rest on the PNG reader
    // too.
    const PictureRef reference = LoadPicture((kSuite / "reference" / (name + ".png")).string());
    const std::string difference = pixelDifference(picture, *reference);
    if (difference.empty()) return {};
    report += name + ".png: " + difference + "\n";
  }
  return report;
}

// A set, because directory iteration has no fixed order and the result is compared whole with a
// table's names.
std::set<std::string> filesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(kSuite / folder)) names.insert(entry.path().filename().string());
  return names;
}

template <typename Table>
std::set<std::string> namesOf(const Table& table) {
  std::set<std::string> names;
  for (const auto& entry : table) names.insert(entry.file);
  return names;
}

// Test names in GoogleTest may hold letters, digits and underscores, so the four characters of the
// extension go and hyphens are replaced: pal8-0.bmp becomes pal8_0. A name shorter than four
// characters would wrap the size, and two files differing just in '-' and '_' would get the same
// test name.
std::string testNameOf(std::string file) {
  file.resize(file.size() - 4);
  std::replace(file.begin(), file.end(), '-', '_');
  return file;
}

// ---- good files ----------------------------------------------------------------

struct GoodFile {
  std::string file;
  std::vector<std::string> references;  // matching any one is enough
};

const std::vector<GoodFile> kGoodFiles = {
    {"pal1.bmp", {"pal1"}},
    {"pal1bg.bmp", {"pal1bg"}},
    {"pal1wb.bmp", {"pal1"}},
    {"pal4.bmp", {"pal4"}},
    {"pal4gs.bmp", {"pal4gs"}},
    {"pal4rle.bmp", {"pal4"}},
    {"pal8-0.bmp", {"pal8"}},
    {"pal8.bmp", {"pal8"}},
    {"pal8gs.bmp", {"pal8gs"}},
    {"pal8nonsquare.bmp", {"pal8nonsquare-e", "pal8nonsquare-v"}},
    {"pal8os2.bmp", {"pal8"}},
    {"pal8rle.bmp", {"pal8"}},
    {"pal8topdown.bmp", {"pal8"}},
    {"pal8v4.bmp", {"pal8"}},
    {"pal8v5.bmp", {"pal8"}},
    {"pal8w124.bmp", {"pal8w124"}},
    {"pal8w125.bmp", {"pal8w125"}},
    {"pal8w126.bmp", {"pal8w126"}},
    {"rgb16-565.bmp", {"rgb16-565"}},
    {"rgb16-565pal.bmp", {"rgb16-565"}},
    {"rgb16.bmp", {"rgb16"}},
    {"rgb16bfdef.bmp", {"rgb16"}},
    {"rgb24.bmp", {"rgb24"}},
    {"rgb24pal.bmp", {"rgb24"}},
    {"rgb32.bmp", {"rgb24"}},
    {"rgb32bf.bmp", {"rgb24"}},
    {"rgb32bfdef.bmp", {"rgb24"}},
};

// GoogleTest finds this by argument-dependent lookup and prints the file name in place of the raw
// bytes of the struct.
void PrintTo(const GoodFile& entry, std::ostream* out) { *out << entry.file; }

class GoodBmp : public ::testing::TestWithParam<GoodFile> {};

TEST_P(GoodBmp, DecodesLikeItsReference) {
  SKIP_WITHOUT_SUITE();
  const PictureRef picture = LoadPicture((kSuite / "g" / GetParam().file).string());
  // Comparing with an empty string, instead of testing for emptiness, puts the whole report into
  // the failure message.
  EXPECT_EQ(differenceFromReferences(*picture, GetParam().references), "");
}

INSTANTIATE_TEST_SUITE_P(BmpSuite, GoodBmp, ::testing::ValuesIn(kGoodFiles),
                         [](const auto& info) { return testNameOf(info.param.file); });

TEST(BmpSuite, EveryGoodFileIsListed) {
  SKIP_WITHOUT_SUITE();
  EXPECT_EQ(filesIn("g"), namesOf(kGoodFiles));
}

// ---- bad files -----------------------------------------------------------------

TEST(BmpSuite, EveryBadFileIsRefusedAsAnInvalidPicture) {
  SKIP_WITHOUT_SUITE();
  const auto files = filesIn("b");
  // An empty folder would let the loop below pass without checking anything.
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file);
    try {
      LoadPicture((kSuite / "b" / file).string());
      // Reached when LoadPicture returns instead of throwing. The failure is not fatal, so the
      // remaining files are still tried.
      ADD_FAILURE() << "decoded";
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.Number(), 481);
      EXPECT_EQ(e.Description(), "Invalid picture");
    }
  }
}

// ---- questionable files --------------------------------------------------------

enum class Outcome { Refused, Decodes, MatchesReference, DiffersFromReference };

// Lets EXPECT_EQ print outcomes in words. The names are indexed by the enumerator's value, so they
// must keep the order of Outcome: MatchesReference is 2 and gives the third string.
std::ostream& operator<<(std::ostream& out, Outcome o) {
  constexpr const char* names[] = {"refused", "decodes", "matches its reference", "differs from its reference"};
  return out << names[static_cast<int>(o)];
}

struct QuestionableFile {
  std::string file;
  Outcome outcome;
  std::vector<std::string> references;  // compared when it decodes
};

// Refused: Huffman 1D and RLE24 (OS/2), embedded JPEG and PNG, 64 bits per pixel,
// and a palette longer than the bit depth allows. Differences: the references
// show transparency (alpha, or a colour marked transparent) where we keep the
// stored colour, a colour profile that we do not apply, and 11-bit channels that
// the reference truncates where we round.
using enum Outcome;
// The outcome is what the reader is expected to do as it stands, so a change for the better fails
// as well until its row is updated. References on a Refused row, such as rgb24png.bmp, are not
// consulted while the file is refused.
const std::vector<QuestionableFile> kQuestionableFiles = {
    {"pal1huffmsb.bmp", Refused, {}},
    {"pal1p1.bmp", MatchesReference, {"pal1p1"}},
    {"pal2.bmp", MatchesReference, {"pal2"}},
    {"pal2color.bmp", MatchesReference, {"pal2color"}},
    {"pal4rlecut.bmp", MatchesReference, {"pal4rlecut-0", "pal4rlecut-b", "pal4rlecut"}},
    {"pal4rletrns.bmp", MatchesReference, {"pal4rletrns-0", "pal4rletrns-b", "pal4rletrns"}},
    {"pal8offs.bmp", MatchesReference, {"pal8"}},
    {"pal8os2-hs.bmp", MatchesReference, {"pal8"}},
    {"pal8os2-sz.bmp", MatchesReference, {"pal8"}},
    {"pal8os2sp.bmp", MatchesReference, {"pal8"}},
    {"pal8os2v2-16.bmp", MatchesReference, {"pal8"}},
    {"pal8os2v2-40sz.bmp", MatchesReference, {"pal8"}},
    {"pal8os2v2-sz.bmp", MatchesReference, {"pal8"}},
    {"pal8os2v2.bmp", MatchesReference, {"pal8"}},
    {"pal8oversizepal.bmp", Refused, {"pal8"}},
    {"pal8rlecut.bmp", MatchesReference, {"pal8rlecut-0", "pal8rlecut-b", "pal8rlecut"}},
    {"pal8rletrns.bmp", MatchesReference, {"pal8rletrns-0", "pal8rletrns-b", "pal8rletrns"}},
    {"rgb16-231.bmp", MatchesReference, {"rgb16-231"}},
    {"rgb16-3103.bmp", MatchesReference, {"rgb16-3103"}},
    {"rgb16faketrns.bmp", DiffersFromReference, {"rgb16faketrns"}},
    {"rgb24jpeg.bmp", Refused, {"rgb24"}},
    {"rgb24largepal.bmp", MatchesReference, {"rgb24"}},
    {"rgb24lprof.bmp", MatchesReference, {"rgb24"}},
    {"rgb24png.bmp", Refused, {"rgb24"}},
    {"rgb24prof.bmp", MatchesReference, {"rgb24"}},
    {"rgb24prof2.bmp", DiffersFromReference, {"rgb24"}},
    {"rgb24rle24.bmp", Refused, {"rgb24"}},
    {"rgb32-111110.bmp", DiffersFromReference, {"rgb24"}},
    {"rgb32-7187.bmp", MatchesReference, {"rgb32-7187"}},
    {"rgb32-xbgr.bmp", MatchesReference, {"rgb24"}},
    {"rgb32fakealpha.bmp", MatchesReference, {"rgb24", "fakealpha"}},
    {"rgb32h52.bmp", MatchesReference, {"rgb24"}},
    {"rgba16-1924.bmp", DiffersFromReference, {"rgba16-1924"}},
    {"rgba16-4444.bmp", DiffersFromReference, {"rgba16-4444"}},
    {"rgba16-5551.bmp", DiffersFromReference, {"rgba16-5551"}},
    {"rgba32-1.bmp", DiffersFromReference, {"rgba32"}},
    {"rgba32-1010102.bmp", DiffersFromReference, {"rgba32-1010102"}},
    {"rgba32-2.bmp", DiffersFromReference, {"rgba32"}},
    {"rgba32-61754.bmp", MatchesReference, {"rgba32-61754"}},
    {"rgba32-81284.bmp", MatchesReference, {"rgba32-81284"}},
    {"rgba32abf.bmp", DiffersFromReference, {"rgba32"}},
    {"rgba32h56.bmp", DiffersFromReference, {"rgba32"}},
    {"rgba64.bmp", Refused, {"rgba32"}},
};

Outcome outcomeOf(const QuestionableFile& entry, std::string& detail) {
  PictureRef picture;
  try {
    picture = LoadPicture((kSuite / "q" / entry.file).string());
  } catch (const AutomationError& e) {
    // A refusal with another error number still returns Refused, but this expectation then fails
    // the test on its own.
    EXPECT_EQ(e.Number(), 481) << entry.file;
    return Refused;
  }
  if (entry.references.empty()) return Decodes;
  detail = differenceFromReferences(*picture, entry.references);
  return detail.empty() ? MatchesReference : DiffersFromReference;
}

void PrintTo(const QuestionableFile& entry, std::ostream* out) { *out << entry.file; }

class QuestionableBmp : public ::testing::TestWithParam<QuestionableFile> {};

TEST_P(QuestionableBmp, BehavesAsRecorded) {
  SKIP_WITHOUT_SUITE();
  std::string detail;
  // outcomeOf runs before the message is built, so detail already holds the pixel differences when
  // a failure prints it.
  EXPECT_EQ(outcomeOf(GetParam(), detail), GetParam().outcome) << detail;
}

INSTANTIATE_TEST_SUITE_P(BmpSuite, QuestionableBmp, ::testing::ValuesIn(kQuestionableFiles),
                         [](const auto& info) { return testNameOf(info.param.file); });

TEST(BmpSuite, EveryQuestionableFileIsListed) {
  SKIP_WITHOUT_SUITE();
  EXPECT_EQ(filesIn("q"), namesOf(kQuestionableFiles));
}

}  // namespace
}  // namespace pixmura::platform
