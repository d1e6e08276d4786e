// The open-file dialog worked from the keys alone: from the library's Menu
// to "Open an ebook...", Shift+Tab to the file type box, the arrows to "TXT
// files", Tab back to the list, Down and Enter open the book found; Escape
// with the type box dropped down closes only its list. Tab and
// Shift+Tab moved nowhere: the focus stayed in the (empty) list, and a book
// of another type than the first could not be opened without the stylus.
// The real program, headless; the book opened read from the window's title.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/library_at_start.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

namespace open_file_keys_test {
namespace {

using crawler::Session;
using crawler::State;
using crawler::Tap;

using OpenFileKeys = programtest::ProgramTest;

TEST_F(OpenFileKeys, TabReachesTheTypeBoxAndTheBookFoundOpens) {
  programtest::WriteHostFile("\\My Documents\\Tale.txt", "Once upon a time.\n");
  Session session({});
  State library = crawler::LibraryAtStart(session);
  ASSERT_TRUE(library.read);
  // The Menu from its bottom: "Exit", "About", "Delete", "Properties...",
  // "Options...", "Memory info...", "Open an ebook...".
  std::string menu = "key f2\nsettle\n";
  for (int i = 0; i < 7; ++i) menu += "key up\n";
  const State dialog = session.Step(menu + "key return\nsettle\n");
  bool open = false;
  for (const crawler::WindowRecord& w : dialog.windows)
    if (w.title == "Open" && w.visible) open = true;
  ASSERT_TRUE(open) << crawler::Describe(dialog);

  // Escape with the type box's list dropped down (F4) closes that list,
  // not the dialog.
  const State dropped = session.Step("key shift+tab\nkey f4\nsettle\nkey escape\nsettle\n");
  open = false;
  for (const crawler::WindowRecord& w : dropped.windows)
    if (w.title == "Open" && w.visible) open = true;
  ASSERT_TRUE(open) << "Escape closed the dialog: " << crawler::Describe(dropped);

  // The types: "PRC files", "HTML files", "TXT files", "All files".
  const State opened = session.Step("key down\nkey down\nsettle\nkey tab\nkey down\nkey return\nsettle\n");
  ASSERT_NE(opened.Main(), nullptr);
  EXPECT_EQ(opened.Main()->title, "Tale - Corvelline Reader") << crawler::Describe(opened);
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

}  // namespace
}  // namespace open_file_keys_test
