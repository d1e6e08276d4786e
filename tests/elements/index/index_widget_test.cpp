// The index widget in a real view: listing, typing with the virtual clock,
// the selection keys, levels over a key table, opening entries, and the
// widgets the object names make.
#include "platform/testing/windows.h"
#include "tests/elements/index/index_widget_fixture.h"

namespace indexwidgettest {
namespace {

TEST_F(IndexWidgetTest, ListsTheTableAndTypingFollowsEachKey) {
  ASSERT_TRUE(Fragment(MainList()));
  IndexWidgetImpl* widget = Widget();
  ASSERT_NE(widget, nullptr);
  ASSERT_GT(widget->LineCount(), 5u);
  EXPECT_EQ(LineLabel(0), u"b");
  EXPECT_EQ(widget->LineAt(0).selectable, 0) << "a heading is not selectable";
  EXPECT_EQ(widget->Current().selected, -1);

  Type(u"b");
  Type(u"a");
  EXPECT_EQ(S(widget->Current().label), u"ba");
  EXPECT_EQ(LineLabel(0), u"ba");
  EXPECT_EQ(widget->Current().selected, 0);
}

TEST_F(IndexWidgetTest, AKeyAfterAPauseStartsANewWord) {
  ASSERT_TRUE(Fragment(MainList()));
  IndexWidgetImpl* widget = Widget();
  Type(u"b");
  // 1499 ms stays inside the typing window. The later 1500 ms pause starts a new word, so "i"
  // replaces "ba" and the list moves to "it".
  devtest::AdvanceTimeAndPump(1499);
  Type(u"a");
  EXPECT_EQ(S(widget->Current().label), u"ba") << "sooner than 1.5 s extends the text";
  devtest::AdvanceTimeAndPump(1500);
  Type(u"i");
  EXPECT_EQ(S(widget->Current().label), u"i") << "1.5 s later a new word starts";
  EXPECT_EQ(LineLabel(0), u"it");
}

TEST_F(IndexWidgetTest, BackspaceEscapeAndWildcards) {
  ASSERT_TRUE(Fragment(MainList()));
  IndexWidgetImpl* widget = Widget();
  Type(u"bag");
  EXPECT_EQ(LineLabel(0), u"bag");
  // Code 19 removes the last letter and the list follows it back to "ba". Code 24 then empties the
  // label and drops the selection.
  Key(19);
  EXPECT_EQ(S(widget->Current().label), u"ba");
  EXPECT_EQ(LineLabel(0), u"ba");
  Key(24);
  EXPECT_EQ(S(widget->Current().label), u"");
  EXPECT_EQ(widget->Current().selected, -1);

  widget->SetModes(false, IndexWidgetImpl::kWildcards);
  Type(u"it*");
  EXPECT_EQ(LineLabel(0), u"it") << "only the part before the wildcard is looked up";
  EXPECT_EQ(widget->Current().selected, -1) << "a wildcard text selects nothing";
}

TEST_F(IndexWidgetTest, SelectionKeysMoveAndPageAtTheEnds) {
  ASSERT_TRUE(Fragment(MainList()));
  IndexWidgetImpl* widget = Widget();
  Key(1035);
  EXPECT_EQ(widget->Current().selected, 1) << "from no selection the first selectable line";
  Key(1035);
  EXPECT_EQ(widget->Current().selected, 2);
  Key(1036);
  EXPECT_EQ(widget->Current().selected, 1);
  Key(1036);
  // Before the first selectable line: a page back (already at the start)
  // and the last line selected.
  EXPECT_EQ(widget->Current().selected, static_cast<int32_t>(widget->LineCount()) - 1);
  EXPECT_TRUE(widget->ShortPage()) << "ten entries fit on a 320-pixel page";
  const std::u16string first = LineLabel(0);
  Key(66);
  EXPECT_EQ(LineLabel(0), first) << "a short page does not scroll forward";
}

TEST_F(IndexWidgetTest, ACutHeadwordShowsTheTipIcon) {
  ASSERT_TRUE(Fragment(MainList()));
  IndexWidgetImpl* widget = Widget();
  bool sawCut = false;
  for (uint32_t i = 0; i < widget->LineCount(); ++i) {
    // noTip is 0 only for the line whose headword is cut. Exactly the long "bazookas" entry must
    // be that line, and the loop checks every other line is not.
    const bool cut = widget->LineAt(i).noTip == 0;
    EXPECT_EQ(cut, LineLabel(i) == u"bazookas of the extraordinarily long kind") << i;
    sawCut = sawCut || cut;
  }
  EXPECT_TRUE(sawCut);
}

TEST_F(IndexWidgetTest, Code23OpensTheEntryAtItsPosition) {
  ASSERT_TRUE(Fragment(MainList()));
  IndexWidgetImpl* widget = Widget();
  Type(u"bag");
  ASSERT_EQ(widget->Current().selected, 0);
  Key(23);
  EXPECT_EQ(view().GetDocumentElement(), nullptr) << "the reading text shows again";
  // EXPECT_LE is used because the page shown may begin before the entry's own position.
  EXPECT_LE(view().CurrentPagePosition(), PositionOf("bag"));
}

TEST_F(IndexWidgetTest, KeyLevelDescendsBacksAndOpensADirectKey) {
  ASSERT_TRUE(Fragment(KeyList()));
  IndexWidgetImpl* widget = Widget();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->CurrentLevel(), 1);
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"b", u"i", u"item", u"x"}));
  Type(u"i");
  ASSERT_EQ(widget->Current().selected, 0);
  Key(23);
  EXPECT_EQ(widget->CurrentLevel(), 2);
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"it", u"it's", u"item"}));
  Key(23);  // nothing selected at level 2, no fall-backs: nothing
  // Through ExecuteCommand, code 23 returns to level 1, although the key with nothing selected did
  // nothing.
  widget->ExecuteCommand(23, 0);
  EXPECT_EQ(widget->CurrentLevel(), 1);

  // "x" names no entry of the main table: its list is empty.
  devtest::AdvanceTimeAndPump(1500);
  Type(u"x");
  Key(23);
  EXPECT_EQ(widget->CurrentLevel(), 2);
  EXPECT_EQ(widget->LineCount(), 0u);
  EXPECT_TRUE(widget->InMessageMode());
  // Opening "x" gave an empty list and put the widget in message mode, where the next key returns
  // to level 1.
  Key(11);  // any key in message mode goes back
  EXPECT_EQ(widget->CurrentLevel(), 1);

  // "item" names exactly its own entry: it opens at once.
  devtest::AdvanceTimeAndPump(1500);
  Type(u"item");
  Key(23);
  EXPECT_EQ(view().GetDocumentElement(), nullptr);
  EXPECT_LE(view().CurrentPagePosition(), PositionOf("item"));
}

TEST_F(IndexWidgetTest, ObjectNamesMakeWidgetsOnlyWhenTheyParse) {
  // The trailing "&x" names a record set. Its call wraps the name around __global_recordset. With
  // this table the widget stays at level 0, unlike KeyList's level 1.
  ASSERT_TRUE(Fragment(MainList() + u"&x"));
  ASSERT_NE(Widget(), nullptr);
  EXPECT_EQ(S(Widget()->RecordSetName()), u"x");
  EXPECT_EQ(S(Widget()->RecordSetCall()), u"x(__global_recordset)");
  EXPECT_EQ(Widget()->CurrentLevel(), 0);

  // This fragment makes no widget, so Fragment reports failure.
  EXPECT_FALSE(Fragment(MainList() + u"&7")) << "a key table without a key tag";
  ASSERT_TRUE(Fragment(u"$qvrindex"));
  ASSERT_NE(Widget(), nullptr);
  EXPECT_EQ(LineLabel(0), u"b") << "the default table";
}

TEST_F(IndexWidgetTest, ARecordSetNameThatIsNotANameIsNone) {
  ASSERT_TRUE(Fragment(MainList()));
  IndexWidgetImpl* widget = Widget();
  // A name holding ")" and ";" is not kept: both the name and the call built from it come back
  // empty.
  widget->SetRecordSetName(W(u"x);f("));
  EXPECT_EQ(S(widget->RecordSetName()), u"");
  EXPECT_EQ(S(widget->RecordSetCall()), u"");
}

}  // namespace
}  // namespace indexwidgettest

namespace indexwidgettest {
namespace {

TEST_F(IndexWidgetTest, TheTextOfAClosedWidgetStartsTheNextOfTheSameInputMode) {
  ASSERT_TRUE(Fragment(MainList()));
  Type(u"cab");
  // Closing the widget stores "cab" in the preferences. The next widget of the same fragment
  // starts with it as its label.
  ASSERT_TRUE(Fragment(u""));
  EXPECT_EQ(S(harness.preferences.lastQuery), u"cab");
  ASSERT_TRUE(Fragment(MainList()));
  ASSERT_NE(Widget(), nullptr);
  EXPECT_EQ(S(Widget()->Current().label), u"cab");

  // Remembered under another input mode: forgotten.
  ASSERT_TRUE(Fragment(u""));
  // These flags differ from those stored on closing, so the next widget drops the text and clears
  // it from the preferences.
  harness.preferences.lastQueryFlags = 0x10000;
  ASSERT_TRUE(Fragment(MainList()));
  EXPECT_EQ(S(Widget()->Current().label), u"");
  EXPECT_EQ(S(harness.preferences.lastQuery), u"");
}

TEST_F(IndexWidgetTest, OpeningAnEntryFromTheActiveViewForgetsTheText) {
  // Only with this view set as the application's current one does opening an entry clear the
  // remembered query.
  harness.application.currentView = harness.view.get();
  ASSERT_TRUE(Fragment(MainList()));
  Type(u"bag");
  Key(23);
  ASSERT_EQ(view().GetDocumentElement(), nullptr);
  EXPECT_EQ(S(harness.preferences.lastQuery), u"");
}

}  // namespace
}  // namespace indexwidgettest

namespace indexwidgettest {
namespace {

TEST_F(IndexWidgetTest, AnEntryInAnotherBookOpensThatBookAtItsPosition) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(kOtherBookPath, viewtest::MarkupBook(viewtest::NumberedParagraphs(30))));
  ASSERT_TRUE(Fragment(MainList()));
  Type(u"zz2");
  ASSERT_EQ(Widget()->Current().selected, 0);
  // SetFlags answers the flags it replaces. The second call therefore reports what remained after
  // the entry opened, which must still be the reportErrors value set here.
  const DocumentLoader::Flags before = harness.loader.SetFlags(true, false);
  Key(23);
  EXPECT_EQ(view().GetDocumentElement(), nullptr);
  SharedWideString address;
  ASSERT_TRUE(Location::GetText(view().GetLocation(), &address));
  // The new location must name the other book's file, written to the device above.
  EXPECT_NE(S(address).find(u"zzbook-here.prc"), std::u16string::npos) << std::string(S(address).begin(), S(address).end());
  const DocumentLoader::Flags after = harness.loader.SetFlags(before.reportErrors, before.secondFlag);
  EXPECT_TRUE(after.reportErrors) << "the loader's flags are restored";
  EXPECT_TRUE(harness.application.Messages().empty());
}

TEST_F(IndexWidgetTest, AnEntryInAMissingBookNamesTheBook) {
  ASSERT_TRUE(Fragment(MainList()));
  Type(u"zz1");
  ASSERT_EQ(Widget()->Current().selected, 0);
  const DocumentLoader::Flags before = harness.loader.SetFlags(true, false);
  Key(23);
  const DocumentLoader::Flags after = harness.loader.SetFlags(before.reportErrors, before.secondFlag);
  EXPECT_TRUE(after.reportErrors) << "the loader's flags are restored";
  // A missing book gives exactly one message, number 5042, naming the file in quotes, and the
  // index widget stays open.
  const std::vector<FakeViewApplication::Event> messages = harness.application.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].number, 5042);
  EXPECT_NE(messages[0].text.find(u"'zzbook-gone.prc'"), std::u16string::npos)
      << std::string(messages[0].text.begin(), messages[0].text.end());
  ASSERT_NE(Widget(), nullptr) << "the list stays";
}

}  // namespace
}  // namespace indexwidgettest

namespace indexwidgettest {
namespace {

TEST_F(IndexWidgetTest, TheKeyTemplateNamesTheChosenKey) {
  ASSERT_TRUE(Fragment(KeyList()));
  IndexWidgetImpl* widget = Widget();
  // At the key level the header shows the entry template as a single run.
  widget->SetEntryTemplate(W(u"Letters"));
  widget->SetKeyTemplate(W(u"Words of %key:"));
  harness.Paint();
  ASSERT_EQ(widget->HeaderBox().RunCount(), 1u);
  EXPECT_EQ(S(widget->HeaderBox().RunText(0)), u"Letters") << "the header text at the key level";
  Type(u"i");
  Key(23);
  ASSERT_EQ(widget->CurrentLevel(), 2);
  harness.Paint();
  // At level 2, %key splits the key template into three runs. The middle run is the chosen key's
  // label, drawn with run style 1.
  ASSERT_EQ(widget->HeaderBox().RunCount(), 3u);
  EXPECT_EQ(S(widget->HeaderBox().RunText(0)), u"Words of ");
  EXPECT_EQ(S(widget->HeaderBox().RunText(1)), u"i");
  EXPECT_EQ(widget->HeaderBox().RunStyle(1) & 0x3, 1u) << "the key's label in run style 1";
  EXPECT_EQ(S(widget->HeaderBox().RunText(2)), u":");
}

}  // namespace
}  // namespace indexwidgettest

namespace indexwidgettest {
namespace {

TEST_F(IndexWidgetTest, WhereTypingIsNotAllowedTheArrowsStillMove) {
  ASSERT_TRUE(Fragment(KeyList()));
  IndexWidgetImpl* widget = Widget();
  widget->SetModes(false, IndexWidgetImpl::kNoTypingAbove);
  widget->Refresh();
  harness.Paint();
  // With typing barred the character is still consumed, returning true, but the label stays empty.
  EXPECT_TRUE(Key(25, u'i')) << "a character is taken and ignored";
  EXPECT_EQ(S(widget->Current().label), u"");
  Key(1035);
  Key(1035);
  EXPECT_EQ(widget->Current().selected, 1);
  Key(23);
  EXPECT_EQ(widget->CurrentLevel(), 2) << "the chosen key opens its list";

  // With 0x2000 as well, what the widget does not handle is refused.
  widget->ExecuteCommand(23, 0);
  widget->SetModes(false, IndexWidgetImpl::kNoTypingAbove | IndexWidgetImpl::kRefuseUnhandled);
  // With kRefuseUnhandled added, the ignored character is refused, while code 1036 is still
  // handled.
  EXPECT_FALSE(widget->HandleKey(25, u'i', 0));
  EXPECT_TRUE(widget->HandleKey(1036, 0, 0));
}

// The page asks the widget which commands are available: the Menu's
// Library, Annotations and Options stay offered, what needs a book's text
// under the page does not.
TEST_F(IndexWidgetTest, CommandsLeftAvailable) {
  ASSERT_TRUE(Fragment(MainList()));
  IndexWidgetImpl* widget = Widget();
  ASSERT_NE(widget, nullptr);
  // Each code is streamed into its own failure message, so a wrong answer names the command.
  for (int32_t command : {4, 16, 26, 39, 41, 44, 50, 54, 74, 82})
    EXPECT_FALSE(widget->IsCommandEnabled(command)) << command;
  for (int32_t command : {0, 1, 6, 15, 22, 23, 25, 40, 45, 55, 66, 83, 113})
    EXPECT_TRUE(widget->IsCommandEnabled(command)) << command;
}

}  // namespace
}  // namespace indexwidgettest
