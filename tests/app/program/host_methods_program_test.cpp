// The methods a page's script calls on the reader's objects, as a user sees
// them in the real program: the page moves of "document" (first, last,
// relative, the Go to page dialog when no page is given, Find), bookmarks
// made, walked and listed by script, a selection highlighted from a timer,
// the text made larger and smaller, the file dialog, the history cleared,
// the book closed; and every row whose arguments do not match does
// nothing, so that a script calling them all goes on to its last line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/script_links_page.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace host_methods_program_test {
namespace {

using namespace programtest;

using Link = PageScriptLink;

// The texts of the list rows a state dump shows.
std::vector<std::string> ListRows(const std::string& name) {
  std::vector<std::string> rows;
  const std::string state = ReadWorkFile(name + ".txt");
  for (size_t at = state.find("\nrow "); at != std::string::npos; at = state.find("\nrow ", at + 1)) {
    const size_t text = state.find(" text=\"", at) + 7;
    rows.push_back(state.substr(text, state.find("\"\n", text) - text));
  }
  return rows;
}

// Rows whose arguments do not match: each does nothing and answers, so
// the script goes on.
const char kUnmatched[] =
    "document.close(1); document.goto_page('3'); document.goto_page(-3); document.goto_page(3, 4);"
    " document.goto_page_relative('1'); document.goto_toc(1); document.goto_guide('start');"
    " document.goto_random_entry('a', 'b'); bookmarks.next(1); bookmarks.goto('x.prc', '3'); bookmarks.remove('2');"
    " window.open(5); window.display_tip('hi', 3); window.display_tip('hi'); window.play_music(1);"
    " window.display_bookmark_tip('4'); window.dial(5551234); window.start_popup_viewer(1); window.rearrange('1');"
    " window.alert(); window.flash_message('a', 'b'); window.debug_alert('x'); window.send_to_pda();"
    " history.forward(1); history.clear(1); cart.add('books', 7); cart.remove('books', '3'); cart.reset(1);"
    " cart.export('books'); location.replace('a', 'b'); voice.read('2'); index.seek(1); audio.play(1);"
    " audio.set_volume('70'); audio.show('talks', 2);";

constexpr char kTapTitleOk[] = "tap 218 13\n";
// The page above the position bar, where the bookmarks are drawn.
constexpr int kAboveBar = kPageBottom - kPositionBarHeight;

using HostMethodsProgram = ProgramTest;

TEST_F(HostMethodsProgram, PageMovesBookmarksAndUnmatchedRowsFromAPagesScript) {
  const std::vector<Link> links = {
      {"first", "document.goto_last_page(); document.goto_first_page(); document.goto_page_relative(1);"},
      {"unmatched", std::string(kUnmatched) + " document.goto_page(3);"},
      {"marks",
       "document.goto_page(3); bookmarks.add('three'); document.goto_page(6); bookmarks.add('six');"
       " document.goto_first_page();"},
      {"next", "bookmarks.next();"},
      {"next-twice", "bookmarks.next(); bookmarks.next();"},
      {"previous", "document.goto_last_page(); bookmarks.previous();"},
      {"list", "bookmarks.display_list();"},
      {"page-dialog", "document.goto_page();"},
      {"find", "document.search('any', 'thing');"},
      {"later-highlight", "setTimeout('selection.highlight();', 1200);"},
  };
  WriteCorvBook("\\eBooks\\methods.corv", PageOfScriptLinks("Methods", links), "Methods");
  // The bookmarks first, so that every page shot shows the sign a marked
  // page bears.
  std::string input = "settle\n" + ShotAndStateLines("unmarked") + TapScriptLinkLine(2) + ShotAndStateLines("marks") +
                      ShotAndStateLines("page1");
  for (int n = 2; n <= 6; ++n) input += "key next\nsettle\n" + ShotAndStateLines("page" + std::to_string(n));
  for (int n = 0; n < 40; ++n) input += "key next\n";
  input += "settle\n" + ShotAndStateLines("last-page");
  for (int n = 0; n < 45; ++n) input += "key prior\n";
  input += "settle\n";
  for (size_t i = 0; i < links.size(); ++i) {
    const std::string name = links[i].name;
    if (name == "marks" || name == "later-highlight") continue;
    const bool dialog = name == "page-dialog" || name == "find";
    // The annotations page closes by its OK in the title bar.
    const std::string leave = name == "list" ? kTapTitleOk : dialog ? "key escape\n" : "key back\n";
    input +=
        TapScriptLinkLine(i) + ShotAndStateLines(name) + leave + "settle\n" + ShotAndStateLines(name + "-returned");
  }
  // A timer highlights what the user selected meanwhile (the first word of
  // the first paragraph, held; its menu closed); the list then shows it.
  input += TapScriptLinkLine(9) + "hold 40 264\nsettle\nkey escape\nwait 1500\n" + ShotAndStateLines("highlighted") +
           TapScriptLinkLine(6) + ShotAndStateLines("list-after");
  ASSERT_TRUE(Runs({"\\eBooks\\methods.corv"}, input + "quit\n"));

  // The bookmarks are drawn on the position bar, the page is the first.
  EXPECT_EQ(ShotPageAboveBarDifference("unmarked", "marks"), 0);
  EXPECT_GT(DifferingPixels(Shot("unmarked.png"), Shot("marks.png"), kAboveBar, kPageBottom), 0);
  EXPECT_TRUE(NoModalIn("marks"));

  const struct {
    const char* link;
    const char* page;
  } moves[] = {
      {"first", "page2"}, {"unmatched", "page3"}, {"next", "page3"}, {"next-twice", "page6"}, {"previous", "page6"}};
  ASSERT_GT(ShotPageAboveBarDifference("page1", "page2"), 0);
  ASSERT_GT(ShotPageAboveBarDifference("page6", "last-page"), 0);
  for (const auto& m : moves) {
    SCOPED_TRACE(m.link);
    EXPECT_EQ(ShotPageAboveBarDifference(m.page, m.link), 0);
    EXPECT_TRUE(NoModalIn(m.link));
    EXPECT_EQ(ShotPageAboveBarDifference("page1", std::string(m.link) + "-returned"), 0);
  }
  // The list of annotations, each with its page; Go to page and Find open
  // their bars, and close again.
  EXPECT_EQ(ListRows("list"), (std::vector<std::string>{"three (3)", "six (6)"}));
  EXPECT_EQ(ListRows("list-after"), (std::vector<std::string>{"Paragraph (1)", "three (3)", "six (6)"}));
  EXPECT_GT(ShotPageAboveBarDifference("page1", "highlighted"), 0);
  EXPECT_NE(WindowLine(ReadWorkFile("page-dialog.txt"), "title", "Go to page 1 of 23"), "");
  EXPECT_NE(WindowLine(ReadWorkFile("find.txt"), "title", "Find in text"), "");
  for (const char* name : {"list-returned", "page-dialog-returned", "find-returned"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ShotPageAboveBarDifference("page1", name), 0);
    EXPECT_TRUE(NoModalIn(name));
  }
}

// The text made larger and smaller again shows the page as it was; larger
// alone shows it otherwise. window.browse opens the file dialog; a
// checkpoint set before a move is where goto_checkpoint returns;
// bookmarks.add without a text marks the page at once; a history cleared
// by script leaves Back nothing to go back to but the library, as closing
// the book does.
TEST_F(HostMethodsProgram, TextSizeFilesABookmarkAndLeavingTheBook) {
  const std::vector<Link> links = {
      {"clear", "document.goto_page(3); history.clear();"},
      {"larger-smaller", "window.increase_font(); window.decrease_font();"},
      {"larger", "window.increase_font();"},
      {"browse", "window.browse(1, 2);"},
      {"mark", "bookmarks.add();"},
      {"close", "document.close();"},
      {"checkpoint",
       "history.set_checkpoint(1); document.goto_page(4);"
       " setTimeout('history.goto_checkpoint();', 1500);"},
  };
  WriteCorvBook("\\eBooks\\methods.corv", PageOfScriptLinks("Methods", links), "Methods");
  ASSERT_TRUE(
      Runs({"\\eBooks\\methods.corv"}, "settle\n" + TapScriptLinkLine(5) + ShotAndStateLines("closed") + "quit\n"));
  // The first line's link stays under the tap when the text grows.
  ASSERT_TRUE(Runs({"\\eBooks\\methods.corv"},
                   "settle\n" + ShotAndStateLines("page") + TapScriptLinkLine(1) + ShotAndStateLines("larger-smaller") +
                       TapScriptLinkLine(3) + ShotAndStateLines("browse") + "key escape\nsettle\n" +
                       ShotAndStateLines("browsed") + TapScriptLinkLine(6) + ShotAndStateLines("moved-on") +
                       "wait 2000\n" + ShotAndStateLines("checkpoint") + TapScriptLinkLine(4) +
                       ShotAndStateLines("mark") + TapScriptLinkLine(2) + ShotAndStateLines("larger") +
                       TapScriptLinkLine(0) + ShotAndStateLines("cleared") + "key back\nsettle\n" +
                       ShotAndStateLines("cleared-back") + "quit\n"));
  EXPECT_EQ(ShotPageAboveBarDifference("page", "larger-smaller"), 0);
  EXPECT_GT(ShotPageAboveBarDifference("page", "larger"), 0);
  EXPECT_NE(WindowLine(ReadWorkFile("browse.txt"), "class", "TessalynOpenFile"), "");
  EXPECT_EQ(ShotPageAboveBarDifference("page", "browsed"), 0);
  // The page the checkpoint was set on comes back when a timer goes to it.
  EXPECT_GT(ShotPageAboveBarDifference("page", "moved-on"), 0);
  EXPECT_EQ(ShotPageAboveBarDifference("page", "checkpoint"), 0);
  // The mark: the page's sign and the position bar's.
  EXPECT_GT(DifferingPixels(Shot("page.png"), Shot("mark.png"), kPageTop, kPageTop + 8), 0);
  EXPECT_GT(DifferingPixels(Shot("page.png"), Shot("mark.png"), kAboveBar, kPageBottom), 0);
  EXPECT_TRUE(NoModalIn("mark"));
  EXPECT_EQ(ShownLeftKeys(ReadWorkFile("page.txt")), std::vector<std::string>{"Library"});
  for (const char* left : {"cleared-back", "closed"}) {
    SCOPED_TRACE(left);
    EXPECT_EQ(ShownLeftKeys(ReadWorkFile(std::string(left) + ".txt")), std::vector<std::string>{"Read"})
        << "not the library";
  }
}

}  // namespace
}  // namespace host_methods_program_test
