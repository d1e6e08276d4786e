// The word list as the document view makes it through the installed page
// elements: a language's list opened over the word-list database, the next
// language (command 99), and a word the page adds found in the database's
// file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/addresses/location.h"
#include "browser/view/script_request.h"
#include "elements/page_elements/reader_page_element_maker.h"
#include "elements/vocabulary/word_list_element.h"
#include "index/database/database.h"
#include "index/database/object_table.h"
#include "index/dbscript/word_list_table.h"
#include "platform/files/files.h"
#include "tests/support/view_harness.h"

namespace {

SharedWideString W(const std::u16string& text) { return SharedWideString(text.c_str()); }
std::u16string S(const SharedWideString& text) {
  return text.length == 0 ? std::u16string() : std::u16string(text.Chars(), text.length);
}

class WordListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallReaderPageElements();
    ASSERT_TRUE(harness.Create(240, 320));
    ASSERT_TRUE(CreateDirectoryW(u"\\database", nullptr));  // the environment's database folder
  }
  void TearDown() override { harness.view.reset(); }
  // Opens the word-list database with a request of the given method and
  // texts.
  bool Open(uint16_t method, const std::vector<std::u16string>& texts) {
    ScriptRequest request;
    request.methodAtom = method;
    for (const std::u16string& text : texts) request.arguments.Add(W(text), 0);
    Location location;
    EXPECT_TRUE(Location::Parse(&location, W(u"oeb:database?name=words"), nullptr));
    return harness.view->OpenLocationWithRequest(&location, request);
  }
  WordListElement* Page() {
    PageElement* element = harness.view->GetDocumentElement();
    return element != nullptr && element->GetKind() == 4 ? static_cast<WordListElement*>(element) : nullptr;
  }
  Database* Words() { return static_cast<Database*>(harness.view->GetDocumentSource()); }

  ViewHarness harness;
};

TEST_F(WordListViewTest, NextLanguageAndAWordKeptInTheFile) {
  ASSERT_TRUE(Open(109, {u"fr"}));
  ASSERT_TRUE(Open(109, {u"en"}));
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(S(Page()->Caption()), u"My English Vocabulary List");
  EXPECT_EQ(S(harness.view->GetLocation().fragment), u"$qvrwordlist&9");

  Page()->ExecuteCommand(99, 0);
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(S(harness.view->GetLocation().fragment), u"$qvrwordlist&12");
  EXPECT_EQ(S(Page()->Caption()), u"My Vocabulary List (fr)");

  // A word added through the view lands in the file at once.
  ViewLinkRequest word;
  word.target = W(u"chat");
  ASSERT_GE(Page()->FillRow(word), 0);
  ASSERT_NE(Words()->Path(), nullptr);
  EXPECT_EQ(Page()->FailedSaves(), 0u);
  DatabasePtr saved;
  saved.Adopt(DeviceNew<Database>());
  ASSERT_TRUE(saved->SetPath(Words()->Path()));
  ASSERT_EQ(saved->LoadFromFile(), 0);
  SharedWideString french;
  ASSERT_TRUE(WordListTableName(12, &french));
  const int32_t table = saved->FindTable(french);
  ASSERT_GE(table, 0);
  ObjectTable* t = saved->GetTable(table);
  ASSERT_EQ(t->CountRows(), 1u);
  EXPECT_EQ(S(*t->GetText(t->FirstRow(), t->FindColumn(W(u"orth")))), u"chat");
}

}  // namespace
