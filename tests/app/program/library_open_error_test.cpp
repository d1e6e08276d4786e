// A book of the library that cannot be opened any more (its file removed
// after the list was made), opened from the list: the error box says which
// file, whole. A path longer than the box's line was cut at the box's edge,
// the end of the file's name lost, the box as tall as for a short path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace library_open_error_test {

namespace {

using namespace programtest;

// The error box shown after `row` (from the list's top) was opened, its
// file removed first; an empty box when none showed.
crawler::Box ErrorBoxOfRow(crawler::Session& session, int row, const std::string& devicePath, std::string* dump) {
  std::filesystem::remove(HostPath(devicePath));
  std::string keys = "key 36\n";
  for (int i = 0; i < row; ++i) keys += "key down\n";
  const Look look = See(session, keys + "settle\nkey return\nsettle\n");
  *dump = look.dump;
  const crawler::WindowRecord* box = look.Shown("TessalynMessageBox", "Error");
  if (box == nullptr) return crawler::Box{};
  // Its OK closes it: the list is back.
  See(session, "key return\nsettle\n");
  return box->rect;
}

}  // namespace

using LibraryOpenError = ProgramTest;

TEST_F(LibraryOpenError, ALongPathWrapsInTheErrorBox) {
  // Listed by title: "A short" first, "B long" second, the sample after.
  const std::string shortPath = "\\eBooks\\a.corv";
  const std::string longPath = "\\eBooks\\Collected\\harbour_chronicles_volume_one.corv";
  WriteCorvBook(shortPath, ProseHtml("Short", 2), "A short");
  WriteCorvBook(longPath, ProseHtml("Long", 2), "B long");
  crawler::Session session({});
  const Look first = See(session, "settle\n");
  ASSERT_GE(first.rows.size(), 3u) << first.dump;
  ASSERT_EQ(first.rows[0].text, "A short") << first.dump;
  ASSERT_EQ(first.rows[1].text, "B long") << first.dump;

  std::string dump;
  const crawler::Box shortBox = ErrorBoxOfRow(session, 0, shortPath, &dump);
  ASSERT_FALSE(shortBox.Empty()) << dump;
  const crawler::Box longBox = ErrorBoxOfRow(session, 1, longPath, &dump);
  ASSERT_FALSE(longBox.Empty()) << dump;
  // "Could not open:" and the short path take two lines; the long path,
  // wider than the box, goes on to a line of its own.
  EXPECT_GT(longBox.bottom - longBox.top, shortBox.bottom - shortBox.top) << dump;

  // The list stays, both rows in it (they are skipped only once gone from
  // the catalogue at the next scan).
  const Look after = See(session, "settle\n");
  EXPECT_NE(after.Shown("SysListView32"), nullptr) << after.dump;
  EXPECT_EQ(after.Shown("TessalynMessageBox"), nullptr) << after.dump;
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

}  // namespace library_open_error_test
