// The view's index requests as a reader meets them, in the real program
// (headless, a bookmake --dictionary book whose page links to them):
//   - a request or fragment that names no usable table (a table or
//     sub-table the book lacks, a query of a table that is not there, the
//     word list's fragment in a book, the text record as an index) or whose
//     arguments are of the wrong kind (flags as text, a query as a number)
//     shows one message, "Could not open: " and the address, and once it
//     is answered leaves the page as it was, with nothing to go back to;
//   - a fragment naming the book's text record as a picture says only that
//     the picture's kind is not decoded: one message, not a second one
//     that the address could not be opened;
//   - the search text a widget had when it closed is typed into the next
//     widget of the same input mode; a widget of another mode starts empty
//     and the text is forgotten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view3_index_requests_program_test {
namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\dict.corv";

// One link a line; the taps below hit them at 240x320 with the built-in
// font and no position bar.
const char kPage[] =
    "<html><body>"
    "<p><a href=\"x\" onclick=\"index_search('words','','','','',24)\">Search the words</a></p>"
    "<p><a href=\"x\" onclick=\"index_search('words','','','','',131096)\">Other mode</a></p>"
    "<p><a href=\"$qvrindex&amp;nothing\">A table it lacks</a></p>"
    "<p><a href=\"x\" onclick=\"index_search('nothing')\">Search of none</a></p>"
    "<p><a href=\"x\" onclick=\"filtered_index_search('words','nothing')\">A sub-table it lacks</a></p>"
    "<p><a href=\"$qvrsql&amp;0&amp;0&amp;select%20*%20from%20nowhere\">A query of nothing</a></p>"
    "<p><a href=\"$qvrwordlist&amp;1033\">The word list</a></p>"
    "<p><a href=\"$1\">Text as a picture</a></p>"
    "<p><a href=\"x\" onclick=\"index_search('words','','','','','24')\">Flags as text</a></p>"
    "<p><a href=\"x\" onclick=\"sql_search(1)\">A query as a number</a></p>"
    "<p><a href=\"$qvrindex&amp;1\">The text as an index</a></p>"
    "<p>A small dictionary.</p></body></html>";

// The left soft key: Back while there is somewhere to go back to.
const std::string kBackKey = "tap 20 305\nsettle\n";

std::string TapLine(int line) { return "tap 40 " + std::to_string(42 + 22 * line) + "\nsettle\n"; }
std::string Seen(const std::string& name) {
  return ShotLine(name + ".png") + "state " + WorkPath(name + ".txt") + "\n";
}

}  // namespace

// The search field's inside (its frame left out), as the widget draws it
// at 240x320.
int FieldInk(const testpng::Picture& picture) {
  int count = 0;
  for (int y = 29; y < 42 && y < picture.height; ++y)
    for (int x = 158; x < 226 && x < picture.width; ++x)
      if (picture.pixels[static_cast<size_t>(y) * picture.width + x] != 0xFFFFFFu) ++count;
  return count;
}

// An empty field shows at most its caret.
constexpr int kCaretInk = 14;

class IndexRequestsProgram : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SetProgressBar(false);
    ASSERT_TRUE(MakeDictionary(HostPath(kBook), kPage, "ba\tthe call of a sheep\nbad\tnot good\nbag\ta bag\n"))
        << "bookmake failed";
  }
};

TEST_F(IndexRequestsProgram, WhatFindsNoTableShowsOneMessageAndATextRecordIsNoPicture) {
  struct Case {
    int line;
    const char* name;
    const char* golden;  // the message over the page, where its text is the point
  };
  const Case cases[] = {
      {2, "fragment-of-a-missing-table", nullptr},
      {3, "search-of-a-missing-table", nullptr},
      {4, "missing-sub-table", nullptr},
      {5, "query-of-a-missing-table", nullptr},
      {6, "word-list-in-a-book", nullptr},
      {7, "text-record-as-picture", "view3_text_record_as_picture.png"},
      {8, "flags-as-text", nullptr},
      {9, "query-as-a-number", nullptr},
      {10, "text-record-as-index", nullptr},
  };
  std::string input = "settle\n" + Seen("page");
  for (const Case& c : cases)
    input += TapLine(c.line) + Seen(c.name) + "key return\nsettle\n" + Seen(std::string(c.name) + "-answered");
  ASSERT_TRUE(Runs({kBook}, input + "quit\n"));

  const testpng::Picture page = Shot("page.png");
  ASSERT_GT(InkPixels(page, kPageTop, kPageBottom), 1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    const std::string shown = ReadWorkFile(name + ".txt");
    EXPECT_NE(shown.find("modal 1\n"), std::string::npos) << "no message\n" << shown;
    EXPECT_NE(WindowLine(shown, "class", "TessalynMessageBox").find("title=\"Error\""), std::string::npos) << shown;
    const std::string answered = ReadWorkFile(name + "-answered.txt");
    EXPECT_NE(answered.find("modal 0\n"), std::string::npos) << "a second message\n" << answered;
    EXPECT_EQ(DifferingPixels(page, Shot(name + "-answered.png")), 0) << "the page changed";
    EXPECT_EQ(ShownLeftKeys(answered), std::vector<std::string>{"Library"}) << "a step to go back to was left";
    if (c.golden != nullptr) ExpectGolden(name + ".png", c.golden);
  }
}

TEST_F(IndexRequestsProgram, TheLastSearchTextIsTypedInAgainOnlyInItsOwnInputMode) {
  const std::string input = "settle\n" + Seen("page") + TapLine(0) + "key b\nkey a\nsettle\n" + Seen("typed") + kBackKey +
                            Seen("left") + TapLine(0) + Seen("again") + kBackKey + TapLine(1) + Seen("other") +
                            kBackKey + TapLine(0) + Seen("after-other") + "quit\n";
  ASSERT_TRUE(Runs({kBook}, input));
  ASSERT_GT(FieldInk(Shot("typed.png")), 2 * kCaretInk) << "the typing did not show";
  EXPECT_EQ(DifferingPixels(Shot("page.png"), Shot("left.png")), 0)
      << "Back did not leave the widget for the page";
  EXPECT_EQ(DifferingPixels(Shot("typed.png"), Shot("again.png"), 26, 60), 0)
      << "a new widget of the same mode does not start with the text left";
  EXPECT_LE(FieldInk(Shot("other.png")), kCaretInk) << "a widget of another input mode was given the text";
  EXPECT_LE(FieldInk(Shot("after-other.png")), kCaretInk) << "the text came back after another mode";
}

}  // namespace view3_index_requests_program_test
