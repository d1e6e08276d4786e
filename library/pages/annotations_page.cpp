// The annotations page (see annotations_page.h).
#include "library/pages/annotations_page.h"

#include <new>

#include "app/commands/menu_item_ids.h"
#include "app/controller/application_controller.h"
#include "app/environment/app_environment.h"
#include "app/frame/document_frame_view.h"
#include "app/preferences/preferences.h"
#include "browser/view/document_view.h"
#include "foundation/language/string_ids.h"
#include "foundation/system/late_bound_apis.h"
#include "foundation/system/registry.h"
#include "foundation/system/window_utilities.h"
#include "layout/drawing/command_identifiers.h"
#include "layout/pages/layout_context.h"
#include "library/bars/soft_key_ids.h"
#include "library/dialogs/note_dialog.h"
#include "platform/controls/list_view.h"
#include "platform/dialogs/dialog_items.h"
#include "platform/gdi/gdi.h"
#include "platform/menus/menus.h"
#include "platform/resources/resources.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"
#include "storage/side_file/book_parameter_file.h"
#include "storage/side_file/side_file_layout.h"

namespace {

// Ends the mark iteration in Fill and stands for "no record" when FillWithMask keeps the
// selection.
constexpr uint32_t kNoMark = 0xFFFFFFFFu;
constexpr uint32_t kAnnotationsBarId = 108;
constexpr uint32_t kOpen = ToUint(MenuItemId::kOpen);
constexpr uint32_t kModify = ToUint(MenuItemId::kModify);
constexpr uint32_t kDelete = ToUint(MenuItemId::kDelete);
constexpr uint32_t kClose = ToUint(MenuItemId::kExit);

// Annotation kind → kind bit, icon, filter command and title.
struct KindRow {
  uint32_t kind;
  uint32_t bit;
  WORD icon;
  uint32_t command;
  uint32_t title;
};
// The order of these rows is also the order of the image list, so a row's index is an item's icon
// index. Kind values and bits differ for links and drawings: side-file kind 32 gives bit 8 and
// kind 8 gives bit 32. The six bits together make kAllKinds, 1+2+4+8+16+32 = 63.
constexpr KindRow kKinds[] = {
    {1, 1, 181, ToUint(MenuItemId::kShowBookmarks), kStringBookmarks},
    {2, 2, 180, ToUint(MenuItemId::kShowNotes), kStringNotes},
    {4, 4, 182, ToUint(MenuItemId::kShowHighlights), kStringHighlights},
    {32, 8, 194, ToUint(MenuItemId::kShowLinks), kStringLinks},
    {16, 16, 195, ToUint(MenuItemId::kShowModifications), kStringModifyEntry},
    {8, 32, 196, ToUint(MenuItemId::kShowDrawings), kStringDrawings},
};
constexpr uint32_t kAllCommand = ToUint(MenuItemId::kFilterAll);

struct AnnotationsMenuRow {
  uint32_t command;
  uint32_t text;
};
// The rows of the list's context popup.
constexpr AnnotationsMenuRow kContextRows[] = {
    {kOpen, kStringOpen}, {kModify, kStringModifyEntry}, {kDelete, kStringDelete}};
constexpr MenuTextEntry kBarMenuTexts[] = {
    {kModify, kStringModifyEntry, 0}, {kDelete, kStringDelete, 0}, {kClose, kStringClose, 0}};
// The soft-key bar's icon buttons: command, icon resource and tooltip text.
constexpr IconButtonRow kBarButtons[] = {{kOpen, 208, kStringOpen},
                                         {kDelete, 220, kStringDelete},
                                         {kModify, 179, kStringModifyEntry},
                                         {kClose, 155, kStringClose}};

// Takes the row's text from the string table by its id.
void AppendRow(HMENU menu, uint32_t command, uint32_t textId) {
  EncodedString text;
  LoadStringResourceInto(textId, &text);
  AppendMenuW(menu, MF_STRING, command, text.CStrOrEmpty());
}

// Builds an image list of the given square size with room for six icons, added in kKinds order. On
// the first missing icon the whole list is dropped, and SetImageList then gets null.
HIMAGELIST MakeKindImages(int32_t size) {
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR | ILC_MASK, 6, 0);
  if (list == nullptr) return nullptr;
  for (const KindRow& row : kKinds) {
    HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(row.icon));
    // A resource set without the icons gives rows without icons rather
    // than icons at the wrong indexes.
    if (icon == nullptr) {
      ImageList_Destroy(list);
      return nullptr;
    }
    ImageList_AddIcon(list, icon);  // the list keeps its own copy
    DestroyIcon(icon);
  }
  return list;
}

// Counts newline, vertical tab and carriage return as line breaks, so that each row stays on one
// line.
bool IsLineBreak(WCHAR c) { return c == u'\n' || c == u'\v' || c == u'\r'; }

}  // namespace

// ---- AnnotationItem

void AnnotationItem::GetText(EncodedString* out, int32_t key) const {
  // Clears and marks the output as UTF-16 before checking the key, so every key other than 0 gives
  // an empty UTF-16 text. The loop walks ByteLength / 2 units and shows "a\nb" as "a b". The page
  // suffix is shown too.
  out->Clear();
  out->MarkUtf16();
  if (key != 0) return;
  const WCHAR* chars = text.Chars();
  const uint32_t units = text.ByteLength() / 2;
  for (uint32_t i = 0; chars != nullptr && i < units; ++i) out->AppendUnit(IsLineBreak(chars[i]) ? u' ' : chars[i]);
}

// Ignores the key and compares order numbers only. With orders 3 and 5 it gives -1 ascending and 1
// descending. An item of another type compares as equal.
int32_t AnnotationItem::Compare(const ListItem& other, int32_t key, bool ascending) const {
  (void)key;
  const auto* theirs = dynamic_cast<const AnnotationItem*>(&other);
  if (theirs == nullptr) return 0;
  const int32_t result = order < theirs->order ? -1 : order > theirs->order ? 1 : 0;
  return ascending ? result : -result;
}

// ---- AnnotationsPage

uint32_t AnnotationsPage::KindBitOf(uint32_t kind) {
  // A linear search of kKinds. For example kind 32 gives bit 8. An unknown kind gives 0, and since
  // FillWithMask lists only items whose bit meets the mask, such an item is never shown.
  for (const KindRow& row : kKinds)
    if (row.kind == kind) return row.bit;
  return 0;
}

uint32_t AnnotationsPage::TitleOfMask(uint32_t mask) {
  // Only a mask equal to one row's bit gets that kind's title, so mask 2 gives kStringNotes.
  // kAllKinds (63), or any mix of bits, gives kStringAnnotations.
  for (const KindRow& row : kKinds)
    if (row.bit == mask) return row.title;
  return kStringAnnotations;
}

AnnotationsPage::AnnotationsPage(ApplicationController* controller) : controller_(controller) {}

AnnotationsPage::~AnnotationsPage() {
  // The rows hold the items: they go first.
  FreeItems();
}

// The reading view's popup view, or null when there is no controller, no frame or no popup.
DocumentView* AnnotationsPage::View() const {
  AppFrameView* frame = controller_ != nullptr ? controller_->GetDocumentView() : nullptr;
  return frame != nullptr ? frame->PopupView() : nullptr;
}

BookParameterFile* AnnotationsPage::SideFile() const {
  DocumentView* view = View();
  return view != nullptr ? view->GetSideFile() : nullptr;
}

// Runs once, guarded by created_. The owner, base id and image list are set before
// ListPage::Create. created_ is set as soon as that succeeds, so a later failure (menus, bar)
// still leaves a created page and returns true.
bool AnnotationsPage::Create(HWND owner) {
  if (created_) return true;
  SetOwner(owner);
  SetBaseId(kBaseId);
  int32_t icon = GetSystemMetrics(SM_CXSMICON);
  // Falls back to 16 pixels when the system gives no small-icon width.
  if (icon <= 0) icon = 16;
  SetImageList(MakeKindImages(icon));
  if (!ListPage::Create()) return false;
  created_ = true;
  // The filter menu: "All", then each kind.
  HMENU filter = CreatePopupMenu();
  if (filter != nullptr) {
    AppendRow(filter, kAllCommand, kStringAll);
    for (const KindRow& row : kKinds) AppendRow(filter, row.command, row.title);
  }
  // The header gets the filter menu even when it could not be made (null).
  CreateHeader(filter, nullptr);
  status_.Create(owner);
  status_.Show(false);
  const Preferences* preferences = controller_ != nullptr ? controller_->preferences() : nullptr;
  // The status bar's visibility comes from the caption-bar preference. Show and the toggle command
  // read this field later.
  statusBarOn_ = preferences != nullptr && preferences->showCaptionBar != 0 ? 1 : 0;
  EncodedString face;
  if (preferences != nullptr) preferences->GetFontName(&face, false);
  ApplyFont(face.CStrOrEmpty());
  // Checks "All" in the filter menu, matching the initial mask_ of kAllKinds.
  SelectMenuCommand(kAllCommand);
  // Without the bar, softKeyMenu_ stays null, and the Menu soft key then opens nothing.
  if (bar_.Create(owner, kAnnotationsBarId, controller_)) {
    // The Menu's filter sub-menu goes; the rest takes the string table's
    // texts.
    softKeyMenu_ = bar_.GetSubMenu(kSoftKeyMenu);
    if (softKeyMenu_ != nullptr) DeleteMenu(softKeyMenu_, 0, MF_BYPOSITION);
    bar_.AddIconButtons(2, kBarButtons, sizeof(kBarButtons) / sizeof(kBarButtons[0]));
    bar_.SetMenuTexts(kSoftKeyMenu, kBarMenuTexts, sizeof(kBarMenuTexts) / sizeof(kBarMenuTexts[0]));
    bar_.SetButtonText(kSoftKeyMenu, kStringMenu);
    bar_.Show(false);
  }
  // The context menu is a menu with a single popup holding the rows. If either part fails, both
  // are destroyed and no context menu is set.
  HMENU context = CreateMenu();
  HMENU contextPopup = CreatePopupMenu();
  if (context != nullptr && contextPopup != nullptr) {
    for (const AnnotationsMenuRow& row : kContextRows) AppendRow(contextPopup, row.command, row.text);
    AppendMenuW(context, MF_POPUP, reinterpret_cast<UINT_PTR>(contextPopup), u"");
    SetContextMenu(context);
  } else {
    if (context != nullptr) DestroyMenu(context);
    if (contextPopup != nullptr) DestroyMenu(contextPopup);
  }
  // Nothing is selected yet, so the entries start disabled and the left key follows the row count.
  SetLeftKey();
  EnableEntries(false, false);
  return true;
}

// The status bar takes the list's normal font, and the page is then laid out again.
void AnnotationsPage::ApplyFont(const WCHAR* faceName) {
  ListPage::ApplyFont(faceName);
  status_.SetFont(normalFont());
  LayOutAgain();
}

void AnnotationsPage::Layout(const RECT& area) { Layout(area.left, area.top, area.right, area.bottom); }

// The status bar's strip is kept out of the list's area only while statusBarOn_ is set.
void AnnotationsPage::Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  LayoutAboveStatusBar(&status_, statusBarOn_ != 0, left, top, right, bottom);
}

// Does nothing before Create. On showing, it reads the full-screen flag and the font from the
// preferences again, so changes made in the options apply. The status bar shows only when the page
// and its preference both allow it.
void AnnotationsPage::Show(bool show) {
  if (!created_) return;
  HWND main = owner();
  // The main window's Done button follows the page; its press arrives as IDOK in OnCommand.
  if (main != nullptr) CallSHDoneButton(main, show ? SHDB_SHOW : SHDB_HIDE);
  if (show) {
    const Preferences* preferences = controller_ != nullptr ? controller_->preferences() : nullptr;
    fullScreen_ = preferences != nullptr && preferences->fullScreen != 0 ? 1 : 0;
    EncodedString face;
    if (preferences != nullptr) preferences->GetFontName(&face, false);
    ApplyFont(face.CStrOrEmpty());
  }
  bar_.Show(show);
  Sort(0, ascending_ != 0);
  ListPage::Show(show);
  status_.Show(show && statusBarOn_ != 0);
  if (show) LayoutToOwner();
}

bool AnnotationsPage::TakeFocus() {
  if (!shown()) return false;
  FocusIfShown();
  return true;
}

void AnnotationsPage::FreeItems() {
  // No row may keep an item's address once it is freed.
  DeleteAll();
  // Walks the owned chain, reading next before each delete.
  AnnotationItem* item = first_;
  while (item != nullptr) {
    AnnotationItem* next = item->next;
    delete item;
    item = next;
  }
  first_ = last_ = nullptr;
}

// Rebuilds every item from the side file, then rows for the current mask. The old items are freed
// first, so the selection is gone and the entries are disabled.
void AnnotationsPage::Fill() {
  if (!created_) return;
  FreeItems();
  EnableEntries(false, false);
  BookParameterFile* side = SideFile();
  if (side != nullptr) {
    DocumentView* view = View();
    LayoutContext* layout = view != nullptr ? view->GetLayout() : nullptr;
    // Counts the listed marks in side-file order; Compare sorts by this number.
    uint32_t order = 0;
    // The marks of the text, then those made on the audio page (a second
    // class in the side file, kept behind the others): a bookmark made on
    // the audio page is listed as a bookmark, without a page number.
    MarkIterator marks;
    const uint32_t firstOfText = side->FirstBookmark(0, kNoMark, &marks);
    bool audioMarks = false;
    // When the text marks run out (kNoMark), the loop switches once to the audio-page marks. The
    // audioMarks flag stops a second switch, so the next kNoMark ends the loop. A skipped mark's
    // continue still advances through NextBookmark.
    for (uint32_t mark = firstOfText;; mark = side->NextBookmark(&marks)) {
      if (mark == kNoMark && !audioMarks) {
        audioMarks = true;
        mark = side->FirstBookmarkOfKind2(&marks);
      }
      if (mark == kNoMark) break;
      const uint32_t kind = side->GetBookmarkKind(mark);
      const bool onAudioPage = (kind & sidefile::kKindSecondClass) != 0;
      // The second-class bit is removed before mapping, so an audio-page bookmark gets the
      // bookmark bit 1.
      const uint32_t bit = KindBitOf(onAudioPage ? kind & ~sidefile::kKindSecondClass : kind);
      uint32_t count = 0;
      const WCHAR* text = side->GetBookmarkNote(mark, &count);
      // The note is preferred; the marked text is used only when there is no note.
      if (text == nullptr || count == 0) text = side->GetBookmarkText(mark, &count);
      // A mark with neither a note nor a text is not listed.
      if (text == nullptr || count == 0) continue;
      auto* item = new (std::nothrow) AnnotationItem();
      // If allocation fails, the list keeps the items made so far.
      if (item == nullptr) break;
      item->text.FromWide(text, static_cast<int32_t>(count));
      // Records the note's length in units before any suffix, so that editing can replace the note
      // and keep " (page)".
      item->noteUnits = item->text.ByteLength() / 2;
      uint32_t start = 0, end = 0, viewPosition = 0, viewExtra = 0, extra = 0;
      // Only text marks with a readable range and a layout get a page suffix; audio-page marks
      // never do.
      if (layout != nullptr && !onAudioPage &&
          side->GetBookmarkRange(mark, &start, &end, &viewPosition, &viewExtra, &extra) == RecordResult::kOk) {
        item->text.AppendAscii(" (");
        // The number paging shows for the mark's page.
        const int32_t page = view->LearnPageNumberAt(viewExtra);
        // A page number of 0 or below shows as 0, so a mark on page 12 reads "note (12)".
        item->text.AppendNumber(static_cast<uint32_t>(page > 0 ? page : 0), 10);
        item->text.AppendAscii(")");
      }
      item->order = order++;
      item->record = mark;
      item->kindBit = bit;
      // The icon is the index of the kKinds row with this bit. A bit of 0 leaves icon 0.
      for (uint32_t i = 0; i < sizeof(kKinds) / sizeof(kKinds[0]); ++i)
        if (kKinds[i].bit == bit) item->icon = static_cast<int32_t>(i);
      // Appending at the tail keeps the chain in side-file order.
      if (last_ != nullptr) {
        last_->next = item;
      } else {
        first_ = item;
      }
      last_ = item;
    }
  }
  FillWithMask(mask_);
}

// Remembers the selected record before DeleteAll, because the rows (and so the selection) are
// removed. Redrawing stays off while the rows are added only for items whose bit meets the mask,
// then laid out and sorted. For example, mask 4 keeps only highlights.
void AnnotationsPage::FillWithMask(uint32_t mask) {
  if (!created_) return;
  const AnnotationItem* keep = Selected();
  const uint32_t keptRecord = keep != nullptr ? keep->record : kNoMark;
  mask_ = mask;
  SetRedraw(false, false);
  DeleteAll();
  for (AnnotationItem* item = first_; item != nullptr; item = item->next)
    if ((item->kindBit & mask_) != 0) AddItem(item);
  LayoutToOwner();
  Sort(0, ascending_ != 0);
  // Selects the same mark again by record. If the new mask hides it, nothing is selected and the
  // entries are disabled.
  if (keptRecord != kNoMark) SelectRecord(keptRecord);
  if (Selected() == nullptr) EnableEntries(false, false);
  UpdateStatus();
  SetRedraw(true, true);
}

// A linear search over the shown rows. With no match, the selection stays as it was.
void AnnotationsPage::SelectRecord(uint32_t record) {
  const int32_t count = Count();
  for (int32_t i = 0; i < count; ++i) {
    const auto* item = static_cast<const AnnotationItem*>(ItemAt(i));
    if (item != nullptr && item->record == record) {
      SelectIndex(i);
      return;
    }
  }
}

// Builds "<rows shown> <title>", so three rows under mask 2 read "3 " followed by the Notes
// string. The count is of rows, not items. The left key is refreshed as well.
void AnnotationsPage::UpdateStatus() {
  EncodedString title;
  LoadStringResourceInto(TitleOfMask(mask_), &title);
  statusText_.Clear();
  statusText_.MarkUtf16();
  statusText_.AppendNumber(static_cast<uint32_t>(Count()), 10);
  statusText_.AppendUnit(u' ');
  statusText_.Append(title);
  status_.SetLeftText(statusText_.CStrOrEmpty());
  SetLeftKey();
}

// Open when there are rows, Close otherwise, matching what the left soft key does in OnCommand.
void AnnotationsPage::SetLeftKey() { bar_.SetButtonText(kSoftKeyLeft, Count() > 0 ? kStringOpen : kStringClose); }

// Delete and Open follow on, while Modify needs both on and modify.
void AnnotationsPage::EnableEntries(bool on, bool modify) {
  bar_.EnableCommand(kSoftKeyMenu, kDelete, on);
  bar_.EnableCommand(kSoftKeyMenu, kModify, on && modify);
  bar_.EnableButton(kOpen, on);
}

void AnnotationsPage::RefreshBar() {
  const bool selected = Selected() != nullptr;
  EnableEntries(selected, selected);
  SetLeftKey();
}

// Runs the full handler and discards its result.
bool AnnotationsPage::OnCommand(uint32_t command) {
  if (!shown()) return false;
  LRESULT result = 0;
  return OnCommand(command, &result);
}

bool AnnotationsPage::OnCommand(uint32_t command, LRESULT* result) {
  if (!shown()) return false;
  // The list page runs the drop-down and moves the radio mark first.
  if (ListPage::OnCommand(command, result)) return true;
  if (command == kAllCommand) {
    // "All" shows every kind (63), and a kind's command shows only its bit.
    FillWithMask(kAllKinds);
    return true;
  }
  for (const KindRow& row : kKinds) {
    if (row.command == command) {
      FillWithMask(row.bit);
      return true;
    }
  }
  switch (command) {
    case kSoftKeyLeft:
      if (Count() > 0) {
        GoToSelected();
      } else {
        BackToBook();
      }
      return true;
    case kSoftKeyMenu:
      if (softKeyMenu_ != nullptr && owner() != nullptr) {
        RECT area{};
        GetWindowRect(owner(), &area);
        // Opens the Menu soft key's popup with its bottom-right corner at the owner window's
        // bottom-right corner, sending its commands to the page window.
        TrackPopupMenuEx(softKeyMenu_, TPM_RIGHTALIGN | TPM_BOTTOMALIGN, area.right, area.bottom, pageWindow(),
                         nullptr);
      }
      return true;
    case kOpen:
      GoToSelected();
      return true;
    case kModify:
      ModifySelected();
      return true;
    case kDelete:
      DeleteSelected();
      return true;
    case ToUint(MenuItemId::kSortAscending):
    case ToUint(MenuItemId::kSortDescending):
      // Sorting keeps the chosen order in ascending_, which Show and FillWithMask use again.
      ascending_ = command == ToUint(MenuItemId::kSortAscending) ? 1 : 0;
      Sort(0, ascending_ != 0);
      return true;
    case ToUint(MenuItemId::kToggleCaptionBar):
      statusBarOn_ = statusBarOn_ != 0 ? 0 : 1;
      // Toggling while hidden only flips the flag; the bar appears at the next Show.
      status_.Show(shown() && statusBarOn_ != 0);
      LayoutToOwner();
      return true;
    case ToUint(MenuItemId::kOptions):
      if (controller_ != nullptr) controller_->ShowOptions();
      return true;
    case kClose:
    case IDOK:  // the title bar's Done button
      BackToBook();
      return true;
    default:
      return false;
  }
}

bool AnnotationsPage::OnBackKey() {
  if (!shown()) return false;
  BackToBook();
  return true;
}

void AnnotationsPage::BackToBook() {
  if (controller_ == nullptr) return;
  // Leaves the page through the controller's Back command, then refreshes the window title.
  controller_->ExecuteCommand(CommandId::kBack, false);
  controller_->UpdateWindowTitle();
}

void AnnotationsPage::OnItemTap(ListItem* item, bool wasSelected, int32_t x, int32_t y) {
  (void)x;
  (void)y;
  if (item == nullptr) return;
  const Preferences* preferences = controller_ != nullptr ? controller_->preferences() : nullptr;
  // A tap opens the mark when the single-tap preference is on or the row was already selected;
  // otherwise it only selects.
  if ((preferences != nullptr && preferences->singleTapOpensBook != 0) || wasSelected) OnItemActivate(item);
}

void AnnotationsPage::OnItemActivate(ListItem* item) {
  if (item == nullptr) return;
  // Enables the entries before leaving, since activation can come before any selection-change
  // notice.
  EnableEntries(true, true);
  GoToSelected();
}

// Selecting a row enables Delete, Open and Modify together; losing the selection disables all
// three.
void AnnotationsPage::OnSelectionChanged(ListItem* item) { EnableEntries(item != nullptr, item != nullptr); }

void AnnotationsPage::GoToSelected() {
  AnnotationItem* item = Selected();
  DocumentView* view = View();
  if (item == nullptr || view == nullptr || controller_ == nullptr) return;
  // A drawing opens in the view's drawing editor, which starts drawing
  // mode itself: the title goes first, so that nothing shows the reading
  // bar again after it.
  controller_->UpdateWindowTitle();
  // Goes to the mark by its side-file record.
  view->GoToBookmark(nullptr, item->record, true);
}

void AnnotationsPage::ModifySelected() {
  AnnotationItem* item = Selected();
  BookParameterFile* side = SideFile();
  if (item == nullptr || side == nullptr || controller_ == nullptr) return;
  // The kind comes from the side file, not from kindBit. Kinds 1, 4 and 8 are edited in place, and
  // 2, 16 and 32 in the note dialog. An audio-page mark keeps its second-class bit in this kind,
  // so it matches neither group and nothing happens.
  const uint32_t kind = side->GetBookmarkKind(item->record);
  HWND list = listWindow();
  if (kind == 1 || kind == 4 || kind == 8) {
    // The row's label is edited in place.
    const int32_t index = IndexOf(item);
    if (index < 0 || list == nullptr) return;
    // Label editing is switched on only for this edit; OnEndLabelEdit switches it off. editing_
    // tells it the edit began here.
    SetWindowLongPtrW(list, GWL_STYLE, GetWindowLongPtrW(list, GWL_STYLE) | LVS_EDITLABELS);
    editing_ = true;
    Dialog::ShowInputPanel(true);
    SetFocus(list);
    // The row is scrolled into view and selected before the edit starts, since LVM_EDITLABELW
    // returns the editor control.
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
    SelectIndex(index);
    HWND editor = reinterpret_cast<HWND>(SendMessageW(list, LVM_EDITLABELW, static_cast<WPARAM>(index), 0));
    // The note itself is edited, not its page suffix.
    if (editor != nullptr) {
      EncodedString note;
      // The editor gets only the first noteUnits units, so a row "old (12)" opens as "old".
      note.FromWide(item->text.Chars(), static_cast<int32_t>(item->noteUnits));
      SetWindowTextW(editor, note.CStrOrEmpty());
    }
    return;
  }
  if (kind != 2 && kind != 16 && kind != 32) return;
  // The record is copied because Fill frees every item, this one included; only the record is used
  // after Fill.
  const uint32_t record = item->record;
  uint32_t start = 0, end = 0, viewPosition = 0, viewExtra = 0, extra = 0;
  // The range is needed for StoreAnnotation; without it nothing is edited.
  if (side->GetBookmarkRange(record, &start, &end, &viewPosition, &viewExtra, &extra) != RecordResult::kOk) return;
  // The dialog edits the note (or, without one, the text) itself, not the
  // row's text with its page suffix.
  uint32_t count = 0;
  const WCHAR* chars = side->GetBookmarkNote(record, &count);
  if (chars == nullptr || count == 0) chars = side->GetBookmarkText(record, &count);
  EncodedString text;
  text.FromWide(chars != nullptr ? chars : u"", chars != nullptr ? static_cast<int32_t>(count) : 0);
  // The bar stays hidden while the dialog runs and comes back only if the page is still shown.
  bar_.Show(false);
  NoteDialog dialog(controller_, kind, &text);
  // Only a result of 1 from the dialog stores the edited text.
  const bool ok = dialog.Run(controller_->mainWindow(), controller_, true) == 1;
  if (ok) {
    SharedWideString note;
    note.AssignEncodedString(text);
    const TextRange range{static_cast<int32_t>(start), static_cast<int32_t>(end)};
    controller_->StoreAnnotation(kind, range, note, static_cast<int32_t>(record));
    // Rebuilds all items and rows from the side file, then clears the layout's link areas.
    Fill();
    DocumentView* view = View();
    LayoutContext* layout = view != nullptr ? view->GetLayout() : nullptr;
    if (layout != nullptr) layout->ClearLinkAreas();
  }
  bar_.Show(shown());
  // Fill rebuilt the rows, so the mark is found again by its record.
  SelectRecord(record);
}

void AnnotationsPage::OnEndLabelEdit(NMHDR* header) {
  HWND list = listWindow();
  // Label editing is switched off whatever ended the edit.
  if (list != nullptr) SetWindowLongPtrW(list, GWL_STYLE, GetWindowLongPtrW(list, GWL_STYLE) & ~static_cast<LONG_PTR>(LVS_EDITLABELS));
  if (!editing_) return;
  editing_ = false;
  Dialog::ShowInputPanel(false);
  const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(header);
  // An empty or missing text leaves the mark and the row unchanged.
  if (info == nullptr || info->item.pszText == nullptr || info->item.pszText[0] == 0) return;
  // The item comes from the row's parameter, or from the row at the edited index when that is
  // null.
  auto* item = reinterpret_cast<AnnotationItem*>(info->item.lParam);
  if (item == nullptr) item = static_cast<AnnotationItem*>(ItemAt(info->item.iItem));
  DocumentView* view = View();
  if (item == nullptr || view == nullptr) return;
  const SharedWideString note(info->item.pszText);
  // If the view does not take the note, the row keeps its old text.
  if (!view->SetMarkNote(item->record, note)) return;
  // The row: the new note, then the page suffix it had.
  EncodedString row;
  row.FromWide(info->item.pszText);
  const uint32_t noteUnits = row.ByteLength() / 2;
  const uint32_t units = item->text.ByteLength() / 2;
  // Copies the old page suffix after the new note. With "old (12)" (noteUnits 3) and the new note
  // "newer", the row becomes "newer (12)" with noteUnits 5.
  for (uint32_t i = item->noteUnits; i < units; ++i) row.AppendUnit(item->text.Chars()[i]);
  item->text = static_cast<EncodedString&&>(row);
  item->noteUnits = noteUnits;
  LVITEMW cell{};
  cell.iSubItem = 0;
  EncodedString shown;
  item->GetText(&shown, 0);
  // The row shows the display form, with line breaks as spaces.
  cell.pszText = const_cast<WCHAR*>(shown.CStrOrEmpty());
  const int32_t index = IndexOf(item);
  if (index >= 0) SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&cell));
  LayoutContext* layout = view->GetLayout();
  if (layout != nullptr) layout->ClearLinkAreas();
}

void AnnotationsPage::DeleteSelected() {
  AnnotationItem* item = Selected();
  if (item == nullptr || controller_ == nullptr) return;
  // If deletion is refused, the list gets the focus back and nothing changes.
  if (!ConfirmDeletion(kStringDeleteAnnotationQuestion)) {
    FocusIfShown();
    return;
  }
  // The index is read before the row goes, so a nearby row can be selected afterwards.
  const int32_t index = SelectedIndex();
  DocumentView* view = View();
  if (view != nullptr) view->DeleteBookmark(item->record);
  // The row goes whatever the view did; the item leaves the list only
  // after it, and the rows are made again before anything is selected.
  DeleteItem(index);
  // Walks the chain through the link pointers so that the head and middle cases unlink alike.
  // previous becomes last_ when the tail goes. An item not found in the chain is not freed.
  AnnotationItem** link = &first_;
  AnnotationItem* previous = nullptr;
  while (*link != nullptr && *link != item) {
    previous = *link;
    link = &(*link)->next;
  }
  if (*link == item) {
    *link = item->next;
    if (last_ == item) last_ = previous;
    delete item;
  }
  FillWithMask(mask_);
  const int32_t count = Count();
  // Selects the same index, or the last row if the deleted row was last. With 4 rows left and
  // index 4, row 3 is selected.
  if (count > 0) SelectIndex(index < count ? index : count - 1);
  FocusIfShown();
}

// ---- Maker

namespace {

AnnotationsPageView* MakeAnnotationsPage(ApplicationController* controller) {
  // Gives null if allocation fails.
  return new (std::nothrow) AnnotationsPage(controller);
}

}  // namespace

// Registers MakeAnnotationsPage as the maker of the annotations page.
void InstallAnnotationsPage() { SetAnnotationsPageMaker(&MakeAnnotationsPage); }
