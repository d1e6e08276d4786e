// The Find bar worked from the keyboard alone: Tab and Shift+Tab go round
// its controls (the search text, "Find next", the search options when
// shown, and "More options..."), Enter or Space on "More options..." shows
// or hides the options as a tap does, and Escape closes the bar from any
// of its controls. Tab reached none of them (only Enter and Escape in the
// search text were the bar's), so the options could not be shown without a
// stylus.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace find_bar_keys_test {

namespace {

using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";

// The reading Menu by its soft key (F2), its fifth item "Find...".
const char kOpenFind[] = "key f2\nkey down\nkey down\nkey down\nkey down\nkey down\nkey return\nsettle\n";

// The focused window as "CLASS title".
std::string Focused(const Look& look) {
  const crawler::WindowRecord* focus = look.state.Find(look.state.focus);
  return focus == nullptr ? "none" : focus->className + " " + focus->title;
}

}  // namespace

using FindBarKeys = ProgramTest;

TEST_F(FindBarKeys, TabGoesRoundTheBarAndTheKeysShowTheOptions) {
  crawler::Session session({kSample});
  Look look = See(session, std::string("settle\n") + kOpenFind + "type lamp\nsettle\n");
  ASSERT_NE(look.Shown("STATIC", "More options..."), nullptr) << look.dump;
  ASSERT_EQ(Focused(look), "EDIT lamp") << look.dump;
  ASSERT_EQ(look.Shown("BUTTON", "Match case"), nullptr) << look.dump;

  struct Step {
    const char* keys;
    const char* focus;
    bool options;  // the search options shown
  };
  const Step steps[] = {
      {"key tab\n", "BUTTON Find next", false},
      {"key tab\n", "STATIC More options...", false},
      {"key return\n", "STATIC More options...", true},
      // The modes' list, "Match case", "Whole word", and round to the
      // search text.
      {"key tab\n", "COMBOBOX Next", true},
      {"key tab\nkey tab\n", "BUTTON Whole word", true},
      {"key tab\n", "EDIT lamp", true},
      // Backwards: "Whole word", "Match case", the modes' list, the label.
      {"key shift+tab\nkey shift+tab\nkey shift+tab\nkey shift+tab\n", "STATIC More options...", true},
      {"key space\n", "STATIC More options...", false},
      // Backwards past the options, hidden again, to "Find next".
      {"key shift+tab\n", "BUTTON Find next", false},
  };
  for (const Step& step : steps) {
    look = See(session, std::string(step.keys) + "settle\n");
    EXPECT_EQ(Focused(look), step.focus) << step.keys << look.dump;
    EXPECT_EQ(look.Shown("BUTTON", "Match case") != nullptr, step.options) << step.keys << look.dump;
  }

  // Escape on the button closes the bar, as in the search text.
  look = See(session, "key escape\nsettle\n");
  EXPECT_EQ(look.Shown("STATIC", "More options..."), nullptr) << look.dump;
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

}  // namespace find_bar_keys_test
