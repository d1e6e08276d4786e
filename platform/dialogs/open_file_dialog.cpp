// The open-file dialog of open_file_dialog.h.
#include "platform/dialogs/open_file_dialog.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/combo_box.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/list_view.h"
#include "platform/core/device_profile.h"
#include "platform/dialogs/dialog_items.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/dialogs/system_texts.h"
#include "platform/files/device_root.h"
#include "platform/files/files.h"
#include "platform/gdi/gdi.h"
#include "platform/input/virtual_keys.h"
#include "platform/input_panel/input_panel.h"
#include "platform/modals/modal_loop.h"
#include "platform/system/system_parameters.h"
#include "platform/text_drawing/text.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"
#ifdef TESSALYN_TEST_HOOKS
#include "platform/modals/modal_hooks.h"
#endif

namespace {

// Error code of the last GetOpenFileNameW call on this thread, reset when a call starts and read
// by CommDlgExtendedError.
thread_local DWORD tLastError = 0;

// The filter list with its NULs shown as '|', read up to its double NUL
// (or a sane bound, for a list that never ends).
std::u16string FilterText(LPCWSTR filter) {
  // For example, "Text\0*.txt\0\0" gives "Text|*.txt"; a null filter gives an empty text.
  std::u16string text;
  if (filter == nullptr) return text;
  for (size_t i = 0; i < 4096; ++i) {
    if (filter[i] == 0) {
      if (filter[i + 1] == 0) break;
      text += u'|';
    } else {
      text += filter[i];
    }
  }
  return text;
}

// Writes the chosen path into the caller's buffers; false when it does not fit.
bool Deliver(OPENFILENAMEW* info, const std::u16string& path, DWORD filterIndex) {
  // The path needs room for its NUL as well: a 10-character path needs an nMaxFile of at least 11.
  if (info->lpstrFile == nullptr || path.size() + 1 > info->nMaxFile) {
    tLastError = FNERR_BUFFERTOOSMALL;
    if (info->lpstrFile != nullptr && info->nMaxFile >= 2) {
      // The device writes the size needed into the buffer's first word.
      info->lpstrFile[0] = static_cast<WCHAR>(path.size() + 1 > 0xFFFF ? 0xFFFF : path.size() + 1);
    }
    return false;
  }
  path.copy(info->lpstrFile, path.size());
  info->lpstrFile[path.size()] = 0;
  // For "\My Documents\a.txt" the last slash is at 13, so nFileOffset is 14; the dot is at 15, so
  // nFileExtension is 16. A dot before the name start does not count, and a name without one gets
  // the path's length, which points at the NUL.
  size_t slash = path.find_last_of(u'\\');
  size_t nameStart = slash == std::u16string::npos ? 0 : slash + 1;
  size_t dot = path.find_last_of(u'.');
  info->nFileOffset = static_cast<WORD>(nameStart);
  info->nFileExtension = static_cast<WORD>(dot != std::u16string::npos && dot > nameStart ? dot + 1 : path.size());
  if (info->lpstrFileTitle != nullptr && info->nMaxFileTitle > 0) {
    std::u16string name = path.substr(nameStart);
    // The title is cut to nMaxFileTitle - 1 characters so that its NUL always fits.
    size_t copied = name.size() < info->nMaxFileTitle - 1 ? name.size() : info->nMaxFileTitle - 1;
    name.copy(info->lpstrFileTitle, copied);
    info->lpstrFileTitle[copied] = 0;
  }
  // The index is 1-based, matching nFilterIndex.
  info->nFilterIndex = filterIndex;
  return true;
}

// Strings of different lengths are never equal, and only ASCII letters are folded, so accented
// letters must match exactly.
bool FoldedEqual(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i] >= u'a' && a[i] <= u'z' ? static_cast<char16_t>(a[i] - 32) : a[i];
    char16_t y = b[i] >= u'a' && b[i] <= u'z' ? static_cast<char16_t>(b[i] - 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

// These ids are given to the child controls as their menu ids.
constexpr int kFolderId = 1101;
constexpr int kTypeId = 1102;
constexpr int kListId = 1103;
// kMaxFiles caps the rows listed, and kMaxDepth caps how many folder levels below the chosen one
// are searched.
constexpr size_t kMaxFiles = 4000;
constexpr int kMaxDepth = 8;

// One open dialog's state, living on GetOpenFileNameW's stack. The window's GWL_USERDATA points to
// it so that the procedure can reach it, and that pointer is cleared before the window is
// destroyed.
struct FileDialog {
  OPENFILENAMEW* info = nullptr;
  HWND window = nullptr;
  HWND folders = nullptr;
  HWND types = nullptr;
  HWND list = nullptr;
  std::vector<std::u16string> folderPaths;
  std::vector<std::pair<std::u16string, std::u16string>> filters;  // name, patterns
  // The 1-based type in use, delivered as nFilterIndex when a file is chosen.
  DWORD filterIndex = 1;
  int rowHeight = 20;
  int labelWidth = 48;
  // Indexed by list row, because Fill inserts the rows in this order.
  std::vector<std::u16string> files;  // device paths of the listed rows
  // done ends the modal loop; chosen is set only when Deliver wrote a path into the caller's
  // buffers.
  bool done = false;
  bool chosen = false;
  std::u16string path;
};

// "Text\0*.txt\0All\0*\0\0" gives (Text, *.txt) and (All, *). A name with no pattern before the
// double NUL is dropped, and reading stops after 4096 characters.
std::vector<std::pair<std::u16string, std::u16string>> ReadFilters(LPCWSTR filter) {
  std::vector<std::pair<std::u16string, std::u16string>> pairs;
  if (filter == nullptr) return pairs;
  std::u16string parts[2];
  int part = 0;
  for (size_t i = 0; i < 4096; ++i) {
    if (filter[i] != 0) {
      parts[part] += filter[i];
      continue;
    }
    if (part == 1) {
      pairs.emplace_back(parts[0], parts[1]);
      parts[0].clear();
      parts[1].clear();
    }
    part = 1 - part;
    if (filter[i + 1] == 0) break;
  }
  return pairs;
}

// Upper-cases ASCII letters only, as FoldedEqual does.
char16_t Fold(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// A name against one pattern with * and ?, case-blind.
bool Matches(const std::u16string& name, size_t n, const std::u16string& pattern, size_t p) {
  // A star tries every split of the rest of the name in turn, recursing once per star. For "*.TXT"
  // against "a.txt", the split at 1 matches ".TXT" against ".txt".
  while (p < pattern.size()) {
    if (pattern[p] == u'*') {
      for (size_t k = n; k <= name.size(); ++k)
        if (Matches(name, k, pattern, p + 1)) return true;
      return false;
    }
    if (n >= name.size() || (pattern[p] != u'?' && Fold(pattern[p]) != Fold(name[n]))) return false;
    ++n;
    ++p;
  }
  // The pattern is used up, so the match holds only when the name is used up too.
  return n == name.size();
}

// Pieces are split at ';' and their leading spaces dropped, so "*.txt; *.doc" tries "*.txt" and
// then "*.doc". Empty pieces never match. The loop runs while start <= size so that the last piece
// is read; start then passes size and the loop ends.
bool MatchesAny(const std::u16string& name, const std::u16string& patterns) {
  size_t start = 0;
  while (start <= patterns.size()) {
    size_t end = patterns.find(u';', start);
    if (end == std::u16string::npos) end = patterns.size();
    std::u16string one = patterns.substr(start, end - start);
    while (!one.empty() && one.front() == u' ') one.erase(0, 1);
    if (!one.empty() && Matches(name, 0, one, 0)) return true;
    start = end + 1;
  }
  return false;
}

// The listing is depth-first: each folder's matching files come first, then its subfolders in
// sorted order. Nothing more is gathered past kMaxDepth levels or once kMaxFiles paths are held.
void Collect(const std::u16string& folder, const std::u16string& patterns, int depth,
             std::vector<std::u16string>* found) {
  if (depth > kMaxDepth || found->size() >= kMaxFiles) return;
  // The root "\" becomes an empty base, so its children read "\name" instead of "\\name".
  std::u16string base = folder == u"\\" ? std::u16string() : folder;
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW((base + u"\\*").c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::u16string> subFolders;
  do {
    std::u16string name = data.cFileName;
    // Inside the do-while, continue still reaches FindNextFileW, so skipping "." and ".." does not
    // end the search.
    if (name == u"." || name == u"..") continue;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) subFolders.push_back(base + u"\\" + name);
    else if (MatchesAny(name, patterns) && found->size() < kMaxFiles) found->push_back(base + u"\\" + name);
  } while (FindNextFileW(search, &data));
  FindClose(search);
  std::sort(subFolders.begin(), subFolders.end());
  for (const std::u16string& sub : subFolders) Collect(sub, patterns, depth + 1, found);
}

// The part after the last backslash, or the whole path when it has none.
std::u16string NameOf(const std::u16string& path) {
  size_t slash = path.find_last_of(u'\\');
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// The list is cleared first, so a folder or type selection that is out of range leaves it empty.
void Fill(FileDialog& dialog) {
  SendMessageW(dialog.list, LVM_DELETEALLITEMS, 0, 0);
  dialog.files.clear();
  int folder = static_cast<int>(SendMessageW(dialog.folders, CB_GETCURSEL, 0, 0));
  int type = static_cast<int>(SendMessageW(dialog.types, CB_GETCURSEL, 0, 0));
  if (folder < 0 || folder >= static_cast<int>(dialog.folderPaths.size())) return;
  if (type < 0 || type >= static_cast<int>(dialog.filters.size())) return;
  dialog.filterIndex = static_cast<DWORD>(type + 1);
  Collect(dialog.folderPaths[static_cast<size_t>(folder)], dialog.filters[static_cast<size_t>(type)].second, 0,
          &dialog.files);
  // A stable sort keeps files with equal names in the depth-first order in which Collect found
  // them.
  std::stable_sort(dialog.files.begin(), dialog.files.end(), [](const std::u16string& a, const std::u16string& b) {
    return NameOf(a) < NameOf(b);
  });
  for (size_t i = 0; i < dialog.files.size(); ++i) {
    std::u16string name = NameOf(dialog.files[i]);
    // The folder part, including its trailing backslash, shown in the second column.
    std::u16string where = dialog.files[i].substr(0, dialog.files[i].size() - name.size());
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    item.pszText = name.data();
    item.lParam = static_cast<LPARAM>(i);
    // The row the list returns is where the folder text goes.
    int row = static_cast<int>(SendMessageW(dialog.list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    LVITEMW sub{};
    sub.iSubItem = 1;
    sub.pszText = where.data();
    SendMessageW(dialog.list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
  }
}

void Choose(FileDialog& dialog, int row) {
  // Nothing is chosen once the dialog is done, so a later tap or key cannot overwrite the first
  // choice. A row of -1 from a tap outside the rows is ignored.
  if (dialog.done || row < 0 || row >= static_cast<int>(dialog.files.size())) return;
  dialog.path = dialog.files[static_cast<size_t>(row)];
  dialog.chosen = Deliver(dialog.info, dialog.path, dialog.filterIndex);
  // done is set even when Deliver fails, so a buffer that is too small closes the dialog with
  // chosen false and FNERR_BUFFERTOOSMALL recorded.
  dialog.done = true;
}

int SelectedRow(const FileDialog& dialog) {
  // The first selected row, or -1 when none is selected.
  return static_cast<int>(SendMessageW(dialog.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

FileDialog* DialogOf(HWND window) { return reinterpret_cast<FileDialog*>(GetWindowLongPtrW(window, GWL_USERDATA)); }

LRESULT FileDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  FileDialog* dialog = DialogOf(window);
  // Before GWL_USERDATA is set during creation, and after it is cleared, every message gets
  // default handling.
  if (dialog == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // The title bar's ok (the dialog has no button of its own): the
        // row chosen by the keys is taken, else the dialog is left as by
        // Cancel, so that a stylus always has a way out.
        const int row = SelectedRow(*dialog);
        if (row >= 0) Choose(*dialog, row);
        else dialog->done = true;
      } else if (LOWORD(wParam) == IDCANCEL) dialog->done = true;
      else if (HIWORD(wParam) == CBN_SELCHANGE) Fill(*dialog);
      return 0;
    case WM_CLOSE:
      dialog->done = true;
      return 0;
    case WM_NOTIFY: {
      const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
      if (notice == nullptr || notice->hwndFrom != dialog->list) return 0;
      // A tap on a row chooses it at once.
      if (notice->code == NM_CLICK) Choose(*dialog, reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
      else if (notice->code == NM_RETURN) Choose(*dialog, SelectedRow(*dialog));
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      if (dc != nullptr) {
        RECT client;
        GetClientRect(window, &client);
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        int row = dialog->rowHeight;
        // The labels sit at the same heights as the two boxes placed by MakeWindow.
        RECT folderLabel{4, 4, dialog->labelWidth, 4 + row};
        RECT typeLabel{4, 8 + row, dialog->labelWidth, 8 + 2 * row};
        DrawTextW(dc, SystemTextOf(SystemText::FolderLabel), -1, &folderLabel, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        DrawTextW(dc, SystemTextOf(SystemText::TypeLabel), -1, &typeLabel, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        EndPaint(window, &paint);
      }
      return 0;
    }
    case WM_ERASEBKGND:
      // WM_PAINT fills the whole client area white itself, so erasing is reported as done.
      return 1;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool FilterFileKeys(HWND modal, const MSG& message, void* context) {
  auto* dialog = static_cast<FileDialog*>(context);
  // Returning true swallows the message. Only key-downs aimed at the dialog or one of its children
  // are looked at.
  if (message.message != WM_KEYDOWN || (message.hwnd != modal && !IsChild(modal, message.hwnd))) return false;
  // Tab and Shift+Tab go round the folder box, the type box and the list,
  // as in any dialog: without them the keys never left the list.
  if (message.wParam == VK_TAB) return devdialog::HandleDialogKey(modal, message);
  // The repeats of Enter or Escape held since before the dialog opened
  // (Enter held on the menu item that opened it) choose nothing.
  if ((message.wParam == VK_RETURN || message.wParam == VK_ESCAPE) && (message.lParam & kKeyPreviousStateBit) != 0)
    return true;
  if (message.wParam == VK_ESCAPE) {
    // A box whose list is dropped down closes its list first.
    HWND focus = GetFocus();
    // A control that claims the key through WM_GETDLGCODE gets it passed on instead of having the
    // dialog close.
    if (focus != nullptr && (SendMessageW(focus, WM_GETDLGCODE, message.wParam,
                                          reinterpret_cast<LPARAM>(&message)) & DLGC_WANTMESSAGE))
      return false;
    dialog->done = true;
    return true;
  }
  // Enter in a box is passed on; only in the list does it choose the selected row.
  if (message.wParam == VK_RETURN && message.hwnd == dialog->list) {
    Choose(*dialog, SelectedRow(*dialog));
    return true;
  }
  return false;
}

// The folders offered: all of the device, My Documents, each storage card.
std::vector<std::pair<std::u16string, std::u16string>> DeviceFolders() {
  // The list starts with the whole device at index 0 and My Documents at index 1.
  std::vector<std::pair<std::u16string, std::u16string>> folders{
      {SystemTextOf(SystemText::AllFolders), u"\\"}, {SystemTextOf(SystemText::MyDocuments), u"\\My Documents"}};
  // Each storage card is offered as a folder at the root.
  for (const std::u16string& card : devicefs::StorageCardNames()) folders.emplace_back(card, u"\\" + card);
  return folders;
}

// Makes the dialog's window; false when the controls could not be made.
bool MakeWindow(FileDialog& dialog) {
  WNDCLASSW existing;
  // The class is registered only when it is not already known, so later dialogs reuse it.
  if (!GetClassInfoW(nullptr, kOpenFileClassName, &existing)) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = FileDialogProc;
    wc.lpszClassName = kOpenFileClassName;
    if (RegisterClassW(&wc) == 0) return false;
  }
  // The work area less the menu bar's row at its foot, as a full-screen
  // dialog stands: the owner's soft-key bar stays shown there (greyed) and
  // would cover the list's last rows.
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // max keeps the dialog at least one pixel tall.
  area.bottom = std::max(area.top + 1, static_cast<int>(area.bottom) - devsip::MenuBarHeight());
  const OPENFILENAMEW& info = *dialog.info;
  dialog.window = CreateWindowExW(0, kOpenFileClassName, info.lpstrTitle != nullptr ? info.lpstrTitle : SystemTextOf(SystemText::Open),
                                  WS_POPUP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                                  info.hwndOwner, nullptr, nullptr, nullptr);
  if (dialog.window == nullptr) return false;
  SetWindowLongPtrW(dialog.window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&dialog));
  int width = area.right - area.left;
  int height = area.bottom - area.top;
  int scale = devsystem::Profile().dpi;
  // Sizes scale with the device's dpi: at 192 dpi a row is 40 pixels and the label column 112.
  int row = 20 * scale / 96;
  dialog.rowHeight = row;
  dialog.labelWidth = 56 * scale / 96;
  // Each control goes below those before it, so that the Tab order is the
  // order made here: the folder box, the type box, the list.
  auto make = [&](LPCWSTR cls, DWORD style, int x, int y, int w, int h, int id) {
    HWND control = CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE | style, x, y, w, h, dialog.window,
                                   reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
    // Moving each new control to the bottom of the z-order puts it after those made before it.
    if (control != nullptr) SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return control;
  };
  int left = dialog.labelWidth + 4;
  dialog.folders = make(WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_TABSTOP, left, 4, width - left - 4, row, kFolderId);
  dialog.types = make(WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_TABSTOP, left, 8 + row, width - left - 4, row, kTypeId);
  // Below the two boxes: 52 pixels at 96 dpi, where a row is 20.
  int top = 12 + 2 * row;
  dialog.list = make(WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | WS_TABSTOP | WS_BORDER, 0, top, width, height - top,
                     kListId);
  if (dialog.folders == nullptr || dialog.types == nullptr || dialog.list == nullptr) {
    DestroyWindow(dialog.window);
    dialog.window = nullptr;
    return false;
  }
  const char16_t* headings[2] = {SystemTextOf(SystemText::NameHeading), SystemTextOf(SystemText::FolderHeading)};
  for (int i = 0; i < 2; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    // The name column takes three fifths of the width: at a width of 240 the columns are 144 and
    // 92.
    column.cx = i == 0 ? width * 3 / 5 : width - width * 3 / 5 - 4;
    column.pszText = const_cast<LPWSTR>(headings[i]);
    column.iSubItem = i;
    SendMessageW(dialog.list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
  }
  // My Documents is selected unless lpstrInitialDir names one of the offered paths exactly,
  // ignoring case, such as "\My Documents".
  int initial = 1;
  auto folders = DeviceFolders();
  for (size_t i = 0; i < folders.size(); ++i) {
    dialog.folderPaths.push_back(folders[i].second);
    SendMessageW(dialog.folders, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(folders[i].first.c_str()));
    if (info.lpstrInitialDir != nullptr && FoldedEqual(folders[i].second, info.lpstrInitialDir))
      initial = static_cast<int>(i);
  }
  SendMessageW(dialog.folders, CB_SETCURSEL, static_cast<WPARAM>(initial), 0);
  for (const auto& filter : dialog.filters)
    SendMessageW(dialog.types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.first.c_str()));
  // An nFilterIndex out of range falls back to 1; the box's own index is 0-based, hence index - 1.
  DWORD index = info.nFilterIndex >= 1 && info.nFilterIndex <= dialog.filters.size() ? info.nFilterIndex : 1;
  SendMessageW(dialog.types, CB_SETCURSEL, index - 1, 0);
  Fill(dialog);
  return true;
}

}  // namespace

BOOL GetOpenFileNameW(OPENFILENAMEW* info) {
  tLastError = 0;
  // A null pointer or a structure of another size fails at once with CDERR_STRUCTSIZE.
  if (info == nullptr || info->lStructSize != sizeof(OPENFILENAMEW)) {
    tLastError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  FileDialog dialog;
  dialog.info = info;
  dialog.filters = ReadFilters(info->lpstrFilter);
  // With no usable filter, one "All" type matching every name is offered.
  if (dialog.filters.empty()) dialog.filters.emplace_back(u"All", u"*");
  dialog.filterIndex = info->nFilterIndex >= 1 && info->nFilterIndex <= dialog.filters.size() ? info->nFilterIndex : 1;
  bool ownerEnabled = false;
  // When the window cannot be made, the owner is left untouched and the call returns FALSE, unless
  // a script chooses a file.
  if (MakeWindow(dialog)) {
    ownerEnabled = DisableOwner(info->hwndOwner, dialog.window);
    ShowWindow(dialog.window, SW_SHOW);
    SetForegroundWindow(dialog.window);
    // The list takes the focus so that the direction keys move through its rows at once.
    SetFocus(dialog.list);
  }
#ifdef TESSALYN_TEST_HOOKS
  devtest::OpenFileRecord record;
  record.filter = FilterText(info->lpstrFilter);
  record.filterIndex = info->nFilterIndex;
  if (devtest::ModalScript script = devtest::TakeModalScript(devtest::ModalKind::OpenFile)) {
    record.scripted = true;
    devtest::ModalView view;
    view.kind = devtest::ModalKind::OpenFile;
    view.window = dialog.window;
    view.end = [&dialog](INT_PTR) { dialog.done = true; };
    // The same as Choose, but with the script's path and type index.
    view.chooseFile = [&dialog, info](const std::u16string& path, DWORD filterIndex) {
      if (dialog.done) return;
      dialog.path = path;
      dialog.chosen = Deliver(info, path, filterIndex);
      dialog.done = true;
    };
    script(view);
  }
#endif
  if (dialog.window != nullptr) {
    // The loop is skipped when a script has already ended the dialog.
    if (!dialog.done) RunModalLoop(dialog.window, &dialog.done, FilterFileKeys, &dialog);
    RestoreOwner(info->hwndOwner, ownerEnabled);
    // The pointer is cleared before the window goes, so messages sent during its destruction
    // cannot reach this state, which ends with the call.
    SetWindowLongPtrW(dialog.window, GWL_USERDATA, 0);
    DestroyWindow(dialog.window);
  }
#ifdef TESSALYN_TEST_HOOKS
  record.answer = dialog.chosen;
  record.path = dialog.path;
  devtest::OpenFileJournal().push_back(std::move(record));
#else
  (void)FilterText;
#endif
  // Cancel, closing, a window that could not be made and a buffer that is too small all give
  // FALSE; CommDlgExtendedError returns 0 for Cancel.
  return dialog.chosen ? TRUE : FALSE;
}

// The code recorded by the last GetOpenFileNameW call on this thread.
DWORD CommDlgExtendedError() { return tLastError; }
