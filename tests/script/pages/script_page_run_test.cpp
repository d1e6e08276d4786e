// Running script pages through BuildScriptPage with a fake loader and book:
// the page objects, sessions shared by a book's pages, Flush and resumed
// reading, redirects (the same page with another query, another page, a
// page that keeps redirecting to itself), runtime errors written into the
// page, Response.End, saved compiled pages and bad links; and the page as
// the markup parser reads it, element by element, against the same text
// given as plain markup. A page that pauses after every piece is read in
// linear time; a named script of the book is answered with its text.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "foundation/streams/byte_stream.h"
#include "layout/markup/element_stream.h"
#include "layout/markup/markup_parser.h"
#include "script/bytecode/compiled_script.h"
#include "script/bytecode/saved_code_writer.h"
#include "script/compiler/compiler.h"
#include "script/pages/script_page_build.h"
#include "script/pages/page_title.h"
#include "script/pages/script_page_document.h"
#include "tests/script/value_test_support.h"
#include "tests/support/fake_document_markup.h"
#include "tests/support/fake_script_page_loader.h"

namespace {

using scripttest::Narrow;
using scripttest::Text;
using scripttest::Wide;

class ScriptPageTest : public ::testing::Test {
 protected:
  // Makes the book hold this template (or these saved bytes) as its page.
  void SetBook(const std::u16string& text, uint32_t blockSize = 4096, uint32_t scale = 1) {
    if (book_ != nullptr) book_->Release();
    book_ = new FakeBookSource(std::make_unique<FakeDocument>(text, blockSize, scale));
    link_ = InnerLink();
    link_.kind = InnerLink::kScriptTemplate;
    link_.first = 0;
    link_.last = static_cast<uint32_t>(text.size()) * scale;
  }
  void TearDown() override {
    if (page_ != nullptr) page_->Release();
    if (book_ != nullptr) book_->Release();
  }

  // Builds the page at the address; the document's whole text (resuming the
  // script as reading goes on), or "<null>".
  std::string Build(const std::u16string& address) {
    if (!Start(address)) return "<null>";
    return ReadAll(page_->GetDocument());
  }
  // Builds the page and reads nothing of it yet.
  bool Start(const std::u16string& address) {
    if (page_ != nullptr) page_->Release();
    address_ = Wide(address);
    page_ = BuildScriptPage(&loader_, &address_, book_, Wide(u"\\books\\b.corv"), link_,
                            &redirected_);
    return page_ != nullptr;
  }
  static std::string ReadAll(Document* document) {
    std::u16string text;
    uint32_t position = 0;
    TextBlock block;
    while (document->ReadBlock(position, &block, 0, false)) {
      text.append(block.Units() + (position - block.start), block.start + block.length - position);
      position = block.start + block.length;
      document->ReleaseBlock(block.blockId);
    }
    return Narrow(text);
  }

  // The elements the markup parser reads from the document, as the reader
  // lays the page out: tags with their attributes, texts and spaces.
  static std::vector<std::string> Elements(Document* document) {
    std::vector<std::string> out;
    MarkupParser parser;
    parser.AttachSource(document, 0);
    for (int guard = 0; guard < 100000; ++guard) {
      const int32_t kind = parser.Next();
      if (kind == kElementEnd) break;
      if (kind == kElementAgain) continue;
      parser.ReleaseChunks();
      out.push_back(DescribeElement(parser, kind, false));
    }
    return out;
  }
  static std::vector<std::string> MarkupElements(const std::u16string& markup) {
    FakeDocument plain(markup);
    return Elements(&plain);
  }

  FakeScriptPageLoader loader_;
  FakeBookSource* book_ = nullptr;
  InnerLink link_;
  DocumentSource* page_ = nullptr;
  SharedWideString address_;
  bool redirected_ = false;
};

TEST_F(ScriptPageTest, PageObjects) {
  SetBook(
      u"<%@Language=Javascript%><p><%= Request('who') %>|<%= Request.QueryString('no') %>|"
      u"<%= Request() %>|<%= Server.HTMLEncode('<a & \"b\">') %>|"
      u"<%= Server.URLEncode('a b/c') %>|<%= Response.Buffer %> <%= Response.ContentType %> "
      u"<%= Response.Status %> <%= Server.ScriptTimeout %>|<% Response.Buffer = false; "
      u"Session.Timeout = 5; Response.AppendToLog('x'); Response.AddHeader('a', 'b'); %>"
      u"<%= Request.ServerVariables('HOST') %>|<%= navigator.appVersion %></p>");
  const std::string expected =
      "<p>J D|undefined|who=J%20D&x=1|&lt;a &amp; &quot;b&quot;&gt;|a%20b%2Fc|"
      "true text/html 1 0||5.2 build 548(WinCE)</p>";
  EXPECT_EQ(Build(u"\\books\\b.corv\\page?who=J%20D&x=1"), expected);
  EXPECT_FALSE(redirected_);
  EXPECT_EQ(page_->GetDocument()->GetTextLength(), expected.size());
}

TEST_F(ScriptPageTest, WrongArgumentCounts) {
  const struct {
    const char16_t* block;
  } cases[] = {{u"Response.Write();"}, {u"Response.Write(1, 2);"}, {u"Response.End(1);"},
               {u"Response.Clear();"}, {u"Server.HTMLEncode();"}, {u"Frameset.Use();"},
               {u"Session('a', 'b');"}};
  for (const auto& c : cases) {
    SetBook(u"<%@Language=Javascript%><% " + std::u16string(c.block) + u" %>");
    std::string page = Build(u"\\books\\b.corv\\p");
    EXPECT_NE(page.find("Error: Bad parameter count"), std::string::npos)
        << Narrow(c.block) << ": " << page;
  }
}

TEST_F(ScriptPageTest, SessionsAreSharedByTheBooksPages) {
  SetBook(u"<%@Language=Javascript%><% Session('n') = Session('n') + 1; %>"
          u"<%= Session.Contents('n') %>");
  EXPECT_EQ(Build(u"\\books\\b.corv\\a"), "NaN");  // undefined + 1
  SetBook(u"<%@Language=Javascript%><% Session('n') = 41; %>");
  Build(u"\\books\\b.corv\\b");
  SetBook(u"<%@Language=Javascript%><% Session('n') = Session('n') + 1; %><%= Session('n') %>");
  EXPECT_EQ(Build(u"\\books\\b.corv\\c"), "42");
  EXPECT_EQ(loader_.pageEnvironment->SessionCount(), 1u);
}

TEST_F(ScriptPageTest, FlushShowsTheFirstPartBeforeTheRest) {
  SetBook(u"<%@Language=Javascript%>first<% Response.Flush(); %>second");
  address_ = Wide(u"\\books\\b.corv\\p");
  page_ = BuildScriptPage(&loader_, &address_, book_, Wide(u"b"), link_, &redirected_);
  ASSERT_NE(page_, nullptr);
  Document* document = page_->GetDocument();
  EXPECT_EQ(document->GetTextLength(), 0xFFFFFFFFu);  // not known while the script runs
  TextBlock block;
  ASSERT_TRUE(document->ReadBlock(0, &block, 0, false));
  EXPECT_EQ(Narrow(std::u16string(block.Units(), block.length)), "first");
  document->ReleaseBlock(block.blockId);
  // Reading beyond it resumes the script.
  ASSERT_TRUE(document->ReadBlock(5, &block, 0, false));
  EXPECT_EQ(Narrow(std::u16string(block.Units(), block.length)), "second");
  document->ReleaseBlock(block.blockId);
  EXPECT_EQ(document->GetTextLength(), 11u);
  EXPECT_FALSE(document->ReadBlock(11, &block, 0, false));
}

TEST_F(ScriptPageTest, Redirects) {
  // The same page with another query runs again with the new query.
  SetBook(u"<%@Language=Javascript%><% if (Request('step') != '2') "
          u"Response.Redirect('?step=2'); %>step <%= Request('step') %>");
  EXPECT_EQ(Build(u"\\books\\b.corv\\p?step=1"), "step 2");
  EXPECT_TRUE(redirected_);
  EXPECT_EQ(Narrow(Text(address_)), "\\books\\b.corv\\p?step=2");
  // Another page: the loader loads that one instead.
  SetBook(u"<%@Language=Javascript%><% Response.Redirect('other'); %>");
  EXPECT_EQ(Build(u"\\books\\b.corv\\p"), "<null>");
  EXPECT_TRUE(redirected_);
  EXPECT_EQ(Narrow(Text(address_)), "\\books\\b.corv\\other");
  // A page that keeps redirecting to itself ends with an error text.
  SetBook(u"<%@Language=Javascript%>x<% Response.Redirect('?again'); %>");
  std::string page = Build(u"\\books\\b.corv\\loop");
  EXPECT_NE(page.find("><html><body></table>"), std::string::npos) << page;
  EXPECT_NE(page.find("<br/><b>Script</b>: \\books\\b.corv\\loop?again"), std::string::npos);
}

TEST_F(ScriptPageTest, RuntimeErrorsAreWrittenIntoThePage) {
  SetBook(u"<%@Language=Javascript%>before\n\n<% missing.member = 1; %>after");
  std::string page = Build(u"\\books\\b.corv\\p?a=<b>");
  EXPECT_EQ(page,
            "before\n\n><html><body></table>Error: Member Unknown: member (line 3)"
            "<br/><b>Script</b>: \\books\\b.corv\\p?a=&lt;b&gt;");
  // Without a reporter of its own (as in the program), the page takes the
  // sentence of the error text from the application's string table.
  FakeScriptPageLoader plain;
  plain.giveReporter = false;
  address_ = Wide(u"\\books\\b.corv\\q");
  DocumentSource* failed = BuildScriptPage(&plain, &address_, book_, Wide(u"b"), link_, &redirected_);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(ReadAll(failed->GetDocument()),
            "before\n\n><html><body></table>Some error happened while executing a script."
            "<br/><b>Script</b>: \\books\\b.corv\\q");
  failed->Release();
  // Response.End is no error: nothing is appended.
  SetBook(u"<%@Language=Javascript%>kept<% Response.End(); %>never");
  EXPECT_EQ(Build(u"\\books\\b.corv\\p"), "kept");
}

TEST_F(ScriptPageTest, SavedCompiledPages) {
  CompiledScript* script = new CompiledScript();
  script->AddReference();
  ScriptCompileError error;
  ASSERT_TRUE(CompileScript(Wide(u"Response.Write('saved ' + (6 * 7));"), script, &error));
  ByteStream stream;
  ASSERT_TRUE(SaveCompiledScript(*script, &stream, 65002));
  script->Release();
  // The bytes as stored in the book: two per unit of the fake's text, so
  // positions count bytes.
  std::u16string units;
  for (uint32_t i = 0; i < stream.Size(); i += 2) {
    uint32_t high = i + 1 < stream.Size() ? stream.ByteAt(i + 1) : 0;
    units.push_back(static_cast<char16_t>(stream.ByteAt(i) | high << 8));
  }
  SetBook(units, 7, 2);
  link_.kind = InnerLink::kCompiledScriptPage;
  link_.last = stream.Size();
  EXPECT_EQ(Build(u"\\books\\b.corv\\saved"), "saved 42");
  // A range that ends before the saved script does gives no page.
  link_.last = stream.Size() - 3;
  EXPECT_EQ(Build(u"\\books\\b.corv\\saved"), "<null>");
  // Nor does a link of another kind, or a template without the directive.
  link_.kind = 5;
  EXPECT_EQ(Build(u"\\books\\b.corv\\saved"), "<null>");
  SetBook(u"<%@language=javascript%>x");
  EXPECT_EQ(Build(u"\\books\\b.corv\\p"), "<null>");
}

// What the parser reads from a page is what the script wrote, whether the
// page is one piece or many, paused by Flush, run again by a redirect or
// ended by an error: the same elements as the text given as plain markup.
TEST_F(ScriptPageTest, TheParserReadsWhatThePageWrote) {
  const struct {
    const char* what;
    const char16_t* page;
    const char16_t* address;
    const char16_t* expected;
  } cases[] = {
      {"one piece", u"<%@Language=Javascript%><% Response.Write('<p>One piece only.</p>'); %>",
       u"\\books\\b.corv\\p", u"<p>One piece only.</p>"},
      {"many pieces",
       u"<%@Language=Javascript%><% for (var i = 1; i <= 3; i++) { %>row <%= i %>;<% } %> x y|"
       u"<%= Request('c') %>|<%= Request() %>",
       u"\\books\\b.corv\\p?a=1&b=x%20y", u"row 1;row 2;row 3; x y|undefined|a=1&b=x%20y"},
      {"markup across pieces",
       u"<%@Language=Javascript%><html><body><p class=<%= '\"big\"' %>>Some <b><%= 'bold' %></b> "
       u"text</p><% Response.Write('<p>'); Response.Write('and '); Response.Write('more</p>'); %>",
       u"\\books\\b.corv\\p",
       u"<html><body><p class=\"big\">Some <b>bold</b> text</p><p>and more</p>"},
      {"flush",
       u"<%@Language=Javascript%><p>First part.</p><% Response.Flush(); "
       u"for (var i = 1; i <= 25; i++) Response.Write(' ' + i); %><p>Last part.</p>",
       u"\\books\\b.corv\\p",
       u"<p>First part.</p> 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25"
       u"<p>Last part.</p>"},
      {"redirect",
       u"<%@Language=Javascript%>Asked <% if (Request('n') != '2') Response.Redirect('?n=2'); %>"
       u"for <%= Request('n') %>.",
       u"\\books\\b.corv\\p?n=1", u"Asked for 2."},
      {"error",
       u"<%@Language=Javascript%><p>Before <%= 'the' %> error.</p><% nosuch(); %>never",
       u"\\books\\b.corv\\p",
       u"<p>Before the error.</p>><html><body></table>Error: Invalid type for requested action (line 1)"
       u"<br/><b>Script</b>: \\books\\b.corv\\p"},
  };
  for (const auto& c : cases) {
    SetBook(c.page);
    ASSERT_TRUE(Start(c.address)) << c.what;
    const std::vector<std::string> expected = MarkupElements(c.expected);
    ASSERT_GT(expected.size(), 1u) << c.what;
    EXPECT_EQ(Elements(page_->GetDocument()), expected) << c.what;
  }
}

// A page answers its title (kind 3, "Title") from the TITLE its script
// wrote at its head, whitespace runs made one space, and its guide entries
// (kind 2) from a guide in that head; a page without a title has none, and
// a title is never read from the page's text past the head.
TEST_F(ScriptPageTest, TheTitleAndTheGuideComeFromThePagesHead) {
  const struct {
    const char* what;
    const char16_t* page;
    const char* title;  // nullptr: no title
  } cases[] = {
      {"written title", u"<%@Language=Javascript%><html><head><title><%= 'Quiz' %>\n  Page</title></head>"
                        u"<body>Question</body></html>", "Quiz Page"},
      {"literal title", u"<%@Language=Javascript%><head><title>Plain</title></head>text", "Plain"},
      {"an entity", u"<%@Language=Javascript%><head><title>Q &amp; A</title></head>text", "Q & A"},
      {"paused before the title", u"<%@Language=Javascript%><html><% Response.Flush(); %><head>"
                                  u"<title>Later</title></head><body>x</body></html>", "Later"},
      {"no title", u"<%@Language=Javascript%><html><head></head><body>Question</body></html>", nullptr},
      {"title in the body", u"<%@Language=Javascript%><html><body>Question<title>No</title></body></html>", nullptr},
      {"text first", u"<%@Language=Javascript%>Question <title>No</title>", nullptr},
  };
  for (const auto& c : cases) {
    SetBook(c.page);
    ASSERT_TRUE(Start(u"\\books\\b.corv\\p")) << c.what;
    Document* document = page_->GetDocument();
    EXPECT_EQ(document->GetPropertyCount(3), 1u) << c.what;
    SharedWideString title;
    EXPECT_EQ(page_->GetTitle(&title), c.title != nullptr) << c.what;
    if (c.title != nullptr) { EXPECT_EQ(Narrow(Text(title)), c.title) << c.what; }
  }

  SetBook(u"<%@Language=Javascript%><html><head><title>T</title><guide>"
          u"<reference type=\"toc\" title=\"Contents\" filepos=\"120\"/>"
          u"<reference type=\"start\" title=\"Begin\" href=\"next?n=1\"/></guide></head>"
          u"<body><% for (var i = 0; i < 3; i++) Response.Write('line ' + i); %></body></html>");
  ASSERT_TRUE(Start(u"\\books\\b.corv\\p"));
  Document* document = page_->GetDocument();
  ASSERT_EQ(document->GetPropertyCount(2), 3u) << "toc, start and the reading start it gives";
  DocumentProperty toc, start;
  ASSERT_TRUE(document->FindProperty(Wide(u"toc").Chars(), 3, 2, &toc, 0));
  EXPECT_EQ(toc.position, 120);
  EXPECT_EQ(Narrow(Text(toc.value)), "Contents");
  ASSERT_TRUE(document->FindProperty(Wide(u"start_reading").Chars(), 13, 2, &start, 0));
  EXPECT_EQ(Narrow(Text(start.text)), "next?n=1");
  EXPECT_FALSE(document->GetProperty(2, 3, &start));
}

// A title longer than a caption can show is cut.
TEST_F(ScriptPageTest, ALongTitleIsCut) {
  SetBook(u"<%@Language=Javascript%><html><head><title><% for (var i = 0; i < 100; i++) Response.Write('word '); %>"
          u"</title></head><body>x</body></html>");
  ASSERT_TRUE(Start(u"\\books\\b.corv\\p"));
  SharedWideString title;
  ASSERT_TRUE(page_->GetTitle(&title));
  EXPECT_EQ(title.length, kMaxPageTitle);
}

TEST(ScriptPageQuery, QueryText) {
  const struct {
    const char16_t* address;
    const char16_t* query;
  } cases[] = {{u"a\\b", u"&"}, {u"a\\b?x=1&y=2", u"&x=1&y=2"}, {u"a?q#frag", u"&q"}};
  for (const auto& c : cases) {
    SharedWideString query;
    ASSERT_TRUE(MakeQueryText(Wide(c.address), &query));
    EXPECT_EQ(Text(query), c.query);
  }
}

}  // namespace

// A book whose named scripts lie in its text: the script "greet" from
// position 10 to 40 of it.
class NamedScriptBook : public FakeDocument {
 public:
  NamedScriptBook() : FakeDocument(u"Page text function greet() { return 1; } more") {}
  bool FindProperty(const WCHAR* name, uint32_t length, int32_t kind, DocumentProperty* out, int32_t) override {
    if (kind != 7 || std::u16string(name, length) != u"greet") return false;
    *out = DocumentProperty();
    out->kind = 7;
    out->position = 10;
    out->length = 40;
    return true;
  }
};

// The page answers a named script of its book with the script's text, read
// from the book: positions in the book's text mean nothing in the page's.
TEST(ScriptPageDocumentTest, ABooksNamedScriptComesWithItsText) {
  NamedScriptBook book;
  ScriptPageDocument* page = new ScriptPageDocument();
  ASSERT_TRUE(page->Attach(nullptr, &book, true));
  DocumentProperty property;
  ASSERT_TRUE(page->FindProperty(u"greet", 5, 7, &property, 0));
  EXPECT_EQ(Text(property.text), u"function greet() { return 1; }");
  EXPECT_FALSE(page->FindProperty(u"other", 5, 7, &property, 0));
  page->Release();
}

// A page that pauses after every piece it writes is read to its end in a
// time that grows with its length: each resumed step counts only the text
// it added. (Counting all the pieces again at every step made reading a
// page of a hundred thousand pieces take two minutes under the sanitizers;
// now it takes a few seconds.)
TEST_F(ScriptPageTest, APageThatPausesAfterEveryPieceReadsInLinearTime) {
  constexpr int kPieces = 100000;
  SetBook(u"<%@Language=Javascript%><% for (var i = 0; i < 100000; i++) { Response.Write('x'); Response.Flush(); } %>");
  ASSERT_TRUE(Start(u"\\books\\b.corv\\p"));
  const auto start = std::chrono::steady_clock::now();
  const std::string text = ReadAll(page_->GetDocument());
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(text, std::string(kPieces, 'x'));
  EXPECT_EQ(page_->GetDocument()->GetTextLength(), static_cast<uint32_t>(kPieces));
  EXPECT_LT(seconds, 30.0) << "reading the page took " << seconds << " s";
}
