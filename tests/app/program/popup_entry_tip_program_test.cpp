// The look-up tip of a word on the real program (the English fixture
// dictionary beside a page that holds "went"): Down and Up step the focus
// over the tip's two links, "More" and the dictionary's title, and wrap;
// the action key follows the focused link; any other key closes the tip
// on the page it was opened on.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/form_echo_book.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace popup_entry_tip_program_test {

namespace {

using namespace programtest;

constexpr uint32_t kTipYellow = 0xFFFFCEu;  // RGB(255, 255, 200) on the 16-bit screen
// "went" on the page's second line dragged over, and the selection menu's
// "Lookup" (240x320, built-in font).
constexpr char kLookUpWent[] = "drag 180 81 218 81\nsettle\ntap 150 90\n";
// The tip's rows.
constexpr int kTipTop = 88;
constexpr int kTipBottom = 208;

int YellowPixels(const testpng::Picture& picture) {
  int n = 0;
  for (uint32_t pixel : picture.pixels) n += pixel == kTipYellow ? 1 : 0;
  return n;
}

}  // namespace

TEST(PopupEntryTip, KeysStepOverItsLinksAndWrapTheActionKeyFollowsOneAnotherKeyClosesIt) {
  ASSERT_TRUE(PrepareWordRoot()) << "deviceprep or bookmake failed";
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"},
                     "settle\n" + std::string(kLookUpWent) + ShotLine("tip.png") + "key down\n" +
                         ShotLine("more.png") + "key down\n" + ShotLine("title.png") + "key down\n" +
                         ShotLine("wrapped.png") + "key up\n" + ShotLine("back.png") + "key return\nsettle\nstate " +
                         WorkPath("followed.txt") + "\nquit\n",
                     &output),
            0)
      << output;
  const testpng::Picture tip = Shot("tip.png");
  ASSERT_GT(YellowPixels(tip), 10000) << "no tip";
  const testpng::Picture more = Shot("more.png");
  const testpng::Picture title = Shot("title.png");
  EXPECT_GT(DifferingPixels(tip, more, kTipTop, kTipBottom), 50) << "Down focused no link";
  EXPECT_GT(DifferingPixels(more, title, kTipTop, kTipBottom), 50) << "the second Down stayed on the first link";
  EXPECT_EQ(DifferingPixels(more, Shot("wrapped.png")), 0) << "the third Down did not wrap to the first link";
  EXPECT_EQ(DifferingPixels(title, Shot("back.png")), 0) << "Up did not wrap to the last link";
  EXPECT_EQ(formecho::MainTitle(ReadWorkFile("followed.txt")), "Fixture English Dictionary - Corvelline Reader")
      << "the action key did not follow the focused link";

  // Left is no step over links: it closes the tip, on the same page.
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"},
                     "settle\n" + std::string(kLookUpWent) + ShotLine("tip-again.png") + "key left\n" +
                         ShotLine("closed.png") + "state " + WorkPath("closed.txt") + "\nquit\n",
                     &output),
            0)
      << output;
  ASSERT_GT(YellowPixels(Shot("tip-again.png")), 10000) << "no tip";
  EXPECT_EQ(YellowPixels(Shot("closed.png")), 0) << "the tip stayed";
  EXPECT_NE(formecho::MainTitle(ReadWorkFile("closed.txt")).find("Ledger"), std::string::npos)
      << "the page was left";
}

}  // namespace popup_entry_tip_program_test
