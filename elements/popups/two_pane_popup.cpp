// TwoPanePopup: its parts, the layout (the list gives way first, then the
// title and footer go), painting, the list's keys and stylus, and choosing
// a row (the state handed to the view, the pop-up closed, the link run).
#include "elements/popups/two_pane_popup.h"

#include <new>

#include "browser/host/view_application.h"
#include "browser/host/view_environment.h"
#include "browser/view/document_view.h"
#include "layout/drawing/drawing_surface.h"

namespace {

// The low bytes of the command codes the list handles itself; IsListCode compares only a code's
// low byte with them.
constexpr int32_t kMoveBytes[] = {11, 12, 13, 14, 23};

bool IsListCode(int32_t code) {
  const int32_t low = code & 0xFF;
  for (int32_t b : kMoveBytes) {
    if (low == b) return true;
  }
  return false;
}

}  // namespace

// ---- ResultList

ResultList::ResultList(ViewEnvironment* environment, TimerTable* timers, TwoPanePopup* popup)
    : ListBoxElement(environment, timers), popup_(popup) {
  SetMode(3);
}

bool ResultList::OnPointerDown(Point point) {
  // Records that the press began on this list.
  pressed_ = 1;
  return ListBoxElement::OnPointerDown(point);
}

bool ResultList::OnPointerMove(bool buttonDown, Point point) { return ListBoxElement::OnPointerMove(buttonDown, point); }

bool ResultList::OnPointerUp(Point point) {
  // A release whose press this list did not see is refused, so a tap that began elsewhere does not
  // choose a row.
  if (!pressed_) return false;
  pressed_ = 0;
  return ListBoxElement::OnPointerUp(point);
}

bool ResultList::HandleCommand(const CommandEvent& event) {
  const int32_t code = ElementCode(event, kKeyContext);
  if (IsListCode(code)) {
    // The list box reads the same column: the up and down keys' entries
    // (1038 and 1037) move the selection, 23 chooses.
    ListBoxElement::HandleCommand(event);
    return true;
  }
  // Any other code closes the pop-up; Show(false) deletes it, so nothing else is touched
  // afterwards.
  popup_->Show(false);
  return true;
}

// ---- TwoPanePopup

Color TwoPanePopup::Complement(Color color) {
  uint8_t r = 0, g = 0, b = 0;
  color.ToRgb(&r, &g, &b);
  // Each channel is inverted: (255, 255, 200) becomes (0, 0, 55).
  return Color::FromRgb(static_cast<uint8_t>(255 - r), static_cast<uint8_t>(255 - g), static_cast<uint8_t>(255 - b));
}

TwoPanePopup::TwoPanePopup(ViewEnvironment* environment, DrawingSurface* owner, DocumentView* view,
                           TimerTable* timers)
    : PopupPanel(owner, true), list_(environment, timers, this), environment_(environment), view_(view) {
  // Without an environment the background is white.
  background_ = environment != nullptr ? environment->GetDefaultColor(kDefaultBackgroundKey)
                                       : Color::FromRgb(255, 255, 255);
  Rect area{};
  if (view != nullptr) area = view->GetViewBounds();
  if (area.IsEmpty() && owner != nullptr) GetAvailableArea(&area, nullptr);
  // The box is the area less kScreenMargin on every side: a 320 by 480 area at the origin gives
  // {15, 15, 290, 450}.
  maxBox_ = Rect{area.x + kScreenMargin, area.y + kScreenMargin, area.width - 2 * kScreenMargin,
                 area.height - 2 * kScreenMargin};
  for (RichTextBox* box : {&title_, &footer_}) {
    box->Init(view, true);
    if (owner != nullptr) box->SetSurface(owner);
    box->SetBackgroundColor(background_);
    // Text in the background's complement stays readable whatever the default background is.
    box->SetTextColor(Complement(background_));
    box->SetInnerMargins(1, 1);
    // As wide as their text, so that the pop-up can be as narrow as its list.
    box->SetFrameMode(3);
    box->SetEnabled(true);
    box->SetMaxBox(maxBox_);
    box->SetParent(this);
  }
  list_.SetSurface(owner);
  list_.SetListener(this);
  list_.SetParent(this);
  // The list's rows take the title box's font size and face.
  SetFont(title_.GetFontSpec().size, title_.GetFontSpec().id);
}

TwoPanePopup::~TwoPanePopup() {
  CloseWithoutDeleting();
  list_.LeaveParent();
  title_.LeaveParent();
  footer_.LeaveParent();
  if (results_ != nullptr) results_->Release();
}

void TwoPanePopup::SetAnchor(Point point, bool centred) {
  anchorPoint_ = point;
  centred_ = centred ? 1 : 0;
}

void TwoPanePopup::SetFont(int8_t size, uint8_t face) {
  title_.SetFont(size, face);
  footer_.SetFont(size, face);
  // A face of 0 is replaced by 1 for the rows.
  list_.SetRowFont(FontSpec{size, 0, face != 0 ? face : static_cast<uint8_t>(1)});
}

void TwoPanePopup::SetTitle(const SharedWideString& text) {
  // Layout and Redraw test the kept text to decide whether the title is shown; the box is emptied
  // and refilled with this one run.
  titleText_.Assign(text);
  title_.Reset();
  title_.SetMaxBox(maxBox_);
  title_.AppendRun(text, kTitleStyle, nullptr);
}

void TwoPanePopup::SetFooter(const SharedWideString& text) {
  footerText_.Assign(text);
  footer_.Reset();
  footer_.SetMaxBox(maxBox_);
  footer_.AppendRun(text, kFooterStyle, nullptr);
}

void TwoPanePopup::SetResults(ResultRecordList* results) {
  // The new list is referenced before the old one is released, so passing the current list again
  // never drops its count to zero.
  if (results != nullptr) results->AddRef();
  if (results_ != nullptr) results_->Release();
  results_ = results;
  list_.SetRowSource(results);
}

void TwoPanePopup::SetRows(int32_t current, int32_t highlighted) {
  // The rows are only stored here; Show applies them once the list is laid out.
  wantedCurrent_ = current;
  wantedHighlight_ = highlighted;
}

int32_t TwoPanePopup::CurrentRow() const {
  // Before the list has rows the stored wish is returned; after that it is the list's top row,
  // with a negative ordinal read as 0.
  if (list_.RowCount() == 0) return wantedCurrent_;
  const int32_t top = list_.TopPosition().GetOrdinal();
  return top >= 0 ? top : 0;
}

int32_t TwoPanePopup::HighlightedRow() const {
  if (list_.RowCount() == 0) return wantedHighlight_;
  RecordPosition position;
  if (!list_.GetSelectedPosition(&position)) return -1;
  return position.GetOrdinal() >= 0 ? position.GetOrdinal() : -1;
}

void TwoPanePopup::Layout() {
  DrawingSurface* surface = Owner();
  // One pixel on each side is kept for the frame that Redraw draws.
  const Rect inner{maxBox_.x + 1, maxBox_.y + 1, maxBox_.width - 2, maxBox_.height - 2};
  const bool hasTitle = !titleText_.IsEmpty();
  const bool hasFooter = !footerText_.IsEmpty();
  Rect remaining;
  int32_t rowHeight = 0, arrowWidth = 0;
  Size titleSize{}, footerSize{};
  // Rows beyond what the box can show are not measured: they scroll in.
  const Size listSize = list_.MeasurePreferredSize(&rowHeight, &arrowWidth, surface, inner.height);
  int32_t widest = listSize.width;
  // Measured in the whole box, then once more as wide as the widest part.
  for (int pass = 0; pass < 2; ++pass) {
    // Pass 0 measures in the whole inner width; pass 1 arranges the title and footer again at
    // widest, so their heights fit the final width. With a list 120 wide, a title 180 wide and
    // inner 290, widest becomes 180.
    const Rect box{inner.x, inner.y, pass == 0 ? inner.width : widest, inner.height};
    if (hasTitle) {
      title_.Arrange(&remaining, box);
      titleSize = title_.GetPreferredSize();
    }
    if (hasFooter) {
      footer_.Arrange(&remaining, box);
      footerSize = footer_.GetPreferredSize();
    }
    if (pass == 0) {
      if (titleSize.width > widest) widest = titleSize.width;
      if (footerSize.width > widest) widest = footerSize.width;
      if (widest > inner.width) widest = inner.width;
    }
  }
  // The heights are summed in 64 bits, so three large heights cannot overflow.
  int64_t titleHeight = hasTitle ? titleSize.height : 0;
  int64_t footerHeight = hasFooter ? footerSize.height : 0;
  int64_t listHeight = listSize.height;
  const int64_t maxHeight = inner.height > 0 ? inner.height : 0;
  const int64_t height = titleHeight + listHeight + footerHeight;
  // With maxHeight 400, title 20, list 500 and footer 20, the excess is 140 and the list shrinks
  // to 360. With title 200, list 100 and footer 200, the list cannot absorb the excess of 100, so
  // the title and footer are dropped and the list keeps its 100.
  if (height > maxHeight) {
    const int64_t excess = height - maxHeight;
    if (listHeight > excess) {
      listHeight -= excess;
    } else {
      titleHeight = 0;
      footerHeight = 0;
      if (listHeight > maxHeight) listHeight = maxHeight;
    }
  }
  const int32_t width = widest < inner.width ? widest : inner.width;
  titleHeight_ = static_cast<int32_t>(titleHeight);
  listHeight_ = static_cast<int32_t>(listHeight);
  footerHeight_ = static_cast<int32_t>(footerHeight);
  // The two extra pixels in each direction hold the frame.
  const Size size{width + 2, titleHeight_ + listHeight_ + footerHeight_ + 2};
  const Rect rect = PlaceAtAnchor(anchorPoint_, centred_ != 0, size);
  // Stacked inside the one-pixel border.
  int32_t y = rect.y + 1;
  if (titleHeight_ > 0) title_.Arrange(&remaining, Rect{rect.x + 1, y, width, titleHeight_});
  y += titleHeight_;
  list_.Arrange(&remaining, Rect{rect.x + 1, y, width, listHeight_});
  y += listHeight_;
  if (footerHeight_ > 0) footer_.Arrange(&remaining, Rect{rect.x + 1, y, width, footerHeight_});
}

bool TwoPanePopup::Show(bool open) {
  if (open) {
    Layout();
    list_.Show(true);
    // The wanted rows are applied only when current is a valid row of the results.
    if (wantedCurrent_ >= 0 && results_ != nullptr && wantedCurrent_ < static_cast<int32_t>(results_->Count())) {
      // The highlight is stored relative to the top row: current 5 and highlight 7 give 2; a
      // highlight above current or past the last row gives -1.
      const int32_t highlighted = wantedHighlight_ >= wantedCurrent_ &&
                                          wantedHighlight_ < static_cast<int32_t>(results_->Count())
                                      ? wantedHighlight_ - wantedCurrent_
                                      : -1;
      ByteStream state;
      const uint32_t words[3] = {static_cast<uint32_t>(wantedCurrent_), static_cast<uint32_t>(highlighted),
                                 static_cast<uint32_t>(ListRowHit::kTextPart)};
      // The three words are loaded into the list as if they were its saved state.
      if (state.WriteU32Native(words, 3)) list_.LoadState(&state);
    }
  }
  LifetimeGuard self(&anchor_);
  SetOpen(open);
  // Focus goes to the list only if the pop-up still exists and is open after SetOpen.
  if (open && self.IsWatching() && IsOpen()) list_.TakeFocus();
  return true;
}

void TwoPanePopup::Redraw(const Rect* rect) {
  const Rect& area = ScreenRect();
  DrawingSurface* surface = Owner();
  if (area.IsEmpty() || surface == nullptr || !IsOpen()) return;
  if (!surface->BeginDraw(false)) return;
  surface->SetPenColor(Color::FromRgb(0, 0, 0));
  surface->SetFillColor(background_);
  surface->DrawRect(area, true);
  surface->EndDraw();
  // Parts whose height in the last layout was 0 were dropped and are not drawn.
  if (titleHeight_ > 0) title_.Redraw(rect);
  list_.Redraw(rect);
  if (footerHeight_ > 0) footer_.Redraw(rect);
}

void TwoPanePopup::OnRowActivated(const RecordPosition& position) { ChooseRow(position.GetOrdinal()); }

void TwoPanePopup::ChooseRow(int32_t ordinal) {
  const ResultEntry* row = results_ != nullptr ? results_->RowAt(ordinal) : nullptr;
  // A row without a link does nothing.
  if (row == nullptr || row->link.Get() == nullptr) return;
  // The link, view and anchor are copied to locals because Show(false) below deletes the pop-up.
  RefPtr<LinkAction> link(row->link.Get());
  DocumentView* view = view_;
  const Point point = anchorPoint_;
  // Unless kNoSaveFlag is set, the pop-up's state goes to the view first, so that coming back to
  // the page can reopen it.
  if ((flags_ & kNoSaveFlag) == 0 && view != nullptr) {
    ByteStream state;
    if (WriteState(&state)) view->ApplyFocusedElementSettings(state);
  }
  Show(false);  // deletes the pop-up
  if (view == nullptr) return;
  ViewApplication* application = view->GetApplication();
  DocumentView* current = application != nullptr ? application->GetDocumentView() : nullptr;
  // The link runs in the application's current document view, or in the pop-up's view when there
  // is none.
  if (current == nullptr) current = view;
  current->PerformLinkAction(nullptr, link.Get(), point, nullptr);
  view->ResetFocusedElementState();
}
