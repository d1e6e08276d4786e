// The reader in a real SDL2 window as a desktop person meets it: on a
// 1280 x 800 desktop (Xvfb) the window shows the 240 x 320 device screen
// at twice its size, TESSALYN_SDL_SCALE forces another scale, and a
// window destroyed by another client (xdotool windowclose) ends the
// program as the device's close does: exit status 0, no X error, the
// book's place saved in its side file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_runner.h"
#include "tests/support/xvfb_server.h"

namespace {

using namespace desktopsession;
using programtest::Program;

TEST(GluePlatformWindow, TheWindowFitsTheDesktopAndADestroyedWindowEndsTheProgramInOrder) {
  ASSERT_NO_FATAL_FAILURE(RequireTools({"Xvfb", "xdotool"}));
  testbuild::Xvfb server("1280x800x24");
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  const std::string xdotool = "DISPLAY=" + server.display() + " timeout 60 xdotool ";

  struct Case {
    const char* scale;  // TESSALYN_SDL_SCALE, "" for none
    const char* size;   // the window's geometry
  } cases[] = {{"", "480x640"}, {"1", "240x320"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    ASSERT_TRUE(programtest::PrepareRoot()) << "deviceprep failed";
    std::map<std::string, std::string> extra{
        {"DISPLAY", server.display()}, {"TESSALYN_BACKEND", "sdl"}, {"SDL_VIDEODRIVER", "x11"}};
    if (*c.scale != 0) extra["TESSALYN_SDL_SCALE"] = c.scale;
    Program reader({"\\eBooks\\sample.corv"}, programtest::ProgramEnvironment(extra));
    ASSERT_TRUE(reader.started());
    const std::string window =
        Shell(xdotool + "search --sync --onlyvisible --pid " + std::to_string(reader.pid()) + " | head -n 1");
    ASSERT_NE(window, "") << "no window of the reader appeared";
    const std::string geometry = Shell(xdotool + "getwindowgeometry " + window + " | grep Geometry");
    EXPECT_NE(geometry.find(c.size), std::string::npos) << geometry;
    std::this_thread::sleep_for(std::chrono::seconds(2));  // the first page painted
    Shell(xdotool + "windowfocus --sync " + window + " key Next");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Shell(xdotool + "windowclose " + window);
    EXPECT_EQ(reader.Wait(std::chrono::seconds(60)), 0) << reader.Output();
    EXPECT_EQ(reader.Output().find("X Error"), std::string::npos) << reader.Output();
    EXPECT_TRUE(reader.Clean()) << reader.Output();
    EXPECT_GT(SavedSamplePosition(), 0u) << "the page turned before the close was not saved";
  }
}

}  // namespace
