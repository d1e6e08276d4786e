// PageTextArena: word texts copied side by side into shared chunks must
// behave as copies of their own (the pager keeps them after the document's
// blocks are gone, and edits them as any other string).
#include "layout/builder/page_text_arena.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/allocation.h"

namespace {

std::u16string Text(const SharedWideString& s) { return std::u16string(s.Chars(), s.length); }

TEST(PageTextArena, CopiesShareAChunkAndOutliveTheSourceAndTheArena) {
  std::vector<SharedWideString> kept(3);
  {
    PageTextArena arena;
    std::u16string source = u"alpha beta";
    ASSERT_TRUE(arena.Keep(source.data(), 5, &kept[0]));
    ASSERT_TRUE(arena.Keep(source.data() + 6, 4, &kept[1]));
    ASSERT_TRUE(arena.Keep(source.data(), 0, &kept[2]));
    source.assign(source.size(), u'x');  // the document's block given back
    EXPECT_EQ(kept[0].buffer, kept[1].buffer);
    EXPECT_EQ(kept[0].buffer->ownsData, 1);  // treated as the page's own text
    EXPECT_TRUE(kept[2].IsEmpty());
    EXPECT_EQ(Text(kept[0]), u"alpha");
    EXPECT_EQ(Text(kept[1]), u"beta");
  }
  EXPECT_EQ(Text(kept[0]), u"alpha");
  EXPECT_EQ(Text(kept[1]), u"beta");
}

// Words of every length up to past the longest shared one, each copied
// from exactly its own units (the source is a tight buffer per word, so
// ASan sees a read beyond it) and side by side in the chunks without
// touching its neighbours.
TEST(PageTextArena, WordsOfEveryLengthCopyExactly) {
  PageTextArena arena;
  std::vector<SharedWideString> kept;
  std::vector<std::u16string> expected;
  for (uint32_t n = 1; n <= 300; ++n) {
    std::vector<char16_t> source(n);
    for (uint32_t i = 0; i < n; ++i) source[i] = static_cast<char16_t>(u'a' + (n + i) % 26 + (i % 3 == 0 ? 0x100 : 0));
    kept.emplace_back();
    ASSERT_TRUE(arena.Keep(source.data(), n, &kept.back())) << "length " << n;
    expected.emplace_back(source.begin(), source.end());
  }
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(Text(kept[i]), expected[i]) << "length " << i + 1;
}

TEST(PageTextArena, EditingOneTextLeavesItsNeighboursAlone) {
  PageTextArena arena;
  const std::u16string source = u"onetwothree";
  SharedWideString one, two, three;
  ASSERT_TRUE(arena.Keep(source.data(), 3, &one));
  ASSERT_TRUE(arena.Keep(source.data() + 3, 3, &two));
  ASSERT_TRUE(arena.Keep(source.data() + 6, 5, &three));
  ASSERT_TRUE(one.AppendChars(u"!!", 2));
  ASSERT_TRUE(two.FoldCase());
  ASSERT_TRUE(two.InsertChars(u"X", 1, 0));
  EXPECT_EQ(Text(one), u"one!!");
  EXPECT_EQ(Text(two), u"Xtwo");
  EXPECT_EQ(Text(three), u"three");
}

TEST(PageTextArena, TheLastViewOfAnOldChunkMayGrowInPlaceWithoutHarm) {
  PageTextArena arena;
  std::u16string word(100, u'a');
  SharedWideString first;
  ASSERT_TRUE(arena.Keep(word.data(), 100, &first));
  // Fill the chunk so that the arena moves on, dropping the rest.
  for (uint32_t used = 100; used + 100 <= PageTextArena::kChunkUnits; used += 100) {
    SharedWideString filler;
    ASSERT_TRUE(arena.Keep(word.data(), 100, &filler));
  }
  // The chunk holds 4,000 units now: the next word does not fit.
  const std::u16string other(100, u'b');
  SharedWideString next;
  ASSERT_TRUE(arena.Keep(other.data(), 100, &next));
  EXPECT_NE(next.buffer, first.buffer);
  EXPECT_TRUE(first.IsUniqueOwner());
  ASSERT_TRUE(first.AppendChars(u"zz", 2));
  EXPECT_EQ(Text(first), word + u"zz");
  EXPECT_EQ(Text(next), other);
}

TEST(PageTextArena, LongTextsGetABufferOfTheirOwn) {
  PageTextArena arena;
  const std::u16string longText(PageTextArena::kLongestShared + 1, u'q');
  SharedWideString shortOne, longOne;
  ASSERT_TRUE(arena.Keep(u"ab", 2, &shortOne));
  ASSERT_TRUE(arena.Keep(longText.data(), static_cast<uint32_t>(longText.size()), &longOne));
  EXPECT_NE(shortOne.buffer, longOne.buffer);
  EXPECT_EQ(longOne.buffer->capacity, longText.size());
  EXPECT_EQ(Text(longOne), longText);
}

TEST(PageTextArena, LackOfMemoryLeavesTheStringAsItWas) {
  PageTextArena arena;
  SharedWideString out(u"before");
  {
    devtest::AllocationFailure fail(1, true);
    EXPECT_FALSE(arena.Keep(u"word", 4, &out));
  }
  EXPECT_EQ(Text(out), u"before");
  ASSERT_TRUE(arena.Keep(u"word", 4, &out));
  EXPECT_EQ(Text(out), u"word");
}

}  // namespace
