// The place kept exactly, in the reader as a whole (headless, driven by its
// input file, read back from its screenshots): an HTML file closed on a page
// and opened again shows the same page, also a page that begins with the
// tail of a word the page before broke at a dash ("to make sure it", from
// "program--to"); and a bookmark made on such a page opens it, corner and
// all. Caught: such a page came back one word later ("make sure it"), the
// file being read again from its start up to the page and the word that
// held the page's start passed over whole; the bookmark opened that later
// page, on which it has no corner.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace reopen_exact_page_test {

namespace {

using namespace programtest;

constexpr char kFile[] = "\\My Documents\\free.html";
// Places of the 240 x 320 screen with the built-in font: the reading Menu,
// its "Add bookmark" and "Annotations" items, and the first entry of the
// annotations page.
const std::string kReadingMenu = "tap 75 307\nsettle\n";
const std::string kAddBookmark = "tap 50 187\nsettle\n";
const std::string kAnnotations = "tap 60 145\nsettle\n";
const std::string kFirstAnnotation = "tap 60 53\nsettle\n";
// On the default screen the 22nd page is one that begins with the tail of
// "program--to".
constexpr int kBrokenWordPage = 22;

// Prose whose lines often end inside "program--to", broken after its dashes.
std::string DashProse() {
  std::string html = "<html><head><title>Free</title></head><body>";
  for (int p = 0; p < 12; ++p) {
    html += "<p>";
    for (int s = 0; s < 6; ++s)
      html += "Clause " + std::to_string(p * 6 + s + 1) + std::string(" and so on", 0, 3 * ((p + s) % 4)) +
              " guards your rights in the program--to make sure it remains free software for all its users. ";
    html += "</p>";
  }
  return html + "</body></html>";
}

// A bulleted list of items that wrap over two or three lines.
std::string ListHtml() {
  std::string html = "<html><head><title>List</title></head><body><p>Before the list, a paragraph.</p><ul>";
  for (int i = 1; i <= 60; ++i)
    html += "<li>Item " + std::to_string(i) + " of the list, a line or two of words to wrap on the small screen.</li>";
  return html + "</ul><p>After.</p></body></html>";
}

std::string Keys(const std::string& key, int times) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += "key " + key + "\n";
  return lines;
}

class ReopenExactPage : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    WriteHostFile(kFile, DashProse());
  }
};

TEST_F(ReopenExactPage, PageAfterPageOfAnHtmlFileComesBackAsItWasLeft) {
  // The first run leaves the file some pages before the one that begins
  // inside a word; each run after it opens the file where the run before
  // left it, shows that page, turns a page and closes: the pages one by
  // one, that page among them.
  constexpr int kFirstLeft = kBrokenWordPage - 6;
  constexpr int kRuns = 8;
  ASSERT_TRUE(Runs({kFile}, "settle\n" + Keys("next", kFirstLeft - 1) + ShotLine("left0.png") + "quit\n"));
  for (int run = 1; run <= kRuns; ++run) {
    ASSERT_TRUE(Runs({kFile}, "settle\n" + ShotLine("opened" + std::to_string(run) + ".png") + "key next\n" +
                                  ShotLine("left" + std::to_string(run) + ".png") + "quit\n"));
  }
  for (int run = 1; run <= kRuns; ++run) {
    const testpng::Picture left = Shot("left" + std::to_string(run - 1) + ".png");
    ASSERT_EQ(left.width, 240);
    EXPECT_EQ(DifferingPixels(left, Shot("opened" + std::to_string(run) + ".png"), kPageTop,
                              kPageBottom - kPositionBarHeight),
              0)
        << "page " << kFirstLeft + run - 1 << " came back another page";
  }
}

TEST_F(ReopenExactPage, ABookmarkOnAPageThatBeginsInsideAWordOpensThatPageWithItsCorner) {
  // The page bookmarked, then three pages back and closed there.
  ASSERT_TRUE(Runs({kFile}, "settle\n" + Keys("next", kBrokenWordPage - 1) + "settle\n" + kReadingMenu +
                                kAddBookmark + ShotLine("bookmarked.png") + Keys("prior", 3) + "settle\nquit\n"));
  // Opened again, the bookmark is followed from the annotations page.
  ASSERT_TRUE(Runs({kFile}, "settle\n" + kReadingMenu + kAnnotations + kFirstAnnotation +
                                ShotLine("followed.png") + "quit\n"));
  const testpng::Picture bookmarked = Shot("bookmarked.png");
  ASSERT_EQ(bookmarked.width, 240);
  // The whole page, its top right corner and its number included.
  EXPECT_EQ(DifferingPixels(bookmarked, Shot("followed.png"), kPageTop, kPageBottom), 0)
      << "the bookmark opened another page than the one it was made on";
}

TEST_F(ReopenExactPage, APageThatBeginsInsideAListItemComesBackIndented) {
  constexpr char kList[] = "\\My Documents\\list.html";
  WriteHostFile(kList, ListHtml());
  // The fourth page begins with the last line of an item.
  ASSERT_TRUE(Runs({kList}, "settle\n" + Keys("next", 3) + ShotLine("left.png") + "quit\n"));
  ASSERT_TRUE(Runs({kList}, "settle\n" + ShotLine("opened.png") + "quit\n"));
  const testpng::Picture left = Shot("left.png");
  ASSERT_EQ(left.width, 240);
  EXPECT_EQ(DifferingPixels(left, Shot("opened.png"), kPageTop, kPageBottom), 0)
      << "the list page came back laid out otherwise";
}

}  // namespace

}  // namespace reopen_exact_page_test
