// RichTextBox: painting the frame, the lines (aligned, the hidden range
// skipped, the " [...]" marker on the line before it), recording where each
// link landed on screen, and the white outline of the highlighted link.
#include "elements/popups/rich_text_box.h"

#include "layout/drawing/drawing_surface.h"

namespace {

// The marker drawn after the last line shown before the hidden range; kMarkerLength counts its six
// characters and leaves out the terminator.
constexpr WCHAR kMarker[] = u" [...]";
constexpr int32_t kMarkerLength = 6;

// Returns the smallest rectangle that holds both: a {0,0,10,5} and b {20,2,5,5} give {0,0,25,7}.
Rect Union(const Rect& a, const Rect& b) {
  const int32_t left = a.x < b.x ? a.x : b.x;
  const int32_t top = a.y < b.y ? a.y : b.y;
  const int32_t right = a.x + a.width > b.x + b.width ? a.x + a.width : b.x + b.width;
  const int32_t bottom = a.y + a.height > b.y + b.height ? a.y + a.height : b.y + b.height;
  return Rect{left, top, right - left, bottom - top};
}

// Adds a drawn piece's rectangle to its link's area; pieces on the same
// line merge into one rectangle.
void AddToArea(ShapeArea* area, const Rect& r) {
  // The first piece sets both the shape and the bounds to its own rectangle.
  if (area->IsEmpty()) {
    area->SetRectangle(r);
    area->SetBounds(r);
    return;
  }
  // The bounds grow to cover every piece, even when the list below cannot be built.
  area->SetBounds(Union(area->bounds, r));
  if (area->kind == ShapeArea::kRectangle) {
    // Pieces are matched by their top y, so a link split over several pieces on one line stays one
    // wider rectangle.
    if (area->shape.y == r.y) {
      area->shape = Union(area->shape, r);
      return;
    }
    SegmentedArray* list = nullptr;
    // A piece on a second line turns the single rectangle into a list of two; if either append
    // fails, the list is freed and the area keeps its single rectangle.
    if (!AppendRectToList(&list, area->shape) || !AppendRectToList(&list, r)) {
      DeleteRectList(&list);
      return;
    }
    area->SetRectList(list);
    return;
  }
  // Only the last rectangle is compared, so pieces must arrive line by line in drawing order to
  // merge.
  if (area->kind == ShapeArea::kRectList && area->rects != nullptr && area->rects->count != 0) {
    Rect* last = static_cast<Rect*>(area->rects->At(area->rects->count - 1));
    if (last->y == r.y) {
      *last = Union(*last, r);
      return;
    }
    AppendRectToList(&area->rects, r);
  }
}

}  // namespace

void RichTextBox::Redraw(const Rect* /*rect*/) {
  DrawingSurface* surface = surface_;
  if (surface == nullptr) return;
  // Layout runs on demand, so the frame and the lines use current sizes.
  if (!laidOut_) Layout();
  if (!surface->BeginDraw(false)) return;
  // The frame is painted only for an embedded box with a positive size; otherwise only the lines
  // and the highlight are drawn.
  if (embedded_ && size_.width > 0 && size_.height > 0) {
    if (frameMode_ == 1) {
      surface->SetFillColor(Color::FromRgb(255, 255, 255));
      surface->SetPenColor(Color::FromRgb(255, 255, 255));
      surface->DrawRect(size_, true);
      surface->SetPenColor(frame_);
      surface->DrawLine(Point{size_.x, size_.y + size_.height - 1}, Point{size_.x + size_.width, size_.y + size_.height - 1});
    } else if (frameMode_ == 2) {
      surface->SetFillColor(background_);
      surface->SetPenColor(background_);
      surface->DrawRect(size_, true);
      surface->SetPenColor(frame_);
      surface->DrawLine(Point{size_.x, size_.y}, Point{size_.x + size_.width, size_.y});
    } else {
      // Modes 0 and 3: a plain rectangle.
      surface->SetFillColor(background_);
      // With no frame colour the outline is drawn in the background colour, which leaves it
      // invisible.
      surface->SetPenColor(frame_.IsNone() ? background_ : frame_);
      surface->DrawRect(size_, true);
    }
  }
  PaintLines(surface);
  PaintHighlight(surface, highlighted_);
  surface->EndDraw();
}

void RichTextBox::PaintLines(DrawingSurface* surface) {
  // Every link's area is emptied first, so after painting the areas hold only where each link
  // landed in this pass.
  for (uint32_t i = 0; i < links_.Count(); ++i) links_.At(i)->Clear();
  surface->SetFillColor(Color{Color::kNoColor});  // transparent text background
  surface->SetPenColor(Color::FromRgb(0, 0, 0));
  currentStyle_ = 8;
  const int32_t left = size_.x + marginX_;
  const int32_t innerWidth = size_.width - 2 * marginX_;
  int32_t y = size_.y + marginY_;
  int32_t drawn = 0;
  // Hiding needs a non-empty range [firstHidden_, resumeLine_); hidden lines are skipped without
  // counting toward lineCount_.
  const bool hides = firstHidden_ >= 0 && resumeLine_ > firstHidden_;
  for (uint32_t l = 0; l < lines_.count && drawn < lineCount_; ++l) {
    const int32_t index = static_cast<int32_t>(l);
    if (hides && index >= firstHidden_ && index < resumeLine_) continue;
    const Line& line = LineAt(l);
    // A positive lineHeight_ gives every line the same height; otherwise each line keeps its
    // measured height.
    const int32_t height = lineHeight_ > 0 ? lineHeight_ : line.height;
    const bool markerLine = hides && index == firstHidden_ - 1;
    int32_t shift = 0;
    const int32_t free = innerWidth - line.width;
    if (free > 0 && line.align == kAlignRight) shift = free;
    if (free > 0 && line.align == kAlignCentre) shift = free / 2;
    int32_t x = left + shift;
    for (int32_t p = 0; p < line.pieceCount; ++p) {
      const Piece& piece = PieceAt(static_cast<uint32_t>(line.firstPiece + p));
      const uint32_t style = RunStyle(static_cast<uint32_t>(piece.run));
      const WCHAR* text = RunText(static_cast<uint32_t>(piece.run)).Chars() + piece.start;
      int32_t count = piece.count;
      int32_t width = piece.width;
      x = left + shift + piece.x;
      ApplyStyle(style);
      if (markerLine && x + width + marker_.width > left + innerWidth) {
        // Only what leaves room for the marker is drawn.
        count = surface->FitText(text, count, left + innerWidth - marker_.width - x);
        // When nothing fits, the rest of the line is dropped and the marker follows the pieces
        // already drawn.
        if (count <= 0) break;
        Size part;
        // The cut text is measured again, so that the link area and the marker's x match what was
        // drawn.
        Measure(text, count, &part);
        width = part.width;
      }
      surface->SetTextColor((style & kLink) ? Color::FromRgb(0, 0, 132) : text_);
      surface->DrawText(text, count, Point{x, y});
      const int32_t link = RunLink(static_cast<uint32_t>(piece.run));
      if (link >= 0 && static_cast<uint32_t>(link) < links_.Count()) {
        AddToArea(links_.At(static_cast<uint32_t>(link)), Rect{x, y, width, height});
      }
      x += width;
      // A cut piece ends the line, so later pieces cannot overlap the marker.
      if (count < piece.count) break;
    }
    if (markerLine) {
      ApplyStyle(kBold);
      surface->SetTextColor(text_);
      surface->DrawText(kMarker, kMarkerLength, Point{x, y});
    }
    y += height;
    ++drawn;
  }
}
