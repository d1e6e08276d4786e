// The list box over an in-memory source: rows, cutting texts with dots,
// keys and scrolling codes, paging back and forth, the empty list, the
// icon cache, measuring and the saved "LIST" state.
#include <algorithm>

#include "foundation/language/localized_strings_testing.h"
#include "platform/testing/profile.h"
#include "tests/elements/lists/list_fixture.h"

namespace listtest {
namespace {

std::u16string Repeat(char16_t c, int n) { return std::u16string(static_cast<size_t>(n), c); }

TEST_F(ListTest, RowsFillTheBoxFromTheFirstRecordAndStopWhenTheNextDoesNotFit) {
  Make(1, MemoryRecordSource::Numbered(100));
  ASSERT_GT(list->RowCount(), 3u);
  EXPECT_EQ(Top(), 0);
  const int32_t rowHeight = list->RowAt(0).row.height;
  EXPECT_EQ(list->RowCount(), static_cast<uint32_t>(150 / rowHeight));
  for (uint32_t i = 0; i < list->RowCount(); ++i) {
    EXPECT_EQ(RowOrdinal(i), static_cast<int32_t>(i));
    EXPECT_EQ(list->RowAt(i).row.y, 10 + static_cast<int32_t>(i) * rowHeight);
  }
  EXPECT_FALSE(list->MoreAbove());
  EXPECT_TRUE(list->MoreBelow());
  EXPECT_TRUE(list->ArrowEnabled(false));
  EXPECT_FALSE(list->ArrowEnabled(true));
}

// Uniform letters make the cut worked out by hand: with c the width of
// "a" and d that of "...", a row of width W fits n = W / c letters; at
// least 4 fitting, the kept letters are the first of n-1, n-2, n-3 for
// which letters + dots fit, else n-3 without dots; below 4, n without.
TEST_F(ListTest, TextsWiderThanTheRowAreCutByTheTable) {
  Make(1, MemoryRecordSource::Numbered(1));
  ASSERT_TRUE(surface.BeginDraw(false));
  surface.SetFont(FontSpec{14, 0, 1});
  Size a{}, dots{};
  surface.MeasureText(u"a", 1, &a);
  surface.MeasureText(u"...", 3, &dots);
  ASSERT_GT(a.width, 0);
  ASSERT_GT(dots.width, 0);
  const std::u16string text = Repeat(u'a', 40);
  struct Case {
    int32_t width;
    int32_t kept;
    bool dots;
  };
  const int32_t c = a.width;
  const int32_t d = dots.width;
  // Dots as wide as k letters (rounded up) cost k letters when they fit.
  const int32_t dotLetters = (d + c - 1) / c;
  const std::vector<Case> cases = {
      {40 * c, 40, false},                       // the whole text fits
      {40 * c - 1, dotLetters <= 3 ? 39 - dotLetters : 36, dotLetters <= 3},
      {3 * c, 3, false},                         // fewer than 4 fit: no dots
      {3 * c + c - 1, 3, false},
      {0, 0, false},
      {4 * c, dotLetters <= 3 ? 4 - dotLetters : 1, dotLetters <= 3},
      {10 * c + c / 2, dotLetters <= 3 ? 10 - std::max(1, (d - c / 2 + c - 1) / c) : 7,
       dotLetters <= 3},
  };
  for (const Case& k : cases) {
    bool hasDots = false;
    const int32_t kept = ListBoxElement::CutText(&surface, reinterpret_cast<const WCHAR*>(text.data()), 40, k.width,
                                                 &hasDots);
    EXPECT_EQ(kept, k.kept) << "width " << k.width << " (letter " << c << ", dots " << d << ")";
    EXPECT_EQ(hasDots, k.dots) << "width " << k.width;
    if (hasDots) {
      Size cut{};
      surface.MeasureText(reinterpret_cast<const WCHAR*>(text.data()), kept, &cut);
      EXPECT_LE(cut.width + d, k.width);
    }
  }
  surface.EndDraw();
}

TEST_F(ListTest, PagingDownAndBackUpFromEachStartNearTheTopComesBackWithoutAGap) {
  std::vector<MemoryRecord> records = MemoryRecordSource::Numbered(200);
  Make(1, records);
  const uint32_t visible = list->RowCount();
  ASSERT_GE(visible, 4u);
  for (int32_t start = 0; start <= static_cast<int32_t>(visible) + 1; ++start) {
    for (int pages = 1; pages <= 3; ++pages) {
      list->ExecuteCommand(ListBoxElement::kToTop, 0);
      if (start > 0) {
        ASSERT_TRUE(list->ScrollBy(start, false));
      }
      ASSERT_EQ(Top(), start);
      for (int i = 0; i < pages; ++i) list->ExecuteCommand(ListBoxElement::kPageDown, 0);
      EXPECT_EQ(Top(), start + pages * static_cast<int32_t>(visible));
      for (int i = 0; i < pages; ++i) list->ExecuteCommand(ListBoxElement::kPageUp, 0);
      EXPECT_EQ(Top(), start) << "start " << start << ", pages " << pages;
      EXPECT_EQ(list->RowCount(), visible);
      // One page more goes a page back, or to the first record with the
      // box full.
      list->ExecuteCommand(ListBoxElement::kPageUp, 0);
      EXPECT_EQ(Top(), std::max(0, start - static_cast<int32_t>(visible)));
      EXPECT_EQ(list->RowCount(), visible);
      EXPECT_EQ(list->RowAt(0).row.y, list->Bounds().y);
    }
  }
}

TEST_F(ListTest, RowsOfMixedHeightsPageUpToTheFirstRecordWithoutAGap) {
  std::vector<MemoryRecord> records = MemoryRecordSource::Numbered(60);
  for (size_t i = 0; i < records.size(); i += 3) records[i].attributes.small = 1;
  for (size_t i = 1; i < records.size(); i += 5) records[i].icon = 221;
  Make(3, records);
  for (int32_t start = 0; start < 8; ++start) {
    list->ExecuteCommand(ListBoxElement::kToTop, 0);
    if (start > 0) {
      ASSERT_TRUE(list->ScrollBy(start, false));
    }
    list->ExecuteCommand(ListBoxElement::kPageDown, 0);
    list->ExecuteCommand(ListBoxElement::kPageUp, 0);
    list->ExecuteCommand(ListBoxElement::kPageUp, 0);
    EXPECT_EQ(Top(), 0) << "start " << start;
    EXPECT_EQ(list->RowAt(0).row.y, list->Bounds().y);
  }
}

TEST_F(ListTest, ScrollingCodesMoveTheTopAndTheSelection) {
  Make(1, MemoryRecordSource::Numbered(50));
  const int32_t visible = static_cast<int32_t>(list->RowCount());
  ASSERT_TRUE(Command(1035));
  ASSERT_TRUE(Command(1035));
  EXPECT_EQ(list->Selected().row, 1);
  list->ExecuteCommand(ListBoxElement::kThreeDown, 0);
  EXPECT_EQ(Top(), 3);
  EXPECT_EQ(list->Selected().row, 0);  // not below 0
  list->ExecuteCommand(ListBoxElement::kRowUp, 0);
  EXPECT_EQ(Top(), 2);
  EXPECT_EQ(list->Selected().row, 1);
  list->ExecuteCommand(ListBoxElement::kThreeUp, 0);
  EXPECT_EQ(Top(), 2);  // only two records before the top: nothing
  list->ExecuteCommand(ListBoxElement::kRowDown, 0);
  EXPECT_EQ(Top(), 3);
  list->ExecuteCommand(ListBoxElement::kPageDown, 0);
  EXPECT_EQ(Top(), 3 + visible);
  EXPECT_EQ(list->Selected().row, -1);
  // At the end nothing follows the last row: the down moves do nothing.
  list->ExecuteCommand(ListBoxElement::kToTop, 0);
  ASSERT_TRUE(list->ScrollBy(1000, false));
  EXPECT_EQ(Top(), 50 - visible);
  EXPECT_EQ(RowOrdinal(list->RowCount() - 1), 49);
  list->ExecuteCommand(ListBoxElement::kPageDown, 0);
  list->ExecuteCommand(ListBoxElement::kRowDown, 0);
  EXPECT_EQ(Top(), 50 - visible);
  EXPECT_FALSE(list->MoreBelow());
  EXPECT_FALSE(list->ArrowEnabled(false));
  EXPECT_TRUE(list->ArrowEnabled(true));
  // 106 returns to the top with the first row selected.
  list->ExecuteCommand(ListBoxElement::kToTop, 0);
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(list->Selected().row, 0);
}

TEST_F(ListTest, DownAndUpPageInModeZeroSelectingTheFirstOrLastRowOfTheNewPage) {
  Make(0, MemoryRecordSource::Numbered(100));
  const uint32_t visible = list->RowCount();
  for (uint32_t i = 0; i < visible; ++i) ASSERT_TRUE(Command(1037));
  EXPECT_EQ(list->Selected().row, static_cast<int32_t>(visible) - 1);
  EXPECT_EQ(Top(), 0);
  ASSERT_TRUE(Command(1035));
  EXPECT_EQ(Top(), static_cast<int32_t>(visible));
  EXPECT_EQ(list->Selected().row, 0);
  // The page command went through the parent.
  EXPECT_EQ(parent.commands, std::vector<int32_t>{ListBoxElement::kPageDown});
  ASSERT_TRUE(Command(1038));
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(list->Selected().row, static_cast<int32_t>(visible) - 1);
  ASSERT_TRUE(Command(1036));
  EXPECT_EQ(list->Selected().row, static_cast<int32_t>(visible) - 2);
}

TEST_F(ListTest, DownPastTheLastRowScrollsOneRecordInModeOne) {
  Make(1, MemoryRecordSource::Numbered(100));
  const int32_t visible = static_cast<int32_t>(list->RowCount());
  for (int32_t i = 0; i < visible; ++i) ASSERT_TRUE(Command(1037));
  ASSERT_EQ(list->Selected().row, visible - 1);
  ASSERT_TRUE(Command(1037));
  EXPECT_EQ(Top(), 1);
  EXPECT_EQ(list->Selected().row, visible - 1);
  RecordPosition selected;
  ASSERT_TRUE(list->GetSelectedPosition(&selected));
  EXPECT_EQ(selected.GetOrdinal(), visible);
  for (int32_t i = 0; i < visible; ++i) ASSERT_TRUE(Command(1038));
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(list->Selected().row, 0);
  EXPECT_TRUE(parent.commands.empty());
}

TEST_F(ListTest, AnUnselectableRecordIsSkippedByKeysAndTakesNoTap) {
  std::vector<MemoryRecord> records = MemoryRecordSource::Numbered(30);
  records[2].attributes.unselectable = 1;
  Make(1, records);
  ASSERT_TRUE(Command(1037));
  ASSERT_TRUE(Command(1037));
  EXPECT_EQ(list->Selected().row, 1);
  ASSERT_TRUE(Command(1037));
  EXPECT_EQ(list->Selected().row, 3);
  ASSERT_TRUE(Command(1038));
  EXPECT_EQ(list->Selected().row, 1);
  const Rect text = list->RowAt(2).text;
  EXPECT_FALSE(list->OnPointerDown(Point{text.x + 2, text.y + 2}));
  EXPECT_EQ(list->Selected().row, 1);
}

TEST_F(ListTest, ActionKeyActivatesTheSelectedRowAndTapsActivateOnRelease) {
  Make(1, MemoryRecordSource::Numbered(30));
  EXPECT_FALSE(Command(ListBoxElement::kActivateCode));  // nothing selected
  ASSERT_TRUE(Command(1037));
  ASSERT_TRUE(Command(1037));
  EXPECT_TRUE(Command(ListBoxElement::kActivateCode));
  const Rect row = list->RowAt(4).text;
  EXPECT_TRUE(list->OnPointerDown(Point{row.x + 3, row.y + 2}));
  EXPECT_EQ(list->Selected().row, 4);
  EXPECT_TRUE(list->OnPointerUp(Point{row.x + 3, row.y + 2}));
  EXPECT_EQ(listener.events, (std::vector<std::string>{"activated 1", "activated 4"}));
  // Keys read the list's own column: the reading text's code is not it.
  KeyCodes key;
  key.codes[2] = 1037;
  key.codes[6] = 5;
  EXPECT_FALSE(list->HandleCommand(ListKey(&key)));
}

TEST_F(ListTest, ModeZeroHitsTheIconAsItsOwnPart) {
  std::vector<MemoryRecord> records = MemoryRecordSource::Numbered(10);
  for (MemoryRecord& r : records) r.icon = 221;
  Make(0, records);
  const Rect icon = list->RowAt(1).icon;
  ASSERT_GT(icon.width, 0);
  EXPECT_TRUE(list->OnPointerDown(Point{icon.x + icon.width / 2, icon.y + icon.height / 2}));
  EXPECT_EQ(list->Selected().part, ListRowHit::kIconPart);
  EXPECT_TRUE(list->OnPointerUp(Point{icon.x + icon.width / 2, icon.y + icon.height / 2}));
  EXPECT_EQ(listener.events, std::vector<std::string>{"icon 1"});
  // Mode 0 shows no selection once the stylus is up.
  EXPECT_EQ(list->Selected().row, -1);
}

// The inverted selection of mode 0 is drawn by inverting: twice gives the
// pixels back.
TEST_F(ListTest, TheInvertedSelectionComesOffPixelForPixel) {
  Make(0, MemoryRecordSource::Numbered(20));
  const std::vector<uint32_t> before = Pixels();
  ASSERT_TRUE(Command(1037));
  ASSERT_TRUE(Command(1037));
  const std::vector<uint32_t> selected = Pixels();
  EXPECT_NE(selected, before);
  const Rect text = list->RowAt(1).text;
  EXPECT_EQ(PixelAt(selected, text.x + text.width - 2, text.y + 1), 0x000000u);  // white inverted
  list->ExecuteCommand(ListBoxElement::kRowDown, 0);
  list->ExecuteCommand(ListBoxElement::kRowUp, 0);
  ASSERT_TRUE(Command(1038));  // to row 0 and on to...
  EXPECT_EQ(list->Selected().row, 0);
  list->ShowPosition(nullptr, RecordPosition::Of(RecordPosition::kPastEnd), false);  // removes the selection
  EXPECT_EQ(list->Selected().row, -1);
  EXPECT_EQ(Pixels(), before);
}

TEST_F(ListTest, AnEmptySourceSaysSoInModesZeroAndOneOnly) {
  for (int mode = 0; mode <= 4; ++mode) {
    SCOPED_TRACE(mode);
    TearDown();
    SetUp();
    Make(mode, {});
    const std::vector<uint32_t> pixels = Pixels();
    int dark = 0;
    for (int y = 10; y < 160; ++y) {
      for (int x = 10; x < 180; ++x) dark += PixelAt(pixels, x, y) == 0x000000u ? 1 : 0;
    }
    if (mode <= 1) {
      EXPECT_GT(dark, 20);
    } else {
      EXPECT_EQ(dark, 0);
    }
  }
}

// The empty text in both languages: its black pixels span the width of
// the string as measured, centred, from a third of the height down.
TEST_F(ListTest, TheEmptyListTextIsLocalised) {
  struct Case {
    WORD language;
    std::u16string text;
  };
  for (const Case& c : {Case{0x0409, u"this list is empty"}, Case{0x040C, u"cette liste est vide"}}) {
    SCOPED_TRACE(static_cast<int>(c.language));
    TearDown();
    devtest::DeviceProfile profile;
    profile.language = c.language;
    devtest::SetProfile(profile);
    devtest::ResetLanguageOffset();
    SetUp();
    Make(1, {});
    ASSERT_TRUE(surface.BeginDraw(false));
    surface.SetFont(FontSpec{14, 0, 1});
    Size size{};
    surface.MeasureText(reinterpret_cast<const WCHAR*>(c.text.data()), static_cast<int32_t>(c.text.size()), &size);
    const int32_t ascent = surface.GetAscent();
    surface.EndDraw();
    const Rect box = list->Bounds();
    const int32_t left = box.x + (box.width - size.width) / 2;
    const std::vector<uint32_t> pixels = Pixels();
    int32_t minX = 1000, maxX = -1;
    for (int32_t y = box.y + box.height / 3; y < box.y + box.height / 3 + ascent; ++y) {
      for (int32_t x = box.x; x < box.x + box.width; ++x) {
        if (PixelAt(pixels, x, y) != 0x000000u) continue;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
    }
    EXPECT_GE(minX, left);
    EXPECT_LT(maxX, left + size.width);
    EXPECT_GT(maxX - minX, size.width * 3 / 4);
  }
  devtest::SetProfile(devtest::DeviceProfile{});
  devtest::ResetLanguageOffset();
}

TEST_F(ListTest, TheIconCacheKeepsSixAndReplacesTheLeastRecentlyUsed) {
  ListIconCache cache;
  Size size;
  for (int32_t id : {221, 222, 223, 226, 227, 228}) ASSERT_NE(cache.Get(id, &size), nullptr) << id;
  EXPECT_EQ(cache.Loads(), 6u);
  ASSERT_NE(cache.Get(221, &size), nullptr);  // used again: now the newest
  EXPECT_EQ(cache.Loads(), 6u);
  ASSERT_NE(cache.Get(229, &size), nullptr);  // replaces 222, the oldest
  EXPECT_EQ(cache.Loads(), 7u);
  std::vector<int32_t> held;
  for (int i = 0; i < ListIconCache::kEntries; ++i) held.push_back(cache.IdAt(i));
  std::sort(held.begin(), held.end());
  EXPECT_EQ(held, (std::vector<int32_t>{221, 223, 226, 227, 228, 229}));
  // An icon that cannot be loaded leaves its entry empty and the size 0.
  EXPECT_EQ(cache.Get(9999, &size), nullptr);
  EXPECT_EQ(size.width, 0);
  EXPECT_EQ(cache.Get(-1, &size), nullptr);
}

TEST_F(ListTest, ANegativeIconCodeNamesNoIconAndAPairDrawsOverlapped) {
  std::vector<MemoryRecord> records = MemoryRecordSource::Numbered(3);
  records[0].icon = -1;
  records[1].icon = 221;
  records[2].icon = 221 | (222 << 16);
  Make(3, records);
  EXPECT_EQ(list->IconCache().Loads(), 2u);  // 221 and 222, nothing for -1
  const int32_t spacing = list->Spacing();
  EXPECT_EQ(list->RowAt(0).icon.width, 2 * spacing);
  EXPECT_EQ(list->RowAt(1).icon.width, 16 + 2 * spacing);
  EXPECT_EQ(list->RowAt(2).icon.width, 16 + 16 - (16 * 11 / 16) + 2 * spacing);
  EXPECT_EQ(list->RowAt(2).icon.height, 16 + 16 - (16 * 11 / 16));
}

TEST_F(ListTest, PreferredSizeMeasuresEveryRecordWithoutCutting) {
  std::vector<MemoryRecord> records = MemoryRecordSource::Numbered(12);
  records[5].text = Repeat(u'w', 80);
  Make(1, records);
  int32_t rowHeight = 0, arrowWidth = 0;
  const Size size = list->MeasurePreferredSize(&rowHeight, &arrowWidth, nullptr);
  ASSERT_TRUE(surface.BeginDraw(false));
  surface.SetFont(FontSpec{14, 0, 1});
  Size wide{};
  surface.MeasureText(reinterpret_cast<const WCHAR*>(records[5].text.data()), 80, &wide);
  surface.EndDraw();
  EXPECT_EQ(arrowWidth, 16 + 6);
  EXPECT_EQ(size.width, wide.width + 2 * list->Spacing() + arrowWidth);
  EXPECT_EQ(rowHeight, wide.height);
  EXPECT_EQ(size.height, 12 * wide.height);
  // For a number of rows: columns of "m" and rows of a line.
  const Size rows = list->MeasureForRows(5, 10, &rowHeight, &arrowWidth);
  EXPECT_EQ(rows.height, 5 * rowHeight);
  EXPECT_GT(rows.width, arrowWidth);
  // Without a source: nothing.
  list->SetRowSource(nullptr);
  EXPECT_EQ(list->MeasurePreferredSize(&rowHeight, &arrowWidth, nullptr).width, 0);
  EXPECT_EQ(rowHeight, 0);
  EXPECT_EQ(arrowWidth, 0);
}

TEST_F(ListTest, ShowPositionCentresTheRecordAndKeepsTheBoxFullAtTheEnd) {
  Make(1, MemoryRecordSource::Numbered(100));
  const int32_t visible = static_cast<int32_t>(list->RowCount());
  list->ShowPosition(nullptr, RecordPosition::Of(50), true);
  RecordPosition selected;
  ASSERT_TRUE(list->GetSelectedPosition(&selected));
  EXPECT_EQ(selected.GetOrdinal(), 50);
  EXPECT_NEAR(list->Selected().row, visible / 2, 1);
  list->ShowPosition(nullptr, RecordPosition::Of(98), true);
  EXPECT_EQ(Top(), 100 - visible);
  EXPECT_EQ(list->RowCount(), static_cast<uint32_t>(visible));
  list->ShowPosition(nullptr, RecordPosition::Of(1), true);
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(list->Selected().row, 1);
  // Hidden, the position waits for the next redraw.
  list->Show(false);
  list->ShowPosition(nullptr, RecordPosition::Of(70), true);
  EXPECT_EQ(Top(), 0);
  list->Show(true);
  list->Redraw(nullptr);
  ASSERT_TRUE(list->GetSelectedPosition(&selected));
  EXPECT_EQ(selected.GetOrdinal(), 70);
}

TEST_F(ListTest, ScrollInfoAnswersOnlyWhenTheSourceKnowsItsCount) {
  Make(1, MemoryRecordSource::Numbered(40));
  list->ScrollBy(5, false);
  int32_t first = -1, rows = 0, total = 0;
  EXPECT_TRUE(list->GetScrollInfo(&first, &rows, &total));
  EXPECT_EQ(first, 5);
  EXPECT_EQ(rows, static_cast<int32_t>(list->RowCount()));
  EXPECT_EQ(total, 40);
  source->knowsCount = false;
  EXPECT_FALSE(list->GetScrollInfo(&first, &rows, &total));
  EXPECT_EQ(total, -1);
}

// ---- The saved state.

void Words(ByteStream* stream, int32_t a, int32_t b, int32_t c) {
  stream->Clear();
  stream->readPos = 0;
  const uint32_t words[3] = {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c)};
  stream->WriteU32Native(words, 3);
}

TEST_F(ListTest, SavedStateRoundTripsInDeviceOrder) {
  Make(1, MemoryRecordSource::Numbered(100));
  list->ScrollBy(7, false);
  ASSERT_TRUE(Command(1037));
  ASSERT_TRUE(Command(1037));
  ByteStream stream;
  ASSERT_TRUE(list->SaveState(&stream));
  ASSERT_EQ(stream.Size(), 12u);
  EXPECT_EQ(stream.ByteAt(0), 7);  // little-endian
  EXPECT_EQ(stream.ByteAt(4), 1);
  EXPECT_EQ(stream.ByteAt(8), 1);
  list->ExecuteCommand(ListBoxElement::kToTop, 0);
  stream.readPos = 0;
  ASSERT_TRUE(list->LoadState(&stream));
  list->Redraw(nullptr);
  EXPECT_EQ(Top(), 7);
  EXPECT_EQ(list->Selected().row, 1);
  EXPECT_EQ(list->Selected().part, 1);
}

TEST_F(ListTest, BadSavedStatesAreRefusedAndChangeNothing) {
  Make(1, MemoryRecordSource::Numbered(100));
  list->ScrollBy(4, false);
  ASSERT_TRUE(Command(1037));
  struct Case {
    const char* what;
    int32_t ordinal, selected, part;
  };
  const Case cases[] = {
      {"ordinal equal to the count", 100, 0, 1},
      {"ordinal beyond the count", 0x7FFFFFFF, 0, 1},
      {"ordinal below past-the-end", -3, 0, 1},
      {"selected index below -1", 5, -5, 1},
      {"selected index far below", 5, INT32_MIN, 1},
      {"part 2", 5, 0, 2},
      {"negative part", 5, 0, -1},
  };
  for (const Case& c : cases) {
    ByteStream stream;
    Words(&stream, c.ordinal, c.selected, c.part);
    EXPECT_FALSE(list->LoadState(&stream)) << c.what;
    list->Redraw(nullptr);
    EXPECT_EQ(Top(), 4) << c.what;
    EXPECT_EQ(list->Selected().row, 0) << c.what;
    RecordPosition position;
    EXPECT_TRUE(list->GetSelectedPosition(&position)) << c.what;
  }
  ByteStream shortStream;
  const uint32_t two[2] = {1, 0};
  shortStream.WriteU32Native(two, 2);
  EXPECT_FALSE(list->LoadState(&shortStream));
  // The edges that are valid: before the start, past the end, no selection.
  for (int32_t ordinal : {-1, -2, 99}) {
    ByteStream stream;
    Words(&stream, ordinal, -1, 0);
    EXPECT_TRUE(list->LoadState(&stream)) << ordinal;
    list->Redraw(nullptr);
    RecordPosition position;
    EXPECT_FALSE(list->GetSelectedPosition(&position));
  }
  // Without a count the source cannot refuse a large ordinal: the list
  // shows what the source makes of it, with no selection beyond its rows.
  source->knowsCount = false;
  ByteStream far;
  Words(&far, 5000, 3, 1);
  EXPECT_TRUE(list->LoadState(&far));
  list->Redraw(nullptr);
  EXPECT_LE(list->RowCount(), 1u);
  RecordPosition position;
  EXPECT_FALSE(list->GetSelectedPosition(&position));
}

}  // namespace
}  // namespace listtest

namespace listtest {
namespace {

Point InText(const ListRowLayout& row) { return Point{row.text.x + 2, row.text.y + row.text.height / 2}; }

TEST_F(ListTest, DragSelectFollowsThePressedStylusAndActivatesWhereItIsReleased) {
  Make(1, MemoryRecordSource::Numbered(30));
  ASSERT_TRUE(list->OnPointerDown(InText(list->RowAt(1))));
  EXPECT_TRUE(list->HoldsCapture());
  EXPECT_TRUE(list->OnPointerMove(true, InText(list->RowAt(4))));
  EXPECT_EQ(list->Selected().row, 4);
  // A hover without the button does nothing in mode 1.
  EXPECT_TRUE(list->OnPointerUp(InText(list->RowAt(4))));
  EXPECT_FALSE(list->HoldsCapture());
  EXPECT_EQ(listener.events, std::vector<std::string>{"activated 4"});
  EXPECT_EQ(list->Selected().row, 4);  // selected colours keep the mark
  list->OnPointerMove(false, InText(list->RowAt(6)));
  EXPECT_EQ(list->Selected().row, 4);
  // In the repainting modes the whole row counts as its text.
  const Rect row = list->RowAt(2).row;
  ASSERT_TRUE(list->OnPointerDown(Point{row.x + row.width - 2, row.y + 1}));
  EXPECT_EQ(list->Selected().row, 2);
  list->OnPointerUp(Point{row.x + row.width - 2, row.y + 1});
}

TEST_F(ListTest, HoverSelectFollowsTheStylusWithoutAButtonAndAMissClearsIt) {
  Make(2, MemoryRecordSource::Numbered(30));
  EXPECT_TRUE(list->OnPointerMove(false, InText(list->RowAt(3))));
  EXPECT_EQ(list->Selected().row, 3);
  list->OnPointerMove(false, Point{200, 300});  // outside every row
  EXPECT_EQ(list->Selected().row, -1);
  EXPECT_TRUE(listener.events.empty());
}

TEST_F(ListTest, ModeZeroTakesTheMarkAwayWhileTheStylusLeavesThePressedRow) {
  Make(0, MemoryRecordSource::Numbered(30));
  ASSERT_TRUE(list->OnPointerDown(InText(list->RowAt(2))));
  EXPECT_EQ(list->Selected().row, 2);
  EXPECT_TRUE(list->OnPointerMove(true, InText(list->RowAt(5))));
  EXPECT_EQ(list->Selected().row, -1);
  EXPECT_TRUE(list->OnPointerMove(true, InText(list->RowAt(2))));
  EXPECT_EQ(list->Selected().row, 2);
  list->OnPointerMove(true, InText(list->RowAt(5)));
  // Released over another row: nothing is activated.
  EXPECT_TRUE(list->OnPointerUp(InText(list->RowAt(5))));
  EXPECT_TRUE(listener.events.empty());
  // A tap outside the list tells the listener.
  EXPECT_FALSE(list->OnPointerDown(Point{230, 310}));
  EXPECT_EQ(listener.events, std::vector<std::string>{"event 0"});
}

class TranslatingListener : public RecordingListener {
 public:
  bool TranslateCommand(const CommandEvent& event, int32_t* code) override {
    if (event.command != 77) return false;
    *code = 9;
    return true;
  }
};

TEST_F(ListTest, TheListenerSeesCommandsFirst) {
  Make(1, MemoryRecordSource::Numbered(30));
  TranslatingListener translating;
  list->SetListener(&translating);
  CommandEvent event;
  event.command = 77;
  EXPECT_TRUE(list->HandleCommand(event));
  EXPECT_EQ(translating.events, std::vector<std::string>{"event 9"});
  // Hidden, the list takes no command.
  list->Show(false);
  EXPECT_FALSE(Command(1037));
}

}  // namespace
}  // namespace listtest

namespace listtest {
namespace {

TEST_F(ListTest, PrepareRemovalMovesTheSelectionOffTheLastRecord) {
  Make(1, MemoryRecordSource::Numbered(5));
  list->SelectFirstRowIfNone();
  EXPECT_EQ(list->Selected().row, 0);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Command(1037));
  ASSERT_EQ(list->Selected().row, 4);
  list->PrepareRemoval();
  EXPECT_EQ(list->Selected().row, 3);
  list->PrepareRemoval();  // record 3 is not the last: unchanged
  EXPECT_EQ(list->Selected().row, 3);
  list->SelectFirstRowIfNone();  // a selection exists: unchanged
  EXPECT_EQ(list->Selected().row, 3);
}

}  // namespace
}  // namespace listtest

namespace listtest {
namespace {

// Texts and icon codes come from files: any length is cut to the row, any
// code either names icons that load or none.
TEST_F(ListTest, HugeTextsAndStrangeIconCodesStayInsideTheirRows) {
  std::vector<MemoryRecord> records = MemoryRecordSource::Numbered(6);
  records[0].text = std::u16string(50000, u'W');
  records[1].icon = 0x7FFFFFFF;
  records[2].icon = 0x10000;  // a second id of 1, a first of 0
  records[3].icon = INT32_MIN;
  records[4].shortId = std::u16string(300, u'Z');
  Make(4, records);
  ASSERT_EQ(list->RowCount(), 6u);
  const Rect box = list->Bounds();
  for (uint32_t i = 0; i < list->RowCount(); ++i) {
    const ListRowLayout& row = list->RowAt(i);
    EXPECT_GE(row.text.x, box.x) << i;
    EXPECT_LE(row.text.x + row.text.width, box.x + box.width) << i;
    EXPECT_LE(row.row.y + row.row.height, box.y + box.height) << i;
  }
  // Nothing was drawn outside the list's box.
  const std::vector<uint32_t> pixels = Pixels();
  const uint32_t page = PixelAt(pixels, screenWidth - 1, screenHeight - 1);  // the fill, as the screen holds it
  for (int32_t y = 0; y < screenHeight; ++y) {
    for (int32_t x = 0; x < screenWidth; ++x) {
      if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) continue;
      ASSERT_EQ(PixelAt(pixels, x, y), page) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace listtest
