// The reading bar's Page forward button on a book's last page, in the real
// program (headless, the buttons chosen in the settings file, read back from
// the state dump's toolbar buttons): greyed there, and still greyed while
// the Find bar is open over that page and after it closes.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/find_bar_taps.h"
#include "tests/app/program/program_fixture.h"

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

std::string Seen(const std::string& name) {
  return ShotLine(name + ".png") + "state " + WorkPath(name + ".txt") + "\n";
}

// Whether the reading bar's button of `command` is enabled in the state
// dump; -1 when it is not there.
int Enabled(const std::string& state, uint32_t command) {
  const size_t at = state.find(" id=" + std::to_string(command) + " ");
  if (at == std::string::npos || state.rfind("button ", at) != state.rfind('\n', at) + 1) return -1;
  const int flags = NumberAfter(state.substr(at), " state=");
  return flags >= 0 && (flags & 4) != 0 ? 1 : 0;
}

}  // namespace

using View4FindBarLastPage = ProgramTest;

TEST_F(View4FindBarLastPage, PageForwardStaysGreyedWhileTheBarIsOpen) {
  WriteCorvBook(kBook, ProseHtml("Quay", 12), "Quay");
  SetToolbarButtons(kButtonBits);
  std::string toTheEnd;
  for (int i = 0; i < 30; ++i) toTheEnd += "key next\n";
  ASSERT_TRUE(Runs({kBook}, "settle\n" + toTheEnd + "settle\n" + Seen("last") + kTapMenu + kTapMenuFind +
                                Seen("open") + "key escape\nsettle\n" + Seen("closed") + "quit\n"));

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
    EXPECT_EQ(Enabled(ReadWorkFile(std::string(c.state) + ".txt"), c.command), c.enabled);
  }
}

}  // namespace view4_find_bar_last_page_program_test
