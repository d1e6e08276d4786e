// The reading view when the screen turns, in the program's own window set:
// a display that turns itself resizes the main window, whose page is then
// laid out across the turned screen; a page turned in software is laid out
// in the swapped size of the window, also when the window's size changes
// while it is turned (the input panel comes up).
#include <gtest/gtest.h>

#include "app/environment/app_environment.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/profile.h"
#include "platform/windows/window_positions.h"
#include "tests/app/real_frame_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace display_turn_test {

namespace {

constexpr char16_t kBook[] = u"\\eBooks\\turn.corv";

class DisplayTurnTest : public apptest::RealFrameFixture {
 protected:
  void StartOn(int major, int minor) {
    devtest::DeviceProfile profile = devtest::Profile();
    profile.osMajorVersion = static_cast<DWORD>(major);
    profile.osMinorVersion = static_cast<DWORD>(minor);
    devtest::SetProfile(profile);
    RealFrameFixture::SetUp();
    std::vector<uint32_t> none;
    ASSERT_TRUE(apptest::WriteMarkupBook(kBook, apptest::GuideBookMarkup(20, {}, &none), "Turn"));
    Start(kBook);
    ASSERT_EQ(ShownBook(), kBook);
  }
  void SetUp() override {}
  Rect ViewRect() {
    Rect rect;
    EXPECT_TRUE(view->GetViewRect(&rect));
    return rect;
  }
  Size Client() {
    RECT client{};
    GetClientRect(window, &client);
    return Size{client.right - client.left, client.bottom - client.top};
  }
};

TEST_F(DisplayTurnTest, ADisplayThatTurnsItselfResizesTheWindowAndThePage) {
  StartOn(5, 1);
  const Rect upright = ViewRect();
  const Size client = Client();
  ASSERT_EQ(client.width, 240);
  Run(77);  // a quarter turn, by the display
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
  EXPECT_EQ(Client().width, 320) << "the window fills the turned screen";
  EXPECT_EQ(Client().height, client.height - 80);
  const Rect turned = ViewRect();
  EXPECT_EQ(turned.width, 320) << "the page is laid out across the turned screen";
  EXPECT_EQ(turned.height, upright.height - 80);
  Run(75);  // upright again
  EXPECT_EQ(Client().width, 240);
  EXPECT_EQ(ViewRect().width, upright.width);
  EXPECT_EQ(ViewRect().height, upright.height);
}

TEST_F(DisplayTurnTest, APageTurnedInSoftwareIsLaidOutInTheSwappedSize) {
  StartOn(4, 20);  // a platform that cannot turn its display
  const Rect upright = ViewRect();
  // The input panel takes its room from the page.
  ShowInputPanel(true);
  devtest::PumpMessages();
  const Rect uprightAbovePanel = ViewRect();
  ASSERT_LT(uprightAbovePanel.height, upright.height);
  ShowInputPanel(false);
  devtest::PumpMessages();
  // The reading-position bar docks along the bottom of the turned page as
  // of the upright one.
  const int32_t bar = controller->GetProgressBarItem();
  for (uint32_t command : {77u, 78u}) {  // the two quarter turns
    SCOPED_TRACE(command);
    Run(command);
    EXPECT_EQ(Client().width, 240) << "the window keeps its size";
    Rect turned = ViewRect();
    EXPECT_EQ(turned.width, upright.height + bar);
    EXPECT_EQ(turned.height, upright.width - bar);
    // The window's size changes while the page is turned: the page follows
    // it, still turned.
    ShowInputPanel(true);
    devtest::PumpMessages();
    turned = ViewRect();
    EXPECT_EQ(turned.width, uprightAbovePanel.height + bar);
    EXPECT_EQ(turned.height, uprightAbovePanel.width - bar);
    ShowInputPanel(false);
    devtest::PumpMessages();
    Run(75);
    EXPECT_EQ(ViewRect().width, upright.width);
    EXPECT_EQ(ViewRect().height, upright.height);
  }
  Run(76);  // the half turn keeps the size
  EXPECT_EQ(ViewRect().width, upright.width);
  EXPECT_EQ(ViewRect().height, upright.height);
}

}  // namespace

}  // namespace display_turn_test
