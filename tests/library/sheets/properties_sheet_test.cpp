// The book properties sheet on the headless device over fixture books: the
// info page's texts, the stars and the up-down, OK writing the rating to
// the side file, Cancel keeping everything, and the reading-list page's
// checks and new lists (named at once, kept through Cancel, and names of
// any length or with outer blanks kept exactly through OK).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/loader/book_entry.h"
#include "library/pages/library_item.h"
#include "library/pages/library_screens.h"
#include "library/screens/reader_screens.h"
#include "library/sheets/properties_sheet.h"
#include "library/sheets/reading_lists_page.h"
#include "platform/controls/list_view.h"
#include "platform/dialogs/property_sheet.h"
#include "platform/input/virtual_keys.h"
#include "platform/input_panel/input_panel_hooks.h"
#include "platform/testing/gdi.h"
#include "platform/testing/ui.h"
#include "platform/testing/windows.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "tests/library/library_fixture.h"
#include "tests/library/pages/library_page_fixture.h"
#include "tests/support/live_objects.h"

namespace librarytest {
// The file's own namespace: it compiles in one batch with its neighbours.
namespace properties_sheet_test {
namespace {

// The fixture book: SetUp creates the book and its side file at this path.
constexpr char16_t kBook[] = u"\\eBooks\\alpha.prc";

std::u16string TextOf(HWND page, int id) {
  WCHAR buffer[512] = {};
  // At most 511 characters are read, so the buffer always keeps its terminator.
  GetDlgItemTextW(page, id, buffer, 511);
  return std::u16string(buffer);
}

RECT RectIn(HWND page, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(page, id), &rect);
  // The control's screen rectangle is converted to the page's client coordinates, so taps sent to
  // the page can aim at it.
  POINT a{rect.left, rect.top};
  POINT b{rect.right, rect.bottom};
  ScreenToClient(page, &a);
  ScreenToClient(page, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

void Tap(HWND window, int x, int y) {
  // Keeping only the low 16 bits of x lets a negative x, such as stars.left - 3, travel in the low
  // word the way the mouse messages expect.
  const LPARAM at = static_cast<LPARAM>((y << 16) | (x & 0xFFFF));
  SendMessageW(window, WM_LBUTTONDOWN, 1, at);
  SendMessageW(window, WM_LBUTTONUP, 0, at);
}

// The names of the list's rows and their checks ("name" or "name+").
std::vector<std::u16string> ListRows(HWND list) {
  std::vector<std::u16string> rows;
  for (const auto& row : devtest::ListViewOf(list).rows) {
    // A checked row (state 2) gets "+" after its name, so one string compares both the name and
    // the check.
    rows.push_back(row.texts.at(0) + (row.checkState == 2 ? u"+" : u""));
  }
  return rows;
}

void SetCheck(HWND list, int row, bool on) {
  LVITEMW state{};
  state.stateMask = LVIS_STATEIMAGEMASK;
  // State image index 2 (checked) or 1 (unchecked) shifted into the state-image bits, the same
  // value INDEXTOSTATEIMAGEMASK gives.
  state.state = (on ? 2u : 1u) << 12;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
}

// Types `text` into the label being edited and ends the edit with Return.
void TypeLabel(HWND list, const std::u16string& text) {
  HWND editor = devtest::ListViewOf(list).editor;
  // This ASSERT returns only from TypeLabel, and a label edit must already be in progress, started
  // by the create-list command.
  ASSERT_NE(editor, nullptr) << "a label is being edited";
  SetWindowTextW(editor, text.c_str());
  // Return commits the edit, so the page then decides whether the new name is kept.
  SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
}

std::vector<std::u16string> Categories(const BookEntry* entry) {
  std::vector<std::u16string> names;
  // The entry's reading lists in the entry's own order, which the assertions compare exactly.
  for (uint32_t i = 0; i < entry->CategoryCount(); ++i) names.push_back(Text(entry->CategoryAt(i)));
  return names;
}

class BookPropertiesTest : public LibraryPageTest {
 protected:
  void SetUp() override {
    LibraryPageTest::SetUp();
    // The book gets the title the info page must show. Its side file holds rating 2 and the
    // author, and the scan that follows is what puts the entry in the catalogue.
    MakeCorvBook(kBook, "alpha", "Alpha & Omega", 2);
    SideFileData side;
    side.rating = 2;
    side.author = u"A. Writer";
    WriteSideFile(kBook, side);
    catalogue->ScanAllLocations();
    entry = Entry(kBook);
    ASSERT_NE(entry, nullptr);
  }
  // The sheet runs `script` with its window and the current page's.
  bool RunSheet(std::function<void(HWND sheet)> script) {
    devtest::ScriptNextModal(devtest::ModalKind::PropertySheet,
                             [script](const devtest::ModalView& view) { script(view.window); });
    // The result is the sheet's answer: every test here that closes with OK expects true, and
    // every one that cancels expects false.
    return RunBookPropertiesSheet(controller.get(), entry);
  }
  static HWND CurrentPage(HWND sheet) {
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  }
  static HWND ListsPage(HWND sheet) {
    // Page 1 is the reading-lists page; page 0, the info page, is current when the sheet opens.
    SendMessageW(sheet, PSM_SETCURSEL, 1, 0);
    return CurrentPage(sheet);
  }
  static void Ok(HWND sheet) { SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0); }
  static void Cancel(HWND sheet) { SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); }
  // The rating the side file holds, read back into the entry.
  uint32_t StoredRating() {
    // The rating is zeroed first, so the value returned can only come from the side file and not
    // from what is still in memory.
    entry->SetRatingValue(0);
    entry->RefreshFromSideFile();
    return entry->Rating();
  }

  BookEntry* entry = nullptr;
};

TEST_F(BookPropertiesTest, TheInfoPageShowsTheRowsColumnsThePathAndTheFileType) {
  LibraryItem item(entry);
  auto column = [&](int32_t key) {
    EncodedString text;
    item.GetText(&text, key);
    // The encoded text is read as ByteLength / 2 UTF-16 units.
    return Text(Wide(std::u16string(reinterpret_cast<const char16_t*>(text.Chars()), text.ByteLength() / 2)));
  };
  std::vector<std::u16string> shown;
  RunSheet([&](HWND sheet) {
    HWND page = CurrentPage(sheet);
    // Seven value controls followed by their seven labels. Control 1021 holds the file path and
    // sits between the values and the labels.
    for (int id : {1006, 1007, 1008, 1009, 1010, 1011, 1021, 1012, 1013, 1015, 1016, 1017, 1018, 1020}) {
      shown.push_back(TextOf(page, id));
    }
    Cancel(sheet);
  });
  // Each value is compared with the library list's column for the same key, so the page and the
  // list agree.
  ASSERT_EQ(shown.size(), 14u);
  EXPECT_EQ(shown[0], u"Alpha & Omega");
  EXPECT_EQ(shown[1], u"A. Writer");
  EXPECT_EQ(shown[1], column(kLibraryKeyAuthor));
  EXPECT_EQ(shown[2], column(kLibraryKeySize));
  EXPECT_FALSE(shown[2].empty());
  EXPECT_EQ(shown[3], column(kLibraryKeyLastRead));
  EXPECT_EQ(shown[4], column(kLibraryKeyAdded));
  EXPECT_EQ(shown[5], u"Corvelline File");
  EXPECT_EQ(shown[6], kBook);
  EXPECT_EQ(std::vector<std::u16string>(shown.begin() + 7, shown.end()),
            (std::vector<std::u16string>{u"Author:", u"Rating:", u"Size:", u"Last read date:", u"Purchase date:",
                                         u"File type:", u"Filename:"}));
  ASSERT_FALSE(devtest::DialogJournal().empty());
  EXPECT_EQ(devtest::DialogJournal().back().pages, (std::vector<int>{136, 183}));
}

TEST_F(BookPropertiesTest, StarsAndUpDownSetZeroToFiveAndOkWritesTheRating) {
  std::vector<int32_t> ratings;
  int starsDrawn = 0;
  EXPECT_TRUE(RunSheet([&](HWND sheet) {
    HWND page = CurrentPage(sheet);
    // The page keeps a BookInfoPage pointer in DWL_USER, so the rating can be read after each tap.
    auto* info = reinterpret_cast<BookInfoPage*>(GetWindowLongPtrW(page, DWL_USER));
    ratings.push_back(info->rating());
    devtest::SetGdiJournal(true);
    InvalidateRect(page, nullptr, TRUE);
    UpdateWindow(page);
    // Drawing is recorded during one full repaint only. It must hold one DrawIconEx per star plus
    // one for the kind icon.
    starsDrawn = devtest::GdiJournalCount("DrawIconEx");
    devtest::SetGdiJournal(false);
    HWND upDown = GetDlgItem(page, kInfoRatingUpDown);
    RECT arrows{};
    GetClientRect(upDown, &arrows);
    // Taps near the top of the up-down raise the rating: five taps take 2 to 5 and it stays there.
    // The seven taps below lower it from 5 to 0.
    for (int i = 0; i < 5; ++i) Tap(upDown, arrows.right / 2, 1);  // up, held at 5
    ratings.push_back(info->rating());
    for (int i = 0; i < 7; ++i) Tap(upDown, arrows.right / 2, arrows.bottom - 2);  // down, held at 0
    ratings.push_back(info->rating());
    const RECT stars = RectIn(page, kInfoStarsControl);
    const int icon = 16;
    const int middle = (stars.top + stars.bottom) / 2;
    // Stars are 16 pixels wide, so left + 2 * 16 + 3 falls in the third star and gives 3. A tap
    // left of the first star gives 0, and one below the stars changes nothing.
    Tap(page, stars.left + 2 * icon + 3, middle);  // the third star
    ratings.push_back(info->rating());
    Tap(page, stars.left - 3, middle);  // just left of the first star
    ratings.push_back(info->rating());
    Tap(page, stars.left + 4 * icon + 1, middle);  // the fifth
    ratings.push_back(info->rating());
    Tap(page, stars.left + 3, stars.bottom + 4);  // below the stars: nothing
    ratings.push_back(info->rating());
    // The fourth star sets 4, and OK writes it to both the entry and the side file.
    Tap(page, stars.left + 3 * icon + 2, middle);  // the fourth
    Ok(sheet);
  }));
  EXPECT_EQ(ratings, (std::vector<int32_t>{2, 5, 0, 3, 0, 5, 5}));
  EXPECT_EQ(starsDrawn, 5 + 1) << "five stars and the kind icon";
  EXPECT_EQ(entry->Rating(), 4u);
  EXPECT_EQ(StoredRating(), 4u);
}

// A rating changed on the page shows its stars as a fresh painting of the
// page shows that rating: the star icons have transparent parts, and one
// drawn straight over the other kind let the old star show through it.
TEST_F(BookPropertiesTest, StarsRedrawnForANewRatingLookAsAFreshPaintingShowsThem) {
  std::vector<uint32_t> changed, fresh;
  RunSheet([&](HWND sheet) {
    HWND page = CurrentPage(sheet);
    const RECT stars = RectIn(page, kInfoStarsControl);
    // Reads a 16-pixel-high strip five stars wide from the stars' top-left, the area both readings
    // must match in.
    auto pixels = [&] {
      std::vector<uint32_t> out;
      HDC dc = GetDC(page);
      for (int y = stars.top; y < stars.top + 16; ++y)
        for (int x = stars.left; x < stars.left + 5 * 16; ++x) out.push_back(GetPixel(dc, x, y));
      ReleaseDC(page, dc);
      return out;
    };
    HWND upDown = GetDlgItem(page, kInfoRatingUpDown);
    RECT arrows{};
    GetClientRect(upDown, &arrows);
    for (int i = 0; i < 2; ++i) Tap(upDown, arrows.right / 2, 1);                       // up: 2 to 4
    // Two taps up take 2 to 4, and three down take 4 to 1, so the stars are redrawn over both
    // kinds of star.
    for (int i = 0; i < 3; ++i) Tap(upDown, arrows.right / 2, arrows.bottom - 2);       // down: 4 to 1
    changed = pixels();
    InvalidateRect(page, nullptr, TRUE);
    UpdateWindow(page);
    fresh = pixels();
    Cancel(sheet);
  });
  ASSERT_EQ(changed.size(), fresh.size());
  ASSERT_FALSE(fresh.empty());
  size_t differing = 0;
  for (size_t i = 0; i < fresh.size(); ++i) differing += changed[i] != fresh[i] ? 1 : 0;
  // Every pixel must match a full repaint at the same rating.
  EXPECT_EQ(differing, 0u);
}

TEST_F(BookPropertiesTest, CancelKeepsTheRatingAndTheMemberships) {
  ASSERT_TRUE(catalogue->AddCategory(Wide(u"Fiction")));
  ASSERT_TRUE(catalogue->AddCategory(Wide(u"Travel")));
  ASSERT_TRUE(entry->AddToCategory(Wide(u"Fiction"), true));
  std::vector<std::u16string> shown;
  EXPECT_FALSE(RunSheet([&](HWND sheet) {
    HWND page = CurrentPage(sheet);
    HWND upDown = GetDlgItem(page, kInfoRatingUpDown);
    // One tap raises the rating to 3 on the page, and Cancel must still leave 2 in both the entry
    // and the side file.
    Tap(upDown, 2, 1);
    HWND lists = GetDlgItem(ListsPage(sheet), kReadingListsPageList);
    // Rows follow the order the lists were added, and only Fiction is checked.
    shown = ListRows(lists);
    SetCheck(lists, 0, false);
    SetCheck(lists, 1, true);
    Cancel(sheet);
  }));
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"Fiction+", u"Travel"}));
  EXPECT_EQ(entry->Rating(), 2u);
  EXPECT_EQ(StoredRating(), 2u);
  EXPECT_EQ(Categories(entry), (std::vector<std::u16string>{u"Fiction"}));
}

TEST_F(BookPropertiesTest, OkAppliesTheChecksAndKeepsLongAndBlankEdgedNamesExactly) {
  const std::u16string longName(80, u'L');
  const std::u16string spaced = u"  Spaced out  ";
  for (const std::u16string& name : {longName, spaced, std::u16string(u"Fiction")}) {
    // One name is 80 characters long and one has leading and trailing blanks; both must come back
    // unchanged.
    ASSERT_TRUE(catalogue->AddCategory(Wide(name)));
  }
  ASSERT_TRUE(entry->AddToCategory(Wide(longName), true));
  ASSERT_TRUE(entry->AddToCategory(Wide(spaced), true));
  ASSERT_TRUE(entry->AddToCategory(Wide(u"Fiction"), true));
  const uint32_t lists = catalogue->CountCategories();
  EXPECT_TRUE(RunSheet([&](HWND sheet) {
    HWND list = GetDlgItem(ListsPage(sheet), kReadingListsPageList);
    // Row 2 is Fiction, the third list added.
    SetCheck(list, 2, false);  // leave "Fiction"
    Ok(sheet);
  }));
  EXPECT_EQ(Categories(entry), (std::vector<std::u16string>{longName, spaced}));
  // The book's stored record holds its list names joined by a null character, without trimming.
  EXPECT_EQ(ReadCategoryRecord(kBook), longName + u'\0' + spaced);
  EXPECT_EQ(catalogue->CountCategories(), lists) << "no list made by OK";
}

TEST_F(BookPropertiesTest, NewListsTakeTheFirstFreeNameAndANameConfirmedJoinsAtOnceThroughCancel) {
  // The plain name and the name ending in 1 are already taken, so the new list is proposed as "My
  // Reading list2".
  ASSERT_TRUE(catalogue->AddCategory(Wide(u"My Reading list")));
  ASSERT_TRUE(catalogue->AddCategory(Wide(u"My Reading list1")));
  std::vector<std::u16string> proposed;
  std::vector<std::u16string> afterNaming;
  bool panelShown = false;
  EXPECT_FALSE(RunSheet([&](HWND sheet) {
    HWND page = ListsPage(sheet);
    HWND list = GetDlgItem(page, kReadingListsPageList);
    devtest::InputPanelJournal().clear();
    // The create-list command is sent as the page's WM_COMMAND, with the control id in wParam and
    // the control's window as lParam.
    SendMessageW(page, WM_COMMAND, kCreateReadingListControl, reinterpret_cast<LPARAM>(GetDlgItem(page, 40074)));
    // The first input panel call after the command must show the panel.
    panelShown = !devtest::InputPanelJournal().empty() && devtest::InputPanelJournal().front();
    proposed = ListRows(list);
    // The new row is inserted at the top, checked, and its label edit starts on row 0.
    EXPECT_EQ(devtest::ListViewOf(list).editedRow, 0);
    TypeLabel(list, u"Holiday");
    afterNaming = ListRows(list);
    // A second one named after an existing list goes again.
    SendMessageW(page, WM_COMMAND, kCreateReadingListControl, reinterpret_cast<LPARAM>(GetDlgItem(page, 40074)));
    // A name that matches an existing list removes the new row.
    TypeLabel(list, u"My Reading list");
    // A third one whose edit is emptied goes too.
    SendMessageW(page, WM_COMMAND, kCreateReadingListControl, reinterpret_cast<LPARAM>(GetDlgItem(page, 40074)));
    // An emptied name removes the new row as well, so the rows end as they were after "Holiday".
    TypeLabel(list, u"");
    EXPECT_EQ(ListRows(list), afterNaming);
    Cancel(sheet);
  }));
  EXPECT_TRUE(panelShown);
  EXPECT_EQ(proposed, (std::vector<std::u16string>{u"My Reading list2+", u"My Reading list", u"My Reading list1"}));
  EXPECT_EQ(afterNaming, (std::vector<std::u16string>{u"Holiday+", u"My Reading list", u"My Reading list1"}));
  // The list named in the edit exists, and the book is in it even after Cancel; no other list was
  // made.
  EXPECT_TRUE(catalogue->CategoryExists(Wide(u"Holiday")));
  EXPECT_EQ(Categories(entry), (std::vector<std::u16string>{u"Holiday"}));
  EXPECT_EQ(ReadCategoryRecord(kBook), u"Holiday");
  EXPECT_EQ(catalogue->CountCategories(), 3u);
}

TEST_F(BookPropertiesTest, TheEmptyListSaysSoAndTheFirstNameIsThePlainOne) {
  std::vector<std::u16string> proposed;
  bool saysEmpty = false;
  RunSheet([&](HWND sheet) {
    HWND page = ListsPage(sheet);
    HWND list = GetDlgItem(page, kReadingListsPageList);
    devtest::SetGdiJournal(true);
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    // The drawn text recorded during the repaint must include the empty-list message.
    for (const std::string& line : devtest::GdiJournal()) {
      if (line.find("There is no reading list") != std::string::npos) saysEmpty = true;
    }
    devtest::SetGdiJournal(false);
    SendMessageW(page, WM_COMMAND, kCreateReadingListControl, reinterpret_cast<LPARAM>(GetDlgItem(page, 40074)));
    proposed = ListRows(list);
    // Escape cancels the label edit, and the proposed row is removed with it.
    SendMessageW(devtest::ListViewOf(list).editor, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(ListRows(list).empty()) << "a cancelled name goes";
    Cancel(sheet);
  });
  EXPECT_TRUE(saysEmpty);
  EXPECT_EQ(proposed, (std::vector<std::u16string>{u"My Reading list+"}));
  // Cancelling the name leaves the catalogue with no reading lists.
  EXPECT_EQ(catalogue->CountCategories(), 0u);
}

TEST_F(BookPropertiesTest, TheSheetFromTheLibraryPageWorksOnACopyOfTheRow) {
  ShowLibrary();
  page->OnCommand(40022);  // nothing selected yet: no sheet
  const size_t before = devtest::DialogJournal().size();
  ASSERT_TRUE(page->SelectBook(librarytest::Encoded(kBook)));
  devtest::ScriptNextModal(devtest::ModalKind::PropertySheet, [&](const devtest::ModalView& view) {
    // The library rebuilt meanwhile frees its rows; the sheet keeps going.
    page->RebuildItems();
    HWND info = reinterpret_cast<HWND>(SendMessageW(view.window, PSM_GETCURRENTPAGEHWND, 0, 0));
    Tap(GetDlgItem(info, kInfoRatingUpDown), 2, 1);
    EXPECT_EQ(TextOf(info, 1006), u"Alpha & Omega");
    Ok(view.window);
  });
  // With a book selected, command 40022 opens exactly one property sheet.
  Command(40022);
  EXPECT_EQ(devtest::DialogJournal().size(), before + 1);
  EXPECT_EQ(StoredRating(), 3u);
}

TEST_F(BookPropertiesTest, TheControllerOpensTheSheetOfABookByItsPathThroughTheScreens) {
  InstallReaderScreens();
  std::u16string title;
  devtest::ScriptNextModal(devtest::ModalKind::PropertySheet, [&](const devtest::ModalView& view) {
    title = TextOf(CurrentPage(view.window), kInfoTitleControl);
    Ok(view.window);
  });
  EncodedString path;
  path.FromWide(kBook);
  // The book is found by its path through the controller's screens, and the info page shows its
  // title.
  EXPECT_TRUE(controller->ShowBookProperties(path));
  EXPECT_EQ(title, u"Alpha & Omega");
  // A path the catalogue does not know shows nothing.
  const size_t before = devtest::DialogJournal().size();
  EncodedString unknown;
  unknown.FromWide(u"\\eBooks\\missing.prc");
  // An unknown path returns false and opens no dialog, so the journal stays the same length.
  EXPECT_FALSE(controller->ShowBookProperties(unknown));
  EXPECT_EQ(devtest::DialogJournal().size(), before);
}

TEST_F(BookPropertiesTest, TwoHundredRunsLeaveNoWindowOrGraphicsObject) {
  ASSERT_TRUE(catalogue->AddCategory(Wide(u"Fiction")));
  // Only icons, fonts, bitmaps and device contexts are counted, from this point on.
  const testbuild::LiveObjects live({GdiKind::Icon, GdiKind::Font, GdiKind::Bitmap, GdiKind::DeviceContext});
  for (int i = 0; i < 200; ++i) {
    RunSheet([i](HWND sheet) {
      UpdateWindow(CurrentPage(sheet));
      // The reading-lists page is shown and painted on odd runs only, so runs both with and
      // without it are checked.
      if (i % 2 == 1) UpdateWindow(ListsPage(sheet));
      // OK on every third run (i = 0, 3, 6, ...) and Cancel otherwise.
      if (i % 3 == 0) {
        Ok(sheet);
      } else {
        Cancel(sheet);
      }
    });
  }
  // Queued messages are handled before the counts are compared, so windows whose destruction is
  // only posted are gone by then.
  devtest::PumpMessages();
  live.ExpectUnchanged();
}

}  // namespace
}  // namespace properties_sheet_test
}  // namespace librarytest
