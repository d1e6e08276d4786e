// The library page over the catalogue of fixture books: filters with their
// status texts, file types, sort keys and the detail column, rating taps,
// deleting, "Move to", the bookstores, and the saved position.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "app/preferences/preferences.h"
#include "browser/loader/book_entry.h"
#include "platform/controls/control_hooks.h"
#include "platform/files/files.h"
#include "platform/menus/menus.h"
#include "platform/modals/modal_hooks.h"
#include "platform/dialogs/dialog_items.h"
#include "platform/testing/input.h"
#include "platform/windows/window_positions.h"
#include "tests/library/library_fixture.h"
#include "tests/library/pages/library_page_fixture.h"

namespace librarytest {
namespace {

using Texts = std::vector<std::u16string>;

// Six books: five in main memory's \eBooks and one on the storage card. The filter cases below
// show that book type 257 lists as eNews and type 4 as eAudio.
class LibraryPageBooksTest : public LibraryPageTest {
 protected:
  void SetUp() override {
    LibraryPageTest::SetUp();
    MakeCorvBook(u"\\eBooks\\alpha.prc", "alpha", "Alpha & Omega", 2);
    MakeCorvBook(u"\\eBooks\\news.prc", "news", "Daily News", 257);
    MakeCorvBook(u"\\eBooks\\spoken.prc", "spoken", "Spoken Word", 4);
    MakePalmDoc(u"\\eBooks\\story.pdb", "Palm Story");
    MakeFile(u"\\eBooks\\notes.txt", std::vector<uint8_t>(3000, 'n'));
    MakeCorvBook(u"\\Storage Card\\eBooks\\card.prc", "card", "Card Book", 2);
  }
};

TEST_F(LibraryPageBooksTest, EachFilterListsItsBooksWithCountAndSize) {
  page->statusBar();  // the status bar exists
  ASSERT_TRUE(page->OnCommand(40072) == false);  // hidden: commands are refused
  ShowLibrary();
  // The default order is by title with letter case ignored, so "notes.txt" falls between "Daily
  // News" and "Palm Story". The text file is shown by its file name.
  EXPECT_EQ(Rows(), (Texts{u"Alpha & Omega", u"Card Book", u"Daily News", u"notes.txt", u"Palm Story",
                           u"Spoken Word"}));
  Command(40072);  // the status bar on
  EXPECT_EQ(Status().at(0), u"6 eBooks");

  struct FilterCase {
    uint32_t command;
    Texts rows;
    std::u16string left;
  };
  const FilterCase cases[] = {
      {40011, {u"Alpha & Omega", u"Card Book", u"Palm Story"}, u"3 eBooks"},  // a Palm Doc is an eBook
      {40012, {u"Daily News"}, u"1 eNews"},
      {40013, {u"notes.txt"}, u"1 eDocs"},  // a text file is an eDoc
      {40014, {u"Spoken Word"}, u"1 eAudio"},
      {40001, {u"Alpha & Omega", u"Card Book", u"Daily News", u"notes.txt", u"Palm Story", u"Spoken Word"},
       u"6 eBooks"},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.command);
    Command(c.command);
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(Status().at(0), c.left);
  }
  // Only the text file: its size on the right.
  Command(40013);
  // The expected size text is built with the same FormatByteSize formatting, so the test does not
  // fix the units or digits of 3000 bytes.
  EncodedString size;
  size.MarkUtf16();
  size.FormatByteSize(3000);
  EXPECT_EQ(Status().at(1), Text(Wide(std::u16string(size.Chars(), size.ByteLength() / 2))));

  // A storage location: the card's books only.
  Command(LibraryPage::kLocationFirst + 1);
  EXPECT_EQ(Rows(), (Texts{u"Card Book"}));
}

TEST_F(LibraryPageBooksTest, ReadingListsAndUnfiledFilterAndAVanishedListFallsBackToAll) {
  ASSERT_TRUE(catalogue->AddCategory(Wide(u"Fiction")));
  ShowLibrary();
  ASSERT_TRUE(Entry(u"\\eBooks\\alpha.prc")->AddToCategory(Wide(u"Fiction"), true));
  ASSERT_TRUE(Entry(u"\\eBooks\\story.pdb")->AddToCategory(Wide(u"Fiction"), true));
  // The list is an item of the filter menu, before "Unfiled".
  const auto items = MenuItems(page->filterMenu());
  ASSERT_GE(items.size(), 3u);
  // The reading list is third from the end: two menu items follow it, "Unfiled" among them. Its
  // command is 20000, the first list's.
  EXPECT_EQ(items[items.size() - 3], "20000 Fiction");
  Command(20000);
  EXPECT_EQ(Rows(), (Texts{u"Alpha & Omega", u"Palm Story"}));
  // 40073 lists the books that belong to no reading list: the four not added to "Fiction".
  Command(40073);
  EXPECT_EQ(Rows(), (Texts{u"Card Book", u"Daily News", u"notes.txt", u"Spoken Word"}));

  // The filter is on "Fiction" when the list is deleted, so rebuilding has to drop the filter and
  // show all six rows.
  Command(20000);
  ASSERT_TRUE(catalogue->DeleteCategory(Wide(u"Fiction")));
  page->RebuildItems();
  EXPECT_EQ(page->readingListFilter(), LibraryPage::kFilterNone);
  EXPECT_EQ(Rows().size(), 6u);
}

// The filter follows its list, not its place among the lists: a list
// before it deleted, or the list itself renamed, leaves it on the same
// books.
TEST_F(LibraryPageBooksTest, AReadingListFilterFollowsItsListWhenTheListsChange) {
  ASSERT_TRUE(catalogue->AddCategory(Wide(u"Early")));
  ASSERT_TRUE(catalogue->AddCategory(Wide(u"Fiction")));
  ASSERT_TRUE(catalogue->AddCategory(Wide(u"Travel")));
  ShowLibrary();
  ASSERT_TRUE(Entry(u"\\eBooks\\alpha.prc")->AddToCategory(Wide(u"Fiction"), true));
  ASSERT_TRUE(Entry(u"\\eBooks\\story.pdb")->AddToCategory(Wide(u"Fiction"), true));
  ASSERT_TRUE(Entry(u"\\eBooks\\news.prc")->AddToCategory(Wide(u"Travel"), true));
  // 20001 is the second list's command: "Fiction", after "Early". Once "Early" is deleted, the
  // same list is at index 0, and the filter moves with it.
  Command(20001);
  const Texts fiction{u"Alpha & Omega", u"Palm Story"};
  ASSERT_EQ(Rows(), fiction);

  ASSERT_TRUE(catalogue->DeleteCategory(Wide(u"Early")));
  page->RebuildItems();
  EXPECT_EQ(page->readingListFilter(), 0);
  EXPECT_EQ(Rows(), fiction);

  // A rename keeps the list at index 0, and the filter stays on the same two books.
  ASSERT_TRUE(catalogue->RenameCategory(Wide(u"Fiction"), Wide(u"Novels")));
  page->RebuildItems();
  EXPECT_EQ(page->readingListFilter(), 0);
  EXPECT_EQ(Rows(), fiction);
}

TEST_F(LibraryPageBooksTest, EverySortKeyOrdersTheRowsAndAgainReverses) {
  // Sizes: the text file's 3000 bytes, the books' own; ratings and times.
  ShowLibrary();
  ASSERT_TRUE(Entry(u"\\eBooks\\news.prc")->SetRating(4));
  ASSERT_TRUE(Entry(u"\\eBooks\\alpha.prc")->SetRating(2));
  Entry(u"\\eBooks\\news.prc")->SetLastReadTime(1000);
  Entry(u"\\eBooks\\spoken.prc")->SetLastReadTime(2000);
  Entry(u"\\eBooks\\alpha.prc")->SetAuthorText(Wide(u"Zed"));
  Entry(u"\\eBooks\\news.prc")->SetAuthorText(Wide(u"adam"));

  // Sorted by rating ascending, unrated books come first, so alpha (2) is second to last and news
  // (4) is last.
  Command(40062);  // rating
  EXPECT_EQ(page->sortKey(), 5);
  Texts rows = Rows();
  EXPECT_EQ(rows.back(), u"Daily News");
  EXPECT_EQ(rows[rows.size() - 2], u"Alpha & Omega");
  Command(40062);  // again: descending
  EXPECT_FALSE(page->ascending());
  EXPECT_EQ(Rows().front(), u"Daily News");

  // A new key sorts ascending even after the descending rating order. The books never read come
  // first, then news (1000) and spoken (2000).
  Command(40034);  // last read: never read first
  rows = Rows();
  EXPECT_EQ(rows[rows.size() - 2], u"Daily News");
  EXPECT_EQ(rows.back(), u"Spoken Word");

  // Ordered by code units, "Zed" (Z is 0x5A) would come before "adam" (a is 0x61). Zed last shows
  // that case is ignored. Books without an author come first.
  Command(40031);  // author, letter case ignored; no author first
  rows = Rows();
  EXPECT_EQ(rows[rows.size() - 2], u"Daily News");
  EXPECT_EQ(rows.back(), u"Alpha & Omega");

  Command(40032);  // size: the detail column shows it
  const auto list = devtest::ListViewOf(page->listWindow());
  ASSERT_EQ(list.columnWidths.size(), 2u);
  RECT client{};
  GetClientRect(page->listWindow(), &client);
  // The list is split two thirds to one third, with 5 pixels moved to the detail column: a
  // 240-pixel client gives 155 and 85.
  EXPECT_EQ(list.columnWidths[0], (2 * client.right) / 3 - 5);
  EXPECT_EQ(list.columnWidths[1], client.right / 3 + 5);
  for (size_t i = 1; i < list.rows.size(); ++i) {
    // Each row's lParam holds its LibraryItem, so the order is checked against the entries' real
    // sizes, not the shown texts.
    const auto* a = reinterpret_cast<const LibraryItem*>(list.rows[i - 1].lParam);
    const auto* b = reinterpret_cast<const LibraryItem*>(list.rows[i].lParam);
    // The sizes must not decrease from one row to the next; equal sizes may appear in either
    // order.
    EXPECT_LE(a->entry()->FileSize(), b->entry()->FileSize());
  }
  Command(40033);  // added date
  EXPECT_EQ(page->sortKey(), 3);
  Command(40030);  // name: no detail column
  EXPECT_EQ(devtest::ListViewOf(page->listWindow()).columnWidths.size(), 1u);
  EXPECT_EQ(Rows().front(), u"Alpha & Omega");
  // Choosing the current key again reverses it, so "Spoken Word" is now first.
  Command(40030);
  EXPECT_EQ(Rows().front(), u"Spoken Word");
}

TEST_F(LibraryPageBooksTest, ATapInTheRatingCellRatesTheSelectedBook) {
  ShowLibrary();
  // The rating sort shows the detail column, where the rating cell is tapped.
  Command(40062);
  // Select the first row, then tap its third cell from the right.
  RECT cell = RowRect(0, 1);
  // The first tap, 40 pixels left of the cell's middle, only selects the row.
  TapList((cell.left + cell.right) / 2 - 40, (cell.top + cell.bottom) / 2);
  ASSERT_EQ(page->SelectedItem(), page->ItemAt(0));
  BookEntry* entry = static_cast<LibraryItem*>(page->ItemAt(0))->entry();
  const int size = GetSystemMetrics(SM_CXSMICON);
  cell = RowRect(0, 1);
  // Slots are SM_CXSMICON wide from the cell's right edge. With 16-pixel icons this taps right-40,
  // the middle of the third slot (right-48 to right-32), and the test expects rating 3.
  TapList(cell.right - 2 * size - size / 2, (cell.top + cell.bottom) / 2);
  EXPECT_EQ(entry->Rating(), 3u);
  // The side file holds it: a fresh reading gives it back.
  entry->SetRatingValue(0);
  ASSERT_TRUE(entry->RefreshFromSideFile());
  EXPECT_EQ(entry->Rating(), 3u);
}

TEST_F(LibraryPageBooksTest, DeleteAsksAndOnOkSelectsTheRowNowAtThatIndex) {
  ShowLibrary();
  ASSERT_TRUE(page->SelectIndex(1));
  // In title order, index 1 is the card's book.
  ASSERT_EQ(SelectedTitle(), u"Card Book");
  devtest::AnswerNextModal(devtest::ModalKind::MessageBox, IDCANCEL);
  Command(40023);
  EXPECT_EQ(Rows().size(), 6u);
  EXPECT_TRUE(GetFileAttributesW(u"\\Storage Card\\eBooks\\card.prc") != INVALID_FILE_ATTRIBUTES);

  // After the delete is confirmed, the file is gone and index 1 now holds "Daily News", which
  // becomes selected.
  devtest::AnswerNextModal(devtest::ModalKind::MessageBox, IDOK);
  Command(40023);
  EXPECT_EQ(Rows(), (Texts{u"Alpha & Omega", u"Daily News", u"notes.txt", u"Palm Story", u"Spoken Word"}));
  EXPECT_EQ(GetFileAttributesW(u"\\Storage Card\\eBooks\\card.prc"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(SelectedTitle(), u"Daily News");
  // The last row deleted: the new last is selected.
  ASSERT_TRUE(page->SelectIndex(4));
  devtest::AnswerNextModal(devtest::ModalKind::MessageBox, IDOK);
  Command(40023);
  EXPECT_EQ(SelectedTitle(), u"Palm Story");
  const auto& boxes = devtest::MessageBoxJournal();
  // Each of the three delete commands asked once, the cancelled one included.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, u"Are you sure that you want to delete this file from your library?");
}

TEST_F(LibraryPageBooksTest, MoveToNeverOffersTheBooksOwnLocation) {
  ShowLibrary();
  HMENU context = GetSubMenu(page->contextMenu(), 0);
  ASSERT_TRUE(page->SelectBook(Encoded(u"\\eBooks\\alpha.prc")));
  std::vector<std::string> items = MenuItems(context);
  // alpha is in main memory, so only the card is offered and no item names main memory.
  EXPECT_EQ(items.back(), "10031 Move to Storage Card");
  EXPECT_EQ(std::count(items.begin(), items.end(), "10030 Move to Main Memory"), 0);
  ASSERT_TRUE(page->SelectBook(Encoded(u"\\Storage Card\\eBooks\\card.prc")));
  items = MenuItems(context);
  EXPECT_EQ(items.back(), "10030 Move to Main Memory");
  // Its own location: nothing happens.
  Command(LibraryPage::kMoveToFirst + 1);
  EXPECT_TRUE(devtest::MessageBoxJournal().empty());
  // A move that cannot be made (a book of that name is there): the error.
  MakeFile(u"\\eBooks\\card.prc");
  Command(LibraryPage::kMoveToFirst);
  ASSERT_EQ(devtest::MessageBoxJournal().size(), 1u);
  EXPECT_EQ(devtest::MessageBoxJournal()[0].caption, u"Error");
  EXPECT_TRUE(GetFileAttributesW(u"\\Storage Card\\eBooks\\card.prc") != INVALID_FILE_ATTRIBUTES);
}

TEST_F(LibraryPageBooksTest, WithEveryFileTypeOffTheListIsEmptyAndTheLeftKeyExits) {
  ShowLibrary();
  EXPECT_EQ(std::u16string(page->leftKeyText()), u"Read");
  // The four file-type commands each turn one type off. With all off, the mask and the saved
  // preference are both 0 and the left key reads "Exit".
  for (uint32_t command : {40067u, 40068u, 40069u, 40070u}) Command(command);
  EXPECT_EQ(page->Count(), 0);
  EXPECT_EQ(page->fileTypeMask(), 0u);
  EXPECT_EQ(preferences.libraryFileTypes, 0u);
  EXPECT_EQ(std::u16string(page->leftKeyText()), u"Exit");
  // Turning 40070 back on brings only the four corv books, not the Palm Doc or the text file.
  Command(40070);
  EXPECT_EQ(Rows(), (Texts{u"Alpha & Omega", u"Card Book", u"Daily News", u"Spoken Word"}));
}

TEST_F(LibraryPageBooksTest, TheFirstShowingRestoresTheSavedPositionAndChangesAreSaved) {
  ASSERT_TRUE(catalogue->AddCategory(Wide(u"Fiction")));
  // The entries must exist before list membership can be set, because the page is not yet shown to
  // scan them.
  catalogue->ScanAllLocations();
  ASSERT_TRUE(Entry(u"\\eBooks\\alpha.prc")->AddToCategory(Wide(u"Fiction"), true));
  // A reading list saved under another letter case: found without case.
  preferences.SetLastPosition(6, 2, false, u"FICTION");
  ShowLibrary();
  EXPECT_EQ(page->readingListFilter(), 0);
  // The saved name "FICTION" finds the list "Fiction" (index 0), and the saved sort is restored
  // descending.
  EXPECT_EQ(page->sortKey(), 1);
  EXPECT_FALSE(page->ascending());
  EXPECT_EQ(Rows(), (Texts{u"Alpha & Omega"}));

  Command(40062);
  uint32_t kind = 0;
  int32_t code = 0;
  bool forward = false;
  SharedWideString name;
  // After the rating sort, the stored position reads back with code 5, forward on, and the list's
  // name as the catalogue stores it.
  preferences.GetLastPosition(&kind, &code, &forward, &name);
  EXPECT_EQ(kind, 6u);
  EXPECT_EQ(code, 5);
  EXPECT_TRUE(forward);
  EXPECT_EQ(Text(name), u"Fiction");
}

TEST_F(LibraryPageBooksTest, ASavedListThatIsGoneRestoresAll) {
  preferences.SetLastPosition(6, 0, true, u"Gone");
  ShowLibrary();
  EXPECT_EQ(page->readingListFilter(), LibraryPage::kFilterNone);
  // A saved list name that no longer exists gives no reading-list filter, category mask 15, and
  // all six rows.
  EXPECT_EQ(page->categoryMask(), 15u);
  EXPECT_EQ(Rows().size(), 6u);
}

TEST_F(LibraryPageBooksTest, ASecondTapOnTheSelectedRowOpensTheBook) {
  ShowLibrary();
  const RECT row = RowRect(0, 0);
  TapList((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  // The first tap only selects the row, so the last view call, if there is one, is not an open.
  EXPECT_TRUE(view.calls.empty() || view.calls.back().rfind("open", 0) != 0);
  TapList((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  ASSERT_FALSE(view.calls.empty());
  EXPECT_EQ(view.calls.back(), "open \\eBooks\\alpha.prc");
}

TEST_F(LibraryPageTest, BookstoresAreReadFromTheProgramFolder) {
  struct StoreCase {
    std::vector<uint8_t> bytes;
    std::vector<std::string> menu;
  };
  // Builds little-endian UTF-16 bytes: an optional FF FE mark first and an optional stray odd byte
  // at the end.
  auto utf16 = [](const std::u16string& text, bool mark, bool oddByte) {
    std::vector<uint8_t> bytes;
    if (mark) bytes = {0xFF, 0xFE};
    for (char16_t c : text) {
      bytes.push_back(static_cast<uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    if (oddByte) bytes.push_back('z');
    return bytes;
  };
  // Both line-end styles and a trailing odd byte read as the same two stores. A file with no
  // tab-separated entry, or an empty file, leaves the single default item 40043.
  const StoreCase cases[] = {
      {utf16(u"Shop\thttp://a/\r\nOther\thttp://b/\r\n", true, true), {"30000 Shop", "30001 Other"}},
      {utf16(u"Shop\thttp://a/\nOther\thttp://b/", false, false), {"30000 Shop", "30001 Other"}},
      // A line without a TAB joins the next one into one name.
      {utf16(u"Joined\r\nName\thttp://c/\r\n", false, false), {"30000 Joined\r\nName"}},
      {utf16(u"no tab at all\r\n", false, false), {"40043 eBook store"}},
      {{}, {"40043 eBook store"}},
  };
  for (const StoreCase& c : cases) {
    MakeFile(u"\\Program Files\\tessalyn\\bookstores.txt", c.bytes);
    page->LoadBookstores();
    EXPECT_EQ(MenuItems(page->bookstoreMenu()), c.menu);
  }
  MakeFile(u"\\Program Files\\tessalyn\\bookstores.txt", utf16(u"\xFEFFShop\thttp://a/", false, false));
  page->LoadBookstores();
  ASSERT_EQ(page->bookstoreCount(), 1u);
  EXPECT_EQ(Text(Wide(std::u16string(page->BookstoreAt(0)->address.Chars(),
                                     page->BookstoreAt(0)->address.ByteLength() / 2))),
            u"http://a/");
}

// A bookstores file written here by a text editor or a script: UTF-8 with
// or without its mark, LF or CR LF line ends, with or without a last line
// end, or code page 1252; each reads as its names, never as UTF-16 pairs.
TEST_F(LibraryPageTest, BookstoresWrittenAsEightBitTextReadAsTheirText) {
  struct StoreCase {
    const char* what;
    std::string bytes;
    std::vector<std::u16string> names;
  };
  const std::u16string accented = u"Librairie \u00C9t\u00E9 \u20AC";
  // The second name holds a character outside the BMP, so its UTF-16 form has a surrogate pair.
  const std::u16string wider = u"\u66F8\u5E97 \U0001F4DA";
  const StoreCase cases[] = {
      {"UTF-8 without a mark, LF",
       "Librairie \xC3\x89t\xC3\xA9 \xE2\x82\xAC\thttp://a/\n\xE6\x9B\xB8\xE5\xBA\x97 \xF0\x9F\x93\x9A\thttp://b/\n",
       {accented, wider}},
      {"UTF-8 without a last line end",
       "Librairie \xC3\x89t\xC3\xA9 \xE2\x82\xAC\thttp://a/\n\xE6\x9B\xB8\xE5\xBA\x97 \xF0\x9F\x93\x9A\thttp://b/",
       {accented, wider}},
      {"UTF-8 with its mark, CR LF",
       "\xEF\xBB\xBFLibrairie \xC3\x89t\xC3\xA9 \xE2\x82\xAC\thttp://a/\r\n", {accented}},
      {"code page 1252", "Librairie \xC9t\xE9 \x80\thttp://a/\r\n", {accented}},
      {"ASCII", "Shop\thttp://a/\nOther\thttp://b/", {u"Shop", u"Other"}},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    MakeFile(u"\\Program Files\\tessalyn\\bookstores.txt", std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
    page->LoadBookstores();
    ASSERT_EQ(page->bookstoreCount(), c.names.size());
    for (uint32_t i = 0; i < c.names.size(); ++i) {
      const EncodedString& name = page->BookstoreAt(i)->name;
      EXPECT_EQ(std::u16string(name.Chars(), name.ByteLength() / 2), c.names[i]) << i;
    }
    const EncodedString& last = page->BookstoreAt(static_cast<uint32_t>(c.names.size() - 1))->address;
    EXPECT_EQ(std::u16string(last.Chars(), last.ByteLength() / 2), c.names.size() == 1 ? u"http://a/" : u"http://b/");
  }
}

TEST_F(LibraryPageTest, CorvBooksAreListedAtStartWhateverAnEarlierRunLeft) {
  preferences.libraryFileTypes = 1;
  LibraryPage another(controller.get());
  ASSERT_TRUE(another.Create(window));
  // A saved file-type mask of 1 comes back as 9: the value 8 is set on top of it, which the test
  // name ties to corv books.
  EXPECT_EQ(another.fileTypeMask(), 9u);
}

TEST_F(LibraryPageTest, AnEmptyLibraryShowsExitAndNoRows) {
  ShowLibrary();
  EXPECT_EQ(page->Count(), 0);
  EXPECT_EQ(std::u16string(page->leftKeyText()), u"Exit");
  // Sorting nothing does nothing.
  Command(40032);
  EXPECT_EQ(page->Count(), 0);
}

TEST_F(LibraryPageBooksTest, ACardRemovedWhileTheLibraryShowsTakesItsRowsAtOnce) {
  ShowLibrary();
  ASSERT_TRUE(page->SelectBook(Encoded(u"\\eBooks\\news.prc")));
  ASSERT_EQ(Rows().size(), 6u);
  // The card's file is deleted before the removal is reported, so the rows must update from
  // OnMediaRemoved alone, without RebuildItems.
  ASSERT_TRUE(DeleteFileW(u"\\Storage Card\\eBooks\\card.prc"));
  catalogue->OnMediaRemoved(Wide(u"\\Storage Card\\"));
  // "Daily News" moves from index 2 to index 1, and the selection stays on that book.
  EXPECT_EQ(Rows(), (Texts{u"Alpha & Omega", u"Daily News", u"notes.txt", u"Palm Story", u"Spoken Word"}));
  // The selection follows its book, not its place.
  EXPECT_EQ(SelectedTitle(), u"Daily News");
}

}  // namespace

}  // namespace librarytest
