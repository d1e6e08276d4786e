// Text fields the page makes hard in the reader's program, headless: a
// field whose value is 100,000 characters long opens, shows and quits in
// the time a short page takes a loaded machine (its scrolling to the caret
// does not measure every prefix of the value), and a field whose SIZE is
// 300,000,000 characters is drawn without an integer overflow (the
// sanitizer build reports one as "runtime error:").
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

using LongFieldProgram = ProgramTest;

TEST_F(LongFieldProgram, AHundredThousandCharacterValueOpensInLinearTime) {
  WriteHostFile("\\My Documents\\long.html", "<html><head><title>Long</title></head><body><form>"
                                             "<input name=\"t\" value=\"" +
                                                 std::string(100000, 'x') + "\"></form><p>Below.</p></body></html>");
  Program program({"\\My Documents\\long.html"}, "shot " + WorkPath("long.png") + "\nquit\n");
  ASSERT_TRUE(program.started());
  // A page like it takes a few seconds here; measuring every prefix took
  // minutes.
  EXPECT_EQ(program.Wait(std::chrono::seconds(60)), 0) << program.Output().substr(0, 4000);
  EXPECT_GT(InkPixels(Shot("long.png"), kPageTop, kPageBottom), 100) << "the page was not shown";
}

TEST_F(LongFieldProgram, AHugeSizeIsHeldBeforeTheWidthIsWorkedOut) {
  WriteHostFile("\\My Documents\\wide.html", "<html><head><title>Wide</title></head><body><form>"
                                             "<input name=\"t\" size=\"300000000\"></form><p>Below.</p></body></html>");
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\wide.html"}, "shot " + WorkPath("wide.png") + "\nquit\n", &output), 0)
      << output.substr(0, 4000);
  EXPECT_EQ(output.find("runtime error:"), std::string::npos) << output.substr(0, 4000);
  EXPECT_GT(InkPixels(Shot("wide.png"), kPageTop, kPageBottom), 100) << "the page was not shown";
}

}  // namespace
