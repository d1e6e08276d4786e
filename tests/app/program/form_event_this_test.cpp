// The "this" of a form control's event script, in the whole program: the
// control itself, whose members the script reads (a check box's "checked",
// a select's "selectedIndex"). The event's text runs as a function called
// by name from the scope that holds it; the call must keep the run's
// this-value (the control) rather than take that scope as "this", which
// made `this.checked` fail with the error box while the bare name worked.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

namespace form_event_this_test {
namespace {

using namespace programtest;

std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

using FormEventThis = ProgramTest;

// Each control's script turns to the page its member names (page 3: the
// box checked, the select's second row chosen); the way it reads the
// member by its bare name does so already.
TEST_F(FormEventThis, AControlsEventSeesTheControlAsThis) {
  const struct {
    const char* name;
    const char* control;
    const char* input;  // what the user does with it
  } cases[] = {
      {"check box", "<input type=\"checkbox\" name=\"c\" onclick=\"if (this.checked) document.goto_page(3);\"> box",
       "tap 27 40\nsettle\n"},
      {"select",
       "<select name=\"s\" onchange=\"document.goto_page(this.selectedIndex + 2);\"><option>zero</option>"
       "<option>one</option><option>two</option></select>",
       "tap 60 40\nsettle\nkey down\nkey return\nsettle\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string html = std::string("<html><head><title>Form</title></head><body><form name=\"f\">") + c.control +
                       "</form>";
    for (int i = 1; i <= 40; ++i) html += "<p>Paragraph " + std::to_string(i) + " tells of the boats at dusk.</p>";
    // Files of their own for each case, so that none opens at a place kept
    // from another: the page the script should turn to, by paging, and the
    // form's page.
    const std::string number = std::to_string(&c - cases);
    const std::string paged = "\\My Documents\\paged" + number + ".html";
    WriteHostFile(paged, html + "</body></html>");
    ASSERT_TRUE(Runs({paged}, "settle\nkey next\nkey next\nsettle\n" + ShotLine("third.png") + "quit\n"));
    const std::string form = "\\My Documents\\form" + number + ".html";
    WriteHostFile(form, html + "</body></html>");
    ASSERT_TRUE(Runs({form}, "settle\n" + std::string(c.input) + StateLine("after.txt") + ShotLine("after.png") + "quit\n"));
    const std::string after = ReadWorkFile("after.txt");
    EXPECT_EQ(WindowLine(after, "class", "TessalynMessageBox"), "") << "the script failed\n" << after;
    EXPECT_EQ(PageNumberDifference(Shot("after.png"), Shot("third.png")), 0) << "not on page 3";
  }
}

}  // namespace
}  // namespace form_event_this_test
