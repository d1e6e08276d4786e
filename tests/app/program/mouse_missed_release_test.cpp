// The mouse in the reader's SDL2 window when the window never sees the
// left button's release: pressed on the library's list, the window is
// hidden while the button is held and the button is released elsewhere.
// Shown again, the mouse moved over the list without a button drags
// nothing, and the next click opens the book under it. Caught: SDL still
// believed the button held, so the moves dragged the list on, and SDL
// dropped the next press as a repeat: the click opened nothing.
// Each test runs on an Xvfb of its own; a missing tool fails it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_runner.h"
#include "tests/support/xvfb_server.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace mouse_missed_release_test {

using namespace desktopsession;
using programtest::Program;

TEST(MouseMissedRelease, AfterAReleaseOutsideTheHiddenWindowMovesDragNothingAndAClickOpensABook) {
  ASSERT_NO_FATAL_FAILURE(RequireTools({"Xvfb", "xdotool"}));
  testbuild::Xvfb server("640x480x24");
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  const std::string& display = server.display();
  ASSERT_TRUE(programtest::PrepareRoot()) << "deviceprep failed";
  // More books than the list shows, so that a drag would scroll it.
  for (int i = 10; i < 40; ++i)
    std::ofstream(programtest::HostPath("\\eBooks\\book " + std::to_string(i) + ".txt")) << "Book " << i << "\n";

  // No book read yet: the reader opens on the library.
  Program reader({}, WindowEnvironment(display, {{"TESSALYN_SDL_SCALE", "1"}}));
  ASSERT_TRUE(reader.started());
  const std::string xdotool = "DISPLAY=" + display + " timeout 60 xdotool ";
  const std::string window = WindowOf(display, reader.pid());
  ASSERT_NE(window, "") << "no window of the reader appeared";
  const std::string title = xdotool + "getwindowname " + window;
  ASSERT_EQ(WaitForLine(title, "Corvelline Reader"), "Corvelline Reader") << "the library did not show";
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const std::string at = "mousemove --window " + window + " ";

  // Pressed on a row and moved; the window hidden; the button released;
  // the window shown again: at once, as a press held still longer would
  // be a tap-and-hold that opens the row's menu.
  Shell(xdotool + at + "60 200 mousedown 1 " + at + "80 230 windowunmap --sync " + window +
        " mouseup 1 windowmap --sync " + window);
  std::this_thread::sleep_for(std::chrono::seconds(2));

  // Moved over the list without a button, then a click on a row.
  Shell(xdotool + at + "150 60");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Shell(xdotool + at + "60 120");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Shell(xdotool + "click 1");
  const std::string opened = WaitForLine(title + " | cut -c1-5", "book ");
  EXPECT_EQ(opened, "book ") << "the click after the missed release opened no book";

  ExpectCleanEndAfterClose(display, window, reader);
}

}  // namespace mouse_missed_release_test
