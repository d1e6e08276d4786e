// The properties sheet's reading-list page.
#include "library/sheets/reading_lists_page.h"

#include "app/controller/application_controller.h"
#include "browser/loader/book_entry.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "foundation/system/window_utilities.h"
#include "library/catalogue/book_catalogue.h"
#include "platform/controls/list_view.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

constexpr COLORREF kLinkColour = 0x00C00000;
constexpr DWORD kListsPageStyle = 0x50A0400D;
constexpr DWORD kListsPageExtendedStyle = 0x30000026;
constexpr int32_t kListsPageMargin = 6;
// The row states InsertRow takes for an unticked and a ticked row; OnOK reads the ticks back
// through IsChecked.
constexpr int kUnchecked = 1;
constexpr int kChecked = 2;

// Converts the control's screen rectangle to the page's client coordinates; false when the control
// is missing or unreadable.
bool ListsPageControlRect(HWND dialog, int id, RECT* out) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr || !GetWindowRect(control, out)) return false;
  POINT corners[2] = {{out->left, out->top}, {out->right, out->bottom}};
  ScreenToClient(dialog, &corners[0]);
  ScreenToClient(dialog, &corners[1]);
  *out = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  return true;
}

const WCHAR* ListsPageTextOf(uint32_t id) {
  const WCHAR* text = LoadLocalizedString(id);
  return text != nullptr ? text : u"";
}

}  // namespace

ReadingListsPage::ReadingListsPage(ApplicationController* controller, const LibraryItem& item)
    : controller_(controller), item_(item) {
  resourceId_ = kReadingListsPageDialog;
  titleId_ = kStringReadingList;
  editNotifications_ = 0;
}

// The list and the font made in OnInitDialog are released with the page.
ReadingListsPage::~ReadingListsPage() {
  list_.Destroy();
  if (normalFont_ != nullptr) DeleteObject(normalFont_);
}

BookCatalogue* ReadingListsPage::Catalogue() const {
  return controller_ != nullptr ? dynamic_cast<BookCatalogue*>(controller_->catalogue()) : nullptr;
}

void ReadingListsPage::OnInitDialog() {
  SetControlText(kReadingListsPromptControl, ListsPageTextOf(kStringChooseReadingList));
  // A second initialization replaces the font, deleting the old one first.
  if (normalFont_ != nullptr) DeleteObject(normalFont_);
  normalFont_ = CreateUiFont(window_, 0, nullptr, false, false, true);
  SetControlFont(normalFont_, kCreateReadingListControl);
  SetControlText(kCreateReadingListControl, ListsPageTextOf(kStringCreateReadingList));
  if (!list_.Create(window_, kReadingListsPlaceholder, kReadingListsPageList, kListsPageStyle, kListsPageExtendedStyle))
    return;
  BookCatalogue* catalogue = Catalogue();
  const BookEntry* entry = item_.entry();
  const uint32_t count = catalogue != nullptr ? catalogue->CountCategories() : 0;
  for (uint32_t i = 0; i < count; ++i) {
    SharedWideString name;
    if (!catalogue->GetCategoryName(i, &name)) continue;
    // A row starts ticked when the book is already in that list; without an entry every row starts
    // unticked.
    const bool member = entry != nullptr && entry->IsInCategory(name);
    list_.InsertRow(list_.RowCount(), name, 0, member ? kChecked : kUnchecked);
  }
  list_.SelectRow(0);
  SetFocus(list_.window());
}

void ReadingListsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Only notification code 0 from the create link is handled.
  if (LOWORD(wParam) != kCreateReadingListControl || HIWORD(wParam) != 0) return;
  HWND editor = list_.LabelEditor();
  if (editor != nullptr && reinterpret_cast<HWND>(lParam) == editor) return;
  if (list_.window() == nullptr) return;
  SharedWideString name;
  if (!list_.FreeName(&name)) return;
  // The new row goes at the top, ticked and marked new; label editing is allowed only while it is
  // being named.
  const int32_t row = list_.InsertRow(0, name, kNewReadingListRow, kChecked);
  if (row < 0) return;
  list_.AllowLabelEditing(true);
  ShowInputPanel(true);
  SetFocus(list_.window());
  list_.SelectRow(row);
  list_.EditLabel(row);
}

void ReadingListsPage::OnEndLabelEdit(WPARAM, const NMHDR* notification) {
  const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(notification);
  // The row being named is taken to be the focused one.
  const int32_t row = list_.FocusedRow();
  if (row >= 0) {
    SharedWideString name;
    const bool named = info->item.pszText != nullptr && info->item.pszText[0] != 0 &&
                       name.FromChars(info->item.pszText, WideStrLen(info->item.pszText));
    BookCatalogue* catalogue = Catalogue();
    // A cancelled or empty name, or one the catalogue already has, drops the row; without a
    // catalogue the name is accepted.
    if (!named || (catalogue != nullptr && catalogue->CategoryExists(name))) {
      list_.DeleteRow(row);
    } else {
      list_.SetRowText(row, name);
      list_.SetRowParameter(row, 0);
      // A list named here is made and joined at once.
      BookEntry* entry = item_.entry();
      if (entry != nullptr) entry->AddToCategory(name, true);
    }
  }
  // Editing is turned off again, so the lists already there can't be renamed on this page.
  list_.AllowLabelEditing(false);
  ShowInputPanel(false);
}

bool ReadingListsPage::OnOK() {
  // A list still being named is made and joined first, under its name.
  list_.FinishLabelEdit();
  list_.AllowLabelEditing(false);
  ShowInputPanel(false);
  BookEntry* entry = item_.entry();
  if (entry != nullptr && list_.window() != nullptr) {
    // The book's lists are rebuilt from the ticks, then saved once after the loop.
    entry->ClearCategories(false);
    const int32_t count = list_.RowCount();
    for (int32_t row = 0; row < count; ++row) {
      // The whole name, blanks and all: a list is never renamed by OK.
      SharedWideString name;
      // A row whose text can't be read, or is empty, is skipped.
      if (!list_.RowText(row, &name) || name.IsEmpty()) continue;
      if (list_.IsChecked(row)) {
        entry->AddToCategory(name, false);
      } else {
        entry->RemoveFromCategory(name, false);
      }
    }
    entry->SaveCategories();
  }
  list_.Destroy();
  return true;
}

void ReadingListsPage::OnSize(const RECT& client) {
  // The width between the left and right margins, shared by the prompt and the link.
  const int32_t width = client.right - client.left - 2 * kListsPageMargin;
  RECT prompt{};
  int32_t top = client.top + kListsPageMargin;
  if (ListsPageControlRect(window_, kReadingListsPromptControl, &prompt)) {
    MoveWindow(GetControl(kReadingListsPromptControl), client.left + kListsPageMargin, top, width,
               prompt.bottom - prompt.top, TRUE);
    // The prompt keeps its own height, and the list starts one margin below it.
    top += prompt.bottom - prompt.top + kListsPageMargin;
  }
  RECT link{};
  int32_t bottom = client.bottom - kListsPageMargin;
  if (ListsPageControlRect(window_, kCreateReadingListControl, &link)) {
    const int32_t height = link.bottom - link.top;
    // The link keeps its height and sits on the bottom margin; the list ends one margin above it.
    MoveWindow(GetControl(kCreateReadingListControl), client.left + kListsPageMargin, bottom - height, width, height,
               TRUE);
    bottom -= height + kListsPageMargin;
  }
  list_.Place(client.left + kListsPageMargin, top, client.right - kListsPageMargin, bottom);
}

bool ReadingListsPage::OnCtlColorStatic(HDC dc, HWND control) {
  // Other statics return false and get the default colours.
  if (GetDlgCtrlID(control) != kCreateReadingListControl) return false;
  SetTextColor(dc, kLinkColour);
  return true;
}
