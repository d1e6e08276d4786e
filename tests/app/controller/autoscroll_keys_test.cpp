// The keys while the page scrolls by itself, over the program's own window
// set: the display manager reads its own entry of the key records, so Up
// and the right key make the scrolling faster, Down and the left key
// slower, and any other key stops it.
#include <gtest/gtest.h>

#include "platform/input/virtual_keys.h"
#include "platform/testing/input.h"
#include "platform/testing/ui.h"
#include "tests/app/real_frame_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace autoscroll_keys_test {

using apptest::RealFrameFixture;

namespace {

constexpr const char16_t* kBook = u"\\eBooks\\scrolled.corv";

class AutoscrollKeysTest : public RealFrameFixture {
 protected:
  void StartScrolling() {
    std::vector<uint32_t> none;
    ASSERT_TRUE(apptest::WriteMarkupBook(kBook, apptest::GuideBookMarkup(30, {}, &none), "Scrolled"));
    Start(kBook);
    ASSERT_EQ(ShownBook(), kBook);
    Run(79);
    ASSERT_TRUE(view->displayManager().IsAutoscrollActive());
  }
  void Press(UINT key) {
    devtest::PressKey(key);
    devtest::PumpMessages();
  }
};

}  // namespace

TEST_F(AutoscrollKeysTest, UpAndDownChangeTheSpeedOtherKeysStop) {
  StartScrolling();
  DisplayManager& display = view->displayManager();
  const uint32_t position = static_cast<uint32_t>(Page().start);
  ASSERT_EQ(display.AutoscrollDelay(), 50);
  ASSERT_EQ(display.AutoscrollStep(), 1);
  // Faster: a delay of 2 or more halves (at least by 1).
  Press(VK_UP);
  EXPECT_EQ(display.AutoscrollDelay(), 25);
  Press(VK_RIGHT);
  EXPECT_EQ(display.AutoscrollDelay(), 13);
  // Slower: with a step below 2 the delay grows by half.
  Press(VK_DOWN);
  EXPECT_EQ(display.AutoscrollDelay(), 19);
  Press(VK_LEFT);
  EXPECT_EQ(display.AutoscrollDelay(), 28);
  EXPECT_EQ(display.AutoscrollStep(), 1);
  EXPECT_TRUE(display.IsAutoscrollActive());
  // The keys changed the speed, not the page.
  EXPECT_EQ(static_cast<uint32_t>(Page().start), position);
  // Any other key stops the scrolling.
  Press(VK_RETURN);
  EXPECT_FALSE(display.IsAutoscrolling());
}

}  // namespace autoscroll_keys_test
