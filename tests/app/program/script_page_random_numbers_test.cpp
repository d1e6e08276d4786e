// Math.random on a script page, in the whole program: a page that draws
// numbers to vary what it writes (a quiz's order, a tip of the day) must not
// draw the same number again and again. When the generator stepped its
// state by its seeding mix (xors with rotated copies of itself, a linear map
// whose eleventh power is zero on 32 bits), every state landed on the same
// fixed point (0x17DB56F3, 0.0932 as Math.random reads it) within eleven
// draws, whatever the seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/form_echo_book.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

namespace script_page_random_numbers_test {
namespace {

using namespace programtest;

// \eBooks\dice.corv: its first line links to the page "dice", which draws
// 40 numbers and puts into its title how often the last 20 differed from
// the number before them.
void WriteDiceBook() {
  const std::string page =
      "<%@Language=Javascript%><% var last = -1; var changes = 0; for (var i = 0; i < 40; i++) "
      "{ var r = Math.random(); if (i >= 20 && r != last) changes++; last = r; } %>"
      "<html><head><title>Changes <%= changes %></title></head><body><p>Drawn.</p></body></html>";
  std::string text = "<p>Pages</p><p><a href=\"\\eBooks\\dice.corv\\dice\">Open the page</a></p><!--";
  const std::vector<testbuild::ScriptPageLink> links = {
      {"dice", static_cast<uint32_t>(text.size()), static_cast<uint32_t>(page.size())}};
  text += page + "-->";
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\dice.corv", testbuild::ScriptBook(text, {}, links, 65001)));
}

using ScriptPageRandomNumbers = ProgramTest;

// Twenty draws of a double in [0, 1) that never repeat the one before
// (two equal ones in a row would be a chance of about 20 in 2^32).
TEST_F(ScriptPageRandomNumbers, LaterDrawsStillVary) {
  WriteDiceBook();
  ASSERT_TRUE(Runs({"\\eBooks\\dice.corv"}, "settle\ntap 40 58\nsettle\nstate " + WorkPath("page.txt") + "\nquit\n"));
  EXPECT_EQ(formecho::MainTitle(ReadWorkFile("page.txt")), "Changes 20 - Corvelline Reader");
}

}  // namespace
}  // namespace script_page_random_numbers_test
