// Find in a book of about 1,150 pages (240x320), in the reader as a whole:
// a phrase that occurs three times, the first time cut by the end of
// page 2 (its first word on that page's last line, the rest on page 3),
// the others hundreds of pages on. The find bar must not cover the part
// of the match its page shows: it docks at the top of the page when the
// match runs on past the page's end, as when the match's last line lies
// under it. Each press goes on to the next place; after the last one the
// reader says the text was not found, and the next press starts again
// from the book's start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace long_find_cut_match_test {

namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\long.corv";
const char kPhrase[] = "nets laid out on the quay to dry, Zanzibar of the gulls";

// 2,700 paragraphs; "Zanzibar" in paragraphs 5, 1501 and 2401.
std::string LongBook() {
  std::string html = "<html><head><title>Long</title></head><body><h1>Long</h1>";
  for (int i = 0; i < 2700; ++i) {
    const bool marked = i == 4 || i == 1500 || i == 2400;
    html += "<p>Paragraph " + std::to_string(i + 1) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry," +
            (marked ? " Zanzibar" : "") + " of the gulls that wait.</p>";
  }
  return html + "</body></html>";
}

// Rows with a run of 20 black pixels: the rows of a selected (inverted)
// word, which the page's plain text never has.
int InvertedRows(const testpng::Picture& shot, int top, int bottom) {
  int rows = 0;
  for (int y = top; y < bottom && y < shot.height; ++y) {
    int run = 0, longest = 0;
    for (int x = 0; x < shot.width; ++x) {
      run = (shot.pixels[static_cast<size_t>(y) * shot.width + x] & 0xFFFFFF) == 0 ? run + 1 : 0;
      if (run > longest) longest = run;
    }
    rows += longest >= 20 ? 1 : 0;
  }
  return rows;
}

}  // namespace

TEST(LongFindCutMatch, TheBarLeavesAMatchCutByThePageEndInSightAndEachPressGoesOn) {
  ASSERT_TRUE(PrepareRoot());
  WriteCorvBook(kBook, LongBook());
  auto session = std::make_unique<crawler::Session>(std::vector<std::string>{kBook});
  Look look = See(*session, "settle\n");
  look = See(*session, look.KeyTap(kMenuSoftKey));
  look = See(*session, look.ItemTap("Find..."));
  ASSERT_NE(look.Shown("EDIT"), nullptr) << look.dump;
  look = See(*session, "type " + std::string(kPhrase) + "\n");
  ASSERT_EQ(look.TextOf("EDIT"), kPhrase);

  // Press 1: page 2, whose last line holds "nets", the match's first word.
  testpng::Picture shot;
  look = See(*session, look.TapOn("BUTTON", "Find next"), &shot);
  const crawler::WindowRecord* bar = look.Shown("Dialog");
  ASSERT_NE(bar, nullptr) << look.dump;
  EXPECT_LT(bar->rect.top, 120) << "the bar covers the match's start at the page's foot\n" << look.dump;
  // The selected word shows below the bar.
  EXPECT_GT(InvertedRows(shot, bar->rect.bottom, kPageBottom - kPositionBarHeight), 4) << "no match in sight";

  // Presses 2 and 3: hundreds of pages on, the match in sight each time.
  for (int press = 2; press <= 3; ++press) {
    SCOPED_TRACE(press);
    const std::string tap = look.TapOn("BUTTON", "Find next");
    ASSERT_FALSE(tap.empty()) << look.dump;
    look = See(*session, tap, &shot);
    bar = look.Shown("Dialog");
    ASSERT_NE(bar, nullptr) << look.dump;
    const bool atTop = bar->rect.top < 120;
    const int inverted = atTop ? InvertedRows(shot, bar->rect.bottom, kPageBottom - kPositionBarHeight)
                               : InvertedRows(shot, kPageTop, bar->rect.top);
    EXPECT_GT(inverted, 4) << "no match in sight";
  }

  // Press 4: none after the third; press 5 starts from the start again.
  look = See(*session, look.TapOn("BUTTON", "Find next"));
  ASSERT_NE(look.Shown("TessalynMessageBox", "Search results"), nullptr) << look.dump;
  look = See(*session, look.TapOn("BUTTON", "OK"));
  ASSERT_EQ(look.Shown("TessalynMessageBox", "Search results"), nullptr) << look.dump;
  EXPECT_NE(look.Shown("BUTTON", "Find first"), nullptr) << look.dump;
  EXPECT_EQ(session->Finish(), 0) << session->Output();
  EXPECT_TRUE(session->Clean()) << session->Output();
}

}  // namespace long_find_cut_match_test
