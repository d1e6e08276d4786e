// An inline select (SIZE 3 over twelve options) paged down and back by its
// keys, in the whole program: paging clears the list's mark, and back on
// the first page no row was marked, though the choice (option 3) was kept.
// The chosen row is marked again whenever it is in view.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

// The select's box at 240x320 with the built-in font, and its row of
// option 3 (the second row while options 2 to 4 show).
constexpr int kBoxTop = 28;
constexpr int kBoxBottom = 80;
const std::string kChosenRow = "tap 60 53\n";

using QuirkInlineListPaging = ProgramTest;

TEST_F(QuirkInlineListPaging, TheChosenRowIsMarkedAgainWhenPagedBackIntoView) {
  std::string options;
  for (int i = 0; i < 12; ++i)
    options += std::string("<option") + (i == 3 ? " selected" : "") + ">option " + std::to_string(i) + "</option>";
  WriteHostFile("\\My Documents\\pick.html", "<html><head><title>Pick</title></head><body><form name=\"f\">"
                                             "<select name=\"s\" size=\"3\">" +
                                                 options + "</select></form><p>Below.</p></body></html>");
  ASSERT_TRUE(Runs({"\\My Documents\\pick.html"}, "settle\n" + kChosenRow + "settle\n" + ShotLine("chosen.png") +
                                                      "key next\nsettle\n" + ShotLine("paged.png") +
                                                      "key prior\nsettle\n" + ShotLine("back.png") + "quit\n"));
  const testpng::Picture chosen = Shot("chosen.png");
  ASSERT_EQ(chosen.width, 240);
  EXPECT_GT(DifferingPixels(chosen, Shot("paged.png"), kBoxTop, kBoxBottom), 100) << "the list did not page";
  EXPECT_EQ(DifferingPixels(chosen, Shot("back.png"), kBoxTop, kBoxBottom), 0)
      << "back on its first page the list does not mark the chosen row";
}

}  // namespace
