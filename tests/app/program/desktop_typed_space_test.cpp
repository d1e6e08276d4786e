// A space typed on the desktop's keyboard reaches a form's text field as the
// Space key does: the window reports it as that key (the device's Space has
// a meaning of its own), and so does the input file's `type`. Caught: the
// input file typed it as a character alone, which the page's field never
// got ("a b" showed "ab").
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_typed_space_test {

using namespace programtest;

using DesktopTypedSpace = ProgramTest;

TEST_F(DesktopTypedSpace, ATypedSpaceFillsAFormFieldAsTheSpaceKeyDoes) {
  WriteCorvBook("\\eBooks\\form.corv",
                "<html><body><form action=\"#\"><p>Name: <input type=\"text\" name=\"who\" size=\"12\"></p>"
                "</form></body></html>",
                "Form");
  // The field's place with the built-in font on the default screen.
  const std::string field = "settle\ntap 130 44\nsettle\n";
  ASSERT_TRUE(Runs({"\\eBooks\\form.corv"}, field + "type a b\nsettle\n" + ShotLine("typed.png") + "quit\n"));
  ASSERT_TRUE(Runs({"\\eBooks\\form.corv"}, field + "key escape\nsettle\n" + ShotLine("empty.png") + "quit\n"));
  ASSERT_TRUE(Runs({"\\eBooks\\form.corv"},
                   field + "type a\nkey space\ntype b\nsettle\n" + ShotLine("keyed.png") + "quit\n"));
  const testpng::Picture keyed = Shot("keyed.png");
  ASSERT_GT(keyed.width, 0);
  ASSERT_GT(DifferingPixels(keyed, Shot("empty.png"), kPageTop, kPageBottom), 0) << "the field took nothing";
  EXPECT_EQ(DifferingPixels(keyed, Shot("typed.png"), kPageTop, kPageBottom), 0) << "the typed space was lost";
}

}  // namespace desktop_typed_space_test
