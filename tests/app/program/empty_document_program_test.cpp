// Documents without text in the reader's program, headless: an empty HTML
// file and a file of white space alone open as an empty page, with no message
// over it ("Not enough memory", "Could not open").
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

struct EmptyPage {
  const char* name;
  const char* bytes;
};

using EmptyDocumentProgram = ProgramTestWithParam<EmptyPage>;

TEST_P(EmptyDocumentProgram, OpensAsAnEmptyPage) {
  WriteHostFile("\\My Documents\\empty.html", GetParam().bytes);
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\empty.html"}, "shot " + WorkPath("empty.png") + "\nquit\n", &output),
            0)
      << output.substr(0, 4000);
  const testpng::Picture shot = Shot("empty.png");
  ASSERT_EQ(shot.width, 240);
  EXPECT_EQ(InkPixels(shot, kPageTop, kPageBottom - kPositionBarHeight), 0) << "something is shown over the page";
}

INSTANTIATE_TEST_SUITE_P(Pages, EmptyDocumentProgram,
                         ::testing::Values(EmptyPage{"NoBytes", ""},
                                           EmptyPage{"WhiteSpaceOnly", "\n  \n\t\n"}),
                         [](const ::testing::TestParamInfo<EmptyPage>& info) { return info.param.name; });

}  // namespace
