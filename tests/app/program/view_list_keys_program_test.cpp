// The page keys in a look-up list, in the real program: a dictionary's
// link shows the index widget's list of its words (fifteen rows at
// 240x320) and the keys of the device reach the list as its own: Down
// selects the first row and Up the last; Page Down shows the next fifteen
// words and Page Up the ones before; Down on the last row turns the list to
// the next words with the first of them selected, and Down again selects
// the row below it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view_list_keys_program_test {
namespace {

using namespace programtest;

// The list's rows, below the search field; a row is about 15 pixels
// high, the bar of the selected one 17.
constexpr int kListTop = 44;
constexpr int kListBottom = 270;
constexpr int kRowHeight = 15;
constexpr int kSelectionHeight = 17;

// 78 words: waa, wab, ... wcz.
std::string Words() {
  std::string words;
  for (char a = 'a'; a <= 'c'; ++a)
    for (char b = 'a'; b <= 'z'; ++b) words += std::string("w") + a + b + "\tsense of w" + a + b + "\n";
  return words;
}

// The top of the selected row (drawn as a black bar), -1 without one.
int SelectedRowTop(const testpng::Picture& picture) {
  for (int y = kListTop; y < kListBottom && y < picture.height; ++y) {
    int black = 0;
    for (int x = 0; x < picture.width; ++x)
      if ((picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)] &
           0xFFFFFF) == 0)
        ++black;
    if (black > picture.width / 2) return y;
  }
  return -1;
}

// Pixels that differ in the list outside the selection bar at `rowTop`.
int ListDifference(const testpng::Picture& a, const testpng::Picture& b, int rowTop) {
  return DifferingPixels(a, b, kListTop, rowTop) + DifferingPixels(a, b, rowTop + kSelectionHeight, kListBottom);
}

using ViewListKeysProgram = ProgramTest;

TEST_F(ViewListKeysProgram, PageAndLineKeysMoveTheListAndItsSelection) {
  ASSERT_TRUE(MakeDictionary(HostPath("\\eBooks\\dict.corv"),
                             "<html><body><p><a href=\"x\" onclick=\"index_search('words','','','','',24)\">Search "
                             "the words</a></p><p>A dictionary.</p></body></html>",
                             Words()))
      << "bookmake failed";
  const char* keys[] = {"down", "next", "next", "prior", "up", "down", "down"};
  std::string input = "settle\ntap 60 42\nsettle\n" + ShotLine("list.png");
  for (size_t i = 0; i < std::size(keys); ++i)
    input += std::string("key ") + keys[i] + "\nsettle\n" + ShotLine("key" + std::to_string(i) + ".png");
  ASSERT_TRUE(Runs({"\\eBooks\\dict.corv"}, input + "quit\n"));

  const testpng::Picture list = Shot("list.png");
  std::vector<testpng::Picture> shots;
  for (size_t i = 0; i < std::size(keys); ++i) shots.push_back(Shot("key" + std::to_string(i) + ".png"));
  ASSERT_EQ(list.width, 240);
  ASSERT_EQ(SelectedRowTop(list), -1) << "a row is selected before any key";

  // Down: the first row.
  const int first = SelectedRowTop(shots[0]);
  ASSERT_GE(first, kListTop);
  EXPECT_LT(first, kListTop + kRowHeight);
  EXPECT_EQ(ListDifference(list, shots[0], first), 0) << "Down moved the list";
  // Page Down twice, then Page Up: the next words, the ones after, and
  // the first turn's again.
  EXPECT_GT(DifferingPixels(list, shots[1], kListTop, kListBottom), 0) << "Page Down did not turn the list";
  EXPECT_GT(DifferingPixels(shots[1], shots[2], kListTop, kListBottom), 0);
  EXPECT_EQ(DifferingPixels(shots[1], shots[3], kListTop, kListBottom), 0) << "Page Up did not turn back";
  // Up: the last row of the words shown.
  const int last = SelectedRowTop(shots[4]);
  EXPECT_GT(last, kListBottom - 2 * kRowHeight);
  EXPECT_EQ(ListDifference(shots[3], shots[4], last), 0) << "Up moved the list";
  // Down from the last row: the next words (those of the second Page
  // Down), the first of them selected; Down again, the row below.
  EXPECT_EQ(SelectedRowTop(shots[5]), first);
  EXPECT_EQ(ListDifference(shots[2], shots[5], first), 0) << "not the next words";
  const int second = SelectedRowTop(shots[6]);
  EXPECT_GT(second, first + kRowHeight / 2);
  EXPECT_LT(second, first + 2 * kRowHeight);
}

}  // namespace
}  // namespace view_list_keys_program_test
