// The selection's pop-up menu in the whole program, on the sample book of
// a root made by deviceprep (which has a side file), with the default
// selection action (the menu): its items in order for a tap on a word and
// for a dragged passage, and how a highlight, a bookmark on the page and
// the full-screen preference change them. Each menu is read from the state
// dump while it is open; choosing an item is a tap where the dump shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace selection_menu_program_test {

namespace {

using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";
// A word of the first page's last paragraph ("Point", of "The lamp on Harrow Point"), and a
// passage dragged over from its start; in full screen the page lies 26
// pixels higher.
const std::string kTapWord = "tap 60 232\n";
const std::string kDragPassage = "drag 20 232 150 250\n";
const std::string kDragPassageFullScreen = "drag 20 206 150 224\n";

// The texts of the open menu's first level in order ("-" for a separator).
std::vector<std::string> MenuItems(const std::string& state) {
  std::vector<std::string> items;
  std::istringstream lines(state);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("item 0 ", 0) != 0) continue;
    if (line.find("separator=1") != std::string::npos) {
      items.push_back("-");
      continue;
    }
    const size_t text = line.find("text=\"");
    items.push_back(text == std::string::npos ? "?" : line.substr(text + 6, line.size() - text - 7));
  }
  return items;
}

using Items = std::vector<std::string>;

}  // namespace

using SelectionMenu = ProgramTest;

TEST_F(SelectionMenu, ItemsFollowTheSelectionThePageAndTheScreen) {
  // Four runs on one root: each reopens the book where the last left it,
  // with its side file and preferences, and taps the item it chooses where
  // the last run's dump of the same menu showed it.
  std::string output;
  std::string input = "settle\n" + kTapWord + "settle\nstate " + WorkPath("word.txt") + "\nkey escape\nsettle\n" +
                      kDragPassage + "settle\nstate " + WorkPath("passage.txt") + "\nkey escape\nsettle\nquit\n";
  ASSERT_EQ(RunToEnd({kSample}, input, &output), 0) << output;
  EXPECT_EQ(MenuItems(ReadWorkFile("word.txt")), (Items{"Lookup", "Copy"})) << "a tap on a word";
  const std::string passage = ReadWorkFile("passage.txt");
  EXPECT_EQ(MenuItems(passage),
            (Items{"Lookup", "Copy", "Highlight", "Add note", "Modify", "Add bookmark", "Add drawing", "Add link"}))
      << "a passage dragged over";

  // The passage highlighted: dragged over again, it holds a highlight.
  const std::string highlight = TapItemLine(passage, "Highlight");
  ASSERT_FALSE(highlight.empty()) << passage;
  input = "settle\n" + kDragPassage + "settle\n" + highlight + "settle\n" + kDragPassage + "settle\nstate " +
          WorkPath("highlighted.txt") + "\nkey escape\nsettle\nquit\n";
  ASSERT_EQ(RunToEnd({kSample}, input, &output), 0) << output;
  const std::string highlighted = ReadWorkFile("highlighted.txt");
  EXPECT_EQ(MenuItems(highlighted), (Items{"Lookup", "Copy", "Highlight", "Delete highlight", "Add note", "Modify",
                                           "Add bookmark", "Add drawing", "Add link"}));

  // A bookmark on the page, then full screen ('*'): the menu offers to
  // remove the bookmark and ends with the way back to the normal display.
  const std::string bookmark = TapItemLine(highlighted, "Add bookmark");
  ASSERT_FALSE(bookmark.empty()) << highlighted;
  input = "settle\n" + kDragPassage + "settle\n" + bookmark + "settle\ntype *\nsettle\n" + kDragPassageFullScreen +
          "settle\nstate " + WorkPath("full.txt") + "\nkey escape\nsettle\nquit\n";
  ASSERT_EQ(RunToEnd({kSample}, input, &output), 0) << output;
  const std::string full = ReadWorkFile("full.txt");
  EXPECT_EQ(MenuItems(full), (Items{"Lookup", "Copy", "Highlight", "Delete highlight", "Add note", "Modify",
                                    "Remove bookmark", "Add drawing", "Add link", "-", "Back to normal display"}));

  // The run starts in full screen (the preference was stored); choosing
  // the last item gives the title bar back.
  const std::string normal = TapItemLine(full, "Back to normal display");
  ASSERT_FALSE(normal.empty()) << full;
  input = "settle\n" + kDragPassageFullScreen + "settle\n" + normal + "settle\nstate " + WorkPath("normal.txt") +
          "\nquit\n";
  ASSERT_EQ(RunToEnd({kSample}, input, &output), 0) << output;
  const std::string after = ReadWorkFile("normal.txt");
  EXPECT_NE(after.find("modal 0"), std::string::npos) << after;
  const size_t main = after.find("class=\"Corvelline Reader\"");
  ASSERT_NE(main, std::string::npos) << after;
  EXPECT_NE(after.substr(main, after.find('\n', main) - main).find("rect=0,26,240,320"), std::string::npos)
      << "the normal display again:\n" << after;
}

TEST_F(SelectionMenu, CopyPutsTheWordOrPassageOnTheClipboardAndTheProgramEndsCleanly) {
  // The menu's "Copy" for a tapped word and then for a dragged passage: the
  // clipboard holds each in turn, and the program ends with status 0 (the
  // block handed to the clipboard is the clipboard's, not a leak).
  std::string output;
  std::string input = "settle\n" + kTapWord + "settle\nstate " + WorkPath("word.txt") + "\nquit\n";
  ASSERT_EQ(RunToEnd({kSample}, input, &output), 0) << output;
  const std::string copyWord = TapItemLine(ReadWorkFile("word.txt"), "Copy");
  ASSERT_FALSE(copyWord.empty()) << ReadWorkFile("word.txt");
  input = "settle\n" + kTapWord + "settle\n" + copyWord + "settle\nstate " + WorkPath("copied.txt") + "\n" +
          kDragPassage + "settle\nstate " + WorkPath("passage.txt") + "\nquit\n";
  ASSERT_EQ(RunToEnd({kSample}, input, &output), 0) << output;
  EXPECT_NE(ReadWorkFile("copied.txt").find("clipboard \"Point\""), std::string::npos) << ReadWorkFile("copied.txt");
  const std::string copyPassage = TapItemLine(ReadWorkFile("passage.txt"), "Copy");
  ASSERT_FALSE(copyPassage.empty()) << ReadWorkFile("passage.txt");
  input = "settle\n" + kDragPassage + "settle\n" + copyPassage + "settle\nstate " + WorkPath("passage-copied.txt") +
          "\nquit\n";
  ASSERT_EQ(RunToEnd({kSample}, input, &output), 0) << output;
  const std::string state = ReadWorkFile("passage-copied.txt");
  const size_t line = state.find("clipboard \"");
  ASSERT_NE(line, std::string::npos) << state;
  EXPECT_GT(state.find('\n', line) - line, std::string("clipboard \"Point\"").size()) << state;
}

}  // namespace selection_menu_program_test
