// The find bar turned round in a book of about 560 pages (240x320), in the
// reader as a whole: "Find next" twice, then the mode "Previous" shows the
// place before the one shown, not the one shown again; and "Next" after
// that the place after it. Where a place is shown is read from the
// position bar along the page's foot (its page number and read part).
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace long_find_turn_back_test {

namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\winds.corv";
constexpr int kBarTop = kPageBottom - kPositionBarHeight;

// 1,300 paragraphs with "zephyr" in three, hundreds of pages apart.
std::string WindsBook() {
  std::string html = ProseHtml("Winds", 1300);
  for (int paragraph : {10, 600, 1200}) {
    const std::string at = "Paragraph " + std::to_string(paragraph) + " tells";
    html.replace(html.find(at), at.size(), "Paragraph " + std::to_string(paragraph) + " zephyr tells");
  }
  return html;
}

// The bar's button: "Find next", "Find previous", ...
std::string Press(const Look& look) {
  for (const crawler::WindowRecord& w : look.state.windows)
    if (w.visible && w.className == "BUTTON" && w.title.rfind("Find", 0) == 0) return crawler::Tap(w.rect) + "settle\n";
  return "";
}

}  // namespace

TEST(LongFindTurnBack, PreviousAfterNextShowsThePlaceBeforeAndNextThePlaceAfter) {
  ASSERT_TRUE(PrepareRoot());
  WriteCorvBook(kBook, WindsBook());
  SetProgressBar(true);
  crawler::Session session({kBook});
  Look look = See(session, "settle\n");
  look = See(session, look.KeyTap(kMenuSoftKey));
  look = See(session, look.ItemTap("Find..."));
  look = See(session, "type zephyr\nsettle\n");
  testpng::Picture first, second, back, on;
  look = See(session, Press(look), &first);
  look = See(session, Press(look), &second);
  ASSERT_GT(DifferingPixels(first, second, kBarTop, kPageBottom), 0) << "the two places on one page";

  look = See(session, look.TapOn("STATIC", "More options..."));
  look = See(session, look.TapOn("COMBOBOX", "Next") + "key up\nkey return\nsettle\n");
  ASSERT_EQ(look.TextOf("COMBOBOX"), "Previous") << look.dump;
  look = See(session, Press(look), &back);
  EXPECT_EQ(DifferingPixels(first, back, kBarTop, kPageBottom), 0) << "not the place before the one shown";

  look = See(session, look.TapOn("COMBOBOX", "Previous") + "key down\nkey return\nsettle\n");
  ASSERT_EQ(look.TextOf("COMBOBOX"), "Next") << look.dump;
  look = See(session, Press(look), &on);
  EXPECT_EQ(DifferingPixels(second, on, kBarTop, kPageBottom), 0) << "not the place after the one shown";
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

}  // namespace long_find_turn_back_test
