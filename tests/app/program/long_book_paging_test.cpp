// Paging in long books, in the reader as a whole (headless, driven by its
// input file, read back from its screenshots): one process pages forwards
// to the book's end and back to its first page, and every page paging back
// shows is the whole screen paging forwards showed under that number (the
// number in the position bar included). The licence texts as a Palm Doc made
// by txt2pdbdoc (113 KB, about 400 pages at size 16), far beyond the pages
// the reader keeps; the other books, sizes, turns and screens are walked by
// long_book_walks_test.cpp.
// Caught: beyond the first 128 estimated pages every page back started a
// line off the forward page of its number (25 of 406 equal), as the pages
// drawn ahead of a Page Down left no page of the walk to lay out from.
//
// Also: closed far into it and reopened, the book pages back through the
// forward pages; "Go to last page" of a Palm Doc of over a thousand pages
// (the bash manual) shows the page after which Page Down does not move.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/app/program/long_book_walk.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace long_book_paging_test {

namespace {

using namespace programtest;
using namespace longbook;

}  // namespace

using LongBookPaging = ProgramTest;

TEST_F(LongBookPaging, EveryPageBackIsTheForwardPageOfItsNumber) {
  const char kBook[] = "\\eBooks\\licences.pdb";
  ASSERT_TRUE(WritePalmDoc(kBook, "Licences", Licences({"GPL-3", "Apache-2.0", "LGPL-2.1", "MPL-2.0", "GFDL-1.3"})));
  struct Case {
    int width, height;
    uint32_t size;
    int presses;  // more than the book's pages
    int atLeast;  // pages the book must have for the walk to mean anything
  };
  // The 113 KB book is about 400 pages at size 16 on the small screen.
  const Case cases[] = {{240, 320, 16, 440, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at size " + std::to_string(c.size));
    SetTextSize(c.size);
    const WalkResult walk = Walk(kBook, c.presses, false, Screen(c.width, c.height));
    ASSERT_TRUE(walk.failure.empty()) << walk.failure;
    std::printf("%dx%d size %u: %d pages, %d of %d back pages equal to forward\n", c.width, c.height, c.size,
                walk.pages, walk.equal, walk.compared);
    ASSERT_GE(walk.pages, c.atLeast) << "the book is shorter than the walk needs";
    ASSERT_LE(walk.pages, c.presses) << "the walk did not reach the book's end";
    EXPECT_EQ(walk.equal, walk.compared) << walk.pages << " pages; the first back page that differs: "
                                         << walk.firstDiffering;
  }
}

// Closed on page 301 and reopened there, the book pages back through the
// pages paging forwards showed, the page it reopens on included.
TEST_F(LongBookPaging, PagingBackAfterAReopenShowsTheForwardPages) {
  const char kBook[] = "\\eBooks\\licences.pdb";
  ASSERT_TRUE(WritePalmDoc(kBook, "Licences", Licences({"GPL-3", "Apache-2.0", "LGPL-2.1", "MPL-2.0", "GFDL-1.3"})));
  const WalkResult walk = WalkBackAfterReopen(kBook, 300, Screen(240, 320));
  ASSERT_TRUE(walk.failure.empty()) << walk.failure;
  std::printf("reopened on page 301: %d of %d pages equal to forward\n", walk.equal, walk.compared);
  EXPECT_EQ(walk.equal, walk.compared) << "the first page that differs: " << walk.firstDiffering;
}

TEST_F(LongBookPaging, GoToLastPageShowsThePageAfterWhichPageDownDoesNotMove) {
  const char kBook[] = "\\eBooks\\bash.pdb";
  const std::string manual = BashManual();
  ASSERT_GT(manual.size(), 300000u) << "no bash manual (Debian packages bash, groff-base)";
  ASSERT_TRUE(WritePalmDoc(kBook, "Bash", manual));
  SetProgressBar(true);
  // The page number at the right end of the position bar opens the Go to
  // page dialog; End moves its track bar to the last page.
  const std::string pageNumber =
      "tap 230 " + std::to_string(kPageBottom - kPositionBarHeight / 2) + "\n";
  std::string output;
  ASSERT_EQ(RunToEnd({kBook},
                     "settle\n" + pageNumber + "settle\nkey 0x23\nsettle\nkey escape\n" + ShotLine("last.png") +
                         "key next\n" + ShotLine("after.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture last = Shot("last.png");
  ASSERT_EQ(last.width, 240) << output;
  ASSERT_GT(InkPixels(last, kPageTop, kPageBottom - kPositionBarHeight), 200) << "the last page is empty";
  EXPECT_EQ(DifferingPixels(last, Shot("after.png")), 0) << "Page Down moved on from the dialog's last page";
}

}  // namespace long_book_paging_test
