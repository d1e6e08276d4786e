// Tab and Shift+Tab between a form's fields in the reader's program,
// headless: after a tap on a field, Tab moves the focus to the next control
// in TABINDEX order (controls with a tab index first, by their index, then
// the others in page order; TABINDEX -1 never), from the last back to the
// first, and Shift+Tab the other way. Letters typed after each step land in
// the field that has the focus, and the submission queued by the action key
// on the Send button carries them: the offline form log is read back.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

// Tab order: b (1), d (2), a (3), then Send (no index); c (-1) is skipped.
constexpr char kPage[] =
    "<html><head><title>Tabs</title></head><body><form name=\"f\" action=\"http://sync.example/t\">"
    "A <input name=\"a\" tabindex=\"3\" size=\"6\"><br>"
    "B <input name=\"b\" tabindex=\"1\" size=\"6\"><br>"
    "C <input name=\"c\" tabindex=\"-1\" size=\"6\"><br>"
    "D <input name=\"d\" tabindex=\"2\" size=\"6\"><br>"
    "<input type=\"submit\" value=\"Send\"></form><p>Below the form.</p></body></html>";
// Field D at 240x320 with the built-in font.
constexpr char kTapFieldD[] = "tap 68 97\n";

// A field as the log stores it: "name=value" in UTF-16 big-endian.
std::string Field(const std::string& text) {
  std::string bytes;
  for (char c : text) bytes += std::string(1, '\0') + c;
  return bytes;
}

using FormTabOrder = ProgramTest;

TEST_F(FormTabOrder, TabAndShiftTabWalkTheFieldsByTabIndexAndWrap) {
  WriteHostFile("\\My Documents\\tabs.html", kPage);
  // D, then Tab: a; Tab: Send; Tab wraps to b; Shift+Tab wraps back to
  // Send; Shift+Tab: a; Tab: Send, whose action key queues the form.
  const std::string input = std::string("settle\n") + kTapFieldD + "settle\nkey x\n" + ShotLine("d.png") +
                            "key tab\nsettle\nkey y\n" + ShotLine("a.png") + "key tab\nsettle\nkey tab\nsettle\n"
                            "key z\nkey shift+tab\nsettle\nkey shift+tab\nsettle\nkey q\nkey tab\nsettle\n"
                            "key return\n" + ShotLine("queued.png") + "key return\nsettle\nquit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\tabs.html"}, input, &output), 0) << output;
  const std::string log = ReadHostFile("\\Windows\\tessalyn.qvl");
  ASSERT_NE(log.find(Field("d=")), std::string::npos) << "nothing was queued";
  for (const char* field : {"a=yq", "b=z", "d=x"}) EXPECT_NE(log.find(Field(field)), std::string::npos) << field;
  EXPECT_NE(log.find(Field("c=")), std::string::npos);
  EXPECT_EQ(log.find(Field("c=") + std::string(1, '\0') + "z"), std::string::npos) << "the skipped field took keys";
  // The page did not turn: the form is on the screen throughout.
  EXPECT_EQ(DifferingPixels(Shot("d.png"), Shot("a.png"), 0, kPageTop), 0);
}

// Without a focused field Tab still pages through the text (a page of
// links and no form keeps its keys).
TEST_F(FormTabOrder, AStepFromTheLastLinkOfAPageWithoutFieldsTurnsThePage) {
  std::string page = "<html><head><title>Long</title></head><body>";
  for (int i = 0; i < 60; ++i) page += "<p>Line " + std::to_string(i) + " of a long page.</p>";
  WriteHostFile("\\My Documents\\long.html", page + "</body></html>");
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\long.html"},
                     ShotLine("first.png") + "key tab\n" + ShotLine("second.png") + "quit\n",
                     &output),
            0)
      << output;
  EXPECT_GT(DifferingPixels(Shot("first.png"), Shot("second.png"), kPageTop, kPageBottom), 200);
}

}  // namespace
