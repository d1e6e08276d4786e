// The editor's painting: the open drawing with its frame and tools, the
// tabs, and the inverted highlights of a pressed tab or tool.
#include "elements/sketch/sketch_editor.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/shapes/shape_area.h"

namespace {

constexpr Color kBlack = Color::FromRgb(0, 0, 0);

}  // namespace

void SketchEditor::Redraw(const Rect* rect) {
  if (shown_ == 0 || surface_ == nullptr) return;
  if (rect != nullptr && !Intersects(*rect)) return;
  if (!surface_->BeginDraw(false)) return;
  if (open_ != 0 && drawing_ != nullptr) PaintOpenDrawing();
  PaintTabs();
  surface_->EndDraw();
}

void SketchEditor::PaintOpenDrawing() {
  drawing_->Paint();
  PaintFrame();
  PaintTools();
}

// Black lines around the drawing area, open on the right where the current
// tab joins it; an opaque drawing closes that gap in its page colour.
void SketchEditor::PaintFrame() {
  if (area_.IsEmpty()) return;
  const int32_t left = area_.x, top = area_.y;
  const int32_t right = static_cast<int32_t>(area_.Right() - 1), bottom = static_cast<int32_t>(area_.Bottom() - 1);
  surface_->SetPenColor(kBlack);
  surface_->DrawLine(Point{left, top}, Point{right, top});
  surface_->DrawLine(Point{left, bottom}, Point{right, bottom});
  surface_->DrawLine(Point{left, top}, Point{left, bottom});
  const int64_t tabTop = currentTabTop_, tabBottom = int64_t{currentTabTop_} + currentTabHeight_;
  if (currentTabHeight_ <= 0 || tabTop > bottom || tabBottom <= top) {
    surface_->DrawLine(Point{right, top}, Point{right, bottom});
    return;
  }
  if (tabTop > top) surface_->DrawLine(Point{right, top}, Point{right, static_cast<int32_t>(tabTop)});
  if (tabBottom - 1 < bottom) surface_->DrawLine(Point{right, static_cast<int32_t>(tabBottom - 1)}, Point{right, bottom});
  if (!drawing_->IsTransparent() && currentTabHeight_ > 2) {
    surface_->SetPenColor(drawing_->PageColour());
    surface_->DrawLine(Point{right, static_cast<int32_t>(tabTop + 1)}, Point{right, static_cast<int32_t>(tabBottom - 2)});
  }
}

Rect SketchEditor::TabRect(uint32_t index) const {
  const Tab& tab = *tabs_.At(index);
  return Rect{tabColumn_.x, static_cast<int32_t>(int64_t{tabColumn_.y} + tab.top), tabColumn_.width, tab.height};
}

// Each tab: black top, right and bottom edges, filled with its drawing's
// page colour, open on the left towards the page or the drawing.
void SketchEditor::PaintTabs() {
  for (uint32_t i = 0; i < tabs_.Count(); ++i) {
    const Tab& tab = *tabs_.At(i);
    if (tab.mark == kDeletedTab) continue;
    const Rect r = TabRect(i);
    if (r.IsEmpty()) continue;
    const int32_t right = static_cast<int32_t>(r.Right() - 1), bottom = static_cast<int32_t>(r.Bottom() - 1);
    Rect fill = r;
    DeflateRect(&fill, 1, 1);
    fill.x -= 1;
    fill.width += 1;
    if (!fill.IsEmpty()) {
      const Color colour = UnpackPageColour(tab.packedColour);
      surface_->SetPenColor(colour);
      surface_->SetFillColor(colour);
      surface_->DrawRect(fill, true);
    }
    surface_->SetPenColor(kBlack);
    surface_->DrawLine(Point{r.x, r.y}, Point{right, r.y});
    surface_->DrawLine(Point{right, r.y}, Point{right, bottom});
    surface_->DrawLine(Point{r.x, bottom}, Point{right, bottom});
  }
}

void SketchEditor::PaintTools() {
  for (int32_t tool = 1; tool <= 4; ++tool) PaintToolGlyph(tool);
}

// Small glyphs of black lines: a hooked arrow (undo), a square of the pen
// colour, an outlined square of the page colour, a cross (delete).
void SketchEditor::PaintToolGlyph(int32_t tool) {
  Rect r = tools_[tool - 1];
  const int32_t inset = r.width / 4;
  DeflateRect(&r, inset, inset);
  if (r.IsEmpty()) return;
  const int32_t left = r.x, top = r.y;
  const int32_t right = static_cast<int32_t>(r.Right() - 1), bottom = static_cast<int32_t>(r.Bottom() - 1);
  surface_->SetPenColor(kBlack);
  switch (tool) {
    case kToolUndo: {
      // The shaft bends down at the right; the head points left.
      surface_->DrawLine(Point{left, top + 1}, Point{right, top + 1});
      surface_->DrawLine(Point{right, top + 1}, Point{right, bottom});
      surface_->DrawLine(Point{right, bottom}, Point{left + r.width / 2, bottom});
      surface_->DrawLine(Point{left, top + 1}, Point{left + 2, top - 1});
      surface_->DrawLine(Point{left, top + 1}, Point{left + 2, top + 3});
      break;
    }
    case kToolPenColour:
      surface_->SetFillColor(penColour_);
      surface_->DrawRect(r, true);
      break;
    case kToolPageColour:
      surface_->SetFillColor(drawing_ != nullptr ? drawing_->PageColour() : Color::FromRgb(255, 255, 255));
      surface_->DrawRect(r, true);
      break;
    case kToolDeletePage:
      surface_->DrawLine(Point{left, top}, Point{right, bottom});
      surface_->DrawLine(Point{left, bottom}, Point{right, top});
      break;
    default:
      break;
  }
}

void SketchEditor::InvertTab(int32_t index) {
  if (index < 0 || static_cast<uint32_t>(index) >= tabs_.Count()) return;
  Rect r = TabRect(static_cast<uint32_t>(index));
  DeflateRect(&r, 1, 1);
  r.x -= 1;
  r.width += 1;
  InvertRect(r);
}

void SketchEditor::InvertTool(int32_t tool) {
  if (tool < 1 || tool > 4) return;
  InvertRect(tools_[tool - 1]);
}

void SketchEditor::InvertRect(const Rect& rect) {
  if (rect.IsEmpty() || surface_ == nullptr || !surface_->BeginDraw(false)) return;
  const uint32_t mode = surface_->SetXorMode(DrawingSurface::kXorMode);
  surface_->SetPenColor(kBlack);
  surface_->SetFillColor(Color{Color::kNoColor});
  surface_->DrawRect(rect, false);
  surface_->SetXorMode(mode);
  surface_->EndDraw();
}
