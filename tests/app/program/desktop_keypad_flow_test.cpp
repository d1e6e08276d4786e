// The desktop's keypad in the reader's SDL2 window (an Xvfb of the test's
// own, whose Num Lock starts off): with Num Lock off its digit keys are the
// page and arrow keys printed beneath the digits, as everywhere on the
// desktop, so 3 (Page Down) and 9 (Page Up) turn the pages. A missing tool
// fails the test; `make test` installs them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/testing/files.h"
#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/xvfb_server.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_keypad_flow_test {

using namespace desktopsession;

using DesktopKeypad = WindowedReaderTest;

TEST_F(DesktopKeypad, WithNumLockOffTheDigitKeysTurnThePages) {
  ASSERT_NO_FATAL_FAILURE(RequireTools({"xdotool"}));
  // The page the device's own page keys reach, two pages on and one back,
  // as the headless reader keeps it.
  ASSERT_TRUE(programtest::Runs({"\\eBooks\\sample.corv"}, "settle\nkey next\nsettle\nkey next\nsettle\nkey prior\nsettle\nquit\n"));
  const uint32_t reached = SavedSamplePosition();
  ASSERT_GT(reached, 0u);
  // A fresh root: the book opens on its first page again.
  devtest::UseFreshDeviceRoot();
  ASSERT_TRUE(programtest::PrepareRoot());

  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(StartReader());
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the first page painted
  // Two pages on by KP_Next (3), one back by KP_Prior (9).
  const std::string xdotool = "DISPLAY=" + display() + " timeout 60 xdotool ";
  Shell(xdotool + "windowfocus --sync " + window_ + " key --delay 400 KP_Next KP_Next KP_Prior");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  CloseWindow();
  EXPECT_EQ(SavedSamplePosition(), reached) << "the keypad's page keys did not turn the pages";
}

}  // namespace desktop_keypad_flow_test
