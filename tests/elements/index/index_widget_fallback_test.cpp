// The fall-back searches of a confirmed text: the LIKE query shown as a new
// list through the view's request, the exact label, the spelling pop-up
// with its look-up links, and the pop-up at the end of the chain; a request
// that cannot be issued passes the text on. Also the line's tip pop-up and
// the taps beside and in place of the list.
#include "elements/popups/tip_popup.h"
#include "layout/styles/link_action.h"
#include "tests/elements/index/index_widget_fixture.h"
#include "tests/support/ngram_index_builder.h"
#include "tests/support/spelling_rules_builder.h"

namespace indexwidgettest {
namespace {

// Fixture that adds tip pop-up helpers to the shared dictionary fixture, which opens the
// dictionary book before each test.
class IndexWidgetFallbackTest : public IndexWidgetTest {
 protected:
  // A tip deletes itself when it closes, as the user's next tap does.
  void TearDown() override {
    while (TipPopup* tip = OpenTip()) tip->Show(false);
    // Tips are closed before the base tear-down resets the view. Each close removes the tip, so
    // the loop ends once no open tip is left.
    IndexWidgetTest::TearDown();
  }
  // The open tip pop-up over the page, or null.
  TipPopup* OpenTip() {
    // Walks the surface's children from the last one back, so the most recently added open tip
    // wins. With no children, the decrement test fails at once and null is returned.
    for (uint32_t i = harness.surface.ChildCount(); i-- > 0;) {
      // Children that are not tips, and tips already closed, are passed over.
      if (auto* tip = dynamic_cast<TipPopup*>(harness.surface.ChildAt(i)); tip != nullptr && tip->IsOpen()) return tip;
    }
    return nullptr;
  }
  std::u16string TipText() {
    TipPopup* tip = OpenTip();
    // A readable marker instead of null, so an expectation on the text fails with a message rather
    // than crashing.
    if (tip == nullptr) return u"(none)";
    std::u16string text;
    // Every run is joined with no separator, so a title and its links read as one string.
    for (uint32_t i = 0; i < tip->Box().RunCount(); ++i) text += S(tip->Box().RunText(i));
    return text;
  }
};

TEST_F(IndexWidgetFallbackTest, AWildcardTextBecomesOneLookUpList) {
  ASSERT_TRUE(Fragment(MainList()));
  // Turns on the wildcard fallback, so a confirmed text containing "*" becomes a LIKE query.
  Widget()->SetModes(false, IndexWidgetImpl::kWildcards | IndexWidgetImpl::kNoUnderline);
  // The anchor set here comes back from the new list as its source index.
  Widget()->SetAnchorPosition(7);
  Type(u"ba*");
  // No label equals "ba*", so nothing is selected before confirming.
  ASSERT_EQ(Widget()->Current().selected, -1);
  Key(23);
  // Fetched again because the request replaces the document element with a new result-set list.
  IndexWidgetImpl* list = Widget();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->IsResultSetMode());
  EXPECT_EQ(list->Flags(), 0x100u | 0x400u);
  EXPECT_EQ(list->GetSourceIndex(), 7);
  const std::u16string fragment = S(view().GetLocation().fragment);
  // rfind from position 0 is a starts-with test. The fragment is streamed as narrow text to show
  // what came instead.
  EXPECT_EQ(fragment.rfind(u"$qvrsql&", 0), 0u) << std::string(fragment.begin(), fragment.end());
  // The "*" becomes "%" in the pattern, and the fragment escapes it as %25 and the space as %20.
  EXPECT_NE(fragment.find(u"LIKE%20'ba%25'"), std::u16string::npos);
  harness.Paint();
  ASSERT_GT(list->HeaderBox().RunCount(), 0u);
  EXPECT_EQ(S(list->HeaderBox().RunText(0)), u"Lexisifter list:");
  // "ba%" matches "ba" itself and every word after it starting with "ba", but not "b".
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"ba", u"bad", u"badge", u"bag", u"bat",
                                                  u"bazookas of the extraordinarily long kind"}));
}

TEST_F(IndexWidgetFallbackTest, AQuoteInTheTextIsDoubledInTheQuery) {
  ASSERT_TRUE(Fragment(MainList()));
  Widget()->SetModes(false, IndexWidgetImpl::kWildcards);
  Type(u"it's*");
  Key(23);
  ASSERT_NE(Widget(), nullptr);
  ASSERT_TRUE(Widget()->IsResultSetMode());
  // The apostrophe is doubled inside the quoted pattern: "it's*" gives 'it''s%', with the %
  // escaped as %25.
  EXPECT_NE(S(view().GetLocation().fragment).find(u"it''s%25"), std::u16string::npos);
  harness.Paint();
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"it's"}));
}

TEST_F(IndexWidgetFallbackTest, ARequestThatCannotBeIssuedPassesTheTextOn) {
  ASSERT_TRUE(Fragment(MainList()));
  IndexWidgetImpl* widget = Widget();
  // A null table makes the builder pass the text on.
  EXPECT_EQ(widget->BuildLikeQuery(W(u"ba*"), nullptr, SharedWideString()), IndexWidgetImpl::Fallback::kPassOn);
  EXPECT_EQ(widget->BuildLikeQuery(W(u"bad"), widget->CurrentTable(), SharedWideString()),
            IndexWidgetImpl::Fallback::kPassOn)
      << "no wildcard";
  // A widget built with nulls has no view to send the request through.
  IndexWidgetImpl orphan(nullptr, nullptr, nullptr);
  EXPECT_EQ(orphan.BuildLikeQuery(W(u"ba*"), widget->CurrentTable(), SharedWideString()),
            IndexWidgetImpl::Fallback::kPassOn)
      << "no view";
}

TEST_F(IndexWidgetFallbackTest, ExactLabelsAndTheEndOfTheChain) {
  ASSERT_TRUE(Fragment(MainList()));
  Widget()->SetModes(false, IndexWidgetImpl::kExactLabel);
  // Lower-case ASCII passes on to the pop-up.
  Widget()->RunFallbacks(W(u"bagz"));
  // "bagz" is lower-case ASCII with no match, so it skips the exact-label look-up and reaches the
  // closing pop-up.
  EXPECT_EQ(TipText(), u"Sorry, can't help.");
  // Closed here so the next check does not see this tip.
  OpenTip()->Show(false);
  // A text with another character is looked up as an exact label and its
  // entry opened.
  Widget()->RunFallbacks(W(u"it's"));
  // Opening the entry replaces the document, so the widget is no longer the document element.
  EXPECT_EQ(view().GetDocumentElement(), nullptr);
  // The page lands at or before the offset where the "it's" paragraph starts in the book's markup.
  EXPECT_LE(view().CurrentPagePosition(), PositionOf("it's"));
}

TEST_F(IndexWidgetFallbackTest, EveryFallbackFindingNothingEndsInThePopUp) {
  ASSERT_TRUE(Fragment(MainList()));
  // Every mode bit is set, so each fallback is tried in turn before the pop-up.
  Widget()->SetModes(false, 0xFF);
  Type(u"qqq");
  Key(23);
  EXPECT_EQ(TipText(), u"Sorry, can't help.");
  ASSERT_NE(Widget(), nullptr) << "the list stays";
}

TEST_F(IndexWidgetFallbackTest, ConfirmingNothingDoesNothing) {
  ASSERT_TRUE(Fragment(MainList()));
  Widget()->SetModes(false, 0xFF);
  // Confirming with nothing typed.
  Key(23);
  EXPECT_EQ(OpenTip(), nullptr) << "an empty text";
  // Spaces alone count as no text, so confirming again opens nothing either.
  Type(u"   ");
  Key(23);
  EXPECT_EQ(OpenTip(), nullptr) << "a blank text";
}

}  // namespace
}  // namespace indexwidgettest

namespace indexwidgettest {
namespace {

TEST_F(IndexWidgetFallbackTest, TheTipIconShowsTheWholeEntryAndClosingRestoresTheScreen) {
  ASSERT_TRUE(Fragment(MainList()));
  IndexWidgetImpl* widget = Widget();
  int32_t cut = -1;
  for (uint32_t i = 0; i < widget->LineCount(); ++i) {
    // Keeps the last line that shows a tip icon; in the fixture's list this is the cut headword.
    if (widget->LineAt(i).noTip == 0) cut = static_cast<int32_t>(i);
  }
  ASSERT_GE(cut, 0);
  harness.Paint();
  const std::vector<uint32_t> before = harness.Pixels();
  const Rect line = widget->LineAt(static_cast<uint32_t>(cut)).rect;
  // Four pixels inside the line's right edge, halfway down, where the tip icon is drawn.
  const Point icon{line.x + line.width - 4, line.y + line.height / 2};
  ASSERT_TRUE(widget->OnPointerDown(icon));
  // The tip opens on release, so both the press and the release must be accepted.
  ASSERT_TRUE(widget->OnPointerUp(icon));
  EXPECT_EQ(TipText(), u"bazookas of the extraordinarily long kind");
  OpenTip()->Show(false);
  // Equal pixels after closing show that the pop-up restored what it covered.
  EXPECT_EQ(harness.Pixels(), before) << "the pop-up put the page back";
}

TEST_F(IndexWidgetFallbackTest, ATapInMessageModeGoesBackALevel) {
  // The key list's "x" entry names 99, which is not a main-table entry, so confirming "x" leaves
  // the widget in message mode.
  ASSERT_TRUE(Fragment(KeyList()));
  Type(u"x");
  Key(23);
  IndexWidgetImpl* widget = Widget();
  ASSERT_TRUE(widget->InMessageMode());
  // Any point works here; the tap is not aimed at a line.
  ASSERT_TRUE(widget->OnPointerDown(Point{20, 200}));
  ASSERT_TRUE(widget->OnPointerUp(Point{20, 200}));
  EXPECT_FALSE(widget->InMessageMode());
  EXPECT_EQ(widget->CurrentLevel(), 1);
}

TEST_F(IndexWidgetFallbackTest, TapsBesideTheLinesPageTheList) {
  ASSERT_TRUE(Fragment(MainList()));
  IndexWidgetImpl* widget = Widget();
  Type(u"bad");
  // Kept only for the failure message.
  const std::u16string first = LineLabel(0);
  // Below the last line, right of the centre: a page forward (a short page
  // stays); left of it: a page back to the start.
  const Rect list = widget->ListRect();
  // Two pixels above the list's bottom edge, below the last line.
  const int32_t below = list.y + list.height - 2;
  // Ten pixels in from the left is left of the centre, so this pages back. From the list starting
  // at "bad", that returns to "b".
  ASSERT_TRUE(widget->OnPointerDown(Point{list.x + 10, below}));
  widget->OnPointerUp(Point{list.x + 10, below});
  EXPECT_EQ(LineLabel(0), u"b") << "paged back from " << std::string(first.begin(), first.end());
}

}  // namespace
}  // namespace indexwidgettest

namespace indexwidgettest {
namespace {

// A dictionary with spelling blocks and its following table, as bookmake
// --spelling writes it.
std::vector<uint8_t> SpellingBook(uint32_t* mainRecord) {
  testbuild::BookRecipe recipe;
  // The page text is encoded with code page 1252.
  recipe.text = testbuild::EncodeBookText("<html><body><p>Words.</p></body></html>", 1252);
  recipe.resourceRecords = 2;
  testbuild::BuiltBook built = testbuild::BuildBook(recipe);
  std::vector<testbuild::DictionaryWord> words;
  for (const char* w : {"bake", "baker", "bark", "basket", "beak", "bike", "book", "cake"}) words.push_back({w, "d"});
  testbuild::SpellingRecipe rules = testbuild::LetterSpelling("", true);
  // Caps the spelling keys at four characters.
  rules.maxKeyLength = 4;
  testbuild::SpellingDictionaryTables tables = testbuild::SpellingDictionary(words, rules);
  *mainRecord = testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(tables.main), 0);
  testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(tables.following), -1);
  return built.Bytes();
}

TEST_F(IndexWidgetFallbackTest, AMisspellingOffersAtMostSixCorrectionsAsLookUpLinks) {
  uint32_t main = 0;
  ASSERT_TRUE(OpenBook(u"\\spell.prc", SpellingBook(&main)));
  // The "&show" part names the record-set function that each correction link later calls.
  ASSERT_TRUE(Fragment(u"$qvrindex&" + Id(main) + u"&show"));
  ASSERT_NE(Widget(), nullptr);
  Widget()->SetModes(false, IndexWidgetImpl::kSpellingFallback);
  // "bakr" is not a headword, so only the spelling fallback can answer.
  Widget()->RunFallbacks(W(u"bakr"));
  TipPopup* tip = OpenTip();
  ASSERT_NE(tip, nullptr);
  RichTextBox& box = tip->Box();
  ASSERT_GE(box.RunCount(), 3u);
  EXPECT_EQ(S(box.RunText(0)), u"Spell correction:");
  uint32_t links = 0;
  for (uint32_t i = 1; i < box.RunCount(); ++i) {
    // Runs without a link have a negative index and are plain text.
    if (box.RunLink(i) < 0) continue;
    const LinkAction* link = box.LinkAt(static_cast<uint32_t>(box.RunLink(i)));
    EXPECT_EQ(link->kind, 8);
    EXPECT_EQ(S(link->title), u"show(__global_recordset)");
    EXPECT_GE(link->number, 0);
    ++links;
  }
  EXPECT_GE(links, 1u);
  // Between one and six corrections, however many the rules produce.
  EXPECT_LE(links, 6u);
}

}  // namespace
}  // namespace indexwidgettest

namespace indexwidgettest {
namespace {

TEST_F(IndexWidgetFallbackTest, SeveralEntriesOfAWordGoToTheMatchList) {
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText("<html><body><p>Words.</p></body></html>", 1252);
  recipe.resourceRecords = 2;
  testbuild::BuiltBook built = testbuild::BuildBook(recipe);
  const uint32_t main = testbuild::AddIndexToBook(
      built,
      testbuild::BuildIndexRecords(testbuild::DictionaryIndex({{"bat", "an animal"}, {"bat", "a club"}, {"cat", "a pet"}})),
      0);
  ASSERT_TRUE(OpenBook(u"\\homographs.prc", built.Bytes()));
  ASSERT_TRUE(Fragment(u"$qvrindex&" + Id(main) + u"&show"));
  ASSERT_NE(Widget(), nullptr);
  Widget()->SetModes(false, IndexWidgetImpl::kInflectionFallback);
  Widget()->RunFallbacks(W(u"bat"));
  const std::u16string tip = TipText();
  // The application records one "match list" event. The tip text is printed in case a pop-up
  // appeared instead.
  ASSERT_EQ(harness.application.Count("match list"), 1) << std::string(tip.begin(), tip.end());
  for (const FakeViewApplication::Event& e : harness.application.events) {
    if (e.what != "match list") continue;
    EXPECT_EQ(e.number, 2) << "both entries of the word";
    EXPECT_EQ(e.text, u"show(__global_recordset)");
  }
  // One entry is chosen at once: no list.
  Widget()->RunFallbacks(W(u"cat"));
  // Still one: the single "cat" entry opens directly, adding no event and no tip.
  EXPECT_EQ(harness.application.Count("match list"), 1);
  EXPECT_EQ(OpenTip(), nullptr);
}

}  // namespace
}  // namespace indexwidgettest
