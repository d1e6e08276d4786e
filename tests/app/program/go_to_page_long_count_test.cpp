// The Go to page bar on a book of thousands of pages: its title line ("Go
// to page 3599 of 3600") is laid out for the book's count, so it stays on
// one line beside "Close" or takes the row for itself, never wrapping its
// count out of sight. The count is known only after the bar has opened, so
// a room measured before it was made for "Go to page 0 of 0".
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace go_to_page_long_count_test {

namespace {

using crawler::Session;
using namespace programtest;

constexpr char kLong[] = "\\eBooks\\long.corv";
constexpr int kBarTop = kPageBottom - kPositionBarHeight;
const std::string kPageNumber = "tap 230 " + std::to_string(kBarTop + kPositionBarHeight / 2) + "\nsettle\n";

// Short paragraphs of one sentence: thousands of pages at 240 x 320.
std::string LongHtml(int paragraphs) {
  std::string html = "<html><head><title>Long</title></head><body>";
  for (int i = 0; i < paragraphs; ++i)
    html += "<p>The lamp on Harrow Point had been lit every night for a hundred and eleven years, and for the "
            "last nine of them it had been lit by a keeper who wrote.</p>\n";
  return html + "</body></html>";
}

const crawler::WindowRecord* Title(const Look& look) {
  for (const crawler::WindowRecord& w : look.state.windows)
    if (w.className == "STATIC" && w.visible && w.title.rfind("Go to page ", 0) == 0) return &w;
  return nullptr;
}

// Ink in the rows [top, bottom) between the columns [left, right).
int InkIn(const testpng::Picture& picture, int left, int right, int top, int bottom) {
  int ink = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const uint32_t rgb = picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) +
                                          static_cast<size_t>(x)] &
                           0xFFFFFF;
      ink += rgb != 0xFFFFFF ? 1 : 0;
    }
  return ink;
}

}  // namespace

using GoToPageLongCount = ProgramTest;

TEST_F(GoToPageLongCount, TheTitleWithAFourDigitCountStaysOnOneLine) {
  SetProgressBar(true);
  WriteCorvBook(kLong, LongHtml(6300));
  Session session({kLong});
  Look look = See(session, "settle\n");
  ASSERT_TRUE(look.state.read) << session.Output();
  // Opened, the bar learns the count; on the last page but one the title
  // carries two four-digit numbers.
  look = See(session, kPageNumber + "wait 3000\nsettle\n");
  ASSERT_NE(Title(look), nullptr) << look.dump;
  look = See(session, look.TapOn("STATIC", "Go to last page"));
  ASSERT_EQ(look.Shown("Dialog"), nullptr) << look.dump;
  testpng::Picture shot;
  look = See(session, kPageNumber + "key left\nsettle\n", &shot);
  const crawler::WindowRecord* title = Title(look);
  ASSERT_NE(title, nullptr) << look.dump;
  const std::string text = title->title;
  const size_t of = text.find(" of ");
  ASSERT_NE(of, std::string::npos) << text;
  ASSERT_GE(text.size() - of - 4, 4u) << "the book is too short for the case: " << text;
  // One line of the bar's font is 13 rows: nothing is drawn below it in
  // the title's box (a wrapped count would be).
  const crawler::Box& box = title->rect;
  EXPECT_GT(InkIn(shot, box.left, box.right, box.top, box.top + 13), 100) << text;
  EXPECT_EQ(InkIn(shot, box.left, box.right, box.top + 13, box.bottom), 0) << text << " wraps";
  const crawler::WindowRecord* close = look.Shown("STATIC", "Close");
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->rect.left >= box.right || close->rect.top >= box.bottom) << "Close overlaps the title";
  See(session, "key escape\nsettle\n");
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

}  // namespace go_to_page_long_count_test
