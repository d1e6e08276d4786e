// The sorted result list: the stable order by descending score, positions
// at both ends and on an empty list, selectable kinds, and the rows left in
// insertion order when the order cannot be allocated.
#include "elements/popups/result_record_list.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/allocation.h"

namespace {

// Linked rows get a LinkAction of kind 8 owned by the row; unlinked rows have no link, which makes
// them unselectable in the kinds test.
ResultEntry Row(const char16_t* text, int32_t score, uint16_t kind = 1, bool linked = true) {
  ResultEntry row;
  row.text = SharedWideString(text);
  row.shortText = SharedWideString(u"s");
  row.score = score;
  row.kind = kind;
  if (linked) {
    LinkAction* link = new LinkAction();
    link->kind = 8;
    row.link.Adopt(link);
  }
  return row;
}

// A position with no row yields null characters, read here as the empty string, so ordinals past
// the end compare equal to u"".
std::u16string TextAt(ResultRecordList* list, int32_t ordinal) {
  SharedWideString text;
  list->GetFormattedText(RecordPosition::Of(ordinal), &text);
  return std::u16string(text.Chars() != nullptr ? text.Chars() : u"", text.length);
}

// The list is released rather than deleted when the holder leaves scope.
struct ListHolder {
  ResultRecordList* list = new ResultRecordList();
  ~ListHolder() { list->Release(); }
};

TEST(ResultRecordListTest, SortIsByDescendingScoreAndStable) {
  ListHolder h;
  EXPECT_EQ(h.list->AddEntry(Row(u"five", 5)), 0);
  EXPECT_EQ(h.list->AddEntry(Row(u"nine-a", 9)), 1);
  EXPECT_EQ(h.list->AddEntry(Row(u"nine-b", 9)), 2);
  EXPECT_EQ(h.list->AddEntry(Row(u"one", 1)), 3);
  h.list->Sort();
  ASSERT_TRUE(h.list->IsSorted());
  // The two score-9 rows keep their insertion order, nine-a then nine-b, so the sort is stable.
  EXPECT_EQ(TextAt(h.list, 0), u"nine-a");
  EXPECT_EQ(TextAt(h.list, 1), u"nine-b");
  EXPECT_EQ(TextAt(h.list, 2), u"five");
  EXPECT_EQ(TextAt(h.list, 3), u"one");
  // Ordinal 4 is past the four rows and gives empty text.
  EXPECT_EQ(TextAt(h.list, 4), u"");
  // Adding drops the order.
  h.list->AddEntry(Row(u"ten", 10));
  EXPECT_FALSE(h.list->IsSorted());
  // Once unsorted, ordinals follow insertion order again, so the first added row, five, comes
  // first.
  EXPECT_EQ(TextAt(h.list, 0), u"five");
}

TEST(ResultRecordListTest, ManyRowsSortStably) {
  ListHolder h;
  for (int i = 0; i < 1000; ++i) {
    // Scores cycle through 0 to 12 (i = 1 gives 7919 % 13 = 2), so each score repeats about 77
    // times and stability is tested on many ties.
    ResultEntry row = Row(u"r", (i * 7919) % 13);
    row.second = static_cast<uint16_t>(i);  // the insertion order
    h.list->AddEntry(row);
  }
  h.list->Sort();
  for (int32_t i = 1; i < 1000; ++i) {
    const ResultEntry* a = h.list->RowAt(i - 1);
    const ResultEntry* b = h.list->RowAt(i);
    ASSERT_GE(a->score, b->score);
    if (a->score == b->score) {
      EXPECT_LT(a->second, b->second);
    }
  }
}

TEST(ResultRecordListTest, PositionsAtBothEndsAndOnAnEmptyList) {
  ListHolder empty;
  // With no rows, stepping back from ordinal 0 stops before the start and stepping forward from
  // before the start lands past the end.
  EXPECT_EQ(empty.list->Previous(RecordPosition::Of(0)).GetOrdinal(), RecordPosition::kBeforeStart);
  EXPECT_EQ(empty.list->Next(RecordPosition::Of(RecordPosition::kBeforeStart)).GetOrdinal(), RecordPosition::kPastEnd);

  ListHolder h;
  for (int i = 0; i < 3; ++i) h.list->AddEntry(Row(u"row", i));
  struct Case {
    int32_t from;
    int32_t previous;
    int32_t next;
  } cases[] = {
      {RecordPosition::kBeforeStart, RecordPosition::kBeforeStart, 0},
      {0, RecordPosition::kBeforeStart, 1},
      {1, 0, 2},
      {2, 1, RecordPosition::kPastEnd},
      {RecordPosition::kPastEnd, 2, RecordPosition::kPastEnd},
  };
  // Steps stop at the sentinels: previous from before the start and next from past the end stay
  // where they are.
  for (const Case& c : cases) {
    EXPECT_EQ(h.list->Previous(RecordPosition::Of(c.from)).GetOrdinal(), c.previous) << c.from;
    EXPECT_EQ(h.list->Next(RecordPosition::Of(c.from)).GetOrdinal(), c.next) << c.from;
  }
  // Both flags: before the start wins for previous, past the end for next.
  RecordPosition both;
  both.pastEnd = 1;
  both.beforeStart = 1;
  EXPECT_EQ(h.list->Previous(both).GetOrdinal(), RecordPosition::kBeforeStart);
  EXPECT_EQ(h.list->Next(both).GetOrdinal(), RecordPosition::kPastEnd);
  EXPECT_EQ(h.list->GetIcon(RecordPosition::Of(0)), 0);
  EXPECT_EQ(h.list->GetCount(), 3);
}

TEST(ResultRecordListTest, KindsFourSeventeenAndEighteenAndRowsWithoutLinksAreNotSelectable) {
  ListHolder h;
  // Kind 4 with 0x400 set is still unselectable, like plain 4, 17 and 18; kinds 1 and 5 are
  // selectable.
  const uint16_t kinds[] = {1, 4, 17, 18, 4 | 0x400, 5};
  for (uint16_t kind : kinds) h.list->AddEntry(Row(u"row", 0, kind));
  h.list->AddEntry(Row(u"plain", 0, 1, false));
  const bool unselectable[] = {false, true, true, true, true, false, true};
  for (int32_t i = 0; i < 7; ++i) {
    const RecordAttributes a = h.list->GetAttributes(RecordPosition::Of(i));
    EXPECT_EQ(a.unselectable != 0, unselectable[i]) << i;
    // Only the unlinked row carries kNoAction in its first word; linked rows carry 0.
    EXPECT_EQ(a.words[0], i == 6 ? ResultRecordList::kNoAction : 0u) << i;
  }
}

TEST(ResultRecordListTest, AFailedOrderAllocationLeavesTheRowsInInsertionOrder) {
  ListHolder h;
  h.list->AddEntry(Row(u"low", 1));
  h.list->AddEntry(Row(u"high", 9));
  {
    // Allocation fails while Sort runs and recovers once the block ends.
    devtest::AllocationFailure fail(1, true);
    h.list->Sort();
  }
  // With no order allocated, the list stays unsorted and rows keep insertion order, low then high.
  EXPECT_FALSE(h.list->IsSorted());
  EXPECT_EQ(TextAt(h.list, 0), u"low");
  EXPECT_EQ(TextAt(h.list, 1), u"high");
}

}  // namespace
