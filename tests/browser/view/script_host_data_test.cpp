// sql_execute and OpenDatabase of the reader's scripts: a page event of the
// document view and a script page of a book both reach the loader's data
// services. Queries run over the shown book's tables and over another
// book named by its address; databases open through the loader by address
// ("oeb:database?name=" names reduced to identifiers), and an address that
// gives no database answers 13 and makes no file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/sources/script_page_layouts.h"
#include "index/books/book_index_services.h"
#include "platform/files/files.h"
#include "script/pages/script_page_document.h"
#include "script/values/script_status.h"
#include "tests/browser/view/script_host_fixture.h"
#include "tests/support/book_builder.h"
#include "tests/support/script_book_builder.h"

namespace {

using scripthost::Narrow;

using testbuild::ScriptPageLink;

// A dictionary of the words whose text is `text`, with script pages.
std::vector<uint8_t> Dictionary(const std::vector<const char*>& words, const std::string& text,
                                const std::vector<ScriptPageLink>& pages = {}) {
  return testbuild::ScriptBook(text, words, pages);
}

class ScriptDataTest : public scripthost::ScriptHostTest {
 protected:
  void SetUp() override {
    ScriptHostTest::SetUp();
    InstallBookIndexServices();
    ASSERT_TRUE(CreateDirectoryW(u"\\eBooks", nullptr));
    ASSERT_TRUE(CreateDirectoryW(u"\\database", nullptr));
    ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\other.corv", Dictionary({"bee", "bull"}, "<p>Other.</p>")));
    ASSERT_TRUE(OpenBook(u"\\eBooks\\dict.corv", Dictionary({"ant", "cab", "cat", "dog"}, "<p>Words.</p>")));
    ClearCalls();
  }

  // The script run at the window's global scope: the text of its variable
  // `out`, or "status N" when it ended with a status.
  std::string Eval(const std::string& code) {
    const int32_t status = Status(code);
    if (status != kScriptOk) return "status " + std::to_string(status);
    const int32_t index = view().FindMember(SharedWideString(u"out"));
    if (index < 0) return "<none>";
    SharedWideString text;
    int32_t converted = kScriptOk;
    store.ToString(&converted, view().MemberValue(static_cast<uint32_t>(index)), &text, 0);
    return Narrow(text);
  }

  static bool Exists(const char16_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }
};

const char kWalk[] = "out = ''; while (!rs.EOF) { out += rs.orth + ' '; rs.MoveNext(); }";

TEST_F(ScriptDataTest, QueriesRunOverTheShownBookAndOverBooksNamedByAddress) {
  EXPECT_EQ(Eval(std::string("rs = sql_execute(\"select * from words where orth like 'c%'\");") + kWalk), "cab cat ");
  // The quoted address is resolved against the shown book's and opened
  // through the view's loader.
  EXPECT_EQ(Eval(std::string("rs = sql_execute(\"select * from 'other.corv' as o where o like 'b%'\");") + kWalk),
            "bee bull ");
  // A rooted path, its backslashes written once in the query: the same
  // book, found in the loader's cache while the first record set holds it.
  EXPECT_EQ(Eval(std::string("rs = sql_execute(\"select * from '\\\\eBooks\\\\other.corv' as o "
                             "where o = 'bull'\");") + kWalk),
            "bull ");
  // A book that is not there: the query names an unknown table, quietly.
  EXPECT_EQ(Eval("rs = sql_execute(\"select * from 'none.corv' as n\");"), "status 20");
  EXPECT_TRUE(app().events.empty());
  EXPECT_EQ(Eval("rs = sql_execute('select from');"), "status 19");
  EXPECT_EQ(Eval("sql_execute();"), "status 13");
}

TEST_F(ScriptDataTest, DatabasesOpenThroughTheLoader) {
  EXPECT_EQ(Eval("db = OpenDatabase('oeb:database?name=notes'); db.CreateTable('t'); db.AddField('t', 'n', 2);"
                 "r = db.OpenTable('t'); r.AddNew(); r.n = 7; r = null; out = db.Save() + '|' + db;"),
            "|[Object Database]");
  EXPECT_TRUE(Exists(u"\\database\\notes.ebase"));
  EXPECT_EQ(Eval("db = null; out = OpenDatabase('oeb:database?name=notes').OpenTable('t').n;"), "7");
  // A database file by path, relative to the shown book.
  EXPECT_EQ(Eval("out = OpenDatabase('..\\\\database\\\\notes.ebase').OpenTable('t').n;"), "7");
  // A name is reduced to an identifier: it cannot leave the folder.
  EXPECT_EQ(Eval("db = OpenDatabase('oeb:database?name=..%5C..%5Cevil'); db.CreateTable('x'); out = db.Save();"),
            "");
  EXPECT_TRUE(Exists(u"\\database\\______evil.ebase"));
  EXPECT_FALSE(Exists(u"\\evil.ebase"));
  // No database comes back: 13, and nothing is made.
  EXPECT_EQ(Eval("OpenDatabase('\\\\eBooks\\\\none.ebase');"), "status 13");
  EXPECT_EQ(Eval("OpenDatabase('\\\\eBooks\\\\dict.corv');"), "status 13");
  EXPECT_FALSE(Exists(u"\\eBooks\\none.ebase"));
  EXPECT_EQ(Eval("OpenDatabase();"), "status 13");
  EXPECT_TRUE(app().events.empty()) << "databases load quietly";
}

TEST_F(ScriptDataTest, APageEventReachesTheDataServices) {
  // As a tapped link's ONCLICK runs: the event's value is its result.
  EXPECT_EQ(Run("var rs = sql_execute(\"select * from words where orth = 'dog'\"); return rs.orth;"), "dog");
  EXPECT_EQ(Run("return OpenDatabase('oeb:database?name=event') + '';"), "[Object Database]");
}

// The text a loaded script page wrote.
std::string PageText(DocumentSource* page) {
  std::string text;
  Document* document = page->GetDocument();
  uint32_t position = 0;
  TextBlock block;
  while (document->ReadBlock(position, &block, 0, false) && block.length != 0) {
    for (uint32_t i = 0; i < block.length; ++i) text += static_cast<char>(block.Units()[i]);
    position += block.length;
    document->ReleaseBlock(block.blockId);
  }
  return text;
}

TEST_F(ScriptDataTest, AScriptPageOfABookReachesTheDataServices) {
  const std::string head = "<p>Pages.</p>";
  const std::string query =
      "<%@Language=Javascript%><% var rs = sql_execute(\"select * from words where orth like 'ca%'\");"
      " while (!rs.EOF) { Response.Write(rs.orth + ' '); rs.MoveNext(); }"
      " rs = sql_execute(\"select * from 'other.corv' as o where o like 'bu%'\"); Response.Write(rs.orth); %>";
  const std::string database =
      "<%@Language=Javascript%><% var db = OpenDatabase('oeb:database?name=pages'); db.CreateTable('t'); Response.Write(db.Save() + db); %>";
  const std::vector<ScriptPageLink> pages = {
      {"query.asp", static_cast<uint32_t>(head.size()), static_cast<uint32_t>(query.size())},
      {"store.asp", static_cast<uint32_t>(head.size() + query.size()), static_cast<uint32_t>(database.size())}};
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\pages.corv",
                                         Dictionary({"cab", "cat", "dog"}, head + query + database, pages)));
  ScriptPageServices services;
  services.valueStore = &store;
  services.environment = &harness.environment;
  harness.loader.Bind(&harness.host, &harness.environment, nullptr, services);

  const struct {
    const char16_t* address;
    const char* text;
  } cases[] = {{u"\\eBooks\\pages.corv\\query.asp", "cab cat bull"},
               {u"\\eBooks\\pages.corv\\store.asp", "[Object Database]"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(std::u16string(c.address)));
    Location location;
    ASSERT_TRUE(location.url.Parse(SharedWideString(reinterpret_cast<const WCHAR*>(c.address)), true));
    DocumentSourcePtr page;
    page.Adopt(harness.loader.Load(&location, nullptr));
    ASSERT_TRUE(page);
    EXPECT_EQ(PageText(page.Get()), c.text);
  }
  EXPECT_TRUE(Exists(u"\\database\\pages.ebase"));

  // Shown in the view, from the book itself: the page is laid out and its
  // script's words are the view's text.
  services.layoutMaker = ScriptPageLayouts();
  harness.loader.Bind(&harness.host, &harness.environment, nullptr, services);
  ASSERT_TRUE(harness.Open(u"\\eBooks\\pages.corv"));
  ASSERT_TRUE(view().OpenUrl(SharedWideString(u"\\eBooks\\pages.corv\\query.asp"), false));
  ASSERT_NE(view().GetDocumentSource(), nullptr);
  EXPECT_EQ(PageText(view().GetDocumentSource()), "cab cat bull");
  EXPECT_NE(view().GetLayout(), nullptr);
}

}  // namespace
