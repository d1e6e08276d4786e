// A link's script of a book's page reaching the reader's data services, as
// a user sees it in the real program: sql_execute over the shown book's
// words and over another book named by a relative or a rooted address,
// OpenDatabase making a database beside the book (a name reduced to one
// that cannot leave the folder) and opening it again by its path; a query
// or a database that cannot be had ends the script with one message and
// makes no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/script_links_page.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace host_data_program_test {
namespace {

using namespace programtest;

using Link = PageScriptLink;

// The texts of a query's column orth, each followed by a dot (no ">" in
// the code: it would end the tag).
std::string Walk(const std::string& query) {
  return "rs = sql_execute('" + query + "'); t = ''; while (!rs.EOF) { t += rs.orth + '.'; rs.MoveNext(); }";
}

// The files of the device root whose names hold `part`, as device paths
// relative to the root.
std::vector<std::string> FilesNamed(const std::string& part) {
  std::vector<std::string> found;
  const std::filesystem::path root = HostPath("");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().filename().string().find(part) != std::string::npos)
      found.push_back(std::filesystem::relative(entry.path(), root).string());
  }
  return found;
}

using HostDataProgram = ProgramTest;

TEST_F(HostDataProgram, ALinksScriptQueriesBooksAndKeepsDatabasesBesideTheBook) {
  const std::string data =
      Walk("select * from words where orth like \\'c%\\'") + " var all = t; " +
      Walk("select * from \\'other.corv\\' as o where o like \\'b%\\'") + " all += '|' + t; " +
      Walk("select * from \\'\\\\eBooks\\\\other.corv\\' as o where o = \\'bull\\'") + " all += '|' + t;" +
      " var db = OpenDatabase('oeb:database?name=..%5C..%5Cevil'); db.CreateTable('x'); all += '|' + db.Save() + db;" +
      " db = OpenDatabase('oeb:database?name=notes'); db.CreateTable('t'); db.AddField('t', 'n', 2);" +
      " var r = db.OpenTable('t'); r.AddNew(); r.n = 7; r = null; db.Save(); db = null;" +
      " all += '|' + OpenDatabase('database\\\\notes.ebase').OpenTable('t').n; alert(all);";
  const std::string then = " document.goto_page(2);";
  const std::vector<Link> links = {
      {"data", data},
      {"data-text", "alert('cab.cat.|bee.bull.|bull.|[Object Database]|7');"},
      {"missing-book", "sql_execute('select * from \\'none.corv\\' as n');" + then},
      {"bad-query", "sql_execute('select from');" + then},
      {"no-query", "sql_execute();" + then},
      {"book-as-database", "OpenDatabase('\\\\eBooks\\\\dict.corv');" + then},
      {"no-database", "OpenDatabase('\\\\eBooks\\\\none.ebase');" + then},
  };
  std::string html = "<html><head><title>Data</title></head><body>";
  for (const Link& link : links)
    html += "<p><a href=\"#\" onclick=\"" + link.script + " return false;\">" + link.name + "</a></p>";
  for (int i = 1; i <= 20; ++i) html += "<p>Paragraph " + std::to_string(i) + " of the words book.</p>";
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\dict.corv",
                                         testbuild::ScriptBook(html + "</body></html>", {"ant", "cab", "cat", "dog"})));
  ASSERT_TRUE(
      testbuild::WriteDeviceFile(u"\\eBooks\\other.corv", testbuild::ScriptBook("<p>Other.</p>", {"bee", "bull"})));

  std::string input = "settle\n" + ShotAndStateLines("page1") + "key next\nsettle\n" + ShotAndStateLines("page2") +
                      "key prior\nsettle\n";
  for (size_t i = 0; i < links.size(); ++i)
    input += TapScriptLinkLine(i) + ShotAndStateLines(links[i].name) + "key return\nsettle\n" +
             ShotAndStateLines(std::string(links[i].name) + "-answered");
  ASSERT_TRUE(Runs({"\\eBooks\\dict.corv"}, input + "quit\n"));

  EXPECT_GT(ShotPageDifference("page1", "data"), 0) << "no alert";
  EXPECT_EQ(ShotPageDifference("data", "data-text"), 0);
  EXPECT_TRUE(NoModalIn("data"));
  ASSERT_GT(ShotPageDifference("page1", "page2"), 0);
  for (size_t i = 2; i < links.size(); ++i) {
    const std::string name = links[i].name;
    SCOPED_TRACE(name);
    EXPECT_NE(WindowLine(ReadWorkFile(name + ".txt"), "class", "TessalynMessageBox"), "") << "no message";
    EXPECT_TRUE(NoModalIn(name + "-answered")) << "a second message";
    EXPECT_EQ(ShotPageDifference("page1", name + "-answered"), 0) << "the script went on";
  }
  // The databases lie beside the book; the name that would climb out of
  // the folder is made a plain one in it; nothing is made for a database
  // that could not be had.
  EXPECT_EQ(FilesNamed("evil"), std::vector<std::string>{"eBooks/database/______evil.ebase"});
  EXPECT_EQ(FilesNamed("notes"), std::vector<std::string>{"eBooks/database/notes.ebase"});
  EXPECT_EQ(FilesNamed("none"), std::vector<std::string>{});
}

}  // namespace
}  // namespace host_data_program_test
