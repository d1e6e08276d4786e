// The main window's key-down table and its keypad map in the reading view
// of the whole program, on a root made by deviceprep with its sample book:
// what each key does there is read from the keys' tables (the key's record
// or code, and the command a keypad character runs), and checked on the
// screen the program draws and the windows it shows.
//   Page down and Space: page forward (code 11); Page up: page back (12).
//   '3': the first page (command 21); '4' and '+': text larger (11); '-':
//   text smaller (12); '*': full screen (55); '8': the options sheet (6);
//   '2': the annotations (15); '1': the library (0); '9' with the default
//   selection action (the menu): command 56, whose command 40 starts the
//   selection by keys. The left soft key reads "Back" while a jump can be
//   taken back.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace reading_keys_program_test {

namespace {

using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";
// The page without the reading-position bar along its bottom, whose soft
// key beside it changes with the way back.
constexpr int kTextBottom = kPageBottom - kPositionBarHeight;

std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

bool Shown(const std::string& line) { return line.find("visible=1") != std::string::npos; }

}  // namespace

using ReadingKeys = ProgramTest;

TEST_F(ReadingKeys, PageKeysAndTheKeypadMoveAndSizeThePage) {
  const std::string input = "settle\n" + ShotLine("first.png") + StateLine("start.txt") + "key next\nsettle\n" + ShotLine("next.png") +
                            "key prior\nsettle\n" + ShotLine("prior.png") + "key space\nsettle\n" +
                            ShotLine("space.png") + "type 3\nsettle\n" + ShotLine("three.png") +
                            "type 4\nsettle\n" + ShotLine("four.png") + "type -\nsettle\n" +
                            ShotLine("minus.png") + "type +\nsettle\n" + ShotLine("plus.png") +
                            "type -\nsettle\n" + StateLine("jumped.txt") + "tap 20 307\nsettle\n" +
                            StateLine("back.txt") + ShotLine("back.png") + "quit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, input, &output), 0) << output;
  const testpng::Picture first = Shot("first.png");
  ASSERT_EQ(first.width, 240) << output;
  const testpng::Picture next = Shot("next.png");
  const testpng::Picture large = Shot("four.png");
  EXPECT_GT(DifferingPixels(first, next, kPageTop, kTextBottom), 1000) << "Page down shows the next page";
  EXPECT_EQ(DifferingPixels(first, Shot("prior.png"), kPageTop, kTextBottom), 0) << "Page up the first again";
  EXPECT_EQ(DifferingPixels(next, Shot("space.png"), kPageTop, kTextBottom), 0) << "Space is page forward";
  EXPECT_EQ(DifferingPixels(first, Shot("three.png"), kPageTop, kTextBottom), 0) << "'3' the first page";
  EXPECT_GT(DifferingPixels(first, large, kPageTop, kTextBottom), 1000) << "'4' makes the text larger";
  EXPECT_EQ(DifferingPixels(first, Shot("minus.png"), kPageTop, kTextBottom), 0) << "'-' the size before";
  EXPECT_EQ(DifferingPixels(large, Shot("plus.png"), kPageTop, kTextBottom), 0) << "'+' larger again";
  // Paging keeps no way back; the jump to the first page does, and the
  // left soft key reads "Back" until it is taken back to the page before.
  using Keys = std::vector<std::string>;
  EXPECT_EQ(ShownLeftKeys(ReadWorkFile("start.txt")), Keys{"Library"}) << "the reading bar alone";
  EXPECT_EQ(ShownLeftKeys(ReadWorkFile("jumped.txt")), Keys{"Back"});
  EXPECT_EQ(ShownLeftKeys(ReadWorkFile("back.txt")), Keys{"Library"});
  EXPECT_EQ(DifferingPixels(next, Shot("back.png"), kPageTop, kTextBottom), 0) << "back at the second page";
}

TEST_F(ReadingKeys, KeypadCharactersOpenTheirScreens) {
  // Each screen is closed again before the next key: OK on the sheet and
  // on the annotations' message. The sheet is opened in full screen, which
  // it leaves while it is up and takes again after it.
  const std::string input = "settle\n" + StateLine("reading.txt") + "key next\nsettle\n" + "type *\nsettle\n" + StateLine("star.txt") + "type 8\nsettle\n" +
                            StateLine("eight.txt") + "key return\nsettle\n" + StateLine("closed.txt") +
                            "type *\nsettle\n" + StateLine("star2.txt") + ShotLine("page.png") + "type 2\nsettle\n" + StateLine("two.txt") +
                            "key return\nsettle\n" + ShotLine("after-two.png") + "type 1\nsettle\n" +
                            StateLine("one.txt") + "quit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, input, &output), 0) << output;
  const std::string reading = ReadWorkFile("reading.txt");
  ASSERT_NE(reading.find("modal 0"), std::string::npos) << output;
  const std::string kNormal = "rect=0,26,240,320";
  const std::string kFull = "rect=0,0,240,320";
  EXPECT_NE(WindowLine(reading, "class", "Corvelline Reader").find(kNormal), std::string::npos) << reading;
  EXPECT_FALSE(Shown(WindowLine(reading, "class", "SysListView32"))) << "the book, not the library";
  EXPECT_NE(WindowLine(reading, "class", "Corvelline Reader")
                .find("title=\"The Ledger of the Salt Lamp - Corvelline Reader\""),
            std::string::npos)
      << "the book's title before the program's";

  const std::string star = ReadWorkFile("star.txt");
  EXPECT_NE(WindowLine(star, "class", "Corvelline Reader").find(kFull), std::string::npos)
      << "'*' takes the whole screen:\n" << star;
  EXPECT_FALSE(Shown(WindowLine(star, "class", "HHTaskBar"))) << star;

  const std::string eight = ReadWorkFile("eight.txt");
  EXPECT_NE(eight.find("modal 1"), std::string::npos) << eight;
  EXPECT_TRUE(Shown(WindowLine(eight, "title", "Options"))) << "'8' runs the options sheet:\n" << eight;
  // Full screen is left for the sheet: the shell's task bar shows again
  // (the window keeps its place under it until the preference is taken).
  EXPECT_TRUE(Shown(WindowLine(eight, "class", "HHTaskBar"))) << "full screen is left for the sheet:\n" << eight;
  const std::string closed = ReadWorkFile("closed.txt");
  EXPECT_NE(closed.find("modal 0"), std::string::npos) << "OK closed it";
  EXPECT_NE(WindowLine(closed, "class", "Corvelline Reader").find(kFull), std::string::npos)
      << "and taken again after it:\n" << closed;
  EXPECT_FALSE(Shown(WindowLine(closed, "class", "HHTaskBar"))) << closed;
  EXPECT_NE(WindowLine(ReadWorkFile("star2.txt"), "class", "Corvelline Reader").find(kNormal), std::string::npos)
      << "'*' again gives the screen back";

  // A book without annotations answers '2' with the information box that
  // says how to make one (its text is painted, not a window's).
  const std::string two = ReadWorkFile("two.txt");
  EXPECT_NE(two.find("modal 1"), std::string::npos) << two;
  const std::string box = WindowLine(two, "class", "TessalynMessageBox");
  EXPECT_TRUE(Shown(box)) << "'2' asks for the annotations:\n" << two;
  EXPECT_NE(box.find("title=\"Information\""), std::string::npos) << box;
  EXPECT_NE(WindowLine(two, "class", "Corvelline Reader").find("The Ledger of the Salt Lamp"), std::string::npos)
      << "the book stays";
  EXPECT_EQ(DifferingPixels(Shot("page.png"), Shot("after-two.png"), kPageTop, kTextBottom), 0)
      << "at the page it showed";

  const std::string one = ReadWorkFile("one.txt");
  const std::string list = WindowLine(one, "class", "SysListView32");
  EXPECT_TRUE(Shown(list)) << "'1' shows the library:\n" << one;
  EXPECT_NE(list.find("rows=1"), std::string::npos) << list;
  EXPECT_NE(WindowLine(one, "class", "Corvelline Reader").find("title=\"Corvelline Reader\""), std::string::npos)
      << "the library's title is the program's alone";
  EXPECT_EQ(ShownLeftKeys(one), std::vector<std::string>{"Read"}) << "the library's bar alone";
}

TEST_F(ReadingKeys, NineSelectsByKeysAndTheSelectionsMenuFollows) {
  // '9' marks the first word; Return fixes the anchor, Right twice moves
  // the other end on, Return reports the selection: the default action
  // shows the menu of a passage.
  const std::string input = "settle\n" + ShotLine("page.png") + "type 9\nsettle\n" + ShotLine("word.png") +
                            "key return\nsettle\nkey right\nkey right\nsettle\n" + ShotLine("passage.png") +
                            "key return\nsettle\n" + StateLine("menu.txt") + "key escape\nsettle\n" +
                            StateLine("closed.txt") + "quit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, input, &output), 0) << output;
  const testpng::Picture page = Shot("page.png");
  const testpng::Picture word = Shot("word.png");
  ASSERT_EQ(page.width, 240) << output;
  // The title's first line, where the first word stands.
  constexpr int kFirstLineBottom = kPageTop + 30;
  EXPECT_GT(DifferingPixels(page, word, kPageTop, kFirstLineBottom), 100) << "the first word is marked";
  EXPECT_EQ(DifferingPixels(page, word, kFirstLineBottom, kTextBottom), 0) << "and nothing else";
  EXPECT_GT(DifferingPixels(word, Shot("passage.png"), kPageTop, kFirstLineBottom), 100) << "the mark grew";
  const std::string menu = ReadWorkFile("menu.txt");
  std::vector<std::string> items;
  std::istringstream lines(menu);
  for (std::string line; std::getline(lines, line);) {
    const size_t text = line.find("text=\"");
    if (line.rfind("item 0 ", 0) == 0 && text != std::string::npos)
      items.push_back(line.substr(text + 6, line.size() - text - 7));
  }
  EXPECT_EQ(items, (std::vector<std::string>{"Lookup", "Copy", "Highlight", "Add note", "Modify", "Add bookmark",
                                             "Add drawing", "Add link"}))
      << menu;
  EXPECT_NE(ReadWorkFile("closed.txt").find("modal 0"), std::string::npos);
}

}  // namespace reading_keys_program_test
