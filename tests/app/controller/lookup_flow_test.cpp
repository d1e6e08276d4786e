// The dictionary look-up of commands 45 and 46 through the program's own
// window set, with dictionaries made by the project's builders installed in
// \eBooks: no dictionary (the tip offering one), one hit (the entry tip),
// several hits in one dictionary, hits in two, no hit in one and in two,
// only a damaged dictionary ("Sorry, can't help."). Also the table of
// outcomes the counts decide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controller/application_controller.h"
#include "app/controller/lookup_outcome.h"
#include "elements/popups/tip_popup.h"
#include "layout/styles/link_action.h"
#include "tests/app/controller/lookup_window_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace lookup_flow_test {

namespace {

using lookuptest::Plain;

// A monolingual English dictionary: each word's definition is a tag 8 range
// of the book's text. Words may repeat (several entries of one key).
std::vector<uint8_t> Dictionary(const std::string& title, const std::vector<std::pair<std::string, std::string>>& words) {
  return lookuptest::BuildRangeDictionary({title, words});
}

TEST(LookupOutcomeTest, CountsDecideWhatIsShown) {
  struct Case {
    uint32_t opened, withEntries, results;
    bool known;
    LookupOutcome expected;
  } cases[] = {
      {0, 0, 0, false, LookupOutcome::kSorry},
      {1, 0, 0, true, LookupOutcome::kNoEntryOne},
      // One opened among failed candidates: its document was not kept, the
      // choice list with that one dictionary is shown rather than nothing.
      {1, 0, 0, false, LookupOutcome::kNoEntryChoose},
      {2, 0, 0, false, LookupOutcome::kNoEntryChoose},
      {1, 1, 1, true, LookupOutcome::kEntryTip},
      {2, 1, 1, false, LookupOutcome::kEntryTip},
      {2, 1, 3, false, LookupOutcome::kMatchList},
      {2, 2, 2, false, LookupOutcome::kMatchesPopup},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseLookupOutcome(c.opened, c.withEntries, c.results, c.known), c.expected)
        << c.opened << " " << c.withEntries << " " << c.results;
  }
}

class LookupFlowTest : public lookuptest::LookupWindowTest {};

TEST_F(LookupFlowTest, NoDictionaryOffersOneInThreeRuns) {
  Start();
  LookUp(u"went");
  TipPopup* tip = OpenTip();
  ASSERT_NE(tip, nullptr);
  ASSERT_EQ(tip->Box().RunCount(), 3u);
  EXPECT_EQ(Plain(tip->Box().RunText(0)), String(5097));
  EXPECT_EQ(tip->Box().RunStyle(0), 0x81u);
  EXPECT_EQ(Plain(tip->Box().RunText(1)), String(5093));
  EXPECT_EQ(tip->Box().RunStyle(1), 0u);
  EXPECT_EQ(Plain(tip->Box().RunText(2)), String(5099));
  EXPECT_EQ(tip->Box().RunStyle(2), 0x81u);
  EXPECT_EQ(tip->AnchorPoint().x, 20);
  EXPECT_EQ(tip->AnchorPoint().y, 40);
  tip->Show(false);

  // The translation look-up asks for a translation dictionary.
  EXPECT_FALSE(controller->ChooseDictionaryAndLookUp(SharedWideString(u"went"), 0, 0, SharedWideString(),
                                                     Point{20, 40}, CommandId::kLookupTranslation));
  ASSERT_NE(OpenTip(), nullptr);
  EXPECT_EQ(Runs()[0], String(5096));
}

TEST_F(LookupFlowTest, OneDictionaryShowsTheEntryTheMatchesOrNoMatchingEntry) {
  Install(u"\\eBooks\\english.corv",
          Dictionary("English Words", {{"pen", "a tool for writing"}, {"walk", "to go on foot"}, {"walk", "a stroll"}}));
  Start();

  LookUp(u"pen");
  std::vector<std::u16string> runs = Runs();
  ASSERT_FALSE(runs.empty());
  EXPECT_TRUE(Holds(runs, u"a tool for writing"));
  EXPECT_EQ(runs.back(), u"English Words");
  CloseTips();

  LookUp(u"walk");
  runs = Runs();
  // The heading, a line per entry, then the manual-search link.
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0], String(5101));
  EXPECT_EQ(runs[1], u"\n  walk");
  EXPECT_EQ(runs[2], u"\n  walk");
  EXPECT_EQ(runs[4], String(5098));
  // Each line links to its own entry of the dictionary.
  TipPopup* tip = OpenTip();
  ASSERT_NE(tip, nullptr);
  ASSERT_GE(tip->Box().RunLink(1), 0);
  ASSERT_GE(tip->Box().RunLink(2), 0);
  const LinkAction* first = tip->Box().LinkAt(static_cast<uint32_t>(tip->Box().RunLink(1)));
  const LinkAction* second = tip->Box().LinkAt(static_cast<uint32_t>(tip->Box().RunLink(2)));
  EXPECT_EQ(first->kind, 8);
  EXPECT_NE(first->number, second->number);
  CloseTips();

  LookUp(u"xyzzy");
  runs = Runs();
  ASSERT_GE(runs.size(), 2u);
  EXPECT_EQ(runs[0], String(5102));
  EXPECT_TRUE(Holds(runs, String(5098)));  // the manual-search link
}

TEST_F(LookupFlowTest, TwoDictionariesGiveCountsOrAChoiceForManualSearch) {
  Install(u"\\eBooks\\english.corv", Dictionary("English Words", {{"pen", "a tool for writing"}}));
  Install(u"\\eBooks\\more.corv", Dictionary("More Words", {{"pen", "an enclosure"}, {"pen", "to write"}}));
  Start();

  LookUp(u"pen");
  std::vector<std::u16string> runs = Runs();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0], String(5100));
  EXPECT_TRUE(Holds(runs, u"English Words (1)"));
  EXPECT_TRUE(Holds(runs, u"More Words (2)"));
  CloseTips();

  LookUp(u"xyzzy");
  runs = Runs();
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs[0], String(5103));
  EXPECT_TRUE(Holds(runs, u"English Words"));
  EXPECT_TRUE(Holds(runs, u"More Words"));
}

TEST_F(LookupFlowTest, ADefaultDictionaryPathIsTheOnlyOneConsulted) {
  Install(u"\\eBooks\\english.corv", Dictionary("English Words", {{"pen", "a tool for writing"}}));
  Install(u"\\eBooks\\more.corv", Dictionary("More Words", {{"pen", "an enclosure"}}));
  Start();
  EXPECT_TRUE(controller->ChooseDictionaryAndLookUp(SharedWideString(u"pen"), 0, 0,
                                                    SharedWideString(u"\\eBooks\\more.corv"), Point{20, 40}, CommandId::kLookup));
  const std::vector<std::u16string> runs = Runs();
  EXPECT_TRUE(Holds(runs, u"an enclosure"));
  EXPECT_FALSE(Holds(runs, u"a tool for writing"));
}

TEST_F(LookupFlowTest, OnlyDamagedOrMissingDictionariesAreSorry) {
  std::vector<uint8_t> bytes = Dictionary("Broken Words", {{"pen", "a tool for writing"}});
  bytes.resize(60);  // cut inside its header
  Install(u"\\eBooks\\broken.corv", bytes);
  Start();
  for (const char16_t* path : {u"\\eBooks\\broken.corv", u"\\eBooks\\missing.corv"}) {
    EXPECT_TRUE(controller->ChooseDictionaryAndLookUp(SharedWideString(u"pen"), 0, 0, SharedWideString(path),
                                                      Point{20, 40}, CommandId::kLookup));
    const std::vector<std::u16string> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], String(5110));
    controller->CloseWaitMessage();
  }
}

}  // namespace

}  // namespace lookup_flow_test
