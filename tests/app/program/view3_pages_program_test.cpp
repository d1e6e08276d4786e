// The view's pages as a reader meets them, in the real program (headless,
// driven by its input file, read back from its shots, state dumps and the
// book's side file):
//   - the page count the reader learns in idle time, which the Go to page
//     bar gives ("of N"), is where paging forward stops: page N is the last
//     page a Page Down shows, and Page Up as often brings back the first
//     page as it was;
//   - a dictionary's entry (a unit of its own) of several pages pages within
//     itself both ways: paging forward shows its end and never the next
//     entry, paging back stops at its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/side_file_marks.h"
#include "tests/support/book_builder.h"
#include "tests/support/position_directory_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view3_pages_program_test {
namespace {

using namespace programtest;

std::string Seen(const std::string& name) {
  return ShotLine(name + ".png") + "state " + WorkPath(name + ".txt") + "\n";
}
std::string Repeat(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

// The page number at the right end of the position bar: a tap opens the Go
// to page bar.
const std::string kPageNumber =
    "tap 230 " + std::to_string(kPageBottom - kPositionBarHeight / 2) + "\nsettle\n";

// The Go to page bar's title line ("Go to page P of N") in a state dump, ""
// when the bar is not shown.
std::string GoToTitle(const std::string& state) {
  const std::string key = "title=\"Go to page ";
  const size_t at = state.find(key);
  if (at == std::string::npos) return "";
  const size_t end = state.find('"', at + 7);
  return state.substr(at + 7, end - at - 7);
}

// The text position of the page the reader saved in the book's side file
// when it closed it; -1 without one.
int64_t SavedPagePosition(const char* book) {
  uint32_t number = 0, position = 0;
  return SavedPlaceWords(testbuild::Utf8ToUtf16(book), &number, &position) ? position : -1;
}

using ViewPagesProgram = ProgramTest;

TEST_F(ViewPagesProgram, TheCountLearnedAheadIsWherePagingForwardStops) {
  constexpr char kBook[] = "\\eBooks\\harbour.corv";
  WriteCorvBook(kBook, ProseHtml("Harbour", 40), "Harbour");
  SetProgressBar(true);
  // Idle time first, so that the walk has learned every page.
  ASSERT_TRUE(Runs({kBook}, "settle\nwait 3000\nsettle\n" + kPageNumber + Seen("counted") + "key escape\nsettle\nquit\n"));
  const std::string counted = GoToTitle(ReadWorkFile("counted.txt"));
  ASSERT_EQ(counted.rfind("Go to page 1 of ", 0), 0u) << ReadWorkFile("counted.txt");
  const int count = std::stoi(counted.substr(std::string("Go to page 1 of ").size()));
  ASSERT_GT(count, 8) << counted;

  const std::string next = "key next\n";
  ASSERT_TRUE(Runs({kBook}, "settle\n" + Seen("first") + Repeat(next, count - 2) + "settle\n" + Seen("before-last") +
                                next + "settle\n" + Seen("last") + next + next + "settle\n" + Seen("beyond") +
                                kPageNumber + Seen("last-title") + "key escape\nsettle\n" +
                                Repeat("key prior\n", count - 1) + "settle\n" + Seen("first-again") + "quit\n"));
  EXPECT_GT(DifferingPixels(Shot("before-last.png"), Shot("last.png"), kPageTop, kPageBottom), 500)
      << "page " << count << " is not a page of its own";
  EXPECT_EQ(DifferingPixels(Shot("last.png"), Shot("beyond.png")), 0) << "a page after page " << count;
  EXPECT_EQ(GoToTitle(ReadWorkFile("last-title.txt")), "Go to page " + std::to_string(count) + " of " +
                                                             std::to_string(count));
  EXPECT_EQ(DifferingPixels(Shot("first.png"), Shot("first-again.png")), 0)
      << "paging back as often did not bring the first page back";
}

// A dictionary of entries, each a unit of its own: the first names the third
// by a link; the third runs over several pages and ends with a green word;
// the fourth is red.
struct Dictionary {
  std::string html;
  std::vector<uint32_t> starts;
};

Dictionary Entries() {
  Dictionary d;
  d.html = "<html><head><title>Words</title></head><body>";
  const char* words[] = {"river", "stone", "lantern", "meadow", "copper", "whistle", "harbour", "thimble"};
  uint32_t seed = 17;
  const int counts[] = {12, 40, 260, 200};
  for (int entry = 0; entry < 4; ++entry) {
    d.starts.push_back(static_cast<uint32_t>(d.html.size()));
    d.html += "<p><b>headword" + std::to_string(entry) + "</b>";
    if (entry == 0) d.html += " <a filepos=0000000000>To the third entry</a>";
    if (entry == 3) d.html += "<font color=\"#FF0000\">";
    for (int w = 0; w < counts[entry]; ++w) {
      seed = seed * 1103515245u + 12345u;
      d.html += std::string(" ") + words[(seed >> 16) % 8];
    }
    if (entry == 2) d.html += " <font color=\"#00C000\">last</font>";
    if (entry == 3) d.html += "</font>";
    d.html += ".</p>";
  }
  d.html += "</body></html>";
  std::string digits = std::to_string(d.starts[2]);
  digits.insert(0, 10 - digits.size(), '0');
  d.html.replace(d.html.find("0000000000"), 10, digits);
  return d;
}

// Pixels of the page area that are plainly red or plainly green.
int Coloured(const testpng::Picture& picture, bool red) {
  int count = 0;
  for (int y = kPageTop; y < kPageBottom && y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t p = picture.pixels[static_cast<size_t>(y) * picture.width + x];
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (red ? (r > 200 && g < 80 && b < 80) : (g > 150 && r < 80 && b < 80)) ++count;
    }
  return count;
}

TEST_F(ViewPagesProgram, ADictionaryEntryPagesWithinItselfBothWays) {
  constexpr char kBook[] = "\\eBooks\\words.corv";
  const Dictionary d = Entries();
  testbuild::BookRecipe recipe;
  recipe.text.assign(d.html.begin(), d.html.end());
  recipe.codePage = 65001;
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  testbuild::AddUnitDirectory(book, d.starts);
  const std::vector<uint8_t> bytes = book.Bytes();
  WriteHostFile(kBook, std::string(bytes.begin(), bytes.end()));
  SetProgressBar(false);

  // More presses each way than the entry has pages.
  constexpr int kPresses = 10;
  std::string input = "settle\ntap 150 42\nsettle\n" + Seen("forward0");
  for (int i = 1; i <= kPresses; ++i) input += "key next\nsettle\n" + Seen("forward" + std::to_string(i));
  for (int i = 1; i <= kPresses; ++i) input += "key prior\nsettle\n" + Seen("back" + std::to_string(i));
  ASSERT_TRUE(Runs({kBook}, input + "quit\n"));

  // The forward pages until the screen stops changing.
  int pages = 1;
  while (pages <= kPresses && DifferingPixels(Shot("forward" + std::to_string(pages - 1) + ".png"),
                                              Shot("forward" + std::to_string(pages) + ".png")) != 0)
    ++pages;
  ASSERT_GE(pages, 3) << "the link did not reach a long entry";
  ASSERT_LE(pages, kPresses) << "paging forward did not stop";
  for (int i = 0; i < pages; ++i) {
    SCOPED_TRACE("forward page " + std::to_string(i + 1));
    EXPECT_EQ(Coloured(Shot("forward" + std::to_string(i) + ".png"), true), 0) << "the next entry is shown";
  }
  EXPECT_GT(Coloured(Shot("forward" + std::to_string(pages - 1) + ".png"), false), 10)
      << "the entry's last page does not show its end";
  // Paging back shows the forward pages again, down to the entry's start,
  // and stops there.
  for (int k = 1; k <= kPresses; ++k) {
    const int expected = std::max(0, pages - 1 - k);
    EXPECT_EQ(DifferingPixels(Shot("back" + std::to_string(k) + ".png"),
                              Shot("forward" + std::to_string(expected) + ".png")),
              0)
        << "page back " << k << " is not forward page " << expected + 1;
  }
  EXPECT_EQ(SavedPagePosition(kBook), d.starts[2]) << "paging back left the entry's start";
}

}  // namespace
}  // namespace view3_pages_program_test
