// ReadingTextControl: page-element state and the stylus.
#include "layout/reading/reading_text_control.h"

#include <algorithm>
#include <cstdlib>

// The view's current page position while a document is laid out; with no layout nothing is shown,
// so the answer is -1.
int32_t ReadingTextControl::GetSourceIndex() {
  return view_->HasLayout() ? static_cast<int32_t>(view_->CurrentPagePosition()) : -1;
}

// The media point is ignored. Loading needs a laid-out document and is left entirely to the view's
// reading state.
bool ReadingTextControl::LoadState(const MediaPoint& /*extra*/, ByteStream* stream) {
  return view_->HasLayout() && view_->LoadReadingState(stream);
}

// Writes the view's reading state, then the element's own state buffer as a padded blob when it
// holds bytes. The answer is the stream's ok flag after both. A failed view save returns before
// the buffer is appended.
bool ReadingTextControl::SaveState(MediaPoint* /*extra*/, ByteStream* stream) {
  if (!view_->HasLayout() || !view_->SaveReadingState(stream)) return false;
  AppendStateBuffer(stream);
  return stream->ok;
}

// A hit only inside the view's rectangle; also false when the view cannot give one.
bool ReadingTextControl::HitTest(Point point) {
  Rect rect;
  return view_->GetViewRect(&rect) && rect.ContainsPoint(point);
}

bool ReadingTextControl::Intersects(const Rect& rect) {
  Rect view;
  return view_->GetViewRect(&view) && Rect::Intersects(view, rect);
}

// Nothing of the rectangle is left for later siblings. The layout is laid out again only when its
// page rectangle changes, so arranging again with the same rectangle does not relayout.
void ReadingTextControl::Arrange(Rect* remaining, const Rect& rect) {
  *remaining = Rect{};
  if (layout_ == nullptr || rect == layout_->PageRect()) return;
  layout_->SetPageRect(rect);
  layout_->Relayout();
}

// Positions are rebased to the first page when that page starts within the caller's length. With
// total 1000, current 350, first page 100 and a given length of 500, the answer is position 250 of
// length 900. A missing current position, or one at or before the first page, gives 0. A page
// number of zero or less is reported as 300. False without a layout or when the view refuses
// progress.
bool ReadingTextControl::GetProgress(uint32_t* position, int32_t* pageNumber, uint32_t* length) {
  if (layout_ == nullptr || !view_->GivesProgress()) return false;
  const uint32_t given = *length;
  uint32_t total = layout_->GetDocumentLength();
  uint32_t at = layout_->GetCurrentPosition();
  const uint32_t first = layout_->GetFirstPagePosition();
  // Measured from the first page, whose start may lie past the document's.
  if (first != kNoPosition && first <= given) {
    total = total > first ? total - first : 0;
    at = at != kNoPosition && at > first ? at - first : 0;
  }
  *position = at;
  *length = total;
  const int32_t number = layout_->GetCurrentPageNumber();
  *pageNumber = number > 0 ? number : 300;
  return true;
}

// Ends any selection first, so none outlives the relayout below. A location of nonzero kind always
// gets the preferred columns and margins of 1. An ordinary document gets the preferred columns
// only in the active view, and one column otherwise. It takes the view's margins when either
// exceeds 1: 12 and 1 become margins 12, 1, 12, 1.
void ReadingTextControl::Refresh() {
  if (layout_ == nullptr) return;
  CancelSelection();
  BaseStyleRecord style;
  if (view_->GetBaseStyle(&style)) layout_->SetBaseStyle(style);
  layout_->SetLineSpacing(view_->LineSpacing());
  const int32_t horizontal = view_->HorizontalMargin();
  const int32_t vertical = view_->VerticalMargin();
  if (view_->LocationKind() != 0) {
    layout_->SetColumnCount(view_->PreferredColumns());
    layout_->SetMargins(1, 1, 1, 1, false);
  } else {
    layout_->SetColumnCount(view_->IsActiveView() ? view_->PreferredColumns() : 1);
    if (horizontal > 1 || vertical > 1) {
      layout_->SetMargins(horizontal, vertical, horizontal, vertical, false);
    } else {
      layout_->SetMargins(1, 1, 1, 1, false);
    }
  }
  layout_->Relayout();
}

// The two kinds are independent: 1 only marks the layout's page image stale, and 2 only tells the
// view. Other kinds do nothing.
void ReadingTextControl::Notify(int32_t kind) {
  if (kind == 1 && layout_ != nullptr) layout_->InvalidatePageImage();
  if (kind == 2) view_->OnLayoutChanged();
}

// Gaining focus brings back the link the layout remembered; losing it clears the current link.
void ReadingTextControl::OnFocusChanged(bool focused) {
  if (layout_ == nullptr) return;
  if (focused) {
    layout_->RestoreRememberedLink();
  } else {
    layout_->SetCurrentLink(-1, true, false);
  }
}

void ReadingTextControl::OnChildFocusChanged(UIElement* element, UIElement* origin, bool focused) {
  if (focused) {
    // The page's current link follows a control that took the focus (a
    // tap), so that the field keys go on from it.
    UIElement* owner = origin != nullptr ? origin : element;
    InlineObject* object = owner != nullptr ? owner->AsInlineObject() : nullptr;
    // The control's link area is looked up through the layout when there is one, else through the
    // view. An index that is already current is not set again.
    const int32_t index =
        layout_ != nullptr ? layout_->FindLinkAreaOfElement(object) : view_->FindLinkAreaOfElement(object);
    if (index >= 0 && index != view_->GetCurrentLinkIndex()) view_->SetCurrentLink(index);
  }
  // The base class is told with this control as the origin, whatever origin came in.
  UIContainer::OnChildFocusChanged(element, this, focused);
}

// A position on the shown page, from the current position up to the bound GetPagePosition(2)
// gives, comes back unchanged. Any other position makes the layout go to it, and the answer is
// then 1 or 0 for success rather than a position. Without a layout the position passes through.
uint32_t ReadingTextControl::AdjustPosition(int32_t /*ignored*/, uint32_t position) {
  if (layout_ == nullptr) return position;
  const uint32_t start = layout_->GetCurrentPosition();
  const uint32_t next = layout_->GetPagePosition(2);
  if (start != kNoPosition && position >= start && next != kNoPosition && position < next) return position;
  return layout_->GoToPosition(position) ? 1u : 0u;
}

// Goes through the layout when there is one; otherwise through the view's selection, with false
// when the view has none.
bool ReadingTextControl::Select(Point point, bool anchor) {
  if (layout_ != nullptr) return layout_->SelectAt(point, anchor);
  PageSelection* selection = view_->Selection();
  return selection != nullptr && SelectAt(selection, point, anchor);
}

WideTables* ReadingTextControl::Tables() { return layout_ != nullptr ? &layout_->Tables() : view_->Tables(); }

// On the view path, only live scrolling passes the drawing surface.
bool ReadingTextControl::ScrollTables(Point delta, bool live) {
  if (layout_ != nullptr) return layout_->ScrollTables(delta, live, nullptr, WideTables::kAllSelected);
  WideTables* tables = view_->Tables();
  return tables != nullptr &&
         tables->ScrollTables(delta, live, nullptr, WideTables::kAllSelected, live ? view_->Surface() : nullptr);
}

// Null when no link area was hit on pen-down or the hit area has no control.
UIElement* ReadingTextControl::LinkControl() const {
  if (linkArea_ == nullptr || linkArea_->control.Get() == nullptr) return nullptr;
  return linkArea_->control->AsElement();
}

void ReadingTextControl::CancelSelection() {
  mode_ = kNone;
  ClearPageSelection();
}

// With a layout, the layout clears its own highlight. Otherwise the view's selection and highlight
// are cleared separately, each only when present.
void ReadingTextControl::ClearPageSelection() {
  if (layout_ != nullptr) {
    layout_->ClearSelectionHighlight();
    return;
  }
  PageSelection* selection = view_->Selection();
  if (selection != nullptr) selection->Clear();
  if (view_->Highlight() != nullptr) view_->Highlight()->Clear(view_->Surface());
}

// Cancelling first means a failed selection leaves nothing selected and the mode at none. On
// success, the stylus mode makes HandleCommand pass the selection keys to it.
bool ReadingTextControl::SelectRange(uint32_t start, uint32_t end) {
  CancelSelection();
  PageSelection* selection = layout_ != nullptr ? layout_->Selection() : view_->Selection();
  if (selection == nullptr || !selection->SelectSourceRange(start, end)) return false;
  mode_ = kStylus;
  return true;
}

void ReadingTextControl::RebuildHighlight() {
  if (layout_ != nullptr) {
    layout_->RebuildHighlight(true);
    return;
  }
  if (view_->Selection() != nullptr && view_->Highlight() != nullptr) {
    view_->Highlight()->Rebuild(*view_->Selection(), view_->Surface());
  }
}

void ReadingTextControl::SelectWordUnder(Point point) {
  Select(point, true);
  Select(point, false);
  RebuildHighlight();
}

// A child that holds the stylus (a form control) gets its events.
UIElement* ReadingTextControl::CapturedChild(Point point) {
  // A child under the point takes the event only while this control holds the input capture;
  // otherwise the answer is null and the control handles the event itself.
  UIElement* child = nullptr;
  return CaptureActive() && FindInputChild(point, &child, false) ? child : nullptr;
}

// ---- The stylus

bool ReadingTextControl::OnPointerDown(Point point) {
  // Order matters: a capturing child first, then a wide table under the pen, then a tap above the
  // content to toggle full screen, and only then link and selection tracking.
  if (UIElement* child = CapturedChild(point); child != nullptr) return child->OnPointerDown(point);
  if (!view_->HasLayout()) return false;
  WideTables* tables = Tables();
  uint32_t table = 0;
  if (tables != nullptr && tables->FindTableAt(point, &table)) {
    // A table drag captures input; OnPointerMove and OnPointerUp scroll from this pen-down point.
    tableDrag_ = 1;
    tables->ResetTableScroll();
    penDown_ = point;
    CaptureInput(true);
    return true;
  }
  Rect content;
  if (view_->TapAboveTogglesFullScreen() && view_->GetContentRect(&content) && point.y < content.y) {
    view_->ToggleFullScreen();
    return true;
  }
  mode_ = kNone;
  tracking_ = 1;
  // Per-gesture state is reset here. focusTaken_ marks a tap that only took focus, cleared a
  // selection or cleared the current link, so that the pen-up neither turns a page nor selects.
  anchorSet_ = onLink_ = focusTaken_ = 0;
  penDown_ = last_ = point;
  linkArea_ = nullptr;
  linkIndex_ = -1;
  if (!HasFocus()) {
    TakeFocus();
    focusTaken_ = 1;
  }
  if (view_->GetLinkAreaAt(&linkArea_, &linkIndex_, point, 0)) {
    onLink_ = 1;
    // A link owned by a form control hands the whole gesture to that control, without tracking.
    if (UIElement* control = LinkControl(); control != nullptr) {
      tracking_ = 0;
      return control->OnPointerDown(point);
    }
    view_->SetCurrentLink(linkIndex_);
  } else {
    const ShapeArea* near = nullptr;
    int32_t nearIndex = -1;
    // A pen near a link, or a view that allows no selection, is not tracked, so the pen-down is
    // not consumed.
    if (view_->GetLinkAreaAt(&near, &nearIndex, point, kLinkTolerance) || !view_->AllowsSelection()) {
      tracking_ = 0;
    } else if (view_->GetCurrentLinkIndex() == -1) {
      PageSelection* selection = view_->Selection();
      if (selection != nullptr && !selection->HasNoSelection()) {
        CancelSelection();
        focusTaken_ = 1;
      }
    } else {
      view_->SetCurrentLink(-1);
      focusTaken_ = 1;
    }
  }
  // Capturing makes the moves and the pen-up come here.
  if (tracking_) CaptureInput(true);
  return tracking_ != 0;
}

bool ReadingTextControl::OnPointerMove(bool buttonDown, Point point) {
  if (UIElement* child = CapturedChild(point); child != nullptr) return child->OnPointerMove(buttonDown, point);
  if (!buttonDown) return false;
  // The table scrolls by twice the travel from pen-down: down at (100, 100) and now at (90, 80)
  // scrolls by (20, 40).
  if (tableDrag_) {
    ScrollTables(Point{2 * (penDown_.x - point.x), 2 * (penDown_.y - point.y)}, true);
    return true;
  }
  if (!tracking_) return false;
  if (onLink_) {
    if (UIElement* control = LinkControl(); control != nullptr) return control->OnPointerMove(buttonDown, point);
  }
  last_ = point;
  PageSelection* selection = view_->Selection();
  if (mode_ == kNone) {
    // Distance is the larger of the two axis moves. With a threshold of 10, a move of (7, 10) is
    // still a tap, while (11, 0) starts a selection; that drops the current link and anchors at
    // the pen-down point.
    const int32_t moved = std::max(std::abs(point.x - penDown_.x), std::abs(point.y - penDown_.y));
    if (moved <= kDragThreshold) return true;
    if (view_->GetCurrentLinkIndex() != -1) view_->SetCurrentLink(-1);
    onLink_ = 0;
    // Without selection, a drag ends tracking and releases the capture but still consumes the
    // move.
    if (!view_->AllowsSelection() || selection == nullptr) {
      tracking_ = 0;
      ReleaseInput(false);
      return true;
    }
    mode_ = kStylus;
    anchorSet_ = Select(penDown_, true) ? 1 : 0;
  }
  if (mode_ == kStylus && selection != nullptr) {
    // An anchor that failed at pen-down is retried at each later point.
    if (!anchorSet_) anchorSet_ = Select(point, true) ? 1 : 0;
    Select(point, false);
    RebuildHighlight();
  }
  return true;
}

// With tap halves, a view at x 0 and width 600 steps 2 for x 301 and -2 for x 300 or less.
// Otherwise only taps within the horizontal margin of either edge turn: with a margin of 20, x
// below 20 or at least 580. turned is set even when the view holds page steps and no step is made.
bool ReadingTextControl::TurnPageByTap(Point point, bool* turned) {
  *turned = false;
  Rect view;
  if (!view_->GetViewRect(&view)) return false;
  int32_t step = 0;
  if (view_->TapHalvesTurnPages()) {
    step = point.x > view.x + view.width / 2 ? 2 : -2;
  } else {
    const int32_t margin = view_->HorizontalMargin();
    if (point.x < view.x + margin) step = -2;
    if (point.x >= view.x + view.width - margin) step = 2;
  }
  if (step == 0) return false;
  *turned = true;
  if (!view_->HoldsPageSteps()) view_->StepPage(step, kNoLinkIndex);
  return true;
}

bool ReadingTextControl::OnPointerUp(Point point) {
  if (UIElement* child = CapturedChild(point); child != nullptr) return child->OnPointerUp(point);
  // A table drag ends with the final scroll, a cleared layout highlight and a repaint; the pen-up
  // is consumed.
  if (tableDrag_) {
    ReleaseInput(false);
    ScrollTables(Point{2 * (penDown_.x - point.x), 2 * (penDown_.y - point.y)}, false);
    // The page's areas and highlight were placed before the scroll.
    if (layout_ != nullptr) layout_->ClearHighlight();
    view_->Repaint();
    tableDrag_ = 0;
    return true;
  }
  if (!tracking_) return false;
  ReleaseInput(false);
  tracking_ = 0;
  // A drag selection runs the view's default selection action at the pen-up point.
  if (mode_ == kStylus) {
    view_->SelectionMade(point);
    return true;
  }
  if (mode_ != kNone) return true;
  // A tap on a plain link clears the current link, then activates the area hit at pen-down.
  if (onLink_) {
    if (UIElement* control = LinkControl(); control != nullptr) return control->OnPointerUp(point);
    view_->SetCurrentLink(-1);
    if (linkArea_ != nullptr) view_->ActivateLinkArea(linkArea_, point);
    return true;
  }
  // A tap that did no focus work first tries to turn the page. Failing that, it selects at the pen
  // point and runs the default selection action.
  if (!focusTaken_) {
    bool turned = false;
    if (TurnPageByTap(point, &turned) && turned) return true;
  }
  if (focusTaken_) return true;
  SelectWordUnder(point);
  view_->SelectionMade(point);
  return true;
}
