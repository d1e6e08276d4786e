// The library's reading-lists dialog.
#include "library/sheets/reading_lists_dialog.h"

#include "app/controller/application_controller.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "library/catalogue/book_catalogue.h"
#include "library/dialogs/window_text_width.h"
#include "platform/controls/list_view.h"
#include "platform/dialogs/message_box.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

constexpr DWORD kListsDialogStyle = 0x50A0420D;
constexpr DWORD kListExtendedStyle = 0x30000020;
constexpr int32_t kListsDialogMargin = 6;
// The three buttons from left to right: FitListsButtons lays them out in this order, and OnSize
// places the list below the lowest of them.
constexpr int kButtons[] = {kReadingListsNew, kReadingListsModify, kReadingListsRemove};

// Returns the localized text for an id, or an empty string when none loads, so the result can go
// straight to a control or a message box.
const WCHAR* ListsDialogTextOf(uint32_t id) {
  const WCHAR* text = LoadLocalizedString(id);
  return text != nullptr ? text : u"";
}

// The window rectangle is in screen coordinates, so both corners are turned into the dialog's
// client coordinates. Returns false when the control is missing or its rectangle can't be read.
bool ListsDialogControlRect(HWND dialog, int id, RECT* out) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr || !GetWindowRect(control, out)) return false;
  POINT corners[2] = {{out->left, out->top}, {out->right, out->bottom}};
  ScreenToClient(dialog, &corners[0]);
  ScreenToClient(dialog, &corners[1]);
  *out = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  return true;
}

// Room a button's text needs beside it: its frame and a little air.
constexpr int32_t kButtonTextPadding = 8;

// The buttons as the template places them, unless a text is wider than its
// button (the French "Supprimer" in the desktop's fonts): then each is made
// as wide as its text needs, one after the other with the template's gaps,
// or, where they would not fit the dialog so, the three share its width.
void FitListsButtons(HWND dialog) {
  constexpr int kCount = sizeof(kButtons) / sizeof(kButtons[0]);
  RECT places[kCount] = {};
  int32_t widths[kCount] = {};
  bool narrow = false;
  for (int i = 0; i < kCount; ++i) {
    // If any one button's place can't be read, all three stay as the template has them.
    if (!ListsDialogControlRect(dialog, kButtons[i], &places[i])) return;
    HWND button = GetDlgItem(dialog, kButtons[i]);
    WCHAR text[64] = {};
    GetWindowTextW(button, text, 64);
    // The width the text takes in the button's own font, plus room for the frame.
    const int32_t needed = TextWidthInWindowFont(button, text) + kButtonTextPadding;
    widths[i] = places[i].right - places[i].left;
    if (needed > widths[i]) {
      widths[i] = needed;
      narrow = true;
    }
  }
  RECT client{};
  // When every text fits its button, nothing is moved.
  if (!narrow || !GetClientRect(dialog, &client)) return;
  const int32_t left = places[0].left;
  // The template's gap between the first two buttons is used for every gap.
  const int32_t gap = places[1].left - places[0].right;
  int32_t total = (kCount - 1) * gap;
  for (const int32_t width : widths) total += width;
  // The left margin is kept free on the right as well: with left 7, gap 4 and widths 60, 70 and
  // 80, total is 218, so the row fits only if the client width is at least 232.
  if (left + total > client.right - left) {
    // An even share of the room inside both margins: with a client width of 200, left 7 and gap 4,
    // each button gets (200 - 14 - 8) / 3 = 59.
    const int32_t shared = (client.right - 2 * left - (kCount - 1) * gap) / kCount;
    for (int32_t& width : widths) width = shared;
  }
  int32_t x = left;
  for (int i = 0; i < kCount; ++i) {
    // Each button keeps its template top and height; only its left edge and width change, and x
    // moves on by the width plus the gap.
    MoveWindow(GetDlgItem(dialog, kButtons[i]), x, places[i].top, widths[i], places[i].bottom - places[i].top, TRUE);
    x += widths[i] + gap;
  }
}

}  // namespace

ReadingListsDialog::ReadingListsDialog(ApplicationController* controller) : controller_(controller) {
  resourceId_ = kReadingListsDialog;
  titleId_ = kStringAddRemoveReadingLists;
  editNotifications_ = 0;
}

// The controller's catalogue as a BookCatalogue, or null without a controller or when the
// catalogue is of another type; every catalogue step below checks for null.
BookCatalogue* ReadingListsDialog::Catalogue() const {
  return controller_ != nullptr ? dynamic_cast<BookCatalogue*>(controller_->catalogue()) : nullptr;
}

// Modify and Remove act on the selected row, so they follow the selection; New stays enabled.
void ReadingListsDialog::EnableRowButtons(bool on) {
  EnableControl(kReadingListsModify, on);
  EnableControl(kReadingListsRemove, on);
}

void ReadingListsDialog::OnInitDialog() {
  SetControlText(kReadingListsNew, ListsDialogTextOf(kStringNew));
  SetControlText(kReadingListsModify, ListsDialogTextOf(kStringModifyEntry));
  SetControlText(kReadingListsRemove, ListsDialogTextOf(kStringRemove));
  // The buttons are fitted to their localized texts, so the texts must be set first.
  FitListsButtons(window_);
  const bool made = list_.Create(window_, kReadingListsDialogPlaceholder, kReadingListsDialogList, kListsDialogStyle,
                                 kListExtendedStyle);
  BookCatalogue* catalogue = Catalogue();
  if (made && catalogue != nullptr) {
    // The catalogue is scanned before its reading lists are counted and named.
    catalogue->ScanAllLocations();
    const uint32_t count = catalogue->CountCategories();
    for (uint32_t i = 0; i < count; ++i) {
      SharedWideString name;
      // A name that fails to load is skipped, and a name already in the list is not added twice.
      if (catalogue->GetCategoryName(i, &name) && !list_.HasRow(name)) {
        // Rows are appended in the catalogue's order, with parameter 0, which marks a list the
        // catalogue already has.
        list_.InsertRow(list_.RowCount(), name, 0, 0);
      }
    }
  }
  // With no rows, Modify and Remove start disabled.
  EnableRowButtons(list_.RowCount() > 0);
  // The list is made over the template's placeholder, sized in dialog
  // units: a font with taller units puts its foot below the dialog, so it
  // is placed in the room the dialog has.
  RECT client{};
  RECT placed{};
  if (made && GetClientRect(window_, &client) &&
      ListsDialogControlRect(window_, kReadingListsDialogList, &placed) &&
      placed.bottom > client.bottom - kListsDialogMargin) {
    // OnSize puts the list below the buttons and inside the margins.
    OnSize(client);
  }
  if (list_.window() != nullptr) SetFocus(list_.window());
}

void ReadingListsDialog::OnItemChanged(const NMHDR* notification) {
  // Only the list's own notifications change the buttons.
  if (notification == nullptr || notification->hwndFrom != list_.window()) return;
  EnableRowButtons(list_.SelectedRow() >= 0);
}

void ReadingListsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  HWND editor = list_.LabelEditor();
  // A command sent by the label editor while a name is typed is not a button command.
  if (editor != nullptr && reinterpret_cast<HWND>(lParam) == editor) return;
  if (list_.window() == nullptr) return;
  switch (LOWORD(wParam)) {
    case kReadingListsNew: {
      ShowInputPanel(true);
      SharedWideString name;
      // If no free name can be proposed, no row is added.
      if (!list_.FreeName(&name)) return;
      // The new row goes at the top, marked kNewReadingListRow: the catalogue only learns of it in
      // OnEndLabelEdit, once it has a name.
      const int32_t row = list_.InsertRow(0, name, kNewReadingListRow, 0);
      if (row < 0) return;
      EnableRowButtons(true);
      SetFocus(list_.window());
      list_.SelectRow(row);
      list_.EditLabel(row);
      return;
    }
    case kReadingListsModify: {
      const int32_t row = list_.SelectedRow();
      if (row < 0) return;
      ShowInputPanel(true);
      SetFocus(list_.window());
      list_.EditLabel(row);
      return;
    }
    case kReadingListsRemove:
      Remove();
      return;
    default:
      return;
  }
}

void ReadingListsDialog::Remove() {
  const int32_t row = list_.SelectedRow();
  if (row < 0) return;
  // Cancel is the default button, so pressing Enter deletes nothing.
  if (MessageBoxW(window_, ListsDialogTextOf(kStringDeleteReadingListQuestion),
                  ListsDialogTextOf(kStringConfirmDeletion), MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK) {
    return;
  }
  SharedWideString name;
  // The name is read before the row is deleted, since the catalogue deletes the list by its name.
  list_.RowText(row, &name);
  list_.DeleteRow(row);
  const int32_t left = list_.RowCount();
  if (left == 0) EnableRowButtons(false);
  BookCatalogue* catalogue = Catalogue();
  if (catalogue != nullptr) catalogue->DeleteCategory(name);
  // Selects the row that took the removed one's place, or the last row: removing row 4 of 5 leaves
  // 4 rows and selects row 3.
  if (left > 0) list_.SelectRow(row < left ? row : left - 1);
}

void ReadingListsDialog::OnEndLabelEdit(WPARAM, const NMHDR* notification) {
  const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(notification);
  // The row being edited is taken to be the selected one; without a selection nothing changes.
  const int32_t row = list_.SelectedRow();
  if (row < 0) return;
  SharedWideString edited;
  // A cancelled edit or an empty text counts as nothing typed, and so does a text that can't be
  // copied.
  const bool typed = info->item.pszText != nullptr && info->item.pszText[0] != 0 &&
                     edited.FromChars(info->item.pszText, WideStrLen(info->item.pszText));
  BookCatalogue* catalogue = Catalogue();
  SharedWideString current;
  list_.RowText(row, &current);
  if (list_.RowParameter(row) == kNewReadingListRow) {
    // A new list keeps its proposed name when nothing was typed.
    const SharedWideString& name = typed ? edited : current;
    list_.SetRowText(row, name);
    list_.SetRowParameter(row, 0);
    // No catalogue, or a name the catalogue already has, drops the new row instead of making a
    // second list of that name.
    if (catalogue == nullptr || catalogue->CategoryExists(name)) {
      list_.DeleteRow(row);
      if (list_.RowCount() == 0) EnableRowButtons(false);
    } else {
      catalogue->AddCategory(name);
    }
  } else if (typed && catalogue != nullptr && !SameText(edited, current)) {
    // A free name renames the row and the catalogue's list together.
    if (!catalogue->CategoryExists(edited)) {
      list_.SetRowText(row, edited);
      catalogue->RenameCategory(current, edited);
    } else if (catalogue->CategoryExists(current) &&
               MessageBoxW(window_, ListsDialogTextOf(kStringMergeReadingListsQuestion),
                           ListsDialogTextOf(kStringReadingLists), MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
      catalogue->MergeCategory(current, edited);
      list_.DeleteRow(row);
      if (list_.RowCount() == 0) EnableRowButtons(false);
    }
  }
  // Hides the input panel that New and Modify showed.
  ShowInputPanel(false);
}

bool ReadingListsDialog::OnOK() {
  // A name still being typed is the change being made: it is applied too.
  list_.FinishLabelEdit();
  list_.Destroy();
  return true;
}

void ReadingListsDialog::OnSize(const RECT& client) {
  // The list starts below the lowest button bottom, or at the client top when no button can be
  // read.
  int32_t top = client.top;
  for (int button : kButtons) {
    RECT rect{};
    if (ListsDialogControlRect(window_, button, &rect) && rect.bottom > top) top = rect.bottom;
  }
  list_.Place(client.left + kListsDialogMargin, top + kListsDialogMargin, client.right - kListsDialogMargin,
              client.bottom - kListsDialogMargin);
}
