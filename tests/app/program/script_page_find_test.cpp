// Find over a script page, in the whole program: a page whose script wrote
// its text (here in a UTF-8 book, with an accented word on a later page)
// was never searched, and "Search string was not found" answered a word
// the page shows. A search finds it and shows its page, the page paging
// reaches. A page whose script pauses after each line (Response.Flush) was
// searched only over what it had written when the search began, and its
// word far down was not found either.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/find_bar_taps.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

namespace script_page_find_test {
namespace {

using namespace programtest;
using namespace findbartaps;

// The book's link to its page.
const std::string kOpenPage = "settle\ntap 40 58\nsettle\n";

// A UTF-8 book (\eBooks\NAME.corv) whose first page links to its page
// "words": eighty lines, the accented word on line 60.
void WriteWordsBook(const std::string& name) {
  const std::string address = "\\eBooks\\" + name + ".corv\\words";
  const std::string page =
      "<%@Language=Javascript%><html><body><% for (var i = 0; i < 80; i++) { if (i == 60) "
      "Response.Write('The word Z\xC3\xBCrich stands here.<br>'); "
      "else Response.Write('Line ' + i + ' of the page.<br>'); } %>";
  std::string text = "<p>Pages</p><p><a href=\"" + address + "\">Open the page</a></p><!--";
  const std::vector<testbuild::ScriptPageLink> links = {
      {"words", static_cast<uint32_t>(text.size()), static_cast<uint32_t>(page.size())}};
  text += page + "-->";
  const std::string path = "\\eBooks\\" + name + ".corv";
  ASSERT_TRUE(testbuild::WriteDeviceFile(std::u16string(path.begin(), path.end()),
                                         testbuild::ScriptBook(text, {}, links, 65001)));
}


using ScriptPageFind = ProgramTest;

TEST_F(ScriptPageFind, AnAccentedWordThePageWroteIsFound) {
  WriteWordsBook("paged");
  std::string paging = kOpenPage + ShotLine("first.png");
  // The word's line begins page 5.
  for (int i = 0; i < 4; ++i) paging += "key next\nsettle\n";
  ASSERT_TRUE(Runs({"\\eBooks\\paged.corv"}, paging + ShotLine("word_page.png") + "quit\n"));

  WriteWordsBook("searched");
  ASSERT_TRUE(Runs({"\\eBooks\\searched.corv"}, kOpenPage + kOpenFindBar + "type z\xC3\xBCrich\nsettle\n" +
                                                    (kFindWithPanel + "settle\n") + ShotLine("found.png") + "quit\n"));
  const testpng::Picture found = Shot("found.png");
  ASSERT_EQ(found.width, 240);
  ASSERT_GT(PageNumberDifference(Shot("first.png"), Shot("word_page.png")), 0);
  EXPECT_EQ(PageNumberDifference(found, Shot("word_page.png")), 0) << "the page of the word is not shown";
}

// \eBooks\paused.corv: its page "lines" writes 1,500 lines, pausing
// after each; the accented word is line 1,200, far beyond what the page's
// first screens make it write.
void WritePausedBook() {
  const std::string page =
      "<%@Language=Javascript%><html><body><% Response.Flush(); for (var i = 0; i < 1500; i++) { if (i == 1200) "
      "Response.Write('The word Z\xC3\xBCrich stands here.<br>'); "
      "else Response.Write('Line ' + i + ' of the page.<br>'); Response.Flush(); } %>";
  std::string text = "<p>Pages</p><p><a href=\"\\eBooks\\paused.corv\\lines\">Open the page</a></p><!--";
  const std::vector<testbuild::ScriptPageLink> links = {
      {"lines", static_cast<uint32_t>(text.size()), static_cast<uint32_t>(page.size())}};
  text += page + "-->";
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\paused.corv", testbuild::ScriptBook(text, {}, links, 65001)));
}

// The search leaves the first page for the word's: the page number moves
// (a word not found leaves page 1 under the "not found" box).
TEST_F(ScriptPageFind, AWordAPausedPageWritesLaterIsFound) {
  WritePausedBook();
  ASSERT_TRUE(Runs({"\\eBooks\\paused.corv"}, kOpenPage + ShotLine("paused_first.png") + kOpenFindBar +
                                                 "type z\xC3\xBCrich\nsettle\n" + (kFindWithPanel + "settle\n") +
                                                 ShotLine("paused_found.png") + "quit\n"));
  const testpng::Picture found = Shot("paused_found.png");
  ASSERT_EQ(found.width, 240);
  EXPECT_GT(PageNumberDifference(Shot("paused_first.png"), found), 0) << "the word was not found";
}

}  // namespace
}  // namespace script_page_find_test
