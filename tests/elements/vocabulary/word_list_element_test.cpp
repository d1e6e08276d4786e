// The vocabulary list against a real object database: its caption by
// language, the "LIST" chunk, adding, deleting and marking words with the
// questions the controller asks, and every change found in the database's
// file afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/elements/vocabulary/word_list_fixture.h"

namespace wordlisttest {
namespace {

// Each case lists its tables in creation order and shows the first: a lone table gets no language,
// en, es and ja get a language word, fr gets its code in brackets, and a name too short for a
// language suffix is bracketed whole.
TEST_F(WordListTest, CaptionsByTheTablesLanguage) {
  struct Case {
    std::vector<std::u16string> tables;  // the first is shown
    std::u16string caption;
  };
  const Case cases[] = {
      {{u"wl_en"}, u"My Vocabulary List"},  // one table: no language at all
      {{u"wl_en", u"wl_fr"}, u"My English Vocabulary List"},
      {{u"wl_es", u"wl_en"}, u"My Spanish Vocabulary List"},
      {{u"wl_ja", u"wl_en"}, u"My Japanese Vocabulary List"},
      {{u"wl_fr", u"wl_en"}, u"My Vocabulary List (fr)"},
      {{u"wl", u"wl_en"}, u"My Vocabulary List (wl)"},  // too short: the whole name
  };
  for (const Case& c : cases) {
    // Each UTF-16 unit is narrowed to char, which keeps these ASCII captions readable in a failure
    // report.
    SCOPED_TRACE(std::string(c.caption.begin(), c.caption.end()));
    // A case needs a fresh database and element, so the previous list is deleted and its records
    // released by hand.
    TearDown();
    // Clearing both pointers stops the fixture's own TearDown, run after the test, from deleting
    // the last case's objects a second time.
    records = nullptr;
    list = nullptr;
    database.Adopt(DeviceNew<Database>());
    // -1 means no table has been made yet, so only the first table of the case becomes the shown
    // one.
    int32_t shown = -1;
    for (const std::u16string& name : c.tables) {
      const int32_t table = MakeTable(name);
      if (shown < 0) shown = table;
    }
    Show(shown);
    EXPECT_EQ(S(list->Caption()), c.caption);
    SharedWideString title;
    list->GetTitle(&title);
    // GetTitle must hand out the same text the caption shows.
    EXPECT_EQ(S(title), c.caption);
    EXPECT_GT(list->CaptionBox().height, 0);
    // The list box starts right where the caption band ends, so the caption takes real height at
    // the top.
    EXPECT_EQ(list->ListBox().y, list->CaptionBox().y + list->CaptionBox().height);
  }
}

TEST_F(WordListTest, ListChunkSavesAndRestoresTheSelectedRow) {
  const int32_t table = MakeTable(u"wl_en");
  for (const char16_t* word : {u"ant", u"bee", u"cat", u"dog"}) AddRow(table, {word, u"", u""});
  Show(table);
  // The list has no selection after Show, so row 0 is picked to give the chunk a row to save.
  list->List()->SelectFirstRowIfNone();
  ASSERT_EQ(list->List()->Selected().row, 0);

  ByteStream state;
  MediaPoint extra;
  ASSERT_TRUE(list->SaveState(&extra, &state));
  // The chunk is four 32-bit words, the same layout as the mismatching stream written at the end
  // of this test.
  ASSERT_EQ(state.Size(), 16u);
  uint8_t head[4];
  ASSERT_TRUE(state.ReadBytes(head, 4));
  // The chunk opens with these four tag bytes in this order.
  EXPECT_EQ(std::vector<uint8_t>(head, head + 4), (std::vector<uint8_t>{0x4C, 0x49, 0x53, 0x54}));
  // Rewinding lets LoadState read the chunk from its first byte.
  state.readPos = 0;

  WordListElement again(harness.view.get(), &harness.application, &harness.surface);
  again.SetRecordSource(records, RecordPosition::Of(RecordPosition::kPastEnd));
  // A second element over the same records starts with no selection, so row 0 after loading can
  // only come from the chunk.
  ASSERT_EQ(again.List()->Selected().row, -1);
  ASSERT_TRUE(again.LoadState(extra, &state));
  EXPECT_EQ(again.List()->Selected().row, 0);
  // LoadState consumes all 16 bytes.
  EXPECT_EQ(state.Remaining(), 0u);

  // Too short, or another tag: nothing read, the list as it was.
  ByteStream shortStream;
  ASSERT_TRUE(shortStream.WriteBytes("LIS", 3));
  EXPECT_FALSE(again.LoadState(extra, &shortStream));
  // A refused stream keeps its read position at 0.
  EXPECT_EQ(shortStream.readPos, 0u);
  ByteStream otherTag;
  const uint32_t words[4] = {0x5453494D, 0, 3, 1};  // "MIST"
  ASSERT_TRUE(otherTag.WriteU32Native(words, 4));
  EXPECT_FALSE(again.LoadState(extra, &otherTag));
  EXPECT_EQ(otherTag.readPos, 0u);
  // The row restored from the good chunk is untouched by both refused loads.
  EXPECT_EQ(again.List()->Selected().row, 0);
}

TEST_F(WordListTest, DeleteAsksWithTheShownFormAndSavesOnOk) {
  const int32_t table = MakeTable(u"wl_en");
  AddRow(table, {u"went", u"went (go)", u""});
  AddRow(table, {u"pen", u"", u""});
  Show(table);
  // The database is written once before the list changes it, and the test requires Save to return
  // false at this point.
  ASSERT_EQ(database->Save(), false);

  // answer is the fake application's reply to the next question; false acts as Cancel.
  harness.application.answer = false;
  list->DeleteWord(RecordPosition::Of(0));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].number, 5271);
  EXPECT_EQ(Messages()[0].caption, 5215);
  // Row 0 has a formatted value, so the question quotes that rather than the headword.
  EXPECT_EQ(Messages()[0].text, u"Delete 'went (go)' from your list?");
  EXPECT_TRUE(Table()->IsPresent(0)) << "Cancel changes nothing";
  // A cancelled delete sets no status text.
  EXPECT_TRUE(list->Status().IsEmpty());

  // Clear drops the recorded events, so Messages() holds only the second delete's question.
  harness.application.Clear();
  harness.application.answer = true;
  list->DeleteWord(RecordPosition::Of(1));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, u"Delete 'pen' from your list?") << "no formatted value: the headword";
  EXPECT_FALSE(Table()->IsPresent(1));
  EXPECT_EQ(list->List()->RowCount(), 1u) << "the list shows the change";
  EXPECT_EQ(S(list->Status()), u"The word has been deleted");
  EXPECT_GT(list->StatusBox().height, 0);
  // Reading the file back through a second database proves the delete was saved, not only applied
  // in memory.
  EXPECT_EQ(SavedWords(u"wl_en"), std::vector<std::u16string>{u"went"}) << "the file holds the change";

  // No row selected and none named: nothing asked.
  harness.application.Clear();
  list->ExecuteCommand(97, 0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(WordListTest, AddingAWordAsksAndStoresItsColumns) {
  const int32_t table = MakeTable(u"wl_en");
  Show(table);
  ViewLinkRequest word;
  word.target = W(u"went");
  word.title = W(u"went (go)");
  word.url = W(u"oeb:redirect?title=Words");
  word.entry = 12;
  word.fourth = W(u"W");
  // Setting the word makes it pending and posts command 92 once; nothing is asked until that
  // command runs.
  list->SetLinkRequest(word);
  EXPECT_EQ(harness.application.Commands("post"), std::vector<int32_t>{92}) << "added once on screen";

  harness.application.answer = false;
  list->ExecuteCommand(92, 0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].number, 5094);
  EXPECT_EQ(Messages()[0].text, u"Add 'went (go)' to your list?");
  EXPECT_EQ(Table()->CountRows(), 0u);
  // A refused add still clears the pending word, so it must be set again before the next attempt.
  EXPECT_TRUE(list->PendingWord().target.IsEmpty()) << "cleared in every case";

  harness.application.answer = true;
  list->SetLinkRequest(word);
  list->ExecuteCommand(92, 0);
  ASSERT_EQ(Table()->CountRows(), 1u);
  // Reads a text cell of row 0 by column name and dereferences it, so each named column must hold
  // text.
  auto text = [&](const char16_t* name) { return S(*Table()->GetText(0, Table()->FindColumn(W(name)))); };
  // Each request field has its own column: target in orth, title in formatted, url in dict, fourth
  // in shortid and entry in ent.
  EXPECT_EQ(text(u"orth"), u"went");
  EXPECT_EQ(text(u"formatted"), u"went (go)");
  EXPECT_EQ(text(u"dict"), u"oeb:redirect?title=Words");
  EXPECT_EQ(text(u"shortid"), u"W");
  EXPECT_EQ(Table()->GetNumber(0, Table()->FindColumn(W(u"ent"))), 12u);
  // A new word stores mark 0, not a null icon, which Icon would report as 99.
  EXPECT_EQ(Icon(0), 0u);
  EXPECT_EQ(S(list->Status()), u"The word has been added to your list");
  EXPECT_EQ(SavedWords(u"wl_en"), std::vector<std::u16string>{u"went"});

  // Without a dictionary: "not found, add anyway?"; the same headword as
  // the formatted text is not stored twice.
  harness.application.Clear();
  ViewLinkRequest plain;
  plain.target = W(u"pen");
  plain.title = W(u"pen");
  list->SetLinkRequest(plain);
  list->ExecuteCommand(92, 0);
  ASSERT_EQ(Messages().size(), 1u);
  // With no url the question and its caption differ from those for a word that has a dictionary.
  EXPECT_EQ(Messages()[0].number, 5108);
  EXPECT_EQ(Messages()[0].caption, 5109);
  ASSERT_EQ(Table()->CountRows(), 2u);
  // A title equal to the target is not stored as formatted text, and without a url dict stays null
  // as well.
  EXPECT_TRUE(Table()->IsNull(1, Table()->FindColumn(W(u"formatted"))));
  EXPECT_TRUE(Table()->IsNull(1, Table()->FindColumn(W(u"dict"))));
}

TEST_F(WordListTest, TypedWordAlreadyPresentOnlyShowsTheStatus) {
  const int32_t table = MakeTable(u"wl_en");
  AddRow(table, {u"walk", u"", u""});
  AddRow(table, {u"run", u"run (v.)", u""});
  Show(table);
  list->AddTypedWord(W(u"walk"));
  EXPECT_TRUE(Messages().empty());
  // walk is present with no formatted form, so only the status changes: no question and no new
  // row.
  EXPECT_EQ(S(list->Status()), u"This word is already in your list");
  EXPECT_EQ(Table()->CountRows(), 2u);
  // Present with a formatted form: added as a new word.
  list->AddTypedWord(W(u"run"));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].number, 5108);
  // run is present only with a formatted form, so typing it goes through the same question as a
  // word with no dictionary, and a third row is added.
  EXPECT_EQ(Table()->CountRows(), 3u);
  list->AddTypedWord(W(u""));
  EXPECT_EQ(Messages().size(), 1u) << "an empty answer ends the command";
}

TEST_F(WordListTest, BrowserCallsFindAndFillRows) {
  const int32_t table = MakeTable(u"wl_en");
  AddRow(table, {u"walk", u"", u""});
  Show(table);
  EXPECT_FALSE(list->IsEmpty());
  ViewLinkRequest request;
  request.target = W(u"walk");
  // FindWord gives the headword's row, or -1 when the word is absent.
  EXPECT_EQ(list->FindWord(request), 0);
  EXPECT_EQ(list->FillRowFromRecords(request, records).GetOrdinal(), 0);
  request.target = W(u"jog");
  EXPECT_EQ(list->FindWord(request), -1);
  // FillRowFromRecords only looks the word up: kPastEnd for jog, and FillRow below still has to
  // append it.
  EXPECT_EQ(list->FillRowFromRecords(request, records).GetOrdinal(), RecordPosition::kPastEnd);
  // FillRow appends the missing word at row 1 without a question and writes the file at once.
  EXPECT_EQ(list->FillRow(request), 1);
  EXPECT_TRUE(Messages().empty()) << "no question";
  EXPECT_EQ(SavedWords(u"wl_en"), (std::vector<std::u16string>{u"walk", u"jog"}));
}

TEST_F(WordListTest, MarksSetAndCycleOnTheSelectedRow) {
  const int32_t table = MakeTable(u"wl_en");
  // With the icon absent, Icon reports 99, so the first step starts from a null mark.
  AddRow(table, {u"walk", u"", u""});  // icon absent
  Show(table);
  list->List()->SelectFirstRowIfNone();
  struct Step {
    int32_t command;
    uint32_t mark;
  };
  // Traced from a null mark: 96 gives 1, then 2, then 0; after that 95 gives 2, 93 gives 0 and 94
  // gives 1.
  const Step steps[] = {{96, 1}, {96, 2}, {96, 0}, {95, 2}, {93, 0}, {94, 1}};
  for (const Step& step : steps) {
    list->ExecuteCommand(step.command, 0);
    EXPECT_EQ(Icon(0), step.mark) << step.command;
  }
  DatabasePtr saved;
  saved.Adopt(DeviceNew<Database>());
  ASSERT_TRUE(saved->SetPath(kPath));
  ASSERT_EQ(saved->LoadFromFile(), 0);
  ObjectTable* t = saved->GetTable(saved->FindTable(W(u"wl_en")));
  // A second database loaded from the file reads 1, the last mark, so each step was saved.
  EXPECT_EQ(t->GetNumber(0, t->FindColumn(W(u"icon"))), 1u) << "the last mark is in the file";
}

TEST_F(WordListTest, MissingColumnsDoNothing) {
  // Only an orth column exists, so the mark command and opening the row both find no column to
  // use.
  const int32_t table = MakeTable(u"wl_en", {u"orth"});
  AddRow(table, {u"walk", u"", u""});
  Show(table);
  list->List()->SelectFirstRowIfNone();
  list->ExecuteCommand(96, 0);  // no icon column
  list->OnRowActivated(RecordPosition::Of(0));  // no dict column
  EXPECT_TRUE(Messages().empty());
  // No column is created on demand.
  EXPECT_EQ(Table()->CountColumns(), 1u);
}

TEST_F(WordListTest, ARowWithoutADictionarySaysSo) {
  const int32_t table = MakeTable(u"wl_en");
  AddRow(table, {u"walk", u"", u""});
  Show(table);
  list->OnRowActivated(RecordPosition::Of(0));
  // A row with no dict value shows one timed message instead of opening anything.
  ASSERT_EQ(harness.application.Count("timed message"), 1);
}

TEST_F(WordListTest, AReadOnlyDatabaseIsNotWritten) {
  const int32_t table = MakeTable(u"wl_en");
  AddRow(table, {u"walk", u"", u""});
  ASSERT_FALSE(database->Save());
  // The file is written first and then made read-only, so later saves cannot replace it.
  ASSERT_TRUE(SetFileAttributesW(kPath, FILE_ATTRIBUTE_READONLY));
  Show(table);
  ViewLinkRequest request;
  request.target = W(u"jog");
  EXPECT_EQ(list->FillRow(request), 1);
  EXPECT_EQ(list->FailedSaves(), 0u);
  // The word is still added in memory and FailedSaves stays 0, yet the file still holds only walk.
  EXPECT_EQ(SavedWords(u"wl_en"), std::vector<std::u16string>{u"walk"});
}

TEST_F(WordListTest, CommandTable) {
  const int32_t table = MakeTable(u"wl_en");
  Show(table);
  for (int32_t command : {4, 15, 16, 20, 21, 24, 26, 39, 41, 44, 50, 54, 79, 82}) {
    EXPECT_FALSE(list->IsCommandEnabled(command)) << command;
  }
  for (int32_t command : {1, 23, 25, 40, 45, 55, 91, 97, 100, 103, 105, 106}) {
    EXPECT_TRUE(list->IsCommandEnabled(command)) << command;
  }
  // 4 is the kind the view test checks to recognise this page; the list reports no source index.
  EXPECT_EQ(list->GetKind(), 4);
  EXPECT_EQ(list->GetSourceIndex(), -1);
}

// Back is the view's own: handed to the application it would come back to
// the focused element, this list, without end.
TEST_F(WordListTest, BackGoesToTheViewNotToTheApplication) {
  Show(MakeTable(u"wl_en"));
  harness.application.Clear();
  list->ExecuteCommand(23, 0);
  // Executed and posted commands are recorded apart, so command 23 must be absent from both lists.
  for (int32_t command : harness.application.Commands("execute")) EXPECT_NE(command, 23);
  for (int32_t command : harness.application.Commands("post")) EXPECT_NE(command, 23);
}

TEST_F(WordListTest, DeletingTheFirstVisibleRowMovesTheTopToItsSuccessor) {
  const int32_t table = MakeTable(u"wl_en");
  for (const char16_t* word : {u"ant", u"bee", u"cat"}) AddRow(table, {word, u"", u""});
  Show(table);
  list->DeleteWord(RecordPosition::Of(0));
  ASSERT_FALSE(Table()->IsPresent(0));
  ASSERT_EQ(list->List()->RowCount(), 2u);
  // After row 0 is deleted the list shows rows 1 and 2 in order, the successor now at the top.
  EXPECT_EQ(list->List()->RowAt(0).position.GetOrdinal(), 1);
  EXPECT_EQ(list->List()->RowAt(1).position.GetOrdinal(), 2);
}

}  // namespace
}  // namespace wordlisttest
