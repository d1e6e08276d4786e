// The reader's program, headless, on a book with a persistent form of
// selects (made by bookmake): the arrow of the one-line select near the
// page's bottom opens its list above it, the keys choose the option two
// below, the next field key and Space open the next select's list and
// Escape closes it; the next start shows the chosen option again from the
// side file, and without the side file the markup's. A select whose rows
// are a dictionary's headwords picks one the same way. Each screen is
// compared with a committed golden picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;
namespace fs = std::filesystem;

// The colour select's arrow, and the rows of that select, at 240x320 with
// the built-in font.
constexpr char kTapColourArrow[] = "tap 203 255\n";
constexpr int kColourTop = 245;
constexpr int kColourBottom = 265;
// The headword select's arrow and rows.
constexpr char kTapWordArrow[] = "tap 180 75\n";
constexpr int kWordTop = 65;
constexpr int kWordBottom = 85;

std::string OptionList() {
  std::string html;
  for (int i = 0; i < 8; ++i) {
    html += "<option value=\"c" + std::to_string(i) + "\"" + (i == 2 ? " selected" : "") + ">colour " +
            std::to_string(i) + "</option>";
  }
  return html;
}

std::string OrderPage() {
  std::string html = "<html><head><title>Order</title></head><body><h3>Order form</h3>"
                     "<form name=\"order\" qvr:persistent=\"yes\"><select name=\"top\">";
  for (int i = 0; i < 5; ++i) html += "<option>first " + std::to_string(i) + "</option>";
  html += "</select><br>";
  for (int i = 0; i < 11; ++i) html += "Line " + std::to_string(i) + " of the page.<br>";
  html += "Colour: <select name=\"colour\">" + OptionList() + "</select><br>";
  html += "Size: <select name=\"size\"><option>small</option><option selected>medium</option>"
          "<option>large</option></select></form></body></html>";
  return html;
}

// Runs bookmake on the page (and a word list) into \eBooks.
bool MakeBook(const std::string& html, const std::string& name, const std::string& words = "") {
  const std::string source = WorkPath(name + ".html");
  std::ofstream(source) << html;
  std::string command = std::string(TESSALYN_BOOKMAKE) + " ";
  if (!words.empty()) {
    const std::string list = WorkPath(name + ".txt");
    std::ofstream(list) << words;
    command += "--dictionary '" + list + "' ";
  }
  command += "'" + source + "' '" + HostPath("\\eBooks\\" + name + ".corv") + "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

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

class SelectProgram : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
    // The form's selects on one page, as the pictures show them: without
    // the reading-position bar's band.
    SetProgressBar(false);
  }
};

TEST_F(SelectProgram, DropDownChoosesAnOptionThatTheNextStartShowsAgain) {
  ASSERT_TRUE(MakeBook(OrderPage(), "order"));
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\order.corv"},
                     ShotLine("before.png") + kTapColourArrow + ShotLine("open.png") +
                         "key down\nkey down\nkey return\n" + ShotLine("chosen.png") +
                         "key tab\n" + ShotLine("next.png") + "key space\nsettle\n" +
                         ShotLine("second-open.png") + "key escape\n" + ShotLine("closed.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture before = Shot("before.png");
  ASSERT_GT(InkPixels(before, kPageTop, kPageBottom), 500) << "the form page is empty";
  // The list opened above the select; nothing else changed.
  int top = 0, bottom = 0;
  DifferingRows(before, Shot("open.png"), &top, &bottom);
  EXPECT_GT(top, kPageTop) << "the list did not open";
  EXPECT_EQ(bottom, kColourTop) << "the list is not right above the select";
  // The choice shows in the field alone.
  DifferingRows(before, Shot("chosen.png"), &top, &bottom);
  EXPECT_GE(top, kColourTop);
  EXPECT_LE(bottom, kColourBottom);
  // The second select's list opened, and Escape put the page back.
  EXPECT_GT(DifferingPixels(Shot("next.png"), Shot("second-open.png")), 100);
  EXPECT_EQ(DifferingPixels(Shot("next.png"), Shot("closed.png")), 0);
  ExpectGolden("open.png", "select_open_240x320.png");
  ExpectGolden("chosen.png", "select_chosen_240x320.png");
  ExpectGolden("closed.png", "select_closed_240x320.png");

  // The next start: the chosen option, from the side file the first run
  // wrote.
  ASSERT_TRUE(fs::exists(HostPath("\\eBooks\\order.qvr")));
  ASSERT_EQ(RunToEnd({"\\eBooks\\order.corv"}, ShotLine("restored.png") + "quit\n", &output), 0)
      << output;
  DifferingRows(before, Shot("restored.png"), &top, &bottom);
  EXPECT_GE(top, kColourTop) << "the choice was not restored";
  EXPECT_LE(bottom, kColourBottom);
  ExpectGolden("restored.png", "select_restored_240x320.png");
  // Without the side file the markup's option shows.
  fs::remove(HostPath("\\eBooks\\order.qvr"));
  ASSERT_EQ(RunToEnd({"\\eBooks\\order.corv"}, ShotLine("markup.png") + "quit\n", &output), 0)
      << output;
  EXPECT_EQ(DifferingPixels(before, Shot("markup.png")), 0);
  EXPECT_EQ(output.find("ERROR"), std::string::npos) << output;
}

// A choice runs the select's ONCHANGE, which reads the select's members
// by its name; a cancelled list runs nothing.
TEST_F(SelectProgram, ChoiceRunsTheChangeScript) {
  WriteHostFile("\\My Documents\\change.html",
                "<html><head><title>Change</title></head><body><form name=\"f\"><select name=\"s\" "
                "onchange=\"t.value = s.value + ' ' + s.selectedIndex\"><option value=\"a\">first</option>"
                "<option value=\"b\">second</option></select><br><input name=\"t\" value=\"none\"></form>"
                "</body></html>");
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\change.html"},
                     ShotLine("start.png") + "tap 122 38\nsettle\nkey escape\nsettle\n" +
                         ShotLine("cancelled.png") + "tap 122 38\nsettle\nkey down\nkey return\nsettle\n" +
                         ShotLine("changed.png") + "quit\n",
                     &output),
            0)
      << output;
  // The field under the select (rows 49-69) shows "b 1" only after the
  // choice.
  EXPECT_EQ(DifferingPixels(Shot("start.png"), Shot("cancelled.png"), 49, 69), 0);
  EXPECT_GT(DifferingPixels(Shot("start.png"), Shot("changed.png"), 49, 69), 20) << output;
  ExpectGolden("changed.png", "select_change_script_240x320.png");
}

TEST_F(SelectProgram, QuerySelectPicksAHeadword) {
  ASSERT_TRUE(MakeBook("<html><head><title>Words</title></head><body><h3>Look up</h3><form name=\"w\">Word: "
                       "<select name=\"word\" src=\"sql:select * from words where orth like 'a%'\"/></form>"
                       "<p>Pick a word that begins with a.</p></body></html>",
                       "words", "ant\napple\naxe\nbee\ncat\n"));
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\words.corv"},
                     ShotLine("words.png") + kTapWordArrow + ShotLine("list.png") +
                         "key down\nkey return\n" + ShotLine("picked.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture before = Shot("words.png");
  int top = 0, bottom = 0;
  DifferingRows(before, Shot("list.png"), &top, &bottom);
  EXPECT_EQ(top, kWordBottom) << "the headwords did not open below the select";
  DifferingRows(before, Shot("picked.png"), &top, &bottom);
  EXPECT_GE(top, kWordTop);
  EXPECT_LE(bottom, kWordBottom);
  ExpectGolden("list.png", "select_headwords_240x320.png");
  ExpectGolden("picked.png", "select_headword_picked_240x320.png");
}

}  // namespace
