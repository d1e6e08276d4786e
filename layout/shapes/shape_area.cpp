// ShapeArea: construction, kinds, hit tests, boxes, copies and moves, the
// owner queries, and the counted list of areas.
#include "layout/shapes/shape_area.h"

#include <new>

namespace {

// These are the bounds of a fresh or cleared area: a 20000-unit square from -10000, centred on the
// origin.
const Rect kDefaultBounds{-10000, -10000, 20000, 20000};

SegmentedArray* NewList(int32_t itemSize) { return new (std::nothrow) SegmentedArray(itemSize); }

// The holder is left null, so freeing it again does nothing.
void DeleteList(SegmentedArray** list) {
  delete *list;
  *list = nullptr;
}

// Even-odd rule over the closed polygon.
bool InsidePolygon(const SegmentedArray& points, Point p) {
  bool inside = false;
  uint32_t n = points.count;
  // j starts at the last point, so the edge from the last point back to the first closes the
  // polygon; callers pass at least three points.
  for (uint32_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& a = *static_cast<const Point*>(points.At(i));
    const Point& b = *static_cast<const Point*>(points.At(j));
    // The strict comparisons count a vertex on the ray's line for only one of its edges and keep
    // b.y - a.y nonzero below. For the square (0,0),(10,0),(10,10),(0,10) and p (5,5), only the
    // right edge crosses right of p, at x 10, so p is inside.
    if ((a.y > p.y) != (b.y > p.y)) {
      int64_t crossX = a.x + (int64_t{b.x} - a.x) * (int64_t{p.y} - a.y) / (int64_t{b.y} - a.y);
      if (p.x < crossX) inside = !inside;
    }
  }
  return inside;
}

}  // namespace

void InflateRect(Rect* rect, int32_t dx, int32_t dy) {
  rect->x -= dx;
  rect->y -= dy;
  // Both sides move, so the size grows by twice the amount: {10,10,20,20} inflated by 5 becomes
  // {5,5,30,30}.
  rect->width += 2 * dx;
  rect->height += 2 * dy;
}

void DeflateRect(Rect* rect, int32_t dx, int32_t dy) { InflateRect(rect, -dx, -dy); }

// The list is made on the first append; the result is false when that or the append fails.
bool AppendRectToList(SegmentedArray** holder, const Rect& rect) {
  if (*holder == nullptr) {
    *holder = NewList(sizeof(Rect));
    if (*holder == nullptr) return false;
  }
  return (*holder)->Append(&rect) >= 0;
}

// The caller now owns the list; the holder is nulled so its area no longer frees it.
SegmentedArray* TakeRectList(SegmentedArray** holder) {
  SegmentedArray* list = *holder;
  *holder = nullptr;
  return list;
}

void DeleteRectList(SegmentedArray** holder) { DeleteList(holder); }

ShapeArea::ShapeArea() : bounds(kDefaultBounds) {}

ShapeArea::~ShapeArea() {
  Clear();
  control.Clear();
  link.Clear();
}

void ShapeArea::Clear() {
  kind = kEmpty;
  bounds = kDefaultBounds;
  DeleteList(&points);
  DeleteList(&rects);
}

void ShapeArea::SetRectangle(const Rect& rect) {
  kind = kRectangle;
  shape = rect;
}

void ShapeArea::SetRectList(SegmentedArray* list) {
  DeleteList(&rects);
  kind = kRectList;
  rects = list;
}

bool ShapeArea::HitTest(Point point, int32_t tolerance) const {
  // The bounds grow with the tolerance too, or a tap just beside a link
  // would miss it however large the tolerance.
  Rect reach = bounds;
  if (tolerance != 0) InflateRect(&reach, tolerance, tolerance);
  // The bounds reject first; a point outside them misses whatever the shape.
  if (!reach.ContainsPoint(point)) return false;
  switch (kind) {
    case kRectangle: {
      Rect r = shape;
      if (tolerance != 0) InflateRect(&r, tolerance, tolerance);
      return r.ContainsPoint(point);
    }
    case kRectList: {
      if (rects == nullptr) return false;
      for (uint32_t i = 0; i < rects->count; ++i) {
        Rect r = *static_cast<const Rect*>(rects->At(i));
        if (tolerance != 0) InflateRect(&r, tolerance, tolerance);
        if (r.ContainsPoint(point)) return true;
      }
      return false;
    }
    case kCircle: {
      int64_t dx = int64_t{point.x} - shape.x;
      int64_t dy = int64_t{point.y} - shape.y;
      int64_t reach = int64_t{radius} + tolerance;
      // The squared distances are compared in 64 bits: radius 10, tolerance 2 and an offset of (9,
      // 8) give 145 against 144, a miss.
      return reach * reach >= dx * dx + dy * dy;
    }
    case kPolygon:
      // Tolerance widens only the bounds here; the point must lie in the bounding box kept in
      // shape and inside the polygon itself.
      return points != nullptr && points->count >= 3 && shape.ContainsPoint(point) && InsidePolygon(*points, point);
    default:
      return false;
  }
}

void ShapeArea::GetBoundingBox(Rect* out) const {
  *out = Rect{};
  switch (kind) {
    case kRectangle:
    case kPolygon:
      *out = shape;
      break;
    case kCircle:
      *out = Rect{shape.x - radius, shape.y - radius, 2 * radius, 2 * radius};
      break;
    case kRectList:
      if (rects == nullptr) break;
      for (uint32_t i = 0; i < rects->count; ++i) out->Union(*static_cast<const Rect*>(rects->At(i)));
      break;
    default:
      break;
  }
}

void ShapeArea::AnchorPoint(Point* out) const {
  *out = Point{};
  switch (kind) {
    case kRectangle:
      *out = Point{shape.x + shape.width - 1, shape.y + shape.height - 1};
      break;
    case kCircle:
      *out = Point{shape.x, shape.y};
      break;
    case kPolygon:
      if (points != nullptr && points->count != 0) *out = *static_cast<const Point*>(points->At(0));
      break;
    case kRectList:
      if (rects != nullptr && rects->count != 0) {
        const Rect& last = *static_cast<const Rect*>(rects->At(rects->count - 1));
        *out = Point{last.x + last.width - 1, last.y + last.height - 1};
      }
      break;
    default:
      break;
  }
}

uint32_t ShapeArea::RectCount() const {
  if (kind == kRectangle) return 1;
  if (kind == kRectList && rects != nullptr) return rects->count;
  return 0;
}

// The pointers lead into this area's shape and list, so they serve only while those are unchanged.
void ShapeArea::CollectRects(const Rect** out) const {
  if (kind == kRectangle) {
    out[0] = &shape;
    return;
  }
  if (kind != kRectList || rects == nullptr) return;
  for (uint32_t i = 0; i < rects->count; ++i) out[i] = static_cast<const Rect*>(rects->At(i));
}

void ShapeArea::MoveFrom(ShapeArea& other) {
  if (&other == this) return;
  kind = other.kind;
  mark = other.mark;
  bounds = other.bounds;
  link.Assign(other.link.Get());
  other.link.Clear();
  control.Assign(other.control.Get());
  other.control.Clear();
  shape = other.shape;
  radius = other.radius;
  // The old lists are freed and the other area's lists taken over, then nulled there so only one
  // area frees them; the other area keeps its kind and bounds.
  DeleteList(&points);
  points = other.points;
  other.points = nullptr;
  DeleteList(&rects);
  rects = other.rects;
  other.rects = nullptr;
}

bool ShapeArea::CopyFrom(const ShapeArea& other) {
  if (&other == this) return true;
  kind = other.kind;
  mark = other.mark;
  bounds = other.bounds;
  link.Assign(other.link.Get());
  control.Assign(other.control.Get());
  shape = other.shape;
  radius = other.radius;
  DeleteList(&points);
  DeleteList(&rects);
  // Everything but the lists is copied whatever happens. ok turns false when either list cannot be
  // made or copied, and the rectangles are still tried after the points fail.
  bool ok = true;
  if (other.points != nullptr) {
    points = NewList(sizeof(Point));
    ok = points != nullptr && points->CopyFrom(*other.points);
  }
  if (other.rects != nullptr) {
    rects = NewList(sizeof(Rect));
    ok = rects != nullptr && rects->CopyFrom(*other.rects) && ok;
  }
  return ok;
}

bool ShapeArea::GetOwnerName(SharedWideString* out) const {
  if (!link) return false;
  // With a link, out gets its name even when the name is empty; the result says whether the name
  // has any text.
  if (out != nullptr) out->Assign(link->name);
  return !link->name.IsEmpty();
}

int32_t ShapeArea::QueryOwnerAction() const {
  if (!control || !control->IsTappable()) return 0;
  return control->TapAction();
}

// ---- ShapeAreaList

bool ShapeAreaList::Add(ShapeArea& area) {
  ShapeArea* slot = areas_.AppendSlot();
  // On failure the area is untouched; on success MoveFrom strips it of its lists and references.
  if (slot == nullptr) return false;
  slot->MoveFrom(area);
  return true;
}

LinkAction* ShapeAreaList::OwnerAt(Point point) const {
  // The walk goes from last to first, so an area added later wins where areas overlap. No
  // tolerance is used, and the default link answers when no area contains the point.
  for (uint32_t i = areas_.Count(); i-- > 0;) {
    const ShapeArea& area = *areas_.At(i);
    if (area.HitTest(point, 0)) return area.link.Get();
  }
  return defaultLink_.Get();
}
