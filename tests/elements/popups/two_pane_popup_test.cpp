// The two-pane look-up pop-up: its "LTTS" chunk (round trip, a hand-written
// golden chunk, every truncation, hostile counts and lengths), the colours,
// the layout table, the keys of its list and choosing a row.
#include "elements/popups/two_pane_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/elements/panels/panel_window.h"

namespace {

using paneltest::PanelWindowTest;

// A position of -1 means the row has no link. Any other value gives a kind-8 link carrying the URL
// and the position as its number. The row adopts that link as its only reference.
ResultEntry MakeRow(const char16_t* text, const char16_t* shortText, uint16_t kind, uint16_t second, int32_t position,
                const char16_t* url) {
  ResultEntry row;
  row.text = SharedWideString(text);
  row.shortText = SharedWideString(shortText);
  row.kind = kind;
  row.second = second;
  if (position != -1) {
    LinkAction* link = new LinkAction();
    link->kind = 8;
    link->target = SharedWideString(url);
    link->number = position;
    row.link.Adopt(link);
  }
  return row;
}

// Copies the stream byte by byte, so written chunks can be compared as vectors.
std::vector<uint8_t> Bytes(const ByteStream& stream) {
  std::vector<uint8_t> out;
  for (uint32_t i = 0; i < stream.Size(); ++i) out.push_back(stream.ByteAt(i));
  return out;
}

// The bytes after the tag words, as the view hands them over.
ByteStream* Content(const std::vector<uint8_t>& bytes, size_t length) {
  auto* stream = new ByteStream();
  if (length > 12) stream->WriteBytes(bytes.data() + 12, static_cast<uint32_t>(length - 12));
  return stream;
}

class TwoPanePopupTest : public PanelWindowTest {
 protected:
  // Kinds cycle through 0, 1 and 2. Even rows get a link at position 100 + i, and odd rows get
  // none. The test's own reference to the list is released once the list is handed to the pop-up.
  TwoPanePopup* MakeFilled(int rows) {
    auto* popup = new TwoPanePopup(nullptr, &surface, nullptr, &timers);
    popup->SetAnchor(Point{40, 50}, true);
    popup->SetFlags(0);
    popup->SetTitle(SharedWideString(u"Two dictionaries"));
    popup->SetFooter(SharedWideString(u"Footer"));
    auto* results = new ResultRecordList();
    for (int i = 0; i < rows; ++i) {
      std::u16string text = u"entry " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26));
      results->AddEntry(MakeRow(text.c_str(), u"s", static_cast<uint16_t>(i % 3), 7, i % 2 == 0 ? 100 + i : -1,
                            u"\\Dict\\one.corv"));
    }
    popup->SetResults(results);
    results->Release();
    return popup;
  }
};

TEST(TwoPaneColours, ComplementOfEachChannel) {
  // Each channel becomes 255 minus itself: 236, 233 and 216 give 19, 22 and 39.
  EXPECT_EQ(TwoPanePopup::Complement(Color::FromRgb(236, 233, 216)), Color::FromRgb(19, 22, 39));
  EXPECT_EQ(TwoPanePopup::Complement(Color::FromRgb(0, 255, 128)), Color::FromRgb(255, 0, 127));
}

TEST_F(TwoPanePopupTest, StateRoundTripsByteForByte) {
  TwoPanePopup* popup = MakeFilled(5);
  // Sets the current row to 1 and the highlighted row to 3. The copy must read back both.
  popup->SetRows(1, 3);
  ByteStream first;
  ASSERT_TRUE(popup->WriteState(&first));
  const std::vector<uint8_t> bytes = Bytes(first);
  ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 12), "LTTSLTTSLTTS");

  auto* copy = new TwoPanePopup(nullptr, &surface, nullptr, &timers);
  ByteStream* content = Content(bytes, bytes.size());
  ASSERT_TRUE(copy->ReadContent(content));
  delete content;
  EXPECT_EQ(copy->AnchorPoint().x, 40);
  EXPECT_TRUE(copy->IsCentred());
  EXPECT_EQ(copy->Results()->Count(), 5u);
  EXPECT_EQ(copy->CurrentRow(), 1);
  EXPECT_EQ(copy->HighlightedRow(), 3);
  ByteStream second;
  ASSERT_TRUE(copy->WriteState(&second));
  // Writing the copy again gives the same bytes as the original, so nothing is lost or reordered
  // in the round trip.
  EXPECT_EQ(Bytes(second), bytes);
  delete copy;
  delete popup;
}

TEST_F(TwoPanePopupTest, GoldenChunkOfTwoRows) {
  auto* popup = new TwoPanePopup(nullptr, &surface, nullptr, &timers);
  popup->SetAnchor(Point{3, 4}, false);
  popup->SetFlags(2);
  popup->SetTitle(SharedWideString(u"T"));
  popup->SetFooter(SharedWideString(u""));
  auto* results = new ResultRecordList();
  results->AddEntry(MakeRow(u"ab", u"c", 5, 1, 9, u"u"));
  results->AddEntry(MakeRow(u"d", u"", 4, 0, -1, u""));
  popup->SetResults(results);
  results->Release();
  popup->SetRows(0, 1);
  ByteStream stream;
  ASSERT_TRUE(popup->WriteState(&stream));
  // String lengths are in UTF-16 units, and each string block is padded to 4 bytes. Each row
  // stores kind and second as two 16-bit halves, then its position, then three lengths (address,
  // text, short), then the texts in that order. The second row's position of -1 reads back as no
  // link.
  const std::vector<uint8_t> golden = {
      'L', 'T', 'T', 'S', 'L', 'T', 'T', 'S', 'L', 'T', 'T', 'S',  // tags
      3, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0,              // anchor, centred, flags
      1, 0, 0, 0, 0, 0, 0, 0,                                      // title 1, footer 0
      'T', 0, 0, 0,                                                // "T", padding
      2, 0, 0, 0,                                                  // rows
      5, 0, 1, 0, 9, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,  // kind|second, position, lengths
      'u', 0, 'a', 0, 'b', 0, 'c', 0,                              // texts (8 bytes: aligned)
      4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
      'd', 0, 0, 0,                                                // "d", padding
      0, 0, 0, 0, 1, 0, 0, 0,                                      // current, highlighted
  };
  EXPECT_EQ(Bytes(stream), golden);
  auto* back = new TwoPanePopup(nullptr, &surface, nullptr, &timers);
  ByteStream* content = Content(golden, golden.size());
  ASSERT_TRUE(back->ReadContent(content));
  delete content;
  EXPECT_EQ(back->Flags(), 2u);
  ASSERT_EQ(back->Results()->Count(), 2u);
  const ResultEntry* row = back->Results()->RowAt(0);
  EXPECT_EQ(row->kind, 5);
  EXPECT_EQ(row->second, 1);
  ASSERT_NE(row->link.Get(), nullptr);
  EXPECT_EQ(row->link->kind, 8);
  EXPECT_EQ(row->link->number, 9);
  EXPECT_EQ(back->Results()->RowAt(1)->link.Get(), nullptr);
  delete back;
  delete popup;
}

TEST_F(TwoPanePopupTest, EveryTruncationAndHostileNumbersAnswerFalse) {
  TwoPanePopup* popup = MakeFilled(4);
  ByteStream stream;
  ASSERT_TRUE(popup->WriteState(&stream));
  const std::vector<uint8_t> bytes = Bytes(stream);
  // Every prefix of the chunk, cut anywhere past the tags, must fail. A failed read must also
  // leave no result list behind.
  for (size_t length = 12; length < bytes.size(); ++length) {
    auto* reader = new TwoPanePopup(nullptr, &surface, nullptr, &timers);
    ByteStream* content = Content(bytes, length);
    EXPECT_FALSE(reader->ReadContent(content)) << length;
    EXPECT_EQ(reader->Results(), nullptr);
    delete content;
    delete reader;
  }
  // Patches of the words: offsets in the chunk after the tags.
  const uint32_t titleLength = 16, rowCountOffset = 24 + 2 * 16 + 2 * 6;  // "Two dictionaries", "Footer"
  struct Patch {
    uint32_t offset;
    uint32_t value;
  } patches[] = {
      {titleLength, 0xFFFFFFFFu},          // title past the end
      {titleLength, 0x80000000u},          // doubling overflows 32 bits
      {titleLength + 4, 0x7FFFFFFFu},      // footer past the end
      {rowCountOffset, 0xFFFFFFFFu},       // row count
      {rowCountOffset, 1000},              // more rows than bytes
      {rowCountOffset + 4 + 8, 0x80000000u},  // first row's address length doubling overflows
      {rowCountOffset + 4 + 12, 0x7FFFFFFFu}, // first row's text past the end
  };
  for (const Patch& p : patches) {
    std::vector<uint8_t> damaged(bytes.begin() + 12, bytes.end());
    ASSERT_LE(p.offset + 4, damaged.size());
    // Writes the patched word little-endian, as the golden chunk stores numbers.
    for (int i = 0; i < 4; ++i) damaged[p.offset + i] = static_cast<uint8_t>(p.value >> (8 * i));
    ByteStream content;
    content.WriteBytes(damaged.data(), static_cast<uint32_t>(damaged.size()));
    auto* reader = new TwoPanePopup(nullptr, &surface, nullptr, &timers);
    EXPECT_FALSE(reader->ReadContent(&content)) << p.offset;
    delete reader;
  }
  delete popup;
}

TEST_F(TwoPanePopupTest, LayoutShrinksTheListFirstThenDropsTitleAndFooter) {
  // A few rows: everything shows, no wider than the widest part.
  TwoPanePopup* small = MakeFilled(3);
  small->SetAnchor(Point{120, 160}, true);
  small->Show(true);
  EXPECT_GT(small->TitleHeight(), 0);
  EXPECT_GT(small->FooterHeight(), 0);
  EXPECT_GT(small->ListHeight(), 0);
  const Rect r = small->ScreenRect();
  // The pop-up's height is its three parts plus 2.
  EXPECT_EQ(r.height, small->TitleHeight() + small->ListHeight() + small->FooterHeight() + 2);
  EXPECT_LE(r.width, small->MaxBox().width);
  // Centred on the anchor.
  EXPECT_EQ(r.x + r.width / 2, 120);
  EXPECT_LT(r.width, small->MaxBox().width);
  // The left and right edges at mid height are both black.
  EXPECT_EQ(Pixel(r.x, r.y + r.height / 2), 0x000000u) << r.x << "," << r.y << " " << r.width << "x" << r.height;
  EXPECT_EQ(Pixel(r.x + r.width - 1, r.y + r.height / 2), 0x000000u);
  small->Show(false);

  // Many rows: the list gives way and the whole stays within the box.
  TwoPanePopup* tall = MakeFilled(200);
  tall->SetAnchor(Point{20, 20}, false);
  tall->Show(true);
  EXPECT_GT(tall->TitleHeight(), 0);
  // With 200 rows, the list shrinks so the whole pop-up fits both the maximum box and the
  // 320-pixel screen.
  EXPECT_LE(tall->ScreenRect().height, tall->MaxBox().height);
  EXPECT_LE(tall->ScreenRect().y + tall->ScreenRect().height, 320);
  tall->Show(false);

  // A maximum box too small for even the list: title and footer go.
  auto* tiny = MakeFilled(200);
  std::u16string words;
  for (int i = 0; i < 600; ++i) words += u"word ";
  // A 600-word title leaves no room, so title and footer both drop to zero height. The list alone
  // keeps within the maximum box less 2.
  tiny->SetTitle(SharedWideString(words.c_str()));
  tiny->Show(true);
  EXPECT_EQ(tiny->TitleHeight(), 0);
  EXPECT_EQ(tiny->FooterHeight(), 0);
  EXPECT_LE(tiny->ListHeight(), tiny->MaxBox().height - 2);
  tiny->Show(false);
}

TEST_F(TwoPanePopupTest, ListKeysMoveAndAnyOtherKeyCloses) {
  TwoPanePopup* popup = MakeFilled(6);
  popup->Show(true);
  ResultList& list = popup->List();
  LifetimeGuard alive(popup->Anchor());
  // Each of these codes is handled and leaves the pop-up open. Only the unlisted 42 closes it.
  for (int32_t code : {1037, 1037, 1038, 13, 14}) {
    CommandEvent event;
    event.command = code;
    EXPECT_TRUE(list.HandleCommand(event));
    EXPECT_TRUE(alive.IsWatching()) << code;
  }
  CommandEvent other;
  other.command = 42;
  EXPECT_TRUE(list.HandleCommand(other));
  EXPECT_FALSE(alive.IsWatching());
}

TEST_F(TwoPanePopupTest, ChoosingARowClosesThePopupAndRowsWithoutLinksDoNothing) {
  TwoPanePopup* popup = MakeFilled(4);
  popup->SetFlags(TwoPanePopup::kNoSaveFlag);
  popup->Show(true);
  LifetimeGuard alive(popup->Anchor());
  // Row 1 is odd, so MakeFilled gave it no link, and choosing it neither runs anything nor closes
  // the pop-up.
  popup->ChooseRow(1);  // no link: nothing
  EXPECT_TRUE(alive.IsWatching());
  popup->ChooseRow(0);
  EXPECT_FALSE(alive.IsWatching());
}

}  // namespace

#include "tests/support/view_harness.h"

namespace {

// Choosing a row on a real view: the pop-up closes and the row's look-up
// link runs through the view (a look-up result at its position).
TEST(TwoPaneOnAView, ChoosingARowClosesAndRunsItsLinkThroughTheView) {
  ViewHarness harness;
  ASSERT_TRUE(harness.Create());
  // Setting the current view lets the link reach the view. Both flag values must still run the
  // look-up.
  harness.application.currentView = harness.view.get();
  for (uint32_t flags : {0u, TwoPanePopup::kNoSaveFlag}) {
    harness.application.Clear();
    auto* popup = new TwoPanePopup(&harness.environment, &harness.surface, harness.view.get(), nullptr);
    auto* results = new ResultRecordList();
    ResultEntry row;
    row.text = SharedWideString(u"entry");
    LinkAction* link = new LinkAction();
    link->kind = 8;
    link->target = SharedWideString(u"\\dict.corv");
    link->number = 42;
    row.link.Adopt(link);
    results->AddEntry(row);
    popup->SetResults(results);
    results->Release();
    popup->SetFlags(flags);
    popup->SetAnchor(Point{50, 50}, false);
    popup->Show(true);
    LifetimeGuard alive(popup->Anchor());
    // The list's choose key on its selected row.
    CommandEvent down;
    down.command = 1037;
    popup->List().HandleCommand(down);
    CommandEvent choose;
    choose.command = 23;
    popup->List().HandleCommand(choose);
    EXPECT_FALSE(alive.IsWatching());
    // Exactly one look-up event is expected per pass, carrying the row link's number, 42. Clearing
    // the events at the top of each pass keeps the count per pass.
    ASSERT_EQ(harness.application.Count("lookup tip"), 1) << flags;
    bool found = false;
    for (const auto& event : harness.application.events) found = found || (event.what == "lookup tip" && event.number == 42);
    EXPECT_TRUE(found);
  }
}

}  // namespace
