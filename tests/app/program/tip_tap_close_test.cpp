// Tips from the passage menu close by a tap outside them, in the whole
// program: the look-up tip without a dictionary ("Do you have a dictionary
// ?!") goes at a tap beside it, and the Add-link hint goes at the drag that
// selects the link's target on the page, which then offers "Set link
// target".
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/program/program_fixture.h"

namespace tiptapclose {

using namespace programtest;

constexpr uint32_t kTipYellow = 0xFFFFCEu;  // RGB(255, 255, 200) on the 16-bit screen

int YellowPixels(const testpng::Picture& picture) {
  int count = 0;
  for (uint32_t pixel : picture.pixels) count += pixel == kTipYellow;
  return count;
}

// A passage of the sample dragged over: its menu opens where the stylus
// left, items 18 pixels apart ("Lookup" first, "Add link" eighth).
const std::string kSelect = "settle\ndrag 20 80 200 120\nsettle\n";
const std::string kLookup = "tap 150 129\nsettle\n";
const std::string kAddLink = "tap 150 255\nsettle\n";

using TipTapClose = ProgramTest;

TEST_F(TipTapClose, ATapBesideTheLookupTipClosesIt) {
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, kSelect + kLookup + ShotLine("tip.png") + "tap 120 50\nsettle\n" +
                                                    ShotLine("tapped.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture tip = Shot("tip.png");
  ASSERT_EQ(tip.width, 240) << output;
  ASSERT_GT(YellowPixels(tip), 2000) << "no tip";
  EXPECT_EQ(YellowPixels(Shot("tapped.png")), 0) << "the tip stayed";
}

TEST_F(TipTapClose, TheDragThatSelectsALinksTargetClosesTheAddLinkHint) {
  const std::string state = WorkPath("state.txt");
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, kSelect + kAddLink + ShotLine("hint.png") + "drag 20 40 120 60\nsettle\n" +
                                                    ShotLine("target.png") + "state " + state + "\nquit\n",
                     &output),
            0)
      << output;
  ASSERT_GT(YellowPixels(Shot("hint.png")), 1000) << "no hint\n" << output;
  EXPECT_EQ(YellowPixels(Shot("target.png")), 0) << "the hint stayed";
  std::ifstream in(state);
  const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(dump.find("text=\"Set link target\""), std::string::npos)
      << "the target's selection did not offer its menu:\n" << dump;
}

}  // namespace tiptapclose
