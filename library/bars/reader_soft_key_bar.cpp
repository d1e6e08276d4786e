// ReaderSoftKeyBar: the reading view's keys, Menu and icon buttons.
#include "library/bars/reader_soft_key_bar.h"

#include "app/commands/menu_item_ids.h"
#include "app/controller/application_controller.h"
#include "app/frame/frame_view.h"
#include "app/preferences/preferences.h"
#include "app/window/private_messages.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "library/bars/soft_key_ids.h"
#include "platform/controls/toolbar.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

// The resource identifier handed to SoftKeyBar::Create.
constexpr uint32_t kBarId = 103;
// Position of the Navigate pop-up in the Menu; it matches the {3, kStringNavigate, 1} row of
// kMenuTexts.
constexpr uint32_t kNavigatePosition = 3;
constexpr uint32_t kBookmarkItem = 40079;

// The order matters: kBookmarkImage is the index of the 40079 row (11), so reordering the rows
// must update it.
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
// Refresh swaps this row's image between 202 (add) and 220 (remove).
constexpr int32_t kBookmarkImage = 11;  // the row of 40079

// Rows ending in 1 name the Navigate, Display and Text size pop-ups by their positions in the
// Menu.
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
constexpr MenuCommand kCommandTable[] = {
    {40167, CommandId::kBack}, {40093, CommandId::kProperties}, {40041, CommandId::kOptions},
    {40075, CommandId::kLibrary}, {40076, CommandId::kAnnotations}, {40040, CommandId::kAbout},
    {40078, CommandId::kFind}, {40168, CommandId::kFindNext}, {40079, CommandId::kToggleBookmark},
    {40048, CommandId::kExit}, {40092, CommandId::kGoToPage}, {40090, CommandId::kFirstPage},
    {40089, CommandId::kBack}, {40082, CommandId::kTextLarger}, {40083, CommandId::kTextSmaller},
    {40170, CommandId::kDefaultTextSize}, {40084, CommandId::kToggleFullScreen}, {40100, CommandId::kEbookStore},
    {40025, CommandId::kBeam}, {40080, CommandId::kAddDrawing}, {40085, CommandId::kNextOrientation},
    {40173, CommandId::kOrientation0}, {40172, CommandId::kToggleProgressBar}, {40035, CommandId::kHelp},
    {50018, CommandId::kReserved18}, {50019, CommandId::kStartReading}, {50067, CommandId::kPrev},
    {50066, CommandId::kNext}, {50024, CommandId::kTableOfContents}, {50011, CommandId::kTextLarger},
    {50022, CommandId::kForward},
};

// When each icon button (and its Menu item) applies: the modes (bit 0
// reading, bit 1 a page of its own) and its bit of the toolbar preference.
struct Availability {
  // The identifier shared by the icon button and its Menu item.
  uint32_t command;
  // A mask tested against mode_: 3 applies in modes 1 and 2, and 1 only while reading.
  uint32_t modes;
  // The bit of preferences->toolbarBits that must be set for the button to show.
  uint32_t preferenceBit;
};
// For example, {40093, 1, 0x4000} in mode 2 gives 2 & 1 = 0: the button is hidden and its item
// greyed whatever the preference says.
constexpr Availability kAvailability[] = {
    {40075, 3, 0x8},   {40093, 1, 0x4000}, {50022, 3, 0x8000}, {40076, 3, 0x800},  {40100, 3, 0x200},
    {50024, 3, 0x4},   {40085, 1, 0x10},   {40086, 1, 0x20},   {40078, 1, 0x400},  {40168, 1, 0x10000},
    {50011, 3, 0x2},   {40079, 1, 0x1000}, {50067, 3, 0x100},  {50066, 3, 0x80},   {40084, 1, 0x40},
    {40041, 3, 0x2000}, {40089, 3, 0x1},
};

// A missing localized string yields an empty text, so AppendMenuW never gets null for an item.
const WCHAR* ReaderTextOf(uint32_t stringId) {
  const WCHAR* text = LoadLocalizedString(stringId);
  return text != nullptr ? text : u"";
}

// Deletes position 0 once for each item counted at the start, which empties the menu.
void EmptyReaderMenu(HMENU menu) {
  for (int count = GetMenuItemCount(menu); count > 0; --count) DeleteMenu(menu, 0, MF_BYPOSITION);
}

}  // namespace

// Linear scan, first match wins; several identifiers share a command (40089 and 40167 both go
// back, 40082 and 50011 both enlarge the text).
bool ReaderSoftKeyBar::CommandOf(uint32_t id, CommandId* command) {
  for (const MenuCommand& row : kCommandTable) {
    if (row.id == id) {
      *command = row.command;
      return true;
    }
  }
  return false;
}

// popup_ belongs to this bar and is destroyed only here.
ReaderSoftKeyBar::~ReaderSoftKeyBar() {
  if (popup_ != nullptr) DestroyMenu(popup_);
}

AppFrameView* ReaderSoftKeyBar::View() const {
  return controller_ != nullptr ? controller_->GetDocumentView() : nullptr;
}

// On failure the controller is still kept although the bar has no window.
bool ReaderSoftKeyBar::Create(ApplicationController* controller) {
  if (!SoftKeyBar::Create(controller != nullptr ? controller->mainWindow() : nullptr, kBarId, controller)) {
    controller_ = controller;
    return false;
  }
  // SetMode already refreshes, but before the icon buttons exist, which is why Create refreshes
  // again at its end.
  SetMode(1);
  AddIconButtons(2, kIconButtons, kIconButtonCount);
  SetMenuTexts(kSoftKeyMenu, kMenuTexts, sizeof(kMenuTexts) / sizeof(kMenuTexts[0]));
  SetButtonText(kSoftKeyMenu, kStringMenu);
  SetButtonText(kSoftKeyLeft, kStringBack);
  leftKeyText_ = kStringBack;
  // If this fails, popup_ stays null and ShowNavigationPopup does nothing.
  popup_ = CreatePopupMenu();
  // The icon buttons came after the first refresh: they take their states.
  Refresh();
  return true;
}

void ReaderSoftKeyBar::SetMode(uint32_t mode) {
  // Any value other than 1 or 2 becomes 0: SetMode(5) gives mode 0.
  mode_ = mode == 1 ? 1 : mode == 2 ? 2 : 0;
  Refresh();
}

void ReaderSoftKeyBar::Refresh() {
  RebuildIfNeeded();
  AppFrameView* view = View();
  const Preferences* preferences = controller_ != nullptr ? controller_->preferences() : nullptr;
  // With no view the page is 0, so neither firstPage nor lastPage holds.
  const int32_t page = view != nullptr ? view->GetCurrentPageNumber() : 0;
  const bool firstPage = page == 1;
  // lastPage needs a view; a page equal to GetPageCount marks it.
  const bool lastPage = view != nullptr && page == view->GetPageCount();
  HMENU menu = GetSubMenu(kSoftKeyMenu);
  // The check marks are touched only when preferences exist.
  if (preferences != nullptr) {
    ::CheckMenuItem(menu, 40084, MF_BYCOMMAND | (preferences->fullScreen != 0 ? MF_CHECKED : MF_UNCHECKED));
    ::CheckMenuItem(menu, 40172, MF_BYCOMMAND | (preferences->showProgressBar != 0 ? MF_CHECKED : MF_UNCHECKED));
  }
  // The bookmark button and Menu item say what a tap on them would do.
  const int32_t marked = view != nullptr && view->CurrentPageHasBookmark() ? 1 : 0;
  // bookmarkShown_ starts at -1, so the first refresh always sets the image and text; after that,
  // only a change is sent.
  if (marked != bookmarkShown_) {
    bookmarkShown_ = marked;
    const uint32_t text = marked != 0 ? kStringRemoveBookmark : kStringAddBookmark;
    SetButtonImage(kBookmarkItem, kBookmarkImage, marked != 0 ? 220 : 202, text);
    // The identifiers are narrowed to the entry's 16-bit fields.
    const MenuTextEntry entry{static_cast<uint16_t>(kBookmarkItem), static_cast<uint16_t>(text), 0};
    SetMenuItemTexts(menu, &entry, 1);
  }
  // Without preferences every bit is 0 and every button is hidden, while the Menu items still
  // follow `greyed` and the mode.
  const uint32_t toolbarBits = preferences != nullptr ? preferences->toolbarBits : 0;
  bool bookmarkGreyed = false;
  for (const Availability& row : kAvailability) {
    CommandId command = CommandId::kNone;
    bool greyed = false;
    // The view greys only the rows that have a command in kCommandTable; 40086 has none, so only
    // the mode can grey it.
    if (CommandOf(row.command, &command)) greyed = view != nullptr && !view->IsCommandEnabled(ToUint(command));
    // Prev is greyed on page 1 and Next on the last page, even when the view enables them.
    if (row.command == 50067 && firstPage) greyed = true;
    if (row.command == 50066 && lastPage) greyed = true;
    // Remembered for the mode-1 pass below, which must not re-enable a greyed bookmark item.
    if (row.command == kBookmarkItem) bookmarkGreyed = greyed;
    const bool applies = (mode_ & row.modes) != 0;
    SetButtonState(row.command, (toolbarBits & row.preferenceBit) != 0 && applies, greyed);
    EnableMenuItem(menu, row.command, MF_BYCOMMAND | (!greyed && applies ? MF_ENABLED : MF_GRAYED));
  }
  // Runs after the loop, so in reading mode these items end up enabled whatever the loop set,
  // except the greyed bookmark item.
  if (mode_ == 1) {
    // "Add bookmark" stays greyed where no bookmark can be kept (a page
    // without a side file, such as a script page): there it would do
    // nothing.
    for (uint32_t item : {40078u, 40079u, 40080u, 40081u}) {
      if (item == kBookmarkItem && bookmarkGreyed) continue;
      EnableMenuItem(menu, item, MF_BYCOMMAND | MF_ENABLED);
    }
  }
  // The left key reads Back when the view enables command 23, and Library otherwise, including
  // when there is no view.
  const uint32_t leftText = view != nullptr && view->IsCommandEnabled(23) ? kStringBack : kStringLibrary;
  // leftKeyText_ starts as kStringBack in Create, matching the text set there, so only a real
  // change is sent.
  if (leftText != leftKeyText_) {
    leftKeyText_ = leftText;
    SetButtonText(kSoftKeyLeft, leftText);
  }
}

void ReaderSoftKeyBar::OnMenuOpening(HMENU menu) {
  // Only the Menu key's own menu triggers this; other menus opening are ignored.
  if (!visible() || menu == nullptr || menu != GetSubMenu(kSoftKeyMenu)) return;
  // The bar was last refreshed when the view changed, which may be before
  // the page was laid out (a reopened book is refreshed while its page is
  // still unknown, its range then running to the book's end): the
  // bookmark item says what it would do on the page shown now.
  Refresh();
  // Runs after Refresh so that Navigate is filled under the mode just applied.
  UpdateNavigationMenu();
}

void ReaderSoftKeyBar::FillNavigation(HMENU menu, bool alwaysSeparate) {
  // The two fixed entries always come first, whatever the guide holds.
  EmptyReaderMenu(menu);
  AppendMenuW(menu, MF_STRING, 50019, ReaderTextOf(kStringStartReading));
  AppendMenuW(menu, MF_STRING, 40092, ReaderTextOf(kStringPageNumber));
  AppFrameView* view = View();
  const uint32_t count = view != nullptr ? view->GetGuideEntryCount() : 0;
  // With no guide entries and no forced separator, the menu keeps just the two fixed entries; the
  // pop-up passes true and always gets the separator.
  if (count == 0 && !alwaysSeparate) return;
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  // Entry n gets 51000 + n, capped at kMaxGuideEntryItems; an entry with no text, or one that
  // fails to convert, is skipped while the others keep their own n.
  for (uint32_t n = 0; n < count && n < kMaxGuideEntryItems; ++n) {
    SharedWideString target;
    if (!view->GetGuideEntryText(n, &target) || target.IsEmpty()) continue;
    EncodedString text;
    if (!text.FromWide(target.Chars(), static_cast<int32_t>(target.length))) continue;
    AppendMenuW(menu, MF_STRING, kGuideEntryIdBase + n, text.CStr());
  }
}

void ReaderSoftKeyBar::UpdateNavigationMenu() {
  // Takes the Navigate pop-up of the Menu by position; without one, nothing happens.
  HMENU navigate = ::GetSubMenu(GetSubMenu(kSoftKeyMenu), kNavigatePosition);
  if (navigate == nullptr) return;
  FillNavigation(navigate, false);
  // A page element's own page (mode 0: the word list, the search history)
  // has no pages to go to: its navigation items are greyed with the rest.
  if (mode_ == 0) {
    const int count = GetMenuItemCount(navigate);
    for (int i = 0; i < count; ++i) EnableMenuItem(navigate, static_cast<UINT>(i), MF_BYPOSITION | MF_GRAYED);
  }
}

void ReaderSoftKeyBar::ShowNavigationPopup() {
  // Nothing is shown without the pop-up or the bar window.
  if (popup_ == nullptr || window() == nullptr) return;
  FillNavigation(popup_, true);
  RECT button{};
  // The table-of-contents button's rectangle is in the bar's coordinates; adding the bar's screen
  // left places the pop-up over the button, bottom-aligned at the bar's top, so it rises above the
  // bar.
  SendMessageW(window(), TB_GETRECT, 50024, reinterpret_cast<LPARAM>(&button));
  RECT bar{};
  GetWindowRect(window(), &bar);
  // TPM_RETURNCMD makes the call return the chosen identifier (0 when dismissed) instead of
  // posting it, and that identifier then goes through OnCommand.
  const int id = TrackPopupMenuEx(popup_, TPM_RETURNCMD | TPM_BOTTOMALIGN, bar.left + button.left, bar.top,
                                  owner(), nullptr);
  if (id > 0) OnCommand(static_cast<uint32_t>(id));
}

void ReaderSoftKeyBar::Execute(CommandId command) {
  // Every command is passed to the controller with false as its second argument.
  if (controller_ != nullptr) controller_->ExecuteCommand(command, false);
}

bool ReaderSoftKeyBar::OnCommand(uint32_t id) {
  if (!visible()) return false;
  AppFrameView* view = View();
  // The view gets this identifier first, and the identifier then goes on to the checks below.
  if (id == ToUint(MenuItemId::kPassToView) && view != nullptr) view->PassBarCommand(id, 0, 0);
  // The posted message comes back later to the owner; the command itself is reported as not taken.
  if (id == ToUint(MenuItemId::kAutoscroll)) {
    // The window repaints first, then automatic scrolling turns.
    if (owner() != nullptr) PostMessageW(owner(), ToUint(PrivateMessage::kRepaintThenAutoscroll), 0, 0);
    return false;
  }
  // The entry count is checked again, since the guide may have changed since the menu was filled.
  if (id >= kGuideEntryIdBase && id < kGuideEntryIdBase + kMaxGuideEntryItems) {
    const uint32_t n = id - kGuideEntryIdBase;
    if (view == nullptr || n >= view->GetGuideEntryCount()) return false;
    view->OpenGuideEntry(n);
    return true;
  }
  // Same decoding for recent locations, over a fixed span of 1000 identifiers.
  if (id >= kRecentLocationIdBase && id < kRecentLocationIdBase + 1000) {
    const uint32_t n = id - kRecentLocationIdBase;
    if (view == nullptr || n >= view->GetRecentLocationCount()) return false;
    view->OpenRecentLocation(n);
    return true;
  }
  if (id == ToUint(MenuItemId::kNavigate)) {
    Execute(CommandId::kFirstPage);
    return true;
  }
  // With more than one guide entry the pop-up is offered; with one or none, the table-of-contents
  // command runs directly.
  if (id == 50024) {
    if (view != nullptr && view->GetGuideEntryCount() > 1) {
      ShowNavigationPopup();
    } else {
      Execute(CommandId::kTableOfContents);
    }
    return true;
  }
  CommandId command = CommandId::kNone;
  // Anything left over goes through the table, and an unknown identifier is not taken.
  if (!CommandOf(id, &command)) return false;
  Execute(command);
  return true;
}

bool ReaderSoftKeyBar::OnCommand(WPARAM wParam, LPARAM, LRESULT* out) {
  // The low word of wParam carries the command identifier; `*out` is written only when the bar
  // took it.
  if (!OnCommand(static_cast<uint32_t>(wParam & 0xFFFF))) return false;
  *out = 0;
  return true;
}

// A null text is stored as empty; the result is whether the conversion succeeded.
bool ReaderSoftKeyBar::SetFindText(const WCHAR* text) { return findText_.FromWide(text != nullptr ? text : u""); }

// Returns an empty string rather than null when no text was stored.
const WCHAR* ReaderSoftKeyBar::GetFindText() { return findText_.CStrOrEmpty(); }
