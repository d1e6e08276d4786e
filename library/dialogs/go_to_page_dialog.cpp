// The go-to-page dialog (see go_to_page_dialog.h).
#include "library/dialogs/go_to_page_dialog.h"

#include "app/controller/application_controller.h"
#include "browser/view/document_view.h"
#include "foundation/encoded_string/encoded_string.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "foundation/system/window_utilities.h"
#include "library/dialogs/docked_dialog.h"
#include "library/dialogs/window_text_width.h"
#include "platform/controls/static_control.h"
#include "platform/controls/track_bar.h"
#include "platform/gdi/gdi.h"
#include "platform/text_drawing/text.h"
#include "platform/windows/painting.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

constexpr int32_t kGoToMargin = 5;

DocumentView* GoToViewOf(ApplicationController* controller) {
  AppFrameView* frame = controller != nullptr ? controller->GetDocumentView() : nullptr;
  return frame != nullptr ? frame->PopupView() : nullptr;
}

void PlaceControl(HWND control, int32_t left, int32_t top, int32_t width, int32_t height) {
  if (control != nullptr) SetWindowPos(control, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void AppendLocalizedText(EncodedString* text, uint32_t id) {
  const WCHAR* chars = LoadLocalizedString(id);
  for (; chars != nullptr && *chars != 0; ++chars) text->AppendUnit(*chars);
}

}  // namespace

GoToPageDialog::GoToPageDialog(ApplicationController* controller) : controller_(controller) {
  resourceId_ = kResource;
  titleId_ = kStringGoToPage;
  keepBar_ = 1;
}

GoToPageDialog::~GoToPageDialog() {
  if (normalFont_ != nullptr) DeleteObject(normalFont_);
}

void GoToPageDialog::OnInitDialog() {
  if (normalFont_ != nullptr) DeleteObject(normalFont_);
  normalFont_ = CreateUiFont(window_, 0, nullptr, false, false, true);
  const struct {
    int id;
    uint32_t text;
  } labels[] = {
      {kDialogCancelCommand, kStringClose}, {kFirstLabel, kStringGoToFirstPage}, {kLastLabel, kStringGoToLastPage}};
  for (const auto& label : labels) {
    SetControlFont(normalFont_, label.id);
    const WCHAR* text = LoadLocalizedString(label.text);
    SetControlText(label.id, text != nullptr ? text : u"");
  }
  SetFocus(GetControl(kTrackBar));
  ReadPages();
}

void GoToPageDialog::ReadPages() {
  AppFrameView* frame = controller_ != nullptr ? controller_->GetDocumentView() : nullptr;
  // The count is the book's true one: the walk of its pages is learned to
  // the end first (at once when the idle walk got there before). A text of
  // tens of thousands of pages is learned for a second only, and its count
  // so far is marked as such.
  DocumentView* pages = GoToViewOf(controller_);
  bool whole = true;
  count_ = pages != nullptr ? pages->LearnPageCount(&whole) : frame != nullptr ? frame->GetPageCount() : 0;
  countSoFar_ = !whole;
  current_ = frame != nullptr ? frame->GetCurrentPageNumber() : 1;
  if (current_ > count_) current_ = count_;
  step_ = 1;
  while (count_ / step_ > 0x7FFF) step_ *= 2;
  const int32_t last = count_ >= 1 ? (count_ - 1) / step_ + 1 : 1;
  SendDlgItemMessageW(window_, kTrackBar, TBM_SETRANGE, TRUE, MAKELONG(1, last));
  const int32_t position = current_ >= 1 ? (current_ - 1) / step_ + 1 : 1;
  SendDlgItemMessageW(window_, kTrackBar, TBM_SETPOS, TRUE, position);
  // The title's room is measured on the count: laid out again for it.
  OnSettingChange();
  ShowPage();
}

void GoToPageDialog::OnDocumentShown() {
  // The page shown is the view's current page: nothing is gone to again.
  if (window_ != nullptr) ReadPages();
}

void GoToPageDialog::ShowPage() {
  if (current_ > count_) current_ = count_;
  if (current_ < 1) current_ = 1;
  EncodedString title;
  title.FromWide(u"");
  AppendLocalizedText(&title, kStringGoToPage);
  title.AppendAscii(" ");
  title.AppendNumber(static_cast<uint32_t>(current_), 10);
  title.AppendAscii(" ");
  AppendLocalizedText(&title, kStringOf);
  title.AppendAscii(" ");
  title.AppendNumber(static_cast<uint32_t>(count_ > 0 ? count_ : 0), 10);
  if (countSoFar_) title.AppendAscii("+");
  SetControlText(kDialogTitleControl, title.CStrOrEmpty());
  // The page shown already is not gone to again: that would be a step of
  // the history that Back takes without anything changing (the dialog
  // shows the current page when it opens).
  // Only the bar's first move is a step of history: Back returns to the
  // page the reader left, not to each page the thumb passed over.
  DocumentView* view = GoToViewOf(controller_);
  if (view == nullptr || count_ < 1 || view->GetCurrentPageNumber() == current_) return;
  if (movedOnce_) {
    view->GoToPageWithoutHistory(current_);
  } else {
    view->GoToPage(current_);
    movedOnce_ = true;
  }
}

void GoToPageDialog::OnHScroll(WPARAM wParam, LPARAM lParam) {
  (void)wParam;
  (void)lParam;
  const LRESULT position = SendDlgItemMessageW(window_, kTrackBar, TBM_GETPOS, 0, 0);
  const int64_t page = (static_cast<int64_t>(position) - 1) * step_ + 1;
  // A slot past the last page (the step's rounding) is ignored.
  if (page < 1 || page > count_) return;
  current_ = static_cast<int32_t>(page);
  ShowPage();
  SetFocus(GetControl(kTrackBar));
}

bool GoToPageDialog::LabelHit(int id, int32_t x, int32_t y) const {
  HWND label = GetControl(id);
  if (label == nullptr) return false;
  RECT area = ClientRectOf(window_, label);
  WCHAR text[128] = {};
  const int length = GetWindowTextW(label, text, 128);
  HDC dc = GetDC(label);
  SIZE size{};
  if (dc != nullptr) {
    HGDIOBJ old = SelectObject(dc, normalFont_);
    int fit = 0;
    GetTextExtentExPointW(dc, text, length, 0, &fit, nullptr, &size);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
  }
  // Cut to the text: from the left for the first-page label, from the
  // right for the right-aligned last-page label.
  if (size.cx > 0 && size.cx < area.right - area.left) {
    if (id == kLastLabel) {
      area.left = area.right - size.cx;
    } else {
      area.right = area.left + size.cx;
    }
  }
  const POINT p{x, y};
  return PtInRect(&area, p) != 0;
}

void GoToPageDialog::JumpTo(int32_t page) {
  current_ = page;
  const int32_t position = current_ >= 1 ? (current_ - 1) / step_ + 1 : 1;
  SendDlgItemMessageW(window_, kTrackBar, TBM_SETPOS, TRUE, position);
  Close(1);
  ShowPage();
  if (controller_ != nullptr && controller_->mainWindow() != nullptr) {
    InvalidateRect(controller_->mainWindow(), nullptr, TRUE);
  }
}

void GoToPageDialog::OnMouse(int32_t x, int32_t y, bool isUp) {
  if (!isUp) return;
  if (LabelHit(kFirstLabel, x, y)) {
    JumpTo(1);
  } else if (LabelHit(kLastLabel, x, y)) {
    JumpTo(count_);
  }
}

void GoToPageDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  // The labels take the stylus themselves: their click is the same jump.
  if (HIWORD(wParam) != STN_CLICKED) return;
  if (LOWORD(wParam) == kFirstLabel) JumpTo(1);
  if (LOWORD(wParam) == kLastLabel) JumpTo(count_);
}

void GoToPageDialog::OnSize(const RECT& client) { LayOut(client.right); }

void GoToPageDialog::LayOut(int32_t width) {
  // Rows from the template's: the title with "Close" (on a row of its own
  // when the title would reach it), the track bar, and the two labels, each
  // as wide as its text at the left and the right edge, the last-page label
  // on a row below when they would meet (the French labels at 240 pixels).
  constexpr int32_t kGap = 8;
  if (!rowsRead_) {
    titleRow_ = DockedRowOf(window_, kDialogTitleControl);
    barRow_ = DockedRowOf(window_, kTrackBar);
    labelRow_ = DockedRowOf(window_, kFirstLabel);
    rowsRead_ = true;
  }
  EncodedString longest;
  longest.FromWide(u"");
  AppendLocalizedText(&longest, kStringGoToPage);
  longest.AppendAscii(" ");
  longest.AppendNumber(static_cast<uint32_t>(count_ > 0 ? count_ : 0), 10);
  longest.AppendAscii(" ");
  AppendLocalizedText(&longest, kStringOf);
  longest.AppendAscii(" ");
  longest.AppendNumber(static_cast<uint32_t>(count_ > 0 ? count_ : 0), 10);
  if (countSoFar_) longest.AppendAscii("+");
  int32_t top = PlaceTitleAndClose(window_, kDialogCancelCommand, titleRow_, width, kGoToMargin, longest.CStrOrEmpty());
  top += barRow_.top - (titleRow_.top + titleRow_.height);
  const int32_t barWidth = width - 2 * kGoToMargin;
  PlaceControl(GetControl(kTrackBar), kGoToMargin, top, barWidth > 0 ? barWidth : 0, barRow_.height);
  top += barRow_.height + labelRow_.top - (barRow_.top + barRow_.height);
  int32_t widths[2] = {};
  const int ids[2] = {kFirstLabel, kLastLabel};
  for (int i = 0; i < 2; ++i) {
    WCHAR text[128] = {};
    HWND label = GetControl(ids[i]);
    if (label != nullptr) GetWindowTextW(label, text, 128);
    widths[i] = TextWidthInWindowFont(label, text) + 2;
    if (widths[i] > width) widths[i] = width;
  }
  PlaceControl(GetControl(kFirstLabel), 0, top, widths[0], labelRow_.height);
  if (widths[0] + kGap + widths[1] > width) top += labelRow_.height;
  PlaceControl(GetControl(kLastLabel), width - widths[1], top, widths[1], labelRow_.height);
  contentBottom_ = top + labelRow_.height;
}

void GoToPageDialog::OnSettingChange() {
  // Laid out for the main window's width first: the rows it breaks into
  // set the height.
  HWND main = controller_ != nullptr ? controller_->mainWindow() : nullptr;
  RECT area{};
  if (main != nullptr) GetWindowRect(main, &area);
  if (area.right > area.left) LayOut(area.right - area.left);
  DockDialogAtBottom(window_, controller_, rowsRead_ ? contentBottom_ : ControlBottom(window_, kFirstLabel), true);
}

void GoToPageDialog::OnSetFocus() { SetFocus(GetControl(kTrackBar)); }

bool GoToPageDialog::OnCtlColorStatic(HDC dc, HWND control) {
  const int id = GetDlgCtrlID(control);
  if (id != kDialogCancelCommand && id != kFirstLabel && id != kLastLabel) return false;
  SetTextColor(dc, kClickableLabelColour);
  return true;
}
