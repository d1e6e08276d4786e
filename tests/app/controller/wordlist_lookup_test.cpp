// The vocabulary list's look-up of a word that names no dictionary, through
// the program's own window set with dictionaries made by the project's
// builders in \eBooks: only dictionaries of the list's input language that
// answer in the user's language are searched; found in one, the entry
// shows; in two, the matches of both; found nowhere, nothing shows. Then
// the page itself: a word found nowhere is offered for adding, a word
// found is not added, and an added word opens its entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controller/application_controller.h"
#include "browser/addresses/location.h"
#include "browser/view/document_view.h"
#include "elements/vocabulary/word_list_element.h"
#include "index/database/object_table.h"
#include "index/dbscript/database_record_set.h"
#include "platform/modals/modal_hooks.h"
#include "tests/app/controller/lookup_window_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace wordlist_lookup_test {

namespace {

constexpr uint32_t kEnglish = 0x09;
constexpr uint32_t kFrench = 0x0C;

using lookuptest::Plain;

// A dictionary of the given languages: each word's definition is a tag 8
// range of the book's text, and tag 1 its text position; its title names it
// for a redirect.
std::vector<uint8_t> Dictionary(const std::string& title, uint32_t input, uint32_t output,
                                const std::vector<std::pair<std::string, std::string>>& words) {
  lookuptest::RangeDictionary d{title, words, input, output};
  d.positions = true;
  d.named = true;
  return lookuptest::BuildRangeDictionary(d);
}

class WordListLookupTest : public lookuptest::LookupWindowTest {
 protected:
  // The word-list page is the page elements'.
  WordListLookupTest() { installPageElements = true; }
  void Start() {
    LookupWindowTest::Start();
    CloseTips();
  }
};

TEST_F(WordListLookupTest, OnlyDictionariesOfTheListsLanguageIntoTheUsersAreSearched) {
  Install(u"\\eBooks\\english.corv",
          Dictionary("English Words", kEnglish, kEnglish, {{"pen", "a tool for writing"}, {"walk", "to go on foot"}}));
  Install(u"\\eBooks\\more.corv", Dictionary("More Words", kEnglish, kEnglish, {{"walk", "a stroll"}}));
  // Into French: not the user's language.
  Install(u"\\eBooks\\anglais.corv", Dictionary("Anglais", kEnglish, kFrench, {{"went", "alla"}}));
  // From French: not the list's language.
  Install(u"\\eBooks\\french.corv", Dictionary("French Words", kFrench, kEnglish, {{"chat", "a cat"}}));
  Start();
  struct Case {
    const char16_t* word;
    uint32_t language;
    int32_t dictionaries;
    std::u16string shown;  // a piece of the tip's text; empty: no tip
  };
  const Case cases[] = {
      {u"pen", kEnglish, 1, u"a tool for writing"},
      {u"walk", kEnglish, 2, u"More Words (1)"},
      {u"went", kEnglish, 0, u""},
      {u"chat", kEnglish, 0, u""},
      {u"chat", kFrench, 1, u"a cat"},
      {u"xyzzy", kEnglish, 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word, c.word + std::char_traits<char16_t>::length(c.word)));
    CloseTips();
    EXPECT_EQ(controller->LookUpForWordList(SharedWideString(c.word), c.language), c.dictionaries);
    if (c.shown.empty()) {
      EXPECT_EQ(OpenTip(), nullptr);
    } else {
      EXPECT_NE(TipText().find(c.shown), std::u16string::npos);
    }
  }
}

TEST_F(WordListLookupTest, TheWordListPageLooksUpAddsAndOpensEntries) {
  Install(u"\\eBooks\\english.corv",
          Dictionary("English Words", kEnglish, kEnglish, {{"pen", "a tool for writing"}, {"walk", "to go on foot"}}));
  Start();
  controller->ExecuteCommand(CommandId::kWordList, false);  // the word list of the user's language
  devtest::PumpMessages();
  DocumentView* view = frame->view->PopupView();
  ASSERT_NE(view, nullptr);
  PageElement* element = view->GetDocumentElement();
  ASSERT_NE(element, nullptr);
  ASSERT_EQ(element->GetKind(), 4);
  WordListElement* page = static_cast<WordListElement*>(element);
  EXPECT_FALSE(page->InLookupMode()) << "the word-list page is no look-up";
  auto* records = dynamic_cast<DatabaseRecordSet*>(page->RowSource());
  ASSERT_NE(records, nullptr);
  ObjectTable* table = records->GetTable();

  // Found in the dictionary: its entry shows, nothing is asked or added.
  devtest::MessageBoxJournal().clear();
  ViewLinkRequest word;
  word.target = SharedWideString(u"pen");
  page->SetLinkRequest(word);
  devtest::PumpMessages();
  EXPECT_NE(TipText().find(u"a tool for writing"), std::u16string::npos);
  EXPECT_TRUE(devtest::MessageBoxJournal().empty());
  EXPECT_EQ(table->CountRows(), 0u);
  CloseTips();

  // Found nowhere: offered, and added on OK.
  devtest::AnswerNextModal(devtest::ModalKind::MessageBox, 1);  // OK
  word.target = SharedWideString(u"xyzzy");
  page->SetLinkRequest(word);
  devtest::PumpMessages();
  ASSERT_EQ(devtest::MessageBoxJournal().size(), 1u);
  EXPECT_EQ(devtest::MessageBoxJournal()[0].text,
            u"The word 'xyzzy' has not been found in any dictionary. Add anyway?");
  EXPECT_EQ(table->CountRows(), 1u);

  // A word stored with the dictionary's redirect address (as a dictionary's
  // link adds it) opens at its entry.
  ViewLinkRequest stored;
  stored.target = SharedWideString(u"walk");
  stored.url = SharedWideString(u"oeb:redirect?title=English%20Words");
  stored.entry = 1;
  const int32_t row = page->FillRow(stored);
  ASSERT_GE(row, 0);
  page->OnRowActivated(RecordPosition::Of(row));
  devtest::PumpMessages();
  SharedWideString address;
  ASSERT_TRUE(Location::GetText(view->GetLocation(), &address));
  const std::u16string opened = Plain(address);
  EXPECT_NE(opened.find(u"english.corv"), std::u16string::npos) << std::string(opened.begin(), opened.end());
  EXPECT_NE(opened.find(u"##-pos"), std::u16string::npos) << std::string(opened.begin(), opened.end());
  EXPECT_NE(opened.find(u"-entry1"), std::u16string::npos) << std::string(opened.begin(), opened.end());
}

}  // namespace

}  // namespace wordlist_lookup_test
