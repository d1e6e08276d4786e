// The word list's commands beyond adding and deleting: a word without a
// dictionary looked up before it is offered, the typed word's dialog and its
// input mode, the notice of command 107, the element codes of keys (20, 23, 26), and the caption
// and status boxes laid out at both display densities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/language/string_ids.h"
#include "platform/testing/profile.h"
#include "tests/elements/vocabulary/word_list_fixture.h"

namespace wordlisttest {
namespace {

// The hit count comes from the fake application's look-up; one or more hits shows the result and
// adds nothing, while no hit asks question 5108 and adds the word only on yes.
TEST_F(WordListTest, AWordWithoutADictionaryIsLookedUpFirst) {
  struct Case {
    const char* name;
    int32_t hits;            // dictionaries the look-up found it in
    bool answer;             // to "add anyway?"
    bool asked;              // 5108 asked
    uint32_t rows;           // rows afterwards
  };
  const Case cases[] = {
      {"found in one: its entry shows, nothing added", 1, true, false, 0},
      {"found in several: the matches show, nothing added", 3, true, false, 0},
      {"found nowhere, added anyway", 0, true, true, 1},
      {"found nowhere, Cancel", 0, false, true, 0},
  };
  // The shown list is French, and a second English table also exists.
  const int32_t table = MakeTable(u"wl_fr", {u"orth", u"icon"});
  MakeTable(u"wl_en");
  Show(table);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Deletes the first row until none is left, so each case starts with an empty table.
    for (int32_t r = Table()->FirstRow(); r >= 0; r = Table()->FirstRow()) Table()->DeleteRow(r);
    harness.application.Clear();
    harness.application.wordListHits = c.hits;
    harness.application.answer = c.answer;
    ViewLinkRequest word;
    word.target = W(u"chat");
    // The request carries a word but no dictionary address, which is what starts the look-up under
    // command 92.
    list->SetLinkRequest(word);
    list->ExecuteCommand(92, 0);
    const std::vector<FakeViewApplication::Event>& events = harness.application.events;
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[1].what, "word list look-up");
    EXPECT_EQ(events[1].text, u"chat");
    EXPECT_EQ(events[1].number & 0x3FF, 0x0C) << "the list's language: French";
    ASSERT_EQ(Messages().size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(Messages()[0].number, 5108);
      EXPECT_EQ(Messages()[0].caption, 5109);
      EXPECT_EQ(Messages()[0].text, u"The word 'chat' has not been found in any dictionary. Add anyway?");
    }
    EXPECT_EQ(Table()->CountRows(), c.rows);
    if (c.rows == 1) {
      EXPECT_EQ(SavedWords(u"wl_fr"), std::vector<std::u16string>{u"chat"});
    }
    // The pending word is cleared whatever the outcome.
    EXPECT_TRUE(list->PendingWord().target.IsEmpty());
  }
}

TEST_F(WordListTest, AWordWithADictionaryIsNotLookedUp) {
  const int32_t table = MakeTable(u"wl_en");
  Show(table);
  ViewLinkRequest word;
  word.target = W(u"went");
  // With a dictionary address the word is added without a look-up, and message 5094 follows at
  // once.
  word.url = W(u"\\eBooks\\words.prc");
  list->SetLinkRequest(word);
  list->ExecuteCommand(92, 0);
  EXPECT_EQ(harness.application.Count("word list look-up"), 0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].number, 5094);
}

TEST_F(WordListTest, TypedWordAsksInTheListsInputMode) {
  struct Case {
    std::vector<std::u16string> tables;  // the first is shown
    uint32_t mode;
  };
  // The mode follows the shown table's name: _ja gives 17, _en and any other two-letter code give
  // 9, and a name too short to hold a code gives 0.
  const Case cases[] = {
      {{u"wl_ja", u"wl_en"}, 17},
      {{u"wl_en"}, 9},
      {{u"wl_xx", u"wl_en"}, 9},  // any other code
      {{u"wl", u"wl_en"}, 0},     // too short to name a language
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each case tears down and starts a fresh database, so only that case's tables exist.
    TearDown();
    records = nullptr;
    list = nullptr;
    database.Adopt(DeviceNew<Database>());
    int32_t shown = -1;
    for (const std::u16string& name : c.tables) {
      const int32_t table = MakeTable(name);
      if (shown < 0) shown = table;
    }
    // "walk" is already in the list, so the typed "walk" ends with the already-present status.
    AddRow(shown, {u"walk", u"", u""});
    Show(shown);
    harness.application.Clear();
    harness.application.answer = true;
    harness.application.typedText = u"walk";
    list->ExecuteCommand(98, 0);
    ASSERT_EQ(harness.application.Count("ask text"), 1);
    const FakeViewApplication::Event& asked = harness.application.events[0];
    // The typed-text request carries 0x8000 as its number and the input mode in its caption field.
    EXPECT_EQ(asked.number, 0x8000);
    EXPECT_EQ(asked.caption, static_cast<int32_t>(c.mode));
    EXPECT_EQ(S(list->Status()), u"This word is already in your list") << "the typed word goes on to be added";
  }

  // Cancel and an empty answer end the command.
  harness.application.Clear();
  // Clears the status first, so the check below shows that neither command set one.
  list->SetStatusById(-1);
  harness.application.answer = false;
  list->ExecuteCommand(98, 0);
  harness.application.answer = true;
  harness.application.typedText.clear();
  list->ExecuteCommand(98, 0);
  EXPECT_EQ(harness.application.Count("ask text"), 2);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(list->Status().IsEmpty());
  // Neither the cancel nor the empty answer added a row.
  EXPECT_EQ(Table()->CountRows(), 1u);

  // Without a row source there is no mode.
  WordListElement bare(harness.view.get(), &harness.application, &harness.surface);
  // A list with no record source reports mode 0.
  EXPECT_EQ(bare.InputMode(), 0u);
}

TEST_F(WordListTest, Command107ShowsAPendingNoticeOnce) {
  const int32_t table = MakeTable(u"wl_en");
  Show(table);
  list->ExecuteCommand(107, 0);
  EXPECT_EQ(harness.application.Count("timed message"), 0) << "no notice";
  list->SetPendingNotice(W(u"Saved"));
  // The notice is shown once as a timed message and then cleared.
  list->ExecuteCommand(107, 0);
  ASSERT_EQ(harness.application.Count("timed message"), 1);
  for (const FakeViewApplication::Event& e : harness.application.events) {
    if (e.what == "timed message") {
      EXPECT_EQ(e.text, u"Saved");
    }
  }
  EXPECT_TRUE(list->PendingNotice().IsEmpty());
  list->ExecuteCommand(107, 0);
  // A third run has no notice left to show.
  EXPECT_EQ(harness.application.Count("timed message"), 1);
}

TEST_F(WordListTest, KeyCodesDeleteCycleAndRunCommands) {
  const int32_t table = MakeTable(u"wl_en");
  AddRow(table, {u"walk", u"", u""});
  AddRow(table, {u"run", u"", u""});
  Show(table);
  list->List()->SelectFirstRowIfNone();
  auto key = [&](int32_t code, LPARAM command = 0) {
    CommandEvent event;
    event.command = code;
    event.lParam = command;
    return list->HandleCommand(event);
  };
  // Code 23 moves row 0's mark from 0 to 1.
  EXPECT_TRUE(key(23));
  EXPECT_EQ(Icon(0), 1u) << "code 23 cycles the mark rather than opening the row";
  // Code 26 runs the command carried in lParam, here 96, which moves the mark to 2.
  EXPECT_TRUE(key(26, 96));
  EXPECT_EQ(Icon(0), 2u) << "code 26 runs the command it carries";
  // kNoRowCommand carried in code 26 leaves the mark unchanged.
  EXPECT_TRUE(key(26, VocabularyList::kNoRowCommand));
  EXPECT_EQ(Icon(0), 2u);
  harness.application.answer = true;
  // Code 20 asks confirmation 5271; with yes, row 0 ("walk") is deleted and the saved list holds
  // only "run".
  EXPECT_TRUE(key(20));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].number, 5271);
  EXPECT_FALSE(Table()->IsPresent(0));
  EXPECT_EQ(SavedWords(u"wl_en"), std::vector<std::u16string>{u"run"});
}

// The caption box on top and the status box at the bottom, each as wide as
// the page less the side margin, the list between them; at 192 dpi every
// measure doubles.
TEST_F(WordListTest, CaptionAndStatusBoxesAtBothDensities) {
  struct Density {
    int dpi;
    int32_t width, height, margin;
  };
  const Density densities[] = {{96, 240, 300, 8}, {192, 480, 600, 16}};
  std::vector<int32_t> captionHeights;
  for (const Density& d : densities) {
    SCOPED_TRACE(d.dpi);
    devtest::DeviceProfile profile = devtest::Profile();
    profile.dpi = d.dpi;
    profile.screenWidth = d.width;
    // The screen is 20 pixels taller than the page, so a page from y 10 to 10 + height fits inside
    // it.
    profile.screenHeight = d.height + 20;
    devtest::SetProfile(profile);
    ViewHarness screen;
    ASSERT_TRUE(screen.Create(d.width, d.height + 20));
    screen.preferences.defaultSideMargin = d.margin;
    // The first density creates wl_en, and the second finds and reuses it.
    const int32_t table = database->FindTable(W(u"wl_en")) >= 0 ? database->FindTable(W(u"wl_en")) : MakeTable(u"wl_en");
    DatabaseRecordSet* rows = new DatabaseRecordSet(database.Get(), table);
    WordListElement page(screen.view.get(), &screen.application, &screen.surface);
    page.SetRecordSource(rows, RecordPosition::Of(RecordPosition::kPastEnd));
    rows->Release();
    // A status text is set so that the status box has content to measure.
    page.SetStatusById(static_cast<int32_t>(kStringWordAdded));
    Rect remaining{1, 1, 1, 1};
    page.Arrange(&remaining, Rect{0, 10, d.width, d.height});
    // Arrange gives the whole given area to the page, leaving no width in the remaining rectangle.
    EXPECT_EQ(remaining.width, 0);

    const Rect caption = page.CaptionBox();
    const Rect status = page.StatusBox();
    const Rect listBox = page.ListBox();
    // At 96 dpi the margin 8 gives x 4 and width 232; at 192 dpi the margin 16 gives x 8 and width
    // 464.
    EXPECT_EQ(caption.x, d.margin / 2);
    EXPECT_EQ(caption.y, 10);
    EXPECT_EQ(caption.width, d.width - d.margin);
    EXPECT_GT(caption.height, 0);
    EXPECT_EQ(listBox.y, caption.y + caption.height);
    EXPECT_EQ(status.x, d.margin / 2);
    EXPECT_EQ(status.width, d.width - d.margin);
    EXPECT_GT(status.height, 0);
    EXPECT_EQ(status.y + status.height, 10 + d.height) << "the status box ends where the page does";
    EXPECT_EQ(listBox.y + listBox.height, status.y) << "the list ends where the status box begins";
    // The list spans the full page width, unlike the two boxes.
    EXPECT_EQ(listBox.x, 0);
    EXPECT_EQ(listBox.width, d.width);
    captionHeights.push_back(caption.height);
  }
  ASSERT_EQ(captionHeights.size(), 2u);
  // The caption heights are taken from the same code at both densities, so the difference comes
  // only from the display profile.
  EXPECT_GT(captionHeights[1], captionHeights[0]) << "the denser display's text is taller";
}

}  // namespace
}  // namespace wordlisttest
