// The Go to page bar while the page under it changes, in the whole
// program: a script page whose timer shows the page again (a new run of
// it, location.replace) while the bar is open at page 31. The page shown
// is then the new run's first, but the bar went on reading "Go to page 31
// of N" and moved from there: its next step showed page 33 of the new run.
// It follows the page shown: it reads page 1, and its next step shows
// page 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace go_to_page_page_changes_test {
namespace {

using crawler::Session;
using crawler::State;

// \eBooks\timed.corv: its page "timed", whose first line is a link that
// has the page shown again (its run `n` 2) after ten seconds (time enough
// for the steps before it on a loaded machine), in its place in the
// history; then many paragraphs, written in steps.
void WriteTimedBook() {
  const std::string page =
      "<%@Language=Javascript%><html><head><title>Run <%= Request('n') %></title></head><body>"
      "<p><a href=\"#\" onclick=\"setTimeout('location.replace(\\'timed?n=2\\')', 10000); return false;\">Again</a>"
      "</p><% for (var i = 1; i <= 1500; i++) { Response.Write('<p>Paragraph ' + i + ' of the timed page.</p>');"
      " if (i % 100 == 0) Response.Flush(); } %></body></html>";
  std::string text = "<p>Timed</p><!--";
  const std::vector<testbuild::ScriptPageLink> links = {
      {"timed", static_cast<uint32_t>(text.size()), static_cast<uint32_t>(page.size())}};
  text += page + "-->";
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\timed.corv", testbuild::ScriptBook(text, {}, links)));
}

// The bar's title line (a child window whose text begins "Go to page "),
// empty when none shows.
std::string GoToTitle(const State& state) {
  for (const crawler::WindowRecord& window : state.windows)
    if (window.visible && window.title.rfind("Go to page ", 0) == 0) return window.title;
  return "";
}

using GoToPagePageChanges = programtest::ProgramTest;

TEST_F(GoToPagePageChanges, TheBarFollowsAPageATimerShowsAgain) {
  WriteTimedBook();
  Session session({"\\eBooks\\timed.corv\\timed"});
  std::string forward = "settle\ntap 20 42\n";
  for (int i = 0; i < 30; ++i) forward += "key next\n";
  ASSERT_TRUE(session.Step(forward + "settle\n").read);
  // The page number at the right end of the position bar opens the bar.
  const State opened = session.Step("tap 230 288\nsettle\n");
  ASSERT_EQ(GoToTitle(opened).rfind("Go to page 31 of ", 0), 0u) << crawler::LaidOut(opened);
  const State changed = session.Step("wait 11000\nsettle\n");
  ASSERT_NE(changed.Main(), nullptr);
  EXPECT_EQ(changed.Main()->title, "Run 2 - Corvelline Reader") << "the timer did not show the page again";
  EXPECT_EQ(GoToTitle(changed).rfind("Go to page 1 of ", 0), 0u) << GoToTitle(changed);
  const State stepped = session.Step("key right\nsettle\n");
  EXPECT_EQ(GoToTitle(stepped).rfind("Go to page 2 of ", 0), 0u) << GoToTitle(stepped);
  EXPECT_EQ(session.Finish(), 0);
}

}  // namespace
}  // namespace go_to_page_page_changes_test
