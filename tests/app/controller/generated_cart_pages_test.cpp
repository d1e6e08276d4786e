// The generated cart and interactions pages in the program's own window
// set, with the page elements' writer the reader installs: the cart page's
// scripts run on a cart named with quotes and a backslash and its removal
// shows the page written anew; "Compute interactions" opens the
// interactions page of the drug book the settings name, and each of its
// list links goes to its interaction.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "layout/pages/layout_context.h"
#include "layout/reading/reading_text_control.h"
#include "layout/styles/link_action.h"
#include "platform/memory/allocator.h"
#include "platform/testing/ui.h"
#include "storage/settings/global_settings_file.h"
#include "tests/app/controller/generated_page_fixture.h"
#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace generated_cart_pages_test {

namespace {

using generatedpages::GeneratedPageFixture;
using generatedpages::Narrow;
using generatedpages::Text;
using generatedpages::Wide;

using testbuild::LabelledEntry;

testbuild::IndexRecipe Index(std::vector<testbuild::IndexEntry> entries) {
  testbuild::IndexRecipe recipe;
  recipe.entries = std::move(entries);
  return recipe;
}

// A drug book whose header names its drug, class and text indexes: three
// drugs in three classes, each class interacting with the next (the last
// with the first). The texts are long enough for a page of several text
// records and screens.
std::vector<uint8_t> DrugBookBytes() {
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText("<html><body><p>Drugs</p></body></html>", 1252);
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  const uint32_t drugs =
      testbuild::AddIndexToBook(book,
                                testbuild::BuildIndexRecords(Index({LabelledEntry("aspirin", {{40, {0}}}),
                                                                    LabelledEntry("ibuprofen", {{40, {1}}}),
                                                                    LabelledEntry("warfarin", {{40, {2}}})})),
                                -1);
  const uint32_t classes = testbuild::AddIndexToBook(
      book,
      testbuild::BuildIndexRecords(
          Index({LabelledEntry("Salicylate", {{23, {1}}, {37, {0}}}), LabelledEntry("NSAID", {{23, {2}}, {37, {1}}}),
                 LabelledEntry("Anticoagulant", {{23, {0}}, {37, {2}}})})),
      -1);
  std::vector<testbuild::IndexEntry> texts;
  for (const char* name : {"first", "second", "third"}) {
    texts.push_back(
        LabelledEntry("<p>The " + std::string(name) + " interaction. " + testbuild::SampleText(1200, 7, 0) + "</p>"));
  }
  testbuild::IndexRecipe textIndex = Index(texts);
  textIndex.indexType = 3;  // labels longer than 255 bytes
  const uint32_t interactions = testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(textIndex), -1);
  testbuild::PutU32BE(book.Record(0), 56, drugs);
  testbuild::PutU32BE(book.Record(0), 60, classes);
  testbuild::PutU32BE(book.Record(0), 64, interactions);
  return book.Bytes();
}

class GeneratedCartPagesTest : public GeneratedPageFixture {
 protected:
  // The script link whose script holds the text, carried out.
  bool RunScriptLink(const std::u16string& part) {
    for (const ShapeArea* area : LinkAreas(LinkAction::kScript)) {
      if (Text(area->link->target).find(part) == std::u16string::npos) continue;
      Point anchor{0, 0};
      area->AnchorPoint(&anchor);
      documentView().ActivateLinkArea(area, anchor);
      devtest::PumpMessages();
      return true;
    }
    return false;
  }

  // The script of the page's first onclick attribute that holds the text,
  // its entities read as the markup parser reads them, carried out as a
  // tap on its link would. (A stylus tap on a remove link's icon is the
  // cart page icons' test.)
  bool RunOnclick(const std::u16string& part) {
    const std::u16string text = DocumentText();
    const std::u16string open = u"onclick=\"";
    for (size_t at = text.find(open); at != std::u16string::npos; at = text.find(open, at + 1)) {
      const size_t start = at + open.size();
      const size_t end = text.find(u'"', start);
      std::u16string script = text.substr(start, end - start);
      if (script.find(part) == std::u16string::npos) continue;
      for (const auto& [entity, c] : {std::pair<std::u16string, char16_t>{u"&quot;", u'"'}, {u"&lt;", u'<'},
                                      {u"&gt;", u'>'}, {u"&amp;", u'&'}}) {
        for (size_t e = script.find(entity); e != std::u16string::npos; e = script.find(entity, e + 1))
          script.replace(e, entity.size(), 1, c);
      }
      RefPtr<LinkAction> action;
      action.Adopt(DeviceNew<LinkAction>());
      action->kind = LinkAction::kScript;
      action->target = Wide(script);
      const bool done = documentView().PerformLinkAction(nullptr, action.Get(), Point{}, nullptr);
      devtest::PumpMessages();
      return done;
    }
    return false;
  }
};

TEST_F(GeneratedCartPagesTest, ACartNamedWithQuotesRunsItsScriptsAndIsWrittenAgainAfterARemoval) {
  Start(u"");
  const std::u16string name = u"a'b\"c\\";
  ASSERT_TRUE(controller->AddCartItem(Wide(name), Wide(u"x<y & z"), Wide(u"")));
  ASSERT_TRUE(controller->AddCartItem(Wide(name), Wide(u"plain"), Wide(u"")));
  ASSERT_TRUE(Open(u"oeb:cart?name=a%27b%22c%5C&title=T"));
  ASSERT_EQ(ShownBookType(), kCartPageType);
  EXPECT_NE(PageWords().find(u"\u00a0x<y&z\u00a0plain"), std::u16string::npos) << Narrow(PageWords());
  // The remove link of the first item runs: the cart loses "x<y & z" and
  // the page shown is the cart page written again.
  ASSERT_TRUE(RunOnclick(u"cart.remove(")) << Narrow(DocumentText());
  EXPECT_TRUE(Complaints().empty()) << Narrow(Complaints()[0]);
  EXPECT_EQ(ShownBookType(), kCartPageType);
  EXPECT_EQ(PageWords().find(u"x<y&z"), std::u16string::npos) << Narrow(PageWords());
  EXPECT_NE(PageWords().find(u"\u00a0plainDelete"), std::u16string::npos);
  EXPECT_NE(DocumentText().find(u"<b>1&nbsp;item(s)</b>"), std::u16string::npos);
  // "Delete all" empties it: the page says so and offers no buttons.
  ASSERT_TRUE(RunScriptLink(u"cart.reset("));
  EXPECT_TRUE(Complaints().empty());
  EXPECT_NE(PageWords().find(u"Thislistisempty."), std::u16string::npos) << Narrow(PageWords());
  EXPECT_TRUE(LinkAreas(LinkAction::kScript).size() == 2u) << "only Top and Close";
  EXPECT_EQ(DocumentText().find(u"cart.submit"), std::u16string::npos);
}

TEST_F(GeneratedCartPagesTest, ComputingInteractionsShowsThemAndEachListLinkGoesToItsEntry) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\drugs.corv", DrugBookBytes()));
  const std::u16string path = u"\\drugs.corv";
  ASSERT_EQ(set.windowSet().settingsFile->SetText252(reinterpret_cast<const uint8_t*>(path.data()),
                                                     static_cast<uint32_t>(path.size() * 2)),
            RecordResult::kOk);
  Start(u"");
  for (const char16_t* drug : {u"aspirin", u"ibuprofen", u"warfarin"})
    ASSERT_TRUE(controller->AddCartItem(Wide(u"interactions"), Wide(drug), Wide(u"")));
  ASSERT_TRUE(Open(u"oeb:cart?name=interactions&title=Bob's%20list%20%26%20co%20%231%2B2%2C%205%25"));
  ASSERT_EQ(ShownBookType(), kCartPageType);
  // The submit button's script hands the title on to the interactions
  // address, which the loader decodes: the page's title is the cart's.
  ASSERT_TRUE(RunScriptLink(u"cart.submit(")) << Narrow(DocumentText());
  EXPECT_TRUE(Complaints().empty()) << Narrow(Complaints()[0]);
  ASSERT_EQ(ShownBookType(), kInteractionPageType);
  SharedWideString title;
  ASSERT_TRUE(documentView().GetDocumentSource()->GetDocument()->GetTitle(&title));
  EXPECT_EQ(Text(title), u"Bob's list & co #1+2, 5%");

  // Each pair's heading, in the order the list names them.
  const std::u16string text = DocumentText();
  const std::u16string headings[] = {u"aspirin (<b>Salicylate</b>) - ibuprofen (<b>NSAID</b>)",
                                     u"ibuprofen (<b>NSAID</b>) - warfarin (<b>Anticoagulant</b>)",
                                     u"warfarin (<b>Anticoagulant</b>) - aspirin (<b>Salicylate</b>)"};
  ASSERT_GT(text.size(), 2048u) << "more than one text record";
  std::vector<uint32_t> anchors;
  for (const std::u16string& heading : headings) {
    const size_t at = text.find(heading);
    ASSERT_NE(at, std::u16string::npos) << Narrow(text);
    // Positions count bytes of the UTF-16 text.
    anchors.push_back(2 * static_cast<uint32_t>(text.rfind(u"<img", at)));
  }
  for (size_t i = 0; i < anchors.size(); ++i) {
    SCOPED_TRACE(i);
    documentView().GoToPosition(0);
    devtest::PumpMessages();
    const std::vector<const ShapeArea*> links = LinkAreas(LinkAction::kFilePosition);
    ASSERT_EQ(links.size(), anchors.size());
    EXPECT_EQ(links[i]->link->number, static_cast<int32_t>(anchors[i]));
    Point anchor{0, 0};
    links[i]->AnchorPoint(&anchor);
    documentView().ActivateLinkArea(links[i], anchor);
    devtest::PumpMessages();
    // The page shown is the one paging shows holding the entry (numbered
    // as paging numbers it): the pair's heading is on it, and its text on
    // it or on the next page.
    EXPECT_LE(Page().start, static_cast<int32_t>(anchors[i]));
    EXPECT_GT(Page().end, static_cast<int32_t>(anchors[i]));
    const std::u16string words = PageWords();
    const char16_t* starts[] = {u"\u00a0aspirin(Salicylate)", u"\u00a0ibuprofen(NSAID)", u"\u00a0warfarin(Anticoagulant)"};
    const char16_t* texts[] = {u"Thefirstinteraction.", u"Thesecondinteraction.", u"Thethirdinteraction."};
    EXPECT_NE(words.find(starts[i]), std::u16string::npos) << Narrow(words);
    if (words.find(texts[i]) == std::u16string::npos) {
      ASSERT_TRUE(documentView().StepPage(kStepPage, ReadingTextControl::kNoLinkIndex));
      devtest::PumpMessages();
      EXPECT_NE(PageWords().find(texts[i]), std::u16string::npos) << Narrow(PageWords());
    }
  }
}

}  // namespace

}  // namespace generated_cart_pages_test
