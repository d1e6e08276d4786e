// Url parsing, text forms and ordering: a table of addresses covering every
// state and command kind, then the mended faults (a failed parse changes
// nothing, a command without query drops the old query, file names holding
// "$" or "#").
#include <gtest/gtest.h>

#include <string>

#include "foundation/addresses/url.h"
#include "foundation/encoded_string/encoded_string.h"

namespace {

SharedWideString W(const char16_t* text) { return SharedWideString(text); }

// Zero length maps to an empty string.
std::u16string S(const SharedWideString& text) {
  return text.length == 0 ? std::u16string() : std::u16string(text.Chars(), text.length);
}

// One row per address: the raw flag for Parse, the expected result and fields, and the expected
// GetText output in raw and decoded mode.
struct ParseCase {
  const char16_t* address;
  bool raw;
  bool ok;
  int32_t state;
  int32_t kind;
  const char16_t* text;     // the Url's text
  const char16_t* rawForm;  // GetText(raw = true); null: no text form
  const char16_t* decoded;  // GetText(raw = false)
};

TEST(Url, ParsesEveryStateAndCommandKind) {
  // A title or name query turns the library command into a redirect, while cat keeps it a special
  // page, and special pages give no text form; a fragment is dropped, as is a path's $ suffix; a
  // raw=false parse encodes backslash, space, ? and = and é as %E9 but keeps U+4E2D; decoding
  // turns + into a space and leaves a bad escape such as %zz; command names match
  // case-sensitively.
  const ParseCase cases[] = {
      {u"oeb:library", true, true, kUrlSpecialPage, kCommandLibrary, u"", nullptr, nullptr},
      {u"oeb:library?title=Moby%20Dick", true, true, kUrlRedirect, kCommandNone, u"?title=Moby%20Dick",
       u"oeb:redirect?title=Moby%20Dick", u"oeb:redirect"},
      {u"oeb:library?name=x", true, true, kUrlRedirect, kCommandNone, u"?name=x", u"oeb:redirect?name=x",
       u"oeb:redirect"},
      {u"oeb:library?cat=x", true, true, kUrlSpecialPage, kCommandLibrary, u"?cat=x", nullptr, nullptr},
      {u"oeb:redirect?title=A", true, true, kUrlRedirect, kCommandNone, u"?title=A", u"oeb:redirect?title=A",
       u"oeb:redirect"},
      {u"oeb:bookstore", true, true, kUrlCommand, kCommandBookstore, u"", u"oeb:bookstore", u"oeb:bookstore"},
      {u"oeb:bookmarks?cat=QVR_all_1", true, true, kUrlSpecialPage, kCommandBookmarks, u"?cat=QVR_all_1", nullptr,
       nullptr},
      {u"oeb:about", true, true, kUrlSpecialPage, kCommandAbout, u"", nullptr, nullptr},
      {u"oeb:cart?x=1#frag", true, true, kUrlCommand, kCommandCart, u"?x=1", u"oeb:cart?x=1", u"oeb:cart"},
      {u"oeb:qvr_iconlib", true, true, kUrlCommand, kCommandIconLibrary, u"", u"oeb:qvr_iconlib",
       u"oeb:qvr_iconlib"},
      {u"oeb:database?name=corvelline_history", true, true, kUrlDatabaseCommand, kCommandSearchHistory,
       u"?name=corvelline_history", u"oeb:database?name=corvelline_history", u"oeb:database"},
      {u"oeb:database?name=corvelline_wordlist", true, true, kUrlDatabaseCommand, kCommandWordList,
       u"?name=corvelline_wordlist", u"oeb:database?name=corvelline_wordlist", u"oeb:database"},
      {u"oeb:database?name=corvelline_wordlist$1", true, true, kUrlDatabaseCommand, kCommandNone,
       u"?name=corvelline_wordlist", u"oeb:database?name=corvelline_wordlist", u"oeb:database"},
      {u"oeb:database?name=notes", true, true, kUrlDatabaseCommand, kCommandNone, u"?name=notes",
       u"oeb:database?name=notes", u"oeb:database"},
      {u"\\My Books\\a b.prc$12", true, true, kUrlPath, kCommandNone, u"\\My Books\\a b.prc",
       u"\\My Books\\a b.prc", u"\\My Books\\a b.prc"},
      {u"\\My Books\\a b.prc$12", false, true, kUrlPath, kCommandNone, u"%5CMy%20Books%5Ca%20b.prc",
       u"%5CMy%20Books%5Ca%20b.prc", u"\\My Books\\a b.prc"},
      {u"\\p\\q.htm?x=1", false, true, kUrlPath, kCommandNone, u"%5Cp%5Cq.htm%3Fx%3D1", u"%5Cp%5Cq.htm%3Fx%3D1",
       u"\\p\\q.htm?x=1"},
      {u"\\p\\q.htm?x=1", true, true, kUrlPath, kCommandNone, u"\\p\\q.htm?x=1", u"\\p\\q.htm?x=1", u"\\p\\q.htm"},
      {u"\\caf\u00e9\u4e2d", false, true, kUrlPath, kCommandNone, u"%5Ccaf%E9\u4e2d", u"%5Ccaf%E9\u4e2d",
       u"\\caf\u00e9\u4e2d"},
      {u"100%zz+1", true, true, kUrlPath, kCommandNone, u"100%zz+1", u"100%zz+1", u"100%zz 1"},
      // Failures and degenerate texts.
      {u"http://example.com", true, false, kUrlEmpty, 0, u"", nullptr, nullptr},
      {u"oeb:Library", true, false, kUrlEmpty, 0, u"", nullptr, nullptr},
      {u"oeb:nothing", true, false, kUrlEmpty, 0, u"", nullptr, nullptr},
      {u"oeb:", true, false, kUrlEmpty, 0, u"", nullptr, nullptr},
      {u"oeb:?", true, false, kUrlEmpty, 0, u"", nullptr, nullptr},
      {u"", true, true, kUrlPath, kCommandNone, u"", u"", u""},
      {u"$", true, true, kUrlPath, kCommandNone, u"", u"", u""},
      {u"#", false, true, kUrlPath, kCommandNone, u"", u"", u""},
      {u"%", true, true, kUrlPath, kCommandNone, u"%", u"%", u"%"},
  };
  for (const ParseCase& c : cases) {
    // Narrows each UTF-16 unit to char only to label failures.
    SCOPED_TRACE(std::string(c.address, c.address + std::char_traits<char16_t>::length(c.address)).c_str());
    Url url;
    // ASSERT stops the loop at the first result mismatch, since the other fields would not mean
    // anything after it.
    ASSERT_EQ(url.Parse(W(c.address), c.raw), c.ok);
    EXPECT_EQ(url.state, c.state);
    EXPECT_EQ(url.commandKind, c.kind);
    EXPECT_EQ(S(url.text), c.text);
    // Parse leaves bookPathLength at 0 in every case.
    EXPECT_EQ(url.bookPathLength, 0);
    SharedWideString out;
    // GetText returns false exactly where the table has no text form.
    EXPECT_EQ(url.GetText(&out, true), c.rawForm != nullptr);
    if (c.rawForm != nullptr) {
      EXPECT_EQ(S(out), c.rawForm);
    }
    EXPECT_EQ(url.GetText(&out, false), c.decoded != nullptr);
    if (c.decoded != nullptr) {
      EXPECT_EQ(S(out), c.decoded);
    } else {
      // With no decoded form, out must come back empty.
      EXPECT_TRUE(out.IsEmpty());
    }
  }
}

TEST(Url, StateTests) {
  for (int32_t state = 0; state <= kUrlEmpty; ++state) {
    Url url;
    url.state = state;
    // State 2 counts as both external-or-path and internal; any state outside the listed ones
    // counts as neither.
    EXPECT_EQ(url.IsExternalOrPath(), state == 1 || state == 2 || state == 3 || state == 6) << state;
    EXPECT_EQ(url.IsInternal(), state == 0 || state == 2) << state;
    EXPECT_EQ(url.IsSpecialPage(), state == 8) << state;
  }
}

TEST(Url, FailedParseLeavesTheUrlUnchanged) {
  Url url;
  ASSERT_TRUE(url.Parse(W(u"oeb:library?title=X"), true));
  EXPECT_FALSE(url.Parse(W(u"oeb:unknown?title=Y"), true));
  EXPECT_FALSE(url.Parse(W(u"http://a"), true));
  EXPECT_EQ(url.state, kUrlRedirect);
  // Neither an unknown command nor another scheme overwrites the state or text of the earlier
  // parse.
  EXPECT_EQ(S(url.text), u"?title=X");
}

TEST(Url, CommandWithoutQueryDropsAnOldQuery) {
  Url url;
  ASSERT_TRUE(url.Parse(W(u"oeb:library?title=X"), true));
  ASSERT_TRUE(url.Parse(W(u"oeb:library"), true));
  EXPECT_EQ(url.state, kUrlSpecialPage);
  EXPECT_EQ(url.commandKind, kCommandLibrary);
  // The earlier query is gone, not carried over.
  EXPECT_TRUE(url.text.IsEmpty());
}

TEST(Url, FilePathKeepsDollarAndHashInItsName) {
  struct {
    const char16_t* path;
    const char16_t* text;
  } cases[] = {
      {u"\\eBooks\\Vol #2.prc", u"%5CeBooks%5CVol%20%232.prc"},
      {u"\\eBooks\\Price $5.prc", u"%5CeBooks%5CPrice%20%245.prc"},
      {u"oeb:library", u"oeb%3Alibrary"},
      {u"http:x", u"http%3Ax"},
  };
  // FromFilePath encodes $ and # as %24 and %23, so they stay in the name instead of being cut as
  // suffix or fragment the way Parse cuts them; the colon is encoded too, so oeb: and http: texts
  // stay paths.
  for (const auto& c : cases) {
    Url url;
    ASSERT_TRUE(url.FromFilePath(W(c.path)));
    EXPECT_EQ(url.state, kUrlPath);
    EXPECT_EQ(S(url.text), c.text);
    SharedWideString back;
    ASSERT_TRUE(url.GetText(&back, false));
    EXPECT_EQ(S(back), c.path);
  }
  // Without those characters, the same Url as an encoded parse.
  Url plain, parsed;
  ASSERT_TRUE(plain.FromFilePath(W(u"\\a b\\c.prc")));
  ASSERT_TRUE(parsed.Parse(W(u"\\a b\\c.prc"), false));
  // For a name without $ or #, FromFilePath and a raw=false Parse give equal Urls with the same
  // text.
  EXPECT_EQ(Url::Compare(plain, parsed), 0);
  EXPECT_EQ(S(plain.text), S(parsed.text));
}

TEST(Url, BookInnerPathAndBookPath) {
  Url url;
  // 11 is the length of \b\book.prc, the part GetBookPath returns.
  EXPECT_TRUE(url.SetBookInnerPath(W(u"\\b\\book.prc\\page1"), 11));
  EXPECT_EQ(url.state, kUrlBookInnerPath);
  SharedWideString path;
  ASSERT_TRUE(url.GetBookPath(&path));
  EXPECT_EQ(S(path), u"\\b\\book.prc");
  // A length beyond the text is cut to it.
  url.bookPathLength = 1000;
  ASSERT_TRUE(url.GetBookPath(&path));
  // 1000 is cut to the 17 units of the text, so the whole inner path comes back.
  EXPECT_EQ(S(path), u"\\b\\book.prc\\page1");
  Url plain;
  ASSERT_TRUE(plain.Parse(W(u"\\b.prc"), true));
  // A plain parsed path has no book path, so GetBookPath fails.
  EXPECT_FALSE(plain.GetBookPath(&path));
  // A failed parse still marks the inner path.
  Url failed;
  EXPECT_FALSE(failed.SetBookInnerPath(W(u"http:x"), 3));
  EXPECT_EQ(failed.state, kUrlBookInnerPath);
  EXPECT_EQ(failed.bookPathLength, 3);
}

TEST(Url, EncodedForms) {
  EncodedString in;
  ASSERT_TRUE(in.FromWide(u"\\a b.txt"));
  Url url;
  ASSERT_TRUE(url.ParseEncoded(in));
  // ParseEncoded stores the path percent-encoded: backslash as %5C and space as %20.
  EXPECT_EQ(S(url.text), u"%5Ca%20b.txt");
  EncodedString out;
  url.GetPathEncoded(&out);
  SharedWideString back;
  ASSERT_TRUE(back.AssignEncodedString(out));
  // GetPathEncoded gives the decoded path back.
  EXPECT_EQ(S(back), u"\\a b.txt");
  Url empty;
  empty.GetPathEncoded(&out);
  // An empty Url yields an empty encoded string.
  EXPECT_TRUE(out.IsEmpty());
  Url produced;
  // The producer fills an EncodedString, and the Url keeps it percent-encoded.
  ASSERT_TRUE(produced.SetFromProducedPath(nullptr, [](void*, EncodedString* path) {
    return path->FromWide(u"\\x\\y z");
  }));
  EXPECT_EQ(S(produced.text), u"%5Cx%5Cy%20z");
}

TEST(Url, CompareOrdersByStateKindAndText) {
  auto make = [](int32_t state, int32_t kind, const char16_t* text) {
    Url url;
    url.state = state;
    url.commandKind = kind;
    url.text = W(text);
    return url;
  };
  // Path and local-file states order alike, so equal text compares equal.
  EXPECT_EQ(Url::Compare(make(kUrlPath, 0, u"a"), make(kUrlLocalFile, 0, u"a")), 0);
  EXPECT_EQ(Url::Compare(make(kUrlPath, 0, u"a"), make(kUrlLocalFile, 0, u"b")), -1);
  // Both are commands, so the kind decides before the text: 5 against 2 gives 1 despite a against
  // z.
  EXPECT_EQ(Url::Compare(make(kUrlCommand, 5, u"a"), make(kUrlCommand, 2, u"z")), 1);
  EXPECT_EQ(Url::Compare(make(kUrlRedirect, 5, u"a"), make(kUrlRedirect, 2, u"a")), 0)
      << "the kind orders commands only";
  // The state order decides before the text: a command sorts before a path even with z against a.
  EXPECT_EQ(Url::Compare(make(kUrlCommand, 0, u"z"), make(kUrlPath, 0, u"a")), -1);
  // A prefix sorts first, so ab comes after a.
  EXPECT_EQ(Url::Compare(make(kUrlPath, 0, u"ab"), make(kUrlPath, 0, u"a")), 1);
  // A path raw and percent-encoded is one address (a book shown under its
  // raw path and reached again through a relative link); queries compare
  // as written.
  EXPECT_EQ(Url::Compare(make(kUrlPath, 0, u"\\eBooks\\a.corv"), make(kUrlLocalFile, 0, u"%5CeBooks%5Ca.corv")), 0);
  // The query is not decoded: % (0x25) sorts before A (0x41), so -1.
  EXPECT_EQ(Url::Compare(make(kUrlPath, 0, u"%5Ca.corv?x=%41"), make(kUrlPath, 0, u"\\a.corv?x=A")), -1);
  // The path part is compared decoded and the queries match as written, so the two are equal.
  EXPECT_EQ(Url::Compare(make(kUrlPath, 0, u"%5Ca.corv?x=1"), make(kUrlPath, 0, u"\\a.corv?x=1")), 0);
  EXPECT_EQ(Url::Compare(make(kUrlCommand, 0, u"?name=%41"), make(kUrlCommand, 0, u"?name=A")), -1)
      << "commands compare as written";
}

}  // namespace
