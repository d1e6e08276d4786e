// A form's text field with a maximum length (MAXLENGTH) that has room for
// one more unit only: a character beyond the first plane (two UTF-16 units)
// typed there is refused whole. Caught: the field kept its first half, a
// lone surrogate, which Backspace then took alone.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace form_field_length_limit_test {

using namespace programtest;

using FormFieldLengthLimit = ProgramTest;

TEST_F(FormFieldLengthLimit, ACharacterOfTwoUnitsIsRefusedWholeWhenOnlyOneFits) {
  WriteCorvBook("\\eBooks\\form.corv",
                "<html><body><form action=\"#\"><p>Name: <input type=\"text\" name=\"who\" size=\"12\" "
                "maxlength=\"3\"></p></form></body></html>",
                "Form");
  // The field's place with the built-in font on the default screen.
  const std::string field = "settle\ntap 130 44\nsettle\n";
  const std::string clef = "\xF0\x9D\x84\x9E";
  // "ab" and a G clef that does not fit; Backspace takes the "b" and "c"
  // follows: the field shows "ac", as when those two were typed alone.
  ASSERT_TRUE(Runs({"\\eBooks\\form.corv"},
                   field + "type ab" + clef + "\nkey back\ntype c\nsettle\n" + ShotLine("refused.png") + "quit\n"));
  ASSERT_TRUE(Runs({"\\eBooks\\form.corv"}, field + "type ac\nsettle\n" + ShotLine("typed.png") + "quit\n"));
  // The clef fits when two units are free: "a", the clef, and nothing more.
  ASSERT_TRUE(Runs({"\\eBooks\\form.corv"},
                   field + "type a" + clef + "b\nsettle\n" + ShotLine("fitted.png") + "quit\n"));
  ASSERT_TRUE(Runs({"\\eBooks\\form.corv"}, field + "type a" + clef + "\nsettle\n" + ShotLine("clef.png") + "quit\n"));
  const testpng::Picture refused = Shot("refused.png");
  ASSERT_GT(refused.width, 0);
  EXPECT_EQ(DifferingPixels(refused, Shot("typed.png"), kPageTop, kPageBottom), 0) << "the field kept half the clef";
  EXPECT_EQ(DifferingPixels(Shot("fitted.png"), Shot("clef.png"), kPageTop, kPageBottom), 0)
      << "the clef did not fit in two free units";
}

}  // namespace form_field_length_limit_test
