// SoftKeyBar: the platform menu bar, its keys, menus and icon buttons.
#include "library/bars/soft_key_bar.h"

#include <new>

#include "app/controller/application_controller.h"
#include "app/preferences/preferences.h"
#include "foundation/language/localized_strings.h"
#include "library/bars/soft_key_ids.h"
#include "platform/controls/toolbar.h"
#include "platform/resources/resources.h"
#include "platform/shell_windows/menu_bar.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

// The bit of the preferences' toolbarBits that IsPlainSoftKeyStyle tests; when it is set, the bar
// keeps plain keys and gets no icon buttons.
constexpr uint32_t kPlainSoftKeysBit = 0x200000;

// Gives the major version, or 0 when GetOsVersion fails, so a failed query counts as an old
// platform in the version checks below.
uint32_t PlatformMajorVersion() {
  uint32_t major = 0;
  uint32_t minor = 0;
  return GetOsVersion(&major, &minor) ? major : 0;
}

// Never returns null: id 0 and an id the string table lacks both give an empty text, so callers
// can pass the result straight to toolbar and menu calls.
const WCHAR* TextOf(uint32_t stringId) {
  if (stringId == 0) return u"";
  const WCHAR* text = LoadLocalizedString(stringId);
  return text != nullptr ? text : u"";
}

}  // namespace

// The image list is detached from the toolbar before it is destroyed, so the toolbar never holds a
// destroyed list; the windows go next, and the tooltip array last.
SoftKeyBar::~SoftKeyBar() {
  if (images_ != nullptr) {
    if (bar_ != nullptr && IsWindow(bar_)) SendMessageW(bar_, TB_SETIMAGELIST, 0, 0);
    ImageList_Destroy(images_);
  }
  if (bar_ != nullptr && IsWindow(bar_)) {
    // The bar's handle is the toolbar inside the shell's frame: the frame
    // goes with it, or every bar made and destroyed would leave one behind.
    HWND frame = GetParent(bar_);
    DestroyWindow(bar_);
    // Comparing with owner_ keeps a bar whose parent is the owner itself from destroying the
    // owner's window.
    if (frame != nullptr && frame != owner_ && IsWindow(frame)) DestroyWindow(frame);
  }
  delete[] tooltips_;
}

void SoftKeyBar::Show(bool on) {
  ShowWindow(bar_, on ? SW_SHOW : SW_HIDE);
  // visible_ records the last request made through Show, not the window's own state.
  visible_ = on ? 1 : 0;
}

bool SoftKeyBar::Create(HWND owner, uint32_t barId, ApplicationController* controller) {
  owner_ = owner;
  controller_ = controller;
  bar_ = CreateMenuBarFor(owner, barId);
  if (bar_ == nullptr) return false;
  // A new bar starts hidden until Show(true).
  Show(false);
  return true;
}

bool SoftKeyBar::CreateEmpty(HWND owner) {
  owner_ = owner;
  // controller_ is left unset here, so IsPlainSoftKeyStyle answers false and RebuildIfNeeded does
  // nothing for such a bar.
  bar_ = CreateMenuBarFor(owner, 0);
  return bar_ != nullptr;
}

HMENU SoftKeyBar::GetSubMenu(uint32_t button) const {
  if (bar_ == nullptr) return nullptr;
  // The result is passed straight to the menu calls below; when it is null, those calls fail and
  // change nothing.
  return reinterpret_cast<HMENU>(SendMessageW(bar_, SHCMBM_GETSUBMENU, 0, static_cast<LPARAM>(button)));
}

void SoftKeyBar::SetButtonText(uint32_t button, uint32_t stringId) {
  const WCHAR* text = TextOf(stringId);
  TBBUTTONINFOW info{};
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_TEXT;
  info.pszText = const_cast<LPWSTR>(text);
  SendMessageW(bar_, TB_SETBUTTONINFOW, button, reinterpret_cast<LPARAM>(&info));
  HMENU menu = GetSubMenu(button);
  // An item of that identifier in the key's menu (there is rarely one).
  if (menu != nullptr) ModifyMenuW(menu, button, MF_BYCOMMAND | MF_STRING, button, text);
}

bool SoftKeyBar::CheckMenuItem(uint32_t button, uint32_t item, bool on) {
  // The platform call answers the previous state, or 0xFFFFFFFF for a missing item; a missing item
  // therefore reads as not checked before.
  const DWORD before = ::CheckMenuItem(GetSubMenu(button), item, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
  return before != 0xFFFFFFFFu && (before & MF_CHECKED) != 0;
}

void SoftKeyBar::CheckRadioItem(uint32_t button, uint32_t first, uint32_t last, uint32_t item) {
  CheckMenuRadioItem(GetSubMenu(button), first, last, item, MF_BYCOMMAND);
}

bool SoftKeyBar::InsertMenuItem(uint32_t button, uint32_t position, uint32_t item, const WCHAR* text) {
  // position counts items in the menu, not command ids: position 0 puts the new item first.
  return InsertMenuW(GetSubMenu(button), position, MF_BYPOSITION | MF_STRING, item, text) != FALSE;
}

bool SoftKeyBar::RemoveMenuItem(uint32_t button, uint32_t item) {
  return RemoveMenu(GetSubMenu(button), item, MF_BYCOMMAND) != FALSE;
}

bool SoftKeyBar::InsertSeparator(uint32_t button, uint32_t position) {
  return InsertMenuW(GetSubMenu(button), position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr) != FALSE;
}

void SoftKeyBar::EnableCommand(uint32_t button, uint32_t item, bool on) {
  EnableMenuItem(GetSubMenu(button), item, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  EnableButton(item, on);
}

void SoftKeyBar::EnableButton(uint32_t id, bool on) {
  if (bar_ == nullptr) return;
  // Reading the state first means a refresh that asks for the current state sends no
  // TB_ENABLEBUTTON.
  const bool enabled = SendMessageW(bar_, TB_ISBUTTONENABLED, id, 0) != 0;
  if (enabled != on) SendMessageW(bar_, TB_ENABLEBUTTON, id, on ? 1 : 0);
}

void SoftKeyBar::SetButtonState(uint32_t id, bool visible, bool greyed) {
  if (bar_ == nullptr || IsPlainSoftKeyStyle()) return;
  // Hidden takes precedence over greyed: visible false with greyed true gives TBSTATE_HIDDEN.
  const LRESULT target = !visible ? TBSTATE_HIDDEN : greyed ? TBSTATE_INDETERMINATE : TBSTATE_ENABLED;
  const LRESULT now = SendMessageW(bar_, TB_GETSTATE, id, 0);
  // TB_GETSTATE answers -1 for an id with no button; the set is then sent anyway.
  if (now == -1 || now != target) SendMessageW(bar_, TB_SETSTATE, id, target);
}

void SoftKeyBar::SetButtonImage(uint32_t id, int32_t imageIndex, uint32_t iconId, uint32_t tooltipId) {
  if (bar_ == nullptr || IsPlainSoftKeyStyle() || images_ == nullptr || tooltips_ == nullptr) return;
  // A button that is not there has index -1: nothing is written then.
  const LRESULT index = SendMessageW(bar_, TB_COMMANDTOINDEX, id, 0);
  // The index must fall inside the array AddIconButtons sized to resourceButtons + rows: with 2
  // keys and 3 rows, indexes 0..4.
  if (index >= 0 && static_cast<uint64_t>(index) < tooltipCount_) {
    const WCHAR* text = TextOf(tooltipId);
    // Pointers are compared, not texts; TB_SETTOOLTIPS is sent again only when the pointer
    // differs.
    if (tooltips_[index] != text) {
      tooltips_[index] = text;
      SendMessageW(bar_, TB_SETTOOLTIPS, tooltipCount_, reinterpret_cast<LPARAM>(tooltips_));
    }
  }
  int32_t size = 0;
  HICON icon = LoadIconScaled(bar_, iconId, &size);
  if (icon == nullptr) return;  // a missing icon leaves the image as it was
  // ImageList_ReplaceIcon copies the icon, so this function's handle is destroyed right after.
  ImageList_ReplaceIcon(images_, imageIndex, icon);
  DestroyIcon(icon);
  // The button is pointed at the replaced slot so that the new image is drawn.
  SendMessageW(bar_, TB_CHANGEBITMAP, id, imageIndex);
}

bool SoftKeyBar::IsPlainSoftKeyStyle() const {
  // Version 4 and below, and an unknown version (0), never use the plain style, whatever the
  // preferences hold.
  if (controller_ == nullptr || PlatformMajorVersion() <= 4) return false;
  const Preferences* preferences = controller_->preferences();
  return preferences != nullptr && (preferences->toolbarBits & kPlainSoftKeysBit) != 0;
}

void SoftKeyBar::AddIconButtons(uint32_t resourceButtons, const IconButtonRow* table, uint32_t rows,
                                bool keepLeftKey) {
  // These are stored before any early return, so RebuildIfNeeded can later repeat the call with
  // the same arguments.
  resourceButtons_ = resourceButtons;
  table_ = table;
  rows_ = rows;
  keepLeftKey_ = keepLeftKey;
  if (bar_ == nullptr || IsPlainSoftKeyStyle()) return;
  if (!keepLeftKey) SetButtonState(kSoftKeyLeft, false, false);
  if (images_ != nullptr) {
    SendMessageW(bar_, TB_SETIMAGELIST, 0, 0);
    ImageList_Destroy(images_);
  }
  int32_t size = 0;
  images_ = CreateIconImageList(bar_, static_cast<int32_t>(rows), &size);
  SendMessageW(bar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_));
  // The toolbar lets go of the old array before it is freed.
  SendMessageW(bar_, TB_SETTOOLTIPS, 0, 0);
  // The toolbar holds the former array no more: it goes.
  delete[] tooltips_;
  tooltipCount_ = 0;
  // Zero-initialised, so the resource keys' slots stay null; if allocation fails, the count stays
  // 0 and no icon buttons are inserted.
  tooltips_ = new (std::nothrow) const WCHAR*[resourceButtons + rows]();
  if (tooltips_ == nullptr) return;
  tooltipCount_ = resourceButtons + rows;
  for (uint32_t i = 0; i < rows; ++i) {
    // Tooltip slot resourceButtons + i matches the insert position below, and icon i is appended
    // in the same order as iBitmap = i.
    tooltips_[resourceButtons + i] = TextOf(table[i].tooltip);
    AddIconToImageList(images_, table[i].icon, size);
    TBBUTTON button{};
    button.iBitmap = static_cast<int>(i);
    button.idCommand = static_cast<int>(table[i].command);
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = TBSTYLE_BUTTON;
    // -1: the button has no text label, only its icon.
    button.iString = -1;
    SendMessageW(bar_, TB_INSERTBUTTONW, resourceButtons + i, reinterpret_cast<LPARAM>(&button));
  }
  SendMessageW(bar_, TB_SETTOOLTIPS, tooltipCount_, reinterpret_cast<LPARAM>(tooltips_));
}

void SoftKeyBar::RebuildIfNeeded() {
  // Acts only on platform 5 and later, with a controller and a table recorded by AddIconButtons.
  if (controller_ == nullptr || bar_ == nullptr || PlatformMajorVersion() < 5 || IsPlainSoftKeyStyle()) return;
  if (table_ == nullptr) return;
  const LRESULT count = SendMessageW(bar_, TB_BUTTONCOUNT, 0, 0);
  // A button count equal to the resource keys means the icon buttons are gone (2 keys, count 2);
  // any other count leaves the bar as it is.
  if (count == static_cast<LRESULT>(resourceButtons_)) AddIconButtons(resourceButtons_, table_, rows_, keepLeftKey_);
}

void SoftKeyBar::EnableBookCommands(bool on) {
  HMENU menu = GetSubMenu(kSoftKeyMenu);
  const UINT flags = MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(menu, 40023, flags);
  EnableMenuItem(menu, 40025, flags);
  EnableMenuItem(menu, 40022, flags);
  // The library's icon buttons act on the selected book too.
  for (uint32_t id : {40024u, 40023u, 40022u}) {
    // Only ids that have a button on the bar (index 0 or more) are touched.
    if (SendMessageW(bar_, TB_COMMANDTOINDEX, id, 0) >= 0) EnableButton(id, on);
  }
}

void SoftKeyBar::SetMenuTexts(uint32_t button, const MenuTextEntry* table, uint32_t count) {
  SetMenuItemTexts(GetSubMenu(button), table, count);
}
