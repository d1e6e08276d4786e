// A tap on a passage that carries a note, in the whole program: the note
// shows in a tip over the page (its text, "Edit" and "Delete"), from the
// passage itself and from the note's bar in the margin. Caught: the tip
// asked for the note of mark 0, which no mark is, and nothing showed (the
// page's note links carried their mark only where the request never looks).
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace reading_note_tip_test {

namespace {

using namespace programtest;

// The sample book's first paragraph dragged over, the selection menu's
// "Add note" below it, the word typed and the task bar's "ok".
const std::string kAddNote =
    "drag 20 80 200 120\nsettle\ntap 150 157\nsettle\nkey k\nkey e\nkey e\nkey p\nsettle\ntap 230 10\nsettle\n";

// The pale yellow of a tip's background.
constexpr uint32_t kTipBackground = 0xFFFFCE;

int TipPixels(const testpng::Picture& picture) {
  int count = 0;
  for (int y = kPageTop; y < kPageBottom && y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x)
      count += (picture.pixels[static_cast<size_t>(y) * picture.width + x] & 0xFFFFFF) == kTipBackground ? 1 : 0;
  }
  return count;
}

}  // namespace

struct NoteTap {
  const char* what;
  const char* tap;
};

void PrintTo(const NoteTap& c, std::ostream* out) { *out << c.what; }

using ReadingNoteTip = ProgramTestWithParam<NoteTap>;

TEST_P(ReadingNoteTip, ATapOnTheNotedPassageShowsTheNote) {
  const NoteTap& c = GetParam();
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, "settle\n" + kAddNote + ShotLine("noted.png") + c.tap +
                                                  "\nsettle\n" + ShotLine("tapped.png") + "quit\n"));
  const testpng::Picture noted = Shot("noted.png");
  ASSERT_EQ(noted.width, 240);
  ASSERT_EQ(TipPixels(noted), 0) << "a tip before the tap";
  EXPECT_GT(TipPixels(Shot("tapped.png")), 300) << "no note tip after a tap on " << c.what;
}

INSTANTIATE_TEST_SUITE_P(Places, ReadingNoteTip,
                         ::testing::Values(NoteTap{"the passage", "tap 100 100"},
                                           NoteTap{"the note's bar", "tap 6 100"}));

}  // namespace reading_note_tip_test
