// Links that cannot be followed, in the real program: each shows exactly
// one message and, once it is answered, leaves the page as it was.
//   - a book that is not there: "Could not open: " and its decoded address;
//   - a book cut inside its record list: the loader's own message ("File
//     corrupted"), not a second one;
//   - a file of a kind the reader does not open: "Could not open: ";
//   - the bookmark list of a book without bookmarks: the "no annotation"
//     information.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace failed_links_program_test {
namespace {

using namespace programtest;

const char kLinksPage[] =
    "<html><head><title>Links</title></head><body>\n"
    "<p><a href=\"big%20book.pdb\">Missing book</a></p>\n"
    "<p><a href=\"cut.prc\">Cut book</a></p>\n"
    "<p><a href=\"notes.xyz\">Unknown kind</a></p>\n"
    "<p><a href=\"oeb:bookmarks\">Bookmarks</a></p>\n"
    "<p>Some text of the page below the links.</p>\n"
    "</body></html>\n";

std::string TapLink(int index) { return "tap 40 " + std::to_string(42 + 22 * index) + "\nsettle\n"; }
std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

struct Case {
  const char* name;
  const char* golden;  // the message over the page
};

TEST(FailedLinksProgram, EachShowsOneMessageAndLeavesThePage) {
  ASSERT_TRUE(PrepareRoot());
  WriteHostFile("\\eBooks\\links.html", kLinksPage);
  testbuild::BookRecipe recipe;
  const std::string text = "<html><body><p>A book cut short.</p></body></html>";
  recipe.text.assign(text.begin(), text.end());
  std::vector<uint8_t> cut = testbuild::BuildBook(recipe).Bytes();
  cut.resize(90);
  WriteHostFile("\\eBooks\\cut.prc", std::string(cut.begin(), cut.end()));
  WriteHostFile("\\eBooks\\notes.xyz", "ab");

  const Case cases[] = {
      {"missing", "failed_link_missing_book.png"},
      {"cut", "failed_link_cut_book.png"},
      {"unknown", "failed_link_unknown_kind.png"},
      {"bookmarks", "failed_link_no_bookmarks.png"},
  };
  std::string input = "settle\n" + ShotLine("page.png");
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string name = cases[i].name;
    input += TapLink(static_cast<int>(i)) + StateLine(name + ".txt") + ShotLine(name + ".png") +
             "key return\nsettle\n" + StateLine(name + "-answered.txt") + ShotLine(name + "-answered.png");
  }
  input += "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\links.html"}, input));

  const testpng::Picture page = Shot("page.png");
  ASSERT_EQ(page.width, 240);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    const std::string shown = ReadWorkFile(name + ".txt");
    EXPECT_NE(shown.find("modal 1\n"), std::string::npos) << "no message\n" << shown;
    EXPECT_NE(WindowLine(shown, "class", "TessalynMessageBox"), "") << shown;
    const std::string answered = ReadWorkFile(name + "-answered.txt");
    EXPECT_NE(answered.find("modal 0\n"), std::string::npos) << "a second message\n" << answered;
    EXPECT_EQ(DifferingPixels(page, Shot(name + "-answered.png")), 0) << "the page changed";
    ExpectGolden(name + ".png", c.golden);
  }
}

}  // namespace
}  // namespace failed_links_program_test
