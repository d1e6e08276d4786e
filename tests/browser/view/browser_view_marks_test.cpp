// Every change of a side-file mark made through the browser view is told to
// the application's sink, which saves the reading state and with it the
// side file: an addition, the marks it replaces, a changed note and each
// deletion once.
#include "storage/side_file/book_parameter_file.h"
#include "tests/browser/view/browser_view_fixture.h"

namespace viewtest {
namespace {

TEST_F(BrowserViewTest, EveryMarkChangeIsToldToTheSinkWithItsContext) {
  ASSERT_TRUE(OpenBook(u"\\marked.prc", MarkupBook(NumberedParagraphs(40))));
  ASSERT_NE(view().GetSideFile(), nullptr);
  view().SetEventSink(&sink, 5);
  const ViewTextRange range{100, 140};
  const SharedWideString note = W(u"a note");

  Rect rect;
  ASSERT_TRUE(view().AddMark(&rect, range, 2, 32, nullptr, &note, -1, nullptr));
  EXPECT_EQ(sink.Count("save"), 1) << "the note added";
  ASSERT_TRUE(view().AddMark(&rect, range, 4, 15, nullptr, nullptr, -1, nullptr));
  EXPECT_EQ(sink.Count("save"), 3) << "the highlight added, the note it replaces deleted";
  const int32_t highlight = view().FindMarkOfKind(range, 4);
  ASSERT_GE(highlight, 0);
  ASSERT_TRUE(view().SetMarkNote(static_cast<uint32_t>(highlight), W(u"changed")));
  EXPECT_EQ(sink.Count("save"), 4) << "the note changed";
  view().DeleteMarkRecord(static_cast<uint32_t>(highlight));
  EXPECT_EQ(sink.Count("save"), 5) << "the mark deleted";
  // The script's deletion of a bookmark too.
  ASSERT_TRUE(view().AddBookmark(W(u"here")));
  const int32_t bookmark = view().FindMarkOfKind(ViewTextRange{0, 0xFFFFFFFFu}, 1);
  ASSERT_GE(bookmark, 0);
  ASSERT_TRUE(view().DeleteBookmark(static_cast<uint32_t>(bookmark)));
  EXPECT_EQ(sink.Count("save"), 7) << "the bookmark added and deleted";
  EXPECT_FALSE(view().DeleteBookmark(static_cast<uint32_t>(bookmark)));
  EXPECT_EQ(sink.Count("save"), 7) << "a mark that is gone is not deleted again";
  for (const RecordingEventSink::Call& call : sink.calls) EXPECT_EQ(call.context, 5) << call.what;

  // A note that cannot be stored changes nothing and tells nothing.
  EXPECT_FALSE(view().SetMarkNote(static_cast<uint32_t>(highlight), W(u"gone")));
  EXPECT_EQ(sink.Count("save"), 7);
}

TEST_F(BrowserViewTest, MarksAreFoundByAnyBitOfTheirFamily) {
  ASSERT_TRUE(OpenBook(u"\\family.prc", MarkupBook(NumberedParagraphs(40))));
  const ViewTextRange range{60, 90};
  uint32_t link = 0xFFFFFFFFu;
  ASSERT_TRUE(view().AddMarkRecord(range, nullptr, nullptr, 32, 32, -1, nullptr, &link));
  EXPECT_EQ(view().FindMarkOfKinds(range, 0x36), static_cast<int32_t>(link));
  EXPECT_EQ(view().FindMarkOfKind(range, 2), -1) << "the exact search keeps to its kind";
  EXPECT_EQ(view().FindMarkOfKinds(range, 0x01), -1);
  EXPECT_EQ(view().FindMarkOfKinds(ViewTextRange{200, 240}, 0x36), -1) << "outside the range";
}

}  // namespace
}  // namespace viewtest
