// The Find bar opened anew shows the text last searched, and the focus
// comes to it as a dialog's default focus does: the whole text selected,
// so that a word typed next replaces it. Caught: the caret stood at the
// text's start, and the new word was typed in front of the old one
// ("keeperlamp").
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/find_bar_taps.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace find_text_typed_over_test {

using namespace programtest;
using namespace findbartaps;

using FindTextTypedOver = ProgramTest;

TEST_F(FindTextTypedOver, AWordTypedIntoTheBarOpenedAnewReplacesTheTextLastSearched) {
  // "lamp" searched (the page takes the focus), the bar put away by its
  // Close (docked below the page, the input panel down), opened again and
  // closed by Escape in its text, then opened anew.
  const std::string state = WorkPath("state.txt");
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"},
                   "settle\n" + kOpenFindBar + "type lamp\nsettle\nkey return\nsettle\ntap 215 216\nsettle\n" +
                       kOpenFindBar + "key escape\nsettle\n" + kOpenFindBar + "type keeper\nsettle\nstate " + state +
                       "\nquit\n"));
  const std::string edit = WindowLine(ReadWorkFile("state.txt"), "class", "EDIT");
  ASSERT_NE(edit, "") << "no Find bar";
  EXPECT_NE(edit.find("title=\"keeper\""), std::string::npos) << edit;
}

}  // namespace find_text_typed_over_test
