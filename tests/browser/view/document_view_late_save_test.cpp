// A bookmark added far into a book that was paged forwards through the
// view: the pager noted replay marks on the way, so the save reads on from
// the last one, and the bookmark's stored view state must be the one a
// replay from the first page gives. The same book opened again shows the
// saved page without any marks (it was not paged to); a bookmark added
// there again must store the same position, and the reading state the
// view saves must be the same bytes. A jump back to the page in a later
// opening is followed by the view's reading ahead in idle time, and saves
// the same. Books as the view reads them: markup with its own BODY,
// markup whose BODY is implied, text before tags where a save's replay
// passes over text unread (with and without a BODY of its own, in a code
// page and in UTF-8), and a Palm Doc text.
#include <string>
#include <vector>

#include "layout/pages/layout_context.h"
#include "platform/threads/threads.h"
#include "platform/windows/message_queue.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/browser/view/view_fixture.h"
#include "tests/layout/markup/text_before_tags_markup.h"

namespace viewtest {
namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;

std::vector<uint8_t> WithBody() { return MarkupBook(NumberedParagraphs(700)); }

std::vector<uint8_t> ImpliedBody() {
  std::string markup = "<title>No body</title>";
  for (int i = 1; i <= 700; ++i)
    markup += "<p>Line " + std::to_string(i) + " of a book <b>without</b> a body tag, <i>read</i> all the same.</p>";
  return MarkupBook(markup);
}

std::vector<uint8_t> TextBeforeTags() { return MarkupBook(textbeforetags::Markup(60000, 31)); }

std::vector<uint8_t> TextBeforeTagsImpliedBody() {
  std::string markup = textbeforetags::Markup(60000, 32);
  for (const std::string tag : {"<body>", "</body>"}) markup.erase(markup.find(tag), tag.size());
  return MarkupBook(markup);
}

std::vector<uint8_t> TextBeforeTagsUtf8() {
  testbuild::BookRecipe recipe;
  recipe.codePage = 65001;
  recipe.text = testbuild::EncodeBookText(textbeforetags::Markup(60000, 33), 65001);
  recipe.databaseName = "Test book";
  recipe.resourceRecords = 2;
  return testbuild::BuildBook(recipe).Bytes();
}

std::vector<uint8_t> PalmDoc() {
  testbuild::PalmDocRecipe recipe;
  const std::string text = testbuild::SampleText(70000, 13, 0);
  recipe.text.assign(text.begin(), text.end());
  return testbuild::BuildPalmDoc(recipe).Bytes();
}

struct LateBook {
  const char* name;
  std::vector<uint8_t> (*bytes)();
  const char16_t* path;
  bool plainText;  // saved without reading from its first page
};

const LateBook kLateBooks[] = {
    {"WithBody", WithBody, u"\\body.prc", false},
    {"ImpliedBody", ImpliedBody, u"\\implied.prc", false},
    {"TextBeforeTags", TextBeforeTags, u"\\before.prc", false},
    {"TextBeforeTagsImpliedBody", TextBeforeTagsImpliedBody, u"\\before_implied.prc", false},
    {"TextBeforeTagsUtf8", TextBeforeTagsUtf8, u"\\before_utf8.prc", false},
    {"PalmDoc", PalmDoc, u"\\palm.pdb", true},
};

std::vector<uint8_t> Copy(const uint8_t* data, uint32_t length) {
  return data == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(data, data + length);
}

class LateSave : public ViewTest, public ::testing::WithParamInterface<LateBook> {
 protected:
  // The range and view position of the only bookmark of the shown book.
  struct Stored {
    uint32_t start = 0, viewPosition = 0, viewExtra = 0;
  };
  Stored OnlyBookmark() {
    Stored stored;
    BookParameterFile* file = view().GetSideFile();
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return stored;
    MarkIterator walk;
    const uint32_t mark = file->FirstBookmark(0, kNone, &walk);
    EXPECT_NE(mark, kNone);
    EXPECT_EQ(file->NextBookmark(&walk), kNone);
    uint32_t end = 0, extra = 0;
    file->GetBookmarkRange(mark, &stored.start, &end, &stored.viewPosition, &stored.viewExtra, &extra);
    return stored;
  }
  // The saved reading state and the page start it is for (the page number
  // left out).
  std::vector<uint8_t> SavedState() {
    uint32_t first = 0, second = 0, length = 0;
    const uint8_t* data = view().GetSideFile()->GetFramePosition(&first, &second, &length);
    std::vector<uint8_t> bytes = Copy(data, length);
    EXPECT_FALSE(bytes.empty());
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(second >> shift));
    return bytes;
  }
  std::vector<uint8_t> SavedPosition() {
    uint32_t first = 0, second = 0, length = 0;
    const uint8_t* data = view().GetSideFile()->GetFramePosition(&first, &second, &length);
    std::vector<uint8_t> bytes = Copy(data, length);
    EXPECT_FALSE(bytes.empty());
    bytes.push_back(static_cast<uint8_t>(first));
    bytes.push_back(static_cast<uint8_t>(second));
    return bytes;
  }
};

TEST_P(LateSave, ABookmarkAfterPagingStoresTheStateOfAReplayFromTheFirstPage) {
  const LateBook& book = GetParam();
  ASSERT_TRUE(OpenBook(book.path, book.bytes()));
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(view().GoToPageRelative(+2, 1, 255)) << i;
  ASSERT_GT(view().GetLayout()->ReplayMarkCount(), 3u) << "marks noted while paging, before any save";
  ASSERT_TRUE(view().AddBookmark(W(u"late")));
  const Stored paged = OnlyBookmark();
  view().SaveViewState(false);
  const std::vector<uint8_t> pagedPosition = SavedPosition();
  view().CloseCurrentDocument();

  ASSERT_TRUE(harness.Open(book.path));
  ASSERT_EQ(view().GetLayout()->ReplayMarkCount(), 0u) << "reopened at the page: nothing read from the first page";
  const int32_t old = view().FindMarkOfKind(ViewTextRange{0, kNone}, 1);
  ASSERT_GE(old, 0);
  ASSERT_TRUE(view().DeleteBookmark(static_cast<uint32_t>(old)));
  ASSERT_TRUE(view().AddBookmark(W(u"again")));
  const Stored replayed = OnlyBookmark();
  EXPECT_EQ(paged.start, replayed.start);
  EXPECT_EQ(paged.viewPosition, replayed.viewPosition);
  EXPECT_EQ(paged.viewExtra, replayed.viewExtra);
  view().SaveViewState(false);
  EXPECT_EQ(pagedPosition, SavedPosition());
}

// A jump far into the book (opened again at its first page, so nothing of
// the first opening's reading is kept) leaves the replay marks behind the
// page: the view reads on towards it in its idle time, by a timer of the
// main window, and stops once the marks have caught up. The bookmark and
// the reading state saved there then hold the state of the page reached by
// paging; only the page number differs, which after a jump is an estimate.
TEST_P(LateSave, AJumpIsFollowedByIdleReadingAndSavesThePagedState) {
  const LateBook& book = GetParam();
  ASSERT_TRUE(OpenBook(book.path, book.bytes()));
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(view().GoToPageRelative(+2, 1, 255)) << i;
  const uint32_t target = view().GetLayout()->GetCurrentPosition();
  ASSERT_TRUE(view().AddBookmark(W(u"late")));
  const Stored paged = OnlyBookmark();
  view().SaveViewState(false);
  const std::vector<uint8_t> pagedState = SavedState();
  ASSERT_TRUE(view().GoToFirstPage());
  view().CloseCurrentDocument();

  ASSERT_TRUE(harness.Open(book.path));
  ASSERT_TRUE(view().GoToTextPosition(target));
  LayoutContext* layout = view().GetLayout();
  ASSERT_EQ(layout->GetCurrentPosition(), target);
  // A jump by position lays out the walk up to the page it shows, which
  // notes the marks on its way; what it left behind is read in idle time.
  // The idle time: the clock moves by a timer period, then the window's
  // messages run.
  for (int round = 0; round < 5000 && view().ReadsAheadForSaves(); ++round) {
    Sleep(DocumentView::kReadAheadPeriodMs);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  EXPECT_FALSE(view().ReadsAheadForSaves());
  EXPECT_FALSE(layout->ReplayMarksLagBehind());
  if (!book.plainText) {
    EXPECT_GT(layout->ReplayMarkCount(), 3u);
  }

  const int32_t old = view().FindMarkOfKind(ViewTextRange{0, kNone}, 1);
  ASSERT_GE(old, 0);
  ASSERT_TRUE(view().DeleteBookmark(static_cast<uint32_t>(old)));
  ASSERT_TRUE(view().AddBookmark(W(u"again")));
  const Stored jumped = OnlyBookmark();
  EXPECT_EQ(paged.start, jumped.start);
  EXPECT_EQ(paged.viewExtra, jumped.viewExtra);
  view().SaveViewState(false);
  EXPECT_EQ(pagedState, SavedState());
}

INSTANTIATE_TEST_SUITE_P(Books, LateSave, ::testing::ValuesIn(kLateBooks),
                         [](const ::testing::TestParamInfo<LateBook>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace viewtest
