// A form's selects on the real program, tapped and keyed as a person does,
// with what the form then sends read back from the echo page's title
// (form_echo_book.h): a drop-down's row chosen by a tap, by Right, Left and Tab,
// a list left by Escape or by a tap beside it, a select without options,
// and an inline list whose keys page it but choose nothing; and the page as
// the drop-down leaves it, where a list too tall for the screen opens, and
// keys on an open empty list.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/form_echo_book.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace select_drop_down_program_test {

namespace {

using namespace programtest;
using namespace formecho;

std::string Options(int n, const char* prefix) {
  std::string html;
  for (int i = 0; i < n; ++i) {
    html += "<option value=\"v" + std::to_string(i) + "\">" + prefix + std::to_string(i) + "</option>";
  }
  return html;
}

// Under Submit and Reset: a one-line select of six rows and one without
// options (on a line of its own, it is wide), then an inline list of four
// rows out of thirty.
std::string SelectsForm() {
  return "<select name=\"s\">" + Options(6, "row ") + "</select> <select name=\"none\"></select><br>" +
         "<select name=\"list\" size=\"4\">" + Options(30, "line ") + "</select><br>after";
}

// Places at 240x320 with the built-in font: the first select's field (a
// tap opens its list), the third row of that list when open, a blank
// stretch of the page, the empty select's arrow and the inline list's third
// row.
constexpr char kTapSelect[] = "tap 90 64\n";
constexpr char kTapThirdRow[] = "tap 60 115\n";
constexpr char kTapBeside[] = "tap 200 200\n";
constexpr char kTapEmptyArrow[] = "tap 175 84\n";
constexpr char kTapInlineThirdRow[] = "tap 40 135\n";
// The first select's bottom row, and the inline list's rows.
constexpr int kBelowSelect = 75;
constexpr int kInlineTop = 95;
constexpr int kInlineBottom = 160;

// The rows [top, bottom) of the differences between two shots; top is -1
// when none differ.
void DifferingRows(const testpng::Picture& a, const testpng::Picture& b, int* top, int* bottom) {
  *top = -1;
  *bottom = -1;
  for (int y = 0; y < a.height; ++y) {
    if (DifferingPixels(a, b, y, y + 1) == 0) continue;
    if (*top < 0) *top = y;
    *bottom = y + 1;
  }
}

}  // namespace

using SelectDropDownProgram = ProgramTest;

TEST_F(SelectDropDownProgram, WhatTheListsChooseIsWhatTheFormSends) {
  const struct {
    const char* name;
    std::string input;
    const char* title;
  } cases[] = {
      // A select without options sends nothing.
      {"as the markup sets them", "", "Q s=v0&&list=v0"},
      {"a tapped row", std::string(kTapSelect) + kTapThirdRow, "Q s=v2&&list=v0"},
      // Right commits the highlighted row; so do Left and Tab, the list
      // opened again on the row chosen last.
      {"Right, Left and Tab commit",
       std::string(kTapSelect) + "key down\nkey right\n" + kTapSelect + "key down\nkey down\nkey left\n" +
           kTapSelect + "key up\nkey tab\n",
       "Q s=v2&&list=v0"},
      {"Escape cancels", std::string(kTapSelect) + "key down\nkey escape\n", "Q s=v0&&list=v0"},
      {"a tap beside the list cancels", std::string(kTapSelect) + "key down\n" + kTapBeside, "Q s=v0&&list=v0"},
      {"an empty list opens and closes", std::string(kTapEmptyArrow) + "key down\nkey escape\n", "Q s=v0&&list=v0"},
      // Escape leaves the first select's field focused; the second Tab
      // reaches the inline list.
      {"the inline list's keys choose nothing",
       std::string(kTapSelect) + "key escape\nkey tab\nkey tab\nkey up\nkey left\nkey right\nkey escape\n"
                                 "key next\nkey prior\n",
       "Q s=v0&&list=v0"},
      {"a tapped row of the inline list", kTapInlineThirdRow, "Q s=v0&&list=v2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFormBook(SelectsForm(), "");
    std::string formTitle;
    EXPECT_EQ(SubmittedTitle(c.input, &formTitle), std::string(c.title) + " - Corvelline Reader");
    EXPECT_EQ(formTitle, kFormPageTitle) << "the form page was left";
  }
}

TEST_F(SelectDropDownProgram, TheListsLeaveThePageAsTheyFoundItAndATallListOpensAtTheTop) {
  WriteFormBook(SelectsForm(), "");
  std::string output;
  ASSERT_EQ(RunToEnd({kBook},
                     ShotLine("before.png") + kTapSelect + ShotLine("open.png") + kTapBeside + ShotLine("beside.png") +
                         kTapEmptyArrow + ShotLine("empty.png") + "key escape\n" + ShotLine("empty-closed.png") +
                         kTapSelect + "key escape\nkey tab\nkey tab\n" + ShotLine("inline.png") + "key next\n" +
                         ShotLine("paged.png") + "key prior\n" + ShotLine("paged-back.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture before = Shot("before.png");
  // The list opened under the select and went with the tap beside it.
  int top = 0, bottom = 0;
  DifferingRows(before, Shot("open.png"), &top, &bottom);
  EXPECT_EQ(top, kBelowSelect + 1) << "the list did not open under the select";
  EXPECT_GT(bottom, kInlineBottom);
  EXPECT_EQ(DifferingPixels(before, Shot("beside.png"), kBelowSelect, kPageBottom), 0) << "the list stayed";
  // The empty select's list shows and goes with Escape.
  EXPECT_GT(DifferingPixels(before, Shot("empty.png"), kInlineBottom, kPageBottom), 100) << "no empty list";
  EXPECT_EQ(DifferingPixels(before, Shot("empty-closed.png"), kInlineTop, kPageBottom), 0);
  // The inline list pages down and back (its first row is no longer
  // marked then: the mark belongs to a row of the screen, not to the
  // option, which stays chosen).
  EXPECT_GT(DifferingPixels(Shot("inline.png"), Shot("paged.png"), kInlineTop, kInlineBottom), 100) << "no page";
  EXPECT_GT(DifferingPixels(Shot("paged.png"), Shot("paged-back.png"), kInlineTop, kInlineBottom), 100);

  // Sixty rows have room neither below nor above the select: the list
  // starts 2 pixels below the top of the page.
  WriteFormBook("<select name=\"tall\">" + Options(60, "tall ") + "</select>", "");
  ASSERT_EQ(RunToEnd({kBook}, ShotLine("tall-before.png") + kTapSelect + ShotLine("tall.png") + "quit\n", &output), 0)
      << output;
  DifferingRows(Shot("tall-before.png"), Shot("tall.png"), &top, &bottom);
  EXPECT_EQ(top, kPageTop + 2);
  EXPECT_GT(bottom, kPageBottom - 30);
}

// A key an open empty list has no use for is not the page's: Down neither
// turns the page under it nor leaves the list open, and the action key
// does not put the reader in full screen.
TEST_F(SelectDropDownProgram, KeysOnAnOpenEmptyListDoNotReachThePage) {
  std::string lines;
  for (int i = 0; i < 60; ++i) lines += "<br>line " + std::to_string(i);
  WriteFormBook(SelectsForm() + lines, "");
  std::string output;
  ASSERT_EQ(RunToEnd({kBook},
                     "settle\n" + ShotLine("before.png") + kTapEmptyArrow + ShotLine("open.png") + "key down\n" +
                         ShotLine("down.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture before = Shot("before.png");
  EXPECT_GT(DifferingPixels(before, Shot("open.png"), kInlineBottom, kPageBottom), 100) << "the list did not open";
  EXPECT_EQ(DifferingPixels(before, Shot("down.png"), kInlineTop, kPageBottom), 0)
      << "Down turned the page or left the list open";
  ASSERT_EQ(RunToEnd({kBook},
                     "settle\n" + std::string(kTapEmptyArrow) + "key return\nsettle\nstate " + WorkPath("return.txt") +
                         "\n" + ShotLine("return.png") + "quit\n",
                     &output),
            0)
      << output;
  EXPECT_NE(WindowLine(ReadWorkFile("return.txt"), "class", "Corvelline Reader").find("rect=0,26,240,320"),
            std::string::npos)
      << "the action key changed the screen";
  EXPECT_EQ(DifferingPixels(before, Shot("return.png"), kInlineTop, kPageBottom), 0);
}

}  // namespace select_drop_down_program_test
