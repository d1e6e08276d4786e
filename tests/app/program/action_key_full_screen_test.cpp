// The action key (Enter, the jog wheel's press) while reading, in the whole
// program: with "Toggle fullscreen with action button" ticked (a fresh
// root's setting) it switches full screen on and off again; unticked it
// leaves the screen as it is.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/settings_edit.h"

namespace actionkey {

using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";

void SetActionKeyTogglesFullScreen(bool on) {
  ChangeSettings([on](GlobalSettingsFile& settings) { return settings.SetWord272(on ? 1 : 0); });
}

class ActionKeyFullScreen : public ProgramTest {
 protected:
  // The page, after one press and after a second.
  void PressTwice(std::string* output) {
    ASSERT_EQ(RunToEnd({kSample}, "settle\n" + ShotLine("page.png") + "key return\nsettle\n" + ShotLine("once.png") +
                                      "key return\nsettle\n" + ShotLine("twice.png") + "quit\n",
                       output),
              0)
        << *output;
  }
};

TEST_F(ActionKeyFullScreen, TheActionKeyTogglesFullScreenWhenTheOptionIsTicked) {
  std::string output;
  ASSERT_NO_FATAL_FAILURE(PressTwice(&output));
  const testpng::Picture page = Shot("page.png");
  const testpng::Picture once = Shot("once.png");
  const testpng::Picture twice = Shot("twice.png");
  ASSERT_EQ(page.width, 240) << output;
  // Full screen: the title bar and the soft-key bar give their rows to the
  // page.
  EXPECT_GT(DifferingPixels(page, once, 0, kPageTop), 500) << "the title bar did not go";
  EXPECT_GT(DifferingPixels(page, once, kPageBottom, 320), 500) << "the soft-key bar did not go";
  EXPECT_EQ(DifferingPixels(page, twice), 0) << "a second press did not bring the bars back";
}

TEST_F(ActionKeyFullScreen, UntickedTheActionKeyLeavesTheScreen) {
  ASSERT_NO_FATAL_FAILURE(SetActionKeyTogglesFullScreen(false));
  std::string output;
  ASSERT_NO_FATAL_FAILURE(PressTwice(&output));
  const testpng::Picture page = Shot("page.png");
  ASSERT_EQ(page.width, 240) << output;
  EXPECT_EQ(DifferingPixels(page, Shot("once.png")), 0);
  EXPECT_EQ(DifferingPixels(page, Shot("twice.png")), 0);
}

}  // namespace actionkey
