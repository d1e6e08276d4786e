// The editor's pen events: tabs and tools pressed and released, strokes
// captured in the drawing frame.
#include <new>

#include "elements/sketch/sketch_editor.h"
#include "layout/drawing/drawing_surface.h"

namespace {

// Squared lengths and cross products of two pen vectors: 128 bits, since
// frame coordinates are 32-bit values and their differences 33.
using Wide = __int128;

// The bend of the pen at the last point: small for a pen going on in a
// straight line (or hardly moving), large at a corner.
bool BendsAway(Point p, Point r, Point a) {
  const Wide dx = Wide{p.x} - r.x, dy = Wide{p.y} - r.y;
  const Wide ex = Wide{a.x} - r.x, ey = Wide{a.y} - r.y;
  const Wide dot = dx * ex + dy * ey;
  if (dot < 0) {
    // Going on away from the anchor: the square of the cross product, so a
    // bend above 10 is a cross product of at least 4 either way.
    const Wide cross = dy * ex - ey * dx;
    return cross > 3 || cross < -3;
  }
  return dx * dx + dy * dy + ex * ex + ey * ey > 10;
}

}  // namespace

int32_t SketchEditor::TabAtPoint(Point point) const {
  if (!tabColumn_.ContainsPoint(point)) return -1;
  for (uint32_t i = 0; i < tabs_.Count(); ++i) {
    const Tab& tab = *tabs_.At(i);
    if (tab.mark == kDeletedTab) continue;
    const int64_t top = int64_t{tabColumn_.y} + tab.top;
    if (point.y >= top && point.y < top + tab.height) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t SketchEditor::ToolAtPoint(Point point) const {
  for (int32_t tool = 1; tool <= 4; ++tool) {
    if (tools_[tool - 1].ContainsPoint(point)) return tool;
  }
  return 0;
}

bool SketchEditor::OnPointerDown(Point point) {
  if (shown_ == 0) return false;
  if (open_ == 0 || tabColumn_.ContainsPoint(point)) {
    pressedTab_ = TabAtPoint(point);
    if (pressedTab_ >= 0) {
      InvertTab(pressedTab_);
      CaptureInput(true);
    }
    return true;
  }
  if (toolColumn_.ContainsPoint(point)) {
    pressedTool_ = ToolAtPoint(point);
    if (pressedTool_ != 0) InvertTool(pressedTool_);
    CaptureInput(true);
    return true;
  }
  if (frame_.ContainsPoint(point) && drawing_ != nullptr) {
    penDown_ = 1;
    lastPoint_ = point;
    anchor_ = point;
    // A stroke of two equal points; a tap adds the third.
    if (drawing_->AddPoint(point, point, penColour_, false)) DrawSegment(point, point);
    CaptureInput(true);
    return true;
  }
  // Anywhere else in the editor: the drawing is saved and closed.
  CloseAndInvalidate();
  return true;
}

bool SketchEditor::OnPointerMove(bool /*buttonDown*/, Point point) {
  if (penDown_ == 0 || drawing_ == nullptr) return false;
  ContinueStroke(point);
  return true;
}

void SketchEditor::ContinueStroke(Point point) {
  if (!frame_.ContainsPoint(point) || !frame_.ContainsPoint(lastPoint_)) {
    lastPoint_ = point;
    anchor_ = point;
    return;
  }
  const Point last = lastPoint_;
  bool added;
  if (BendsAway(point, last, anchor_)) {
    added = drawing_->AddPoint(last, point, penColour_, false);
    if (added) anchor_ = last;
  } else {
    // A straight run keeps one segment: its end moves.
    added = drawing_->AddPoint(last, point, penColour_, true);
  }
  // Without room the movement is dropped, silently.
  if (added) DrawSegment(last, point);
  lastPoint_ = point;
}

bool SketchEditor::OnPointerUp(Point point) {
  if (HoldsCapture()) ReleaseInput(false);
  const int32_t tab = pressedTab_;
  const int32_t tool = pressedTool_;
  if (tab >= 0) InvertTab(tab);
  if (tool != 0) InvertTool(tool);
  pressedTab_ = -1;
  if (tab >= 0 && tabColumn_.ContainsPoint(point) && TabAtPoint(point) == tab) {
    penDown_ = 0;
    TapTab(tab);
    return true;
  }
  if (open_ != 0 && tool != 0 && ToolAtPoint(point) == tool) {
    penDown_ = 0;
    if (tool == kToolUndo) {
      pressedTool_ = 0;
      UndoLastStroke();
    } else if (tool == kToolDeletePage) {
      DeletePage();
    }
    // The colour tools stay pressed for the colour picker's answer.
    return true;
  }
  if (tool != 0) pressedTool_ = 0;
  const bool wasDown = penDown_ != 0;
  if (wasDown && drawing_ != nullptr && frame_.ContainsPoint(point)) {
    const Point last = lastPoint_;
    if (drawing_->AddPoint(last, point, penColour_, false)) DrawSegment(last, point);
  }
  penDown_ = 0;
  return wasDown;
}

void SketchEditor::TapTab(int32_t index) {
  if (index < 0 || static_cast<uint32_t>(index) >= tabs_.Count()) return;
  const uint32_t mark = tabs_.At(index)->mark;
  if (mark == kDeletedTab) return;
  if (drawing_ != nullptr && currentMark_ == static_cast<int32_t>(mark)) {
    CloseAndInvalidate();
    return;
  }
  SelectMark(mark);
}

void SketchEditor::DrawSegment(Point from, Point to) {
  if (surface_ == nullptr || frame_.IsEmpty() || !surface_->BeginDraw(false)) return;
  if (surface_->SaveState()) {
    surface_->ClipToRect(frame_);
    surface_->SetPenColor(penColour_);
    surface_->DrawLine(from, to);
    surface_->RestoreState();
  }
  surface_->EndDraw();
}
