// How a page's script reaches the reader's objects by name, as a user sees
// it in the real program: a host object reached through another
// (window.document, document.location, window.history) does what it does
// alone; a name an object does not accept (document.hash, a page move of
// window or of the global scope, cart.open, bookmarks.edit) ends the
// script with one message, and nothing after it runs; a global `open`
// opens the next page; the built-in
// functions and constants give their values, and a member a script puts on
// the window is there for the next link's script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/script_links_page.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_resource_book.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace host_names_program_test {
namespace {

using namespace programtest;

using Link = PageScriptLink;

using HostNamesProgram = ProgramTest;

// Each script from the first page: a move reached through a chain of
// objects, and scripts that stop at a name their object does not accept
// before a move they would make next (one message, and the page stays);
// `open` and, in the page it opened, window.history's back and
// document.location's replace.
TEST_F(HostNamesProgram, ChainsReachTheirObjectsAndAnUnacceptedNameEndsTheScript) {
  const std::string move = " document.goto_page(3);";
  const std::vector<Link> links = {
      {"chain", "window.document.goto_page(3);"},
      {"hash-of-document", "document.hash = 'x';" + move},
      {"global-page-move", "goto_page(1);" + move},
      {"window-page-move", "window.goto_page(1);" + move},
      {"cart-open", "cart.open();" + move},
      {"bookmarks-edit", "bookmarks.edit(5);" + move},
      {"open", "open('second.html');"},
  };
  WriteHostFile("\\My Documents\\names.html", PageOfScriptLinks("Names", links, 100));
  WriteHostFile(
      "\\My Documents\\second.html",
      PageOfScriptLinks(
          "Second", {{"back", "window.history.back();"}, {"replace", "document.location.replace('third.html');"}}, 3));
  WriteHostFile("\\My Documents\\third.html", PageOfScriptLinks("Third", {}, 3));

  std::string input = "settle\n" + ShotAndStateLines("page1") + "key next\nkey next\nsettle\n" +
                      ShotAndStateLines("page3") + "key prior\nkey prior\nsettle\n";
  for (size_t i = 0; i + 1 < links.size(); ++i) {
    const std::string name = links[i].name;
    input += TapScriptLinkLine(i) + ShotAndStateLines(name);
    const bool stops = links[i].script.find(move) != std::string::npos;
    input += stops ? "key return\nsettle\n" + ShotAndStateLines(name + "-answered")
                   : "key back\nsettle\n" + ShotAndStateLines(name + "-returned");
  }
  input += TapScriptLinkLine(links.size() - 1) + ShotAndStateLines("second") + TapScriptLinkLine(0) +
           ShotAndStateLines("second-back") + TapScriptLinkLine(links.size() - 1) + TapScriptLinkLine(1) +
           ShotAndStateLines("third") + "key back\nsettle\n" + ShotAndStateLines("third-back");
  ASSERT_TRUE(Runs({"\\My Documents\\names.html"}, input + "quit\n"));

  ASSERT_GT(ShotPageDifference("page1", "page3"), 0);
  EXPECT_EQ(ShotPageDifference("page3", "chain"), 0) << "window.document.goto_page did not turn to page 3";
  EXPECT_EQ(ShotPageDifference("page1", "chain-returned"), 0);
  for (const char* stopped :
       {"hash-of-document", "global-page-move", "window-page-move", "cart-open", "bookmarks-edit"}) {
    SCOPED_TRACE(stopped);
    EXPECT_NE(WindowLine(ReadWorkFile(std::string(stopped) + ".txt"), "class", "TessalynMessageBox"), "")
        << "no message for the failed script";
    EXPECT_TRUE(NoModalIn(std::string(stopped) + "-answered")) << "a second message";
    EXPECT_EQ(ShotPageDifference("page1", std::string(stopped) + "-answered"), 0)
        << "the script went on after the name it could not use";
  }
  // A page read from a file is named after the file.
  EXPECT_NE(MainWindowLineIn("second").find("title=\"second - "), std::string::npos) << MainWindowLineIn("second");
  EXPECT_NE(MainWindowLineIn("second-back").find("title=\"names - "), std::string::npos)
      << MainWindowLineIn("second-back");
  EXPECT_EQ(ShotPageDifference("page1", "second-back"), 0);
  EXPECT_NE(MainWindowLineIn("third").find("title=\"third - "), std::string::npos) << MainWindowLineIn("third");
  // The replaced page left no place in the history: Back skips it.
  EXPECT_NE(MainWindowLineIn("third-back").find("title=\"names - "), std::string::npos)
      << MainWindowLineIn("third-back");
}

// Values as an alert shows them, each beside an alert of the text it must
// read: the global functions (also as window's), the bullet constants, the
// history's length on a first page, the selection's members without a
// selection; a member one link's script puts on the window, read by the
// next link's script; and, from a timer a link armed, the selection the
// user made meanwhile, its word also put on the clipboard.
constexpr int kSelectedWordTop = 188;

TEST_F(HostNamesProgram, ValuesOfTheHostsMembersShowAsTheirTexts) {
  const std::vector<Link> links = {
      {"values",
       "alert((parseInt('42') + 1) + ' ' + window.parseInt('7') + ' ' + isNaN(window.parseFloat('x')) + ' ' +"
       " BUL_CROSS_RED + ' ' + BUL_CHECK_GREEN + ' ' + BUL_BLUE + ' ' + BUL_HOSPITAL + ' ' +"
       " history.length + ' ' + typeof selection.text + ' ' + typeof selection.language);"},
      {"values-text", "alert('43 7 true 34 35 36 37 0 undefined undefined');"},
      {"set", "window.counter = 5;"},
      {"read", "alert('counter ' + (counter + 1));"},
      {"read-text", "alert('counter 6');"},
      {"later", "setTimeout('selection.copy(); alert(selection.text);', 1200);"},
      {"later-text", "alert('Paragraph');"},
  };
  WriteHostFile("\\My Documents\\values.html", PageOfScriptLinks("Values", links, 4));
  std::string input = "settle\n" + ShotAndStateLines("page");
  for (size_t i : {0, 1, 3, 4})
    input += TapScriptLinkLine(i) + ShotAndStateLines(links[i].name) + "key return\nsettle\n";
  input += TapScriptLinkLine(2) + TapScriptLinkLine(3) + ShotAndStateLines("read-after-set") + "key return\nsettle\n";
  // The word "Paragraph" of the first paragraph (its line's top at
  // kSelectedWordTop), held to select it; its menu is closed before the
  // timer fires.
  input += TapScriptLinkLine(6) + ShotAndStateLines("later-text") + "key return\nsettle\n" + TapScriptLinkLine(5) +
           "hold 40 200\nsettle\n" + "key escape\nwait 1500\n" + ShotAndStateLines("later");
  ASSERT_TRUE(Runs({"\\My Documents\\values.html"}, input + "quit\n"));

  const struct {
    const char* shown;
    const char* text;
  } cases[] = {
      {"values", "values-text"}, {"read", "read-text"}, {"read-after-set", "read-text"}, {"later", "later-text"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_GT(ShotPageDifference("page", c.text), 0) << "no alert";
    if (std::string(c.shown) == "read") {
      EXPECT_GT(ShotPageDifference(c.shown, c.text), 0) << "the member was there before a script set it";
    } else if (std::string(c.shown) == "later") {
      // Above the selected word, which the text's alert lacks.
      EXPECT_EQ(DifferingPixels(Shot("later.png"), Shot("later-text.png"), kPageTop, kSelectedWordTop), 0);
    } else {
      EXPECT_EQ(ShotPageDifference(c.shown, c.text), 0);
    }
  }
  EXPECT_NE(ReadWorkFile("later.txt").find("clipboard \"Paragraph\""), std::string::npos) << ReadWorkFile("later.txt");
}

// A book's named scripts: a link that calls a function no object knows has
// the book's script of that name run, which defines it; a second call finds
// the function (the script is not run again: the count it keeps goes on);
// a named script that does not compile, and a name the book lacks, each
// show one message.
TEST_F(HostNamesProgram, ABooksNamedScriptDefinesTheNameOnce) {
  const std::vector<Link> links = {
      {"greet", "alert(greet('reader'));"},
      {"greet-text", "alert('hello reader 1');"},
      {"greet-again", "alert(greet('again'));"},
      {"greet-again-text", "alert('hello again 2');"},
      {"broken", "broken();"},
      {"nobody", "nobody();"},
  };
  std::string text = PageOfScriptLinks("Named", links, 3);
  text = text.substr(0, text.size() - std::string("</body></html>").size()) + "<!--";
  const std::string greet = "var calls = 0; function greet(who) { calls++; return 'hello ' + who + ' ' + calls; }";
  const std::string broken = "function broken( {";
  std::vector<testbuild::ScriptResource> resources;
  for (const auto& [name, code] : {std::pair<std::string, std::string>{"greet", greet}, {"broken", broken}}) {
    resources.push_back({name, static_cast<uint32_t>(text.size()), static_cast<uint32_t>(code.size())});
    text += code;
  }
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\named.corv",
                                         testbuild::ScriptResourceBook(text + "--></body></html>", resources)));
  std::string input = "settle\n" + ShotAndStateLines("page");
  for (size_t i = 0; i < links.size(); ++i)
    input += TapScriptLinkLine(i) + ShotAndStateLines(links[i].name) + "key return\nsettle\n" +
             ShotAndStateLines(std::string(links[i].name) + "-answered");
  ASSERT_TRUE(Runs({"\\eBooks\\named.corv"}, input + "quit\n"));

  for (const char* shown : {"greet", "greet-again"}) {
    SCOPED_TRACE(shown);
    EXPECT_GT(ShotPageDifference("page", shown), 0) << "no alert";
    EXPECT_EQ(ShotPageDifference(shown, std::string(shown) + "-text"), 0);
  }
  for (const char* failed : {"broken", "nobody"}) {
    SCOPED_TRACE(failed);
    EXPECT_NE(WindowLine(ReadWorkFile(std::string(failed) + ".txt"), "class", "TessalynMessageBox"), "");
    EXPECT_TRUE(NoModalIn(std::string(failed) + "-answered")) << "a second message";
  }
}

// Timers are the window's: a link's script arms one whose code keeps an
// interval ticking under a window name; another link clears the interval
// by that name, and the count stands still from then on.
TEST_F(HostNamesProgram, ClearIntervalStopsTheIntervalAnotherLinkStarted) {
  const std::vector<Link> links = {
      {"start", "setTimeout('ticks = 0; ticker = setInterval(\\'ticks++\\', 20);', 0);"},
      {"stop", "clearInterval(ticker); window.stopped = ticks;"},
      {"read",
       "var r = 'stopped'; if (ticks != window.stopped) r = 'went on'; if (ticks == 0) r = 'never ticked'; alert(r);"},
      {"read-text", "alert('stopped');"},
  };
  WriteHostFile("\\My Documents\\timers.html", PageOfScriptLinks("Timers", links, 3));
  ASSERT_TRUE(Runs({"\\My Documents\\timers.html"},
                   "settle\n" + ShotAndStateLines("page") + TapScriptLinkLine(0) + "wait 400\n" + TapScriptLinkLine(1) +
                       "wait 400\n" + TapScriptLinkLine(2) + ShotAndStateLines("read") + "key return\nsettle\n" +
                       TapScriptLinkLine(3) + ShotAndStateLines("read-text") + "quit\n"));
  EXPECT_GT(ShotPageDifference("page", "read"), 0) << "no alert";
  EXPECT_EQ(ShotPageDifference("read", "read-text"), 0) << "the interval went on, or never ticked";
}

}  // namespace
}  // namespace host_names_program_test
