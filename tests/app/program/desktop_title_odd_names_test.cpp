// The reader in a real SDL2 window (on an Xvfb of its own) titles the
// desktop's window with the book's name as the device's screen shows it: a
// name holding a character the device refuses ("What? A story.txt") or one
// that differs from another only in letter case ("Book.txt" beside
// "book.txt") reads there as the file's own name, not as the private-use
// characters the device's names carry for them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/xvfb_server.h"

namespace desktop_title_odd_names_test {
namespace {

using namespace desktopsession;
using namespace programtest;

struct Case {
  const char* host;    // the book's name on the Linux side
  const char* device;  // its device path as the library opens it (UTF-8)
  const char* title;   // the desktop window's title
};
const Case kCases[] = {
    // U+F03F stands for '?'.
    {"What? A story.txt", "\\eBooks\\What\xEF\x80\xBF A story.txt", "What? A story - Corvelline Reader"},
    // U+E042 marks the capital B of "Book.txt" beside "book.txt".
    {"Book.txt", "\\eBooks\\\xEE\x81\x82ook.txt", "Book - Corvelline Reader"},
};

using DesktopTitleOddNames = ProgramTest;

TEST_F(DesktopTitleOddNames, TheWindowIsTitledWithTheBooksOwnName) {
  ASSERT_NE(Shell("command -v xdotool"), "") << "xdotool is missing (make test installs it)";
  testbuild::Xvfb server("640x480x24");
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  WriteHostFile("\\eBooks\\book.txt", "The small one.\n");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.host);
    WriteHostFile(std::string("\\eBooks\\") + c.host, "Some text.\n");
    Program reader({c.device}, WindowEnvironment(server.display()));
    ASSERT_TRUE(reader.started());
    const std::string window = WindowOf(server.display(), reader.pid());
    ASSERT_NE(window, "") << "no window";
    const std::string probe = "DISPLAY=" + server.display() + " xdotool getwindowname " + window;
    EXPECT_EQ(WaitForLine(probe, c.title), c.title);
    Shell("DISPLAY=" + server.display() + " xdotool windowclose " + window);
    EXPECT_EQ(reader.Wait(), 0);
  }
}

}  // namespace
}  // namespace desktop_title_odd_names_test
