// A list box's arrow buttons on the real program, in a form's inline list
// of thirty options with four rows in view: what a tap or a hold on an
// arrow scrolls is read back by tapping the first row then in view and
// submitting the form to the echo page (form_echo_book.h), whose title
// shows the option chosen. A tap scrolls one row; the up arrow at the top
// is grey and does nothing; a long hold stops with the last row in view,
// where the down arrow is gone, and a hold up stops at the first; a
// press taken off the arrow before the release scrolls nothing.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/form_echo_book.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace list_box_arrows_program_test {

namespace {

using namespace programtest;
using namespace formecho;

// Under Submit and Reset: the inline list.
std::string ListForm() {
  std::string html = "<select name=\"list\" size=\"4\">";
  for (int i = 0; i < 30; ++i) html += "<option value=\"v" + std::to_string(i) + "\">line " + std::to_string(i) + "</option>";
  return html + "</select><br>after";
}

// The list's arrows and its first row (240x320, built-in font); the
// down arrow's corner of the list.
constexpr char kUpArrow[] = "95 62";
constexpr char kDownArrow[] = "95 104";
constexpr char kTapFirstRow[] = "tap 40 63\n";
constexpr int kArrowLeft = 86, kArrowRight = 105, kDownArrowTop = 96, kDownArrowBottom = 119;

std::string Tap(const char* at) { return std::string("tap ") + at + "\n"; }
std::string Hold(const char* at, int ms) { return std::string("hold ") + at + " " + std::to_string(ms) + "\n"; }

// Pixels of the down arrow's corner that are not white.
int ArrowInk(const testpng::Picture& picture) {
  int ink = 0;
  for (int y = kDownArrowTop; y < kDownArrowBottom; ++y) {
    for (int x = kArrowLeft; x < kArrowRight; ++x) {
      ink += (picture.pixels[static_cast<size_t>(y) * picture.width + x] & 0xFFFFFFu) != 0xFFFFFFu ? 1 : 0;
    }
  }
  return ink;
}

}  // namespace

using ListBoxArrows = ProgramTest;

TEST_F(ListBoxArrows, ATapScrollsARowAHoldStopsAtTheEndsAndAPressTakenOffScrollsNothing) {
  const struct {
    const char* name;
    std::string input;
    const char* title;
  } cases[] = {
      {"a tap on the down arrow", ShotLine("list.png") + Tap(kDownArrow), "Q list=v1"},
      {"a tap on the grey up arrow", Tap(kUpArrow), "Q list=v0"},
      // Held, the step grows: 16 ticks of 100 ms pass the 26 rows (the
      // hold leaves time to spare on a loaded machine).
      {"a long hold down", Hold(kDownArrow, 3000) + ShotLine("end.png"), "Q list=v26"},
      {"a hold back up", Tap(kDownArrow) + Tap(kDownArrow) + Tap(kDownArrow) + Hold(kUpArrow, 1000), "Q list=v0"},
      {"a press taken off the arrow", std::string("drag ") + kDownArrow + " 20 104 2\n", "Q list=v0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFormBook(ListForm(), "");
    std::string formTitle;
    EXPECT_EQ(SubmittedTitle(c.input + kTapFirstRow, &formTitle), std::string(c.title) + " - Corvelline Reader");
    EXPECT_EQ(formTitle, kFormPageTitle) << "the form page was left";
  }
  // With the last row in view the down arrow is gone.
  EXPECT_GT(ArrowInk(Shot("list.png")), 20) << "no down arrow at the start";
  EXPECT_EQ(ArrowInk(Shot("end.png")), 0) << "the down arrow shows at the end";
}

}  // namespace list_box_arrows_program_test
