// The reading bar's icon buttons that follow the view's state, in the real
// program (headless, the buttons chosen in the settings file, read back from
// the state dump's toolbar buttons and the shots): Back while there is a
// step to go back to, Forward only while a step forward would move, Page
// back and Page forward greyed on the first and last pages, Find next once
// there is a search to go on with. A link, Back, Forward and a second
// Forward show the pages they should.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/find_bar_taps.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/script_links_page.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view3_toolbar_program_test {
namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\harbour.corv";

// The buttons (settings bit, command) and where they sit on 240x320: Menu,
// then Forward, Find next, Page back, Page forward and Back.
constexpr uint32_t kBack = 40089, kForward = 50022, kFindNext = 40168, kPrev = 50067, kNext = 50066;
constexpr uint32_t kButtonBits = 0x1 | 0x8000 | 0x10000 | 0x100 | 0x80;
const std::string kTapForward = "tap 52 306\nsettle\n";
const std::string kTapBack = "tap 148 306\nsettle\n";
const std::string kTapMenu = "tap 20 306\nsettle\n";
const std::string kTapMenuFind = "tap 60 206\nsettle\n";

// A first line that links to "The far quay" in the book's second half.
std::string LinkedBook() {
  std::string html = "<html><head><title>Harbour</title></head><body><p><a filepos=0000000000>To the far quay</a></p>";
  for (int i = 1; i <= 30; ++i)
    html += "<p>Paragraph " + std::to_string(i) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry.</p>";
  std::string digits = std::to_string(html.size());
  digits.insert(0, 10 - digits.size(), '0');
  html += "<p>The far quay.</p>";
  for (int i = 1; i <= 30; ++i) html += "<p>More " + std::to_string(i) + " of the gulls that wait on the stones.</p>";
  html.replace(html.find("0000000000"), 10, digits);
  return html + "</body></html>";
}

}  // namespace

using ViewToolbarProgram = ProgramTest;

TEST_F(ViewToolbarProgram, TheButtonsFollowTheHistoryThePageAndTheSearch) {
  WriteCorvBook(kBook, LinkedBook(), "Harbour");
  SetToolbarButtons(kButtonBits);
  std::string toTheEnd;
  for (int i = 0; i < 80; ++i) toTheEnd += "key next\n";
  ASSERT_TRUE(Runs({kBook}, "settle\n" + ShotAndStateLines("opened") + "tap 60 42\nsettle\n" +
                                ShotAndStateLines("linked") + kTapBack + ShotAndStateLines("back") + kTapForward +
                                ShotAndStateLines("forward") + kTapForward + ShotAndStateLines("forward-again") +
                                toTheEnd + "settle\n" + ShotAndStateLines("last") + kTapMenu + kTapMenuFind +
                                "type gulls\nsettle\n" + findbartaps::kFindWithPanel + "settle\n" +
                                ShotAndStateLines("found") + "quit\n"));

  struct Case {
    const char* state;
    uint32_t command;
    int enabled;
  };
  const Case cases[] = {
      {"opened", kBack, 0},   {"opened", kForward, 0}, {"opened", kPrev, 0},     {"opened", kNext, 1},
      {"opened", kFindNext, 0},
      {"linked", kBack, 1},   {"linked", kForward, 0}, {"linked", kPrev, 1},     {"linked", kNext, 1},
      {"back", kBack, 0},     {"back", kForward, 1},   {"back", kPrev, 0},
      // Forward has brought back the last step: nothing is ahead.
      {"forward", kBack, 1},  {"forward", kForward, 0}, {"forward", kPrev, 1},
      {"last", kNext, 0},     {"last", kPrev, 1},      {"last", kBack, 1},
      {"found", kFindNext, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + ", button " + std::to_string(c.command));
    EXPECT_EQ(BarButtonEnabled(ReadWorkFile(std::string(c.state) + ".txt"), c.command), c.enabled);
  }

  const testpng::Picture opened = Shot("opened.png"), linked = Shot("linked.png");
  ASSERT_GT(DifferingPixels(opened, linked, kPageTop, kPageBottom), 1000) << "the link did not move";
  EXPECT_EQ(DifferingPixels(opened, Shot("back.png"), kPageTop, kPageBottom), 0) << "Back did not show the first page";
  EXPECT_EQ(DifferingPixels(linked, Shot("forward.png"), kPageTop, kPageBottom), 0)
      << "Forward did not show the linked page";
  EXPECT_EQ(DifferingPixels(Shot("forward.png"), Shot("forward-again.png"), kPageTop, kPageBottom), 0)
      << "a second Forward moved";
}

}  // namespace view3_toolbar_program_test
