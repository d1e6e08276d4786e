// The look-up's results in the two-pane pop-up, built directly (no command
// reaches it): a row per result linked to its entry, a header row per
// dictionary unless flag 1 or 8, dictionaries named by path or (flag 4) by
// title, the linked entries' texts with flag 0x10, and the list with the
// dictionaries' tabs (mode 4) with flag 1. Also the record source of the
// dictionaries' match items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controller/application_controller.h"
#include "app/controller/lookup_dictionary.h"
#include "app/controller/lookup_result_source.h"
#include "elements/popups/result_record_list.h"
#include "elements/popups/two_pane_popup.h"
#include "layout/styles/link_action.h"
#include "tests/app/controller/lookup_window_fixture.h"

namespace {

using lookuptest::FixtureDictionary;
using lookuptest::Plain;
using Candidate = ApplicationController::LookupCandidate;

// These paths name the dictionaries' rows whenever flag 4 is absent, so the expected rows below
// compare against these exact strings.
constexpr const char16_t* kEnglish = u"\\eBooks\\english.corv";
constexpr const char16_t* kMore = u"\\eBooks\\more.corv";

// The fixture looks the word up once in SetUp; each test then builds popups from the filled
// candidates without running the look-up again.
class ResultPanesTest : public lookuptest::LookupWindowTest {
 protected:
  // The dictionaries are installed before Start(), and each candidate gets its path before
  // LookUpCandidates runs. With "walk", English Words gives two results and More Words gives one,
  // as the first test asserts.
  void SetUp() override {
    LookupWindowTest::SetUp();
    FixtureDictionary english;
    english.title = "English Words";
    // The third field lists the related words. Only the second "walk" has any, so with flag 0x10
    // its row reads "walk (stroll, hike)" and the other rows stay bare.
    english.entries = {{u"walk", "to go on foot", {}}, {u"walk", "a stroll", {u"stroll", u"hike"}},
                       {u"stroll", "a walk", {}}, {u"hike", "a long walk", {}}};
    Install(kEnglish, english);
    FixtureDictionary more;
    more.title = "More Words";
    more.entries = {{u"walk", "a path", {}}};
    Install(kMore, more);
    Start();
    candidates[0].path = SharedWideString(kEnglish);
    candidates[1].path = SharedWideString(kMore);
    controller->LookUpCandidates(candidates, 2, SharedWideString(u"walk"));
  }
  // This is the comparable part of one result row: both texts, and whether the row carries a link.
  // Header rows have no link.
  struct Row {
    std::u16string text;
    std::u16string shortText;
    bool linked;
    friend bool operator==(const Row& a, const Row& b) {
      return a.text == b.text && a.shortText == b.shortText && a.linked == b.linked;
    }
  };
  // Copies every row of Results() in index order through Plain, so a whole popup can be compared
  // with one vector.
  static std::vector<Row> Rows(TwoPanePopup* popup) {
    std::vector<Row> rows;
    for (uint32_t i = 0; i < popup->Results()->Count(); ++i) {
      // RowAt takes a signed index while Count is unsigned, hence the cast.
      const ResultEntry* row = popup->Results()->RowAt(static_cast<int32_t>(i));
      rows.push_back({Plain(row->text), Plain(row->shortText), row->link.Get() != nullptr});
    }
    return rows;
  }

  // Filled by SetUp: [0] is English Words and [1] is More Words.
  Candidate candidates[2];
};

TEST_F(ResultPanesTest, RowsPerResultWithHeaderRowsAndNamesByTheFlags) {
  ASSERT_EQ(candidates[0].results.Count(), 2u);
  ASSERT_EQ(candidates[1].results.Count(), 1u);
  const std::u16string english(kEnglish);
  const std::u16string more(kMore);
  // With flag 0 there are five rows: a header for each of the two dictionaries plus the three
  // results. Flags 1 and 8 drop both headers, leaving three rows.
  struct Case {
    uint32_t flags;
    std::vector<Row> rows;
  } cases[] = {
      {0,
       {{english, u"", false}, {u"walk", english, true}, {u"walk", english, true}, {more, u"", false},
        {u"walk", more, true}}},
      {1, {{u"walk", english, true}, {u"walk", english, true}, {u"walk", more, true}}},
      {8, {{u"walk", english, true}, {u"walk", english, true}, {u"walk", more, true}}},
      {4,
       {{u"English Words", u"", false}, {u"walk", u"English Words", true}, {u"walk", u"English Words", true},
        {u"More Words", u"", false}, {u"walk", u"More Words", true}}},
      {8 | 0x10,
       {{u"walk", english, true}, {u"walk (stroll, hike)", english, true}, {u"walk", more, true}}},
  };
  // Each case builds a fresh popup. The test deletes it itself because it is never shown.
  for (const Case& c : cases) {
    TwoPanePopup* popup = controller->BuildResultPanes(candidates, 2, SharedWideString(u"walk"), c.flags, nullptr);
    ASSERT_NE(popup, nullptr) << c.flags;
    // The title is the looked-up word whatever the flags.
    EXPECT_EQ(Plain(popup->TitleText()), u"walk");
    EXPECT_EQ(Rows(popup), c.rows) << "flags " << c.flags;
    delete popup;
  }
}

TEST_F(ResultPanesTest, EachRowLinksToItsEntry) {
  // Flag 8 leaves no header rows, so rows 0 and 1 are English results 0 and 1, and row 2 is result
  // 0 of More Words.
  TwoPanePopup* popup = controller->BuildResultPanes(candidates, 2, SharedWideString(u"walk"), 8, nullptr);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Results()->Count(), 3u);
  const Candidate* owners[] = {&candidates[0], &candidates[0], &candidates[1]};
  const uint32_t results[] = {0, 1, 0};
  for (uint32_t i = 0; i < 3; ++i) {
    const LinkAction* link = popup->Results()->RowAt(static_cast<int32_t>(i))->link.Get();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->kind, TwoPanePopup::kLookupLinkKind);
    EXPECT_EQ(Plain(link->target), Plain(owners[i]->path));
    // The link's number is the entry number that the candidate's own table gives for that result.
    EXPECT_EQ(link->number, owners[i]->table->GetEntryNumber(*owners[i]->results.At(results[i])));
  }
  // The two English "walk" rows are different entries, so they must not share a number.
  EXPECT_NE(popup->Results()->RowAt(0)->link->number, popup->Results()->RowAt(1)->link->number);
  delete popup;
}

// Mode 4 gives each shown row the dictionary's tab; mode 3 shows none.
TEST_F(ResultPanesTest, TheListShowsTheDictionariesTabsOnlyWithFlagOne) {
  for (uint32_t flags : {1u, 8u, 0u}) {
    TwoPanePopup* popup = controller->BuildResultPanes(candidates, 2, SharedWideString(u"walk"), flags, nullptr);
    ASSERT_NE(popup, nullptr);
    // The list is inspected only after the popup has been anchored and shown.
    popup->SetAnchor(Point{20, 40}, false);
    popup->Show(true);
    // More than one row is needed so that the row chosen below exists.
    ASSERT_GT(popup->List().RowCount(), 1u) << flags;
    // The first result row: past the header row when there is one.
    const uint32_t row = flags == 0 ? 1 : 0;
    // A nonzero shortId width means the row's tab is drawn.
    if (flags == 1) {
      EXPECT_GT(popup->List().RowAt(row).shortId.width, 0) << flags;
    } else {
      EXPECT_EQ(popup->List().RowAt(row).shortId.width, 0) << flags;
    }
    popup->Show(false);  // deletes it
  }
}

TEST_F(ResultPanesTest, TheMatchItemsNameEachDictionaryAndItsFirstRow) {
  // The source is created with new and given back with Release at the end, not delete.
  LookupResultSource* matches = new LookupResultSource();
  TwoPanePopup* popup = controller->BuildResultPanes(candidates, 2, SharedWideString(u"walk"), 4, matches);
  ASSERT_NE(popup, nullptr);
  // The popup is deleted before the items are read, so the items must outlive it.
  delete popup;
  ASSERT_EQ(matches->ItemCount(), 2u);
  // With flag 4 the list holds English header, walk, walk, More header, walk. Each item's entry is
  // its dictionary's header row (0 and 3), and count is that dictionary's number of results (2 and
  // 1).
  EXPECT_EQ(matches->ItemAt(0)->entry, 0);
  EXPECT_EQ(matches->ItemAt(0)->count, 2);
  EXPECT_EQ(Plain(matches->ItemAt(0)->text), u"English Words");
  EXPECT_EQ(matches->ItemAt(1)->entry, 3);
  EXPECT_EQ(matches->ItemAt(1)->count, 1);
  EXPECT_EQ(matches->ItemAt(2), nullptr);
  // As a record source it has no rows of its own.
  SharedWideString text(u"x");
  // The text is preset to "x", so an empty result shows that GetFormattedText cleared it.
  matches->GetFormattedText(RecordPosition::Of(0), &text);
  EXPECT_TRUE(text.IsEmpty());
  // The unknown position maps to -1, an ordinal passes through unchanged, and a step from before
  // the start goes straight past the end.
  EXPECT_EQ(matches->PositionToOrdinal(RecordPosition::Of(1)), -1);
  EXPECT_EQ(matches->OrdinalToPosition(5).GetOrdinal(), 5);
  EXPECT_EQ(matches->Next(RecordPosition::Of(RecordPosition::kBeforeStart)).GetOrdinal(), RecordPosition::kPastEnd);
  EXPECT_EQ(matches->GetIcon(RecordPosition::Of(0)), 0);
  matches->Clear();
  EXPECT_EQ(matches->ItemCount(), 0u);
  matches->Release();
}

// A dictionary that did not open, or found nothing, has no rows.
TEST_F(ResultPanesTest, DictionariesWithoutResultsGiveNoRows) {
  Candidate others[2];
  others[0].path = SharedWideString(u"\\eBooks\\missing.corv");
  others[1].path = SharedWideString(kMore);
  // "xyzzy" is in neither dictionary. The missing file does not open; More Words opens but finds
  // nothing.
  controller->LookUpCandidates(others, 2, SharedWideString(u"xyzzy"));
  EXPECT_FALSE(others[0].opened);
  EXPECT_TRUE(others[1].opened);
  TwoPanePopup* popup = controller->BuildResultPanes(others, 2, SharedWideString(u"xyzzy"), 0, nullptr);
  ASSERT_NE(popup, nullptr);
  // Even flag 0, which otherwise adds header rows, yields zero rows here.
  EXPECT_EQ(popup->Results()->Count(), 0u);
  delete popup;
}

}  // namespace
