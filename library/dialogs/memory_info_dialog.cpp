// The memory information dialog (see memory_info_dialog.h).
#include "library/dialogs/memory_info_dialog.h"

#include "app/controller/application_controller.h"
#include "browser/loader/book_entry.h"
#include "foundation/encoded_string/encoded_string.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "foundation/system/window_utilities.h"
#include "library/catalogue/book_catalogue.h"
#include "library/dialogs/window_text_width.h"
#include "platform/controls/list_view.h"
#include "platform/files/files.h"
#include "platform/memory/allocator.h"
#include "platform/resources/resources.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

constexpr WORD kMainMemoryIcon = 213;
constexpr WORD kCardIcon = 212;
constexpr int32_t kSideMargin = 3;

void AppendLocalized(EncodedString* text, uint32_t id) {
  for (const WCHAR* chars = LoadLocalizedString(id); chars != nullptr && *chars != 0; ++chars) text->AppendUnit(*chars);
}

void SetCell(HWND list, int row, int column, const WCHAR* text) {
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = const_cast<WCHAR*>(text);
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

MemoryInfoDialog::MemoryInfoDialog(ApplicationController* controller) : controller_(controller) {
  resourceId_ = kResource;
  titleId_ = kStringMemoryInfo;
}

MemoryInfoDialog::~MemoryInfoDialog() {
  if (catalogue_ != nullptr) catalogue_->RemoveListener(this);
  if (images_ != nullptr) ImageList_Destroy(images_);
  for (HFONT font : rowFonts_)
    if (font != nullptr) DeleteObject(font);
}

HFONT MemoryInfoDialog::RowFont(int narrower) {
  if (narrower < 0 || narrower > 1) return nullptr;
  if (rowFonts_[narrower] == nullptr)
    rowFonts_[narrower] = CreateUiFont(window_, narrower == 0 ? 0 : kSmallRowPoints, nullptr, false, false, true);
  return rowFonts_[narrower];
}

void MemoryInfoDialog::OnInitDialog() {
  catalogue_ = controller_ != nullptr ? controller_->catalogue() : nullptr;
  if (catalogue_ != nullptr && !catalogue_->AddListener(this)) catalogue_ = nullptr;
  for (int id : {kLocationLabel, kFreeLabel, kTotalLabel, kFreeLine, kBooksLine, kList}) SetControlFont(titleFont_, id);
  const struct {
    int id;
    uint32_t text;
  } headers[] = {{kLocationLabel, kStringLocation}, {kFreeLabel, kStringFreeSpace}, {kTotalLabel, kStringTotalSpace}};
  for (const auto& header : headers) {
    const WCHAR* text = LoadLocalizedString(header.text);
    SetControlText(header.id, text != nullptr ? text : u"");
  }
  HWND list = GetControl(kList);
  if (list == nullptr) return;
  const int icon = GetSystemMetrics(SM_CXSMICON) > 0 ? GetSystemMetrics(SM_CXSMICON) : 16;
  if (images_ != nullptr) ImageList_Destroy(images_);
  images_ = ImageList_Create(icon, icon, ILC_COLOR | ILC_MASK, 2, 0);
  if (images_ != nullptr) {
    for (WORD id : {kMainMemoryIcon, kCardIcon}) {
      HICON handle = LoadIconW(nullptr, MAKEINTRESOURCEW(id));
      if (handle == nullptr) continue;
      ImageList_AddIcon(images_, handle);  // the list keeps its own copy
      DestroyIcon(handle);
    }
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images_));
  }
  uint32_t major = 0;
  uint32_t minor = 0;
  GetOsVersion(&major, &minor);
  const LPARAM style = major * 100 + minor < 420 ? 0x10000022 : 0x30000022;
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style);
  RECT client{};
  GetClientRect(window_, &client);
  for (int column = 0; column < 3; ++column) {
    LVCOLUMNW info{};
    info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
    info.fmt = column == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT;
    info.cx = client.right / 3;
    info.iSubItem = column;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
  }
  Refill();
}

void MemoryInfoDialog::Refill() {
  HWND list = GetControl(kList);
  if (list == nullptr) return;
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  uint64_t freeSum = 0;
  uint64_t bookBytes = 0;
  uint32_t books = 0;
  if (catalogue_ != nullptr) {
    catalogue_->ScanAllLocations();
    const uint32_t count = catalogue_->LocationCount();
    for (uint32_t i = 0; i < count; ++i) {
      const StorageLocation* location = catalogue_->LocationAt(i);
      if (location == nullptr) continue;
      WCHAR* name = location->displayName.Duplicate(true);
      WCHAR* path = location->path.Duplicate(true);
      LVITEMW item{};
      item.mask = LVIF_TEXT | LVIF_IMAGE;
      item.iItem = static_cast<int>(i);
      item.pszText = name != nullptr ? name : const_cast<WCHAR*>(u"");
      item.iImage = location->card != 0 ? 1 : 0;
      const int row = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
      ULARGE_INTEGER toCaller{};
      ULARGE_INTEGER total{};
      ULARGE_INTEGER free{};
      if (row >= 0 && path != nullptr && GetDiskFreeSpaceExW(path, &toCaller, &total, &free)) {
        EncodedString text;
        text.FormatByteSize(free.QuadPart);
        SetCell(list, row, 1, text.CStrOrEmpty());
        text.FormatByteSize(total.QuadPart);
        SetCell(list, row, 2, text.CStrOrEmpty());
        freeSum += free.QuadPart;
      }
      DeviceFree(name);
      DeviceFree(path);
    }
    auto* catalogue = dynamic_cast<BookCatalogue*>(catalogue_);
    if (catalogue != nullptr) {
      bookBytes = catalogue->TotalSize();
      books = catalogue->AllEntries().CountValid();
    }
  }
  EncodedString line;
  line.FromWide(u"");
  AppendLocalized(&line, kStringTotalFreeOnDevice);
  line.AppendAscii(" : ");
  EncodedString size;
  size.FormatByteSize(freeSum);
  line.Append(size);
  SetControlText(kFreeLine, line.CStrOrEmpty());
  line.FromWide(u"");
  AppendLocalized(&line, kStringTotalUsedByEbooks);
  line.AppendAscii(" : ");
  size.FormatByteSize(bookBytes);
  line.Append(size);
  line.AppendAscii(" (");
  line.AppendNumber(books, 10);
  line.AppendAscii(books > 1 ? " eBooks)" : " eBook)");
  SetControlText(kBooksLine, line.CStrOrEmpty());
  // The totals' and the figures' room follows their new texts.
  RECT client{};
  GetClientRect(window_, &client);
  OnSize(client);
  SetFocus(list);
  LVITEMW state{};
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
}

void MemoryInfoDialog::OnSetFocus() { SetFocus(GetControl(kList)); }

namespace {

// The height a control needs for its own text, wrapped at `width`, in its
// font (at least one line).
int32_t WrappedHeight(HWND control, int32_t width) {
  const int length = GetWindowTextLengthW(control);
  WCHAR text[256] = {};
  GetWindowTextW(control, text, 256);
  HDC dc = GetDC(control);
  if (dc == nullptr) return 0;
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  RECT needed{0, 0, width, 0};
  if (length > 0) DrawTextW(dc, text, length < 255 ? length : 255, &needed, DT_WORDBREAK | DT_CALCRECT);
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(control, dc);
  const int32_t height = needed.bottom - needed.top;
  return height > metrics.tmHeight ? height : metrics.tmHeight;
}

// The widest cell of a column of the list in its font now, with the cell's
// padding; the first column's cells also count the room before the label
// (the row icon).
int32_t WidestCell(HWND list, int column) {
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  int32_t before = 0;
  if (column == 0 && rows > 0) {
    RECT bounds{};
    RECT label{};
    bounds.left = LVIR_BOUNDS;
    label.left = LVIR_LABEL;
    if (SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&bounds)) != 0 &&
        SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&label)) != 0)
      before = label.left - bounds.left;
  }
  int32_t widest = 0;
  for (int row = 0; row < rows; ++row) {
    WCHAR text[64] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    const int32_t width = TextWidthInWindowFont(list, text);
    if (width > widest) widest = width;
  }
  // The list pads a cell's text by 6 pixels at 96 dpi; 2 more to spare.
  return before + widest + (IsHighDpi(list) ? 16 : 8);
}

// The widest word of a label's text in its font now: a header label wraps
// between words, never inside one.
int32_t WidestWord(HWND label) {
  WCHAR text[64] = {};
  if (label == nullptr) return 0;
  GetWindowTextW(label, text, 64);
  int32_t widest = 0;
  for (int start = 0; text[start] != 0;) {
    int end = start;
    while (text[end] != 0 && text[end] != u' ') ++end;
    WCHAR word[64] = {};
    for (int i = start; i < end; ++i) word[i - start] = text[i];
    const int32_t width = TextWidthInWindowFont(label, word);
    if (width > widest) widest = width;
    start = text[end] == 0 ? end : end + 1;
  }
  return widest;
}

// The columns' widths for what they need: 44 %, 28 % and the rest of
// `listWidth`, unless a figure needs more (the figures are whole and the
// names' column gives up the room) or the names do (they take what the
// figures leave spare). False when the names' column is still short.
bool FitColumns(const int32_t needed[3], int32_t listWidth, int32_t widths[3]) {
  widths[0] = listWidth * 44 / 100;
  widths[1] = listWidth * 28 / 100 - 1;
  widths[2] = listWidth - widths[0] - widths[1] - 2;
  for (int column = 1; column < 3; ++column) {
    if (needed[column] > widths[column]) {
      widths[0] -= needed[column] - widths[column];
      widths[column] = needed[column];
    }
  }
  for (int column = 1; column < 3 && widths[0] < needed[0]; ++column) {
    const int32_t spare = widths[column] - needed[column];
    const int32_t taken = spare < needed[0] - widths[0] ? spare : needed[0] - widths[0];
    if (taken <= 0) continue;
    widths[column] -= taken;
    widths[0] += taken;
  }
  return widths[0] >= needed[0];
}

}  // namespace

void MemoryInfoDialog::OnSize(const RECT& client) {
  HWND list = GetControl(kList);
  HWND freeLine = GetControl(kFreeLine);
  HWND booksLine = GetControl(kBooksLine);
  if (list == nullptr || freeLine == nullptr || booksLine == nullptr) return;
  SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
  // The two totals at the bottom, each as tall as its text needs at the
  // dialog's width: on a narrow screen they wrap and are read whole.
  const int32_t booksHeight = WrappedHeight(booksLine, client.right);
  const int32_t booksTop = client.bottom - booksHeight;
  SetWindowPos(booksLine, nullptr, 0, booksTop, client.right, booksHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  const int32_t freeHeight = WrappedHeight(freeLine, client.right);
  const int32_t freeTop = booksTop - freeHeight;
  SetWindowPos(freeLine, nullptr, 0, freeTop, client.right, freeHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  const int32_t width = client.right - 2 * kSideMargin;
  // The rows and their header labels in the title font when the names,
  // the figures and the labels' words fit whole in it; on a narrow screen
  // ("Mémoire principale" beside two figures in 240 pixels) in a
  // normal-weight font, and then a smaller one, the first in which they do.
  const int labels[3] = {kLocationLabel, kFreeLabel, kTotalLabel};
  const int32_t listWidth = width - 2 * GetSystemMetrics(SM_CXBORDER);
  int32_t widths[3] = {};
  const HFONT fonts[3] = {titleFont_, RowFont(0), RowFont(1)};
  for (HFONT font : fonts) {
    if (font == nullptr) continue;
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (int id : labels) SetControlFont(font, id);
    int32_t needed[3];
    for (int column = 0; column < 3; ++column) {
      needed[column] = WidestCell(list, column);
      const int32_t word = WidestWord(GetControl(labels[column]));
      if (word > needed[column]) needed[column] = word;
    }
    if (FitColumns(needed, listWidth, widths)) break;
  }
  // The header labels sit over their columns (the first indented past the
  // row icon when its text still fits) and wrap when narrower than their
  // text; the list starts below the tallest.
  const RECT first = ClientRectOf(window_, GetControl(kLocationLabel));
  int32_t headerBottom = first.bottom;
  int32_t x = kSideMargin;
  for (int column = 0; column < 3; ++column) {
    HWND label = GetControl(labels[column]);
    if (label != nullptr) {
      WCHAR text[64] = {};
      GetWindowTextW(label, text, 64);
      int32_t indent = column == 0 ? 15 : 0;
      if (indent > 0 && TextWidthInWindowFont(label, text) > widths[column] - indent) indent = 0;
      const int32_t labelWidth = widths[column] - indent;
      const int32_t height = WrappedHeight(label, labelWidth);
      SetWindowPos(label, nullptr, x + indent, first.top, labelWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
      if (first.top + height > headerBottom) headerBottom = first.top + height;
    }
    x += widths[column];
  }
  const int32_t top = headerBottom;
  const int32_t bottom = freeTop - 3;
  SetWindowPos(list, nullptr, kSideMargin, top, width > 0 ? width : 0, bottom > top ? bottom - top : 0,
               SWP_NOZORDER | SWP_NOACTIVATE);
  for (int column = 0; column < 3; ++column)
    SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), widths[column]);
  SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(window_, nullptr, TRUE);
}
