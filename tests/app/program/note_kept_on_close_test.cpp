// Closing the reader while a note is being written keeps the note: the
// input file's end (every window of the process gets the close, as with the
// SDL window's close button), SIGTERM, and a second start with "/quit"
// (only the main window gets the close) each end the note editor as its OK
// would, so that the typed note is in the side file when the reader starts
// again. Escape in the editor still throws the text away. Caught: the close
// reached the editor as its cancel, and the typed note was lost. Likewise a
// bookmark's note being renamed in place on the annotations page: its edit
// ended only after the view had gone, and the typed name was lost.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/files.h"
#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace note_kept_on_close_test {

using namespace programtest;
using desktopsession::kOpenNote;
using desktopsession::NotesOf;

enum class Close { InputEnds, Sigterm, SecondStartQuit, EscapeThenInputEnds };

// Waits until the program wrote `path` (a state dump after the typing), so
// that the close arrives while the editor holds the text.
bool Written(const std::string& path) {
  for (int i = 0; i < 600; ++i) {
    if (std::filesystem::exists(path) && std::filesystem::file_size(path) > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

using NoteKeptOnClose = ProgramTest;

TEST_F(NoteKeptOnClose, TheCloseSavesTheTypedNoteAndEscapeStillDiscardsIt) {
  struct Case {
    const char* name;
    Close close;
    std::vector<std::u16string> wanted;
  };
  const std::vector<Case> cases = {
      {"input ends", Close::InputEnds, {u"kept note"}},
      {"SIGTERM", Close::Sigterm, {u"kept note"}},
      {"second start /quit", Close::SecondStartQuit, {u"kept note"}},
      {"Escape, then the input ends", Close::EscapeThenInputEnds, {}},
  };
  const std::string book = "\\eBooks\\sample.corv";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    devtest::UseFreshDeviceRoot();
    ASSERT_TRUE(PrepareRoot());
    std::string output;
    const std::string typed = kOpenNote + "type kept note\nsettle\n";
    switch (c.close) {
      case Close::InputEnds:
        ASSERT_EQ(RunToEnd({book}, typed + "quit\n", &output), 0) << output;
        break;
      case Close::EscapeThenInputEnds:
        ASSERT_EQ(RunToEnd({book}, typed + "key escape\nsettle\nquit\n", &output), 0) << output;
        break;
      case Close::Sigterm:
      case Close::SecondStartQuit: {
        const std::string typedState = WorkPath("typed.txt");
        std::filesystem::remove(typedState);
        Program first({book}, typed + "state " + typedState + "\nwait 60000\nquit\n");
        ASSERT_TRUE(Written(typedState)) << first.Output();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (c.close == Close::Sigterm) {
          ASSERT_EQ(kill(first.pid(), SIGTERM), 0);
        } else {
          EXPECT_EQ(RunToEnd({"/quit"}, "wait 20000\nquit\n", &output), 0) << output;
        }
        EXPECT_EQ(first.Wait(std::chrono::seconds(30)), 0) << first.Output();
        EXPECT_TRUE(first.Clean()) << first.Output();
        break;
      }
    }
    EXPECT_EQ(NotesOf(u"\\eBooks\\sample.corv"), c.wanted);
    // Started again, the reader reads the side file back whole and closes
    // it with the note still there.
    ASSERT_EQ(RunToEnd({book}, "settle\nquit\n", &output), 0) << output;
    EXPECT_EQ(NotesOf(u"\\eBooks\\sample.corv"), c.wanted);
  }
}

// Keys typing a word of lower-case letters (the in-place edit hears keys).
std::string Typed(const std::string& word) {
  std::string keys;
  for (char c : word) keys += std::string("key ") + c + "\n";
  return keys;
}

TEST_F(NoteKeptOnClose, ABookmarkRenamedInPlaceKeepsTheTypedNameOnClose) {
  // Taps of the default screen: the reading menu's key, its "Add bookmark"
  // and "Annotations", the annotations page's Menu "Modify".
  const std::string menu = "tap 70 310\nsettle\n";
  const std::string input = "settle\n" + menu + "tap 45 187\nsettle\n" + menu + "tap 45 144\nsettle\n" +
                            "key down\nsettle\n" + menu + "tap 30 241\nsettle\n" + Typed("quay") + "settle\nquit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, input, &output), 0) << output;
  const std::string side = ReadHostFile("\\eBooks\\sample.qvr");
  ASSERT_FALSE(side.empty()) << output;
  const bool kept = side.find("quay") != std::string::npos || side.find(std::string("q\0u\0a\0y", 7)) != std::string::npos;
  EXPECT_TRUE(kept) << "the typed name was lost";
}

}  // namespace note_kept_on_close_test
