// More of the methods a page's script calls on the reader's objects, as a
// user sees them in the real program: window.scroll turning the page,
// bookmarks.Remove and history.Clear (the capitalised spellings) removing
// marks and the way back, and window.close ending the reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/script_links_page.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace host2_window_program_test {
namespace {

using namespace programtest;

using Link = PageScriptLink;

std::string State(const std::string& name) { return ReadWorkFile(name + ".txt"); }

// The page above the position bar, where the bookmarks are drawn.
constexpr int kAboveBar = kPageBottom - kPositionBarHeight;

using Host2WindowProgram = ProgramTest;

TEST_F(Host2WindowProgram, ScrollRemoveClearAndClose) {
  const std::vector<Link> links = {
      {"marks",
       "document.goto_page(3); bookmarks.add('three'); document.goto_page(6); bookmarks.add('six');"
       " document.goto_first_page();"},
      // A script cannot learn a mark's number: every number up to 3000 is
      // removed.
      {"remove", "for (var i = 0; i != 3000; i++) bookmarks.Remove(i); bookmarks.display_list();"},
      {"scroll", "window.scroll();"},
      {"clear", "document.goto_page(3); history.Clear();"},
      {"close", "window.close();"},
  };
  // Each run opens its own book where the run before it left none.
  for (const char* book : {"\\eBooks\\window.corv", "\\eBooks\\clear.corv", "\\eBooks\\close.corv"})
    WriteCorvBook(book, PageOfScriptLinks("Window", links), "Window");
  std::string input = "settle\n" + ShotAndStateLines("page1") + "key next\nsettle\n" + ShotAndStateLines("page2") +
                      "key prior\nsettle\n" + TapScriptLinkLine(0) + ShotAndStateLines("marks") + TapScriptLinkLine(1) +
                      ShotAndStateLines("remove") + "key return\nsettle\n" + TapScriptLinkLine(2) +
                      "wait 500\nsettle\n" + ShotAndStateLines("scrolling") + "wait 1000\nsettle\n" +
                      ShotAndStateLines("scrolled");
  ASSERT_TRUE(Runs({"\\eBooks\\window.corv"}, input + "quit\n"));
  ASSERT_TRUE(Runs({"\\eBooks\\clear.corv"}, "settle\n" + TapScriptLinkLine(3) + ShotAndStateLines("clear") +
                                                 "key back\nsettle\n" + ShotAndStateLines("clear-back") + "quit\n"));
  // window.close ends the reader at once, cleanly: the input's next line
  // is never read.
  ASSERT_TRUE(
      Runs({"\\eBooks\\close.corv"}, "settle\n" + TapScriptLinkLine(4) + ShotAndStateLines("closed") + "quit\n"));
  EXPECT_FALSE(std::filesystem::exists(WorkPath("closed.png")));

  // The marks are drawn on the position bar; removed, the annotations
  // list has nothing to show and says so.
  EXPECT_GT(DifferingPixels(Shot("page1.png"), Shot("marks.png"), kAboveBar, kPageBottom), 0);
  EXPECT_NE(WindowLine(State("remove"), "class", "TessalynMessageBox"), "") << State("remove");
  EXPECT_NE(WindowLine(State("remove"), "title", "Information"), "");
  EXPECT_EQ(WindowLine(State("marks"), "class", "TessalynMessageBox"), "");
  // window.scroll starts the page gliding: it moves, and goes on moving.
  EXPECT_GT(ShotPageAboveBarDifference("page1", "scrolling"), 0);
  EXPECT_GT(ShotPageAboveBarDifference("scrolling", "scrolled"), 0);
  // history.Clear leaves Back nothing but the library.
  EXPECT_GT(ShotPageAboveBarDifference("page1", "clear"), 0);
  EXPECT_EQ(ShownLeftKeys(State("clear")), std::vector<std::string>{"Back"});
  EXPECT_EQ(ShownLeftKeys(State("clear-back")), std::vector<std::string>{"Read"}) << "not the library";
}

}  // namespace
}  // namespace host2_window_program_test
