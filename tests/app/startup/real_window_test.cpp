// The reader in a real window: Xvfb (started with -displayfd), a device
// root prepared by deviceprep with a book made by bookmake, the sanitizer
// build of tessalyn on the SDL2 screen. Its window is found by its process
// (its title follows the device's), captured, paged with Page Down and
// captured again: the page area differs. A second start without arguments
// ends with 0 and shows no second window; "/quit" ends the first with 0,
// and the book's side file holds the new position. A missing tool fails
// the test; `make test` installs them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/device_root.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/program_runner.h"
#include "tests/support/png_reader.h"
#include "tests/support/xvfb_server.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace real_window_test {

namespace {

namespace fs = std::filesystem;

using programtest::Program;
using testbuild::Xvfb;

// The reader as a process of its own on the X server: the SDL2 screen
// over X11, no input file.
class Reader : public Program {
 public:
  Reader(const std::string& display, const std::vector<std::string>& arguments)
      : Program(arguments, programtest::ProgramEnvironment({{"DISPLAY", display},
                                                             {"TESSALYN_BACKEND", "sdl"},
                                                             {"SDL_VIDEODRIVER", "x11"}})) {}
};

// A command's first line of output ("" when it printed none).
std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[256];
  if (fgets(buffer, sizeof(buffer), pipe) != nullptr) out = buffer;
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

// The window's picture, taken by ImageMagick's import.
testpng::Picture Capture(const std::string& display, const std::string& window, const std::string& path) {
  Shell("DISPLAY=" + display + " import -window " + window + " " + Quote(path) + " 2>&1");
  testpng::Picture picture;
  testpng::ReadPngRgb(path, &picture);
  return picture;
}

// The page area: the window less a band at the top and the bottom (the
// caption and the menu bar).
std::vector<uint32_t> PageArea(const testpng::Picture& picture) {
  std::vector<uint32_t> pixels;
  for (int y = picture.height / 8; y < picture.height * 7 / 8; ++y)
    for (int x = 0; x < picture.width; ++x) pixels.push_back(picture.pixels[static_cast<size_t>(y) * picture.width + x]);
  return pixels;
}

// A book of a dozen pages of original prose.
std::string WriteSourceText(const fs::path& folder) {
  std::string html = "<html><head><title>Harbour Notes</title></head><body><h1>Harbour Notes</h1>";
  for (int i = 0; i < 30; ++i) {
    html += "<p>Paragraph " + std::to_string(i + 1) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry, of the gulls "
            "that wait for what the fishers throw back, and of the lamp that is lit on the point when the "
            "last boat is home.</p>";
  }
  html += "</body></html>";
  const fs::path path = folder / "harbour.html";
  std::ofstream(path) << html;
  return path.string();
}

}  // namespace

TEST(RealWindow, TheReaderShowsABookInAWindowPagesItAndQuits) {
  for (const char* tool : {"Xvfb", "xdotool", "import"}) {
    ASSERT_NE(Shell(std::string("command -v ") + tool), "") << tool << " is missing (make test installs it)";
  }
  Xvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  const std::string& display = server.display();

  // The test's own device root, prepared as a first run prepares one.
  const std::string root = devicefs::RootFolder().string();
  ASSERT_TRUE(programtest::PrepareRoot()) << "deviceprep failed";
  // The test's own files sit in its root, apart from tests running beside it.
  const fs::path own = devicefs::RootFolder() / ".real-window";
  fs::create_directories(own);
  const std::string text = WriteSourceText(own);
  const std::string book = (fs::path(root) / "eBooks" / "harbour.corv").string();
  ASSERT_EQ(Shell(std::string(TESSALYN_BOOKMAKE) + " " + Quote(text) + " " + Quote(book) + " > /dev/null 2>&1; echo $?"),
            "0");

  Reader first(display, {"\\eBooks\\harbour.corv"});
  ASSERT_TRUE(first.started());
  const std::string xdotool = "DISPLAY=" + display + " timeout 60 xdotool ";
  const std::string window = Shell(xdotool + "search --sync --pid " + std::to_string(first.pid()) + " | head -n 1");
  ASSERT_NE(window, "") << "no window of the reader appeared";
  const std::string name = Shell(xdotool + "getwindowname " + window);
  EXPECT_NE(name.find("Corvelline Reader"), std::string::npos) << name;
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the first page painted
  const fs::path& shots = own;
  const testpng::Picture before = Capture(display, window, (shots / "first.png").string());
  ASSERT_GT(before.width, 0) << "import could not capture the window";

  Shell(xdotool + "windowfocus --sync " + window + " key Next");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const testpng::Picture after = Capture(display, window, (shots / "second.png").string());
  ASSERT_EQ(after.width, before.width);
  ASSERT_EQ(after.height, before.height);
  EXPECT_NE(PageArea(after), PageArea(before)) << "Page Down showed no other page";

  // A second start without arguments brings the first forward and ends.
  Reader second(display, {});
  ASSERT_TRUE(second.started());
  EXPECT_EQ(second.Wait(std::chrono::seconds(60)), 0);
  EXPECT_EQ(Shell(xdotool + "search --onlyvisible --name 'Corvelline Reader' | wc -l"), "1") << "a second window showed";

  Reader quit(display, {"/quit"});
  ASSERT_TRUE(quit.started());
  EXPECT_EQ(quit.Wait(std::chrono::seconds(60)), 0);
  EXPECT_EQ(first.Wait(std::chrono::seconds(60)), 0) << "the first reader did not end cleanly\n" << first.Output();

  BookParameterFile sideFile;
  EncodedString path;
  path.FromWide(u"\\eBooks\\harbour.corv");
  ASSERT_EQ(sideFile.OpenReadOnly(path), RecordResult::kOk) << "no side file beside the book";
  uint32_t position = 0, second_ = 0, length = 0;
  ASSERT_NE(sideFile.GetFramePosition(&position, &second_, &length), nullptr);
  EXPECT_GT(position, 0u) << "the side file holds the first page's position";

  // The next start without arguments reopens the book on the page it was
  // left at, and leaves the position as it found it.
  Reader again(display, {});
  ASSERT_TRUE(again.started());
  const std::string reopened = Shell(xdotool + "search --sync --pid " + std::to_string(again.pid()) + " | head -n 1");
  ASSERT_NE(reopened, "") << "no window of the reader appeared";
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const testpng::Picture shown = Capture(display, reopened, (shots / "reopened.png").string());
  ASSERT_EQ(shown.width, after.width);
  ASSERT_EQ(shown.height, after.height);
  EXPECT_EQ(PageArea(shown), PageArea(after)) << "the book reopened on another page";
  Reader quitAgain(display, {"/quit"});
  ASSERT_TRUE(quitAgain.started());
  EXPECT_EQ(quitAgain.Wait(std::chrono::seconds(60)), 0);
  EXPECT_EQ(again.Wait(std::chrono::seconds(60)), 0);
  BookParameterFile reread;
  ASSERT_EQ(reread.OpenReadOnly(path), RecordResult::kOk);
  uint32_t kept = 0;
  ASSERT_NE(reread.GetFramePosition(&kept, &second_, &length), nullptr);
  EXPECT_EQ(kept, position) << "the reopened reader moved the saved position";
}

}  // namespace real_window_test
