// What a page's timer asks of the selection the user made meanwhile, in the
// real program: its language, a note on it, its look-up (the word held, its
// menu closed; the timer then acts on it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/script_links_page.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace host2_selection_program_test {
namespace {

using namespace programtest;

using Link = PageScriptLink;

using Host2SelectionProgram = ProgramTest;

TEST_F(Host2SelectionProgram, ATimerReadsTheLanguageNotesAndLooksUpTheWordHeld) {
  const std::vector<Link> links = {
      {"language", "setTimeout('alert(selection.text + selection.language);', 1500);"},
      {"language-text", "setTimeout('alert(\\'Paragraphen-us\\');', 1500);"},
      {"annotate", "setTimeout('selection.annotate();', 1500);"},
      {"lookup", "setTimeout('selection.lookup();', 1500);"},
  };
  WriteCorvBook("\\eBooks\\selection.corv", PageOfScriptLinks("Selection", links), "Selection");
  const std::string hold =
      "hold 40 " + std::to_string(ScriptLinkY(links.size()) + 2) + "\nsettle\nkey escape\nsettle\n";
  std::string input = "settle\n";
  for (size_t i = 0; i < links.size(); ++i) {
    const std::string name = links[i].name;
    input += TapScriptLinkLine(i) + hold + ShotAndStateLines(name + "-held") + "wait 1500\nsettle\n" +
             ShotAndStateLines(name) + "key escape\nsettle\n" + ShotAndStateLines(name + "-closed");
  }
  ASSERT_TRUE(Runs({"\\eBooks\\selection.corv"}, input + "quit\n"));

  // The word held and its language's name, as the alert of that text shows.
  EXPECT_GT(ShotPageDifference("language-held", "language"), 0) << "no alert";
  EXPECT_EQ(ShotPageDifference("language", "language-text"), 0);
  // A note on the word: its dialog, which Escape closes.
  EXPECT_NE(WindowLine(ReadWorkFile("annotate.txt"), "title", "Add note"), "") << ReadWorkFile("annotate.txt");
  EXPECT_EQ(WindowLine(ReadWorkFile("annotate-closed.txt"), "title", "Add note"), "");
  // The look-up: with no dictionary, the tip that asks for one, gone again
  // with Escape.
  EXPECT_GT(ShotPageDifference("lookup-held", "lookup"), 0) << "no tip";
  EXPECT_NE(ReadWorkFile("lookup.txt").find("modal 0\n"), std::string::npos) << "a box, not a tip";
  EXPECT_EQ(ShotPageDifference("lookup-held", "lookup-closed"), 0);
}

}  // namespace
}  // namespace host2_selection_program_test
