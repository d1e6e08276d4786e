// Pixels of a bitmap read back as 0x00RRGGBB, and pictures of bitmaps written
// as PNG files: what the headless screen's screenshots and the developer
// tools are made of.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types/color_ref.h"
#include "platform/types/gdi_handles.h"

struct BitmapObject;

namespace devgdi {

// Pixels of a bitmap (HBITMAP) or of a DC's target at DC logical
// coordinates, as 0x00RRGGBB or as COLORREF. Out of range: 0xFFFFFFFF.
uint32_t BitmapPixelRgb(HBITMAP bitmap, int x, int y);
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y);
uint32_t DcPixelRgb(HDC dc, int x, int y);
// A whole bitmap as rows of 0x00RRGGBB.
std::vector<uint32_t> BitmapPixelsRgb(HBITMAP bitmap, int* width = nullptr, int* height = nullptr);
// A bitmap's rows copied as they are stored, and read back as 0x00RRGGBB a
// row at a time afterwards: a screenshot takes the screen at one moment in
// half the memory of its RGB pixels (the screen has 16 bits a pixel), and
// converts it row by row as the picture is written.
class StoredRows {
 public:
  StoredRows() = default;
  // Empty when `bitmap` is not a live bitmap or memory runs out.
  explicit StoredRows(HBITMAP bitmap);
  StoredRows(StoredRows&& other) noexcept : copy_(other.copy_) { other.copy_ = nullptr; }
  StoredRows& operator=(StoredRows&& other) noexcept;
  StoredRows(const StoredRows&) = delete;
  StoredRows& operator=(const StoredRows&) = delete;
  ~StoredRows();

  bool Empty() const { return copy_ == nullptr; }
  int Width() const;
  int Height() const;
  // Row y (0 <= y < Height()) as Width() values 0x00RRGGBB.
  void RowRgb(int y, uint32_t* out) const;

 private:
  BitmapObject* copy_ = nullptr;
};

// Writes a bitmap, or a DC's target, as a PNG; false on failure.
bool WriteBitmapPng(HBITMAP bitmap, const std::string& path);
bool WriteDcPng(HDC dc, const std::string& path);

}  // namespace devgdi
