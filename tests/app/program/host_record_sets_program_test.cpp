// The record set a page's script is given when the user chooses an entry of
// an index search (index_search over the book's index, or sql_search over a
// query's result) that names a function, as a user sees it in the real
// program: the function (set on the window by a link's script) is called
// with the record set standing on the chosen entry, which is also the
// window's __global_recordset; handed to add_entry_to_wordlist, it puts the
// entry in the vocabulary list with the book's names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/script_links_page.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace host_record_sets_program_test {
namespace {

using namespace programtest;

using Link = PageScriptLink;

// The first row of an index page's list.
constexpr char kTapFirstRow[] = "tap 30 52\n";
// The left soft key: the index page's Back.
constexpr char kTapBackKey[] = "tap 20 304\n";

using HostRecordSetsProgram = ProgramTest;

TEST_F(HostRecordSetsProgram, AChosenEntryIsTheRecordSetOfTheNamedFunction) {
  const std::vector<Link> links = {
      {"define",
       "function pick(r) { window.last = r.orth + ' ' + typeof __global_recordset + ' ' +"
       " __global_recordset.orth; } function keep(r) { window.add_entry_to_wordlist(r); }"
       " window.pick = pick; window.keep = keep;"},
      {"search-pick", "index_search('words', '', '', '', 'pick', 24);"},
      {"search-keep", "index_search('words', '', '', '', 'keep', 24);"},
      {"last", "alert('picked ' + window.last);"},
      {"last-text", "alert('picked bee object bee');"},
      {"sql-pick", "sql_search('select * from words where orth like \\'c%\\'', '', '', 'pick', 24);"},
      {"sql-last-text", "alert('picked cat object cat');"},
  };
  std::string html = "<html><head><title>Words</title></head><body>";
  for (const Link& link : links)
    html += "<p><a href=\"#\" onclick=\"" + link.script + " return false;\">" + link.name + "</a></p>";
  ASSERT_TRUE(MakeDictionary(HostPath("\\eBooks\\words.corv"), html + "</body></html>",
                             "ant\tan insect\nbee\ta flying insect\ncat\ta pet\n", "Words"));
  // The word typed, its entry chosen; the index keeps the word for the
  // next search, which shows it chosen.
  const std::string chooseBee = "key b\nkey e\nkey e\nsettle\nkey return\nsettle\n";
  const std::string input = "settle\n" + ShotAndStateLines("page") + TapScriptLinkLine(0) + TapScriptLinkLine(1) +
                            ShotAndStateLines("widget") + chooseBee + ShotAndStateLines("picked") + kTapBackKey +
                            "settle\n" + ShotAndStateLines("back") + TapScriptLinkLine(3) + ShotAndStateLines("last") +
                            "key return\nsettle\n" + TapScriptLinkLine(4) + ShotAndStateLines("last-text") +
                            "key return\nsettle\n" + TapScriptLinkLine(5) + ShotAndStateLines("sql-widget") +
                            kTapFirstRow + "settle\n" + kTapBackKey + "settle\n" + TapScriptLinkLine(3) +
                            ShotAndStateLines("sql-last") + "key return\nsettle\n" + TapScriptLinkLine(6) +
                            ShotAndStateLines("sql-last-text") + "key return\nsettle\n" + TapScriptLinkLine(2) +
                            ShotAndStateLines("kept-widget") + "key return\nsettle\n" + ShotAndStateLines("kept") +
                            "key return\nsettle\n" + ShotAndStateLines("kept-list");
  ASSERT_TRUE(Runs({"\\eBooks\\words.corv"}, input + "quit\n"));

  EXPECT_GT(ShotPageDifference("page", "widget"), 0) << "no index";
  EXPECT_EQ(ShotPageDifference("page", "back"), 0);
  EXPECT_GT(ShotPageDifference("page", "last"), 0) << "no alert";
  EXPECT_EQ(ShotPageDifference("last", "last-text"), 0) << "the function did not see the chosen entry";
  EXPECT_EQ(ShotPageDifference("sql-last", "sql-last-text"), 0) << "the function did not see the query's entry";
  // The list asks before it adds; the row holds the word, the book (by its
  // title), the entry's number and the book's short name.
  EXPECT_NE(WindowLine(ReadWorkFile("kept.txt"), "title", "Vocabulary List"), "") << ReadWorkFile("kept.txt");
  const std::string list = DumpWordList();
  EXPECT_NE(list.find("row | bee | oeb:redirect?title=Words | 0 | NULL | 1 | Wor\n"), std::string::npos) << list;
  EXPECT_EQ(list.find("row |"), list.rfind("row |")) << "one row\n" << list;
}

}  // namespace
}  // namespace host_record_sets_program_test
