/*
 * Finds a TrueType file, opens it in FreeType at a set pixel size, and measures, draws and wraps
 * UTF-8 text with it. Measuring and drawing both decode the text to code points, load one glyph at
 * a time and add up the advances, so wrapText can rely on width for what draw will put down. Each
 * load overwrites the face's one glyph slot, even in const methods, so two threads must not use
 * the same DialogFont at once.
 */
#include "platform/dialogs/posix/dialog_font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/raster/screen.hpp"

namespace pixmura::platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDebianDialogFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kDialogFontTwips = 8.0f * 20.0f;  // 8 points

// A byte that cannot start a sequence, or a sequence cut off by the end of the text, becomes
// U+FFFD and the scan moves on by one byte. E2 82 at the end thus gives two of them.
std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                   : (lead >> 3) == 0x1E    ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(code);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

std::string firstFontUnder(const fs::path& folder) {
  std::error_code ec;
  std::string anyTrueType;
  // With an error code, an absent or unreadable folder does not throw: the walk ends there and the
  // first .ttf seen so far is returned, or an empty string.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const auto name = it->path().filename().string();
    if (name == "DejaVuSans.ttf") return it->path().string();
    if (anyTrueType.empty() && it->path().extension() == ".ttf") anyTrueType = it->path().string();
  }
  return anyTrueType;
}

// Adding 127 rounds to the nearest value instead of down: 10 over 0 at coverage 145 is 1577 / 255
// = 6, not 5. Coverage 0 gives under and 255 gives over exactly.
std::uint8_t blend(std::uint8_t under, std::uint8_t over, unsigned coverage) {
  return static_cast<std::uint8_t>((under * (255u - coverage) + over * coverage + 127u) / 255u);
}

}  // namespace

std::string dialogFontFile() {
  std::error_code ec;
  if (fs::exists(kDebianDialogFont, ec)) return kDebianDialogFont;
  for (const char* folder : {"/usr/share/fonts", "/usr/local/share/fonts"})
    if (auto found = firstFontUnder(folder); !found.empty()) return found;
  raiseRuntimeError(RuntimeError::FileNotFound);  // fonts-dejavu-core gives one
}

struct DialogFont::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes first because FT_Done_FreeType also frees the faces of its library. The null
  // checks cover a constructor that stopped half way.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  // Loads a glyph into the face's slot; false for a glyph the font cannot give.
  bool load(char32_t code, FT_Int32 flags) const {
    return FT_Load_Char(face, code, flags) == 0;
  }
};

DialogFont::DialogFont(const std::string& fontFile, int pixelSize) : face_(std::make_unique<Face>()) {
  if (FT_Init_FreeType(&face_->library) != 0) raiseRuntimeError(RuntimeError::OutOfMemory);
  if (FT_New_Face(face_->library, fontFile.c_str(), 0, &face_->face) != 0)
    raiseRuntimeError(RuntimeError::PathFileAccessError);
  if (FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
    raiseRuntimeError(RuntimeError::InvalidProcedureCall);
}

DialogFont DialogFont::standard() {
  // 160 twips at 15 twips per pixel are 10.67, rounded to 11 pixels.
  const int pixels = static_cast<int>(std::lround(kDialogFontTwips / Screen::TwipsPerPixelY()));
  return DialogFont(dialogFontFile(), std::max(pixels, 1));
}

DialogFont::~DialogFont() = default;
DialogFont::DialogFont(DialogFont&&) noexcept = default;
DialogFont& DialogFont::operator=(DialogFont&&) noexcept = default;

int DialogFont::ascender() const {
  return static_cast<int>(face_->face->size->metrics.ascender >> 6);
}

int DialogFont::lineHeight() const {
  return static_cast<int>(face_->face->size->metrics.height >> 6);
}

int DialogFont::width(std::string_view utf8) const {
  long total = 0;
  for (const char32_t code : decodeUtf8(utf8))
    if (face_->load(code, FT_LOAD_DEFAULT)) total += face_->face->glyph->advance.x;
  // Advances are 26.6 fixed point, 64 units to a pixel; they are summed with their fractions and
  // cut once at the end, so no fraction is lost glyph by glyph.
  return static_cast<int>(total >> 6);
}

void DialogFont::draw(PixelView target, int x, int baseline, std::string_view utf8,
                      ColorRef color, const PixelRect& clip) const {
  const PixelRect surface{0, 0, target.width, target.height};
  long pen = static_cast<long>(x) << 6;
  for (const char32_t code : decodeUtf8(utf8)) {
    if (!face_->load(code, FT_LOAD_RENDER)) continue;
    const FT_GlyphSlot glyph = face_->face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    const int left = static_cast<int>(pen >> 6) + glyph->bitmap_left;
    // bitmap_top counts upwards from the baseline while rows count downwards, hence the
    // subtraction.
    const int top = baseline - glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const int py = top + static_cast<int>(row);
      for (unsigned col = 0; col < bitmap.width; ++col) {
        const int px = left + static_cast<int>(col);
        const unsigned coverage = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col];
        // clip may reach past the target, so both rectangles are tested before the pixel is
        // touched.
        if (coverage == 0 || !clip.contains(px, py) || !surface.contains(px, py)) continue;
        PixelWord& pixel = target.row(py)[px];
        const ColorRef under = colorRefOf(pixel);
        pixel = pixelWordOf(rgb(blend(redOf(under), redOf(color), coverage),
                                blend(greenOf(under), greenOf(color), coverage),
                                blend(blueOf(under), blueOf(color), coverage)));
      }
    }
    pen += glyph->advance.x;
  }
}

std::vector<std::string> wrapText(const DialogFont& font, std::string_view utf8, int width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Running once more with start equal to the size gives empty text one empty line, and text that
  // ends in a line break a last empty line.
  while (start <= utf8.size()) {
    const std::size_t end = std::min(utf8.find_first_of("\r\n", start), utf8.size());
    const std::string_view paragraph = utf8.substr(start, end - start);
    std::string line;
    for (std::size_t at = 0; at < paragraph.size();) {
      const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
      const std::string_view word = paragraph.substr(at, space - at);
      // A second space in a row yields an empty word, so joining keeps it within a line; spaces
      // that open a paragraph vanish because the line is still empty.
      const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (!line.empty() && font.width(candidate) > width) {
        lines.push_back(std::move(line));
        line = std::string(word);
      } else {
        line = candidate;
      }
      at = space + 1;
    }
    lines.push_back(std::move(line));
    if (end == utf8.size()) break;
    start = end + (utf8.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return lines;
}

}  // namespace pixmura::platform
