// What the tests of the reader in a real SDL2 window share: a shell
// command's first line, a poll for a line, the tools a test needs, the
// window's environment on a test's own X server, the reader started there
// and closed as another client closes it, a note opened in the window, and
// the place and notes of a book kept at the close.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_runner.h"
#include "tests/support/xvfb_server.h"

namespace desktopsession {

// A command's first line of output ("" when it printed none).
inline std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[256];
  if (fgets(buffer, sizeof(buffer), pipe) != nullptr) out = buffer;
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// Polls `probe` (a shell command) until its first line is `wanted`, for up
// to a minute; answers the last line seen.
inline std::string WaitForLine(const std::string& probe, const std::string& wanted) {
  std::string line;
  for (int i = 0; i < 600; ++i) {
    line = Shell(probe);
    if (line == wanted) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return line;
}

// Each of `tools` installed, else a fatal failure that names it.
inline void RequireTools(const std::vector<const char*>& tools) {
  for (const char* tool : tools)
    ASSERT_NE(Shell(std::string("command -v ") + tool), "") << tool << " is missing (make test installs it)";
}

// The reader on the X server `display`: the SDL2 screen over X11.
inline std::map<std::string, std::string> WindowEnvironment(const std::string& display,
                                                            std::map<std::string, std::string> extra = {}) {
  extra["DISPLAY"] = display;
  extra["TESSALYN_BACKEND"] = "sdl";
  extra["SDL_VIDEODRIVER"] = "x11";
  return programtest::ProgramEnvironment(extra);
}

// The first shown window of the process `pid` on `display` ("" when none
// came within a minute).
inline std::string WindowOf(const std::string& display, int pid) {
  return Shell("DISPLAY=" + display + " timeout 60 xdotool search --sync --onlyvisible --pid " +
               std::to_string(pid) + " | head -n 1");
}

// The reader's `window` on `display` closed by another client (xdotool
// windowclose): the reader ends with status 0 and no sanitizer report.
inline void ExpectCleanEndAfterClose(const std::string& display, const std::string& window,
                                     programtest::Program& reader) {
  Shell("DISPLAY=" + display + " timeout 60 xdotool windowclose " + window);
  EXPECT_EQ(reader.Wait(std::chrono::seconds(60)), 0) << reader.Output();
  EXPECT_TRUE(reader.Clean()) << reader.Output();
}

// A test of the reader in an SDL2 window on an X server of its own (on a
// root prepared as a first run prepares one); each step fails the test
// fatally, so call them under ASSERT_NO_FATAL_FAILURE.
class WindowedReaderTest : public programtest::ProgramTest {
 protected:
  // The X server (640x480x24).
  void StartServer() {
    server_ = std::make_unique<testbuild::Xvfb>();
    ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
  }
  // The reader on the sample book at scale 1 (the window's pixels are the
  // device's default 240x320 screen, the places those of the headless
  // flows), and its first shown window.
  void StartReader() {
    reader_ = std::make_unique<programtest::Program>(std::vector<std::string>{"\\eBooks\\sample.corv"},
                                                     WindowEnvironment(display(), {{"TESSALYN_SDL_SCALE", "1"}}));
    ASSERT_TRUE(reader_->started());
    window_ = WindowOf(display(), reader_->pid());
    ASSERT_NE(window_, "") << "no window of the reader appeared";
  }
  // The window closed as another client closes it: the reader ends cleanly.
  void CloseWindow() { ExpectCleanEndAfterClose(display(), window_, *reader_); }

  const std::string& display() const { return server_->display(); }

  // A note opened on the first page (OpenNoteOnTheFirstPage) takes `keys`
  // (xdotool key names, sent to the focused window), is kept by the task
  // bar's "ok", and the window is closed: the sample book's notes then.
  std::vector<std::u16string> NotesAfterTyping(const std::string& keys);

  // Declared in this order, the reader ends before its server.
  std::unique_ptr<testbuild::Xvfb> server_;
  std::unique_ptr<programtest::Program> reader_;
  std::string window_;
};

// The text position of the page of the sample book kept in its side file;
// 0 when none was kept.
inline uint32_t SavedSamplePosition() {
  BookParameterFile side;
  EncodedString path;
  path.FromWide(u"\\eBooks\\sample.corv");
  if (side.OpenReadOnly(path) != RecordResult::kOk) return 0;
  uint32_t position = 0, second = 0, length = 0;
  return side.GetFramePosition(&position, &second, &length) != nullptr ? position : 0;
}

// Screen places of the default 240x320 device with the built-in font: a
// drag over words of the sample book and the selection menu's "Add note"
// below it (the note editor opens), and the task bar's "ok" (it closes).
inline const std::string kOpenNote = "settle\ndrag 20 80 200 120\nsettle\ntap 150 183\nsettle\n";
inline const std::string kNoteDone = "settle\ntap 230 10\nsettle\n";

// The texts of the notes (marks of kind 2) kept in `book`'s side file.
inline std::vector<std::u16string> NotesOf(const char16_t* book) {
  BookParameterFile file;
  EncodedString path;
  path.FromWide(book);
  std::vector<std::u16string> notes;
  if (file.OpenReadOnly(path) != RecordResult::kOk) return notes;
  MarkIterator walk;
  constexpr uint32_t kNone = 0xFFFFFFFFu;
  for (uint32_t m = file.FirstBookmark(0, kNone, &walk); m != kNone; m = file.NextBookmark(&walk)) {
    // The kind first: the note's text lasts only until the next read.
    if (file.GetBookmarkKind(m) != 2) continue;
    uint32_t count = 0;
    const WCHAR* note = file.GetBookmarkNote(m, &count);
    if (note != nullptr) notes.emplace_back(note, count);
  }
  return notes;
}

// The xdotool commands a test sends to the reader's window on `display`:
// `xdotool` the command's start, `at` a place in the window (append "X Y"),
// `focus` keys and text to the window with the keyboard focus.
struct WindowKeys {
  std::string xdotool, at, focus;
};

// On the first page of the sample book in `window`: words dragged over and
// "Add note" chosen from the selection's menu, so that the note's edit
// takes what is typed next. Generous waits for the sanitizer build on a
// loaded machine.
inline WindowKeys OpenNoteOnTheFirstPage(const std::string& display, const std::string& window) {
  WindowKeys keys;
  keys.xdotool = "DISPLAY=" + display + " timeout 60 xdotool ";
  keys.at = "mousemove --window " + window + " ";
  keys.focus = keys.xdotool + "windowfocus --sync " + window + " ";
  const std::string& at = keys.at;
  Shell(keys.xdotool + at + "20 80 mousedown 1 " + at + "80 90 " + at + "140 100 " + at + "200 120 mouseup 1");
  std::this_thread::sleep_for(std::chrono::seconds(3));
  Shell(keys.xdotool + at + "150 183 click 1");
  std::this_thread::sleep_for(std::chrono::seconds(3));
  return keys;
}

inline std::vector<std::u16string> WindowedReaderTest::NotesAfterTyping(const std::string& keys) {
  const WindowKeys window = OpenNoteOnTheFirstPage(display(), window_);
  Shell(window.focus + "key --delay 100 " + keys);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  Shell(window.xdotool + window.at + "230 10 click 1");  // the task bar's "ok"
  std::this_thread::sleep_for(std::chrono::seconds(2));
  CloseWindow();
  return NotesOf(u"\\eBooks\\sample.corv");
}

}  // namespace desktopsession
