// A list box over the look-up history, as the search-history page shows it
// (icons and short ids): each row with the history's icon, the entry's
// formatted text and the book's short id in its tab, newest first, and a
// row whose book is gone shown as "?" with an empty tab (built-in font,
// against a committed picture).
#include "tests/elements/history/history_fixture.h"
#include "tests/elements/lists/list_fixture.h"
#include "tests/support/screen_golden.h"

namespace historytest {
namespace {

class HistoryListGolden : public listtest::ListTest {
 protected:
  void TearDown() override {
    listtest::ListTest::TearDown();  // the list lets the history go first
    loader.reset();
  }
  DatabaseFolderEnvironment databases;
  std::unique_ptr<DocumentLoader> loader;
};

TEST_F(HistoryListGolden, RowsShowTheHistoryIconTheEntryAndTheBooksShortId) {
  CreateDirectoryW(u"\\eBooks", nullptr);
  uint32_t words = 0, pets = 0;
  ASSERT_TRUE(testbuild::WriteDeviceFile(
      u"\\eBooks\\words.corv",
      DictionaryBook({{"ant", "an insect"}, {"bear", "a big animal"}, {"cat", "a pet"}}, "Wordbook", &words)));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\pets.corv",
                                         DictionaryBook({{"cow", "gives milk"}, {"pig", "a hog"}}, "Pe", &pets)));
  loader = std::make_unique<DocumentLoader>();
  loader->Bind(nullptr, &databases, nullptr, ScriptPageServices());
  LookupHistoryList* history = new LookupHistoryList();
  history->SetLoader(loader.get());
  history->AddEntry(W(u"\\eBooks\\words.corv"), words, 0);
  history->AddEntry(W(u"\\eBooks\\gone.corv"), words, 1);
  history->AddEntry(W(u"\\eBooks\\pets.corv"), pets, 1);
  history->AddEntry(W(u"\\eBooks\\words.corv"), words, 2);
  history->AddEntry(W(u"\\eBooks\\pets.corv"), pets, 0);
  RecordSource* rows = history->Open();
  ASSERT_NE(rows, nullptr);
  history->Release();  // the list box holds the one left

  Make(4, {}, Rect{8, 12, 224, 200});
  list->SetRowSource(rows);
  rows->Release();
  list->SetFocused(true);
  ASSERT_TRUE(Command(1037));
  list->Redraw(nullptr);
  testpng::ExpectScreenMatchesGolden(
      std::filesystem::path(TESSALYN_SOURCE_DIR) / "tests" / "elements" / "history" / "golden" / "history_list.png",
      "history_list.png");
}

}  // namespace
}  // namespace historytest
