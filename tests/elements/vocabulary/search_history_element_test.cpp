// The search-history page over the look-up history: its caption, rows
// newest first, a chosen row opening its entry, command 104 emptying the
// history and hiding the page saving it.
#include <gtest/gtest.h>

#include "elements/vocabulary/search_history_element.h"
#include "tests/elements/history/history_fixture.h"
#include "tests/support/view_harness.h"

namespace historytest {
namespace {

// Adds a window and a book of three entries to the history fixture; the entries' third values, 10,
// 20 and 30, are their text positions.
class SearchHistoryTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    ASSERT_TRUE(harness.Create(240, 320));
    WriteBook(u"\\eBooks\\words.prc", {{"ant", "an insect", 10}, {"bee", "buzzes", 20}, {"cat", "a pet", 30}}, "Wb",
              &words);
  }
  void TearDown() override {
    // The page is deleted before the base teardown, and deleting it also saves the history.
    delete page;
    page = nullptr;
    HistoryTest::TearDown();
  }
  // The page over a list holding the given entries, oldest first.
  void Show(const std::vector<uint32_t>& entries) {
    LookupHistoryList* history = MakeList();
    // The entries are added in the order given, so the first one is the oldest.
    for (uint32_t entry : entries) history->AddEntry(W(u"\\eBooks\\words.prc"), words, entry);
    RecordSource* rows = history->Open();
    ASSERT_NE(rows, nullptr);
    page = new SearchHistoryElement(harness.view.get(), &harness.application, &harness.surface);
    // After being handed to the page, rows is released here; the tests go on reading it through
    // RowSource.
    page->SetRecordSource(rows, RecordPosition::Of(RecordPosition::kPastEnd));
    rows->Release();
    Rect remaining;
    // The page is laid out in 240 × 300 before it is shown and drawn.
    page->Arrange(&remaining, Rect{0, 0, 240, 300});
    page->Show(true);
    page->Redraw(nullptr);
  }
  // The history as a fresh list reads it from the file.
  std::vector<std::u16string> SavedHeadWords() {
    // A fresh list on the same loader reads only what was saved to the file.
    LookupHistoryList* fresh = new LookupHistoryList();
    fresh->SetLoader(loader.get());
    RecordSource* rows = fresh->Open();
    // "?" marks a list that failed to open, so it cannot be mistaken for an empty history.
    std::vector<std::u16string> words = rows != nullptr ? HeadWords(rows) : std::vector<std::u16string>{u"?"};
    if (rows != nullptr) rows->Release();
    fresh->Release();
    return words;
  }

  ViewHarness harness;
  SearchHistoryElement* page = nullptr;
  uint32_t words = 0;
};

TEST_F(SearchHistoryTest, RowsNewestFirstUnderItsCaption) {
  // Added as ant, cat, bee, the rows are expected newest first: bee, cat, ant.
  Show({0, 2, 1});
  EXPECT_EQ(page->GetKind(), 5);
  EXPECT_EQ(S(page->Caption()), u"Search history");
  EXPECT_EQ(HeadWords(page->RowSource()), (std::vector<std::u16string>{u"bee", u"cat", u"ant"}));
  EXPECT_FALSE(page->IsEmpty());
  EXPECT_GT(page->List()->RowCount(), 0u);
}

TEST_F(SearchHistoryTest, HidingSavesAndCommand104Empties) {
  Show({0, 1});
  // Hiding the page saves the history, newest first.
  page->Show(false);
  EXPECT_EQ(SavedHeadWords(), (std::vector<std::u16string>{u"bee", u"ant"})) << "hidden: saved";
  page->Show(true);
  page->List()->SelectFirstRowIfNone();
  EXPECT_TRUE(page->IsCommandEnabled(104));
  // Command 104 empties the list, clears the selection and leaves the status empty.
  page->ExecuteCommand(104, 0);
  EXPECT_TRUE(page->IsEmpty());
  EXPECT_EQ(page->List()->Selected().row, -1);
  EXPECT_TRUE(page->Status().IsEmpty());
  delete page;  // its end saves too
  page = nullptr;
  EXPECT_TRUE(SavedHeadWords().empty());
}

TEST_F(SearchHistoryTest, ChoosingARowOpensItsEntry) {
  Show({0, 2});
  harness.application.Clear();
  // The first row after the start is the newest, cat, at text position 30.
  page->OnRowActivated(page->RowSource()->Next(RecordPosition::Of(RecordPosition::kBeforeStart)));
  EXPECT_TRUE(harness.application.Messages().empty());
  SharedWideString address;
  ASSERT_TRUE(Location::GetText(harness.view->GetLocation(), &address));
  EXPECT_EQ(S(address), u"\\eBooks\\words.prc##-pos30") << "the newest row, cat, at its text position";
  EXPECT_NE(harness.view->GetDocumentSource(), nullptr);
}

}  // namespace
}  // namespace historytest
