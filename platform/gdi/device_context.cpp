// Device contexts: their target, origins and clip, and the two pixel
// writers the font engine draws text with.
#include "platform/gdi/device_context.h"

#include <atomic>
#include <new>

#include "platform/gdi/bitmap_object.h"
#include "platform/gdi/clip_rects.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/pixel_ops.h"

using namespace gdi_internal;

namespace {
// Both hooks are null until set and are stored atomically, so a hook may be installed while other
// threads load it.
std::atomic<StockFontProvider> stockFonts{nullptr};
std::atomic<WindowClipRefresher> windowClips{nullptr};
}  // namespace

void SetStockFontProvider(StockFontProvider provider) { stockFonts.store(provider); }

void SetWindowClipRefresher(WindowClipRefresher refresher) { windowClips.store(refresher); }

namespace gdi_internal {
// Null until the font engine installs a provider, so a DC made earlier starts with no font.
HGDIOBJ StockFont(int index) {
  StockFontProvider provider = stockFonts.load();
  return provider ? provider(index) : nullptr;
}
}  // namespace gdi_internal

// Registering in the constructor and unregistering in the destructor tie the handle's liveness to
// the object's lifetime.
DeviceContext::DeviceContext(DcKind kind) : kind(kind) { RegisterGdiHandle(this, GdiKind::DeviceContext, true); }

DeviceContext::~DeviceContext() { UnregisterGdiHandle(this, GdiKind::DeviceContext, true); }

// Each setter below clears clipValid_ because the effective clip depends on the target's bounds,
// the device origin and both clip lists.
void DeviceContext::SetTarget(BitmapObject* bitmap) {
  target = bitmap;
  clipValid_ = false;
}

void DeviceContext::SetDeviceOrigin(POINT origin) {
  deviceOrigin = origin;
  clipValid_ = false;
}

// If copying the rectangles throws, the list is left empty while hasSystemClip stays true, so the
// clip lets nothing through.
void DeviceContext::SetSystemClip(const RECT* rects, size_t count) {
  hasSystemClip = true;
  try {
    systemClip.assign(rects, rects + count);
  } catch (...) {
    systemClip.clear();
  }
  clipValid_ = false;
}

void DeviceContext::ClearSystemClip() {
  hasSystemClip = false;
  systemClip.clear();
  clipValid_ = false;
}

void DeviceContext::SetClip(std::vector<RECT> rects) {
  hasClip = true;
  clip = std::move(rects);
  clipValid_ = false;
}

void DeviceContext::ClearClip() {
  hasClip = false;
  clip.clear();
  clipValid_ = false;
}

// The refresher runs before the validity check, so an origin or system clip it resets clears
// clipValid_ and is rebuilt in this same call.
const std::vector<RECT>& DeviceContext::EffectiveClip() {
  if (kind == DcKind::Window && window != nullptr) {
    WindowClipRefresher refresher = windowClips.load();
    if (refresher != nullptr) refresher(this);
  }
  if (!clipValid_) RebuildClip();
  return effective_;
}

// clipValid_ is set first, so a DC with no target caches an empty clip until a setter invalidates
// it. IntersectLists gets a copy of effective_ because effective_ is also its output. The
// application clip is moved from device to target coordinates by the device origin only:
// {10,10,20,20} with origin (100,50) becomes {110,60,120,70}. Any allocation failure leaves an
// empty clip.
void DeviceContext::RebuildClip() {
  clipValid_ = true;
  effective_.clear();
  if (!target) return;
  try {
    effective_.push_back(RECT{0, 0, target->width, target->height});
    if (hasSystemClip) IntersectLists(std::vector<RECT>(effective_), systemClip, &effective_);
    if (hasClip) {
      std::vector<RECT> shifted;
      shifted.reserve(clip.size());
      for (const RECT& r : clip) shifted.push_back(RectOffset(r, deviceOrigin.x, deviceOrigin.y));
      IntersectLists(std::vector<RECT>(effective_), shifted, &effective_);
    }
  } catch (...) {
    effective_.clear();
  }
}

void DeviceContext::NoteChanged() {
  if (target) ++target->changeCount;
}

// Each stock object found has its selectCount raised, which DestroyDeviceContext undoes.
DeviceContext* NewDeviceContext(DcKind kind) {
  auto* dc = new (std::nothrow) DeviceContext(kind);
  if (!dc) return nullptr;
  dc->pen = StockPen(BLACK_PEN);
  dc->brush = StockBrush(WHITE_BRUSH);
  dc->font = StockFont(SYSTEM_FONT);
  if (dc->pen) ++dc->pen->selectCount;
  if (dc->brush) ++dc->brush->selectCount;
  if (dc->font) ++dc->font->selectCount;
  if (kind == DcKind::Memory) {
    BitmapObject* stock = StockBitmap();
    dc->bitmap = stock;
    dc->SetTarget(stock);
  }
  return dc;
}

void DestroyDeviceContext(DeviceContext* dc) {
  if (!dc) return;
  // Counts are lowered only while above zero, so an object whose count is already zero is left at
  // zero.
  for (HGDIOBJ object : {dc->pen, dc->brush, dc->font}) {
    if (object && object->selectCount > 0) --object->selectCount;
  }
  if (dc->bitmap) {
    auto* bitmap = static_cast<BitmapObject*>(dc->bitmap);
    // The bitmap's owner link is cleared only when it still names this DC.
    if (bitmap->selectedInto == dc) bitmap->selectedInto = nullptr;
  }
  delete dc;
}

namespace {

// The logical rectangle moved to target coordinates and cut by `extra`.
bool TargetArea(DeviceContext* dc, const RECT& logical, const RECT* extra, RECT* out) {
  // `extra` cuts the rectangle in logical coordinates, before the move to target coordinates.
  RECT r = logical;
  if (extra) r = RectIntersection(r, *extra);
  r = RectOffset(r, dc->OffsetX(), dc->OffsetY());
  *out = r;
  return !RectIsEmpty(r);
}

}  // namespace

void DcFillSolid(DeviceContext* dc, const RECT& rect, COLORREF colour, const RECT* extraClip) {
  if (!dc || !dc->target) return;
  RECT area;
  if (!TargetArea(dc, rect, extraClip, &area)) return;
  BitmapObject& bitmap = *dc->target;
  // The colour is converted to the target's raw form once, not per pixel.
  const uint32_t raw = ColourToRaw(bitmap, colour);
  for (const RECT& clip : dc->EffectiveClip()) {
    RECT r = RectIntersection(area, clip);
    if (RectIsEmpty(r)) continue;
    for (int y = r.top; y < r.bottom; ++y) FillSpan(bitmap, y, r.left, r.right, raw, R2_COPYPEN);
  }
  dc->NoteChanged();
}

namespace {

// `over` laid on `under` with coverage a (1..254 of 255), channel by channel.
inline uint32_t BlendRgb(uint32_t over, uint32_t under, uint32_t a) {
  // Each of the three channels is mixed with rounding. For example, over 255, under 0 and a 128
  // give (32640 + 127) / 255 = 128.
  uint32_t mixed = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t f = (over >> shift) & 0xFF, b = (under >> shift) & 0xFF;
    mixed |= ((f * a + b * (255 - a) + 127) / 255) << shift;
  }
  return mixed;
}

}  // namespace

void DcBlendCoverage(DeviceContext* dc, int x, int y, const uint8_t* coverage, int width, int height,
                     ptrdiff_t coverageStride, COLORREF colour, const RECT* extraClip) {
  if (!dc || !dc->target || !coverage || width <= 0 || height <= 0) return;
  RECT area;
  if (!TargetArea(dc, RECT{x, y, x + width, y + height}, extraClip, &area)) return;
  BitmapObject& bitmap = *dc->target;
  const uint32_t raw = ColourToRaw(bitmap, colour);
  const uint32_t rgb = ColourToRgb(colour);
  // The mask's top-left in target coordinates. A clipped row or column therefore reads the mask at
  // its offset from that corner: with originX 40 and r.left 45, the first byte read is row[5].
  const int originX = x + dc->OffsetX(), originY = y + dc->OffsetY();
  for (const RECT& clip : dc->EffectiveClip()) {
    RECT r = RectIntersection(area, clip);
    if (RectIsEmpty(r)) continue;
    for (int ty = r.top; ty < r.bottom; ++ty) {
      const uint8_t* row = coverage + (ty - originY) * coverageStride;
      // The screen's own format reads and writes its pixels directly: the
      // glyphs of every page are drawn through here.
      if (bitmap.format == PixelFormat::Rgb565) {
        uint16_t* pixels = reinterpret_cast<uint16_t*>(bitmap.Row(ty));
        for (int tx = r.left; tx < r.right; ++tx) {
          const uint32_t a = row[tx - originX];
          // Zero coverage leaves the pixel untouched, and full coverage writes the raw colour
          // without reading what lies underneath.
          if (a == 0) continue;
          pixels[tx] = static_cast<uint16_t>(a == 255 ? raw : Rgb565(BlendRgb(rgb, From565(pixels[tx]), a)));
        }
        continue;
      }
      for (int tx = r.left; tx < r.right; ++tx) {
        const uint32_t a = row[tx - originX];
        if (a == 0) continue;
        if (a == 255) {
          WriteRaw(bitmap, tx, ty, raw);
          continue;
        }
        // Other formats blend in RGB: the pixel is read back, mixed, and then converted to the raw
        // form again.
        const uint32_t under = RawToRgb(bitmap, ReadRaw(bitmap, tx, ty));
        WriteRaw(bitmap, tx, ty, RgbToRaw(bitmap, BlendRgb(rgb, under, a)));
      }
    }
  }
  dc->NoteChanged();
}
