// The reader in a real SDL2 window (on an Xvfb of its own) titled with a
// book whose name is not ASCII: both of the window's names read as the
// book's name, WM_NAME (which task lists, pagers and xprop read) as well as
// _NET_WM_NAME. WM_NAME is ISO 8859-1 text when the name has a code there,
// UTF-8 text otherwise; it used to carry the name's UTF-8 bytes read one a
// Latin-1 character ("Ã\x98resund" for "Øresund").
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/xvfb_server.h"

namespace desktop_title_non_ascii_test {
namespace {

using namespace desktopsession;
using namespace programtest;

struct Case {
  const char* name;          // the book's file name, without ".txt" (UTF-8)
  const char* wmNameType;    // the type of the window's WM_NAME
};
const Case kCases[] = {
    {"\xC3\x98resund", "STRING"},               // Øresund: Latin-1 has Ø
    {"\xE4\xB8\xAD\xE6\x96\x87", "UTF8_STRING"},  // 中文
    {"\xF0\x9F\x93\x9A books", "UTF8_STRING"},    // an emoji, beyond the BMP
};

using DesktopTitleNonAscii = ProgramTest;

TEST_F(DesktopTitleNonAscii, BothWindowNamesReadAsTheBooksName) {
  RequireTools({"xdotool", "xprop"});
  testbuild::Xvfb server("640x480x24");
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string(c.name) + ".txt";
    WriteHostFile("\\eBooks\\" + file, "Some text.\n");
    Program reader({"\\eBooks\\" + file}, WindowEnvironment(server.display()));
    ASSERT_TRUE(reader.started());
    const std::string window = WindowOf(server.display(), reader.pid());
    ASSERT_NE(window, "") << "no window";
    // xprop shows each name in the locale it runs in: UTF-8 here.
    const std::string xprop = "LC_ALL=C.UTF-8 DISPLAY=" + server.display() + " xprop -id " + window + " ";
    const std::string title = std::string(c.name) + " - Corvelline Reader";
    const std::string netWmName = "_NET_WM_NAME(UTF8_STRING) = \"" + title + "\"";
    EXPECT_EQ(WaitForLine(xprop + "_NET_WM_NAME", netWmName), netWmName);
    const std::string wmName = "WM_NAME(" + std::string(c.wmNameType) + ") = \"" + title + "\"";
    EXPECT_EQ(WaitForLine(xprop + "WM_NAME", wmName), wmName);
    ExpectCleanEndAfterClose(server.display(), window, reader);
  }
}

}  // namespace
}  // namespace desktop_title_non_ascii_test
