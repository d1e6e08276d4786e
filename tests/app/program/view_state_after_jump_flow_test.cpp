// A book closed right after a tap far along the position bar opens again on
// the page the tap showed, and one closed after paging from its start opens
// again on the page paged to. The book is long (about a megabyte of text)
// and every page of it lies inside a centred, coloured block opened before
// its first paragraph: a page reached by a jump is laid out from its
// position without the elements opened before it, and so looks otherwise
// than the same text paged to from the first page; what the reopened book
// shows must be what the reader saw before closing, whichever way it came.
// The book closed after the tap quits at once, before the view reads ahead
// in idle time (a screenshot first would wait for its timers): the page the
// tap showed is shot from a twin copy of the book, tapped alike.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view_state_after_jump_flow_test {

namespace {

// Named through the alias: neighbours in the file's batch declare helpers
// of the same names.
namespace pt = programtest;
using pt::kPageBottom;
using pt::kPageTop;
using pt::kPositionBarHeight;

constexpr char kJumpedBook[] = "\\eBooks\\jumped.corv";
constexpr char kJumpedTwin[] = "\\eBooks\\twin.corv";
constexpr char kPagedBook[] = "\\eBooks\\paged.corv";

// The position bar's track on the default screen (see the position bar's
// flow): it runs from the left edge to the page number's label, about 170
// pixels; a tap at x 130 goes three quarters into the book.
constexpr int kTrackMiddle = kPageBottom - kPositionBarHeight + 2 + 4;

std::string LongBlockHtml() {
  std::string html = "<html><head><title>Harbour</title></head><body><div align=\"center\"><font color=\"#800000\">";
  for (int i = 1; i <= 8000; ++i)
    html += "<p>Paragraph " + std::to_string(i) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry.</p>\n";
  return html + "</font></div></body></html>";
}

using ViewStateAfterJumpFlow = pt::ProgramTest;

TEST_F(ViewStateAfterJumpFlow, TheReopenedBookShowsThePageShownBeforeClosing) {
  const std::string html = LongBlockHtml();
  for (const char* book : {kJumpedBook, kJumpedTwin, kPagedBook}) pt::WriteCorvBook(book, html);
  pt::SetProgressBar(true);
  struct Case {
    const char* name;
    const char* book;
    std::string input;  // from the first page to the page left open
    const char* twin;   // shot there instead when the book is closed at once
  };
  const Case cases[] = {
      {"a tap far along the bar, closed at once", kJumpedBook, "tap 130 " + std::to_string(kTrackMiddle) + "\n",
       kJumpedTwin},
      {"paged from the start", kPagedBook, "key next\nkey next\nkey next\nkey next\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string output;
    const std::string left = c.twin != nullptr ? "" : pt::ShotLine("left.png");
    ASSERT_EQ(pt::RunToEnd({c.book}, pt::ShotLine("first.png") + c.input + left + "quit\n", &output), 0) << output;
    ASSERT_EQ(pt::RunToEnd({}, pt::ShotLine("reopened.png") + "quit\n", &output), 0) << output;
    if (c.twin != nullptr) {
      const std::string input = pt::ShotLine("first.png") + c.input + pt::ShotLine("left.png") + "quit\n";
      ASSERT_EQ(pt::RunToEnd({c.twin}, input, &output), 0) << output;
    }
    const testpng::Picture first = pt::Shot("first.png");
    const testpng::Picture shown = pt::Shot("left.png");
    const testpng::Picture reopened = pt::Shot("reopened.png");
    ASSERT_EQ(shown.width, 240) << output;
    ASSERT_EQ(reopened.width, 240) << output;
    EXPECT_GT(pt::DifferingPixels(first, shown, kPageTop, kPageBottom), 500) << "the page did not move";
    EXPECT_EQ(pt::DifferingPixels(shown, reopened, kPageTop, kPageBottom), 0)
        << "the reopened book does not show the page shown before closing";
  }
}

}  // namespace

}  // namespace view_state_after_jump_flow_test
