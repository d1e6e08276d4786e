// Paging back through long books of every kind, in the reader as a whole:
// one run pages forwards to the book's end and back to its first page, and
// every page paging back shows is the whole screen paging forwards showed
// under that number. The books: the bash manual as a Palm Doc (over a
// thousand pages at the small sizes), a corv book of prose with tables and
// pictures, and a plain text file; at text sizes 12 and 22, upright and
// turned, at 240x320 and 480x640.
//
// A walk takes a minute or more under the sanitizers, so CI walks three
// cells chosen to meet every book, size, turn and screen once;
// TESSALYN_LONG_WALKS=all adds every cell of the matrix as a test of its
// own (run them side by side, a filter each).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/program/long_book_walk.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace long_book_walks_test {

namespace {

using namespace programtest;
using namespace longbook;

enum class Book { kBashManual, kTablesAndPictures, kPlainText };

struct Cell {
  Book book;
  int width, height;
  uint32_t size;
  bool turned;
  int presses;  // more than the book's pages
  int length;   // the book's length: sections of the corv book, copies of the text (the manual has one)
};

const char* BookName(Book book) {
  switch (book) {
    case Book::kBashManual: return "BashManual";
    case Book::kTablesAndPictures: return "TablesAndPictures";
    case Book::kPlainText: return "PlainText";
  }
  return "";
}

// Cells print as their names in GoogleTest's listing.
void PrintTo(const Cell& c, std::ostream* out) {
  *out << BookName(c.book) << " " << c.width << "x" << c.height << " size " << c.size
       << (c.turned ? " turned" : " upright");
}

std::string CellName(const ::testing::TestParamInfo<Cell>& info) {
  const Cell& c = info.param;
  return std::string(BookName(c.book)) + "_" + std::to_string(c.width) + "x" + std::to_string(c.height) + "_size" +
         std::to_string(c.size) + (c.turned ? "_turned" : "_upright");
}

// Writes the cell's book of `length` (Cell::length) into the root: its
// device path.
std::string MakeBook(Book book, int length) {
  switch (book) {
    case Book::kBashManual: {
      const std::string manual = BashManual();
      EXPECT_GT(manual.size(), 300000u) << "no bash manual (Debian packages bash, groff-base)";
      EXPECT_TRUE(WritePalmDoc("\\eBooks\\bash.pdb", "Bash", manual));
      return "\\eBooks\\bash.pdb";
    }
    case Book::kTablesAndPictures:
      WriteTablesAndPicturesBook("\\eBooks\\harbour.corv", length);
      return "\\eBooks\\harbour.corv";
    case Book::kPlainText: {
      const std::string licences = Licences({"GPL-3", "GFDL-1.3"});
      std::string text;
      for (int copy = 0; copy < length; ++copy) text += licences;
      WriteHostFile("\\eBooks\\licences.txt", text);
      return "\\eBooks\\licences.txt";
    }
  }
  return "";
}

// The presses of each walk, by book, screen (240x320, 480x640) and text
// size (12, 22): more than the book's pages in either orientation.
constexpr int kPresses[3][2][2] = {
    {{1100, 3200}, {300, 750}},  // the bash manual
    {{400, 1100}, {320, 900}},   // tables and pictures
    {{300, 900}, {260, 900}},    // plain text
};

// The books grow with the screen, so that each runs to some hundreds of
// pages: by book and screen.
constexpr int kLength[3][2] = {{1, 1}, {60, 200}, {2, 8}};

std::vector<Cell> Matrix() {
  std::vector<Cell> cells;
  const char* all = std::getenv("TESSALYN_LONG_WALKS");
  if (all == nullptr || std::string(all) != "all") return cells;
  for (Book book : {Book::kBashManual, Book::kTablesAndPictures, Book::kPlainText}) {
    for (int screen = 0; screen < 2; ++screen) {
      for (int size = 0; size < 2; ++size) {
        for (int turned = 0; turned < 2; ++turned) {
          cells.push_back({book, 240 * (screen + 1), 320 * (screen + 1), size ? 22u : 12u, turned == 1,
                           kPresses[static_cast<int>(book)][screen][size], kLength[static_cast<int>(book)][screen]});
        }
      }
    }
  }
  return cells;
}

}  // namespace

class LongBookWalks : public ProgramTestWithParam<Cell> {};

TEST_P(LongBookWalks, EveryPageBackIsTheForwardPageOfItsNumber) {
  const Cell& c = GetParam();
  const std::string book = MakeBook(c.book, c.length);
  SetTextSize(c.size);
  const WalkResult walk = Walk(book, c.presses, c.turned, Screen(c.width, c.height));
  ASSERT_TRUE(walk.failure.empty()) << walk.failure;
  std::printf("%s %dx%d size %u %s: %d pages, %d of %d back pages equal to forward (%.1f s)\n", BookName(c.book),
              c.width, c.height, c.size, c.turned ? "turned" : "upright", walk.pages, walk.equal, walk.compared,
              walk.seconds);
  // Far beyond the pages the reader keeps and its first 128 estimated pages.
  ASSERT_GE(walk.pages, 150) << "the book is shorter than the walk needs";
  ASSERT_LE(walk.pages, c.presses) << "the walk did not reach the book's end";
  EXPECT_EQ(walk.equal, walk.compared) << walk.pages << " pages; the first back page that differs: "
                                       << walk.firstDiffering;
}

// The cells CI walks, each its own ctest entry (tests/CMakeLists.txt): every
// book, both sizes, both turns and both screens met once. The presses are
// about a tenth more than the pages walked (745, 211 and 409); the corv
// book is shorter than the matrix's, a minute's walk at 480x640.
INSTANTIATE_TEST_SUITE_P(Chosen, LongBookWalks,
                         ::testing::Values(Cell{Book::kBashManual, 240, 320, 12, false, 820, 1},
                                           Cell{Book::kTablesAndPictures, 480, 640, 22, true, 235, 70},
                                           Cell{Book::kPlainText, 240, 320, 22, true, 450, 1}),
                         CellName);
INSTANTIATE_TEST_SUITE_P(Matrix, LongBookWalks, ::testing::ValuesIn(Matrix()), CellName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LongBookWalks);

}  // namespace long_book_walks_test
