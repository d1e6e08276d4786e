// The reading lists' list view: making it, its rows, and the empty list's
// line.
#include "library/sheets/reading_lists_view.h"

#include <new>

#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "foundation/system/window_utilities.h"
#include "foundation/wide_string/terminated_copy.h"
#include "platform/controls/list_view.h"
#include "platform/input/virtual_keys.h"
#include "platform/text_drawing/text.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

constexpr uint32_t kRowIcon = 217;
constexpr DWORD kNewPlatformBits = 0x30000000;
constexpr DWORD kOldPlatformBits = 0x10000000;
// The longest row text read back (a name longer than this is not a
// reading list anyone can have typed on the device).
constexpr uint32_t kLongestRowText = 0x10000;

// The list's procedure from before subclassing, one for every list Create subclasses.
// EmptyLineProc forwards every message to it.
WNDPROC g_listProcedure = nullptr;

// The list's own procedure, with the empty list's line drawn over it.
LRESULT EmptyLineProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  // The list paints itself first, and the empty line is then drawn over what it drew. Drawn before
  // this call, the line would be painted over.
  const LRESULT result = CallWindowProcW(g_listProcedure, list, message, wParam, lParam);
  // With any row, the message's result is passed back untouched.
  if (message == WM_PAINT && SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 0) {
    HDC dc = GetDC(list);
    if (dc != nullptr) {
      RECT client{};
      GetClientRect(list, &client);
      HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0));
      // The list's own font is used, so the line matches the rows. When the list has none, the
      // DC's default font stays and nothing needs restoring.
      HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
      SetTextColor(dc, 0);
      SetBkMode(dc, TRANSPARENT);
      const WCHAR* text = LoadLocalizedString(kStringNoReadingList);
      // A missing string draws nothing rather than passing null. -1 makes DrawTextW read up to the
      // terminator.
      DrawTextW(dc, text != nullptr ? text : u"", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      if (font != nullptr) SelectObject(dc, old);
      ReleaseDC(list, dc);
    }
  }
  return result;
}

// Platform versions below 4.20 know only the lower of the two top bits.
DWORD AdjustedExtendedStyle(DWORD style) {
  uint32_t major = 0;
  uint32_t minor = 0;
  // Example: version 4.10 gives 410 < 420, so both bits are cleared and only kOldPlatformBits is
  // set. When GetOsVersion fails, the style is kept as given.
  if (GetOsVersion(&major, &minor) && major * 100 + minor < 420) {
    return (style & ~kNewPlatformBits) | kOldPlatformBits;
  }
  return style;
}


}  // namespace

bool SameText(const SharedWideString& a, const SharedWideString& b) {
  // Lengths are compared first, so CompareTo only runs on non-empty strings of equal length. Two
  // empty strings are equal.
  return a.length == b.length && (a.length == 0 || a.CompareTo(b) == 0);
}

bool ReadingListView::Create(HWND dialog, int placeholderId, int listId, DWORD style, DWORD extendedStyle) {
  // The earlier list and image list are dropped first, so Create may be called again on the same
  // view.
  Destroy();
  HWND placeholder = GetDlgItem(dialog, placeholderId);
  RECT place{};
  // Without the placeholder, `place` stays all zeros and the list is made with no size at the
  // dialog's corner, until Place moves it.
  if (placeholder != nullptr && GetWindowRect(placeholder, &place)) {
    // The placeholder's screen rectangle becomes dialog client coordinates, which a child window
    // is made in.
    POINT corners[2] = {{place.left, place.top}, {place.right, place.bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    place = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    ShowWindow(placeholder, SW_HIDE);
  }
  // A tab stop in the placeholder's place among the controls, so that Tab
  // goes round the list and the controls beside it in their order on the
  // screen, and a sheet page shown gives the list the focus first.
  list_ = CreateWindowExW(0, u"SysListView32", u"", style | WS_TABSTOP, place.left, place.top,
                          place.right - place.left, place.bottom - place.top, dialog,
                          reinterpret_cast<HMENU>(static_cast<intptr_t>(listId)), nullptr, nullptr);
  // On failure the placeholder stays hidden.
  if (list_ == nullptr) return false;
  if (placeholder != nullptr) SetWindowPos(list_, placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  RECT client{};
  GetClientRect(list_, &client);
  // The single column starts as wide as the client area, and Place refits it after each move.
  column.cx = client.right - client.left;
  SendMessageW(list_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  int32_t size = 16;
  // `size` goes in as 16 and is passed by pointer. The icon is added at whatever size it then
  // holds.
  images_ = CreateIconImageList(list_, 1, &size);
  if (images_ != nullptr) {
    AddIconToImageList(images_, kRowIcon, size);
    SendMessageW(list_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images_));
  }
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(AdjustedExtendedStyle(extendedStyle)));
  WNDPROC own = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(list_, GWL_WNDPROC));
  // Subclassing happens once per procedure. A procedure that is already EmptyLineProc is not
  // saved, so g_listProcedure never points back at EmptyLineProc, which would loop forever.
  if (own != &EmptyLineProc) {
    g_listProcedure = own;
    SetWindowLongPtrW(list_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&EmptyLineProc));
  }
  return true;
}

void ReadingListView::Destroy() {
  if (list_ != nullptr) {
    // IsWindow skips a list already destroyed along with its dialog. The handle is cleared either
    // way.
    if (IsWindow(list_)) DestroyWindow(list_);
    list_ = nullptr;
  }
  if (images_ != nullptr) {
    ImageList_Destroy(images_);
    images_ = nullptr;
  }
}

int32_t ReadingListView::RowCount() const {
  return list_ != nullptr ? static_cast<int32_t>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

bool ReadingListView::RowText(int32_t row, SharedWideString* out) const {
  // Cleared first, so every false return leaves no text in `out`.
  out->Clear();
  if (list_ == nullptr || row < 0 || row >= RowCount()) return false;
  // Read into a buffer that grows until the whole text fits.
  for (uint32_t capacity = 64; capacity <= kLongestRowText; capacity *= 2) {
    WCHAR* buffer = new (std::nothrow) WCHAR[capacity];
    if (buffer == nullptr) return false;
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = buffer;
    item.cchTextMax = static_cast<int>(capacity);
    const LRESULT copied = SendMessageW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    // The copied count excludes the terminator, so a count of capacity - 1 may be cut short.
    // Example: with capacity 64, a 63-letter name copies 63, which is not below 63. The loop
    // retries at 128, where 63 < 127 is whole.
    const bool whole = copied >= 0 && static_cast<uint32_t>(copied) < capacity - 1;
    const bool ok = whole && out->FromChars(buffer, static_cast<uint32_t>(copied));
    delete[] buffer;
    // The buffer is freed before each larger try.
    if (whole) return ok;
  }
  return false;
}

bool ReadingListView::HasRow(const SharedWideString& text) const {
  const int32_t count = RowCount();
  for (int32_t row = 0; row < count; ++row) {
    SharedWideString rowText;
    // A row whose text cannot be read counts as no match.
    if (RowText(row, &rowText) && SameText(rowText, text)) return true;
  }
  return false;
}

int32_t ReadingListView::InsertRow(int32_t index, const SharedWideString& text, LPARAM parameter, int check) {
  if (list_ == nullptr) return -1;
  SharedWideString terminated;
  // The list view needs a terminated string. If no copy can be made, nothing is inserted.
  if (!TerminatedCopy(text, &terminated)) return -1;
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
  item.iItem = index;
  item.pszText = const_cast<WCHAR*>(terminated.Chars());
  item.lParam = parameter;
  item.iImage = 0;
  const int32_t row = static_cast<int32_t>(SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  // `check` fills the state image bits from bit 12 up: 1 shows the unchecked image and 2 the
  // checked one. 0 skips the call.
  if (row >= 0 && check != 0) {
    LVITEMW state{};
    state.stateMask = LVIS_STATEIMAGEMASK;
    state.state = static_cast<UINT>(check) << 12;
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
  }
  return row;
}

void ReadingListView::SetRowText(int32_t row, const SharedWideString& text) {
  SharedWideString terminated;
  if (list_ == nullptr || !TerminatedCopy(text, &terminated)) return;
  LVITEMW item{};
  item.iSubItem = 0;
  item.pszText = const_cast<WCHAR*>(terminated.Chars());
  SendMessageW(list_, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

LPARAM ReadingListView::RowParameter(int32_t row) const {
  if (list_ == nullptr) return 0;
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  return SendMessageW(list_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) != 0 ? item.lParam : 0;
}

void ReadingListView::SetRowParameter(int32_t row, LPARAM parameter) {
  if (list_ == nullptr) return;
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  item.lParam = parameter;
  SendMessageW(list_, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

bool ReadingListView::IsChecked(int32_t row) const {
  if (list_ == nullptr) return false;
  const LRESULT state = SendMessageW(list_, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK);
  // Only state image 2 counts as checked. 1 (unchecked) and 0 (no image) both answer false.
  return ((static_cast<UINT>(state) & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

void ReadingListView::DeleteRow(int32_t row) {
  if (list_ != nullptr) SendMessageW(list_, LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
}

void ReadingListView::SelectRow(int32_t row) {
  // A negative row, as SelectedRow answers when none is selected, is ignored.
  if (list_ == nullptr || row < 0) return;
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
  // FALSE asks for the whole row to be scrolled into view, not just part of it.
  SendMessageW(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

int32_t ReadingListView::SelectedRow() const {
  if (list_ == nullptr) return -1;
  // Searching from -1 finds the first selected row from the top, or gives -1 when there is none.
  return static_cast<int32_t>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

int32_t ReadingListView::FocusedRow() const {
  if (list_ == nullptr) return -1;
  return static_cast<int32_t>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

bool ReadingListView::FreeName(SharedWideString* out) const {
  const WCHAR* base = LoadLocalizedString(kStringMyReadingList);
  SharedWideString first(base != nullptr ? base : u"");
  // Example: with rows "name" and "name1", the base is taken and n = 1 is taken, so "name2" is
  // answered.
  if (!HasRow(first)) {
    out->Assign(first);
    return true;
  }
  // The loop ends only when n wraps round to 0, after every 32-bit number has been tried. A failed
  // append gives false at once.
  for (uint32_t n = 1; n != 0; ++n) {
    SharedWideString candidate;
    if (!candidate.Append(first) || !candidate.AppendUnsigned(n)) return false;
    if (!HasRow(candidate)) {
      out->Assign(candidate);
      return true;
    }
  }
  return false;
}

void ReadingListView::AllowLabelEditing(bool on) {
  if (list_ == nullptr) return;
  const LONG_PTR style = GetWindowLongPtrW(list_, GWL_STYLE);
  const LONG_PTR wanted = on ? (style | LVS_EDITLABELS) : (style & ~static_cast<LONG_PTR>(LVS_EDITLABELS));
  // The style is written only when the bit actually changes.
  if (wanted != style) SetWindowLongPtrW(list_, GWL_STYLE, wanted);
}

void ReadingListView::EditLabel(int32_t row) {
  if (list_ != nullptr) SendMessageW(list_, LVM_EDITLABELW, static_cast<WPARAM>(row), 0);
}

HWND ReadingListView::LabelEditor() const {
  return list_ != nullptr ? reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETEDITCONTROL, 0, 0)) : nullptr;
}

void ReadingListView::FinishLabelEdit() {
  HWND editor = LabelEditor();
  // The key goes to the edit control, not the list. With no edit running, nothing is sent.
  if (editor != nullptr) SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
}

void ReadingListView::Place(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (list_ == nullptr) return;
  // A reversed rectangle gives zero width or height instead of a negative size.
  MoveWindow(list_, left, top, right > left ? right - left : 0, bottom > top ? bottom - top : 0, TRUE);
  RECT client{};
  GetClientRect(list_, &client);
  // The column is refitted to the new client width, so it stays as wide as the list.
  SendMessageW(list_, LVM_SETCOLUMNWIDTH, 0, client.right - client.left);
}
