// Pixels of bitmaps read back, and PNG pictures of them.
#include "platform/gdi/bitmap_pixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/bitmap_object.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/pixel_ops.h"
#include "platform/image/png_writer.h"

using namespace gdi_internal;

namespace devgdi {
namespace {

// Callers treat a null result as a handle that names no live bitmap; each path below then gives
// the 0xFFFFFFFF marker, zero sizes, an empty vector or false.
const BitmapObject* BitmapOf(HBITMAP handle) {
  return static_cast<const BitmapObject*>(LiveGdiObject(handle, GdiKind::Bitmap));
}

uint32_t PixelOf(const BitmapObject* bitmap, int x, int y) {
  // 0xFFFFFFFF marks a missing bitmap or a point outside it. For a 10×5 bitmap, (10,0) gives the
  // marker because x must be below 10. BitmapPixel turns the marker into CLR_INVALID.
  if (!bitmap || x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height) return 0xFFFFFFFFu;
  return RawToRgb(*bitmap, ReadRaw(*bitmap, x, y));
}

// Raw values of a row made RGB in place, one loop per format so that the
// screen's 16-bit formats convert without a test per pixel.
void RowToRgb(const BitmapObject& bitmap, uint32_t* row, int count) {
  switch (bitmap.format) {
    case PixelFormat::Rgb565:
      for (int x = 0; x < count; ++x) row[x] = From565(row[x]);
      return;
    case PixelFormat::Rgb555:
      for (int x = 0; x < count; ++x) row[x] = From555(row[x]);
      return;
    // Any other format converts pixel by pixel through RawToRgb.
    default:
      for (int x = 0; x < count; ++x) row[x] = RawToRgb(bitmap, row[x]);
      return;
  }
}

std::vector<uint32_t> PixelsOf(const BitmapObject* bitmap) {
  std::vector<uint32_t> pixels;
  if (!bitmap) return pixels;
  // The width is widened to size_t before the multiply, so a large bitmap's count does not
  // overflow int. A 1024×768 screen gives 786432 entries.
  pixels.resize(static_cast<size_t>(bitmap->width) * bitmap->height);
  // Row by row: a screenshot reads the whole screen, and a raw row at a
  // time costs a tenth of a pixel at a time.
  for (int y = 0; y < bitmap->height; ++y) {
    // Rows are packed end to end with no padding, so row y starts at y × width.
    uint32_t* row = pixels.data() + static_cast<size_t>(y) * bitmap->width;
    ReadRow(*bitmap, 0, y, bitmap->width, row);
    RowToRgb(*bitmap, row, bitmap->width);
  }
  return pixels;
}

bool WritePng(const BitmapObject* bitmap, const std::string& path) {
  if (!bitmap) return false;
  std::vector<uint32_t> pixels = PixelsOf(bitmap);
  // The row stride passed is the width, matching the packed layout of PixelsOf.
  return image::WritePngRgb(path, pixels.data(), bitmap->width, bitmap->height, bitmap->width);
}

}  // namespace

uint32_t BitmapPixelRgb(HBITMAP bitmap, int x, int y) { return PixelOf(BitmapOf(bitmap), x, y); }

COLORREF BitmapPixel(HBITMAP bitmap, int x, int y) {
  const uint32_t rgb = BitmapPixelRgb(bitmap, x, y);
  return rgb == 0xFFFFFFFFu ? CLR_INVALID : RgbToColour(rgb);
}

uint32_t DcPixelRgb(HDC handle, int x, int y) {
  DeviceContext* dc = LiveDeviceContext(handle);
  if (!dc) return 0xFFFFFFFFu;
  // DC coordinates are shifted by the DC's offset before reading its target bitmap. A shifted
  // point outside the target gives the marker.
  return PixelOf(dc->target, x + dc->OffsetX(), y + dc->OffsetY());
}

std::vector<uint32_t> BitmapPixelsRgb(HBITMAP handle, int* width, int* height) {
  const BitmapObject* bitmap = BitmapOf(handle);
  // A dead handle reports 0 × 0, matching the empty vector returned.
  if (width) *width = bitmap ? bitmap->width : 0;
  if (height) *height = bitmap ? bitmap->height : 0;
  return PixelsOf(bitmap);
}

StoredRows::StoredRows(HBITMAP handle) {
  const BitmapObject* source = BitmapOf(handle);
  if (!source) return;
  // The copy keeps the source's format, size and palette, so raw rows can be copied byte for byte.
  copy_ = NewBitmapObject(source->format, source->width, source->height, false, true, source->palette,
                          source->paletteSize, /*counted=*/false);
  if (!copy_) return;
  // Only the smaller stride is copied, so neither row is overrun if the two strides differ.
  const size_t bytes = static_cast<size_t>(std::min(source->stride, copy_->stride));
  for (int y = 0; y < source->height; ++y) std::memcpy(copy_->Row(y), source->Row(y), bytes);
}

StoredRows& StoredRows::operator=(StoredRows&& other) noexcept {
  // Without this check, self-assignment would delete the copy it then keeps.
  if (this != &other) {
    delete copy_;
    copy_ = other.copy_;
    other.copy_ = nullptr;
  }
  return *this;
}

StoredRows::~StoredRows() { delete copy_; }

int StoredRows::Width() const { return copy_ ? copy_->width : 0; }

int StoredRows::Height() const { return copy_ ? copy_->height : 0; }

void StoredRows::RowRgb(int y, uint32_t* out) const {
  // Reads the rows copied at construction, so later drawing into the source bitmap does not show
  // here.
  ReadRow(*copy_, 0, y, copy_->width, out);
  RowToRgb(*copy_, out, copy_->width);
}

bool WriteBitmapPng(HBITMAP bitmap, const std::string& path) { return WritePng(BitmapOf(bitmap), path); }

bool WriteDcPng(HDC handle, const std::string& path) {
  DeviceContext* dc = LiveDeviceContext(handle);
  return dc && WritePng(dc->target, path);
}

}  // namespace devgdi
