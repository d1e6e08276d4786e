// A message box whose caller gives no caption is titled by the system in
// the device's language, as its buttons are: "Error" on an English device,
// "Erreur" on a French one (it read "Error" on both).
// The real program, headless, started on a book that is missing, so that
// it shows "Could not open: ..." in such a box; the box's title is read
// from the backend's state dump.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

namespace {

using crawler::Session;
using crawler::State;

using QuirkMessageBoxCaption = programtest::ProgramTest;

TEST_F(QuirkMessageBoxCaption, TheUntitledBoxIsTitledInTheDevicesLanguage) {
  const struct {
    const char* language;
    const char* title;
  } cases[] = {{"en", "Error"}, {"fr", "Erreur"}};
  for (const auto& c : cases) {
    Session session({"\\eBooks\\missing.corv"}, {{"TESSALYN_LANG", c.language}});
    const State state = session.Step("settle\n");
    std::string title = "(no box)";
    for (const crawler::WindowRecord* window : state.VisibleTopLevel())
      if (window->className == "TessalynMessageBox") title = window->title;
    EXPECT_EQ(title, c.title) << c.language;
    session.Finish();
  }
}

}  // namespace
