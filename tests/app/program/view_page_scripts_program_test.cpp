// What a page's script asks of the reader, as a user sees it in the real
// program: script links on a book's first page turn its pages
// (document.goto_page, goto_page_relative, goto_last_page), move to a text
// position (location.hash), open another book (window.open, a place in
// the history) and replace it (location.replace, none); a script that
// does not compile shows one message and leaves the page and the history
// as they were; scripts that would fill the heap stop with a message and
// the next one runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/script_links_page.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view_page_scripts_program_test {
namespace {

using namespace programtest;

struct ScriptLink {
  const char* name;
  std::string script;
};

// The text position the hash and the plain link go to: well inside the
// book.
constexpr int kTarget = 9000;

std::vector<ScriptLink> Links() {
  return {
      {"five", "document.goto_page(5);"},
      {"five-back", "document.goto_page(5); document.goto_page_relative(-5);"},
      {"three-nought", "document.goto_page(3); document.goto_page_relative(0);"},
      {"three-on", "document.goto_page(3); document.goto_page_relative(7);"},
      {"text", "document.goto_page('2');"},
      {"last", "document.goto_last_page();"},
      {"hash", "location.hash = '##pos" + std::to_string(kTarget) + "';"},
      {"broken", "var = ;"},
      {"open", "window.open('second.corv');"},
  };
}

std::string Book() {
  std::string html = "<html><head><title>Scripts</title></head><body>";
  for (const ScriptLink& link : Links())
    html += "<p><a href=\"#\" onclick=\"" + link.script + " return false;\">" + link.name + "</a></p>";
  html += "<p><a href=\"##-pos" + std::to_string(kTarget) + "\">plain</a></p>";
  for (int i = 1; i <= 100; ++i)
    html += "<p>Paragraph " + std::to_string(i) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry.</p>";
  return html + "</body></html>";
}

std::string TapLink(size_t index) { return "tap 30 " + std::to_string(42 + 22 * static_cast<int>(index)) + "\nsettle\n"; }
std::string StateLine(const std::string& name) { return "state " + WorkPath(name + ".txt") + "\n"; }
std::string Shown(const std::string& name) { return ShotLine(name + ".png") + StateLine(name); }

std::vector<std::string> LeftKeys(const std::string& name) { return ShownLeftKeys(ReadWorkFile(name + ".txt")); }

using Keys = std::vector<std::string>;
using ViewPageScriptsProgram = ProgramTest;

TEST_F(ViewPageScriptsProgram, ScriptLinksTurnPagesMoveOpenAndReplaceAndABrokenOneShowsOneMessage) {
  WriteCorvBook("\\eBooks\\scripts.corv", Book(), "Scripts");
  WriteCorvBook("\\eBooks\\second.corv",
                "<html><body><p><a href=\"#\" onclick=\"location.replace('third.corv'); return false;\">replace</a></p>"
                "<p>The second book.</p></body></html>",
                "Second");
  WriteCorvBook("\\eBooks\\third.corv", ProseHtml("Third", 3), "Third");
  // The pages as paging shows them, then back to the first.
  std::string input = "settle\n" + Shown("page1");
  for (int n = 2; n <= 5; ++n) input += "key next\nsettle\n" + Shown("page" + std::to_string(n));
  for (int n = 0; n < 60; ++n) input += "key next\n";
  input += "settle\n" + Shown("last-page");
  for (int n = 0; n < 60; ++n) input += "key prior\n";
  input += "settle\n";
  // Each script link from the first page, and Back to it where the
  // script moved.
  const std::vector<ScriptLink> links = Links();
  for (size_t i = 0; i < links.size(); ++i) {
    const std::string name = links[i].name;
    const bool stays = name == "text" || name == "broken";
    input += TapLink(i) + Shown(name) + (name == "broken" ? "key return\nsettle\n" + Shown("answered") : "") +
             (stays ? "" : "key back\nsettle\n" + Shown(name + "-returned"));
  }
  // The plain link to the hash's position; then window.open, and in the
  // book it opened location.replace, and Back twice.
  input += TapLink(links.size()) + Shown("plain") + "key back\nsettle\n" + TapLink(links.size() - 1) +
           Shown("second") + TapLink(0) + Shown("third") + "key back\nsettle\n" + Shown("third-back") +
           "key back\nsettle\n" + Shown("third-back2");
  ASSERT_TRUE(Runs({"\\eBooks\\scripts.corv"}, input + "quit\n"));

  struct Expected {
    const char* link;
    const char* page;  // the shot it must equal
  };
  const Expected expected[] = {
      {"five", "page5"},
      {"five-back", "page4"},     // any step back is one page
      {"three-nought", "page2"},  // so is a step of 0
      {"three-on", "page4"},      // any step forward is one page
      {"text", "page1"},          // a text is no page number
      {"last", "last-page"},
      {"hash", "plain"},  // the page of the position, as a link to it shows
  };
  ASSERT_GT(ShotPageDifference("page1", "page2"), 0);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.link);
    const std::string name = e.link;
    EXPECT_EQ(ShotPageDifference(e.page, name), 0);
    EXPECT_TRUE(NoModalIn(name));
    if (name == "text") {
      EXPECT_EQ(LeftKeys(name), Keys{"Library"}) << "a move that did not happen was recorded";
    } else {
      EXPECT_EQ(ShotPageDifference("page1", name + "-returned"), 0) << "Back did not return to the first page";
    }
  }
  EXPECT_GT(ShotPageDifference("page1", "plain"), 0);

  // One message, the page and the history as they were.
  const std::string broken = ReadWorkFile("broken.txt");
  EXPECT_NE(broken.find("modal 1\n"), std::string::npos) << broken;
  EXPECT_NE(WindowLine(broken, "class", "TessalynMessageBox"), "") << broken;
  EXPECT_TRUE(NoModalIn("answered")) << "a second message";
  EXPECT_EQ(ShotPageDifference("page1", "answered"), 0);
  EXPECT_EQ(LeftKeys("answered"), Keys{"Library"});

  // window.open leaves a place in the history, location.replace none.
  EXPECT_NE(MainWindowLineIn("second").find("title=\"Second - "), std::string::npos) << MainWindowLineIn("second");
  EXPECT_NE(MainWindowLineIn("third").find("title=\"Third - "), std::string::npos) << MainWindowLineIn("third");
  EXPECT_NE(MainWindowLineIn("third-back").find("title=\"Scripts - "), std::string::npos)
      << MainWindowLineIn("third-back");
  EXPECT_EQ(ShotPageDifference("page1", "third-back"), 0);
  EXPECT_EQ(LeftKeys("third-back"), Keys{"Library"});
  EXPECT_EQ(LeftKeys("third-back2"), Keys{"Read"}) << "the library after the history's end";
}

// Scripts that would fill the heap stop at the interpreter's bound; the
// reader says so once for each and goes on: the next link's script turns
// the page.
TEST_F(ViewPageScriptsProgram, AScriptThatWouldFillTheHeapStopsAndTheNextOneRuns) {
  WriteCorvBook("\\eBooks\\greedy.corv",
                "<html><head><title>Greedy</title></head><body>"
                "<p><a href=\"#\" onclick=\"s = 'x'; while (true) s = s + s; return false;\">doubling</a></p>"
                "<p><a href=\"#\" onclick=\"a = new Object(); i = 0; while (true) { a[i] = 'v' + i; i++; } return "
                "false;\">members</a></p>"
                "<p><a href=\"#\" onclick=\"document.goto_page(3); return false;\">page three</a></p>" +
                    ProseHtml("Greedy", 40).substr(std::string("<html><head><title>Greedy</title></head><body>").size()),
                "Greedy");
  std::string input = "settle\n" + Shown("first") + "key next\nkey next\nsettle\n" + Shown("third");
  for (int n = 0; n < 4; ++n) input += "key prior\n";
  input += "settle\n" + TapLink(0) + Shown("doubling") + "key return\nsettle\n" + Shown("doubling-answered") +
           TapLink(1) + Shown("members") + "key return\nsettle\n" + Shown("members-answered") + TapLink(2) +
           Shown("turned");
  ASSERT_TRUE(Runs({"\\eBooks\\greedy.corv"}, input + "quit\n"));
  for (const std::string name : {"doubling", "members"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(WindowLine(ReadWorkFile(name + ".txt"), "class", "TessalynMessageBox"), "");
    EXPECT_TRUE(NoModalIn(name + "-answered")) << "a second message";
    EXPECT_EQ(ShotPageDifference("first", name + "-answered"), 0);
  }
  ASSERT_GT(ShotPageDifference("first", "third"), 0);
  EXPECT_EQ(ShotPageDifference("third", "turned"), 0) << "the next script did not run";
}

}  // namespace
}  // namespace view_page_scripts_program_test
