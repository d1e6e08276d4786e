// The look-up tip of a word whose dictionary entry is far longer than the
// screen, in the real program (tests/support/dictionary_books.h's long-entry
// dictionary beside a page that holds "went"): the tip stays on the screen,
// its text cut with the marker above "More" and the dictionary's title,
// both links reached by Down, and "More" opening the entry in the
// dictionary.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/program/form_echo_book.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/dictionary_books.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace element2_long_entry_tip_program_test {
namespace {

using namespace programtest;

constexpr uint32_t kTipYellow = 0xFFFFCEu;  // RGB(255, 255, 200) on the 16-bit screen
// "went" on the page's second line dragged over, and the selection menu's
// "Lookup" (240x320, built-in font).
constexpr char kLookUpWent[] = "drag 180 81 218 81\nsettle\ntap 150 90\n";

TEST(Element2LongEntryTip, TheCutEntryStaysOnTheScreenWithItsMarkerAndBothLinks) {
  ASSERT_TRUE(PrepareWordRoot()) << "deviceprep or bookmake failed";
  const std::vector<uint8_t> bytes = testbuild::LongEntryDictionary().Bytes();
  WriteHostFile("\\eBooks\\english.corv", std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, "settle\n" + std::string(kLookUpWent) + ShotLine("tip.png") +
                                                  "key down\n" + ShotLine("more.png") + "key down\n" +
                                                  ShotLine("title.png") + "key up\nkey return\nsettle\nstate " +
                                                  WorkPath("followed.txt") + "\n" + ShotLine("followed.png") + "quit\n"));
  // The tip with the entry's first lines, the marker, the text's last
  // line kept, "More" and the title; wholly between the title bar and the
  // menu bar.
  ExpectGolden("tip.png", "element2_long_entry_tip_240x320.png");
  const testpng::Picture tip = Shot("tip.png");
  int top = tip.height, bottom = -1;
  for (int y = 0; y < tip.height; ++y)
    for (int x = 0; x < tip.width; ++x)
      if (tip.pixels[static_cast<size_t>(y) * tip.width + x] == kTipYellow) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(bottom, 0) << "no tip";
  EXPECT_GE(top, kPageTop);
  EXPECT_LT(bottom, kPageBottom);
  EXPECT_GT(bottom - top, 200) << "the tip did not take the screen's height";
  // Down reaches "More", then the title; Up goes back to "More", which
  // opens the entry in its dictionary.
  const testpng::Picture more = Shot("more.png");
  EXPECT_GT(DifferingPixels(tip, more, top, bottom), 50) << "Down focused no link";
  EXPECT_GT(DifferingPixels(more, Shot("title.png"), top, bottom), 50) << "the second Down stayed on More";
  EXPECT_EQ(formecho::MainTitle(ReadWorkFile("followed.txt")), "Fixture Long Entry Dictionary - Corvelline Reader");
}

}  // namespace
}  // namespace element2_long_entry_tip_program_test
