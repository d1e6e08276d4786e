// The index widget's text operations, as tables of cases: wildcards, Hangul
// consonants, the phonetic comparison, the LIKE query, the record-set name
// check and the exact-label rule.
#include <gtest/gtest.h>

#include <string>

#include "elements/index/index_text_compare.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace index_text_compare_test {

namespace {

// Passes the text's units and count to FromChars, so the length comes from the u16string's size
// rather than from a terminator.
SharedWideString W(const std::u16string& text) {
  SharedWideString out;
  out.FromChars(reinterpret_cast<const WCHAR*>(text.data()), static_cast<uint32_t>(text.size()));
  return out;
}

// A zero-length text gives an empty result without reading Chars(); otherwise exactly length units
// are copied.
std::u16string S(const SharedWideString& text) {
  return text.length == 0 ? std::u16string() : std::u16string(text.Chars(), text.length);
}

// The cases show that '*', '?' and their full-width forms U+FF0A and U+FF1F count as wildcards
// while '%' and '_' do not. The before value is the index of the first wildcard, or the whole
// length when there is none: "abc" gives 3 and "a%b_" gives 4.
TEST(IndexTextCompare, FindWildcard) {
  struct Case {
    std::u16string text;
    bool found;
    uint32_t before;
  } cases[] = {
      {u"", false, 0},          {u"abc", false, 3},        {u"ab*", true, 2},        {u"*ab", true, 0},
      {u"a?b*", true, 1},       {u"ab\uFF0Ac", true, 2},   {u"\uFF1F", true, 0},     {u"a%b_", false, 4},
  };
  for (const Case& c : cases) {
    // The value starts at 99 so that each case shows FindWildcard writes it, even on a miss: ""
    // gives 0.
    uint32_t before = 99;
    EXPECT_EQ(FindWildcard(W(c.text), &before), c.found) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(before, c.before);
  }
}

TEST(IndexTextCompare, NormalizeJamoChangesOnlyCompatibilityConsonants) {
  // Every compatibility consonant U+3131-U+314E is either mapped or kept
  // (a cluster letter); vowels, syllables and Latin letters never change.
  for (char16_t c = 0x3131; c <= 0x314E; ++c) {
    SharedWideString text = W(std::u16string(1, c));
    // The text is made writable first because NormalizeJamo changes it in place through the
    // pointer.
    text.MakeWritable();
    // A consonant that stays the same must report no change, so the flag always agrees with the
    // first character.
    const bool changed = NormalizeJamo(&text);
    EXPECT_EQ(changed, text.Chars()[0] != c) << std::hex << static_cast<int>(c);
  }
  struct Case {
    std::u16string text;
    bool changed;
  } cases[] = {{u"abc", false}, {u"\u314F\u3163", false}, {u"\uAC00", false}, {u"a\u3131b", true}, {u"", false}};
  for (const Case& c : cases) {
    SharedWideString text = W(c.text);
    text.MakeWritable();
    EXPECT_EQ(NormalizeJamo(&text), c.changed);
    // Only the unchanged texts are compared, since the cases list no mapped results.
    if (!c.changed) {
      EXPECT_EQ(S(text), c.text);
    }
  }
}

TEST(IndexTextCompare, PhoneticComparisonSkipsLettersOnlyInItsModes) {
  struct Case {
    std::u16string a, b;
    uint32_t mode;
    bool equal;
  } cases[] = {
      {u"abc", u"abc", 0, true},
      {u"abc", u"abd", 0, false},
      {u"ab", u"abc", 0, false},
      {u"\u3042ka", u"\u3042", 0x10000, true},        // letters typed while composing are skipped
      {u"\u3042ka", u"\u3042", 0, false},             // other modes compare exactly
      {u"\u3042ka", u"\u3042", 0x30000, false},
      {u"\u3131\u314F", u"\u3131", 0x20000, true},    // a vowel jamo is skipped
      {u"\u3131\u3164", u"\u3131", 0x20000, false},   // U+3164 is past the vowels
      {u"x\u3042y", u"\u3042z", 0x50000, true},       // letters on either side are skipped
      {u"x\u3042y", u"\u3042", 0x50000, true},
      {u"", u"abc", 0x50000, true},
      {u"\u3044", u"\u3042", 0x50000, false},
      {u"\u3042\u3044", u"\u3042", 0x10000, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareSkippingPhoneticLetters(W(c.a), W(c.b), c.mode), c.equal)
        << std::string(c.a.begin(), c.a.end()) << " / " << std::string(c.b.begin(), c.b.end()) << " mode " << c.mode;
  }
}

// Both star forms become '%' and both question-mark forms become '_', and a quote is doubled. With
// an empty own query, the text is matched against tab from '$tableid=N'. Otherwise " AND orth LIKE
// ..." is added to the own query.
TEST(IndexTextCompare, LikeQueries) {
  struct Case {
    std::u16string text, own;
    int32_t table;
    std::u16string query;
  } cases[] = {
      {u"ba*", u"", 3, u"SELECT * FROM '$tableid=3' AS tab WHERE tab LIKE 'ba%'"},
      {u"it's*", u"", 3, u"SELECT * FROM '$tableid=3' AS tab WHERE tab LIKE 'it''s%'"},
      {u"c?t\uFF0A", u"", 120, u"SELECT * FROM '$tableid=120' AS tab WHERE tab LIKE 'c_t%'"},
      {u"\uFF1Fa", u"", 0, u"SELECT * FROM '$tableid=0' AS tab WHERE tab LIKE '_a'"},
      {u"ca*", u"SELECT * FROM 'x' WHERE pos = 'n'", 3,
       u"SELECT * FROM 'x' WHERE pos = 'n' AND orth LIKE 'ca%'"},
  };
  for (const Case& c : cases) {
    SharedWideString out;
    ASSERT_TRUE(BuildLikeQueryText(W(c.text), W(c.own), c.table, &out));
    EXPECT_EQ(S(out), c.query);
  }
}

// Per the cases, a plain name is made of dot-separated parts of ASCII letters, digits, '_' or '$',
// and no part starts with a digit. Empty parts, spaces, parentheses and non-ASCII letters all
// fail.
TEST(IndexTextCompare, RecordSetNamesArePlainScriptNames) {
  struct Case {
    std::u16string name;
    bool plain;
  } cases[] = {
      {u"x", true},          {u"show_entry", true}, {u"$rs2", true},       {u"page.lists.show", true},
      {u"", false},          {u"2x", false},        {u"x);f(", false},     {u"a..b", false},
      {u".a", false},        {u"a.", false},        {u"a b", false},       {u"a.2b", false},
      {u"x(1)", false},      {u"\u00e9", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsPlainScriptName(W(c.name)), c.plain) << std::string(c.name.begin(), c.name.end());
  }
}

// Lower-case ASCII letters, digits and spaces pass the exact-label rule, while capitals,
// apostrophes and accented letters fail. Blank means empty, or spaces and tabs only.
TEST(IndexTextCompare, ExactLabelRuleAndBlankTexts) {
  EXPECT_TRUE(IsLowerAsciiText(W(u"abc")));
  EXPECT_TRUE(IsLowerAsciiText(W(u"ab 12")));
  EXPECT_FALSE(IsLowerAsciiText(W(u"Abc")));
  EXPECT_FALSE(IsLowerAsciiText(W(u"it's")));
  EXPECT_FALSE(IsLowerAsciiText(W(u"\u00e9t\u00e9")));
  EXPECT_TRUE(IsBlankText(W(u"")));
  EXPECT_TRUE(IsBlankText(W(u"  \t")));
  EXPECT_FALSE(IsBlankText(W(u" a ")));
}

}  // namespace

}  // namespace index_text_compare_test
