// Blits between bitmaps of every format: colour conversion with palettes,
// bottom-up and bit-field DIB sections, raster operations, monochrome
// rules, stretching, transparent colours and ScrollDC.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/testing/gdi.h"

namespace {

// A bitmap in its own memory DC, freed at the end.
struct Surface {
  // The memory DC that Attach creates. It stays null until then, and the destructor uses that to
  // skip all cleanup for a Surface that was never attached.
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  // The bitmap the fresh DC held before Attach. The destructor puts it back before deleting the
  // bitmap, because a bitmap that is still selected cannot be deleted
  // (GdiObjects.SelectedObjectsAreNotDeleted).
  HGDIOBJ old = nullptr;
  void* bits = nullptr;

  Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  // Releases in a fixed order: deselect, delete the bitmap, then delete the DC. The fixture's
  // TearDown requires zero live DCs and bitmaps, so every Surface must get here.
  ~Surface() {
    if (!dc) return;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // Call once per Surface. From this call on, the Surface owns b and deletes it in the destructor.
  // The DC is compatible with the display because nullptr is passed.
  void Attach(HBITMAP b) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = b;
    old = SelectObject(dc, b);
  }
  // Gives the pixel as 0xRRGGBB, with red in the high byte. This is the layout of kColours and of
  // every expected value in these tests, not the COLORREF byte order.
  uint32_t At(int x, int y) const { return devtest::BitmapPixelRgb(bitmap, x, y); }
  void Fill(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    // Larger than any bitmap in these tests (the biggest is 20 x 20), so the fill covers the whole
    // surface. The brush is deleted straight away because FillRect does not keep it selected.
    RECT all{0, 0, 1000, 1000};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
};

// A DIB section: header, then the colour table or the bit-field masks.
struct DibInfo {
  // The header is followed directly by the table, so info() can reinterpret the struct as a
  // BITMAPINFO. The table holds palette entries as DWORDs, or the three masks for BI_BITFIELDS, or
  // WORD palette indices for DIB_PAL_COLORS.
  BITMAPINFOHEADER header{};
  DWORD table[256] = {};
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// A negative height gives a top-down section, with row 0 first in memory. biClrUsed and the table
// stay zero unless the caller fills them.
DibInfo DibHeader(int width, int height, int bits, DWORD compression = BI_RGB) {
  DibInfo info;
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(bits);
  info.header.biCompression = compression;
  return info;
}

// Packs a colour as an RGBQUAD read as a little-endian DWORD, with blue in the low byte. For
// example, Quad(200, 100, 50) is 0xC86432.
DWORD Quad(int r, int g, int b) { return static_cast<DWORD>((r << 16) | (g << 8) | b); }

class Blits : public ::testing::Test {
 protected:
  // Resets the platform's counters so that each test starts from zero live objects.
  void SetUp() override { devtest::ResetGdi(); }
  // Every test must free all of its DCs, bitmaps, brushes and pens. Regions are not counted here.
  // On failure the kind is printed as its number.
  void TearDown() override {
    for (GdiKind kind : {GdiKind::DeviceContext, GdiKind::Bitmap, GdiKind::Brush, GdiKind::Pen}) {
      EXPECT_EQ(devtest::LiveGdiObjects(kind), 0) << static_cast<int>(kind);
    }
  }
};

// Source bitmaps of every kind holding the same six colours in row 0.
constexpr uint32_t kColours[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};

// Builds a 6 x 2 source in the named format, with kColours in row 0 and row 1 left as created. For
// an unknown kind, FAIL only returns from this function and leaves s unattached, so the caller's
// ASSERT_TRUE(source.bitmap) is what stops the test.
void MakeSource(Surface* s, const std::string& kind) {
  if (kind == "ddb16" || kind == "ddb32" || kind == "ddb8") {
    const int bits = kind == "ddb16" ? 16 : kind == "ddb32" ? 32 : 8;
    s->Attach(CreateBitmap(6, 2, 1, bits, nullptr));
    for (int i = 0; i < 6; ++i) {
      // Splits each 0xRRGGBB constant into its three bytes for RGB.
      SetPixel(s->dc, i, 0, RGB(kColours[i] >> 16, (kColours[i] >> 8) & 0xFF, kColours[i] & 0xFF));
    }
    return;
  }
  if (kind == "dib8") {
    // A palette of its own, in an order of its own.
    DibInfo info = DibHeader(6, -2, 8);
    info.header.biClrUsed = 6;
    // The table is reversed, so table[5 - i] holds kColours[i].
    for (int i = 0; i < 6; ++i) info.table[i] = kColours[5 - i];
    void* bits = nullptr;
    s->Attach(CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0));
    auto* row = static_cast<uint8_t*>(bits);
    // Pixel i stores index 5 - i, which reads back as kColours[i]. For example, pixel 0 stores 5,
    // and table[5] is kColours[0], black.
    for (int i = 0; i < 6; ++i) row[i] = static_cast<uint8_t>(5 - i);
    return;
  }
  if (kind == "dib565" || kind == "dib555") {
    // 5-6-5 needs BI_BITFIELDS with explicit masks. Plain BI_RGB at 16 bits is read as 5-5-5. The
    // positive height makes this section bottom-up.
    DibInfo info = DibHeader(6, 2, 16, kind == "dib565" ? BI_BITFIELDS : BI_RGB);
    if (kind == "dib565") {
      info.table[0] = 0xF800;
      info.table[1] = 0x07E0;
      info.table[2] = 0x001F;
    }
    void* bits = nullptr;
    s->Attach(CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0));
    // Bottom-up: the top row is the second in memory (rows of 12 bytes).
    auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(bits) + 12);
    // Each word is the same colour packed for its format. For example, full red is 0xF800 in 5-6-5
    // and 0x7C00 in 5-5-5, and yellow is red plus green: 0xFFE0 and 0x7FE0.
    const uint16_t words565[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0xFFE0};
    const uint16_t words555[] = {0x0000, 0x7FFF, 0x7C00, 0x03E0, 0x001F, 0x7FE0};
    for (int i = 0; i < 6; ++i) row[i] = kind == "dib565" ? words565[i] : words555[i];
    return;
  }
  if (kind == "dib24") {
    // Top-down, 6 pixels of 3 bytes, so 18 bytes per row.
    DibInfo info = DibHeader(6, -2, 24);
    void* bits = nullptr;
    s->Attach(CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0));
    auto* row = static_cast<uint8_t*>(bits);
    for (int i = 0; i < 6; ++i) {
      // 24-bit DIB pixels are stored blue, green, red.
      row[3 * i] = kColours[i] & 0xFF;
      row[3 * i + 1] = (kColours[i] >> 8) & 0xFF;
      row[3 * i + 2] = (kColours[i] >> 16) & 0xFF;
    }
    return;
  }
  FAIL() << kind;
}

// Crosses all seven source formats with DDB targets of 8, 16 and 32 bits. The 8 x 2 target is blue
// first. The one-row copy lands at x = 1, so columns 0 and 7 and all of row 1 must stay blue, and
// this checks that nothing outside the destination is written.
TEST_F(Blits, EveryFormatCopiesIntoEveryOtherWithItsColours) {
  for (const char* from : {"ddb8", "ddb16", "ddb32", "dib8", "dib565", "dib555", "dib24"}) {
    for (int bits : {8, 16, 32}) {
      Surface source, target;
      MakeSource(&source, from);
      ASSERT_TRUE(source.bitmap) << from;
      target.Attach(CreateBitmap(8, 2, 1, bits, nullptr));
      target.Fill(RGB(0, 0, 255));
      // Copies 6 x 1 from source (0, 0) to target (1, 0), so target pixel i + 1 must equal source
      // pixel i.
      ASSERT_TRUE(BitBlt(target.dc, 1, 0, 6, 1, source.dc, 0, 0, SRCCOPY));
      for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(target.At(i + 1, 0), kColours[i]) << from << " -> " << bits << " bits, pixel " << i;
      }
      EXPECT_EQ(target.At(0, 0), 0x0000FFu);
      EXPECT_EQ(target.At(7, 0), 0x0000FFu);
      EXPECT_EQ(target.At(1, 1), 0x0000FFu) << "one row only";
    }
  }
}

// Each source colour should map to the palette entry nearest to it. (190, 110, 40) is 10 away on
// every channel from entry 1, but 60, 140 and 210 away from entry 2, so it maps to 1. White maps
// to entry 2, (20, 10, 0) to 0, and the exact match to 1.
TEST_F(Blits, PalettisedTargetsTakeTheNearestEntry) {
  DibInfo info = DibHeader(4, -1, 8);
  info.header.biClrUsed = 3;
  info.table[0] = Quad(0, 0, 0);
  info.table[1] = Quad(200, 100, 50);
  info.table[2] = Quad(250, 250, 250);
  void* bits = nullptr;
  Surface target, source;
  target.Attach(CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0));
  source.Attach(CreateBitmap(4, 1, 1, 32, nullptr));
  SetPixel(source.dc, 0, 0, RGB(190, 110, 40));
  SetPixel(source.dc, 1, 0, RGB(255, 255, 255));
  SetPixel(source.dc, 2, 0, RGB(20, 10, 0));
  SetPixel(source.dc, 3, 0, RGB(200, 100, 50));
  BitBlt(target.dc, 0, 0, 4, 1, source.dc, 0, 0, SRCCOPY);
  // The target is a 4 x 1 top-down section, so its bytes are the chosen indices in pixel order.
  // Read them before bits is reused below.
  const auto* index = static_cast<const uint8_t*>(bits);
  EXPECT_EQ(index[0], 1);
  EXPECT_EQ(index[1], 2);
  EXPECT_EQ(index[2], 0);
  EXPECT_EQ(index[3], 1);
  // Palette indices given instead of colours name entries of the display's
  // palette (a colour cube: index 5 is blue).
  DibInfo byIndex = DibHeader(1, 1, 8);
  byIndex.header.biClrUsed = 1;
  const WORD indices[1] = {5};
  std::memcpy(byIndex.table, indices, sizeof indices);
  Surface indexed;
  // This overwrites bits. The expected blue requires the new pixel to read as index 0, which is
  // table entry 0 and so display-palette index 5.
  indexed.Attach(CreateDIBSection(nullptr, byIndex.info(), DIB_PAL_COLORS, &bits, nullptr, 0));
  EXPECT_EQ(indexed.At(0, 0), 0x0000FFu);
}

// A 2 x 3 bottom-up section at 32 bits has rows of 8 bytes, which is 2 words. Memory row r is
// therefore pixel row 2 - r, starting at word 2 * r.
TEST_F(Blits, BottomUpSectionsKeepTheTopRowLastInMemory) {
  DibInfo info = DibHeader(2, 3, 32);
  void* bits = nullptr;
  Surface s;
  s.Attach(CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0));
  auto* words = static_cast<uint32_t*>(bits);
  words[0] = 0xFF0000;      // memory row 0: the bottom row
  words[2 * 2] = 0x00FF00;  // memory row 2: the top row
  EXPECT_EQ(GetPixel(s.dc, 0, 2), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(s.dc, 0, 0), RGB(0, 255, 0));
  SetPixel(s.dc, 1, 1, RGB(0, 0, 255));
  // Pixel (1, 1) is in the middle row, so it is memory row 1, word 2 + 1.
  EXPECT_EQ(words[2 + 1], 0x0000FFu);
  DIBSECTION ds;
  // For a section, GetObjectW fills the whole DIBSECTION, and biHeight keeps the sign it was
  // created with (positive here).
  ASSERT_EQ(GetObjectW(s.bitmap, sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmBits, bits);
  EXPECT_EQ(ds.dsBmih.biHeight, 3);
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 8);
}

TEST_F(Blits, RasterOperations) {
  // Destination, source and brush colours give each operation's bits.
  const COLORREF d = RGB(0xF0, 0x0F, 0x33), s = RGB(0xCC, 0xAA, 0x0F), p = RGB(0x81, 0x42, 0x24);
  // Converts a COLORREF (0x00BBGGRR) into At's 0xRRGGBB layout, so the expected values can be
  // worked out bitwise.
  auto rgb = [](COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
  const uint32_t D = rgb(d), S = rgb(s), P = rgb(p);
  struct Case {
    const char* name;
    DWORD rop;
    uint32_t expected;
  };
  // The expected values are bit operations on whole 0xRRGGBB words. Any ~ also sets the top byte,
  // so it is masked to 24 bits. For example, SRCAND on red gives 0xCC & 0xF0 = 0xC0.
  const Case cases[] = {
      {"SRCCOPY", SRCCOPY, S},
      {"SRCAND", SRCAND, S & D},
      {"SRCPAINT", SRCPAINT, S | D},
      {"SRCINVERT", SRCINVERT, S ^ D},
      {"SRCERASE", SRCERASE, S & ~D & 0xFFFFFF},
      {"NOTSRCCOPY", NOTSRCCOPY, ~S & 0xFFFFFF},
      {"NOTSRCERASE", NOTSRCERASE, ~(S | D) & 0xFFFFFF},
      {"MERGECOPY", MERGECOPY, S & P},
      {"MERGEPAINT", MERGEPAINT, (~S | D) & 0xFFFFFF},
      {"PATCOPY", PATCOPY, P},
      {"PATINVERT", PATINVERT, P ^ D},
      {"PATPAINT", PATPAINT, (P | ~S | D) & 0xFFFFFF},
      {"DSTINVERT", DSTINVERT, ~D & 0xFFFFFF},
      {"BLACKNESS", BLACKNESS, 0},
      {"WHITENESS", WHITENESS, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    Surface source, target;
    source.Attach(CreateBitmap(2, 1, 1, 32, nullptr));
    target.Attach(CreateBitmap(2, 1, 1, 32, nullptr));
    source.Fill(s);
    target.Fill(d);
    // The brush selected into the target DC is the pattern P. It is deselected and deleted in each
    // round so that TearDown finds no live brush.
    HBRUSH brush = CreateSolidBrush(p);
    HGDIOBJ old = SelectObject(target.dc, brush);
    EXPECT_TRUE(BitBlt(target.dc, 0, 0, 1, 1, source.dc, 0, 0, c.rop)) << c.name;
    SelectObject(target.dc, old);
    DeleteObject(brush);
    EXPECT_EQ(target.At(0, 0), c.expected) << c.name;
    // Only the 1 x 1 destination changes. The second pixel must keep D.
    EXPECT_EQ(target.At(1, 0), D) << c.name;
  }
}

TEST_F(Blits, PatBltFillsWithTheBrushOrInverts) {
  Surface s;
  // A 16-bit bitmap. Only full-intensity primaries are used, so the colours survive the 16-bit
  // format exactly.
  s.Attach(CreateBitmap(4, 1, 1, 16, nullptr));
  s.Fill(RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ old = SelectObject(s.dc, brush);
  PatBlt(s.dc, 0, 0, 1, 1, PATCOPY);
  // Starting at x = 2 with width -1 covers only column 1. Inverting red there gives 0x00FFFF.
  PatBlt(s.dc, 2, 0, -1, 1, DSTINVERT);  // negative sizes count backwards
  // The failed call must leave pixel 0 as PATCOPY made it.
  EXPECT_FALSE(PatBlt(s.dc, 0, 0, 1, 1, SRCCOPY)) << "a source operation needs BitBlt";
  SelectObject(s.dc, old);
  DeleteObject(brush);
  EXPECT_EQ(s.At(0, 0), 0x0000FFu);
  EXPECT_EQ(s.At(1, 0), 0x00FFFFu);
  EXPECT_EQ(s.At(2, 0), 0xFF0000u);
}

TEST_F(Blits, MonochromeTakesTheTextAndBackgroundColours) {
  // Mono to colour: 0 bits in the target's text colour, 1 bits in its
  // background colour.
  const uint8_t rows[2][2] = {{0xA0, 0}, {0x50, 0}};  // 1010 / 0101, rows padded to 16 bits
  Surface mono, colour;
  mono.Attach(CreateBitmap(4, 2, 1, 1, rows));
  colour.Attach(CreateBitmap(4, 2, 1, 32, nullptr));
  SetTextColor(colour.dc, RGB(255, 0, 0));
  SetBkColor(colour.dc, RGB(0, 255, 0));
  BitBlt(colour.dc, 0, 0, 4, 2, mono.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(colour.At(0, 0), 0x00FF00u);
  EXPECT_EQ(colour.At(1, 0), 0xFF0000u);
  EXPECT_EQ(colour.At(0, 1), 0xFF0000u);
  EXPECT_EQ(colour.At(1, 1), 0x00FF00u);
  // Colour to mono: 1 where the source has its DC's background colour.
  Surface back;
  back.Attach(CreateBitmap(4, 2, 1, 1, nullptr));
  SetBkColor(colour.dc, RGB(255, 0, 0));
  BitBlt(back.dc, 0, 0, 4, 2, colour.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(back.At(0, 0), 0x000000u);
  EXPECT_EQ(back.At(1, 0), 0xFFFFFFu);
  EXPECT_EQ(back.At(0, 1), 0xFFFFFFu);
}

// A move of (1, 1) down and right within one bitmap. A plain copy from the top left would read
// pixels it has already overwritten, so every target pixel must equal the source pixel as it was
// before the copy.
TEST_F(Blits, OverlappingCopiesWithinOneBitmap) {
  Surface s;
  s.Attach(CreateBitmap(6, 3, 1, 16, nullptr));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) SetPixel(s.dc, x, y, RGB(x * 40, y * 80, 0));
  }
  // Captured after SetPixel, so the 16-bit rounding is already in the expected values.
  std::vector<uint32_t> before = devtest::BitmapPixelsRgb(s.bitmap);
  BitBlt(s.dc, 1, 1, 5, 2, s.dc, 0, 0, SRCCOPY);
  for (int y = 1; y < 3; ++y) {
    for (int x = 1; x < 6; ++x) EXPECT_EQ(s.At(x, y), before[(y - 1) * 6 + (x - 1)]) << x << "," << y;
  }
  // Column 0 is outside the destination. before[6] is pixel (0, 1) as it was.
  EXPECT_EQ(s.At(0, 1), before[6]);
}

TEST_F(Blits, SourceOutsideItsBitmapLeavesTheTargetAlone) {
  Surface source, target;
  source.Attach(CreateBitmap(2, 2, 1, 32, nullptr));
  target.Attach(CreateBitmap(4, 4, 1, 32, nullptr));
  source.Fill(RGB(255, 0, 0));
  target.Fill(RGB(0, 0, 255));
  // The source rectangle runs from -1 to 2 on each axis. Only source pixels 0..1 exist, and they
  // land on target pixels 1..2. The target pixels whose source lies outside the bitmap stay blue.
  BitBlt(target.dc, 0, 0, 4, 4, source.dc, -1, -1, SRCCOPY);
  EXPECT_EQ(target.At(0, 0), 0x0000FFu);
  EXPECT_EQ(target.At(1, 1), 0xFF0000u);
  EXPECT_EQ(target.At(2, 2), 0xFF0000u);
  EXPECT_EQ(target.At(3, 3), 0x0000FFu);
  // The source DC's viewport origin moves the source.
  SetViewportOrgEx(source.dc, 1, 0, nullptr);  // logical 0 is pixel 1
  target.Fill(RGB(0, 0, 255));
  BitBlt(target.dc, 0, 0, 4, 1, source.dc, 0, 0, SRCCOPY);
  // Target 0 reads source pixel 1, which is red. Target 1 reads source pixel 2, which is beyond
  // the 2-pixel width, so it stays blue.
  EXPECT_EQ(target.At(0, 0), 0xFF0000u);
  EXPECT_EQ(target.At(1, 0), 0x0000FFu);
}

TEST_F(Blits, StretchBltTakesTheNearestPixel) {
  Surface source, target;
  source.Attach(CreateBitmap(4, 2, 1, 32, nullptr));
  for (int x = 0; x < 4; ++x) {
    SetPixel(source.dc, x, 0, RGB(x * 80, 0, 0));
    SetPixel(source.dc, x, 1, RGB(0, x * 80, 0));
  }
  target.Attach(CreateBitmap(8, 4, 1, 32, nullptr));
  // Doubled: every source pixel twice in both directions.
  StretchBlt(target.dc, 0, 0, 8, 4, source.dc, 0, 0, 4, 2, SRCCOPY);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(target.At(x, 0), static_cast<uint32_t>((x / 2) * 80) << 16) << x;
    EXPECT_EQ(target.At(x, 1), static_cast<uint32_t>((x / 2) * 80) << 16) << x;
    EXPECT_EQ(target.At(x, 3), static_cast<uint32_t>((x / 2) * 80) << 8) << x;
  }
  // Halved: columns 0 and 2.
  target.Fill(RGB(0, 0, 255));
  // Width 2 from 4 reads source columns 0 and 2. Height 1 from 2 reads source row 0 only, so
  // target pixel 1 is red 160.
  StretchBlt(target.dc, 0, 0, 2, 1, source.dc, 0, 0, 4, 2, SRCCOPY);
  EXPECT_EQ(target.At(0, 0), 0x000000u);
  EXPECT_EQ(target.At(1, 0), 160u << 16);
  EXPECT_EQ(target.At(2, 0), 0x0000FFu);
  // A negative source width mirrors.
  StretchBlt(target.dc, 0, 2, 4, 1, source.dc, 3, 0, -4, 1, SRCCOPY);
  EXPECT_EQ(target.At(0, 2), 240u << 16);
  EXPECT_EQ(target.At(3, 2), 0x000000u);
}

TEST_F(Blits, AClippedStretchTakesTheWholeStretchsPixels) {
  // A 7 x 5 source stretched onto targets of odd sizes, whole and through
  // clip rectangles (one of them far larger than the target bitmap, one
  // mirrored): each clipped pixel is the whole stretch's.
  Surface source;
  source.Attach(CreateBitmap(7, 5, 1, 32, nullptr));
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) SetPixel(source.dc, x, y, RGB(x * 30 + 5, y * 50 + 3, x * y));
  }
  struct Case {
    int x, y, width, height;  // the stretch's target
    int sourceX, sourceWidth;
  };
  // The large case puts the stretch's origin thousands of pixels off the bitmap at a non-integer
  // scale. The last case mirrors from source column 6.
  const Case cases[] = {{0, 0, 23, 17, 0, 7}, {-3, -2, 31, 13, 0, 7}, {-4000, -900, 9001, 3003, 0, 7},
                        {1, 1, 19, 11, 6, -7}};
  const RECT clips[] = {{2, 3, 9, 4}, {0, 0, 1, 20}, {5, 0, 20, 20}, {17, 9, 20, 12}};
  for (const Case& c : cases) {
    Surface whole, clipped;
    whole.Attach(CreateBitmap(20, 20, 1, 32, nullptr));
    clipped.Attach(CreateBitmap(20, 20, 1, 32, nullptr));
    whole.Fill(RGB(0, 0, 255));
    // The reference drawing with no clip. Each clipped pixel must equal this one exactly.
    StretchBlt(whole.dc, c.x, c.y, c.width, c.height, source.dc, c.sourceX, 0, c.sourceWidth, 5, SRCCOPY);
    for (const RECT& clip : clips) {
      // Runs while no clip is selected, because the previous round removed it, so the fill reaches
      // the whole bitmap.
      clipped.Fill(RGB(0, 0, 255));
      IntersectClipRect(clipped.dc, clip.left, clip.top, clip.right, clip.bottom);
      StretchBlt(clipped.dc, c.x, c.y, c.width, c.height, source.dc, c.sourceX, 0, c.sourceWidth, 5, SRCCOPY);
      // IntersectClipRect narrows the current clip. Without this reset, each clip would be cut by
      // all the clips before it, and the next Fill would be clipped too.
      SelectClipRgn(clipped.dc, nullptr);
      for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
          const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
          EXPECT_EQ(clipped.At(x, y), inside ? whole.At(x, y) : 0x0000FFu)
              << "target " << c.width << "x" << c.height << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(Blits, TransparentImageLeavesTheKeyColourOut) {
  // Checks the key against the source's colours, not its pixel values. In the dib8 source, indices
  // 0 and 2 are different entries with the same colour, and both must be left out.
  for (const char* kind : {"16", "32", "dib8"}) {
    Surface source, target;
    if (std::string(kind) == "dib8") {
      DibInfo info = DibHeader(3, -1, 8);
      info.header.biClrUsed = 3;
      info.table[0] = Quad(255, 0, 255);
      info.table[1] = Quad(0, 255, 0);
      info.table[2] = Quad(255, 0, 255);  // the key twice in the palette
      void* bits = nullptr;
      source.Attach(CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0));
      const uint8_t row[3] = {0, 1, 2};
      std::memcpy(bits, row, 3);
    } else {
      source.Attach(CreateBitmap(3, 1, 1, std::string(kind) == "16" ? 16 : 32, nullptr));
      SetPixel(source.dc, 0, 0, RGB(255, 0, 255));
      SetPixel(source.dc, 1, 0, RGB(0, 255, 0));
      SetPixel(source.dc, 2, 0, RGB(255, 0, 255));
    }
    target.Attach(CreateBitmap(6, 2, 1, 16, nullptr));
    target.Fill(RGB(0, 0, 255));
    // Pixels matching RGB(255, 0, 255) are skipped, so columns 0 and 2 keep the blue fill.
    ASSERT_TRUE(TransparentImage(target.dc, 0, 0, 3, 1, source.dc, 0, 0, 3, 1, RGB(255, 0, 255))) << kind;
    EXPECT_EQ(target.At(0, 0), 0x0000FFu) << kind;
    EXPECT_EQ(target.At(1, 0), 0x00FF00u) << kind;
    EXPECT_EQ(target.At(2, 0), 0x0000FFu) << kind;
    // Stretched, and from the bitmap handle instead of its DC.
    ASSERT_TRUE(TransparentImage(target.dc, 0, 1, 6, 1, source.bitmap, 0, 0, 3, 1, RGB(255, 0, 255))) << kind;
    EXPECT_EQ(target.At(1, 1), 0x0000FFu) << kind;
    EXPECT_EQ(target.At(2, 1), 0x00FF00u) << kind;
    EXPECT_EQ(target.At(3, 1), 0x00FF00u) << kind;
    EXPECT_EQ(target.At(4, 1), 0x0000FFu) << kind;
  }
}

TEST_F(Blits, ScrollDcMovesEveryWayInPlaceAndUnderAClip) {
  // Diagonal moves each way over a 16- and a 32-bit bitmap, with the DC's
  // origin moved, and with a clip that cuts the moved pixels (then the
  // clip decides what changes).
  struct Case {
    // The move in pixels, applied to both the scroll and clip rectangles.
    int dx, dy;
    // When set, a DC clip of logical 0..5 x 0..9 also limits what changes.
    bool cutByClip;
    // When set, the rectangles cover the whole bitmap and not an inner part.
    bool wholeBitmap;
  };
  const Case cases[] = {{3, 2, false, false},  {-3, -2, false, false}, {2, -1, false, false},
                        {-1, 3, false, false}, {2, 2, true, false},    {-3, -2, false, true},
                        {2, 3, false, true}};
  for (int bits : {16, 32}) {
    for (const Case& c : cases) {
      Surface s;
      s.Attach(CreateBitmap(12, 10, 1, bits, nullptr));
      for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) SetPixel(s.dc, x, y, RGB(x * 20, y * 24, (x + y) * 8));
      }
      const std::vector<uint32_t> before = devtest::BitmapPixelsRgb(s.bitmap);
      // Both rectangles and the clip below are logical, so each is shifted by one pixel before it
      // touches the bitmap.
      SetViewportOrgEx(s.dc, 1, 1, nullptr);  // logical (0, 0) is pixel (1, 1)
      // Pixels 2..9 x 1..7; at the bitmap's edge (the whole bitmap) sources
      // beyond it leave their targets alone.
      const RECT area = c.wholeBitmap ? RECT{-1, -1, 11, 9} : RECT{1, 0, 9, 7};
      if (c.cutByClip) IntersectClipRect(s.dc, 0, 0, 5, 9);  // pixels up to column 5
      // The same rectangle serves as scroll and clip rectangle. No update region or rectangle is
      // asked for.
      ASSERT_TRUE(ScrollDC(s.dc, c.dx, c.dy, &area, &area, nullptr, nullptr));
      for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
          // The area in pixels: logical {1, 0, 9, 7} plus the (1, 1) origin gives x 2..9 and y
          // 1..7. For the whole bitmap, logical {-1, -1, 11, 9} gives x 0..11 and y 0..9.
          const int left = c.wholeBitmap ? 0 : 2, top = c.wholeBitmap ? 0 : 1;
          const int right = c.wholeBitmap ? 12 : 10, bottom = c.wholeBitmap ? 10 : 8;
          const bool inArea = x >= left && x < right && y >= top && y < bottom;
          // A pixel takes new content only if it is in the area and the pixel it comes from, (x -
          // dx, y - dy), is too. For example, a move of (3, 2) gives pixel (5, 3) the old (2, 1).
          const bool fromArea = x - c.dx >= left && x - c.dx < right && y - c.dy >= top && y - c.dy < bottom;
          // The logical clip 0..5 x 0..9 shifted by the origin gives pixels 1..5 x 1..9. Pixels at
          // x 6 or more, or y 10 or more, keep their old values.
          const bool clipped = c.cutByClip && (x >= 6 || y >= 10);
          const uint32_t expected =
              inArea && fromArea && !clipped ? before[(y - c.dy) * 12 + (x - c.dx)] : before[y * 12 + x];
          EXPECT_EQ(s.At(x, y), expected) << bits << " bits, by " << c.dx << "," << c.dy << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(Blits, ScrollDcMovesPixelsAndLeavesTheUncoveredStrip) {
  Surface s;
  s.Attach(CreateBitmap(8, 6, 1, 16, nullptr));
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) SetPixel(s.dc, x, y, RGB(x * 32, y * 40, 0));
  }
  const std::vector<uint32_t> before = devtest::BitmapPixelsRgb(s.bitmap);
  auto was = [&](int x, int y) { return before[y * 8 + x]; };
  // A move of 2 rows down inside x 1..6 and y 1..4, with no clip rectangle. Pixels leaving through
  // the bottom edge are dropped.
  const RECT area{1, 1, 7, 5};
  RECT update;
  // ScrollDC writes the uncovered area into an existing region, so one is made empty first. It is
  // deleted below.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_TRUE(ScrollDC(s.dc, 0, 2, &area, nullptr, region, &update));
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 1 && x < 7 && y >= 1 && y < 5;
      // Rows 3 and 4 take rows 1 and 2; rows 1 and 2 (the strip) and
      // everything outside the rectangle stay.
      const uint32_t expected = inside && y >= 3 ? was(x, y - 2) : was(x, y);
      EXPECT_EQ(s.At(x, y), expected) << x << "," << y;
    }
  }
  // The uncovered strip is rows 1..2 of the rectangle: {1, 1, 7, 3}. The region holds the same
  // single rectangle.
  EXPECT_EQ(update.left, 1);
  EXPECT_EQ(update.top, 1);
  EXPECT_EQ(update.right, 7);
  EXPECT_EQ(update.bottom, 3);
  RECT box;
  EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
  EXPECT_EQ(box.bottom, 3);
  DeleteObject(region);

  // Left by 2 within a clip rectangle: the strip is the clip's right edge.
  const std::vector<uint32_t> middle = devtest::BitmapPixelsRgb(s.bitmap);
  const RECT clip{0, 0, 6, 6};
  // Without a scroll rectangle the whole DC moves, limited by the clip. Pixel x in 0..3 takes
  // pixel x + 2. Columns 4..5 are the uncovered strip and keep their values. Column 6 is outside
  // the clip, so it is untouched.
  ASSERT_TRUE(ScrollDC(s.dc, -2, 0, nullptr, &clip, nullptr, &update));
  EXPECT_EQ(s.At(0, 2), middle[2 * 8 + 2]);
  EXPECT_EQ(s.At(3, 2), middle[2 * 8 + 5]);
  EXPECT_EQ(s.At(4, 2), middle[2 * 8 + 4]);
  EXPECT_EQ(s.At(6, 2), middle[2 * 8 + 6]);
  EXPECT_EQ(update.left, 4);
  EXPECT_EQ(update.right, 6);
  EXPECT_EQ(update.top, 0);
  EXPECT_EQ(update.bottom, 6);
}

}  // namespace
