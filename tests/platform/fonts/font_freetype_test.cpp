// The FreeType engine over the DejaVu fonts (Debian fonts-dejavu-core) and
// the CJK fallback (fonts-wqy-microhei): sizes follow the device's height
// convention, families keep their character, glyphs are smoothed unless
// solid ones are asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fonts/font_engine.h"
#include "platform/fonts/freetype_font.h"

namespace {

// Returns the FreeType engine. When the build has none (null), it records a non-fatal failure and
// hands back the built-in engine, so the test goes on with a real face instead of dereferencing
// null.
fonts::FontEngine& Engine() {
  fonts::FontEngine* engine = fonts::FreeTypeFontEngine();
  if (engine == nullptr) {
    ADD_FAILURE() << "the program was built without FreeType (libfreetype-dev)";
    return fonts::BuiltinFontEngine();
  }
  return *engine;
}

// Opens a face on whichever engine Engine() gave. The height uses the device convention: negative
// is the em, positive is the cell.
std::unique_ptr<fonts::FontFace> Face(int32_t height, fonts::FontFamily family = fonts::FontFamily::Sans,
                                      int32_t weight = 400, uint8_t quality = 0) {
  fonts::FontRequest request;
  request.height = height;
  request.family = family;
  request.weight = weight;
  request.quality = quality;
  return Engine().OpenFace(request);
}

// Counts the nonzero coverage bytes. When partial is given, each byte strictly between 0 and 255
// also adds one to it, so a smoothed glyph makes it positive and a solid one leaves it alone.
// Callers must zero partial first, as the bold test does before each use.
int Ink(const fonts::GlyphImage& glyph, int* partial = nullptr) {
  int ink = 0;
  for (int i = 0; i < glyph.width * glyph.height; ++i) {
    ink += glyph.coverage[i] != 0;
    if (partial && glyph.coverage[i] != 0 && glyph.coverage[i] != 255) ++*partial;
  }
  return ink;
}

TEST(FreeTypeFonts, FontFilesAreInstalled) {
  std::string missing;
  EXPECT_TRUE(fonts::FreeTypeFontsInstalled(&missing))
      << "missing:" << missing << " (Debian fonts-dejavu-core, fonts-wqy-microhei)";
}

TEST(FreeTypeFonts, HeightsFollowTheDeviceConvention) {
  for (int32_t cell : {10, 13, 16, 24, 40}) {
    auto face = Face(cell);
    EXPECT_EQ(face->Metrics().height, cell) << "a positive height is the cell height";
    EXPECT_TRUE(face->Metrics().trueType);
  }
  for (int32_t em : {8, 12, 16, 32}) {
    auto face = Face(-em);
    const fonts::FontMetrics& m = face->Metrics();
    EXPECT_GT(m.height, em) << "a negative height is the em, the cell is taller";
    // The bound is integer arithmetic. For em 12 it is 12 * 3 / 2 + 2 = 20, so the cell must be 13
    // to 19 pixels. For em 8 it is 14, so the cell must be 9 to 13.
    EXPECT_LT(m.height, em * 3 / 2 + 2);
    EXPECT_EQ(m.height, m.ascent + m.descent);
    // Internal leading is exactly the cell minus the em. For example, em 16 with a 19-pixel cell
    // gives 3.
    EXPECT_EQ(m.internalLeading, m.height - em);
    EXPECT_GT(m.ascent, 2 * m.descent);
    EXPECT_GE(m.underlineTop, m.ascent);
    EXPECT_LE(m.underlineTop + m.underlineThickness, m.height);
    EXPECT_LT(m.strikeOutTop, m.ascent);
  }
}

TEST(FreeTypeFonts, FamiliesKeepTheirCharacter) {
  auto sans = Face(-16);
  auto mono = Face(-16, fonts::FontFamily::Mono);
  auto serif = Face(-16, fonts::FontFamily::Serif);
  EXPECT_GT(sans->Advance(U'W'), 2 * sans->Advance(U'i'));
  EXPECT_EQ(mono->Advance(U'W'), mono->Advance(U'i'));
  EXPECT_TRUE(mono->Metrics().fixedPitch);
  EXPECT_FALSE(sans->Metrics().fixedPitch);
  // Different designs: the serif face's glyphs differ from the sans face's.
  fonts::GlyphImage a, b;
  ASSERT_TRUE(sans->Glyph(U'T', &a));
  // The whole coverage is copied into a string. Glyphs of different sizes, or the same size with
  // different pixels, both compare unequal.
  std::string first(reinterpret_cast<const char*>(a.coverage), static_cast<size_t>(a.width * a.height));
  ASSERT_TRUE(serif->Glyph(U'T', &b));
  std::string second(reinterpret_cast<const char*>(b.coverage), static_cast<size_t>(b.width * b.height));
  EXPECT_NE(first, second);
}

TEST(FreeTypeFonts, BoldIsWiderAndGlyphsAreSmoothedUnlessSolidIsAsked) {
  auto regular = Face(-14);
  auto bold = Face(-14, fonts::FontFamily::Sans, 700);
  std::u16string text = u"Reading";
  int32_t regularWidth = 0, boldWidth = 0;
  for (char16_t c : text) {
    regularWidth += regular->Advance(c);
    boldWidth += bold->Advance(c);
  }
  EXPECT_GT(boldWidth, regularWidth);

  fonts::GlyphImage glyph;
  int partial = 0;
  ASSERT_TRUE(regular->Glyph(U'a', &glyph));
  EXPECT_GT(Ink(glyph, &partial), 10);
  EXPECT_GT(partial, 0);
  EXPECT_TRUE(regular->Smoothed());

  // Quality 3 is the solid request here. Every coverage byte must then be 0 or 255, so partial
  // stays 0 while the ink count still exceeds 10.
  auto solid = Face(-14, fonts::FontFamily::Sans, 400, 3);
  partial = 0;
  ASSERT_TRUE(solid->Glyph(U'a', &glyph));
  EXPECT_GT(Ink(glyph, &partial), 10);
  EXPECT_EQ(partial, 0);
  EXPECT_FALSE(solid->Smoothed());
}

TEST(FreeTypeFonts, CjkCharactersComeFromTheFallbackFace) {
  auto face = Face(-16);
  for (char32_t ch : {U'\u4e2d', U'\u3042', U'\uac00'}) {
    fonts::GlyphImage glyph;
    ASSERT_TRUE(face->Glyph(ch, &glyph));
    EXPECT_GT(Ink(glyph), 20) << std::hex << static_cast<int>(ch);
    // At em 16, a CJK advance of 14 to 18 pixels is roughly one em per character.
    EXPECT_GE(face->Advance(ch), 14);
    EXPECT_LE(face->Advance(ch), 18);
  }
}

TEST(FreeTypeFonts, GlyphsSitOnTheBaseline) {
  auto face = Face(-20);
  const fonts::FontMetrics& m = face->Metrics();
  fonts::GlyphImage glyph;
  ASSERT_TRUE(face->Glyph(U'H', &glyph));
  // top + height is the row just past the glyph, counted from the cell's top. Equal to the ascent
  // means the glyph ends on the baseline.
  EXPECT_EQ(glyph.top + glyph.height, m.ascent);  // 'H' ends on the baseline
  EXPECT_GE(glyph.top, 0);
  ASSERT_TRUE(face->Glyph(U'p', &glyph));
  EXPECT_GT(glyph.top + glyph.height, m.ascent);  // a descender goes below it
  EXPECT_LE(glyph.top + glyph.height, m.height);
}

TEST(FreeTypeFonts, FacesComeAndGoWithTheirFallbacks) {
  // Faces share the font files but each closes its own FreeType faces,
  // the CJK fallback included.
  for (int i = 0; i < 300; ++i) {
    // Covers heights 8 to 31, all four family values, both weights and qualities 0 to 5. Each face
    // is destroyed at the end of its iteration. When i is a multiple of 3, the CJK character is
    // requested, so the fallback face is opened and closed too.
    auto face = Face(-(8 + i % 24), static_cast<fonts::FontFamily>(i % 4), i % 2 ? 700 : 400,
                     static_cast<uint8_t>(i % 6));
    fonts::GlyphImage glyph;
    EXPECT_TRUE(face->Glyph(i % 3 ? U'g' : U'\u6587', &glyph));
    EXPECT_GT(face->Advance(U'm'), 0);
  }
}

// Fonts of one file at different sizes, used in turn, each measure and draw
// as the same font alone: none takes another's size.
TEST(FreeTypeFonts, FontsOfOneFileKeepTheirOwnSizes) {
  struct Seen {
    int32_t advance;
    int32_t width;
    int32_t height;
    int32_t top;
    std::vector<uint8_t> coverage;
  };
  // Copies the coverage right away into a vector, so the value recorded for later comparison stays
  // fixed after the GlyphImage goes out of scope.
  auto look = [](fonts::FontFace& face, char32_t ch) {
    fonts::GlyphImage glyph;
    EXPECT_TRUE(face.Glyph(ch, &glyph));
    return Seen{face.Advance(ch), glyph.width, glyph.height, glyph.top,
                std::vector<uint8_t>(glyph.coverage, glyph.coverage + glyph.width * glyph.height)};
  };
  const int32_t heights[] = {-9, -14, -31};
  const char32_t chars[] = {U'W', U'g', U'\u00e9'};
  // The first pass records each height with only that face alive. The second pass keeps all three
  // open and interleaves them character by character. Any size state shared through the one font
  // file would then show up as a mismatch.
  std::vector<std::vector<Seen>> alone;
  for (int32_t height : heights) {
    auto face = Face(height);
    std::vector<Seen> seen;
    for (char32_t ch : chars) seen.push_back(look(*face, ch));
    alone.push_back(std::move(seen));
  }
  std::vector<std::unique_ptr<fonts::FontFace>> faces;
  for (int32_t height : heights) faces.push_back(Face(height));
  for (size_t c = 0; c < std::size(chars); ++c) {
    for (size_t f = 0; f < faces.size(); ++f) {
      SCOPED_TRACE(testing::Message() << "height " << heights[f] << ", character " << c);
      Seen seen = look(*faces[f], chars[c]);
      EXPECT_EQ(seen.advance, alone[f][c].advance);
      EXPECT_EQ(seen.width, alone[f][c].width);
      EXPECT_EQ(seen.height, alone[f][c].height);
      EXPECT_EQ(seen.top, alone[f][c].top);
      EXPECT_EQ(seen.coverage, alone[f][c].coverage);
    }
  }
  // Shows the faces really differ in size, so matching results above cannot come from three
  // identical faces.
  EXPECT_LT(faces[0]->Advance(U'W'), faces[2]->Advance(U'W'));
}

}  // namespace
