// Searching the visible text of markup: tags skipped, references decoded,
// white space runs seen as one space; backward steps that start their
// blocks at tag boundaries, so that no attribute text is matched; and
// cancelling. The documents hand out small blocks so that tags and words
// are cut by block starts.
#include "layout/search/markup_text_searcher.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fake_document.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace markup_text_searcher_test {

namespace {

// Each case builds a fresh document cut into blocks of blockSize. The destructor checks that the
// document's Outstanding count is zero, so every scan, whether it matched, failed or was
// cancelled, must leave nothing outstanding by the end of its case.
struct Search {
  explicit Search(std::u16string text, uint32_t blockSize = 8) {
    document.Adopt(new FakeDocument(std::move(text), blockSize));
    searcher.Attach(document.Get());
  }
  ~Search() { EXPECT_EQ(document->Outstanding(), 0u); }
  RefPtr<FakeDocument> document;
  MarkupTextSearcher searcher;
};

// The request keeps pattern.data() rather than a copy, so the string passed in must outlive every
// scan that uses the request; the callers keep it in a named variable or in a Case.
SearchRequest Request(const std::u16string& pattern, bool wholeWord = false, bool caseInsensitive = false) {
  SearchRequest request;
  request.pattern = pattern.data();
  request.length = static_cast<uint32_t>(pattern.size());
  request.wholeWord = wholeWord;
  request.caseInsensitive = caseInsensitive;
  return request;
}

// start and end are raw markup positions, end exclusive, so a match spans any tags and references
// inside it: in "x a&nbsp;b" the 'a' is at 2, the reference fills 3 to 8 and 'b' is at 9, giving 2
// to 10.
struct Case {
  const char* name;
  std::u16string text, pattern;
  bool wholeWord, caseInsensitive;
  int32_t start, end;  // -1: not found
};

// Scan's second and third arguments are the from and to positions, so passing length then 0
// searches backward. stopped starts true so that the check shows a scan with no progress callback
// writes false.
void Expect(const Case& c, bool backward) {
  SCOPED_TRACE(c.name);
  Search s(c.text);
  uint32_t start = 0, end = 0;
  bool stopped = true;
  uint32_t length = s.document->GetTextLength();
  bool found = backward ? s.searcher.Scan(Request(c.pattern, c.wholeWord, c.caseInsensitive), length, 0, &start,
                                          &end, &stopped)
                        : s.searcher.Scan(Request(c.pattern, c.wholeWord, c.caseInsensitive), 0, length, &start,
                                          &end, &stopped);
  EXPECT_FALSE(stopped);
  ASSERT_EQ(found, c.start >= 0);
  if (!found) return;
  EXPECT_EQ(start, static_cast<uint32_t>(c.start));
  EXPECT_EQ(end, static_cast<uint32_t>(c.end));
  // After a match the searcher must hold no blocks of the document.
  EXPECT_EQ(s.searcher.HeldBlockCount(), 0u);
}

// In "a <i>b</i>" the space at 1 stays and 'b' is at 5, so "a b" spans 0 to 6. Without that space
// the tag adds nothing and the text reads "ab", so nothing is found.
TEST(MarkupTextSearch, SeesOnlyTheVisibleText) {
  const Case cases[] = {
      {"a no-break space is a space", u"x a&nbsp;b", u"a b", false, false, 2, 10},
      {"a tag between words", u"a <i>b</i>", u"a b", false, false, 0, 6},
      {"a tag joins what it separates", u"a<i>b</i>", u"a b", false, false, -1, -1},
      {"a tag inside a word", u"ca<b>t</b>", u"cat", false, false, 0, 6},
      {"attribute text is not text", u"<a title=\"cat\">dog</a>", u"cat", false, false, -1, -1},
      {"a white space run is one space", u"a \r\n\t b", u"a b", false, false, 0, 7},
      {"numeric and named references", u"&#99;at &amp; dog", u"cat & dog", false, false, 0, 17},
      {"a reference without its semicolon", u"fish &amp chips", u"fish & chips", false, false, 0, 15},
      {"case folded", u"<p>The cat</p>", u"the", false, true, 3, 6},
      {"case kept", u"<p>The cat the</p>", u"the", false, false, 11, 14},
      {"restart inside a partial match", u"<b>xaaab</b>", u"aab", false, false, 5, 8},
      {"whole word skips the inside of a word", u"concatenate <b>cat</b>, dog", u"cat", true, false, 15, 18},
      {"whole word at the very end", u"tomcat cat", u"cat", true, false, 7, 10},
      {"whole word never inside", u"concatenate", u"cat", true, false, -1, -1},
      {"control characters are invisible", u"ca\x01\x02t", u"cat", false, false, 0, 5},
      {"an unclosed tag hides the rest", u"cat <b cat", u"cat", true, false, 0, 3},
  };
  for (const Case& c : cases) Expect(c, false);
}

TEST(MarkupTextSearch, BackwardNeverMatchesInsideATagCutByABlock) {
  // Blocks of 8: the block at 16 starts inside the tag, just before the
  // attribute's "cat"; the one at 8 inside it too.
  const Case cases[] = {
      {"the attribute's word is skipped", u"cat <img alt=\"xx cat\"> end", u"cat", false, false, 0, 3},
      {"text before a block's first tag boundary", u"xx abcdefgh<b>y</b>", u"efg", false, false, 7, 11},
      {"a match across a block start", u"0123456 cat dog <b>z</b>", u"cat", false, false, 8, 11},
      {"the last of several", u"cat <b>cat</b> cat", u"cat", false, false, 15, 18},
      {"a reference across a block start", u"abc a&nbsp;b <i>z</i>", u"a b", false, false, 4, 12},
  };
  // A backward scan from the end returns the match nearest the end: in "cat <b>cat</b> cat" that
  // is the one at 15, after the closing tag (10 to 13) and the space at 14. In "abc a&nbsp;b" the
  // reference runs from 5 to 10 across the block start at 8 and is still read as one space.
  for (const Case& c : cases) Expect(c, true);
}

TEST(MarkupTextSearch, StepsBackAndForthThroughTheModes) {
  Search s(u"cat <b title=\"cat\">cat</b> <!-- cat --> cat.");
  std::u16string pattern = u"cat";
  SearchRequest request = Request(pattern, true);
  uint32_t from = 0, to = 0, end = 0;
  bool stopped = false;
  int32_t mode = kSearchFirstBackward;
  // In mode kSearchFirstBackward the search starts at the document's end even though from is 0.
  // Position 40 is the "cat" before the final period; the words at 14 in the attribute and at 32
  // in the comment are never returned.
  ASSERT_TRUE(RunTextSearch(&s.searcher, request, &from, &to, &end, &mode, &stopped));
  EXPECT_EQ(from, 40u);  // neither the comment's word nor the attribute's
  EXPECT_EQ(mode, kSearchNextBackward);
  ASSERT_TRUE(RunTextSearch(&s.searcher, request, &from, &to, &end, &mode, &stopped));
  EXPECT_EQ(from, 19u);
  ASSERT_TRUE(RunTextSearch(&s.searcher, request, &from, &to, &end, &mode, &stopped));
  EXPECT_EQ(from, 0u);
  // No whole-word match lies before 0, so the fourth backward step fails.
  EXPECT_FALSE(RunTextSearch(&s.searcher, request, &from, &to, &end, &mode, &stopped));

  mode = kSearchFirstForward;
  ASSERT_TRUE(RunTextSearch(&s.searcher, request, &from, &to, &end, &mode, &stopped));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(mode, kSearchNextForward);
  // from is moved to the last match's end, so the next forward step starts past the word at 0.
  from = end;
  ASSERT_TRUE(RunTextSearch(&s.searcher, request, &from, &to, &end, &mode, &stopped));
  EXPECT_EQ(from, 19u);
  EXPECT_EQ(end, 22u);
}

// Five hundred copies of "<b>a</b> ", nine characters each, put the only "ab" at 4500. The
// progress callback returns false on its third call, which cancels the scan before it gets there.
TEST(MarkupTextSearch, CancelsAndRefusesEmptyPatterns) {
  std::u16string text;
  for (int i = 0; i < 500; ++i) text += u"<b>a</b> ";
  text += u"ab";
  Search s(text, 64);
  std::u16string pattern = u"ab";
  int calls = 0;
  s.searcher.SetProgress(
      [](void* context, uint32_t) {
        int* n = static_cast<int*>(context);
        return ++*n < 3;
      },
      &calls);
  uint32_t start = 0, end = 0;
  bool stopped = false;
  EXPECT_FALSE(s.searcher.Scan(Request(pattern), 0, s.document->GetTextLength(), &start, &end, &stopped));
  EXPECT_TRUE(stopped);
  EXPECT_EQ(calls, 3);
  calls = 0;
  // calls is reset so that the backward scan from 4500 also meets the refusal on its third report.
  EXPECT_FALSE(s.searcher.Scan(Request(pattern), s.document->GetTextLength() - 2, 0, &start, &end, &stopped));
  EXPECT_TRUE(stopped);
  s.searcher.SetProgress(nullptr, nullptr);
  ASSERT_TRUE(s.searcher.Scan(Request(pattern), 0, s.document->GetTextLength(), &start, &end, &stopped));
  EXPECT_EQ(start, s.document->GetTextLength() - 2);
  std::u16string empty;
  // An empty pattern is refused, and stopped is reported as true.
  EXPECT_FALSE(s.searcher.Scan(Request(empty), 0, s.document->GetTextLength(), &start, &end, &stopped));
  EXPECT_TRUE(stopped);
}

}  // namespace

}  // namespace markup_text_searcher_test
