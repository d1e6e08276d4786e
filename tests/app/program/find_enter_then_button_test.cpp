// A search started by Enter in the Find bar's search text, then gone on with
// by taps on "Find next", in the reader as a whole (240x320): a book of
// about 130 pages where "quokka" begins every fifth paragraph. Every tap on
// the button goes on to the next place, and the input panel stays down.
// Caught: after Enter the bar gave the focus back to its search text when a
// tap activated it again, so the input panel came up, the bar moved from
// under the stylus and the tap found nothing; a tap on the bar's Close
// likewise left the bar open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace find_enter_then_button_test {

namespace {

using namespace programtest;

std::string MarkedBook() {
  std::string html = "<html><head><title>Marks</title></head><body>";
  for (int i = 0; i < 400; ++i) {
    html += "<p>" + std::string(i % 5 == 0 ? "Quokka " : "Plain ") + std::to_string(i) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry, of the gulls "
            "that wait on the harbour wall for the catch to be sorted.</p>";
  }
  return html + "</body></html>";
}

bool PanelUp(const Look& look) { return look.Shown("SipWndClass") != nullptr; }

// The reading Menu's "Find..." on the book just opened: the bar up.
Look OpenFindBar(crawler::Session& session) {
  Look look = See(session, "settle\n");
  look = See(session, look.KeyTap(kMenuSoftKey));
  return See(session, look.ItemTap("Find..."));
}

}  // namespace

TEST(FindEnterThenButton, EveryTapOnFindNextAfterEnterGoesOnWithThePanelDown) {
  ASSERT_TRUE(PrepareRoot());
  WriteCorvBook("\\eBooks\\marks.corv", MarkedBook());
  crawler::Session session({"\\eBooks\\marks.corv"});
  Look look = OpenFindBar(session);
  ASSERT_NE(look.Shown("EDIT"), nullptr) << look.dump;

  std::vector<testpng::Picture> found(1);
  look = See(session, "type quokka\nkey return\nsettle\n", &found[0]);
  ASSERT_EQ(found[0].width, 240);
  EXPECT_FALSE(PanelUp(look)) << "the search left the input panel up";

  // Below the bar docked at the top (where the match lies low) and above
  // the bar raised over the input panel, the page shows the next place at
  // every tap.
  constexpr int kBelowTopBar = 100;
  constexpr int kAboveRaisedBar = 140;
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE("tap " + std::to_string(k));
    const std::string tap = look.TapOn("BUTTON", "Find next");
    ASSERT_NE(tap, "") << look.dump;
    found.emplace_back();
    look = See(session, tap, &found.back());
    EXPECT_FALSE(PanelUp(look)) << "the tap raised the input panel";
    EXPECT_GT(DifferingPixels(found[k - 1], found[k], kBelowTopBar, kAboveRaisedBar), 200)
        << "the tap left the page where it was";
  }
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

// The bar's Close, tapped after Enter found the word, closes the bar: it
// raised the input panel and the bar stayed, moved from under the stylus.
TEST(FindEnterThenButton, CloseTappedAfterEnterClosesTheBar) {
  ASSERT_TRUE(PrepareRoot());
  WriteCorvBook("\\eBooks\\marks.corv", MarkedBook());
  crawler::Session session({"\\eBooks\\marks.corv"});
  Look look = OpenFindBar(session);
  look = See(session, "type quokka\nkey return\nsettle\n");
  const std::string close = look.TapOn("STATIC", "Close");
  ASSERT_NE(close, "") << look.dump;
  look = See(session, close);
  EXPECT_EQ(look.Shown("EDIT"), nullptr) << "the bar stayed\n" << look.dump;
  EXPECT_FALSE(PanelUp(look)) << "the tap raised the input panel";
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

}  // namespace find_enter_then_button_test
