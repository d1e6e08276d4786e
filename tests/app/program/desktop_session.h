// What the tests of the reader in a real SDL2 window share: a shell
// command's first line, a poll for a line, the window's environment on a
// test's own X server, a note opened in the window, and the place and
// notes of a book kept at the close.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/program_runner.h"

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
  Shell(keys.xdotool + at + "150 157 click 1");
  std::this_thread::sleep_for(std::chrono::seconds(3));
  return keys;
}

}  // namespace desktopsession
