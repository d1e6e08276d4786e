// What a form sends, as the reader's program shows it: a book's form
// submits to a script page of the same book, which writes the query it was
// opened with into its title, and the title bar (read from the state dump)
// shows it. The controls are tapped and typed into as a person does: which
// controls are sent and which are not, escaping, an action that has a query
// already, a field's length limit and its editing keys, a box released
// outside itself, radio buttons of one name, Reset, and a text size
// changed and back.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/form_echo_book.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace form_submission_program_test {

namespace {

using namespace programtest;
using namespace formecho;

// Places of the every-kind form at 240x320 with the built-in font: the two
// boxes of its third line and the two radio buttons of its fourth.
constexpr char kTapFirstBox[] = "tap 28 83\n";
constexpr char kTapSecondBox[] = "tap 50 83\n";
constexpr char kTapFirstRadio[] = "tap 28 99\n";
constexpr char kTapSecondRadio[] = "tap 50 99\n";

// Every kind of input: a text field, an unticked and a ticked box (no
// value: an empty one is sent), two radio buttons of one name, a button,
// an image, a file and an unknown input (no control), a hidden field, a
// text area (no control) and a select.
constexpr char kEveryKind[] =
    "<input name=\"t\" value=\"abc\"><br>"
    "<input type=\"checkbox\" name=\"cb\"> <input type=\"checkbox\" name=\"on\" checked><br>"
    "<input type=\"radio\" name=\"r\" value=\"1\"> <input type=\"radio\" name=\"r\" value=\"2\"><br>"
    "<input type=\"button\" name=\"b\"> <input type=\"image\" name=\"img\"> <input type=\"file\" name=\"file\"> "
    "<input type=\"nonsense\" name=\"odd\"> <input type=\"hidden\" name=\"h\" value=\"v\"> "
    "<textarea name=\"ta\">inside</textarea> "
    "<select name=\"sel\"><option>one</option><option value=\"2\">two</option></select>";

struct SubmitCase {
  const char* name;
  std::string controls;
  std::string actionQuery;  // appended to the action
  std::string input;        // what the person does before Submit
  std::string title;        // the echo page's title as the dump shows it ("&&" is one '&'; a
                            // title of "Q " alone reads "Q")
};

using FormSubmissionProgram = ProgramTest;

TEST_F(FormSubmissionProgram, TheEchoPageShowsTheQueryOfTheSuccessfulControls) {
  const SubmitCase cases[] = {
      {"as the markup sets them", kEveryKind, "", "", "Q t=abc&&on=&&h=v&&sel=one"},
      // Each radio button of a name is an entry of its own: ticking the
      // second leaves the first ticked.
      {"typed and ticked", kEveryKind, "",
       std::string(kTapField) + "type xy\n" + kTapFirstBox + kTapSecondBox + kTapFirstRadio + kTapSecondRadio,
       "Q t=abcxy&&cb=&&r=1&&r=2&&h=v&&sel=one"},
      // Pressed on the box and released beside it: no change.
      {"released outside the box", kEveryKind, "", "drag 28 83 120 83\n", "Q t=abc&&on=&&h=v&&sel=one"},
      {"reset", kEveryKind, "", std::string(kTapField) + "type !\n" + kTapSecondBox + kTapFirstRadio + kTapReset,
       "Q t=abc&&on=&&h=v&&sel=one"},
      {"escaped values", "<input name=\"a\" value=\"x y\"><br><input name=\"b\" value=\"\xC3\xA9\">", "", "",
       "Q a=x%20y&&b=%E9"},
      {"reserved characters typed", "<input name=\"a\">", "", std::string(kTapField) + "type &=+/\xC5\x92\n",
       "Q a=%26%3D%2B%2F\xC5\x92"},
      {"an action with a query", "<input type=\"checkbox\" name=\"c\" value=\"1\" checked>", "?s=1", "",
       "Q s=1&&c=1"},
      {"nothing to send", "<input type=\"checkbox\" name=\"c\" value=\"1\">", "", "", "Q"},
      {"a nameless control", "<input value=\"v\">", "", "", "Q =v"},
      // A fourth character is refused; Backspace at the start changes
      // nothing (and does not leave the page); Delete there takes the first.
      {"a field's limit and its keys", "<input name=\"a\" maxlength=\"3\">", "",
       std::string(kTapField) + "type abcd\nkey left\nkey left\nkey left\nkey back\nkey 0x2E\n", "Q a=bc"},
  };
  for (const SubmitCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFormBook(c.controls, c.actionQuery);
    std::string formTitle;
    EXPECT_EQ(SubmittedTitle(c.input, &formTitle), c.title + " - Corvelline Reader");
    EXPECT_EQ(formTitle, kFormPageTitle) << "the form page was left";
  }
}

// A larger text size lays the form out again with larger controls; the
// typed value outlives it and the size back, and is what the form sends.
TEST_F(FormSubmissionProgram, ATypedValueOutlivesATextSizeChange) {
  WriteFormBook(kEveryKind, "");
  // A tap beside Reset takes the focus from the field, so
  // that '4' and '-' size the text instead of being typed.
  std::string formTitle;
  EXPECT_EQ(SubmittedTitle(std::string(kTapField) + "type xy\ntap 200 41\n" + ShotLine("typed.png") + "type 4\n" +
                               ShotLine("larger.png") + "type -\n" + ShotLine("back.png"),
                           &formTitle),
            "Q t=abcxy&&on=&&h=v&&sel=one - Corvelline Reader");
  EXPECT_EQ(formTitle, kFormPageTitle);
  const testpng::Picture typed = Shot("typed.png");
  EXPECT_GT(DifferingPixels(typed, Shot("larger.png"), kPageTop, kPageBottom), 1000) << "the size did not change";
  EXPECT_EQ(DifferingPixels(typed, Shot("back.png"), kPageTop, kPageBottom), 0) << "the form is not as it was";
}

}  // namespace
}  // namespace form_submission_program_test
