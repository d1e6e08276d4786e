// The message pop-ups in the real program: a sample book whose links run a
// script's alert, display_tip and flash_message, tapped one after the
// other. The alert's tip is centred on the client area, the hint's has its
// corner at the tap, a key takes a tip away without a trace, and the flash
// message is gone again by the next shot after keeping the program a
// second.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/app/program/program_runner.h"

namespace {

using namespace programtest;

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

std::string ShotLine(const std::string& name) { return "shot " + WorkPath(name) + "\n"; }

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
  // Runs the input; the run's wall time in milliseconds.
  long long Run(const std::string& input) {
    std::string output;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, input, &output), 0) << output;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  }
};

TEST_F(TipsFlow, AlertHintAndFlashMessageShowAndGo) {
  const std::string tap = "tap " + std::to_string(kLinkX) + " ";
  Run("wait 500\n" + ShotLine("page.png") +                                          //
      tap + std::to_string(kAlertY) + "\nwait 300\n" + ShotLine("alert.png") +       //
      "key return\nwait 300\n" + ShotLine("after_alert.png") +                       //
      tap + std::to_string(kHintY) + "\nwait 300\n" + ShotLine("hint.png") +         //
      "key return\nwait 300\n" + ShotLine("after_hint.png") +                        //
      tap + std::to_string(kFlashY) + "\nwait 300\n" + ShotLine("flash.png") + "quit\n");
  const testpng::Picture page = Shot("page.png"), alert = Shot("alert.png"), afterAlert = Shot("after_alert.png"),
                         hint = Shot("hint.png"), afterHint = Shot("after_hint.png"), flash = Shot("flash.png");
  ASSERT_GT(page.width, 0);
  ASSERT_GT(flash.width, 0);
  EXPECT_TRUE(YellowBox(page).Empty());

  // The alert: a yellow tip in a black frame, centred across the screen and
  // in the client area below the caption.
  const Box a = YellowBox(alert);
  ASSERT_FALSE(a.Empty());
  EXPECT_NEAR((a.left + a.right) / 2.0, alert.width / 2.0, 1.5);
  EXPECT_NEAR((a.top + a.bottom) / 2.0, (kCaptionBottom + alert.height) / 2.0, 2.5);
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
  const std::string tail = "wait 300\n" + ShotLine("end.png") + "quit\n";
  const long long without = Run("wait 300\n" + tail);
  const long long with = Run("wait 300\ntap " + std::to_string(kLinkX) + " " + std::to_string(kFlashY) + "\n" + tail);
  EXPECT_GE(with - without, 1000) << with << " against " << without;
  EXPECT_TRUE(YellowBox(Shot("end.png")).Empty());
}

}  // namespace
