// The dispatcher: every identifier routed and the listener told, the
// selection actions, the selection menu, message boxes, the open-file
// dialog and the clipboard.
#include <gtest/gtest.h>

#include "platform/clipboard/clipboard.h"
#include "platform/testing/ui.h"
#include "tests/app/commands/command_table_rows.h"
#include "tests/app/frame_fixture.h"

using apptest::FrameFixture;

namespace {

class DispatchTest : public FrameFixture {};

}  // namespace

// Each identifier from 0 to 120 must reach the listener; the view's calls are checked exactly only
// for the ranges named below, and the other identifiers are checked for the listener alone.
TEST_F(DispatchTest, EveryIdentifierIsRoutedAndTheListenerToldAfterEach) {
  view.hasDocument = true;
  for (uint32_t c = 0; c <= 120; ++c) {
    if (c == 10 || c == 25 || c == 6 || c == 7) continue;  // closes, or a modal of its own
    view.calls.clear();
    controller->ExecuteCommand(static_cast<CommandId>(c), true);
    // Asserting first keeps back() from being called on an empty list when a command never tells
    // the listener.
    ASSERT_FALSE(listener.commands.empty());
    EXPECT_EQ(listener.commands.back(), c);
    // These identifiers are forwarded to the element unchanged: for c = 30 the only call expected
    // is "element 30", with nothing before or after it.
    if ((c >= 26 && c <= 39) || (c >= 91 && c <= 100) || c == 66 || c == 111) {
      EXPECT_EQ(view.calls, std::vector<std::string>{"element " + std::to_string(c)}) << c;
    }
    if (c >= 74 && c <= 82) {
      EXPECT_EQ(view.calls, std::vector<std::string>{"display " + std::to_string(c)}) << c;
    }
    // These identifiers must leave the view untouched, while the listener is still told of them.
    if (c == 18 || (c >= 68 && c <= 72) || c == 83 || c == 108 || c == 120) {
      EXPECT_TRUE(view.calls.empty()) << c;
    }
  }
  // Exact call sequences, in order: 19 starts reading and then moves forward, and 59 and 60 reach
  // the element under other numbers (87 and 40). An empty list, as for 65, means the view receives
  // no call at all.
  struct Case {
    uint32_t command;
    std::vector<std::string> calls;
  } cases[] = {
      {0, {"open oeb:library"}},
      {5, {"open oeb:redirect?title=Corvelline_Help"}},
      {11, {"size 1"}},
      {12, {"size -1"}},
      {15, {"open oeb:bookmarks"}},
      {19, {"start reading", "forward"}},
      {21, {"first page"}},
      {22, {"forward"}},
      {59, {"element 87"}},
      {60, {"element 40"}},
      {65, {}},
      {101, {"open oeb:database?name=corvelline_wordlist {109,25}"}},
      {102, {"open oeb:database?name=corvelline_history {115,25}"}},
  };
  for (const Case& c : cases) {
    view.calls.clear();
    controller->ExecuteCommand(static_cast<CommandId>(c.command), true);
    EXPECT_EQ(view.calls, c.calls) << c.command;
  }
  // Image mode opens the selected picture only when the selection offers
  // one.
  view.calls.clear();
  // With offersImage still false, image mode must not reach the view.
  controller->ExecuteCommand(CommandId::kImageMode, true);
  EXPECT_TRUE(view.calls.empty());
  view.offersImage = true;
  controller->ExecuteCommand(CommandId::kImageMode, true);
  EXPECT_EQ(view.calls, std::vector<std::string>{"image mode"});
  view.offersImage = false;
  // What 2, 3, 4, 23 and 24 do to the page is tested over the real view
  // (commands_on_real_view_test.cpp).
  view.hasDocument = false;
  // Without a document, the annotations command is dropped before any view call.
  view.calls.clear();
  controller->ExecuteCommand(CommandId::kAnnotations, true);
  EXPECT_TRUE(view.calls.empty());
}

// The dispatcher's table, row by row: what the view is asked for each
// identifier, and the listener told of it afterwards in every case.
TEST_F(DispatchTest, EveryIdentifierReachesWhatItsTableRowSays) {
  view.hasDocument = true;
  // A row covers the identifiers first to last inclusive, and each one is run separately.
  for (const commandtable::Row& row : commandtable::kRows) {
    for (uint32_t c = row.first; c <= row.last; ++c) {
      if (c == 6 || c == 7 || c == 10 || c == 25) continue;  // a modal of its own, or the exit
      view.calls.clear();
      // Clearing the listener makes the check below demand exactly one notification per command,
      // not merely a last one.
      listener.commands.clear();
      controller->ExecuteCommand(static_cast<CommandId>(c), true);
      EXPECT_EQ(listener.commands, std::vector<uint32_t>{c}) << "command " << c;
      const std::string element = "element " + std::to_string(c);
      const std::string display = "display " + std::to_string(c);
      switch (row.route) {
        case CommandRoute::kElement:
          EXPECT_EQ(view.calls, std::vector<std::string>{element}) << c;
          break;
        case CommandRoute::kDisplay:
          EXPECT_EQ(view.calls, std::vector<std::string>{display}) << c;
          break;
        case CommandRoute::kNothing:
          EXPECT_TRUE(view.calls.empty()) << c;
          break;
        // Commands the controller handles itself are checked only negatively: the view may receive
        // other calls, but not the plain element or display forwarding for that identifier.
        case CommandRoute::kController:
          for (const std::string& call : view.calls) {
            EXPECT_NE(call, element) << c;
            EXPECT_NE(call, display) << c;
          }
          break;
      }
    }
  }
}

TEST_F(DispatchTest, SelectionActionCommandsSetTheAction) {
  // Indexed by c - 56, so commands 58 and 59 set actions 3 and 2, in the opposite order to their
  // identifiers, and 65 sets 9.
  const uint32_t actions[10] = {0, 1, 3, 2, 4, 5, 6, 7, 8, 9};
  for (uint32_t c = 56; c <= 65; ++c) {
    controller->ExecuteCommand(static_cast<CommandId>(c), true);
    EXPECT_EQ(preferences.defaultSelectionAction, actions[c - 56]) << c;
  }
}

TEST_F(DispatchTest, MessageBoxKindsAndTheOkAnswer) {
  auto& journal = devtest::MessageBoxJournal();
  // Win32 message box styles per kind: information (64), warning (48), error (16), and question
  // with OK/Cancel (32 + 1 = 33). The scripted answer 1 is IDOK, so each call returns true.
  const UINT flags[4] = {64, 48, 16, 33};
  for (uint32_t kind = 0; kind < 4; ++kind) {
    journal.clear();
    devtest::AnswerNextModal(devtest::ModalKind::MessageBox, 1);
    // 5017 and 5137 are string identifiers, which resolve to the caption and text checked below.
    EXPECT_TRUE(controller->ShowMessage(5017, 5137, kind));
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].flags, flags[kind]);
    EXPECT_EQ(journal[0].caption, u"Confirmation");
    EXPECT_EQ(journal[0].text, u"The item has been successfully added to the list.");
  }
  journal.clear();
  // No answer is scripted for this box, so it counts as cancelled and ShowMessage returns false.
  EXPECT_FALSE(controller->ShowMessage(-1, 5137, 3));  // unscripted: cancelled
  EXPECT_EQ(journal.at(0).caption, u"Error");  // the platform's caption when none is given
  SharedWideString args[2];
  args[0].FromChars(u"a.mp3", 5);
  journal.clear();
  controller->ShowFormattedMessage(5018, 5021, 2, args, 1);
  EXPECT_EQ(journal.at(0).text, u"Cannot open the sound file:");
}

TEST_F(DispatchTest, OpenFileFilterAndTheChosenPathOpened) {
  devtest::ChooseNextFile(u"\\eBooks\\chosen.corv", 1);
  controller->ExecuteCommand(CommandId::kOpenFile, false);
  auto& journal = devtest::OpenFileJournal();
  ASSERT_EQ(journal.size(), 1u);
  // The filter alternates a description and its patterns, separated by '|', with the patterns of
  // one entry separated by ';'.
  EXPECT_EQ(journal[0].filter, u"PRC files|*.PRC;*.PDB|HTML files|*.HTML;*.HTM|TXT files|*.TXT|All files|*.*");
  // The dialog took the activation meanwhile (the view saved its state).
  ASSERT_FALSE(view.calls.empty());
  // Only the last call is checked, because the view records other calls while the dialog holds the
  // activation.
  EXPECT_EQ(view.calls.back(), "open \\eBooks\\chosen.corv");
  view.calls.clear();
  // No file is scripted for this second dialog, so it is cancelled.
  controller->ExecuteCommand(CommandId::kOpenFile, false);  // cancelled: nothing opened
  for (const std::string& call : view.calls) EXPECT_EQ(call.find("open"), std::string::npos) << call;
}

TEST_F(DispatchTest, CopyPutsUnicodeTextOnTheClipboard) {
  view.selection = u"marginalia";
  controller->ExecuteCommand(CommandId::kCopy, false);
  // Copy must store the text in the UTF-16 clipboard format, not only in narrow text.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(devtest::ClipboardText(), u"marginalia");
  // Nothing selected and no word looked up: the clipboard stays as it was.
  view.selection.clear();
  controller->ExecuteCommand(CommandId::kCopy, false);
  EXPECT_EQ(devtest::ClipboardText(), u"marginalia");
  // A tap on a word makes it the looked-up word, which Copy then takes.
  preferences.defaultSelectionAction = 9;
  SharedWideString word;
  word.FromChars(u"quill", 5);
  // rangeEmpty true models a tap rather than a dragged selection.
  controller->OnSelectionMade(true, word, POINT{10, 10});
  controller->ExecuteCommand(CommandId::kCopy, false);
  EXPECT_EQ(devtest::ClipboardText(), u"quill");
}

TEST_F(DispatchTest, SelectionMenuItemsInOrder) {
  // Returns the items of the last popup menu, with separators shown as "-", or an empty list when
  // no menu appeared.
  auto items = [&](bool rangeEmpty) {
    devtest::PopupMenuJournal().clear();
    SharedWideString text;
    text.FromChars(u"word", 4);
    controller->OnSelectionMade(rangeEmpty, text, POINT{20, 30});
    std::vector<std::u16string> out;
    if (devtest::PopupMenuJournal().empty()) return out;
    for (const auto& item : devtest::PopupMenuJournal().back().items) {
      out.push_back(item.separator ? u"-" : item.text);
    }
    return out;
  };
  preferences.defaultSelectionAction = 0;
  view.hasSideFile = true;
  EXPECT_EQ(items(false), (std::vector<std::u16string>{u"Lookup", u"Copy", u"Highlight", u"Add note", u"Modify",
                                                      u"Add bookmark", u"Add drawing", u"Add link"}));
  // A tap with no range offers only Lookup and Copy; the editing items need a selected range.
  EXPECT_EQ(items(true), (std::vector<std::u16string>{u"Lookup", u"Copy"}));
  view.linkPending = true;
  EXPECT_EQ(items(true), (std::vector<std::u16string>{u"Lookup", u"Copy", u"Set link target"}));
  view.linkPending = false;
  view.offersImage = true;
  EXPECT_EQ(items(true), (std::vector<std::u16string>{u"Lookup", u"Copy", u"Image mode"}));
  view.offersImage = false;
  view.pageHasBookmark = true;
  view.selectionHasHighlight = true;
  // With the bookmark and highlight flags set, Add bookmark turns into Remove bookmark and Delete
  // highlight is added. Full screen adds a separator and the item for leaving it.
  preferences.fullScreen = 1;
  EXPECT_EQ(items(false),
            (std::vector<std::u16string>{u"Lookup", u"Copy", u"Highlight", u"Delete highlight", u"Add note",
                                         u"Modify", u"Remove bookmark", u"Add drawing", u"Add link", u"-",
                                         u"Back to normal display"}));
}

TEST_F(DispatchTest, ChosenMenuItemRunsItsCommand) {
  preferences.defaultSelectionAction = 0;
  // Menu answers are 50000 plus the command: 50049 runs command 49, which the listener reports and
  // which copies "ink" to the clipboard.
  devtest::AnswerNextModal(devtest::ModalKind::PopupMenu, 50049);
  SharedWideString text;
  text.FromChars(u"ink", 3);
  controller->OnSelectionMade(true, text, POINT{5, 5});
  EXPECT_EQ(listener.commands.back(), 49u);
  EXPECT_EQ(devtest::ClipboardText(), u"ink");
  // A look-up the view cannot answer shows the dictionary question.
  const uint32_t items[1][2] = {{47, 5089}};
  devtest::AnswerNextModal(devtest::ModalKind::PopupMenu, 50047);
  devtest::MessageBoxJournal().clear();
  controller->ShowSelectionMenu(POINT{5, 5}, items, 1);
  ASSERT_EQ(devtest::MessageBoxJournal().size(), 1u);
  EXPECT_EQ(devtest::MessageBoxJournal()[0].text, u"Do you have a dictionary ?!");
}
