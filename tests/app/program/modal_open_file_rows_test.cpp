// The Open file dialog beside the soft-key bar: its list ends above the bar
// that stays shown (greyed) under it, so that its last file, scrolled to,
// can be seen and tapped. Caught: the dialog took the whole work area and
// the bar covered the list's last row, whatever the screen. The real
// program on the headless backend, driven step by step, each step read
// back from the state dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

namespace modal_open_file_rows_test {

using crawler::Session;
using crawler::State;

constexpr int kFiles = 24;

// A visible window of the class, the first in stacking order, or null.
const crawler::WindowRecord* Shown(const State& state, const std::string& className) {
  for (const crawler::WindowRecord& window : state.windows)
    if (window.visible && window.className == className) return &window;
  return nullptr;
}

class ModalOpenFileRows : public programtest::ProgramTestWithParam<const char*> {};

TEST_P(ModalOpenFileRows, TheLastFileStandsAboveTheBar) {
  // Files of the dialog's first type in its first folder: more than a
  // screen's rows.
  for (int i = 1; i <= kFiles; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "\\My Documents\\file%02d.prc", i);
    programtest::WriteHostFile(name, "not a book");
  }
  Session session({}, {{"TESSALYN_SCREEN", GetParam()}});
  State library = session.Step("settle\n");
  ASSERT_TRUE(library.read);
  if (library.Main() == nullptr || library.Main()->title != "Corvelline Reader")
    library = session.Step(TapOnKey(library, "Library") + "settle\n");
  const State menu = session.Step(TapOnKey(library, "Menu"));
  const std::string open = TapOnItem(menu, "Open an ebook...");
  ASSERT_FALSE(open.empty()) << crawler::Describe(menu);
  const State dialog = session.Step(open + "settle\n");
  ASSERT_EQ(dialog.modal, 1) << crawler::Describe(dialog);
  const crawler::WindowRecord* bar = Shown(dialog, "menu_worker");
  ASSERT_NE(bar, nullptr) << "no soft-key bar beside the dialog: " << crawler::Describe(dialog);

  // Down to the last file.
  std::string keys;
  for (int i = 0; i < kFiles + 2; ++i) keys += "key down\n";
  const State last = session.Step(keys + "settle\n");
  ASSERT_EQ(last.modal, 1) << crawler::Describe(last);
  const crawler::WindowRecord* box = Shown(last, "TessalynOpenFile");
  ASSERT_NE(box, nullptr) << crawler::Describe(last);
  const crawler::WindowRecord* list = nullptr;
  for (const crawler::WindowRecord& window : last.windows)
    if (window.className == "SysListView32" && window.parent == box->handle) list = &window;
  ASSERT_NE(list, nullptr) << crawler::Describe(last);
  EXPECT_EQ(list->rows, kFiles);
  EXPECT_LE(list->rect.bottom, bar->rect.top) << "the bar covers the dialog's list";
  const crawler::RowRecord* lastRow = nullptr;
  for (const crawler::RowRecord& row : last.rows)
    if (row.list == list->handle && row.index == kFiles - 1) lastRow = &row;
  ASSERT_NE(lastRow, nullptr) << crawler::Describe(last);
  EXPECT_EQ(lastRow->text, "file24.prc");
  EXPECT_TRUE(lastRow->selected);
  EXPECT_LE(lastRow->rect.bottom, bar->rect.top) << "the last file lies under the bar";
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Screens, ModalOpenFileRows, ::testing::Values("240x320", "480x640", "640x480"));

}  // namespace modal_open_file_rows_test
