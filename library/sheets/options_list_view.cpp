// The options pages' list views over the platform's list-view messages.
#include "library/sheets/options_list_view.h"

#include "app/commands/action_table.h"
#include "foundation/system/window_utilities.h"
#include "platform/controls/list_view.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"

namespace options_list {

HIMAGELIST MakeIcons(HWND window, const uint32_t* icons, uint32_t count) {
  int32_t size = 0;
  // The icon size comes back from CreateIconImageList and is reused for every icon added.
  HIMAGELIST list = CreateIconImageList(window, static_cast<int32_t>(count), &size);
  if (list == nullptr) return nullptr;
  for (uint32_t i = 0; i < count; ++i) AddIconToImageList(list, icons[i], size);
  return list;
}

HIMAGELIST MakeActionIcons(HWND window) {
  uint32_t icons[kActionTableRows];
  // The upper 16 bits of each iconAndString hold the icon id; the lower 16 bits hold the string id
  // the Toolbar page shows.
  for (uint32_t i = 0; i < kActionTableRows; ++i) icons[i] = kActionTable[i].iconAndString >> 16;
  return MakeIcons(window, icons, kActionTableRows);
}

void Prepare(HWND list, HFONT font, HIMAGELIST icons, DWORD extendedStyle) {
  // A null list is ignored. The font and the image list are each applied only when given.
  if (list == nullptr) return;
  if (font != nullptr) SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (icons != nullptr) SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(icons));
  // Passing the style as both mask and value sets exactly those extended bits and leaves the
  // others unchanged.
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, extendedStyle, extendedStyle);
}

void AddColumn(HWND list, int column, int width) {
  LVCOLUMNW entry{};
  entry.mask = LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
  entry.fmt = LVCFMT_LEFT;
  entry.cx = width;
  entry.iSubItem = column;
  SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&entry));
}

void SetColumnWidth(HWND list, int column, int width) {
  SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), width);
}

void AddRow(HWND list, int row, const WCHAR* text, int image) {
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = row;
  // Null text becomes an empty string, so the row is still inserted.
  item.pszText = const_cast<LPWSTR>(text != nullptr ? text : u"");
  item.iImage = image;
  SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void SetText(HWND list, int row, int column, const WCHAR* text) {
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = const_cast<LPWSTR>(text != nullptr ? text : u"");
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void SetChecked(HWND list, int row, bool on) {
  LVITEMW item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  // The state image index 2 means checked and 1 means unchecked.
  item.state = INDEXTOSTATEIMAGEMASK(on ? 2 : 1);
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

bool IsChecked(HWND list, int row) {
  const LRESULT state = SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK);
  // The state image index sits in the state bits masked by LVIS_STATEIMAGEMASK, starting at bit
  // 12. Any value other than 2, including no state image, reads as unchecked.
  return ((static_cast<UINT>(state) & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

void FocusAndSelect(HWND list, int row) {
  LVITEMW item{};
  item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
  item.state = LVIS_FOCUSED | LVIS_SELECTED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

int SelectedRow(HWND list) {
  // Starting from -1 searches from the first row, and the result is -1 when no row is selected.
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

int RowCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

}  // namespace options_list
