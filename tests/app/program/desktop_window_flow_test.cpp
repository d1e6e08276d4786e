// The reader in a real SDL2 window, driven through the X server as a desktop
// person drives it (each test on an Xvfb of its own, started with
// -displayfd, so tests running beside it never meet it):
//  - what xdotool types through the desktop's keyboard reaches a note as
//    typed (shifted signs included), and '#' in the reading view turns the
//    screen and keeps the page;
//  - under a window manager (openbox), the turned window stays inside the
//    desktop; a window destroyed by another client (xdotool windowclose)
//    ends the reader with status 0 and its place saved, and the next start
//    shows its window again.
// A missing tool fails the test; `make test` installs them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_runner.h"
#include "tests/support/xvfb_server.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_window_flow_test {

using namespace desktopsession;
using programtest::Program;

// The window manager of the desktop, on the test's X server, stopped when
// the object goes.
class Openbox {
 public:
  explicit Openbox(const std::string& display) {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", display.c_str(), 1);
      execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Ready once its own windows are there.
    const std::string probe = "DISPLAY=" + display + " xdotool search --maxdepth 1 --class openbox | head -n 1 | wc -l";
    ready_ = pid_ > 0 && WaitForLine(probe, "1") == "1";
  }
  ~Openbox() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool ready() const { return ready_; }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

// The upper left corner and size of a window on the screen, as xwininfo
// reads them: "X Y W H" ("" when it cannot).
std::string Placement(const std::string& display, const std::string& window) {
  return Shell("DISPLAY=" + display + " xwininfo -id " + window +
               " | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} "
               "/Height:/{h=$NF} END{print x, y, w, h}'");
}

TEST(DesktopWindow, TypedSignsReachANoteAndHashTurnsTheScreenKeepingThePage) {
  ASSERT_NO_FATAL_FAILURE(RequireTools({"Xvfb", "xdotool", "xwininfo"}));
  testbuild::Xvfb server("640x480x24");
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  const std::string& display = server.display();
  ASSERT_TRUE(programtest::PrepareRoot()) << "deviceprep failed";
  // At scale 1 the window's pixels are the device's: the places below are
  // those of the headless flows on the default 240x320 screen.
  Program reader({"\\eBooks\\sample.corv"}, WindowEnvironment(display, {{"TESSALYN_SDL_SCALE", "1"}}));
  ASSERT_TRUE(reader.started());
  const std::string xdotool = "DISPLAY=" + display + " timeout 60 xdotool ";
  const std::string window =
      Shell(xdotool + "search --sync --onlyvisible --pid " + std::to_string(reader.pid()) + " | head -n 1");
  ASSERT_NE(window, "") << "no window of the reader appeared";
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the first page painted
  const std::string at = "mousemove --window " + window + " ";
  // Words dragged over, "Add note" from the selection's menu.
  // Generous waits: the sanitizer build on a loaded machine.
  Shell(xdotool + at + "20 80 mousedown 1 " + at + "80 90 " + at + "140 100 " + at + "200 120 mouseup 1");
  std::this_thread::sleep_for(std::chrono::seconds(3));
  Shell(xdotool + at + "150 183 click 1");
  std::this_thread::sleep_for(std::chrono::seconds(3));
  Shell(xdotool + "windowfocus --sync " + window + " type --delay 60 'a!b?c(d)e,f;g@h-i+j=k/l'");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  Shell(xdotool + at + "230 10 click 1");  // the task bar's "ok"
  std::this_thread::sleep_for(std::chrono::seconds(2));

  // Two pages on, then '#': the screen turns, the window with it.
  Shell(xdotool + "windowfocus --sync " + window + " key --delay 300 Next Next");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  Shell(xdotool + "windowfocus --sync " + window + " type '#'");
  const std::string turned = WaitForLine(
      "DISPLAY=" + display + " xwininfo -id " + window + " | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}'",
      "320 240");
  EXPECT_EQ(turned, "320 240") << "'#' did not turn the screen";
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ExpectCleanEndAfterClose(display, window, reader);

  const std::vector<std::u16string> notes = NotesOf(u"\\eBooks\\sample.corv");
  ASSERT_EQ(notes.size(), 1u) << "no note was made";
  EXPECT_EQ(notes[0], u"a!b?c(d)e,f;g@h-i+j=k/l");
  EXPECT_GT(SavedSamplePosition(), 0u) << "'#' left the page";
}

TEST(DesktopWindow, UnderAWindowManagerTheTurnedWindowFitsAndAClosedWindowEndsTheReader) {
  ASSERT_NO_FATAL_FAILURE(RequireTools({"Xvfb", "xdotool", "xwininfo", "openbox"}));
  testbuild::Xvfb server("1280x800x24");
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  const std::string& display = server.display();
  Openbox manager(display);
  ASSERT_TRUE(manager.ready()) << "openbox did not start";
  ASSERT_TRUE(programtest::PrepareRoot()) << "deviceprep failed";
  const std::string xdotool = "DISPLAY=" + display + " timeout 60 xdotool ";

  Program reader({"\\eBooks\\sample.corv"}, WindowEnvironment(display));
  ASSERT_TRUE(reader.started());
  const std::string window =
      Shell(xdotool + "search --sync --onlyvisible --pid " + std::to_string(reader.pid()) + " | head -n 1");
  ASSERT_NE(window, "") << "no window of the reader appeared";
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the first page painted
  Shell(xdotool + "windowfocus --sync " + window + " key Next");
  std::this_thread::sleep_for(std::chrono::seconds(1));

  // Turned, the window takes the largest scale that fits the desktop (3)
  // and stays inside it.
  Shell(xdotool + "windowfocus --sync " + window + " type '#'");
  const std::string probe = "DISPLAY=" + display + " xwininfo -id " + window +
                            " | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}'";
  ASSERT_EQ(WaitForLine(probe, "960 720"), "960 720") << "the window did not turn";
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the window manager placed it
  int x = -1, y = -1, width = 0, height = 0;
  ASSERT_EQ(std::sscanf(Placement(display, window).c_str(), "%d %d %d %d", &x, &y, &width, &height), 4);
  EXPECT_GE(x, 0);
  EXPECT_GE(y, 0);
  EXPECT_LE(x + width, 1280) << "the turned window runs off the desktop's right edge";
  EXPECT_LE(y + height, 800) << "the turned window runs off the desktop's bottom edge";

  Shell(xdotool + "windowclose " + window);
  EXPECT_EQ(reader.Wait(std::chrono::seconds(60)), 0) << "the reader did not end\n" << reader.Output();
  EXPECT_TRUE(reader.Clean()) << reader.Output();
  EXPECT_GT(SavedSamplePosition(), 0u) << "the page turned before the close was not saved";

  // The next start shows its window, and ends by /quit.
  Program again({}, WindowEnvironment(display));
  ASSERT_TRUE(again.started());
  const std::string shown =
      Shell(xdotool + "search --sync --onlyvisible --pid " + std::to_string(again.pid()) + " | head -n 1");
  EXPECT_NE(shown, "") << "the next start showed no window";
  Program quit({"/quit"}, WindowEnvironment(display));
  ASSERT_TRUE(quit.started());
  EXPECT_EQ(quit.Wait(std::chrono::seconds(60)), 0);
  EXPECT_EQ(again.Wait(std::chrono::seconds(60)), 0) << again.Output();
}

}  // namespace desktop_window_flow_test
