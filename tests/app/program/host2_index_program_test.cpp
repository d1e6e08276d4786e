// A page's script over the index a user searches, in the real program: the
// record set a chosen entry hands to the named function walks on with
// MoveNext, and index.seek from a timer types into the index that shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/script_links_page.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace host2_index_program_test {
namespace {

using namespace programtest;

using Link = PageScriptLink;

// Below the index's search line.
constexpr int kListTop = 46;
// The left soft key: the index page's Back.
constexpr char kTapBackKey[] = "tap 20 304\n";

using Host2IndexProgram = ProgramTest;

TEST_F(Host2IndexProgram, AChosenEntrysRecordSetWalksOnAndATimerSeeksInTheIndex) {
  const std::vector<Link> links = {
      {"define", "function pick(r) { r.MoveNext(); window.last = r.orth; } window.pick = pick;"},
      {"search-pick", "index_search('words', '', '', '', 'pick', 24);"},
      {"last", "alert('picked ' + window.last);"},
      {"last-text", "alert('picked cat');"},
      {"seek", "setTimeout('index.seek(\\'ca\\');', 1500); index_search('words', '', '', '', '', 24);"},
  };
  std::string html = "<html><head><title>Words</title></head><body>";
  for (const Link& link : links)
    html += "<p><a href=\"#\" onclick=\"" + link.script + " return false;\">" + link.name + "</a></p>";
  ASSERT_TRUE(MakeDictionary(HostPath("\\eBooks\\words.corv"), html + "</body></html>",
                             "ant\tan insect\nbee\ta flying insect\ncat\ta pet\ndog\ta friend\n", "Words"));
  const std::string chooseBee = "key b\nkey e\nkey e\nsettle\nkey return\nsettle\n";
  const std::string input = "settle\n" + ShotAndStateLines("page") + TapScriptLinkLine(0) + TapScriptLinkLine(1) +
                            chooseBee + kTapBackKey + "settle\n" + TapScriptLinkLine(2) + ShotAndStateLines("last") +
                            "key return\nsettle\n" + TapScriptLinkLine(3) + ShotAndStateLines("last-text") +
                            "key return\nsettle\n" + TapScriptLinkLine(4) + ShotAndStateLines("unsought") +
                            "wait 2000\nsettle\n" + ShotAndStateLines("sought") +
                            "key back\nkey back\nkey back\nkey c\nkey a\nsettle\n" + ShotAndStateLines("typed");
  ASSERT_TRUE(Runs({"\\eBooks\\words.corv"}, input + "quit\n"));

  // The function moved the record set from the chosen "bee" to "cat".
  EXPECT_GT(ShotPageDifference("page", "last"), 0) << "no alert";
  EXPECT_EQ(ShotPageDifference("last", "last-text"), 0) << "not the entry after the chosen one";
  // The timer's seek shows the entries from "ca" on, as typing "ca" does
  // (the list below the search line).
  EXPECT_GT(ShotPageDifference("page", "unsought"), 0) << "no index";
  EXPECT_GT(DifferingPixels(Shot("unsought.png"), Shot("sought.png"), kListTop, kPageBottom), 0);
  EXPECT_EQ(DifferingPixels(Shot("typed.png"), Shot("sought.png"), kListTop, kPageBottom), 0);
}

}  // namespace
}  // namespace host2_index_program_test
