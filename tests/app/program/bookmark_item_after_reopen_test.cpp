// The reading Menu's bookmark item after a reopening follows the page
// shown: a book closed on page 2 with a bookmark on page 5 reopens with
// "Add bookmark" (it read "Remove bookmark", the bar having taken the page's
// range before the page was laid out, when it still ran to the book's end),
// and choosing it bookmarks page 2; reopened on the bookmarked page, the
// item reads "Remove bookmark" and choosing it removes the bookmark.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/side_file_marks.h"

namespace bookmark_item_after_reopen_test {

namespace {

using namespace programtest;

constexpr char kBook[] = "\\My Documents\\long.html";
// Places of the 240 x 320 screen with the built-in font.
const std::string kReadingMenu = "tap 75 307\n";
const std::string kBookmarkItem = "tap 50 187\n";

// The bookmarks of the book's side file (kind 1).
int Bookmarks() { return MarksOfKind(u"\\My Documents\\long.html", 1); }

// The text of the Menu's bookmark item (id 40079) in a state dump.
std::string BookmarkItemText(const std::string& dumpName) {
  std::ifstream in(WorkPath(dumpName));
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("id=40079 ") == std::string::npos) continue;
    const size_t at = line.find("text=\"");
    if (at == std::string::npos) return "";
    const size_t end = line.find('"', at + 6);
    return line.substr(at + 6, end - at - 6);
  }
  return "";
}

// The Menu opened, its state written to `dumpName`.
std::string MenuState(const std::string& dumpName) {
  return kReadingMenu + "settle\nstate " + WorkPath(dumpName) + "\n";
}

class BookmarkItemAfterReopen : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    WriteHostFile(kBook, ProseHtml("Long", 120));
  }
};

TEST_F(BookmarkItemAfterReopen, TheItemFollowsThePageShown) {
  // Page 5 bookmarked, then back to page 2 and closed there.
  ASSERT_TRUE(Runs({kBook}, "settle\nkey next\nkey next\nkey next\nkey next\nsettle\n" + kReadingMenu + "settle\n" +
                                kBookmarkItem + "settle\n" + MenuState("bookmarked.txt") +
                                "key escape\nsettle\nkey prior\nkey prior\nkey prior\nsettle\nquit\n"));
  ASSERT_EQ(BookmarkItemText("bookmarked.txt"), "Remove bookmark") << "the bookmark was not made";
  ASSERT_EQ(Bookmarks(), 1);

  // Reopened on page 2: nothing to remove there; the item adds a bookmark.
  ASSERT_TRUE(Runs({kBook}, "settle\n" + MenuState("reopened.txt") + kBookmarkItem + "settle\nquit\n"));
  EXPECT_EQ(BookmarkItemText("reopened.txt"), "Add bookmark") << "page 2 holds no bookmark";
  EXPECT_EQ(Bookmarks(), 2) << "the item added page 2's bookmark beside page 5's";

  // Reopened on page 2 again, now bookmarked: the item removes it.
  ASSERT_TRUE(Runs({kBook}, "settle\n" + MenuState("again.txt") + kBookmarkItem + "settle\nquit\n"));
  EXPECT_EQ(BookmarkItemText("again.txt"), "Remove bookmark");
  EXPECT_EQ(Bookmarks(), 1);
}

}  // namespace

}  // namespace bookmark_item_after_reopen_test
