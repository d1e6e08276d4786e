// Go to page on a script page, in the whole program. A page whose script
// writes without end is ended by the script's instruction budget, after
// tens of thousands of pages: counting them for the dialog kept the reader
// frozen (18,198 pages for 21.5 s in the sanitizer build, 83,381 for about
// 3 s in the release build). Past 4,096 pages the count now stops after a
// second, and the dialog says that it is the count so far ("of N+"); the
// time the dialog took to open is recorded. A long page of 2,000
// paragraphs, which pauses as it writes, is counted to its end ("of N").
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

namespace {

using crawler::Session;
using crawler::State;

// \eBooks\NAME.corv: a first page whose second line links to the book's
// script page "p", whose template is `page`.
void WritePageBook(const std::string& name, const std::string& page) {
  std::string text = "<p>Pages</p><p><a href=\"\\eBooks\\" + name + ".corv\\p\">Open the page</a></p><!--";
  const std::vector<testbuild::ScriptPageLink> links = {
      {"p", static_cast<uint32_t>(text.size()), static_cast<uint32_t>(page.size())}};
  text += page + "-->";
  const std::string path = "\\eBooks\\" + name + ".corv";
  ASSERT_TRUE(testbuild::WriteDeviceFile(std::u16string(path.begin(), path.end()),
                                         testbuild::ScriptBook(text, {}, links, 65001)));
}

// The dialog's title line (a child window whose text begins "Go to page "),
// empty when none shows.
std::string GoToTitle(const State& state) {
  for (const crawler::WindowRecord& window : state.windows)
    if (window.visible && window.title.rfind("Go to page ", 0) == 0) return window.title;
  return "";
}

using QuirkScriptPageCount = programtest::ProgramTest;

TEST_F(QuirkScriptPageCount, AnEndlessPageIsCountedSoFarAndALongOneToItsEnd) {
  const std::string head = "<%@Language=Javascript%><html><body>";
  const struct {
    const char* name;
    const char* script;
    bool endless;
  } cases[] = {
      // Paragraphs of a few lines each: the text the budget lets the script
      // write is far more than the reader walks in its idle time or counts
      // in a second, however loaded the machine (a number a line was not:
      // a slow run walked all of its 3,528 pages before the tap).
      {"endless",
       "<% for (var i = 0; ; i++) Response.Write('<p>' + i + ' is a paragraph of the endless page, long enough "
       "to wrap onto a few lines of the screen, written again and again by a script that never stops "
       "until the reader stops it.</p>'); %>",
       true},
      {"long",
       "<% for (var i = 0; i < 2000; i++) { Response.Write('<p>Paragraph ' + i + ' of the page, long "
       "enough to wrap.</p>'); if (i % 100 == 0) Response.Flush(); } %>",
       false},
  };
  for (const auto& c : cases) {
    WritePageBook(c.name, head + c.script);
    Session session({"\\eBooks\\" + std::string(c.name) + ".corv"});
    ASSERT_TRUE(session.Step("settle\ntap 40 58\nsettle\n").read) << c.name;
    const auto start = std::chrono::steady_clock::now();
    // The page number at the right end of the position bar opens the dialog.
    const State state = session.Step("tap 230 288\nsettle\n");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(state.read) << c.name << ": the reader did not answer";
    const std::string title = GoToTitle(state);
    ASSERT_FALSE(title.empty()) << c.name << ": no Go to page dialog\n" << crawler::LaidOut(state);
    const int count = programtest::NumberAfter(title, " of ");
    if (c.endless) {
      EXPECT_EQ(title.back(), '+') << title << ": the count does not say it is not the last";
      EXPECT_GT(count, 1) << title;
    } else {
      EXPECT_NE(title.back(), '+') << title;
      EXPECT_GT(count, 400) << title;
    }
    RecordProperty(std::string(c.name) + "_seconds", std::to_string(seconds));
    EXPECT_EQ(session.Finish(), 0) << c.name;
  }
}

}  // namespace
