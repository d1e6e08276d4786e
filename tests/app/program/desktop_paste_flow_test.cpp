// Text copied on the desktop is pasted into a field of the reader's SDL2
// window (an Xvfb of the test's own): xclip holds two lines with accents
// on the desktop's clipboard, and Control+V in a note puts them between
// the letters typed around it, the line break as the note's own; the note
// copied back reaches the desktop with LF line ends. Caught: the clipboard
// went only from the device to the desktop, the edit had no paste at all,
// and text went to the desktop with CR LF. A missing tool fails the test; `make test`
// installs them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/xvfb_server.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_paste_flow_test {

using namespace desktopsession;

using DesktopPaste = WindowedReaderTest;

TEST_F(DesktopPaste, TextCopiedOnTheDesktopIsPastedIntoANote) {
  ASSERT_NO_FATAL_FAILURE(RequireTools({"xdotool", "xclip"}));
  ASSERT_NO_FATAL_FAILURE(StartServer());
  // xclip keeps serving the selection in the background until the server ends.
  Shell("printf 'Caf\\303\\251\\n\\303\\240 No\\303\\253l' | DISPLAY=" + display() +
        " xclip -selection clipboard -in >/dev/null 2>&1");
  ASSERT_NO_FATAL_FAILURE(StartReader());
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the first page painted
  const WindowKeys keys = OpenNoteOnTheFirstPage(display(), window_);
  const std::string& xdotool = keys.xdotool;
  const std::string& at = keys.at;
  const std::string& focus = keys.focus;
  Shell(focus + "type --delay 60 ab");
  Shell(focus + "key --delay 100 ctrl+v");
  Shell(focus + "type --delay 60 z");
  // The whole note copied back to the desktop: its line ends are LF, as
  // the desktop's tools write them.
  Shell(focus + "key --delay 100 ctrl+a ctrl+c");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const std::string copied =
      Shell("DISPLAY=" + display() + " timeout 20 xclip -selection clipboard -out | od -An -tx1 | tr -d ' \\n'");
  Shell(xdotool + at + "230 10 click 1");  // the task bar's "ok"
  std::this_thread::sleep_for(std::chrono::seconds(2));
  CloseWindow();
  const std::vector<std::u16string> notes = NotesOf(u"\\eBooks\\sample.corv");
  ASSERT_EQ(notes.size(), 1u) << "no note was made";
  EXPECT_EQ(notes[0], u"abCaf\u00e9\r\n\u00e0 No\u00ebl" u"z");
  // "abCafé", LF, "à Noëlz" in UTF-8.
  EXPECT_EQ(copied, "6162436166c3a90ac3a0204e6fc3ab6c7a") << "the desktop got another text";
}

}  // namespace desktop_paste_flow_test
