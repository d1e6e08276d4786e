// Child-item rows: sizes and placements worked out by hand from the row's
// rules (sums along with the spacing between items, the widest across,
// the margin around; centred, start and end alignment).
#include "elements/media/child_item_row.h"

#include <gtest/gtest.h>

namespace {

struct Placed {
  int32_t x, y;
  bool operator==(const Placed& o) const { return x == o.x && y == o.y; }
};

// Reduces a rectangle to its position, so a placement can be compared as one value and printed
// when a check fails.
Placed At(const Rect& r) { return Placed{r.x, r.y}; }

TEST(ChildItemRowTest, AVerticalRowMeasuresAndCentresItsItems) {
  Rect a{0, 0, 100, 20};
  Rect b{0, 0, 60, 30};
  RectLayoutItem itemA(&a);
  RectLayoutItem itemB(&b);
  ChildItemRow row(15, 8, true);
  ASSERT_TRUE(row.Append(&itemA, ChildItemRow::kCentre));
  ASSERT_TRUE(row.Append(&itemB, ChildItemRow::kCentre));
  row.Measure();
  // Across a vertical row the size is the widest item plus both margins: 100 + 2 * 15 = 130. Along
  // it, it is the two heights, the one spacing between them and both margins: 15 + 20 + 8 + 30 +
  // 15 = 88.
  EXPECT_EQ(row.GetSize().width, 130);
  EXPECT_EQ(row.GetSize().height, 88);
  row.Place(Rect{0, 0, 130, 88});
  EXPECT_EQ(At(a), (Placed{15, 15}));
  // Item b is centred in the width inside the margins, 15 + (100 - 60) / 2 = 35. It starts below a
  // and the spacing, 15 + 20 + 8 = 43.
  EXPECT_EQ(At(b), (Placed{35, 43}));
  // Placing writes only the position.
  EXPECT_EQ(b.width, 60);
  EXPECT_EQ(b.height, 30);
}

// The same two items at each alignment, placed at (10, 5): x of each item.
TEST(ChildItemRowTest, AlignmentsAcrossAVerticalRow) {
  struct Case {
    int32_t alignment;
    int32_t xA, xB;
  };
  // End alignment counts back from the row's measured width of 130, less the margin. So a lands at
  // 10 + 15 = 25 and b at 10 + 55 = 65.
  const Case cases[] = {
      {ChildItemRow::kCentre, 10 + 15, 10 + 35},
      {ChildItemRow::kStart, 10 + 15, 10 + 15},
      {ChildItemRow::kEnd, 10 + 130 - 100 - 15, 10 + 130 - 60 - 15},
  };
  for (const Case& c : cases) {
    Rect a{0, 0, 100, 20};
    Rect b{0, 0, 60, 30};
    RectLayoutItem itemA(&a);
    RectLayoutItem itemB(&b);
    ChildItemRow row(15, 8, true);
    row.Append(&itemA, c.alignment);
    row.Append(&itemB, c.alignment);
    row.Measure();
    // The rectangle's size does not matter: the row's own size aligns.
    row.Place(Rect{10, 5, 500, 500});
    EXPECT_EQ(At(a), (Placed{c.xA, 5 + 15})) << "alignment " << c.alignment;
    EXPECT_EQ(At(b), (Placed{c.xB, 5 + 43})) << "alignment " << c.alignment;
    EXPECT_EQ(row.GetPosition().x, 10);
    EXPECT_EQ(row.GetPosition().y, 5);
  }
}

TEST(ChildItemRowTest, AnUnknownAlignmentKeepsThePreviousCrossPosition) {
  Rect a{0, 0, 100, 20};
  Rect b{0, 0, 60, 30};
  Rect c{0, 0, 40, 10};
  RectLayoutItem itemA(&a), itemB(&b), itemC(&c);
  ChildItemRow row(4, 2, true);
  row.Append(&itemA, 7);  // first: the margin position
  row.Append(&itemB, ChildItemRow::kEnd);
  row.Append(&itemC, -1);
  row.Measure();
  // A zero-sized rectangle still places the items, at offsets from its corner.
  row.Place(Rect{0, 0, 0, 0});
  EXPECT_EQ(a.x, 4);
  // The row is 100 + 2 * 4 = 108 wide, so the end-aligned b sits at 44. Item c, with alignment -1,
  // is expected at that same x.
  EXPECT_EQ(b.x, 108 - 60 - 4);
  EXPECT_EQ(c.x, b.x);
  // Along the row each item follows the one before it plus the spacing of 2: 4 + 20 + 2 + 30 + 2 =
  // 58.
  EXPECT_EQ(c.y, 4 + 20 + 2 + 30 + 2);
}

TEST(ChildItemRowTest, AHorizontalRowOfOneItemHasNoSpacing) {
  Rect a{0, 0, 70, 12};
  RectLayoutItem item(&a);
  ChildItemRow row(3, 9, false);
  row.Append(&item, ChildItemRow::kCentre);
  row.Measure();
  EXPECT_EQ(row.GetSize().width, 70 + 6);
  EXPECT_EQ(row.GetSize().height, 12 + 6);
  row.Place(Rect{100, 200, 0, 0});
  EXPECT_EQ(At(a), (Placed{103, 203}));
}

TEST(ChildItemRowTest, AHorizontalRowAlignsItemsVertically) {
  Rect a{0, 0, 30, 10};
  Rect b{0, 0, 20, 25};
  Rect c{0, 0, 10, 4};
  RectLayoutItem itemA(&a), itemB(&b), itemC(&c);
  ChildItemRow row(2, 5, false);
  row.Append(&itemA, ChildItemRow::kStart);
  row.Append(&itemB, ChildItemRow::kCentre);
  row.Append(&itemC, ChildItemRow::kEnd);
  row.Measure();
  EXPECT_EQ(row.GetSize().width, 2 + 30 + 5 + 20 + 5 + 10 + 2);
  // Across a horizontal row the size is the tallest item, 25, plus both margins of 2, giving 29.
  EXPECT_EQ(row.GetSize().height, 25 + 4);
  row.Place(Rect{0, 0, 0, 0});
  EXPECT_EQ(At(a), (Placed{2, 2}));
  EXPECT_EQ(At(b), (Placed{37, 2}));
  // Along the row x advances by width plus spacing: 2, then 37, then 62. Across it, start sits at
  // the margin, centre at (29 - 25) / 2 = 2 and end at 29 - 4 - 2 = 23.
  EXPECT_EQ(At(c), (Placed{62, 29 - 4 - 2}));
}

TEST(ChildItemRowTest, NestedRowsAreMeasuredByTheirParent) {
  // A title over a row of a bar and a label, as the media panel stacks them.
  Rect title{0, 0, 100, 12};
  Rect bar{0, 0, 70, 6};
  Rect label{0, 0, 25, 12};
  RectLayoutItem titleItem(&title), barItem(&bar), labelItem(&label);
  ChildItemRow inner(0, 5, false);
  inner.Append(&barItem, ChildItemRow::kCentre);
  inner.Append(&labelItem, ChildItemRow::kCentre);
  ChildItemRow outer(4, 5, true);
  outer.Append(&titleItem, ChildItemRow::kStart);
  outer.Append(&inner, ChildItemRow::kStart);
  // The inner row was never measured by hand.
  outer.Measure();
  // The inner row is 70 + 5 + 25 = 100 wide with no margin, and as high as its taller item, 12.
  EXPECT_EQ(inner.GetSize().width, 100);
  EXPECT_EQ(inner.GetSize().height, 12);
  EXPECT_EQ(outer.GetSize().width, 108);
  EXPECT_EQ(outer.GetSize().height, 4 + 12 + 5 + 12 + 4);
  outer.Place(Rect{0, 0, 0, 0});
  EXPECT_EQ(At(title), (Placed{4, 4}));
  EXPECT_EQ(inner.GetPosition().x, 4);
  // The inner row starts after the outer margin, the title and one spacing: 4 + 12 + 5 = 21.
  EXPECT_EQ(inner.GetPosition().y, 21);
  // The bar is centred within the inner row's height, (12 - 6) / 2 = 3 below its top. The label
  // follows the bar and the spacing, at 4 + 70 + 5 = 79.
  EXPECT_EQ(At(bar), (Placed{4, 21 + 3}));
  EXPECT_EQ(At(label), (Placed{79, 21}));
}

TEST(ChildItemRowTest, ARowWithoutItemsMeasuresItsMarginsAcross) {
  ChildItemRow vertical(6, 3, true);
  vertical.Measure();
  // With no items a row has no length along it, not even its margins, yet both margins still count
  // across it: 2 * 6 = 12.
  EXPECT_EQ(vertical.GetSize().width, 12);
  EXPECT_EQ(vertical.GetSize().height, 0);
  ChildItemRow horizontal(6, 3, false);
  horizontal.Measure();
  EXPECT_EQ(horizontal.GetSize().width, 0);
  EXPECT_EQ(horizontal.GetSize().height, 12);
  horizontal.Place(Rect{1, 2, 3, 4});
  EXPECT_EQ(horizontal.GetPosition().x, 1);
}

TEST(ChildItemRowTest, HugeItemsDoNotOverflowTheRow) {
  Rect a{0, 0, INT32_MAX, 10};
  Rect b{0, 0, INT32_MAX, 10};
  RectLayoutItem itemA(&a), itemB(&b);
  ChildItemRow row(10, 10, false);
  row.Append(&itemA, ChildItemRow::kCentre);
  row.Append(&itemB, ChildItemRow::kCentre);
  row.Measure();
  // Two INT32_MAX widths plus margins and spacing exceed int32_t. The expected row width and the
  // second item's x both stop at INT32_MAX.
  EXPECT_EQ(row.GetSize().width, INT32_MAX);
  row.Place(Rect{0, 0, 0, 0});
  EXPECT_EQ(b.x, INT32_MAX);
}

}  // namespace
