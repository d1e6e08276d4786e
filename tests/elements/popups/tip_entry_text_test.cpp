// TipPopup::BuildEntryText over a dictionary book made with the project's
// builders: an entry of tag 8 ranges (text and title, no "More"), one of
// tag 6 ranges with a tag 1 position ("More" and the title as links), bold
// that crosses a range boundary, block tags between ranges, ranges outside
// the text, runs capped at 257 characters, and a long entry cut above its
// keep lines in a 240x320 box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/popups/tip_popup.h"
#include "index/tables/index_entry_reader.h"
#include "layout/styles/link_action.h"
#include "tests/elements/panels/panel_window.h"
#include "tests/index/index_test_books.h"
#include "tests/support/fake_view_application.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/localized_strings_testing.h"
#include "platform/testing/profile.h"

namespace {

using paneltest::PanelWindowTest;

std::u16string Plain(const SharedWideString& s) { return std::u16string(s.Chars() != nullptr ? s.Chars() : u"", s.length); }

struct Fixture {
  std::string html;
  // Entries: each a map of tag to values, in key order of their labels.
  std::vector<std::pair<std::u16string, std::map<uint8_t, std::vector<uint32_t>>>> entries;
};

uint32_t At(const std::string& html, const std::string& piece) { return static_cast<uint32_t>(html.find(piece)); }

class TipEntryTextTest : public PanelWindowTest {
 protected:
  void Open(const Fixture& f) {
    testbuild::IndexRecipe index;
    index.valuesPerItem = {{1, 1}, {6, 2}, {8, 2}};
    for (const auto& e : f.entries) {
      testbuild::IndexEntry entry;
      entry.label = testbuild::Latin1(e.first);
      entry.values = e.second;
      index.entries.push_back(entry);
    }
    testbuild::BookRecipe recipe;
    recipe.text = testbuild::EncodeBookText(f.html, 1252);
    const std::string title = "The Test Dictionary";
    recipe.fullName.assign(title.begin(), title.end());
    testbuild::BuiltBook book = testbuild::BuildBook(recipe);
    testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(index), 0);
    dictionary = indextest::OpenIndexBook(book.Bytes());
    ASSERT_TRUE(dictionary.source);
    table = dictionary.Table(u"special_table=default");
    ASSERT_TRUE(table);
    ASSERT_TRUE(reader.Init(table.Get()));
  }
  TipPopup* Build(int32_t entry, bool* built) {
    auto* tip = new TipPopup(&surface, nullptr);
    tip->SetEnvironment(&environment);
    *built = TipPopup::BuildEntryText(tip, dictionary.source.Get(), SharedWideString(u"\\dict.corv"),
                                      table->MakeEntryRef(entry), &reader);
    return tip;
  }

  indextest::IndexBook dictionary;
  IndexTablePtr table;
  IndexEntryReader reader;
  FakeViewEnvironment environment;
};

TEST_F(TipEntryTextTest, RangesBecomeStyledRunsWithMoreAndTitleLinks) {
  Fixture f;
  f.html = "<p>alpha <b>bold one</p><p>two</b> tail</p><p><i>slanted</i> end</p>";
  const uint32_t a = At(f.html, "alpha"), b = At(f.html, "two</b>"), c = At(f.html, "<i>");
  f.entries.push_back({u"first", {{8, {a, At(f.html, "</p><p>two") - a, b, At(f.html, "</p><p><i>") - b}}}});
  f.entries.push_back({u"second", {{6, {a, At(f.html, "</p><p>two") - a, c, At(f.html, " end") - c}}, {1, {1234}}}});
  Open(f);

  bool built = false;
  TipPopup* tip = Build(0, &built);
  ASSERT_TRUE(built);
  RichTextBox& box = tip->Box();
  std::vector<std::u16string> texts;
  for (uint32_t i = 0; i < box.RunCount(); ++i) texts.push_back(Plain(box.RunText(i)));
  // "alpha " plain, "bold one" bold, then the second range still bold up
  // to its closing tag: bold across the boundary gives two bold runs.
  ASSERT_GE(box.RunCount(), 4u);
  EXPECT_EQ(texts[0], u"alpha ");
  EXPECT_EQ(box.RunStyle(0), 0u);
  EXPECT_EQ(texts[1], u"bold one");
  EXPECT_EQ(box.RunStyle(1), RichTextBox::kBold);
  EXPECT_EQ(texts[2].substr(0, 3), u"two");
  EXPECT_EQ(box.RunStyle(2), RichTextBox::kBold);
  // No "More" with tag 8; the title last, as a centred keep link.
  const uint32_t last = box.RunCount() - 1;
  EXPECT_EQ(Plain(box.RunText(last)), u"The Test Dictionary");
  EXPECT_EQ(box.RunStyle(last), TipPopup::kTitleStyle);
  for (const std::u16string& t : texts) EXPECT_EQ(t.find(u"More"), std::u16string::npos);
  tip->Show(false);
  delete tip;

  tip = Build(1, &built);
  ASSERT_TRUE(built);
  RichTextBox& second = tip->Box();
  const uint32_t n = second.RunCount();
  ASSERT_GE(n, 4u);
  // Two spaces, the "More" link (bold, link, keep) and the title.
  EXPECT_EQ(Plain(second.RunText(n - 3)), u"  ");
  EXPECT_EQ(second.RunStyle(n - 2), TipPopup::kMoreStyle);
  EXPECT_EQ(second.RunStyle(n - 1), TipPopup::kTitleStyle);
  ASSERT_EQ(second.GetLinkCount(), 2);
  for (uint32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(second.LinkAt(i)->kind, TipPopup::kOpenAtPosition);
    EXPECT_EQ(second.LinkAt(i)->number, 1234);
  }
  // The block tag between the ranges makes one line break; italic shows.
  bool italic = false, lineBreak = false;
  for (uint32_t i = 0; i < n; ++i) {
    italic = italic || (Plain(second.RunText(i)) == u"slanted" && (second.RunStyle(i) & RichTextBox::kItalic) != 0);
    lineBreak = lineBreak || Plain(second.RunText(i)).find(u'\n') != std::u16string::npos;
  }
  EXPECT_TRUE(italic);
  EXPECT_TRUE(lineBreak);
  delete tip;
}

TEST_F(TipEntryTextTest, RangesOutsideTheTextAppendNothingAndRunsStayShort) {
  Fixture f;
  f.html = "<p>" + std::string(2000, 'x') + "</p>";
  f.entries.push_back({u"long", {{8, {3, 2000}}}});
  f.entries.push_back({u"outside", {{8, {5000, 10, 0xFFFFFFF0u, 100}}}});
  Open(f);
  bool built = false;
  TipPopup* tip = Build(0, &built);
  ASSERT_TRUE(built);
  for (uint32_t i = 0; i < tip->Box().RunCount(); ++i) EXPECT_LE(tip->Box().RunText(i).length, 257u);
  delete tip;
  tip = Build(1, &built);
  EXPECT_FALSE(built);
  // Only the title.
  ASSERT_EQ(tip->Box().RunCount(), 1u);
  EXPECT_EQ(tip->Box().RunStyle(0), TipPopup::kTitleStyle);
  delete tip;
}

TEST_F(TipEntryTextTest, ALongEntryIsCutWithTheMarkerAboveMoreAndTheTitle) {
  Fixture f;
  f.html = "<p>";
  for (int i = 0; i < 800; ++i) f.html += "word" + std::to_string(i) + " ";
  f.html += "</p>";
  f.entries.push_back({u"long", {{6, {3, static_cast<uint32_t>(f.html.size() - 7)}}, {1, {77}}}});
  Open(f);
  bool built = false;
  TipPopup* tip = Build(0, &built);
  ASSERT_TRUE(built);
  tip->SetAnchor(Point{120, 160}, true);
  tip->Show(true);
  RichTextBox& box = tip->Box();
  // The full box still takes the two spaces between the text and "More".
  const uint32_t runs = box.RunCount();
  ASSERT_GE(runs, 3u);
  EXPECT_EQ(Plain(box.RunText(runs - 3)), u"  ");
  EXPECT_EQ(box.RunStyle(runs - 2), TipPopup::kMoreStyle);
  EXPECT_GE(box.FirstHiddenLine(), 1);
  EXPECT_GT(box.ResumeLine(), box.FirstHiddenLine());
  EXPECT_LE(tip->ScreenRect().height, 320);
  EXPECT_LE(tip->ScreenRect().width, 240);
  // "More" and the title are on screen (their link areas were drawn).
  EXPECT_FALSE(box.LinkArea(0).IsEmpty());
  EXPECT_FALSE(box.LinkArea(1).IsEmpty());
  tip->Show(false);
}

}  // namespace

namespace {

class SearchLinkLabel : public PanelWindowTest {
 protected:
  void TearDown() override {
    devtest::ResetLanguageOffset();
    PanelWindowTest::TearDown();
  }
  std::u16string Label() {
    auto* tip = new TipPopup(&surface, nullptr);
    tip->SetEnvironment(&environment);
    EXPECT_TRUE(TipPopup::AppendSearchLink(tip, SharedWideString(u"d.corv"), SharedWideString(u"mot"), SharedWideString()));
    EXPECT_EQ(tip->Box().RunStyle(0), TipPopup::kSearchLinkStyle);
    EXPECT_EQ(tip->Box().LinkAt(0)->kind, LinkAction::kScript);
    const std::u16string label = Plain(tip->Box().RunText(0));
    delete tip;
    return label;
  }
  FakeViewEnvironment environment;
};

TEST_F(SearchLinkLabel, AnEmptyLabelGivesManualSearchInTheUsersLanguage) {
  devtest::ResetLanguageOffset();
  EXPECT_EQ(Label(), u"manual search");
  devtest::ResetLanguageOffset();
  devtest::DeviceProfile profile = devtest::Profile();
  profile.language = 0x040C;
  devtest::SetProfile(profile);
  EXPECT_EQ(Label(), std::u16string(LoadLocalizedString(5098)));
  EXPECT_EQ(LocalizeStringId(5098), 6098u);
  EXPECT_NE(Label(), u"manual search");
}

}  // namespace
