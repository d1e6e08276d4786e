// A bitmap's rows copied as they are stored and made RGB a row at a time
// later (what the headless screenshot is taken with), and PNG pictures
// written a row at a time: both must give exactly what the whole-picture
// readers and writer give, in every format a bitmap can have.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gdi/bitmap_pixels.h"
#include "platform/gdi/gdi.h"
#include "platform/image/png_writer.h"
#include "platform/testing/gdi.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace gdi_stored_rows_test {

namespace {

struct DibInfo {
  BITMAPINFOHEADER header{};
  DWORD table[256] = {};
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// A fixed pseudo-random sequence: the same pictures every run.
struct Noise {
  uint32_t state = 12345;
  uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
};

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class StoredRowsTest : public ::testing::Test {
 protected:
  void SetUp() override { devtest::ResetGdi(); }
};

TEST_F(StoredRowsTest, RowsReadBackAsTheBitmapWasWhenCopiedInEveryFormat) {
  struct Case {
    const char* name;
    int bits;
    int height;  // negative: top-down
    DWORD compression;
  } cases[] = {
      {"1-bit, bottom-up", 1, 5, BI_RGB},      {"8-bit, top-down", 8, -5, BI_RGB},
      {"5-5-5, bottom-up", 16, 5, BI_RGB},     {"5-6-5, top-down", 16, -5, BI_BITFIELDS},
      {"24-bit, bottom-up", 24, 5, BI_RGB},    {"32-bit, top-down", 32, -5, BI_RGB},
  };
  constexpr int kWidth = 7;  // rows padded in every format
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Noise noise;
    DibInfo info;
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = kWidth;
    info.header.biHeight = c.height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(c.bits);
    info.header.biCompression = c.compression;
    if (c.compression == BI_BITFIELDS) {
      info.table[0] = 0xF800;
      info.table[1] = 0x07E0;
      info.table[2] = 0x001F;
    } else if (c.bits <= 8) {
      for (int i = 0; i < (1 << c.bits); ++i) info.table[i] = noise.Next() & 0xFFFFFF;
    }
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    const int rows = c.height < 0 ? -c.height : c.height;
    const size_t bytes = static_cast<size_t>((kWidth * c.bits + 31) / 32 * 4) * rows;
    auto* data = static_cast<uint8_t*>(bits);
    for (size_t i = 0; i < bytes; ++i) data[i] = static_cast<uint8_t>(noise.Next());

    int width = 0;
    int height = 0;
    const std::vector<uint32_t> whole = devgdi::BitmapPixelsRgb(bitmap, &width, &height);
    const devgdi::StoredRows stored(bitmap);
    ASSERT_FALSE(stored.Empty());
    EXPECT_EQ(devtest::LiveGdiObjects(GdiKind::Bitmap), 1) << "the copy is not one of the system's objects";
    EXPECT_EQ(stored.Width(), width);
    EXPECT_EQ(stored.Height(), height);
    // Drawing after the copy changes the bitmap, not the copy.
    std::memset(bits, 0xA5, bytes);
    std::vector<uint32_t> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
      stored.RowRgb(y, row.data());
      EXPECT_TRUE(std::equal(row.begin(), row.end(), whole.begin() + static_cast<ptrdiff_t>(y) * width)) << y;
    }
    DeleteObject(bitmap);
  }
  EXPECT_TRUE(devgdi::StoredRows(nullptr).Empty());
}

TEST_F(StoredRowsTest, PicturesWrittenRowByRowEqualTheWholePicturesFiles) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "stored_rows_png";
  std::filesystem::create_directories(folder);
  constexpr int kWidth = 13;
  constexpr int kHeight = 9;
  Noise noise;
  std::vector<uint32_t> pixels(kWidth * kHeight);
  for (uint32_t& p : pixels) p = noise.Next() & 0xFFFFFF;

  ASSERT_TRUE(image::WritePngRgb((folder / "whole.png").string(), pixels.data(), kWidth, kHeight, kWidth));
  std::vector<int> asked;
  ASSERT_TRUE(image::WritePngRows((folder / "rows.png").string(), kWidth, kHeight, [&](int y, uint32_t* out) {
    asked.push_back(y);
    std::memcpy(out, pixels.data() + y * kWidth, kWidth * sizeof(uint32_t));
  }));
  EXPECT_EQ(FileBytes(folder / "rows.png"), FileBytes(folder / "whole.png"));
  std::vector<int> order(kHeight);
  for (int y = 0; y < kHeight; ++y) order[y] = y;
  EXPECT_EQ(asked, order) << "each row once, top to bottom";

  // Nothing to write, or nowhere to write it: false, and no file.
  EXPECT_FALSE(image::WritePngRows((folder / "empty.png").string(), 0, kHeight, [](int, uint32_t*) {}));
  EXPECT_FALSE(std::filesystem::exists(folder / "empty.png"));
  EXPECT_FALSE(image::WritePngRows((folder / "missing" / "x.png").string(), kWidth, kHeight, [](int, uint32_t*) {}));
  std::filesystem::remove_all(folder);
}

}  // namespace

}  // namespace gdi_stored_rows_test
