// The whole reader, as a process: headless tessalyn on a device root made
// by deviceprep opens a book whose first page links to a script page of the
// book; a tap on the link runs the page, whose script looks words up in a
// dictionary book beside it (sql_execute over a quoted table address) and
// keeps them in an object database (OpenDatabase through the loader). The
// words show on the screen: the page looks as the same text does in a plain
// book, and the database file holds them after the program has ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "index/database/database.h"
#include "storage/container/palm_database.h"
#include "storage/container/stream_factory.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/book_builder.h"
#include "tests/support/script_book_builder.h"

namespace {

using namespace programtest;

// The rows of the page below the caption and above the menu bar.
constexpr int kCaptionBottom = 30;
constexpr int kMenuBarHeight = 40;

// The texts of column "orth" of the table "w" of a database file.
std::vector<std::string> StoredWords(const std::u16string& path) {
  std::vector<std::string> words;
  int32_t error = 0;
  PalmDatabase* file = OpenRecordDatabase(path.c_str(), 9, 0, 0, &error);
  if (file == nullptr) return words;
  Database* database = nullptr;
  LoadDatabase(file, &database);
  delete file;
  if (database == nullptr) return words;
  const int32_t table = database->FindTable(SharedWideString(u"w"));
  ObjectTable* rows = table >= 0 ? database->GetTable(table) : nullptr;
  const int32_t column = rows != nullptr ? rows->FindColumn(SharedWideString(u"orth")) : -1;
  if (column >= 0) {
    for (int32_t row = rows->FirstRow(); row >= 0; row = rows->NextRow(row)) {
      const SharedWideString* text = rows->GetText(row, column);
      std::string narrow;
      for (uint32_t i = 0; text != nullptr && i < text->length; ++i) narrow += static_cast<char>(text->Chars()[i]);
      words.push_back(narrow);
    }
  }
  database->Release();
  return words;
}

}  // namespace

using ProgramData = ProgramTest;

namespace {

// Opens `book`, taps its first page's link to the script page, and expects
// the page to differ from the first one and to look as the plain book
// `expected` does (the rows between the caption and the menu bar).
void ExpectTheLinkShowsWhatThePlainBookShows(const std::u16string& book, const std::u16string& expected) {
  auto device = [](const std::u16string& path) { return std::string(path.begin(), path.end()); };
  std::string output;
  const std::string tap =
      "shot " + WorkPath("first.png") + "\ntap 40 58\nshot " + WorkPath("tapped.png") + "\nquit\n";
  ASSERT_EQ(RunToEnd({device(book)}, tap, &output), 0) << output;
  ASSERT_EQ(RunToEnd({device(expected)}, "shot " + WorkPath("expected.png") + "\nquit\n", &output), 0)
      << output;
  const testpng::Picture first = Shot("first.png"), tapped = Shot("tapped.png"),
                         plain = Shot("expected.png");
  ASSERT_GT(first.width, 0);
  ASSERT_GT(tapped.width, 0);
  ASSERT_GT(plain.width, 0);
  const int bottom = first.height - kMenuBarHeight;
  EXPECT_GT(DifferingPixels(first, tapped, kCaptionBottom, bottom), 0) << "the tap opened the script page";
  EXPECT_EQ(DifferingPixels(tapped, plain, kCaptionBottom, bottom), 0) << "the page shows what the script wrote";
}

}  // namespace

TEST_F(ProgramData, ABooksScriptPageLooksWordsUpAndKeepsThemInADatabase) {

  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\dict.corv",
                                         testbuild::ScriptBook("<p>A dictionary.</p>", {"ant", "cab", "cat", "dog"})));
  // The first page links to the script page; the template itself lies in a
  // comment of the book's text, and writes its page in one piece.
  const std::string head = "<p>Words</p><p><a href=\"\\eBooks\\lookup.corv\\find.asp\">Look up</a></p><!--";
  const std::string page =
      "<%@Language=Javascript%><%"
      " var rs = sql_execute(\"select * from 'dict.corv' as d where d like 'c%'\"); var t = '';"
      " while (!rs.EOF) { t += rs.orth + ' '; rs.MoveNext(); }"
      " var db = OpenDatabase('oeb:database?name=found'); db.CreateTable('w'); db.AddField('w', 'orth', 0);"
      " var r = db.OpenTable('w'); r.AddNew(); r.orth = t; r = null;"
      " if (db.Save() == '') t += 'kept'; Response.Write('Found: ' + t); %>";
  ASSERT_TRUE(testbuild::WriteDeviceFile(
      u"\\eBooks\\lookup.corv",
      testbuild::ScriptBook(head + page + "-->", {},
                            {{"find.asp", static_cast<uint32_t>(head.size()), static_cast<uint32_t>(page.size())}})));
  // The text the page should show, in a plain book. Bare text on both
  // sides: a script page is read without the implied BODY of a book, which
  // keeps a paragraph that opens the text (and its spacing).
  ASSERT_TRUE(
      testbuild::WriteDeviceFile(u"\\eBooks\\expected.corv", testbuild::ScriptBook("Found: cab cat kept", {})));

  ExpectTheLinkShowsWhatThePlainBookShows(u"\\eBooks\\lookup.corv", u"\\eBooks\\expected.corv");
  if (HasFatalFailure()) return;
  EXPECT_EQ(StoredWords(u"\\eBooks\\database\\found.ebase"), std::vector<std::string>{"cab cat "});
}

// A script page that keeps plain objects in a list, walks it while the
// node is there and tests it against null, as book scripts do: the page
// shows what it wrote, not a script error.
TEST_F(ProgramData, AScriptPageWalksAListOfObjectsAndTestsThemAgainstNull) {
  const std::string head = "<p>Lists</p><p><a href=\"\\eBooks\\walk.corv\\walk.asp\">Walk</a></p><!--";
  const std::string page =
      "<%@Language=Javascript%><% var head = null; var i = 0; var n = null;"
      " while (i < 3) { n = new Object(); n.next = head; n.v = i; head = n; i = i + 1; }"
      " var t = ''; n = head; while (n) { t = t + n.v; n = n.next; }"
      " if (head === null) t = t + ' none'; if (head != null) t = t + ' some';"
      " Response.Write('Walked ' + t); %>";
  ASSERT_TRUE(testbuild::WriteDeviceFile(
      u"\\eBooks\\walk.corv",
      testbuild::ScriptBook(head + page + "-->", {},
                            {{"walk.asp", static_cast<uint32_t>(head.size()), static_cast<uint32_t>(page.size())}})));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\expected.corv", testbuild::ScriptBook("Walked 210 some", {})));

  ExpectTheLinkShowsWhatThePlainBookShows(u"\\eBooks\\walk.corv", u"\\eBooks\\expected.corv");
}
