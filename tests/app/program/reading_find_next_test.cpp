// The find bar's "Find next" button pressed again and again with the
// stylus, in the whole program: every press goes on to the next place the
// word stands. A search moves the page and takes the focus to the reading
// view; the next tap on the bar activates it again, and that must not
// hand the focus to the bar's edit (which raises the input panel, docks the
// bar higher and leaves the button's release outside the button).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/program/find_bar_taps.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace reading_find_next_test {

namespace {

using namespace programtest;
using namespace findbartaps;

// The button of the bar docked at the top of the page, where it goes when
// the match shown would lie under it at the bottom ("Quokka 5" ends page 3,
// "Quokka 10" lies low on page 6).
const std::string kFindDockedAtTop = "tap 175 80\n";

// A book in which "quokka" begins every fifth of 40 long paragraphs, each
// place a few pages after the one before.
std::string MarkedBook() {
  std::string html = "<html><head><title>Marks</title></head><body>";
  for (int i = 0; i < 40; ++i) {
    html += "<p>" + std::string(i % 5 == 0 ? "Quokka " : "Plain ") + std::to_string(i) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry, of the gulls "
            "that wait on the harbour wall for the catch to be sorted.</p>";
  }
  return html + "</body></html>";
}

}  // namespace

using ReadingFindNext = ProgramTest;

TEST_F(ReadingFindNext, EveryPressOfTheButtonGoesOnToTheNextPlace) {
  WriteCorvBook("\\eBooks\\marks.corv", MarkedBook());
  std::string input = "settle\n" + kMenu + "settle\n" + kMenuFind + "settle\nkey q\nkey u\nkey o\nkey k\nsettle\n" +
                      kFindWithPanel + "settle\n" + ShotLine("found1.png");
  // Where the bar lies after presses 1, 2 and 3.
  const std::string buttons[] = {kFindDocked, kFindDockedAtTop, kFindDockedAtTop};
  for (int k = 2; k <= 4; ++k) input += buttons[k - 2] + "settle\n" + ShotLine("found" + std::to_string(k) + ".png");
  input += "state " + WorkPath("state.txt") + "\nquit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\marks.corv"}, input));
  // The page between the bar's two places changes at every press.
  constexpr int kAboveBar = 200;
  constexpr int kBelowTopBar = 100;
  for (int k = 2; k <= 4; ++k) {
    const testpng::Picture before = Shot("found" + std::to_string(k - 1) + ".png");
    const testpng::Picture after = Shot("found" + std::to_string(k) + ".png");
    ASSERT_EQ(after.width, 240);
    EXPECT_GT(DifferingPixels(before, after, kBelowTopBar, kAboveBar), 200)
        << "press " << k << " of Find next left the page where it was";
  }
  // The input panel stayed down: the presses reached the button, not the edit.
  std::ifstream dump(WorkPath("state.txt"));
  const std::string state((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
  const size_t panel = state.find("class=\"SipWndClass\"");
  ASSERT_NE(panel, std::string::npos) << state;
  const std::string line = state.substr(panel, state.find('\n', panel) - panel);
  EXPECT_NE(line.find("visible=0"), std::string::npos) << "the input panel is up: " << line;
}

}  // namespace reading_find_next_test
