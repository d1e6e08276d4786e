// ListBoxElement: the stylus over the rows, the selection that follows it,
// and the navigation keys.
#include "elements/controls/control_painting.h"
#include "elements/controls/form_button.h"
#include "elements/lists/list_box_element.h"
#include "layout/drawing/drawing_surface.h"

namespace {

constexpr int32_t kPageCodeFirst = 11;  // 11-16: the scrolling codes 66-71
constexpr int32_t kPageCodeLast = 16;
constexpr int32_t kDownCode = 1035;
constexpr int32_t kUpCode = 1036;
constexpr int32_t kDownCode2 = 1037;
constexpr int32_t kUpCode2 = 1038;

// Two hits count as the same when both the row and the part match, so setting a hit equal to the
// current one, including clearing an already empty selection, changes nothing.
bool SameHit(const ListRowHit& a, const ListRowHit& b) { return a.row == b.row && a.part == b.part; }

}  // namespace

// Answers false with no source or for an index outside the rows of the last pass. Otherwise it
// asks the source for the record's attributes on every call, so a record that becomes unselectable
// is refused at once.
bool ListBoxElement::RowSelectable(uint32_t index) {
  if (source_ == nullptr || index >= rows_.count) return false;
  return source_->GetAttributes(RowAt(index).position).unselectable == 0;
}

// For each row the text box is tried first, then the icon box when icon hits are on. In the
// repainting mode, the rest of the row also counts as text. The first row that takes the point
// decides: if its record is unselectable, the search ends with no hit rather than going on to
// later rows.
bool ListBoxElement::HitRows(Point point, ListRowHit* hit) {
  for (uint32_t i = 0; i < rows_.count; ++i) {
    const ListRowLayout& row = RowAt(i);
    int32_t part = -1;
    if (BoxHolds(row.text, point)) {
      part = ListRowHit::kTextPart;
    } else if (iconHitsOn_ != 0 && BoxHolds(row.icon, point)) {
      part = ListRowHit::kIconPart;
    } else if (!IsInvertingMode() && BoxHolds(row.row, point)) {
      part = ListRowHit::kTextPart;
    }
    if (part < 0) continue;
    // A record that cannot be selected takes no hits.
    if (!RowSelectable(i)) return false;
    hit->row = static_cast<int32_t>(i);
    hit->part = part;
    return true;
  }
  return false;
}

// In the inverting mode the pixels change here at once. In the repainting mode only the old and
// new rows are marked, and the caller's RepaintDirty paints them. When the list is hidden, not
// arranged or has no surface, only the state changes.
void ListBoxElement::SetSelection(const ListRowHit& hit) {
  const ListRowHit old = selected_;
  if (SameHit(old, hit)) return;
  DrawingSurface* surface = Target();
  const bool drawn = shown_ != 0 && arranged_ != 0 && surface != nullptr;
  if (IsInvertingMode()) {
    // Inverting twice gives the pixels back: the old mark goes, the new comes.
    const bool pass = drawn && surface->BeginDraw(false);
    if (pass) InvertSelection(surface, old);
    selected_ = hit;
    if (pass) {
      InvertSelection(surface, selected_);
      surface->EndDraw();
    }
    return;
  }
  selected_ = hit;
  if (!drawn) return;
  MarkDirty(old.row);
  MarkDirty(hit.row);
}

bool ListBoxElement::InsideEnabledArrow(Point point) {
  if (arrowsOn_ == 0) return false;
  return (upEnabled_ != 0 && upButton_ != nullptr && upButton_->HitTest(point)) ||
         (downEnabled_ != 0 && downButton_ != nullptr && downButton_->HitTest(point));
}

// A press on an enabled arrow goes to the container, which passes it to the button.
bool ListBoxElement::OnPointerDown(Point point) {
  if (shown_ == 0) return false;
  if (InsideEnabledArrow(point)) {
    // Every hold starts slow, whatever an interrupted one left behind.
    repeatCounter_ = 0;
    return UIContainer::OnPointerDown(point);
  }
  // Taking the focus can end this element's life; the guard reports that, and nothing more may be
  // touched.
  LifetimeGuard self(&anchor_);
  if (!HasFocus()) TakeFocus();
  if (!self.IsWatching()) return false;
  ListRowHit hit;
  // Capturing input makes the moves and the release come back here even when the stylus leaves the
  // row.
  if (HitRows(point, &hit)) {
    SetSelection(hit);
    pressed_ = hit;
    CaptureInput(false);
    RepaintDirty(nullptr);
    return true;
  }
  // Without selected colours, the selection is shown only while the stylus is pressed, so a press
  // that misses every row clears it.
  if (selectedColorsOn_ == 0) {
    SetSelection(ListRowHit{});
    RepaintDirty(nullptr);
  }
  // A press outside the list's bounds is reported to the listener as event 0.
  if (!BoxHolds(bounds_, point) && listener_ != nullptr) listener_->OnListEvent(0);
  return false;
}

// While an arrow button holds the capture, it gets the moves.
bool ListBoxElement::OnPointerMove(bool buttonDown, Point point) {
  if (shown_ == 0) return false;
  if (CaptureActive() && InputChild() != nullptr) return UIContainer::OnPointerMove(buttonDown, point);
  ListRowHit hit;
  const bool hitRow = HitRows(point, &hit);
  // With drag-select, a free move off the rows clears both the selection and the pressed row.
  if (dragSelect_ != 0 && !buttonDown && !hitRow) {
    SetSelection(ListRowHit{});
    pressed_ = ListRowHit{};
    RepaintDirty(nullptr);
    return false;
  }
  // A move that neither lands on a row nor continues a press on a row belongs to the container.
  if (!hitRow && !(buttonDown && pressed_.row >= 0)) return UIContainer::OnPointerMove(buttonDown, point);
  // A plain hover over a row is taken without any change unless hover-select is on.
  if (!buttonDown && hoverSelect_ == 0) return true;
  if (dragSelect_ != 0) {
    if (hitRow) {
      SetSelection(hit);
      if (buttonDown) pressed_ = hit;
    }
  } else if (pressed_.row >= 0) {
    // Leaving the pressed row takes the mark away; coming back restores it.
    const bool onPressed = hitRow && SameHit(hit, pressed_);
    if (!onPressed && selected_.row >= 0) {
      SetSelection(ListRowHit{});
    } else if (onPressed && selected_.row < 0) {
      SetSelection(pressed_);
    }
  }
  RepaintDirty(nullptr);
  return true;
}

// A row is activated only when the release lands on the same row and part as the press. For
// example, pressing a row's text and releasing on its icon does nothing. The icon part is reported
// as an icon click; any other part is reported as an activation.
bool ListBoxElement::OnPointerUp(Point point) {
  if (shown_ == 0) return false;
  if (CaptureActive() && InputChild() != nullptr) return UIContainer::OnPointerUp(point);
  if (pressed_.row >= 0 && HoldsCapture()) ReleaseInput(false);
  if (selectedColorsOn_ == 0) {
    SetSelection(ListRowHit{});
    RepaintDirty(nullptr);
  }
  ListRowHit hit;
  if (!HitRows(point, &hit)) {
    pressed_ = ListRowHit{};
    return false;
  }
  if (!SameHit(hit, pressed_)) return true;
  const RecordPosition position = RowAt(static_cast<uint32_t>(hit.row)).position;
  // The pressed row is cleared before the listener is called.
  pressed_ = ListRowHit{};
  if (listener_ == nullptr) return true;
  if (hit.part == ListRowHit::kIconPart) {
    listener_->OnRowIconClicked(position);
  } else {
    listener_->OnRowActivated(position);
  }
  return true;
}

bool ListBoxElement::HandleCommand(const CommandEvent& event) {
  if (shown_ == 0) return false;
  int32_t translated = 0;
  // A command the listener translates goes to the listener alone, even when the list has no rows.
  if (listener_ != nullptr && listener_->TranslateCommand(event, &translated)) {
    return listener_->OnListEvent(translated) != 0;
  }
  if (rows_.count == 0) return false;
  const int32_t code = ElementCode(event, static_cast<uint32_t>(commandColumn_));
  // The six scrolling codes map in order onto kPageDown to kThreeUp. For example, code 13 gives 66
  // + 2 = 68, kRowDown. The selection is not kept here.
  if (code >= kPageCodeFirst && code <= kPageCodeLast) return ExecuteChecked(kPageDown + (code - kPageCodeFirst), false);
  switch (code) {
    case kActivateCode: {
      RecordPosition position;
      if (!GetSelectedPosition(&position)) return false;
      if (listener_ != nullptr) listener_->OnRowActivated(position);
      return true;
    }
    case kDownCode:
    case kDownCode2:
      return MoveSelection(true);
    case kUpCode:
    case kUpCode2:
      return MoveSelection(false);
    default:
      return false;
  }
}

// With no selection, down starts at the first row and up at the last. At the edge of the rows it
// either pages, selecting the first row after a page down or the last row after a page up, or
// scrolls one record. When it scrolls, the row index stays the same, so the mark holds its place
// on the screen and now shows the next record.
bool ListBoxElement::MoveSelection(bool down) {
  const int32_t count = static_cast<int32_t>(rows_.count);
  const int32_t current = selected_.row;
  int32_t next = down ? (current < 0 ? 0 : current + 1) : (current < 0 ? count - 1 : current - 1);
  // An unselectable record is stepped over once.
  if (next >= 0 && next < count && !RowSelectable(static_cast<uint32_t>(next))) next += down ? 1 : -1;
  if (next >= 0 && next < count) {
    SetSelection(ListRowHit{next, ListRowHit::kTextPart});
    RepaintDirty(nullptr);
    return true;
  }
  if (pageAtEnds_ != 0) {
    if (ExecuteChecked(down ? kPageDown : kPageUp, true) && rows_.count != 0) {
      const int32_t row = down ? 0 : static_cast<int32_t>(rows_.count) - 1;
      SetSelection(ListRowHit{row, ListRowHit::kTextPart});
    }
    RepaintDirty(nullptr);
    return true;
  }
  // Scroll one record; the selection keeps its place on the screen.
  if (ScrollBy(down ? 1 : -1, true) && selected_.row >= 0 &&
      static_cast<uint32_t>(selected_.row) < rows_.count && !RowSelectable(static_cast<uint32_t>(selected_.row)) &&
      source_->GetIndexOf(RowAt(static_cast<uint32_t>(selected_.row)).position) >= 0) {
    ScrollBy(down ? 1 : -1, true);
  }
  RepaintDirty(nullptr);
  return true;
}
