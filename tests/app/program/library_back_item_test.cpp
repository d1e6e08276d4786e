// The library's Menu > "Back" in the whole program: a book is opened, the
// reading Menu's "Library" shows the library, and the library's "Back" is
// chosen: the book is shown again, at the page left. The library closes the
// book, and the view routed "back" only to the element it shows, so the
// enabled item did nothing; the page then updated the window after it,
// which hid the library and left an empty page titled
// " - Corvelline Reader" whose Back key did nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace library_back_item_test {

namespace {

using namespace programtest;

// The default screen with the built-in font: the soft keys (the library's
// Menu key, and the reading bar's, beside its wider "Library" key), the
// reading Menu's "Library" and the library Menu's "Back".
const std::string kLeftKey = "tap 15 304\n";
const std::string kMenuKey = "tap 55 304\n";
const std::string kReadingMenuKey = "tap 75 307\n";
const std::string kReadingLibraryItem = "tap 40 127\n";
const std::string kBackItem = "tap 50 127\n";
// The library Menu's "Delete" and the question's OK.
const std::string kDeleteItem = "tap 50 242\n";
const std::string kQuestionOk = "tap 88 184\n";

}  // namespace

using LibraryBackItem = ProgramTest;

TEST_F(LibraryBackItem, ReturnsToTheBookOpenedFromTheLibrary) {
  WriteCorvBook("\\eBooks\\alpha.corv", ProseHtml("Alpha", 6), "Alpha");
  // Alpha is the first row.
  const std::string input = "settle\nkey down\nsettle\n" + kLeftKey + "settle\n" + kMenuKey + "settle\n" +
                            kReadingLibraryItem + "settle\n" + kMenuKey + "settle\n" + kBackItem + "settle\nstate " +
                            WorkPath("back.txt") + "\nquit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({}, input, &output), 0) << output;
  const crawler::State back = crawler::ParseState(ReadWorkFile("back.txt"));
  ASSERT_TRUE(back.read) << output;
  const crawler::WindowRecord* main = back.Main();
  ASSERT_NE(main, nullptr);
  bool libraryShown = false;
  for (const crawler::WindowRecord& window : back.windows)
    libraryShown = libraryShown || (window.className == "SysListView32" && window.visible && window.rows == 2);
  // The book again, or the library: never a page of neither.
  const bool bookShown = main->title == "Alpha - Corvelline Reader";
  EXPECT_TRUE(libraryShown || bookShown) << crawler::Describe(back);
  if (libraryShown) { EXPECT_EQ(main->title, "Corvelline Reader"); }
  EXPECT_TRUE(bookShown) << crawler::Describe(back);
}

// Started with the book's path, paged on, then the library and its Back:
// the page left is shown again.
TEST_F(LibraryBackItem, ReturnsToThePageOfTheBookLeft) {
  WriteCorvBook("\\eBooks\\alpha.corv", ProseHtml("Alpha", 40), "Alpha");
  ASSERT_TRUE(Runs({"\\eBooks\\alpha.corv"}, "settle\nkey Next\nkey Next\nsettle\n" + ShotLine("left.png") + kReadingMenuKey +
                                                   "settle\n" + kReadingLibraryItem + "settle\n" + kMenuKey +
                                                   "settle\n" + kBackItem + "settle\n" + ShotLine("back.png") +
                                                   "quit\n"));
  const testpng::Picture left = Shot("left.png");
  ASSERT_GT(left.width, 0);
  EXPECT_EQ(DifferingPixels(left, Shot("back.png")), 0) << "the book's page, its title and its bars";
}

// The book deleted in the library, then the library's Back, which leads to
// it: the reader is told it could not be opened (Back did nothing before),
// and the library stays, its keys alive after the message.
TEST_F(LibraryBackItem, ABookDeletedSinceIsReportedWhenBackLeadsToIt) {
  WriteCorvBook("\\eBooks\\alpha.corv", ProseHtml("Alpha", 40), "Alpha");
  const std::string input = "settle\nkey Next\nsettle\n" + kReadingMenuKey + "settle\n" + kReadingLibraryItem +
                            "settle\n" + kMenuKey + "settle\n" + kDeleteItem + "settle\n" + kQuestionOk +
                            "settle\n" + kMenuKey + "settle\n" + kBackItem + "settle\nstate " +
                            WorkPath("report.txt") + "\nkey return\nsettle\nstate " + WorkPath("after.txt") +
                            "\nquit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\alpha.corv"}, input, &output), 0) << output;
  const crawler::State report = crawler::ParseState(ReadWorkFile("report.txt"));
  ASSERT_TRUE(report.read) << output;
  bool reported = false;
  for (const crawler::WindowRecord& window : report.windows)
    reported = reported || (window.className == "TessalynMessageBox" && window.visible && window.title == "Error");
  EXPECT_TRUE(reported) << crawler::Describe(report);
  const crawler::State after = crawler::ParseState(ReadWorkFile("after.txt"));
  ASSERT_TRUE(after.read) << output;
  bool library = false;
  for (const crawler::WindowRecord& window : after.windows)
    library = library || (window.className == "SysListView32" && window.visible && window.rows == 1);
  EXPECT_TRUE(library) << crawler::Describe(after);
}

}  // namespace library_back_item_test
