// Look-ups in books whose file names hold "#", "$" or "%", in the reader's
// program, headless: an entry opened from the index widget of such a book
// is recorded in the look-up history under the book's address, and the
// search history then shows its row as it shows the row of a book with a
// plain name (the book's short name and the entry), not "?".
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

// The book's search link, its first entry once "ba" is typed, the page's
// history link, and the history's first row (240x320, built-in font).
constexpr char kTapSearchLink[] = "tap 60 64\n";
constexpr char kTapFirstEntry[] = "tap 30 53\n";
constexpr char kTapHistoryLink[] = "tap 30 38\n";
constexpr int kRowTop = 47;
constexpr int kRowBottom = 63;

class LookupHistoryNames : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(MakeSmallDictionary(WorkPath("dict.corv"))) << "bookmake failed";
    WriteHostFile("\\My Documents\\links.html",
                  "<html><head><title>Links</title></head><body><p><a href=\"#\" "
                  "onclick=\"window.display_search_history(); return false;\">History</a></p></body></html>");
  }
  // Looks "ba" up in the book of that name, then shows the history in a
  // new start; the history file is removed afterwards.
  void LookUpAndShowHistory(const std::string& name, const std::string& shot) {
    std::ifstream in(WorkPath("dict.corv"), std::ios::binary);
    const std::string book((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WriteHostFile("\\eBooks\\" + name, book);
    ASSERT_TRUE(Runs({"\\eBooks\\" + name}, std::string("settle\n") + kTapSearchLink +
                                                 "settle\nkey b\nkey a\nsettle\n" + kTapFirstEntry + "settle\nquit\n"));
    ASSERT_TRUE(Runs({"\\My Documents\\links.html"},
                     std::string("settle\n") + kTapHistoryLink + ShotLine(shot) + "quit\n"));
    std::remove(HostPath("\\eBooks\\database\\corvelline_history.ebase").c_str());
    std::remove(HostPath("\\eBooks\\" + name).c_str());
  }
};

TEST_F(LookupHistoryNames, ARowOfABookNamedWithEscapesShowsLikeAPlainOne) {
  LookUpAndShowHistory("plain.corv", "plain.png");
  const testpng::Picture plain = Shot("plain.png");
  ASSERT_GT(InkPixels(plain, kRowTop, kRowBottom), 30) << "no row for the plain name";
  for (const char* name : {"dict#1.corv", "dict$1.corv", "dict%1.corv"}) {
    LookUpAndShowHistory(name, "named.png");
    EXPECT_EQ(DifferingPixels(plain, Shot("named.png"), kRowTop, kRowBottom), 0) << name;
  }
}

}  // namespace
