// The Go to page bar in the whole program, on the sample book of a root
// made by deviceprep, opened by a tap on the position bar's page number and
// driven step by step: its title line follows the track bar ("Go to page
// 4 of N" after three steps) and the page behind moves at once; "Go to last
// page" and "Go to first page" close the bar on that page, and "Close"
// closes it keeping the page the track bar showed, as a bar opened again
// tells.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace go_to_page_labels_test {

namespace {

using crawler::Session;
using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";
constexpr int kBarTop = kPageBottom - kPositionBarHeight;
// The page number at the right end of the position bar.
const std::string kPageNumber = "tap 230 " + std::to_string(kBarTop + kPositionBarHeight / 2) + "\nsettle\n";

// The bar's title line ("Go to page P of N"), "" when the bar is not shown.
std::string TitleLine(const Look& look) {
  for (const crawler::WindowRecord& w : look.state.windows)
    if (w.className == "STATIC" && w.visible && w.title.rfind("Go to page ", 0) == 0) return w.title;
  return "";
}

}  // namespace

using GoToPageLabels = ProgramTest;

TEST_F(GoToPageLabels, TheTitleFollowsTheTrackBarAndEachLabelClosesOnItsPage) {
  SetProgressBar(true);
  Session session({kSample});
  testpng::Picture start, moved, first;
  Look look = See(session, "settle\n", &start);
  ASSERT_TRUE(look.state.read) << session.Output();
  look = See(session, kPageNumber);
  const std::string opened = TitleLine(look);
  ASSERT_EQ(opened.rfind("Go to page 1 of ", 0), 0u) << look.dump;
  const std::string count = opened.substr(std::string("Go to page 1 of ").size());
  ASSERT_GT(std::stoi(count), 4) << opened;
  const crawler::WindowRecord* track = look.Shown("msctls_trackbar32");
  ASSERT_NE(track, nullptr) << look.dump;
  EXPECT_EQ(look.state.focus, track->handle) << "the track bar takes the keys";
  const crawler::WindowRecord* bar = look.Shown("Dialog");
  ASSERT_NE(bar, nullptr);
  const int dockTop = bar->rect.top;

  // Three steps: the title and the page follow at once.
  look = See(session, "key right\nkey right\nkey right\nsettle\n", &moved);
  EXPECT_EQ(TitleLine(look), "Go to page 4 of " + count);
  EXPECT_GT(DifferingPixels(start, moved, kPageTop, dockTop), 500) << "the page did not move";

  // "Go to last page": closed on the last page.
  look = See(session, look.TapOn("STATIC", "Go to last page"));
  EXPECT_EQ(look.Shown("Dialog"), nullptr) << look.dump;
  EXPECT_EQ(look.state.modal, 0);
  look = See(session, kPageNumber);
  EXPECT_EQ(TitleLine(look), "Go to page " + count + " of " + count);

  // "Go to first page": closed on the first page, the page as it started.
  look = See(session, look.TapOn("STATIC", "Go to first page"), &first);
  EXPECT_EQ(look.Shown("Dialog"), nullptr) << look.dump;
  EXPECT_EQ(DifferingPixels(start, first, kPageTop, kPageBottom), 0) << "not the first page";

  // "Close" keeps the page the track bar showed.
  look = See(session, kPageNumber);
  EXPECT_EQ(TitleLine(look), "Go to page 1 of " + count);
  look = See(session, "key right\nsettle\n");
  look = See(session, look.TapOn("STATIC", "Close"));
  EXPECT_EQ(look.Shown("Dialog"), nullptr) << look.dump;
  look = See(session, kPageNumber);
  EXPECT_EQ(TitleLine(look), "Go to page 2 of " + count);
  See(session, "key escape\nsettle\n");
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

}  // namespace go_to_page_labels_test
