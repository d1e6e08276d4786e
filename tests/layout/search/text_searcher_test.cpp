// Searching plain text: case, whole words, restarts inside a partial match,
// matches across blocks, backward steps and cancelling. The documents hand
// out small blocks and count two positions per character, so that a
// searcher confusing positions with character offsets is caught.
#include "layout/search/text_searcher.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fake_document.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace text_searcher_test {

namespace {

// Each character takes kScale positions, so expected character offsets are doubled: in "The cat.
// the end" the case-kept "the" starts at character 9, which gives positions 18 to 24.
constexpr uint32_t kScale = 2;

// Blocks default to five. Outstanding is not checked on destruction, so the tests check it
// themselves.
struct Search {
  explicit Search(std::u16string text, uint32_t blockSize = 5) {
    document.Adopt(new FakeDocument(std::move(text), blockSize, kScale));
    searcher.Attach(document.Get());
  }
  RefPtr<FakeDocument> document;
  PlainTextSearcher searcher;
};

// The request points at the pattern's data, so callers keep a local copy of the pattern alive
// through the scan, as the forward cases do with c.pattern.
SearchRequest Request(const std::u16string& pattern, bool wholeWord = false, bool caseInsensitive = false) {
  SearchRequest request;
  request.pattern = pattern.data();
  request.length = static_cast<uint32_t>(pattern.size());
  request.wholeWord = wholeWord;
  request.caseInsensitive = caseInsensitive;
  return request;
}

TEST(PlainTextSearch, FindsForwardByTheRules) {
  struct Case {
    const char* name;
    std::u16string text, pattern;
    bool wholeWord, caseInsensitive;
    int32_t start;  // in characters; -1 none
  };
  // In "restart inside a partial match", the failed try at 1 must not skip the 'a' at 2, where
  // "aab" begins.
  const Case cases[] = {
      {"case folded", u"The cat. the end", u"the", false, true, 0},
      {"case kept", u"The cat. the end", u"the", false, false, 9},
      {"restart inside a partial match", u"xaaab", u"aab", false, false, 2},
      {"whole word skips the inside of a word", u"concatenate cat, dog", u"cat", true, false, 12},
      {"whole word at the very end", u"a tomcat cat", u"cat", true, false, 9},
      {"whole word never inside", u"concatenate", u"cat", true, false, -1},
      {"across blocks", u"0123456789abcdef", u"4567", false, false, 4},
      {"not there", u"abc", u"abd", false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Search s(c.text);
    std::u16string pattern = c.pattern;
    uint32_t start = 0, end = 0;
    bool stopped = true;
    bool found = s.searcher.Scan(Request(pattern, c.wholeWord, c.caseInsensitive), 0, s.document->GetTextLength(),
                                 &start, &end, &stopped);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(found, c.start >= 0);
    if (!found || c.start < 0) continue;
    // end is derived as start plus the pattern length, both scaled: "4567" at 4 ends at position
    // 16.
    EXPECT_EQ(start, c.start * kScale);
    EXPECT_EQ(end, (c.start + pattern.size()) * kScale);
    EXPECT_EQ(s.document->Outstanding(), 0u);
  }
}

TEST(PlainTextSearch, StepsForwardAndBackThroughTheModes) {
  Search s(u"cat dog cat dog cat", 4);
  std::u16string pattern = u"cat";
  SearchRequest request = Request(pattern, true);
  uint32_t from = 0, to = 0, end = 0;
  bool stopped = false;
  int32_t mode = kSearchFirstBackward;
  EXPECT_FALSE(IsTextScanMode(mode));
  // The first backward step starts at the end and finds the last "cat" at character 16 (position
  // 32). The mode then becomes kSearchNextBackward, and the next steps find 8 and then 0.
  ASSERT_TRUE(RunTextSearch(&s.searcher, request, &from, &to, &end, &mode, &stopped));
  EXPECT_EQ(from, 16 * kScale);
  EXPECT_EQ(mode, kSearchNextBackward);
  ASSERT_TRUE(RunTextSearch(&s.searcher, request, &from, &to, &end, &mode, &stopped));
  EXPECT_EQ(from, 8 * kScale);
  ASSERT_TRUE(RunTextSearch(&s.searcher, request, &from, &to, &end, &mode, &stopped));
  EXPECT_EQ(from, 0u);
  // Nothing lies before 0, so the fourth step fails.
  EXPECT_FALSE(RunTextSearch(&s.searcher, request, &from, &to, &end, &mode, &stopped));

  mode = kSearchFirstForward;
  ASSERT_TRUE(RunTextSearch(&s.searcher, request, &from, &to, &end, &mode, &stopped));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(mode, kSearchNextForward);
  EXPECT_TRUE(IsTextScanMode(mode));
  // from goes to the first match's end (position 6), so the next forward step finds the "cat" at
  // 8, which ends at 11.
  from = end;
  ASSERT_TRUE(RunTextSearch(&s.searcher, request, &from, &to, &end, &mode, &stopped));
  EXPECT_EQ(from, 8 * kScale);
  EXPECT_EQ(end, 11 * kScale);
  EXPECT_EQ(s.document->Outstanding(), 0u);
}

TEST(PlainTextSearch, CancelsAndRefusesEmptyPatterns) {
  // Twenty 'a's followed by 'b' put the only "ab" at character 19. The callback cancels the scan
  // on its third report.
  Search s(u"aaaaaaaaaaaaaaaaaaaab", 4);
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
  // calls is left at 3, so this backward scan's first report raises it to 4 and returns false.
  EXPECT_FALSE(s.searcher.Scan(Request(pattern), s.document->GetTextLength(), 0, &start, &end, &stopped));
  EXPECT_TRUE(stopped);
  s.searcher.SetProgress(nullptr, nullptr);
  std::u16string empty;
  // An empty pattern is refused with stopped set, even with no progress callback.
  EXPECT_FALSE(s.searcher.Scan(Request(empty), 0, s.document->GetTextLength(), &start, &end, &stopped));
  EXPECT_TRUE(stopped);
  // Neither the cancelled scans nor the refused scan leave anything outstanding.
  EXPECT_EQ(s.document->Outstanding(), 0u);
}

}  // namespace

}  // namespace text_searcher_test
