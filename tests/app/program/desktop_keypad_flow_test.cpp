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
using programtest::Program;

using DesktopKeypad = programtest::ProgramTest;

TEST_F(DesktopKeypad, WithNumLockOffTheDigitKeysTurnThePages) {
  ASSERT_NE(Shell("command -v xdotool"), "") << "xdotool is missing (make test installs it)";
  // The page the device's own page keys reach, two pages on and one back,
  // as the headless reader keeps it.
  ASSERT_TRUE(programtest::Runs({"\\eBooks\\sample.corv"}, "settle\nkey next\nsettle\nkey next\nsettle\nkey prior\nsettle\nquit\n"));
  const uint32_t reached = SavedSamplePosition();
  ASSERT_GT(reached, 0u);
  // A fresh root: the book opens on its first page again.
  devtest::UseFreshDeviceRoot();
  ASSERT_TRUE(programtest::PrepareRoot());

  testbuild::Xvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  Program reader({"\\eBooks\\sample.corv"}, WindowEnvironment(server.display(), {{"TESSALYN_SDL_SCALE", "1"}}));
  ASSERT_TRUE(reader.started());
  const std::string window = WindowOf(server.display(), reader.pid());
  ASSERT_NE(window, "") << "no window of the reader appeared";
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the first page painted
  // Two pages on by KP_Next (3), one back by KP_Prior (9).
  const std::string xdotool = "DISPLAY=" + server.display() + " timeout 60 xdotool ";
  Shell(xdotool + "windowfocus --sync " + window + " key --delay 400 KP_Next KP_Next KP_Prior");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  Shell(xdotool + "windowclose " + window);
  EXPECT_EQ(reader.Wait(std::chrono::seconds(60)), 0) << reader.Output();
  EXPECT_TRUE(reader.Clean()) << reader.Output();
  EXPECT_EQ(SavedSamplePosition(), reached) << "the keypad's page keys did not turn the pages";
}

}  // namespace desktop_keypad_flow_test
