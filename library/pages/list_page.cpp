// The list page base: windows, header, rows, notifications (see
// list_page.h).
#include "library/pages/list_page.h"

#include "foundation/encoded_string/encoded_string.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "foundation/system/registry.h"
#include "foundation/system/window_utilities.h"
#include "platform/controls/list_view.h"
#include "platform/controls/notifications.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/control_classes.h"
#include "platform/dialogs/message_box.h"
#include "platform/gdi/display_metrics.h"
#include "platform/gdi/gdi.h"
#include "platform/input/device_input.h"
#include "platform/input/virtual_keys.h"
#include "platform/menus/menus.h"
#include "platform/text_drawing/text.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

constexpr const WCHAR* kPageClass = u"FAKE";
constexpr DWORD kHeaderStyle = 0x40003800;
constexpr DWORD kExtendedStyleOld = 0x10000060;
constexpr DWORD kExtendedStyleNew = 0x30000060;
// Size in characters of the fixed text buffers used below for button, menu item, cell and status
// texts.
constexpr uint32_t kTextCapacity = 128;

// Below 4.20 the platform tints even rows and takes the older extended
// list style.
bool PlatformBelow420() {
  uint32_t major = 0;
  uint32_t minor = 0;
  // If the version can't be read, the platform counts as new. For example, 4.10 is below, while
  // 4.20 and 5.0 are not.
  if (!GetOsVersion(&major, &minor)) return false;
  return major < 4 || (major == 4 && minor < 20);
}

// Reads the text of the item at a position, not a command id. out is emptied first, so a failed
// read leaves an empty string.
bool MenuItemText(HMENU menu, int32_t position, WCHAR* out, uint32_t capacity) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_TYPE;
  info.dwTypeData = out;
  info.cch = capacity;
  out[0] = 0;
  return GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) != 0;
}

bool IsSeparator(HMENU menu, int32_t position) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_TYPE;
  // An item that can't be read counts as a separator, so callers pass over it.
  if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) return true;
  return (info.fType & MFT_SEPARATOR) != 0;
}

// Builds an 8-point font at the screen's vertical DPI. At 96 DPI the height is -(8*96/72) = -10,
// negative so that it gives the character height. Without a screen DC, 96 DPI is assumed.
HFONT MakeFont(const WCHAR* face, bool bold) {
  LOGFONTW font{};
  HDC dc = GetDC(nullptr);
  const int dpi = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc != nullptr) ReleaseDC(nullptr, dc);
  font.lfHeight = -(8 * dpi / 72);
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  uint32_t i = 0;
  // The face name is copied with one place kept for the terminator, and a null face leaves the
  // name empty.
  for (; face != nullptr && face[i] != 0 && i + 1 < LF_FACESIZE; ++i) font.lfFaceName[i] = face[i];
  font.lfFaceName[i] = 0;
  return CreateFontIndirectW(&font);
}

// This is the list view's sort callback. It receives the two rows' item pointers and the value
// Sort packed: the key in the upper bits and the ascending flag in bit 0, so key 3 descending
// arrives as 6. The item is always asked for an ascending comparison, and the sign is flipped here
// for descending.
int CompareRows(LPARAM first, LPARAM second, LPARAM parameter) {
  const auto* a = reinterpret_cast<const ListItem*>(first);
  const auto* b = reinterpret_cast<const ListItem*>(second);
  const int32_t key = static_cast<int32_t>(parameter >> 1);
  const bool ascending = (parameter & 1) != 0;
  const int32_t result = a->Compare(*b, key, true);
  return ascending ? result : -result;
}

}  // namespace

// Once handed over, the menus belong to the page. The toolbar and the list are children of page_
// and are destroyed before it.
ListPage::~ListPage() {
  if (filterMenu_ != nullptr) DestroyMenu(filterMenu_);
  if (sortMenu_ != nullptr) DestroyMenu(sortMenu_);
  if (contextMenu_ != nullptr) DestroyMenu(contextMenu_);
  if (toolbar_ != nullptr && IsWindow(toolbar_)) DestroyWindow(toolbar_);
  if (list_ != nullptr && IsWindow(list_)) DestroyWindow(list_);
  if (page_ != nullptr && IsWindow(page_)) {
    // The stored pointer is cleared first, so messages arriving while the page window is destroyed
    // go to DefWindowProcW instead of to this object.
    SetWindowLongPtrW(page_, GWL_USERDATA, 0);
    DestroyWindow(page_);
  }
  if (images_ != nullptr) ImageList_Destroy(images_);
  if (boldFont_ != nullptr) DeleteObject(boldFont_);
  if (normalFont_ != nullptr) DeleteObject(normalFont_);
}

// This is the page window's procedure. At WM_CREATE it stores the ListPage pointer given to
// CreateWindowExW, and it later forwards the children's notifications and commands to that page.
// Unhandled WM_NOTIFY and WM_COMMAND messages return 0 instead of reaching the default procedure.
LRESULT ListPage::PageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return 0;
  }
  auto* page = reinterpret_cast<ListPage*>(GetWindowLongPtrW(window, GWL_USERDATA));
  if (page != nullptr) {
    LRESULT result = 0;
    if (message == WM_NOTIFY) {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (page->OnNotify(static_cast<uint32_t>(header->idFrom), header, &result)) return result;
      return 0;
    }
    if (message == WM_COMMAND) {
      // Only the low word, the control or menu id, is passed on.
      if (page->OnCommand(static_cast<uint32_t>(wParam & 0xFFFF), &result)) return result;
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT ListPage::ListProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // This subclasses the list view, and the page is found through the parent window's stored
  // pointer.
  auto* page = reinterpret_cast<ListPage*>(GetWindowLongPtrW(GetParent(window), GWL_USERDATA));
  if (page == nullptr || page->listProcedure_ == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // Tab moves into the header's drop-downs. When TabFromList declines, the list view gets the key
  // as usual.
  if (message == WM_KEYDOWN && wParam == VK_TAB && page->TabFromList(GetKeyState(VK_SHIFT) < 0)) return 0;
  const LRESULT result = CallWindowProcW(page->listProcedure_, window, message, wParam, lParam);
  // The empty-list text is drawn after the list's own painting, so the list does not paint over
  // it.
  if (message == WM_PAINT) page->DrawEmptyText();
  return result;
}

LRESULT ListPage::HeaderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* page = reinterpret_cast<ListPage*>(GetWindowLongPtrW(GetParent(window), GWL_USERDATA));
  if (page == nullptr || page->headerProcedure_ == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // Inside the header, Tab steps between the drop-downs and Escape hands focus back to the list.
  if (message == WM_KEYDOWN && wParam == VK_TAB && page->TabFromHeader(GetKeyState(VK_SHIFT) < 0)) return 0;
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE && page->list_ != nullptr) {
    SetFocus(page->list_);
    return 0;
  }
  return CallWindowProcW(page->headerProcedure_, window, message, wParam, lParam);
}

namespace {

// The header's drop-down buttons in their order, by index.
int32_t HeaderDropDowns(HWND toolbar, int32_t* out, int32_t capacity) {
  // Only enabled, visible drop-down buttons count, so the title button is never a Tab stop. The
  // scan stops once capacity indexes are found.
  int32_t found = 0;
  const int32_t count = static_cast<int32_t>(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
  for (int32_t i = 0; i < count && found < capacity; ++i) {
    TBBUTTON button{};
    if (!SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button))) continue;
    if ((button.fsStyle & TBSTYLE_DROPDOWN) != 0 && (button.fsState & TBSTATE_ENABLED) != 0 &&
        (button.fsState & TBSTATE_HIDDEN) == 0)
      out[found++] = i;
  }
  return found;
}

}  // namespace

bool ListPage::TabFromList(bool backward) {
  // Returns false, leaving Tab to the list, when the header is missing or hidden or has no
  // drop-downs. Tab lights the first drop-down and Shift+Tab the last, and the hot item marks the
  // keyboard's place.
  if (toolbar_ == nullptr || !IsWindowVisible(toolbar_)) return false;
  int32_t buttons[3];
  const int32_t count = HeaderDropDowns(toolbar_, buttons, 3);
  if (count == 0) return false;
  SendMessageW(toolbar_, TB_SETHOTITEM, static_cast<WPARAM>(buttons[backward ? count - 1 : 0]), 0);
  SetFocus(toolbar_);
  return true;
}

// Moves the hot item one drop-down on. For example, with filter at index 0 and sort at 2, Tab from
// filter lights sort, and a second Tab runs past the end and returns focus to the list. With no
// drop-down hot, focus also goes back to the list.
bool ListPage::TabFromHeader(bool backward) {
  int32_t buttons[3];
  const int32_t count = HeaderDropDowns(toolbar_, buttons, 3);
  const int32_t hot = static_cast<int32_t>(SendMessageW(toolbar_, TB_GETHOTITEM, 0, 0));
  int32_t at = -1;
  for (int32_t i = 0; i < count; ++i)
    if (buttons[i] == hot) at = i;
  const int32_t next = at < 0 ? -1 : at + (backward ? -1 : 1);
  if (next >= 0 && next < count) {
    SendMessageW(toolbar_, TB_SETHOTITEM, static_cast<WPARAM>(buttons[next]), 0);
    return true;
  }
  // Past either end: back to the list.
  if (list_ != nullptr) SetFocus(list_);
  // Tab is always consumed here, so the toolbar's own procedure never sees it.
  return true;
}

bool ListPage::Create() {
  // Calling this again once the page exists does nothing. The header is added afterwards by
  // CreateHeader.
  if (page_ != nullptr) return true;
  WNDCLASSW pageClass{};
  pageClass.lpfnWndProc = &ListPage::PageProcedure;
  pageClass.lpszClassName = kPageClass;
  // White under the one-pixel strip between the header and the list, or the
  // strip keeps whatever a sheet or menu left on the screen there.
  pageClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RegisterClassW(&pageClass);  // an existing registration is as good
  // this is the creation parameter that PageProcedure stores at WM_CREATE. The window starts
  // hidden and zero-sized until Show and Layout run.
  page_ = CreateWindowExW(0, kPageClass, u"", WS_CHILD, 0, 0, 0, 0, owner_, nullptr, nullptr, this);
  if (page_ == nullptr) return false;
  // The list's control id is baseId_, which OnNotify checks before it handles any list
  // notification.
  list_ = CreateWindowExW(0, WC_LISTVIEWW, u"",
                          WS_CHILD | WS_BORDER | WS_VSCROLL | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
                              LVS_SHOWSELALWAYS,
                          0, 0, 0, 0, page_, reinterpret_cast<HMENU>(static_cast<uintptr_t>(baseId_)), nullptr,
                          nullptr);
  if (list_ == nullptr) return false;
  if (images_ != nullptr && ImageList_GetImageCount(images_) > 0) {
    SendMessageW(list_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images_));
  }
  tintEvenRows_ = PlatformBelow420();
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, tintEvenRows_ ? kExtendedStyleOld : kExtendedStyleNew);
  // The list starts with a single column for the titles, and SetDetailColumn adds the second one.
  LVCOLUMNW column{};
  column.mask = LVCF_FMT | LVCF_WIDTH;
  column.fmt = LVCFMT_LEFT;
  SendMessageW(list_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  // Subclassing comes last. The old procedure is kept in listProcedure_, which ListProcedure
  // checks for null and then forwards to.
  listProcedure_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&ListPage::ListProcedure)));
  return true;
}

// A null menu counts as empty, and GetMenuItemCount's -1 on failure passes through to the caller.
int32_t ListPage::MenuItemCount(HMENU menu) const { return menu != nullptr ? GetMenuItemCount(menu) : 0; }

// Cancel is the default button, so pressing Enter does not delete. A missing string is shown as
// empty text.
bool ListPage::ConfirmDeletion(uint32_t questionId) const {
  const WCHAR* question = LoadLocalizedString(questionId);
  const WCHAR* caption = LoadLocalizedString(kStringConfirmDeletion);
  return MessageBoxW(owner_, question != nullptr ? question : u"", caption != nullptr ? caption : u"",
                     MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) == IDOK;
}

bool ListPage::CreateHeader(HMENU filterMenu, HMENU sortMenu) {
  // The page takes ownership of both menus, and either one may be null.
  filterMenu_ = filterMenu;
  sortMenu_ = sortMenu;
  WCHAR filterText[kTextCapacity] = {};
  WCHAR sortText[kTextCapacity] = {};
  HMENU menus[2] = {filterMenu_, sortMenu_};
  WCHAR* texts[2] = {filterText, sortText};
  for (int i = 0; i < 2; ++i) {
    if (menus[i] == nullptr || MenuItemCount(menus[i]) <= 0) continue;
    // Each menu's first item, named by its command id, gets the radio mark, and its text becomes
    // that button's first label.
    const UINT first = GetMenuItemID(menus[i], 0);
    CheckMenuRadioItem(menus[i], first, first, first, MF_BYCOMMAND);
    MenuItemText(menus[i], 0, texts[i], kTextCapacity);
  }
  // As a child of the page, the toolbar sends its notifications to PageProcedure, which passes
  // them to OnNotify.
  toolbar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, u"", WS_CHILD | kHeaderStyle, 0, 0, 0, 0, page_,
                             reinterpret_cast<HMENU>(static_cast<uintptr_t>(baseId_ + kToolbarOffset)), nullptr,
                             nullptr);
  if (toolbar_ == nullptr) return false;
  SendMessageW(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(toolbar_, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  // There are at most three buttons: filter, title and sort.
  TBBUTTON buttons[3] = {};
  int count = 0;
  auto dropDown = [&](uint32_t id, WCHAR* text) {
    TBBUTTON& b = buttons[count++];
    b.iBitmap = -2;  // no image
    b.idCommand = static_cast<int>(baseId_ + id);
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE;
    b.iString = reinterpret_cast<intptr_t>(text);
  };
  static WCHAR emptyTitle[1] = {0};
  auto title = [&]() {
    TBBUTTON& b = buttons[count++];
    b.iBitmap = -2;
    b.idCommand = static_cast<int>(baseId_ + kTitleButtonOffset);
    // Without TBSTATE_ENABLED the title can't be pressed, and the indeterminate state draws it
    // greyed.
    b.fsState = TBSTATE_INDETERMINATE;
    b.fsStyle = TBSTYLE_AUTOSIZE;
    b.iString = reinterpret_cast<intptr_t>(emptyTitle);
  };
  // With both menus, the order is filter, title, sort. With no filter menu, including when neither
  // menu exists, it is title then sort, which keeps sort at the right edge. With only a filter
  // menu, the filter button stands alone.
  if (filterMenu_ != nullptr && sortMenu_ != nullptr) {
    dropDown(kFilterButtonOffset, filterText);
    title();
    dropDown(kSortButtonOffset, sortText);
  } else if (filterMenu_ == nullptr) {
    title();
    dropDown(kSortButtonOffset, sortText);
  } else {
    dropDown(kFilterButtonOffset, filterText);
  }
  SendMessageW(toolbar_, TB_ADDBUTTONSW, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buttons));
  // The toolbar is subclassed only after its buttons are in, and HeaderProcedure forwards to the
  // saved headerProcedure_.
  headerProcedure_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(toolbar_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&ListPage::HeaderProcedure)));
  // Autosizing gives the drop-downs their text widths first, and then the title takes whatever
  // remains.
  SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
  WidenTitleButton();
  return true;
}

void ListPage::SetContextMenu(HMENU menu) {
  // The page owns the context menu: the previous one is destroyed here, and the destructor frees
  // the last one.
  if (contextMenu_ != nullptr) DestroyMenu(contextMenu_);
  contextMenu_ = menu;
}

void ListPage::SetButtonText(uint32_t buttonId, const WCHAR* text) {
  if (toolbar_ == nullptr) return;
  TBBUTTONINFOW info{};
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_TEXT;
  info.pszText = const_cast<WCHAR*>(text);
  // buttonId is an offset, and baseId_ is added to it here to reach the toolbar command id.
  SendMessageW(toolbar_, TB_SETBUTTONINFOW, baseId_ + buttonId, reinterpret_cast<LPARAM>(&info));
  // The drop-down buttons size themselves to their text; the title takes
  // what they leave, so that "Sort by" stays whole at the right edge and
  // a tap at its usual place still meets it.
  WidenTitleButton();
}

void ListPage::SetTitleText(const WCHAR* text) { SetButtonText(kTitleButtonOffset, text); }

bool ListPage::ButtonText(uint32_t buttonId, WCHAR* out, int32_t capacity) const {
  // Unlike SetButtonText, this takes the full command id. TB_GETBUTTONINFOW returns -1 on failure,
  // which is why the test is >= 0.
  if (toolbar_ == nullptr || capacity <= 0) return false;
  out[0] = 0;
  TBBUTTONINFOW info{};
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_TEXT;
  info.pszText = out;
  info.cchText = capacity;
  return SendMessageW(toolbar_, TB_GETBUTTONINFOW, buttonId, reinterpret_cast<LPARAM>(&info)) >= 0;
}

void ListPage::SetHeaderButtonWidth(uint32_t id, int32_t width) {
  TBBUTTONINFOW info{};
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_SIZE;
  // id is a full command id, and the width is cut to a WORD.
  info.cx = static_cast<WORD>(width);
  SendMessageW(toolbar_, TB_SETBUTTONINFOW, id, reinterpret_cast<LPARAM>(&info));
}

// Sums the widths of every button except the title. The button at index apart is left out of the
// sum, and its width is written to apartWidth. For example, with filter 60 and sort 50 and apart
// at filter, it returns 50 and sets apartWidth to 60. With apart -1, apartWidth is never written.
int32_t ListPage::WidthBesideTitle(int32_t apart, int32_t* apartWidth) const {
  const uint32_t titleId = baseId_ + kTitleButtonOffset;
  int32_t others = 0;
  const int32_t count = static_cast<int32_t>(SendMessageW(toolbar_, TB_BUTTONCOUNT, 0, 0));
  for (int32_t i = 0; i < count; ++i) {
    TBBUTTON button{};
    SendMessageW(toolbar_, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
    if (static_cast<uint32_t>(button.idCommand) == titleId) continue;
    RECT r{};
    SendMessageW(toolbar_, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    if (i == apart) {
      *apartWidth = r.right - r.left;
    } else {
      others += r.right - r.left;
    }
  }
  return others;
}

// For example, on a page 240 wide with sort at 70 and the filter asking for 200, room is 240 - 70
// - 1 = 169. The filter is narrowed to 169 and the title is left 1 pixel.
void ListPage::FitFilterButton(int32_t pageWidth) {
  const uint32_t filterId = baseId_ + kFilterButtonOffset;
  const LRESULT filterIndex = SendMessageW(toolbar_, TB_COMMANDTOINDEX, filterId, 0);
  // Without a filter button there is nothing to fit.
  if (filterIndex < 0) return;
  // The width its text asks for first (0: measured by the toolbar).
  SetHeaderButtonWidth(filterId, 0);
  int32_t filter = 0;
  const int32_t others = WidthBesideTitle(static_cast<int32_t>(filterIndex), &filter);
  // A pixel is left for the title button, which takes what the others leave.
  const int32_t room = pageWidth - others - 1;
  // A filter that fits keeps its width, and it is not narrowed when the other buttons already fill
  // the page.
  if (filter > room && room > 0) SetHeaderButtonWidth(filterId, room);
}

// Runs after every change of text, font or size. For example, with a page 240 wide, filter 80 and
// sort 60, the title is set to 100. If the others fill the page, the title keeps its old width.
void ListPage::WidenTitleButton() {
  if (toolbar_ == nullptr || page_ == nullptr) return;
  RECT client{};
  GetClientRect(page_, &client);
  // A filter named by the user (a reading list's long name) would push
  // "Sort by" past the screen's edge, out of reach: it gives up the room.
  FitFilterButton(client.right - client.left);
  const uint32_t titleId = baseId_ + kTitleButtonOffset;
  if (SendMessageW(toolbar_, TB_COMMANDTOINDEX, titleId, 0) < 0) return;
  const int32_t others = WidthBesideTitle(-1, nullptr);
  const int32_t width = (client.right - client.left) - others;
  if (width <= 0) return;
  SetHeaderButtonWidth(titleId, width);
}

void ListPage::ApplyFont(const WCHAR* faceName) {
  // Both weights are made from the face. The list and header get the bold one, and the normal one
  // is only kept in normalFont_ here.
  HFONT normal = MakeFont(faceName, false);
  HFONT bold = MakeFont(faceName, true);
  if (list_ != nullptr && bold != nullptr) SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(bold), TRUE);
  if (toolbar_ != nullptr && bold != nullptr) {
    SendMessageW(toolbar_, WM_SETFONT, reinterpret_cast<WPARAM>(bold), TRUE);
  }
  // The old fonts are deleted only after the controls have been switched to the new ones, so no
  // control is left holding a deleted font.
  if (boldFont_ != nullptr) DeleteObject(boldFont_);
  if (normalFont_ != nullptr) DeleteObject(normalFont_);
  boldFont_ = bold;
  normalFont_ = normal;
  // The button texts are measured again in the new font.
  WCHAR text[kTextCapacity];
  for (uint32_t button : {kFilterButtonOffset, kSortButtonOffset}) {
    if (ButtonText(baseId_ + button, text, kTextCapacity)) SetButtonText(button, text);
  }
  // The toolbar then recomputes the button sizes, and the title is refitted to what is left.
  SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
  WidenTitleButton();
}

void ListPage::Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (page_ == nullptr) return;
  // Room for the soft-key bar: the platform answers the menu bar's height
  // already scaled to the screen's density.
  const int32_t margin = GetSystemMetrics(SM_CYMENU);
  const int32_t width = right - left;
  const int32_t height = bottom - top - margin;
  MoveWindow(page_, left, top, width, height > 0 ? height : 0, TRUE);
  int32_t header = 0;
  if (toolbar_ != nullptr) {
    RECT bar{};
    GetWindowRect(toolbar_, &bar);
    header = bar.bottom - bar.top;
    // The toolbar is raised one pixel so its top edge is hidden. The list starts one pixel below
    // it, over the page's white strip.
    MoveWindow(toolbar_, 0, -1, width, header, TRUE);
    WidenTitleButton();
  }
  // Redrawing stays off while the list and its columns resize, and a single full repaint follows.
  SetRedraw(false, false);
  const int32_t listHeight = height - header - 1;
  // The list is one pixel wider than the page, so its right border falls outside the page.
  MoveWindow(list_, 0, header + 1, width + 1, listHeight > 0 ? listHeight : 0, TRUE);
  RECT client{};
  GetClientRect(list_, &client);
  const int32_t w = client.right - client.left;
  if (detailColumn_ != 0) {
    // A third of the width, or what the longest detail ("13 months ago",
    // a size) needs to be read whole: the titles give up the room.
    int32_t first = (2 * w) / 3 - 5;
    int32_t second = w / 3 + 5;
    const int32_t needed = WidestDetailText();
    if (needed > second && needed < w) {
      second = needed;
      first = w - needed;
    }
    SendMessageW(list_, LVM_SETCOLUMNWIDTH, 0, first);
    SendMessageW(list_, LVM_SETCOLUMNWIDTH, 1, second);
  } else {
    SendMessageW(list_, LVM_SETCOLUMNWIDTH, 0, w);
  }
  SetRedraw(true, true);
}

// Measures each row's second-cell text in the list's font and adds the cell padding. An empty list
// or empty texts give 0, which Layout treats as needing no extra room.
int32_t ListPage::WidestDetailText() const {
  if (list_ == nullptr) return 0;
  const int32_t rows = Count();
  if (rows <= 0) return 0;
  HDC dc = GetDC(list_);
  if (dc == nullptr) return 0;
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(list_, WM_GETFONT, 0, 0));
  HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
  int32_t widest = 0;
  for (int32_t row = 0; row < rows; ++row) {
    WCHAR text[kTextCapacity] = {};
    LVITEMW item{};
    item.iSubItem = 1;
    item.pszText = text;
    item.cchTextMax = kTextCapacity;
    const int length = static_cast<int>(
        SendMessageW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    SIZE size{};
    if (length > 0 && GetTextExtentPoint32W(dc, text, length, &size) && size.cx > widest) widest = size.cx;
  }
  // The list view's own padding on both sides of a cell's text.
  const int32_t padding = 12 * GetDeviceCaps(dc, LOGPIXELSX) / 96;
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(list_, dc);
  return widest > 0 ? widest + padding : 0;
}

void ListPage::LayoutToOwner() {
  if (owner_ == nullptr) return;
  RECT client{};
  // The page fills the owner's whole client area.
  GetClientRect(owner_, &client);
  Layout(client.left, client.top, client.right, client.bottom);
}

// While its menu is open, the button shows the prompt string for that menu. TrackPopupMenuEx
// returns when the menu closes, and the item label kept beforehand is then put back.
void ListPage::RunDropDown(uint32_t buttonId) {
  const bool filter = buttonId == kFilterButtonOffset;
  HMENU menu = filter ? filterMenu_ : sortMenu_;
  if (menu == nullptr || toolbar_ == nullptr) return;
  WCHAR kept[kTextCapacity];
  ButtonText(baseId_ + buttonId, kept, kTextCapacity);
  EncodedString opening;
  LoadStringResourceInto(filter ? kStringFilterBy : kStringSortBy, &opening);
  SetButtonText(buttonId, opening.CStrOrEmpty());
  RECT bar{};
  GetWindowRect(toolbar_, &bar);
  const UINT align = filter ? TPM_LEFTALIGN : TPM_RIGHTALIGN;
  // The filter menu opens left-aligned at the header's left edge and the sort menu right-aligned
  // at its right edge, each one pixel above the header's bottom.
  TrackPopupMenuEx(menu, align | TPM_TOPALIGN, filter ? bar.left : bar.right, bar.bottom - 1, page_, nullptr);
  // A command picked in the menu goes to the page window, where OnCommand and MarkInMenu put the
  // picked item's label on the button.
  SetButtonText(buttonId, kept);
}

// If the command is in this menu, it becomes the only checked item and its text becomes the
// button's label. Otherwise this returns false, so SelectMenuCommand can try the other menu.
bool ListPage::MarkInMenu(HMENU menu, uint32_t buttonId, uint32_t command) {
  if (menu == nullptr) return false;
  const int32_t count = MenuItemCount(menu);
  for (int32_t i = 0; i < count; ++i) {
    if (IsSeparator(menu, i) || GetMenuItemID(menu, i) != command) continue;
    // One radio mark over the whole menu.
    for (int32_t j = 0; j < count; ++j) {
      if (!IsSeparator(menu, j)) CheckMenuItem(menu, static_cast<UINT>(j), MF_BYPOSITION | MF_UNCHECKED);
    }
    CheckMenuRadioItem(menu, static_cast<UINT>(i), static_cast<UINT>(i), static_cast<UINT>(i), MF_BYPOSITION);
    WCHAR text[kTextCapacity];
    if (MenuItemText(menu, i, text, kTextCapacity)) SetButtonText(buttonId, text);
    return true;
  }
  return false;
}

bool ListPage::SelectMenuCommand(uint32_t command) {
  // Command 0 clears every mark in both menus and reports false.
  if (command == 0) {
    for (HMENU menu : {filterMenu_, sortMenu_}) {
      const int32_t count = MenuItemCount(menu);
      for (int32_t j = 0; j < count; ++j) CheckMenuItem(menu, static_cast<UINT>(j), MF_BYPOSITION | MF_UNCHECKED);
    }
    return false;
  }
  // The filter menu is searched first, so a command found in both menus marks only the filter.
  return MarkInMenu(filterMenu_, kFilterButtonOffset, command) || MarkInMenu(sortMenu_, kSortButtonOffset, command);
}

LRESULT ListPage::ListCustomDraw(NMHDR* header) {
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
  if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  // Every row's cells are asked for: the tint and the derived pages'
  // drawing after a cell happen there.
  if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
  // Only on older platforms: even rows (0, 2, 4…) that are neither selected nor focused get the
  // tint as their text background.
  if (draw->nmcd.dwDrawStage == CDDS_SUBITEMPREPAINT && tintEvenRows_) {
    const int32_t row = static_cast<int32_t>(draw->nmcd.dwItemSpec);
    const UINT state = static_cast<UINT>(SendMessageW(list_, LVM_GETITEMSTATE, static_cast<WPARAM>(row),
                                                      LVIS_SELECTED | LVIS_FOCUSED));
    if (state == 0 && row % 2 == 0) draw->clrTextBk = kEvenRowTint;
  }
  return CDRF_NOTIFYPOSTPAINT;
}

bool ListPage::OnNotify(uint32_t controlId, NMHDR* header, LRESULT* result) {
  if (header == nullptr) return false;
  if (toolbar_ != nullptr && header->hwndFrom == toolbar_) {
    if (header->code == TBN_DROPDOWN) {
      const auto* drop = reinterpret_cast<const NMTOOLBARW*>(header);
      const uint32_t id = static_cast<uint32_t>(drop->iItem);
      if (id == baseId_ + kFilterButtonOffset || id == baseId_ + kSortButtonOffset) {
        // An arrow press is turned into the button's own command, so the arrow and the button open
        // the same menu through OnCommand.
        SendMessageW(page_, WM_COMMAND, id, reinterpret_cast<LPARAM>(toolbar_));
        *result = 0;
        return true;
      }
      return false;
    }
    if (header->code == NM_CUSTOMDRAW) {
      const auto* draw = reinterpret_cast<const NMCUSTOMDRAW*>(header);
      if (draw->dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
        return true;
      }
      const uint32_t id = static_cast<uint32_t>(draw->dwItemSpec);
      if (draw->dwDrawStage == CDDS_ITEMPREPAINT &&
          (id == baseId_ + kFilterButtonOffset || id == baseId_ + kSortButtonOffset)) {
        *result = 8;
        return true;
      }
    }
    return false;
  }
  // List notifications are handled only when they come from this page's own list, whose id is
  // baseId_.
  if (header->hwndFrom != list_ || controlId != baseId_) return false;
  switch (header->code) {
    case NM_GESTURE_CONTEXTMENU: {
      const auto* gesture = reinterpret_cast<const NMRGINFO*>(header);
      HMENU popup = contextMenu_ != nullptr ? GetSubMenu(contextMenu_, 0) : nullptr;
      // The context menu opens only while a row is selected, and the gesture is reported handled
      // either way.
      if (popup != nullptr && SelectedItem() != nullptr) {
        // The list gives the point in its own coordinates; the menu is
        // placed on the screen, under the stylus.
        POINT at = gesture->ptAction;
        ClientToScreen(list_, &at);
        TrackPopupMenuEx(popup, TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, page_, nullptr);
      }
      *result = 1;
      return true;
    }
    case LVN_KEYDOWN: {
      const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey;
      // Escape and Back go to OnBackKey, whose answer decides whether the key was handled. Other
      // keys pass on.
      if (key != VK_ESCAPE && key != VK_BACK) return false;
      *result = 0;
      return OnBackKey();
    }
    case LVN_ENDLABELEDITW:
      OnEndLabelEdit(header);
      *result = 0;
      return true;
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
      // Only changes that set some state report the selection; changes that only clear state are
      // ignored.
      if (change->uNewState != 0) OnSelectionChanged(SelectedItem());
      *result = 1;
      return true;
    }
    case LVN_ITEMCHANGING:
      // The selection is remembered before the change, so the click that follows can tell whether
      // its row was already selected.
      previousSelection_ = SelectedItem();
      *result = 0;
      return true;
    case NM_CUSTOMDRAW:
      *result = ListCustomDraw(header);
      return true;
    case NM_RCLICK:
      OnItemContext(SelectedItem());
      *result = 1;
      return true;
    case NM_CLICK:
    case NM_RETURN: {
      ListItem* item = SelectedItem();
      OnSelectionChanged(item);
      POINT point{0, 0};
      if (header->code == NM_CLICK) point = reinterpret_cast<const NMITEMACTIVATE*>(header)->ptAction;
      // wasSelected is true when the tapped row was selected before this tap. Return reports the
      // point 0,0.
      OnItemTap(item, item != nullptr && item == previousSelection_, point.x, point.y);
      // A tap on the row now selected changes nothing, so no item-changing
      // comes before it: it finds this row remembered.
      previousSelection_ = SelectedItem();
      *result = 1;
      return true;
    }
    case NM_DBLCLK:
      OnItemActivate(SelectedItem());
      *result = 1;
      return true;
    default:
      return false;
  }
}

bool ListPage::OnCommand(uint32_t command, LRESULT* result) {
  (void)result;
  // The drop-down buttons open their menus. Any other command is marked in the menus but still
  // reported as unhandled.
  if (command == baseId_ + kFilterButtonOffset || command == baseId_ + kSortButtonOffset) {
    RunDropDown(command - baseId_);
    return true;
  }
  SelectMenuCommand(command);
  return false;
}

// The base page does nothing on a tap.
void ListPage::OnItemTap(ListItem* item, bool wasSelected, int32_t x, int32_t y) {
  (void)item;
  (void)wasSelected;
  (void)x;
  (void)y;
}

// Shows or hides the page and its children and lays them out in the owner. Re-selecting the
// selected row scrolls it into view and reports it again through OnSelectionChanged.
void ListPage::Show(bool show) {
  shown_ = show;
  const int how = show ? SW_SHOW : SW_HIDE;
  if (page_ != nullptr) ShowWindow(page_, how);
  if (toolbar_ != nullptr) ShowWindow(toolbar_, how);
  if (list_ != nullptr) ShowWindow(list_, how);
  LayoutToOwner();
  ListItem* selected = SelectedItem();
  if (selected != nullptr) SelectItem(selected);
  if (show && list_ != nullptr) SetFocus(list_);
}

// The item's address is stored as the row's parameter and read back by ItemAt, IndexOf and
// CompareRows. The caller must keep the item alive while the row exists.
bool ListPage::AddItem(ListItem* item) {
  if (list_ == nullptr || item == nullptr) return false;
  EncodedString text;
  item->GetText(&text, 0);
  LVITEMW row{};
  row.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  // Past the end: the row goes last (without asking the list its count).
  row.iItem = INT32_MAX;
  row.pszText = const_cast<WCHAR*>(text.CStrOrEmpty());
  row.iImage = item->Icon();
  row.lParam = reinterpret_cast<LPARAM>(item);
  const int32_t index = static_cast<int32_t>(SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row)));
  if (index < 0) return false;
  // With a detail column, the second cell is filled from the same item's text for that column's
  // key.
  if (detailColumn_ != 0) {
    item->GetText(&text, detailColumn_);
    LVITEMW cell{};
    cell.iSubItem = 1;
    cell.pszText = const_cast<WCHAR*>(text.CStrOrEmpty());
    SendMessageW(list_, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&cell));
  }
  return true;
}

void ListPage::DeleteAll() {
  if (list_ != nullptr) SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
  // The remembered selection is cleared together with the rows.
  previousSelection_ = nullptr;
}

void ListPage::DeleteItem(int32_t index) {
  if (list_ == nullptr) return;
  // This check runs before the deletion, while the row can still be read.
  if (ItemAt(index) == previousSelection_) previousSelection_ = nullptr;
  SendMessageW(list_, LVM_DELETEITEM, static_cast<WPARAM>(index), 0);
}

int32_t ListPage::Count() const {
  return list_ != nullptr ? static_cast<int32_t>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

int32_t ListPage::SelectedIndex() const {
  if (list_ == nullptr) return -1;
  // Returns -1 when no row is selected.
  return static_cast<int32_t>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

ListItem* ListPage::SelectedItem() const { return ItemAt(SelectedIndex()); }

ListItem* ListPage::ItemAt(int32_t index) const {
  // A negative index gives null, and so does an index the list can't read.
  if (list_ == nullptr || index < 0) return nullptr;
  LVITEMW row{};
  row.mask = LVIF_PARAM;
  row.iItem = index;
  if (!SendMessageW(list_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&row))) return nullptr;
  return reinterpret_cast<ListItem*>(row.lParam);
}

// The row is found by its stored pointer, not by its text. The result is -1 if the item is absent.
int32_t ListPage::IndexOf(const ListItem* item) const {
  if (list_ == nullptr || item == nullptr) return -1;
  LVFINDINFOW find{};
  find.flags = LVFI_PARAM;
  find.lParam = reinterpret_cast<LPARAM>(item);
  return static_cast<int32_t>(
      SendMessageW(list_, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

bool ListPage::ItemRect(int32_t index, RECT* out) const {
  if (list_ == nullptr) return false;
  // LVM_GETITEMRECT reads the kind of rectangle from out->left.
  out->left = LVIR_BOUNDS;
  return SendMessageW(list_, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(out)) != 0;
}

bool ListPage::SubItemRect(int32_t index, int32_t column, RECT* out) const {
  if (list_ == nullptr) return false;
  // LVM_GETSUBITEMRECT reads the column from top and the kind of rectangle from left.
  out->top = column;
  out->left = LVIR_BOUNDS;
  return SendMessageW(list_, LVM_GETSUBITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(out)) != 0;
}

void ListPage::RedrawItem(int32_t index) {
  if (list_ != nullptr) SendMessageW(list_, LVM_REDRAWITEMS, static_cast<WPARAM>(index), index);
}

// The list is focused first. Then the row is selected and focused, scrolled fully into view (FALSE
// allows no partial view), and reported.
bool ListPage::SelectIndex(int32_t index) {
  if (list_ == nullptr || index < 0 || index >= Count()) return false;
  SetFocus(list_);
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
  SendMessageW(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
  OnSelectionChanged(ItemAt(index));
  return true;
}

bool ListPage::SelectItem(const ListItem* item) {
  const int32_t index = IndexOf(item);
  return index >= 0 && SelectIndex(index);
}

void ListPage::SetDetailColumn(int32_t key) {
  if (list_ == nullptr) return;
  // Key 0 removes the second column. Any other key adds the column if it is missing and refills
  // every row's second cell for that key.
  if (key == 0) {
    if (detailColumn_ != 0) SendMessageW(list_, LVM_DELETECOLUMN, 1, 0);
    detailColumn_ = 0;
    LayoutToOwner();
    return;
  }
  if (detailColumn_ == 0) {
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
    column.fmt = LVCFMT_RIGHT;
    column.iSubItem = 1;
    SendMessageW(list_, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
    // The key is set before the layout, so that the layout splits the width into two columns.
    detailColumn_ = key;
    LayoutToOwner();
  }
  detailColumn_ = key;
  EncodedString text;
  const int32_t count = Count();
  for (int32_t i = 0; i < count; ++i) {
    ListItem* item = ItemAt(i);
    if (item == nullptr) continue;
    item->GetText(&text, key);
    LVITEMW cell{};
    cell.iSubItem = 1;
    cell.pszText = const_cast<WCHAR*>(text.CStrOrEmpty());
    SendMessageW(list_, LVM_SETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&cell));
  }
  // The column's width follows its new texts.
  LayoutToOwner();
  const int32_t selected = SelectedIndex();
  if (selected >= 0) SendMessageW(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(selected), FALSE);
}

void ListPage::Sort(int32_t key, bool ascending) {
  if (list_ == nullptr || Count() == 0) return;
  // For example, key 2 ascending packs to (2 << 1) | 1 = 5. BeforeSort and AfterSort run around
  // the list's sort.
  const LPARAM parameter = (static_cast<LPARAM>(key) << 1) | (ascending ? 1 : 0);
  BeforeSort(key);
  SendMessageW(list_, LVM_SORTITEMS, static_cast<WPARAM>(parameter), reinterpret_cast<LPARAM>(&CompareRows));
  AfterSort();
  const int32_t selected = SelectedIndex();
  // The view scrolls to the selection only while the page is shown.
  if (shown_ && selected >= 0) SendMessageW(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(selected), FALSE);
}

void ListPage::SetRedraw(bool on, bool repaint) {
  if (list_ == nullptr) return;
  SendMessageW(list_, WM_SETREDRAW, on ? TRUE : FALSE, 0);
  // Turning redraw back on with repaint invalidates the whole list and erases its background.
  if (on && repaint) InvalidateRect(list_, nullptr, TRUE);
}

void ListPage::FocusIfShown() {
  if (shown_ && CanTakeFocus() && list_ != nullptr) SetFocus(list_);
}

void ListPage::DrawEmptyText() {
  // Draws only when the list has no rows: black text, centred on one line, in the list's font over
  // a transparent background.
  if (list_ == nullptr || Count() != 0) return;
  EncodedString text;
  if (!LoadStringResourceInto(kStringEmptyList, &text)) return;
  HDC dc = GetDC(list_);
  if (dc == nullptr) return;
  RECT client{};
  GetClientRect(list_, &client);
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(list_, WM_GETFONT, 0, 0));
  HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, 0x00000000);
  DrawTextW(dc, text.CStrOrEmpty(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(list_, dc);
}

// ---- ListStatusBar

void ListPage::LayoutAboveStatusBar(ListStatusBar* status, bool on, int32_t left, int32_t top, int32_t right,
                                    int32_t bottom) {
  // The area is remembered so that LayOutAgain can repeat this layout.
  laidArea_ = RECT{left, top, right, bottom};
  laidOut_ = true;
  // Without a visible bar, the list takes the whole area.
  if (!on || !status->visible()) {
    ListPage::Layout(left, top, right, bottom);
    return;
  }
  RECT bar{};
  GetWindowRect(status->window(), &bar);
  int32_t height = bar.bottom - bar.top;
  // A bar that has not been sized yet takes the menu bar's height.
  if (height <= 0) height = GetSystemMetrics(SM_CYMENU);
  uint32_t major = 0;
  uint32_t minor = 0;
  GetOsVersion(&major, &minor);
  // The platform answers the menu bar's height already scaled.
  const int32_t margin = GetSystemMetrics(SM_CYMENU) + (major >= 5 ? 1 : 0);
  // The bar sits just above the soft-key margin, which is one pixel taller from platform version 5
  // on.
  status->Move(left, bottom - margin - height, right - left, height);
  // The list's area ends the bar's height higher, and Layout then takes its own soft-key margin
  // off below that.
  ListPage::Layout(left, top, right, bottom - height);
}

void ListPage::LayOutAgain() {
  // This repeats the plain Layout with the remembered area, not the status-bar layout, and it does
  // nothing until LayoutAboveStatusBar has run once.
  if (laidOut_) Layout(laidArea_.left, laidArea_.top, laidArea_.right, laidArea_.bottom);
}

ListStatusBar::~ListStatusBar() {
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

bool ListStatusBar::Create(HWND parent) {
  if (window_ != nullptr) return true;
  // The bar is created once and hidden. Multi-part mode is turned on so that Arrange can split it
  // in two.
  window_ = CreateStatusWindowW(WS_CHILD, u"", parent, 0);
  if (window_ != nullptr) SendMessageW(window_, SB_SIMPLE, FALSE, 0);
  return window_ != nullptr;
}

namespace {

void CopyText(const WCHAR* text, WCHAR* out, uint32_t capacity) {
  uint32_t i = 0;
  for (; text != nullptr && text[i] != 0 && i < capacity; ++i) out[i] = text[i];
  out[i] = 0;
}

}  // namespace

void ListStatusBar::SetLeftText(const WCHAR* text) {
  CopyText(text, left_, kTextCapacity);
  Arrange();
}

void ListStatusBar::SetRightText(const WCHAR* text) {
  CopyText(text, right_, kTextCapacity);
  Arrange();
}

void ListStatusBar::Show(bool show) {
  visible_ = show;
  if (window_ != nullptr) ShowWindow(window_, show ? SW_SHOW : SW_HIDE);
}

int32_t ListStatusBar::Height() const {
  // Returns 0 when the bar is missing or hidden.
  if (window_ == nullptr || !visible_) return 0;
  RECT r{};
  GetWindowRect(window_, &r);
  return r.bottom - r.top;
}

void ListStatusBar::Move(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (window_ == nullptr) return;
  MoveWindow(window_, x, y, width, height, TRUE);
  Arrange();
}

void ListStatusBar::SetFont(HFONT font) {
  if (window_ != nullptr && font != nullptr) SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  Arrange();
}

// For example, a right text 50 pixels wide at 96 DPI has an inset of 2, making the right part 54.
// The left part's width is the client width less the borders and 54. The -1 stretches the second
// part to the right edge.
void ListStatusBar::Arrange() {
  if (window_ == nullptr) return;
  // The right part is as wide as its text; the left takes the rest.
  int32_t rightWidth = 0;
  HDC dc = GetDC(window_);
  if (dc != nullptr) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0));
    HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
    uint32_t n = 0;
    while (right_[n] != 0) ++n;
    SIZE size{};
    // The status control draws a part's text a little in from both of the
    // part's edges: that room is added, or the text's last letter is cut.
    if (n > 0 && GetTextExtentPoint32W(dc, right_, static_cast<int>(n), &size)) {
      const int inset = 2 * GetDeviceCaps(dc, LOGPIXELSX) / 96;
      rightWidth = size.cx + 2 * inset;
    }
    if (old != nullptr) SelectObject(dc, old);
    ReleaseDC(window_, dc);
  }
  int borders[3] = {0, 0, 0};
  SendMessageW(window_, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
  RECT client{};
  GetClientRect(window_, &client);
  const int32_t width = client.right - client.left;
  int leftWidth = width - 2 * borders[0] - borders[2] - rightWidth;
  if (leftWidth < 0) leftWidth = 0;
  int parts[2] = {leftWidth, -1};
  SendMessageW(window_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
  // Both parts are drawn without borders.
  SendMessageW(window_, SB_SETTEXTW, 0 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(left_));
  SendMessageW(window_, SB_SETTEXTW, 1 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(right_));
}
