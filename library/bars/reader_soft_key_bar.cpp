// ReaderSoftKeyBar: the reading view's keys, Menu and icon buttons.
#include "library/bars/reader_soft_key_bar.h"

#include "app/controller/application_controller.h"
#include "app/frame/frame_view.h"
#include "app/preferences/preferences.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "library/bars/soft_key_ids.h"
#include "platform/controls/toolbar.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

constexpr uint32_t kBarId = 103;
constexpr uint32_t kNavigatePosition = 3;
constexpr uint32_t kBookmarkItem = 40079;

constexpr IconButtonRow kIconButtons[] = {
    {40075, 151, kStringLibrary},
    {40093, 179, kStringProperties},
    {50022, 208, kStringForward},
    {40076, 127, kStringAnnotations},
    {40100, 149, kStringEbookStore},
    {50024, 154, kStringTableOfContents},
    {40085, 152, kStringOrientateScreen},
    {40086, 153, kStringAutoscroll},
    {40078, 200, kStringFindEllipsis},
    {40168, 201, kStringFindNext},
    {50011, 150, kStringFontSize},
    {40079, 202, kStringAddBookmark},
    {50067, 197, kStringPrev},
    {50066, 198, kStringNext},
    {40084, 199, kStringFullscreen},
    {40041, 205, kStringOptions},
    {40089, 155, kStringBack},
};
constexpr uint32_t kIconButtonCount = sizeof(kIconButtons) / sizeof(kIconButtons[0]);
constexpr int32_t kBookmarkImage = 11;  // the row of 40079

constexpr MenuTextEntry kMenuTexts[] = {
    {40075, kStringLibrary, 0},      {40076, kStringAnnotations, 0},
    {3, kStringNavigate, 1},         {40079, kStringAddBookmark, 0},
    {40078, kStringFindEllipsis, 0}, {40041, kStringOptionsEllipsis, 0},
    {8, kStringDisplay, 1},          {40084, kStringFullscreen, 0},
    {40085, kStringRotate, 0},       {40173, kStringNormalOrientation, 0},
    {40086, kStringAutoscroll, 0},   {40172, kStringShowProgressBar, 0},
    {9, kStringTextSize, 1},         {40082, kStringIncrease, 0},
    {40083, kStringDecrease, 0},     {40170, kStringNormalSize, 0},
    {40048, kStringExit, 0},
};

// Bar and menu identifiers and the commands they stand for.
constexpr uint32_t kCommandTable[][2] = {
    {40167, 23}, {40093, 1},   {40041, 6},   {40075, 0},   {40076, 15},  {40040, 7},   {40078, 4},   {40168, 113},
    {40079, 16}, {40048, 10},  {40092, 20},  {40090, 21},  {40089, 23},  {40082, 11},  {40083, 12},  {40170, 114},
    {40084, 55}, {40100, 9},   {40025, 8},   {40080, 52},  {40085, 74},  {40173, 75},  {40172, 115}, {40035, 5},
    {50018, 18}, {50019, 19},  {50067, 67},  {50066, 66},  {50024, 24},  {50011, 11},  {50022, 22},
};

// When each icon button (and its Menu item) applies: the modes (bit 0
// reading, bit 1 a page of its own) and its bit of the toolbar preference.
struct Availability {
  uint32_t command;
  uint32_t modes;
  uint32_t preferenceBit;
};
constexpr Availability kAvailability[] = {
    {40075, 3, 0x8},   {40093, 1, 0x4000}, {50022, 3, 0x8000}, {40076, 3, 0x800},  {40100, 3, 0x200},
    {50024, 3, 0x4},   {40085, 1, 0x10},   {40086, 1, 0x20},   {40078, 1, 0x400},  {40168, 1, 0x10000},
    {50011, 3, 0x2},   {40079, 1, 0x1000}, {50067, 3, 0x100},  {50066, 3, 0x80},   {40084, 1, 0x40},
    {40041, 3, 0x2000}, {40089, 3, 0x1},
};

constexpr uint32_t kAutoscrollMessage = 0x8003;

const WCHAR* ReaderTextOf(uint32_t stringId) {
  const WCHAR* text = LoadLocalizedString(stringId);
  return text != nullptr ? text : u"";
}

void EmptyReaderMenu(HMENU menu) {
  for (int count = GetMenuItemCount(menu); count > 0; --count) DeleteMenu(menu, 0, MF_BYPOSITION);
}

}  // namespace

bool ReaderSoftKeyBar::CommandOf(uint32_t id, uint32_t* command) {
  for (const auto& row : kCommandTable) {
    if (row[0] == id) {
      *command = row[1];
      return true;
    }
  }
  return false;
}

ReaderSoftKeyBar::~ReaderSoftKeyBar() {
  if (popup_ != nullptr) DestroyMenu(popup_);
}

AppFrameView* ReaderSoftKeyBar::View() const {
  return controller_ != nullptr ? controller_->GetDocumentView() : nullptr;
}

bool ReaderSoftKeyBar::Create(ApplicationController* controller) {
  if (!SoftKeyBar::Create(controller != nullptr ? controller->mainWindow() : nullptr, kBarId, controller)) {
    controller_ = controller;
    return false;
  }
  SetMode(1);
  AddIconButtons(2, kIconButtons, kIconButtonCount);
  SetMenuTexts(kSoftKeyMenu, kMenuTexts, sizeof(kMenuTexts) / sizeof(kMenuTexts[0]));
  SetButtonText(kSoftKeyMenu, kStringMenu);
  SetButtonText(kSoftKeyLeft, kStringBack);
  leftKeyText_ = kStringBack;
  popup_ = CreatePopupMenu();
  // The icon buttons came after the first refresh: they take their states.
  Refresh();
  return true;
}

void ReaderSoftKeyBar::SetMode(uint32_t mode) {
  mode_ = mode == 1 ? 1 : mode == 2 ? 2 : 0;
  Refresh();
}

void ReaderSoftKeyBar::Refresh() {
  RebuildIfNeeded();
  AppFrameView* view = View();
  const Preferences* preferences = controller_ != nullptr ? controller_->preferences() : nullptr;
  const int32_t page = view != nullptr ? view->GetCurrentPageNumber() : 0;
  const bool firstPage = page == 1;
  const bool lastPage = view != nullptr && page == view->GetPageCount();
  HMENU menu = GetSubMenu(kSoftKeyMenu);
  if (preferences != nullptr) {
    ::CheckMenuItem(menu, 40084, MF_BYCOMMAND | (preferences->fullScreen != 0 ? MF_CHECKED : MF_UNCHECKED));
    ::CheckMenuItem(menu, 40172, MF_BYCOMMAND | (preferences->showProgressBar != 0 ? MF_CHECKED : MF_UNCHECKED));
  }
  // The bookmark button and Menu item say what a tap on them would do.
  const int32_t marked = view != nullptr && view->CurrentPageHasBookmark() ? 1 : 0;
  if (marked != bookmarkShown_) {
    bookmarkShown_ = marked;
    const uint32_t text = marked != 0 ? kStringRemoveBookmark : kStringAddBookmark;
    SetButtonImage(kBookmarkItem, kBookmarkImage, marked != 0 ? 220 : 202, text);
    const MenuTextEntry entry{static_cast<uint16_t>(kBookmarkItem), static_cast<uint16_t>(text), 0};
    SetMenuItemTexts(menu, &entry, 1);
  }
  const uint32_t toolbarBits = preferences != nullptr ? preferences->toolbarBits : 0;
  for (const Availability& row : kAvailability) {
    uint32_t command = 0;
    bool greyed = false;
    if (CommandOf(row.command, &command)) greyed = view != nullptr && !view->IsCommandEnabled(command);
    if (row.command == 50067 && firstPage) greyed = true;
    if (row.command == 50066 && lastPage) greyed = true;
    const bool applies = (mode_ & row.modes) != 0;
    SetButtonState(row.command, (toolbarBits & row.preferenceBit) != 0 && applies, greyed);
    EnableMenuItem(menu, row.command, MF_BYCOMMAND | (!greyed && applies ? MF_ENABLED : MF_GRAYED));
  }
  if (mode_ == 1) {
    for (uint32_t item : {40078u, 40079u, 40080u, 40081u}) EnableMenuItem(menu, item, MF_BYCOMMAND | MF_ENABLED);
  }
  const uint32_t leftText = view != nullptr && view->IsCommandEnabled(23) ? kStringBack : kStringLibrary;
  if (leftText != leftKeyText_) {
    leftKeyText_ = leftText;
    SetButtonText(kSoftKeyLeft, leftText);
  }
}

void ReaderSoftKeyBar::OnMenuOpening(HMENU menu) {
  if (!visible() || menu == nullptr || menu != GetSubMenu(kSoftKeyMenu)) return;
  // The bar was last refreshed when the view changed, which may be before
  // the page was laid out (a reopened book is refreshed while its page is
  // still unknown, its range then running to the book's end): the
  // bookmark item says what it would do on the page shown now.
  Refresh();
  UpdateNavigationMenu();
}

void ReaderSoftKeyBar::FillNavigation(HMENU menu, bool alwaysSeparate) {
  EmptyReaderMenu(menu);
  AppendMenuW(menu, MF_STRING, 50019, ReaderTextOf(kStringStartReading));
  AppendMenuW(menu, MF_STRING, 40092, ReaderTextOf(kStringPageNumber));
  AppFrameView* view = View();
  const uint32_t count = view != nullptr ? view->GetGuideEntryCount() : 0;
  if (count == 0 && !alwaysSeparate) return;
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  for (uint32_t n = 0; n < count && n < kMaxGuideEntryItems; ++n) {
    SharedWideString target;
    if (!view->GetGuideEntryText(n, &target) || target.IsEmpty()) continue;
    EncodedString text;
    if (!text.FromWide(target.Chars(), static_cast<int32_t>(target.length))) continue;
    AppendMenuW(menu, MF_STRING, kGuideEntryIdBase + n, text.CStr());
  }
}

void ReaderSoftKeyBar::UpdateNavigationMenu() {
  HMENU navigate = ::GetSubMenu(GetSubMenu(kSoftKeyMenu), kNavigatePosition);
  if (navigate != nullptr) FillNavigation(navigate, false);
}

void ReaderSoftKeyBar::ShowNavigationPopup() {
  if (popup_ == nullptr || window() == nullptr) return;
  FillNavigation(popup_, true);
  RECT button{};
  SendMessageW(window(), TB_GETRECT, 50024, reinterpret_cast<LPARAM>(&button));
  RECT bar{};
  GetWindowRect(window(), &bar);
  const int id = TrackPopupMenuEx(popup_, TPM_RETURNCMD | TPM_BOTTOMALIGN, bar.left + button.left, bar.top,
                                  owner(), nullptr);
  if (id > 0) OnCommand(static_cast<uint32_t>(id));
}

void ReaderSoftKeyBar::Execute(uint32_t command) {
  if (controller_ != nullptr) controller_->ExecuteCommand(command, false);
}

bool ReaderSoftKeyBar::OnCommand(uint32_t id) {
  if (!visible()) return false;
  AppFrameView* view = View();
  if (id == 40091 && view != nullptr) view->PassBarCommand(id, 0, 0);
  if (id == 40086) {
    // The window repaints first, then automatic scrolling turns.
    if (owner() != nullptr) PostMessageW(owner(), kAutoscrollMessage, 0, 0);
    return false;
  }
  if (id >= kGuideEntryIdBase && id < kGuideEntryIdBase + kMaxGuideEntryItems) {
    const uint32_t n = id - kGuideEntryIdBase;
    if (view == nullptr || n >= view->GetGuideEntryCount()) return false;
    view->OpenGuideEntry(n);
    return true;
  }
  if (id >= kRecentLocationIdBase && id < kRecentLocationIdBase + 1000) {
    const uint32_t n = id - kRecentLocationIdBase;
    if (view == nullptr || n >= view->GetRecentLocationCount()) return false;
    view->OpenRecentLocation(n);
    return true;
  }
  if (id == 40090) {
    Execute(21);
    return true;
  }
  if (id == 50024) {
    if (view != nullptr && view->GetGuideEntryCount() > 1) {
      ShowNavigationPopup();
    } else {
      Execute(24);
    }
    return true;
  }
  uint32_t command = 0;
  if (!CommandOf(id, &command)) return false;
  Execute(command);
  return true;
}

bool ReaderSoftKeyBar::OnCommand(WPARAM wParam, LPARAM, LRESULT* out) {
  if (!OnCommand(static_cast<uint32_t>(wParam & 0xFFFF))) return false;
  *out = 0;
  return true;
}

bool ReaderSoftKeyBar::SetFindText(const WCHAR* text) { return findText_.FromWide(text != nullptr ? text : u""); }

const WCHAR* ReaderSoftKeyBar::GetFindText() { return findText_.CStrOrEmpty(); }
