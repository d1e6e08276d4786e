// Tapping a word of the vocabulary list opens its entry in the dictionary it
// came from: the stored entry when its headword and formatted text still
// match the row, else the first entry of the headword that does; the view
// is asked for the dictionary's default table at the entry's text position.
// A row the dictionary cannot answer says so.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/elements/history/history_fixture.h"
#include "tests/elements/vocabulary/word_list_fixture.h"

namespace wordlisttest {
namespace {

constexpr char16_t kDictionary[] = u"\\eBooks\\words.prc";

// The view that records every address it is asked to open.
class RecordingView : public DocumentView {
 public:
  bool OpenUrl(const SharedWideString& text, bool absolute) override {
    opened.push_back(S(text));
    return DocumentView::OpenUrl(text, absolute);
  }
  std::vector<std::u16string> opened;
};

class WordListEntryTest : public WordListTest {
 protected:
  void SetUp() override {
    harness.view = std::make_unique<RecordingView>();
    WordListTest::SetUp();
    ASSERT_TRUE(CreateDirectoryW(u"\\eBooks", nullptr));
    // "walk" twice (formatted "walk: to go on foot" and "walk: a stroll"),
    // and "went", which names the entry of "go" for its text.
    ASSERT_TRUE(testbuild::WriteDeviceFile(
        kDictionary, historytest::DictionaryBook({{"go", "to move", 40},
                                                  {"walk", "to go on foot", 10},
                                                  {"walk", "a stroll", 20},
                                                  {"went", "past of go", 30, 0}},
                                                 "Wb", &tableId)));
  }
  RecordingView* View() { return static_cast<RecordingView*>(harness.view.get()); }
  std::u16string EntryAddress(const std::u16string& dictionary, uint32_t position, uint32_t entry) {
    return dictionary + u"##-pos" + Number(position) + u"-tableid" + Number(tableId) + u"-entry" + Number(entry);
  }
  static std::u16string Number(uint32_t n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
  }

  uint32_t tableId = 0;
};

TEST_F(WordListEntryTest, TheRowsEntryOpensAtItsTextPosition) {
  const std::u16string dict = kDictionary;
  const std::u16string withTable = dict + u"$special_table=default";
  struct Case {
    const char* name;
    Row row;
    std::u16string opened;  // empty: 5116 instead
  };
  const Case cases[] = {
      {"the stored entry", {u"walk", u"walk: a stroll", dict, 2}, EntryAddress(withTable, 20, 2)},
      {"a stored entry of another word: found by headword", {u"walk", u"walk: a stroll", dict, 0},
       EntryAddress(withTable, 20, 2)},
      {"no stored entry, no formatted text: the first of the headword", {u"walk", u"", dict}, EntryAddress(withTable, 10, 1)},
      {"an entry number past the index", {u"walk", u"walk: to go on foot", dict, 4000000000}, EntryAddress(withTable, 10, 1)},
      {"the entry's link gives the text position", {u"went", u"", dict, 3}, EntryAddress(withTable, 40, 3)},
      {"a \"$\" part is kept as it is", {u"walk", u"", dict + u"$special_table=default"}, EntryAddress(withTable, 10, 1)},
      {"a formatted text no entry has", {u"walk", u"walk: a dance", dict, 1}, u""},
      {"a word the dictionary lacks", {u"run", u"", dict}, u""},
      {"a dictionary that is gone", {u"walk", u"", u"\\eBooks\\gone.prc"}, u""},
      {"a stream that is no index", {u"walk", u"", dict + u"$1"}, u""},
      {"no dictionary", {u"walk", u"", u""}, u""},
  };
  const int32_t table = MakeTable(u"wl_en");
  for (const Case& c : cases) AddRow(table, c.row);
  Show(table);
  int32_t row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View()->opened.clear();
    harness.application.Clear();
    list->OnRowActivated(RecordPosition::Of(row++));
    if (c.opened.empty()) {
      EXPECT_TRUE(View()->opened.empty());
      ASSERT_EQ(harness.application.Count("timed message"), 1);
      EXPECT_EQ(harness.application.events.back().text, u"This word is not associated with a dictionary.");
      EXPECT_EQ(harness.application.events.back().number, 1000);
    } else {
      EXPECT_EQ(View()->opened, std::vector<std::u16string>{c.opened});
      EXPECT_EQ(harness.application.Count("timed message"), 0);
    }
  }
}

}  // namespace
}  // namespace wordlisttest
