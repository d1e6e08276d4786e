// The reading bar's Page forward button on a book's last page, in the real
// program (headless, the buttons chosen in the settings file, read back from
// the state dump's toolbar buttons): greyed there, and still greyed while
// the Find bar is open over that page and after it closes.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/find_bar_taps.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/script_links_page.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view4_find_bar_last_page_program_test {
namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\quay.corv";

// Page back and Page forward (settings bits and commands); Menu stays first.
constexpr uint32_t kPrev = 50067, kNext = 50066;
constexpr uint32_t kButtonBits = 0x100 | 0x80;
const std::string kTapMenu = "tap 20 306\nsettle\n";
const std::string kTapMenuFind = "tap 60 206\nsettle\n";

}  // namespace

using View4FindBarLastPage = ProgramTest;

TEST_F(View4FindBarLastPage, PageForwardStaysGreyedWhileTheBarIsOpen) {
  WriteCorvBook(kBook, ProseHtml("Quay", 12), "Quay");
  SetToolbarButtons(kButtonBits);
  std::string toTheEnd;
  for (int i = 0; i < 30; ++i) toTheEnd += "key next\n";
  ASSERT_TRUE(Runs({kBook}, "settle\n" + toTheEnd + "settle\n" + ShotAndStateLines("last") + kTapMenu + kTapMenuFind +
                                ShotAndStateLines("open") + "key escape\nsettle\n" + ShotAndStateLines("closed") +
                                "quit\n"));

  struct Case {
    const char* state;
    uint32_t command;
    int enabled;
  };
  const Case cases[] = {
      {"last", kNext, 0}, {"last", kPrev, 1}, {"open", kNext, 0},
      {"open", kPrev, 1}, {"closed", kNext, 0}, {"closed", kPrev, 1},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + ", button " + std::to_string(c.command));
    EXPECT_EQ(BarButtonEnabled(ReadWorkFile(std::string(c.state) + ".txt"), c.command), c.enabled);
  }
}

}  // namespace view4_find_bar_last_page_program_test
