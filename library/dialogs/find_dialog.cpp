// The find bar (see find_dialog.h).
#include "library/dialogs/find_dialog.h"

#include <algorithm>
#include <new>

#include "app/controller/application_controller.h"
#include "app/environment/app_environment.h"
#include "browser/view/document_view.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "foundation/system/platform_detection.h"
#include "foundation/system/window_utilities.h"
#include "layout/search/text_searcher.h"
#include "library/bars/reader_soft_key_bar.h"
#include "library/dialogs/docked_dialog.h"
#include "library/dialogs/window_text_width.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/static_control.h"
#include "platform/gdi/gdi.h"
#include "platform/memory/allocator.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

constexpr uint32_t kModeNames[] = {kStringFindModeFirst, kStringFindModePrevious, kStringFindModeNext,
                                   kStringFindModeLast};
constexpr uint32_t kButtonTexts[] = {kStringFindFirst, kStringFindPrevious, kStringFindNext, kStringFindLast};
constexpr int32_t kMargin = 5;

DocumentView* ViewOf(ApplicationController* controller) {
  AppFrameView* frame = controller != nullptr ? controller->GetDocumentView() : nullptr;
  return frame != nullptr ? frame->PopupView() : nullptr;
}

ReaderSoftKeyBar* ReadingBarOf(ApplicationController* controller) {
  return controller != nullptr ? dynamic_cast<ReaderSoftKeyBar*>(controller->readingBar().bar()) : nullptr;
}

bool IsPortrait(int32_t code) { return code == 0 || code == 3; }

void Place(HWND control, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (control == nullptr) return;
  SetWindowPos(control, nullptr, left, top, right > left ? right - left : 0, bottom - top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

FindDialog::FindDialog(ApplicationController* controller) : controller_(controller) {
  resourceId_ = kResource;
  titleId_ = kStringFindInText;
  modeless_ = 1;
  keepBar_ = 1;
}

FindDialog::~FindDialog() { ReleaseResources(); }

void FindDialog::ReleaseResources() {
  delete search_;
  search_ = nullptr;
  if (normalFont_ != nullptr) DeleteObject(normalFont_);
  normalFont_ = nullptr;
}

void FindDialog::OnInitDialog() {
  normalFont_ = CreateUiFont(window_, 0, nullptr, false, false, true);
  DocumentView* view = ViewOf(controller_);
  search_ = view != nullptr ? view->CreateTextSearch() : nullptr;
  if (search_ == nullptr) return;
  for (int id : {kFindButton, kOptionsLabel, kMatchCase, kWholeWord, kModes, kEdit}) SetControlFont(titleFont_, id);
  SetControlFont(normalFont_, kMoreOptions);
  SetControlFont(normalFont_, kCloseLabel);
  const struct {
    int id;
    uint32_t text;
  } texts[] = {{kCloseLabel, kStringClose}, {kMoreOptions, kStringMoreOptions}, {kFindButton, kStringFindNext},
               {kOptionsLabel, kStringOptions}, {kMatchCase, kStringMatchCase}, {kWholeWord, kStringWholeWord}};
  for (const auto& t : texts) {
    const WCHAR* text = LoadLocalizedString(t.text);
    SetControlText(t.id, text != nullptr ? text : u"");
  }
  ReaderSoftKeyBar* bar = ReadingBarOf(controller_);
  const WCHAR* kept = bar != nullptr ? bar->GetFindText() : nullptr;
  if (kept != nullptr && kept[0] != 0) SetControlText(kEdit, kept);
  OnEditUpdate(kEdit);
  for (uint32_t name : kModeNames) AddComboText(kModes, LoadLocalizedString(name));
  ShowOptions();
  ShowInputPanel(true);
  ViewTextRange page;
  position_ = view->GetPageRange(&page) ? page.start + 1 : 1;
  haveMatch_ = false;
  SetComboSelection(kModes, kSearchNextForward);
  UpdateButtonText();
  orientation_ = CanRotateScreen() ? static_cast<uint8_t>(GetScreenOrientation()) : kNoOrientation;
}

namespace {

// The width of a control's text in its own font.
int32_t FindBarTextWidth(HWND control, const WCHAR* text = nullptr) {
  if (control == nullptr) return 0;
  WCHAR own[128] = {};
  if (text == nullptr) {
    GetWindowTextW(control, own, 128);
    text = own;
  }
  return TextWidthInWindowFont(control, text);
}

int32_t FindBarRowHeight(HWND dialog, HWND control) {
  if (control == nullptr) return 0;
  const RECT r = ClientRectOf(dialog, control);
  return r.bottom - r.top;
}

}  // namespace

void FindDialog::OnSize(const RECT& client) { LayOut(client.right); }

int32_t FindDialog::LayOut(int32_t width) {
  // The rows of the bar at `width`: as the template has them when the
  // screen is wide enough, otherwise each row breaks where its next control
  // would not fit, so that every text is seen whole and every control can
  // be reached on the narrowest screen, in every language.
  constexpr int32_t kGap = 4;
  constexpr int32_t kRowGap = 2;
  const int32_t right = width - kMargin;
  HWND title = GetControl(1091);
  HWND more = GetControl(kMoreOptions);
  HWND close = GetControl(kCloseLabel);
  HWND edit = GetControl(kEdit);
  HWND button = GetControl(kFindButton);
  HWND label = GetControl(kOptionsLabel);
  HWND modes = GetControl(kModes);
  HWND matchCase = GetControl(kMatchCase);
  HWND wholeWord = GetControl(kWholeWord);
  if (title == nullptr || more == nullptr || close == nullptr || edit == nullptr || button == nullptr) return 0;
  const int32_t left = ClientRectOf(window_, title).left;
  int32_t top = ClientRectOf(window_, title).top;

  // Title, "More options..." and "Close".
  const int32_t titleWidth = FindBarTextWidth(title) + 2;
  const int32_t moreWidth = FindBarTextWidth(more) + 2;
  const int32_t closeWidth = FindBarTextWidth(close) + 2;
  const int32_t labelRow = std::max(FindBarRowHeight(window_, title), FindBarRowHeight(window_, more));
  Place(title, left, top, std::min(left + titleWidth, right), top + labelRow);
  // The separator under the title runs 6 pixels below it: a second label
  // row starts below that line, and the edit row leaves it room above.
  constexpr int32_t kBelowSeparator = 8;
  if (left + titleWidth + kGap + moreWidth + kGap + closeWidth <= right) {
    const int32_t moreLeft = std::max(left + titleWidth + kGap, (right - closeWidth - moreWidth) / 2);
    Place(more, moreLeft, top, moreLeft + moreWidth, top + labelRow);
    Place(close, right - closeWidth, top, right, top + labelRow);
    top += labelRow + kRowGap;
  } else {
    if (left + titleWidth + kGap + closeWidth <= right) {
      Place(close, right - closeWidth, top, right, top + labelRow);
      top += labelRow + kBelowSeparator;
    } else {
      top += labelRow + kBelowSeparator;
      Place(close, right - closeWidth, top, right, top + labelRow);
    }
    Place(more, left, top, left + moreWidth, top + labelRow);
    top += labelRow + kRowGap + 2;
  }

  // The edit and the find button, wide enough for its longest text.
  int32_t buttonWidth = 0;
  for (uint32_t text : {kButtonTexts[0], kButtonTexts[1], kButtonTexts[2], kButtonTexts[3], kStringFind}) {
    buttonWidth = std::max(buttonWidth, FindBarTextWidth(button, LoadLocalizedString(text)));
  }
  buttonWidth += 16;
  const int32_t editRow = std::max(FindBarRowHeight(window_, edit), FindBarRowHeight(window_, button));
  constexpr int32_t kSmallestEdit = 60;
  if (right - buttonWidth - 2 * kMargin - kMargin >= kSmallestEdit) {
    Place(button, right - buttonWidth, top, right, top + editRow);
    Place(edit, kMargin, top, right - buttonWidth - 2 * kMargin, top + editRow);
    top += editRow;
  } else {
    Place(edit, kMargin, top, right, top + editRow);
    top += editRow + kRowGap;
    Place(button, std::max(kMargin, right - buttonWidth), top, right, top + editRow);
    top += editRow;
  }
  editBottom_ = top;
  top += kRowGap + 2;

  // "Options" and the search modes, stretched to the right edge.
  if (label != nullptr && modes != nullptr) {
    const int32_t labelWidth = FindBarTextWidth(label) + 2;
    int32_t modesWidth = 0;
    for (uint32_t name : kModeNames) modesWidth = std::max(modesWidth, FindBarTextWidth(modes, LoadLocalizedString(name)));
    modesWidth += GetSystemMetrics(SM_CXVSCROLL) + 12;
    const int32_t row = std::max(FindBarRowHeight(window_, label), FindBarRowHeight(window_, modes));
    if (kMargin + labelWidth + kGap + modesWidth <= right) {
      Place(label, kMargin, top, kMargin + labelWidth, top + row);
      Place(modes, kMargin + labelWidth + kGap, top, right, top + row);
    } else {
      Place(label, kMargin, top, right, top + row);
      top += row + kRowGap;
      Place(modes, kMargin, top, right, top + row);
    }
    top += row + kRowGap;
  }

  // The two check boxes: halves of the row, or one above the other.
  if (matchCase != nullptr && wholeWord != nullptr) {
    const int32_t box = 12 + 4 + 2;
    const int32_t middle = width / 2;
    const int32_t row = std::max(FindBarRowHeight(window_, matchCase), FindBarRowHeight(window_, wholeWord));
    if (kMargin + box + FindBarTextWidth(matchCase) <= middle && middle + box + FindBarTextWidth(wholeWord) <= right) {
      Place(matchCase, kMargin, top, middle, top + row);
      Place(wholeWord, middle, top, right, top + row);
    } else {
      Place(matchCase, kMargin, top, right, top + row);
      top += row + kRowGap;
      Place(wholeWord, kMargin, top, right, top + row);
    }
    top += row;
  }
  optionsBottom_ = top;
  return top;
}

void FindDialog::ShowOptions() {
  for (int id : {kModes, kOptionsLabel, kMatchCase, kWholeWord}) ShowControl(id, optionsShown_ != 0);
  InvalidateRect(window_, nullptr, TRUE);
  OnSettingChange();
}

void FindDialog::OnSettingChange() {
  if (window_ == nullptr) return;
  const int32_t orientation = GetScreenOrientation();
  if (CanRotateScreen() && (orientation == 1 || orientation == 2)) {
    // Landscape leaves no room for both the options and the panel.
    const bool panelShown = GetInputPanelState(nullptr);
    if (panelShown == (optionsShown_ != 0)) ShowInputPanel(optionsShown_ == 0);
  }
  // Laid out for the main window's width first: the rows it breaks into
  // set the height.
  HWND main = controller_ != nullptr ? controller_->mainWindow() : nullptr;
  RECT area{};
  if (main != nullptr) GetWindowRect(main, &area);
  if (area.right > area.left) LayOut(area.right - area.left);
  const int32_t height = optionsShown_ != 0 ? optionsBottom_ + 3 : editBottom_ + 10;
  if (dockedAtTop_) {
    DockDialogAtTop(window_, controller_, height);
  } else {
    DockDialogAtBottom(window_, controller_, height, true);
  }
}

void FindDialog::DockClearOf(uint32_t from, uint32_t end) {
  // The page shown is the page of paging from the first page that holds
  // the match, so that it carries the number paging gives it; the page is
  // not moved to show a match low on it, the bar is: at the bottom, unless
  // the match's last line would lie under it, then at the top of the page.
  dockedAtTop_ = false;
  OnSettingChange();
  DocumentView* view = ViewOf(controller_);
  HWND main = controller_ != nullptr ? controller_->mainWindow() : nullptr;
  if (view == nullptr || main == nullptr || window_ == nullptr) return;
  const int32_t bottom = view->TextLineBottom(end > from ? end - 1 : from);
  if (bottom < 0) return;
  POINT lineBottom{0, bottom};
  ClientToScreen(main, &lineBottom);
  RECT bar{};
  GetWindowRect(window_, &bar);
  if (lineBottom.y <= bar.top) return;
  dockedAtTop_ = true;
  OnSettingChange();
}

void FindDialog::OnEditUpdate(uint32_t controlId) {
  if (controlId != kEdit) return;
  HWND edit = GetControl(kEdit);
  EnableControl(kFindButton, edit != nullptr && GetWindowTextLengthW(edit) > 0);
}

void FindDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  const int id = LOWORD(wParam);
  switch (id) {
    case IDCANCEL:
    case kDialogCancelCommand:
      ReleaseResources();
      break;
    case kModes:
      UpdateButtonText();
      break;
    case kMoreOptions:
      if (HIWORD(wParam) != STN_CLICKED) break;
      optionsShown_ = optionsShown_ != 0 ? 0 : 1;
      ShowOptions();
      break;
    case kCloseLabel:
      if (HIWORD(wParam) != STN_CLICKED) break;
      // Hidden, kept for the next time.
      ShowWindow(window_, SW_HIDE);
      ShowInputPanel(false);
      break;
    default:
      break;
  }
}

bool FindDialog::OnCtlColorStatic(HDC dc, HWND control) {
  const int id = GetDlgCtrlID(control);
  if (id != kCloseLabel && id != kMoreOptions) return false;
  SetTextColor(dc, kClickableLabelColour);
  return true;
}

void FindDialog::UpdateButtonText() {
  const LRESULT mode = GetComboSelection(kModes);
  const uint32_t text = mode >= 0 && mode < 4 ? kButtonTexts[mode] : kStringFind;
  const WCHAR* chars = LoadLocalizedString(text);
  SetControlText(kFindButton, chars != nullptr ? chars : u"");
}

bool FindDialog::OnOK() {
  Search();
  return false;  // the bar stays open
}

void FindDialog::Search() {
  ShowInputPanel(false);
  // Docked again at once: the bar goes down where the panel was.
  OnSettingChange();
  HWND edit = GetControl(kEdit);
  const int length = edit != nullptr ? GetWindowTextLengthW(edit) : 0;
  // The whole text, however long.
  WCHAR* pattern = static_cast<WCHAR*>(DeviceAlloc((static_cast<size_t>(length > 0 ? length : 0) + 1) * sizeof(WCHAR)));
  if (pattern == nullptr) return;
  const int read = length > 0 ? GetWindowTextW(edit, pattern, length + 1) : 0;
  pattern[read > 0 ? read : 0] = 0;
  ReaderSoftKeyBar* bar = ReadingBarOf(controller_);
  if (bar != nullptr) bar->SetFindText(pattern);
  DocumentView* view = ViewOf(controller_);
  if (read <= 0 || view == nullptr) {
    DeviceFree(pattern);
    return;
  }
  SearchRequest request;
  request.pattern = pattern;
  request.length = static_cast<uint32_t>(read);
  request.wholeWord = IsChecked(kWholeWord);
  request.caseInsensitive = !IsChecked(kMatchCase);
  delete search_;
  search_ = view->CreateTextSearch();
  int32_t mode = static_cast<int32_t>(GetComboSelection(kModes));
  if (mode < 0 || mode > 3) mode = kSearchNextForward;
  const bool forward = IsTextScanMode(mode);
  uint32_t from = haveMatch_ ? (forward ? matchEnd_ : matchStart_) : position_;
  uint32_t to = 0;
  uint32_t matchEnd = 0;
  bool stopped = false;
  const bool found = search_ != nullptr && RunTextSearch(search_, request, &from, &to, &matchEnd, &mode, &stopped);
  DeviceFree(pattern);
  if (found) {
    SetComboSelection(kModes, mode);
    SendMessageW(window_, WM_COMMAND, static_cast<WPARAM>(kModes), 0);
    // Forward searches go on after the match, backward ones before it.
    position_ = forward ? matchEnd : from;
    haveMatch_ = true;
    matchStart_ = from;
    matchEnd_ = matchEnd;
    // Found by Enter in the search text: the Find button takes the focus,
    // as a tap on it does, before the page takes it. The bar gives the focus
    // back to the button when a later tap on it activates the bar again;
    // given back to the search text, the focus would raise the input panel,
    // which moves the bar from under the stylus, and the tap would press
    // nothing. (Not found, the focus stays in the search text: typing goes
    // on there once the message is answered.)
    HWND button = GetControl(kFindButton);
    if (edit != nullptr && GetFocus() == edit && button != nullptr && IsWindowEnabled(button)) SetFocus(button);
    view->ShowFoundText(from, matchEnd);
    DockClearOf(from, matchEnd);
    return;
  }
  if (controller_ != nullptr) controller_->ShowMessage(kStringSearchResults, kStringSearchNotFound, 0);
  if (mode == kSearchNextBackward) mode = kSearchFirstBackward;
  if (mode == kSearchNextForward) mode = kSearchFirstForward;
  SetComboSelection(kModes, mode);
  SendMessageW(window_, WM_COMMAND, static_cast<WPARAM>(kModes), 0);
}

void FindDialog::OnDocumentShown() {
  DocumentView* view = ViewOf(controller_);
  ViewTextRange page;
  position_ = view != nullptr && view->GetPageRange(&page) ? page.start + 1 : 1;
  // The last match lay in the text shown before.
  haveMatch_ = false;
  if (!dockedAtTop_) return;
  dockedAtTop_ = false;
  OnSettingChange();
}

bool FindDialog::IsUsableInOrientation(int32_t orientation) const {
  if (!CanRotateScreen() || orientation < 0 || orientation > 3) return true;
  if (orientation_ == kNoOrientation) return true;
  return IsPortrait(orientation) == IsPortrait(orientation_);
}
