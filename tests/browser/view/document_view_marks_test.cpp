// Marks and links the view writes into a book's side file: replacement
// within the note family, whole-or-nothing writes under lack of memory, a
// link deleted with its target record, and a link to a book whose database
// name holds URL delimiters.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "browser/view/document_view.h"
#include "foundation/addresses/url.h"
#include "platform/testing/allocation.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/browser/view/view_fixture.h"

namespace viewtest {
// The file's own namespace: it compiles in one batch with its neighbours.
namespace document_view_marks_test {
namespace {

// The value the side file's walks return once no mark is left, and GetBookmarkTarget returns for a
// mark without a target; here it is also passed as the far end of the walked span.
constexpr uint32_t kNone = 0xFFFFFFFFu;

// Every mark of the side file as (identifier, kind), both walk classes.
std::set<std::pair<uint32_t, uint32_t>> Marks(BookParameterFile* file) {
  // A set, so a mark reached by both walks counts once; comparing two snapshots shows whether any
  // mark was added or lost.
  std::set<std::pair<uint32_t, uint32_t>> out;
  MarkIterator marks;
  for (uint32_t m = file->FirstBookmark(0, kNone, &marks); m != kNone; m = file->NextBookmark(&marks)) {
    out.insert({m, file->GetBookmarkKind(m)});
  }
  MarkIterator second;
  // The second walk starts from FirstBookmarkOfKind2 but goes on with NextBookmark on its own
  // iterator, so both walks advance the same way.
  for (uint32_t m = file->FirstBookmarkOfKind2(&second); m != kNone; m = file->NextBookmark(&second)) {
    out.insert({m, file->GetBookmarkKind(m)});
  }
  return out;
}

// Each test starts with a 40-paragraph book open and its side file present; side() asks the view
// again each time rather than keeping the pointer.
class ViewMarksTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    ASSERT_TRUE(OpenBook(u"\\marks.prc", MarkupBook(NumberedParagraphs(40))));
    ASSERT_NE(view().GetSideFile(), nullptr);
  }
  BookParameterFile* side() { return view().GetSideFile(); }
};

TEST_F(ViewMarksTest, AMarkOfTheNoteFamilyReplacesTheOthersOverItsRange) {
  struct Case {
    uint32_t existing;
    uint32_t added;
    bool existingKept;
  } cases[] = {{2, 4, false}, {16, 32, false}, {2, 1, true}, {1, 4, true}, {8, 8, false}};
  const ViewTextRange range{100, 140};
  for (const Case& c : cases) {
    // The trace reads the pair as digits, e.g. 204 for the first case and 1632 for the second.
    SCOPED_TRACE(c.existing * 100 + c.added);
    uint32_t first = kNone;
    const SharedWideString note = W(u"a note");
    // The identifier of the earlier mark is kept so that its survival can be checked as the exact
    // (identifier, kind) pair.
    ASSERT_TRUE(view().AddMarkRecord(range, &note, nullptr, 0, c.existing, -1, nullptr, &first));
    Rect rect;
    ASSERT_TRUE(view().AddMark(&rect, range, c.added, 0, nullptr, &note, -1, nullptr));
    const auto marks = Marks(side());
    EXPECT_EQ(marks.count({first, c.existing}) == 1, c.existingKept);
    EXPECT_EQ(view().FindMarkOfKind(range, c.added) >= 0, true);
    EXPECT_NE(view().CollectMarkKinds(range) & c.added, 0u);
    // All kind bits set clears every kind over the range, so each case starts from an empty side
    // file, which the next line checks.
    view().DeleteMarksInRange(0xFFFFFFFFu, range, -1);
    EXPECT_TRUE(Marks(side()).empty());
  }
}

TEST_F(ViewMarksTest, AnEmptyRangeTakesTheViewPositionAndNotesAreCollected) {
  ASSERT_TRUE(view().GoToPage(3));
  const uint32_t position = view().CurrentPagePosition();
  const SharedWideString note = W(u"first");
  uint32_t mark = kNone;
  // An empty range makes both ends of the stored mark the current page position.
  ASSERT_TRUE(view().AddMarkRecord(ViewTextRange{}, &note, nullptr, 0, 2, 7, nullptr, &mark));
  uint32_t start = 0, end = 0, viewPosition = 0, viewExtra = 0, extra = 0;
  ASSERT_EQ(side()->GetBookmarkRange(mark, &start, &end, &viewPosition, &viewExtra, &extra), RecordResult::kOk);
  EXPECT_EQ(start, position);
  EXPECT_EQ(end, position);
  SharedWideString text, title;
  int32_t target = -1;
  // Notes of kind 2 touching the range are gathered, each ending in CR LF; asking for kind 4 finds
  // none and answers false.
  EXPECT_TRUE(view().GetMarkText(2, ViewTextRange{position, position + 1}, &text, &target, &title));
  EXPECT_EQ(S(text), u"first\r\n");
  text = SharedWideString();
  EXPECT_FALSE(view().GetMarkText(4, ViewTextRange{position, position + 1}, &text, &target, &title));
  view().DeleteMarkRecord(mark);
  EXPECT_EQ(view().FindMarkOfKind(ViewTextRange{position, position + 1}, 2), -1);
}

TEST_F(ViewMarksTest, ALinkIsDeletedWithItsTargetRecord) {
  const auto before = Marks(side());
  uint32_t target = kNone, link = kNone;
  // A kind-0x4000 record made first, so that the link can name it as its target.
  ASSERT_TRUE(view().AddMarkRecord(ViewTextRange{}, nullptr, nullptr, 0, 0x4000, -1, nullptr, &target));
  ASSERT_TRUE(view().AddMarkRecord(ViewTextRange{30, 60}, nullptr, nullptr, 32, 32, static_cast<int32_t>(target),
                                   nullptr, &link));
  // Deleting the link also deletes its 0x4000 target, so the marks match the earlier snapshot.
  view().DeleteMarkRecord(link);
  EXPECT_EQ(Marks(side()), before);
  // A mark that only names another as its target leaves that one alone.
  uint32_t note = kNone;
  // The link now names a kind-2 note as its target; that note must outlive the link.
  ASSERT_TRUE(view().AddMarkRecord(ViewTextRange{30, 60}, nullptr, nullptr, 0, 2, -1, nullptr, &note));
  ASSERT_TRUE(view().AddMarkRecord(ViewTextRange{30, 60}, nullptr, nullptr, 32, 32, static_cast<int32_t>(note),
                                   nullptr, &link));
  view().DeleteMarkRecord(link);
  EXPECT_EQ(Marks(side()).count({note, 2u}), 1u);
}

TEST_F(ViewMarksTest, LackOfMemoryAtAnyWriteLeavesNoPartOfTheMark) {
  const SharedWideString note = W(u"a note"), text = W(u"some text"), title = W(u"a title");
  const auto before = Marks(side());
  bool added = false;
  // Allocation n fails; n grows until the add succeeds, so each allocation the add makes fails
  // once, and every failed try must leave the marks as they were. The loop stops at 400.
  for (long n = 1; !added && n < 400; ++n) {
    SCOPED_TRACE(n);
    uint32_t mark = kNone;
    {
      devtest::AllocationFailure failure(n);
      added = view().AddMarkRecord(ViewTextRange{50, 90}, &note, &text, 3, 4, 5, &title, &mark);
    }
    if (!added) {
      EXPECT_EQ(Marks(side()), before);
    }
  }
  EXPECT_TRUE(added);
}

// No book is open at the start.
class ViewLinksMadeTest : public ViewTest {};

TEST_F(ViewLinksMadeTest, ALinkToABookWithDelimitersInItsNameFindsThatBook) {
  // The name holds URL delimiters that the stored link has to escape.
  const std::string name = "A&B#C$D+E %";
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\other.prc", MarkupBook(NumberedParagraphs(30), name)));
  ASSERT_TRUE(OpenBook(u"\\source.prc", MarkupBook(NumberedParagraphs(30))));
  const SharedWideString note = W(u"from here");
  uint32_t source = kNone;
  ASSERT_TRUE(view().AddMarkRecord(ViewTextRange{20, 40}, &note, nullptr, 0, 2, -1, nullptr, &source));
  BookParameterFile* sourceFile = view().GetSideFile();
  sourceFile->AddRef();  // kept open by the loader while the other book is shown

  // The link starts from the source mark; the other book is then opened and a page saved as the
  // selection, leaving the target pending.
  ASSERT_TRUE(view().BeginLinkFromMark(source));
  ASSERT_TRUE(harness.Open(u"\\other.prc"));
  ASSERT_TRUE(view().GoToPage(2));
  ASSERT_TRUE(view().SaveSelectionState());
  EXPECT_TRUE(view().IsLinkTargetPending());

  // Lack of memory anywhere in the completion leaves the file as it was
  // and the request pending.
  const auto before = Marks(sourceFile);
  bool done = false;
  int32_t result = -1;
  // The same failure loop as above; on each failure the result stays -1 and both the request and
  // the selection stay pending.
  for (long n = 1; !done && n < 400; ++n) {
    SCOPED_TRACE(n);
    {
      devtest::AllocationFailure failure(n);
      done = view().CompleteSelectionRequest(true, &result);
    }
    if (!done) {
      EXPECT_EQ(Marks(sourceFile), before);
      EXPECT_TRUE(view().IsLinkTargetPending());
      EXPECT_TRUE(view().HasPendingSelection());
      EXPECT_EQ(result, -1);
    }
  }
  ASSERT_TRUE(done);
  EXPECT_EQ(result, static_cast<int32_t>(source));
  EXPECT_FALSE(view().HasPendingSelection());
  EXPECT_FALSE(view().IsLinkTargetPending());

  // On success the source mark targets a new 0x4000 record, and its title is the redirect prefix
  // followed by the percent-encoded name.
  const uint32_t target = sourceFile->GetBookmarkTarget(source);
  ASSERT_NE(target, kNone);
  EXPECT_EQ(sourceFile->GetBookmarkKind(target), 0x4000u);
  EncodedString stored;
  ASSERT_EQ(sourceFile->GetBookmarkTitle(source, &stored), RecordResult::kOk);
  SharedWideString title, decoded;
  ASSERT_TRUE(title.AssignEncodedString(stored));
  const std::u16string prefix = u"oeb:redirect?title=";
  ASSERT_EQ(S(title).substr(0, prefix.size()), prefix);
  const std::u16string encoded = S(title).substr(prefix.size());
  // The literal's closing zero is also walked, hence the skip; '%' is left out of the check
  // because percent-encoding itself writes it.
  for (char16_t c : u"&#$+ ") {
    if (c != 0) {
      EXPECT_EQ(encoded.find(c), std::u16string::npos) << static_cast<int>(c);
    }
  }
  ASSERT_TRUE(PercentDecode(W(encoded), &decoded));
  EXPECT_EQ(S(decoded), u"A&B#C$D+E %");
  sourceFile->Release();
}

TEST_F(ViewLinksMadeTest, CompletingNeedsARequestAndATarget) {
  ASSERT_TRUE(OpenBook(u"\\one.prc", MarkupBook(NumberedParagraphs(30))));
  // The result starts at 5 to show that a failed completion sets it to -1.
  int32_t result = 5;
  EXPECT_FALSE(view().CompleteSelectionRequest(true, &result));
  EXPECT_EQ(result, -1);
  EXPECT_FALSE(view().BeginSelectionRequest());  // nothing selected
  ASSERT_TRUE(view().BeginLinkFromMark(0));
  // With no target chosen, completing fails and the request stays pending.
  EXPECT_FALSE(view().CompleteSelectionRequest(true, &result));  // no target yet
  EXPECT_TRUE(view().HasPendingSelection());
}

}  // namespace
}  // namespace document_view_marks_test
}  // namespace viewtest
