// The Find bar opened a few pages into a long book takes what the reader
// types, while the page numbers of the book are still being learned in
// idle time. Caught: each page number learned for the page shown ran the
// view's focus restoring, which took the focus back from the bar's search
// text and put the input panel away, so the letters typed went to the page.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/find_bar_taps.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace find_bar_keeps_typing_test {

namespace {

using namespace programtest;
using namespace findbartaps;

constexpr char kBook[] = "\\eBooks\\prose.corv";

}  // namespace

using FindBarKeepsTyping = ProgramTest;

TEST_F(FindBarKeepsTyping, TheSearchTextTakesTheLettersWhilePageNumbersAreLearned) {
  // Thousands of pages at 240 x 320: the walk that numbers them is far
  // from done when the bar opens.
  WriteCorvBook(kBook, ProseHtml("Prose", 3000));
  std::string input = "settle\n";
  for (int i = 0; i < 3; ++i) input += "key next\n";
  input += "settle\n" + kOpenFindBar + "type frost\nsettle\nstate " + WorkPath("state.txt") + "\nquit\n";
  ASSERT_TRUE(Runs({kBook}, input));
  const std::string state = ReadWorkFile("state.txt");
  EXPECT_NE(state.find("class=\"EDIT\" title=\"frost\""), std::string::npos) << state;
  EXPECT_NE(state.find("class=\"SipWndClass\" title=\"\" visible=1"), std::string::npos) << state;
}

}  // namespace find_bar_keeps_typing_test
