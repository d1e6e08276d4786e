// The marks of a side file: their place in the record order, the walks of
// both classes, finding the mark that holds a position, deleting marks with
// everything they link to (and the kinds that protect or pull a target
// along), their fields and titles, and forgetting every position.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/files/files.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/support/record_file_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace side_file_marks_test {

namespace {

// The side file of kBook is kSide: the extension of the book path is replaced by ".qvr", and the
// tests read kSide back after creating from kBook.
constexpr const char16_t* kBook = u"\\book.prc";
constexpr const char16_t* kSide = u"\\book.qvr";
// The value for "no mark" and "no link": every walk ends on it, AddBookmark returns it on failure,
// and every unused link word of a mark holds it.
constexpr uint32_t kNone = 0xFFFFFFFF;

EncodedString Wide(const char16_t* text) {
  EncodedString s;
  s.FromWide(text);
  return s;
}

class SideFileMarksTest : public ::testing::Test {
 protected:
  // The side file is made for kBook under the name "book", so each test starts with a file that
  // holds only its header record.
  void SetUp() override { ASSERT_EQ(file.Create(Wide(kBook), "book", 4, false, true, false), RecordResult::kOk); }

  // Marks of a walk, as their start positions.
  std::vector<uint32_t> Walk(uint32_t first, MarkIterator* it) {
    std::vector<uint32_t> ids;
    // NextBookmark must be given the same iterator that FirstBookmark filled, because it carries
    // the walk's place from one call to the next.
    for (uint32_t mark = first; mark != kNone; mark = file.NextBookmark(it)) ids.push_back(mark);
    return ids;
  }
  // By default the range is from 0 to kNone, which walks the whole of class one.
  std::vector<uint32_t> ClassOne(uint32_t from = 0, uint32_t to = kNone) {
    MarkIterator it;
    return Walk(file.FirstBookmark(from, to, &it), &it);
  }
  std::vector<uint32_t> ClassTwo() {
    MarkIterator it;
    return Walk(file.FirstBookmarkOfKind2(&it), &it);
  }
  // Only start, end, view position and view extra are returned, and extra is dropped. If the mark
  // can't be read, the test fails and the zero presets come back.
  std::tuple<uint32_t, uint32_t, uint32_t, uint32_t> Words(uint32_t mark) {
    uint32_t start = 0, end = 0, vp = 0, ve = 0, extra = 0;
    EXPECT_EQ(file.GetBookmarkRange(mark, &start, &end, &vp, &ve, &extra), RecordResult::kOk);
    return {start, end, vp, ve};
  }
  // Every record is counted, including the header, notes, texts and states, not just marks.
  size_t RecordCount() { return file.Database()->GetRecordCount(); }

  BookParameterFile file;
};

}  // namespace

TEST_F(SideFileMarksTest, MarksTakeTheirPlaceInTheRecordOrder) {
  struct Mark {
    uint32_t start, end, viewPosition, viewExtra, kind;
  } marks[] = {
      {500, 510, 20, 0, 1},     {100, 100, 30, 0, 2},     {100, 150, 10, 0, 4},  {0x90000000, 0x90000001, 0, 0, 1},
      {300, 300, 5, 9, 0x41},   {50, 60, 0, 3, 0x40},     {1, 2, 7, 3, 0x40},    {100, 100, 20, 0, 8},
      {700, 700, 0, 0x80000000, 0x40},
  };
  std::vector<uint32_t> ids;
  for (const auto& m : marks) {
    // The arguments are start, end, view position, view extra, extra and kind. Kinds 0x40 and 0x41
    // end up in class two and the other kinds in class one.
    ids.push_back(file.AddBookmark(m.start, m.end, m.viewPosition, m.viewExtra, 0, m.kind));
    ASSERT_NE(ids.back(), kNone);
  }
  // A text of a mark is a "DATA" record: it goes behind the header, before
  // every mark.
  ASSERT_EQ(file.SetBookmarkNote(ids[0], u"n", 1), RecordResult::kOk);

  // Class 1 by start, then view position (unsigned).
  std::vector<uint32_t> expectedOne = {ids[2], ids[7], ids[1], ids[0], ids[3]};
  // Here is the order traced: ids[2], ids[7] and ids[1] all start at 100 and are sorted by view
  // position 10, 20, 30. Next comes ids[0] at 500, and ids[3] at 0x90000000 comes last because the
  // comparison is unsigned; a signed one would put it first.
  EXPECT_EQ(ClassOne(), expectedOne);
  // Class 2 by view extra, then view position (unsigned).
  std::vector<uint32_t> expectedTwo = {ids[5], ids[6], ids[4], ids[8]};
  // ids[5] and ids[6] both have view extra 3 and are split by view position 0 and 7. Then comes
  // ids[4] with 9, and ids[8] with 0x80000000 is last because the comparison is unsigned.
  EXPECT_EQ(ClassTwo(), expectedTwo);

  ASSERT_TRUE(file.Save());
  auto view = testbuild::ReadTaggedDeviceFile(kSide);
  ASSERT_TRUE(view);
  std::vector<std::string> tags = {"BPAR", "DATA"};
  // After the header and the one note come nine mark records, one for each added mark.
  tags.insert(tags.end(), 9, "BKMK");
  EXPECT_EQ(view->Tags(), tags);
  std::vector<uint32_t> stored;
  // From index 2 on, the records are the marks: all of class one in walk order, then all of class
  // two.
  for (size_t i = 2; i < view->records.size(); ++i) stored.push_back(view->records[i].uniqueId);
  std::vector<uint32_t> all = expectedOne;
  all.insert(all.end(), expectedTwo.begin(), expectedTwo.end());
  EXPECT_EQ(stored, all);
  // A new mark's record: the six words and seven links of -1 (the note's
  // link aside).
  const auto* record = view->ById(ids[1]);
  ASSERT_TRUE(record);
  // The record holds thirteen words, which is 52 bytes of data. recordSize reports 8 bytes more,
  // just as the header's 100 is 8 over its 92 bytes.
  EXPECT_EQ(record->data, testbuild::Words({100, 100, 30, 0, 0, 2, kNone, kNone, kNone, kNone, kNone, kNone, kNone}));
  EXPECT_EQ(record->recordSize, 60u);
}

TEST_F(SideFileMarksTest, AWalkStartsAtTheMarkThatHoldsThePositionAndStopsAtTheLimit) {
  uint32_t a = file.AddBookmark(100, 400, 0, 0, 0, 1);  // holds 300
  uint32_t b = file.AddBookmark(250, 350, 0, 0, 0, 1);  // holds 300
  uint32_t c = file.AddBookmark(300, 300, 9, 0, 0, 1);  // starts at 300
  uint32_t d = file.AddBookmark(300, 300, 1, 0, 0, 1);  // starts at 300
  uint32_t e = file.AddBookmark(320, 330, 0, 0, 0, 1);
  uint32_t f = file.AddBookmark(900, 950, 0, 0, 0, 1);
  uint32_t g = file.AddBookmark(10, 20, 0, 0, 0, 0x40);
  std::vector<uint32_t> fromThree = {a, b, d, c, e, f};
  // Walking from 300 starts at the earliest mark that still holds 300: a (100–400), then b
  // (250–350). After them come d and c, which both start at 300 and go in view position order, 1
  // before 9. The walk then carries on past 300.
  EXPECT_EQ(ClassOne(300), fromThree);
  std::vector<uint32_t> upToNine = {a, b, d, c, e};
  // The limit is exclusive: f starts exactly at 900, so the walk stops before it.
  EXPECT_EQ(ClassOne(300, 900), upToNine);
  // A mark that does not hold the position stops the walk back.
  EXPECT_EQ(ClassOne(331), (std::vector<uint32_t>{f}));
  // For 325, e (320–330) holds the position, but c (300–300) before it does not, so the walk
  // starts at e.
  EXPECT_EQ(ClassOne(325), (std::vector<uint32_t>{e, f}));
  // With a limit of 100, a starts at the limit and nothing comes earlier in class one. g lies in
  // range but is class two.
  EXPECT_EQ(ClassOne(0, 100), (std::vector<uint32_t>{}));
  EXPECT_EQ(ClassOne(951), (std::vector<uint32_t>{}));
  EXPECT_EQ(ClassTwo(), (std::vector<uint32_t>{g}));
}

// The iterator finds its place again by the mark it last returned, not by record index. Once that
// mark is deleted, the walk is over and stays over.
TEST_F(SideFileMarksTest, AWalkFollowsItsMarkWhenRecordsMoveAndEndsWhenItIsGone) {
  uint32_t a = file.AddBookmark(10, 10, 0, 0, 0, 1);
  uint32_t b = file.AddBookmark(20, 20, 0, 0, 0, 1);
  uint32_t c = file.AddBookmark(30, 30, 0, 0, 0, 1);
  MarkIterator it;
  ASSERT_EQ(file.FirstBookmark(0, kNone, &it), a);
  // A note inserts a record before every mark: the indices move.
  ASSERT_EQ(file.SetBookmarkNote(a, u"note", 4), RecordResult::kOk);
  // Even though the note moved every mark's index by one, the walk still returns the mark after a.
  EXPECT_EQ(file.NextBookmark(&it), b);
  ASSERT_EQ(file.DeleteBookmark(b), RecordResult::kOk);
  EXPECT_EQ(file.NextBookmark(&it), kNone);
  // Calling it again past the end still gives kNone.
  EXPECT_EQ(file.NextBookmark(&it), kNone);
  ASSERT_EQ(file.FirstBookmark(0, kNone, &it), a);
  EXPECT_EQ(file.NextBookmark(&it), c);
  EXPECT_EQ(file.NextBookmark(&it), kNone);
  // Without a file nothing is found.
  BookParameterFile closed;
  // Even on a file that was never opened, FirstBookmark clears the iterator's mark to kNone.
  EXPECT_EQ(closed.FirstBookmark(0, kNone, &it), kNone);
  EXPECT_EQ(it.mark, kNone);
  EXPECT_EQ(closed.FirstBookmarkOfKind2(&it), kNone);
  EXPECT_EQ(closed.AddBookmark(1, 2, 3, 4, 5, 6), kNone);
}

TEST_F(SideFileMarksTest, DeletingAMarkDeletesEveryRecordItLinksTo) {
  uint32_t keep = file.AddBookmark(5, 6, 0, 0, 0, 1);
  ASSERT_EQ(file.SetBookmarkNote(keep, u"kept", 4), RecordResult::kOk);
  ASSERT_EQ(file.SetAuthor(u"Author", 6), RecordResult::kOk);
  uint32_t mark = file.AddBookmark(50, 60, 0, 0, 0, 1);
  ByteStream state;
  ASSERT_TRUE(state.WriteBytes("state", 5));
  ASSERT_EQ(file.SetBookmarkText(mark, u"text", 4), RecordResult::kOk);
  ASSERT_EQ(file.SetBookmarkNote(mark, u"note", 4), RecordResult::kOk);
  ASSERT_EQ(file.SetBookmarkViewState(mark, state), RecordResult::kOk);
  ASSERT_EQ(file.SetBookmarkState(mark, state), RecordResult::kOk);
  ASSERT_EQ(file.SetBookmarkTitle(mark, u"title", 5), RecordResult::kOk);
  ASSERT_EQ(file.SetBookmarkTarget(mark, keep), RecordResult::kOk);
  // mark links to five records of its own: text, note, view state, state and title. Its target
  // link points at keep, which is a mark in its own right.
  size_t before = RecordCount();
  ASSERT_EQ(file.DeleteBookmark(mark), RecordResult::kOk);
  // The note of keep, the author record and keep itself survive, because only records linked from
  // the deleted mark go, and a kind 1 mark's target is not among them.
  EXPECT_EQ(RecordCount(), before - 6);  // the mark and five records
  uint32_t count = 0;
  const WCHAR* note = file.GetBookmarkNote(keep, &count);
  ASSERT_TRUE(note);
  EXPECT_EQ(std::u16string(note, count), u"kept");
  EXPECT_TRUE(file.GetAuthor(&count));
  // Deleting what is not a mark does nothing.
  EXPECT_EQ(file.DeleteBookmark(kHeaderRecordId), RecordResult::kFailed);
  // A mark that has already been deleted fails like any other id that is not a mark, and no record
  // count changes.
  EXPECT_EQ(file.DeleteBookmark(mark), RecordResult::kFailed);
  EXPECT_EQ(RecordCount(), before - 6);
}

TEST_F(SideFileMarksTest, DeleteMarkSparesKind4000AndTakesTheTargetOfKind32) {
  uint32_t protectedMark = file.AddBookmark(10, 20, 0, 0, 0, 0x4000);
  uint32_t target = file.AddBookmark(30, 40, 0, 0, 0, 32);
  uint32_t link = file.AddBookmark(50, 60, 0, 0, 0, 32);
  uint32_t other = file.AddBookmark(70, 80, 0, 0, 0, 1);
  ASSERT_EQ(file.SetBookmarkTarget(link, target), RecordResult::kOk);
  ASSERT_EQ(file.SetBookmarkTarget(other, link), RecordResult::kOk);  // kind 1: a target is not taken
  EXPECT_TRUE(file.IsKind4000Mark(protectedMark));
  EXPECT_FALSE(file.IsKind4000Mark(target));
  // DeleteMark leaves a kind 0x4000 mark in place, so all four marks remain.
  file.DeleteMark(protectedMark);
  EXPECT_EQ(ClassOne().size(), 4u);
  // Deleting other (kind 1) leaves its target, link, in place.
  file.DeleteMark(other);
  EXPECT_EQ(ClassOne(), (std::vector<uint32_t>{protectedMark, target, link}));
  // link is kind 32, so its target, target, is deleted along with it, and only the protected mark
  // is left.
  file.DeleteMark(link);
  EXPECT_EQ(ClassOne(), (std::vector<uint32_t>{protectedMark}));
  EXPECT_EQ(file.GetBookmarkTarget(link), kNone);  // gone: the preset
}

TEST_F(SideFileMarksTest, MarkFieldsAreReadAndWritten) {
  uint32_t mark = file.AddBookmark(11, 22, 33, 44, 55, 66);
  // The extra word, 55, is not part of the tuple. The kind written as 66 is replaced just below.
  EXPECT_EQ(Words(mark), std::make_tuple(11u, 22u, 33u, 44u));
  ASSERT_EQ(file.SetBookmarkExtra(mark, 0x00FF00), RecordResult::kOk);
  ASSERT_EQ(file.SetBookmarkKind(mark, 8), RecordResult::kOk);
  uint32_t start = 0, end = 0, vp = 0, ve = 0, extra = 0;
  ASSERT_EQ(file.GetBookmarkRange(mark, &start, &end, &vp, &ve, &extra), RecordResult::kOk);
  EXPECT_EQ(extra, 0x00FF00u);
  EXPECT_EQ(file.GetBookmarkKind(mark), 8u);
  EXPECT_EQ(file.GetBookmarkTarget(mark), kNone);
  ByteStream drawing;
  const uint32_t words[] = {1, 2, 3};
  // The state holds three big-endian words, which is 12 bytes, and the word at offset 8 is 3.
  ASSERT_TRUE(drawing.WriteU32BE(words, 3));
  ASSERT_EQ(file.SetBookmarkState(mark, drawing), RecordResult::kOk);
  uint32_t length = 0;
  const uint8_t* data = file.GetBookmarkState(mark, &length);
  ASSERT_TRUE(data);
  EXPECT_EQ(length, 12u);
  EXPECT_EQ(LoadU32BE(data + 8), 3u);
  // No view state was ever set, so the getter returns null.
  EXPECT_EQ(file.GetBookmarkViewState(mark, &length), nullptr);
  uint32_t count = 0;
  ASSERT_EQ(file.SetBookmarkText(mark, u"quoted", 6), RecordResult::kOk);
  const WCHAR* text = file.GetBookmarkText(mark, &count);
  ASSERT_TRUE(text);
  EXPECT_EQ(std::u16string(text, count), u"quoted");
  // Unreadable marks: the presets and failures.
  start = 7;
  EXPECT_EQ(file.GetBookmarkRange(kHeaderRecordId, &start, &end, &vp, &ve, &extra), RecordResult::kFailed);
  // A failed read leaves the outputs untouched, so start keeps its 7.
  EXPECT_EQ(start, 7u);
  // For an unknown id, the presets are kind 0 and target kNone, and every setter fails.
  EXPECT_EQ(file.GetBookmarkKind(0x777), 0u);
  EXPECT_EQ(file.GetBookmarkTarget(0x777), kNone);
  EXPECT_EQ(file.SetBookmarkNote(0x777, u"x", 1), RecordResult::kFailed);
}

TEST_F(SideFileMarksTest, ATitleFallsBackToTheExcerptPercentEncoded) {
  uint32_t mark = file.AddBookmark(1, 2, 0, 0, 0, 1);
  EncodedString title;
  // With no title and no excerpt there is nothing to return, so the getter fails.
  EXPECT_EQ(file.GetBookmarkTitle(mark, &title), RecordResult::kFailed);
  ASSERT_EQ(file.SetBookmarkTitle(mark, u"My title", 8), RecordResult::kOk);
  ASSERT_EQ(file.GetBookmarkTitle(mark, &title), RecordResult::kOk);
  // The title comes back as UTF-16, in code page 65002.
  EXPECT_EQ(title.CodePage(), 65002);
  EXPECT_TRUE(title.EqualsText(u"My title"));
  ASSERT_EQ(file.SetBookmarkTitle(mark, u"", 0), RecordResult::kOk);
  // An empty title counts as none, so without an excerpt the getter fails again.
  EXPECT_EQ(file.GetBookmarkTitle(mark, &title), RecordResult::kFailed);
  // Close writes the header that the hand-built file below copies.
  file.Close();

  // The excerpt has no setter: a file written with one.
  testbuild::RecordFileBuilder builder("BPAR");
  // The header data is reused from the saved file. Ids 0x10 to 0x12 are chosen so that the mark's
  // link can name the text record.
  builder.Add("BPAR", testbuild::ReadTaggedDeviceFile(kSide).value().records.at(0).data, 0x10);
  builder.Add("DATA", testbuild::Utf16BE(u"caf\u00e9 au lait"), 0x11);
  // Word 11, the sixth link, points at record 0x11, which is the mark's excerpt. The seventh word
  // of the mark is its note link, as in the open tests.
  builder.Add("BKMK", testbuild::Words({1, 2, 0, 0, 0, 1, kNone, kNone, kNone, kNone, kNone, 0x11, kNone}), 0x12);
  ASSERT_TRUE(testbuild::WriteDeviceFile(kSide, builder.Build()));
  // The second argument, true, opens the file read-only.
  ASSERT_EQ(file.Open(Wide(kBook), true), RecordResult::kOk);
  uint32_t count = 0;
  const WCHAR* excerpt = file.GetBookmarkExcerpt(0x12, &count);
  ASSERT_TRUE(excerpt);
  EXPECT_EQ(std::u16string(excerpt, count), u"caf\u00e9 au lait");
  ASSERT_EQ(file.GetBookmarkTitle(0x12, &title), RecordResult::kOk);
  // The title falls back to the excerpt with its UTF-8 bytes percent-encoded: "é" becomes %C3%A9
  // and each space becomes %20.
  EXPECT_TRUE(title.EqualsText(u"caf%C3%A9%20au%20lait"));
}

TEST_F(SideFileMarksTest, ResetPositionsForgetsTheFramePositionAndEveryMark) {
  ByteStream frame;
  ASSERT_TRUE(frame.WriteBytes("EBAR....", 8));
  ASSERT_EQ(file.SetFramePosition(1234, 5, frame), RecordResult::kOk);
  ASSERT_EQ(file.SetTitle(u"Title", 5), RecordResult::kOk);
  // Forty marks, each with a note, make 80 records. Every third mark is of kind 0x40 and lands in
  // class two.
  for (uint32_t i = 0; i < 40; ++i) {
    uint32_t mark = file.AddBookmark(i * 10, i * 10 + 5, 0, i, 0, i % 3 == 0 ? 0x40 : 1);
    ASSERT_NE(mark, kNone);
    ASSERT_EQ(file.SetBookmarkNote(mark, u"n", 1), RecordResult::kOk);
  }
  ASSERT_EQ(file.ResetPositions(), RecordResult::kOk);
  EXPECT_TRUE(ClassOne().empty());
  EXPECT_TRUE(ClassTwo().empty());
  uint32_t first = 9, second = 9, length = 9;
  // After the reset there is no frame position, so the getter returns null and zeroes its first
  // two outputs.
  EXPECT_EQ(file.GetFramePosition(&first, &second, &length), nullptr);
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(second, 0u);
  uint32_t count = 0;
  EXPECT_TRUE(file.GetTitle(&count));
  // The reset removed every mark and note and the frame position, but kept the title.
  EXPECT_EQ(RecordCount(), 2u);  // the header and the title
}

}  // namespace side_file_marks_test
