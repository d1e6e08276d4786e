// The message pop-ups in the real program: a sample book whose links run a
// script's alert, display_tip and flash_message, tapped one after the
// other. The alert's tip is centred on the client area, the hint's has its
// corner at the tap, a key takes a tip away without a trace, and the flash
// message is gone again by the next shot after keeping the program a
// second.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace tips_flow_test {
namespace {

using namespace programtest;
// A neighbour in the batch has a ShotLine of its own at file scope.
using programtest::ShotLine;

constexpr uint32_t kTipYellow = 0xFFFFCEu;  // RGB(255, 255, 200) on the 16-bit screen
constexpr int kCaptionBottom = 26;

const char kTipsPage[] =
    "<html><head><title>Tips</title></head><body>\n"
    "<p><a href=\"#\" onclick=\"window.alert('Saved'); return false;\">Alert link</a></p>\n"
    "<p><a href=\"#\" onclick=\"window.display_tip('A short hint',0); return false;\">Hint link</a></p>\n"
    "<p><a href=\"#\" onclick=\"window.flash_message('Done'); return false;\">Flash link</a></p>\n"
    "<p>Some text of the page below the links.</p>\n"
    "</body></html>\n";

// Where the three links are drawn with the built-in font.
constexpr int kLinkX = 40;
constexpr int kAlertY = 42;
constexpr int kHintY = 64;
constexpr int kFlashY = 86;

// The bounding box of the tip's yellow; empty when there is none.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};

Box YellowBox(const testpng::Picture& picture) {
  Box box;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.pixels[static_cast<size_t>(y) * picture.width + x] != kTipYellow) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

uint32_t PixelAt(const testpng::Picture& picture, int x, int y) {
  return picture.pixels[static_cast<size_t>(y) * picture.width + x];
}

class TipsFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string page = WorkPath("tips.html");
    std::ofstream(page, std::ios::binary) << kTipsPage;
    const std::string command = std::string(TESSALYN_DEVICEPREP) + " --sample '" + page + "' '" +
                                HostPath("") + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "deviceprep failed";
  }
  void Run(const std::string& input) {
    std::string output;
    EXPECT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, input, &output), 0) << output;
  }
};

TEST_F(TipsFlow, AlertHintAndFlashMessageShowAndGo) {
  const std::string tap = "tap " + std::to_string(kLinkX) + " ";
  Run(ShotLine("page.png") +                                          //
      tap + std::to_string(kAlertY) + "\n" + ShotLine("alert.png") +  //
      "key return\n" + ShotLine("after_alert.png") +                  //
      tap + std::to_string(kHintY) + "\n" + ShotLine("hint.png") +    //
      "key return\n" + ShotLine("after_hint.png") +                   //
      tap + std::to_string(kFlashY) + "\n" + ShotLine("flash.png") + "quit\n");
  const testpng::Picture page = Shot("page.png"), alert = Shot("alert.png"), afterAlert = Shot("after_alert.png"),
                         hint = Shot("hint.png"), afterHint = Shot("after_hint.png"), flash = Shot("flash.png");
  ASSERT_GT(page.width, 0);
  ASSERT_GT(flash.width, 0);
  EXPECT_TRUE(YellowBox(page).Empty());

  // The alert: a yellow tip in a black frame, centred across the screen and
  // in the page's area (below the caption, above the reading-position bar).
  const Box a = YellowBox(alert);
  ASSERT_FALSE(a.Empty());
  EXPECT_NEAR((a.left + a.right) / 2.0, alert.width / 2.0, 1.5);
  EXPECT_NEAR((a.top + a.bottom) / 2.0, (kCaptionBottom + kPageBottom - kPositionBarHeight) / 2.0, 2.5);
  EXPECT_EQ(PixelAt(alert, a.left - 1, (a.top + a.bottom) / 2), 0u);
  EXPECT_EQ(PixelAt(alert, a.right + 1, (a.top + a.bottom) / 2), 0u);
  EXPECT_GT(DifferingPixels(page, alert), 0);
  // A key takes it away and leaves the page as it was.
  EXPECT_EQ(DifferingPixels(page, afterAlert), 0);

  // The hint: its frame's corner at the tap, inside the screen.
  const Box h = YellowBox(hint);
  ASSERT_FALSE(h.Empty());
  EXPECT_EQ(h.left - 1, kLinkX);
  EXPECT_EQ(h.top - 1, kHintY);
  EXPECT_LT(h.right, hint.width);
  EXPECT_LT(h.bottom, hint.height);
  EXPECT_EQ(DifferingPixels(page, afterHint), 0);

  // The flash message has come and gone.
  EXPECT_TRUE(YellowBox(flash).Empty());
  EXPECT_EQ(DifferingPixels(page, flash), 0);
}

TEST_F(TipsFlow, TheFlashMessageKeepsTheProgramASecond) {
  // The shots before and after the tap are written a second apart at the
  // least: the program holds the message for that long before it reads the
  // next input. A tap beside the links costs no such second.
  const std::string flash = "tap " + std::to_string(kLinkX) + " " + std::to_string(kFlashY) + "\n";
  Run(ShotLine("before.png") + flash + ShotLine("after.png") + "tap 200 250\n" +
      ShotLine("plain.png") + "quit\n");
  const auto when = [](const std::string& name) { return std::filesystem::last_write_time(WorkPath(name)); };
  const auto held = std::chrono::duration_cast<std::chrono::milliseconds>(when("after.png") - when("before.png"));
  const auto plain = std::chrono::duration_cast<std::chrono::milliseconds>(when("plain.png") - when("after.png"));
  // Each interval also holds a tap's handling and a shot's writing, which a
  // loaded machine can stretch by tens of milliseconds either way; a tap that
  // held the program too would make the two intervals about equal.
  EXPECT_GE(held.count(), 1000);
  EXPECT_LT(plain.count(), held.count() - 500) << held.count() << " against " << plain.count();
  EXPECT_TRUE(YellowBox(Shot("after.png")).Empty());
  EXPECT_EQ(DifferingPixels(Shot("before.png"), Shot("after.png")), 0);
}

// A selection, then "Add link" from the selection menu: the hint shows in a
// tip with its corner where the selection ended (kept inside the screen),
// and the program ends
// cleanly with the tip still open.
TEST_F(TipsFlow, AddLinkShowsItsHintAtTheSelection) {
  constexpr int kMenuAddLinkX = 120, kMenuAddLinkY = 265;  // the menu's last item
  Run("settle\ndrag 20 108 90 130\n" + ShotLine("menu.png") + "tap " + std::to_string(kMenuAddLinkX) +
      " " + std::to_string(kMenuAddLinkY) + "\n" + ShotLine("hint.png") + "quit\n");
  const testpng::Picture hint = Shot("hint.png");
  ASSERT_GT(hint.width, 0);
  const Box h = YellowBox(hint);
  ASSERT_FALSE(h.Empty());
  // Its corner at the pen's last point, pushed back left inside the screen.
  EXPECT_EQ(h.top - 1, 130);
  EXPECT_LE(h.left - 1, 90);
  EXPECT_EQ(h.right + 2, hint.width);
}

}  // namespace
}  // namespace tips_flow_test
