// A bookmark added far into a book that was paged forwards through the
// view: the pager noted replay marks on the way, so the save reads on from
// the last one, and the bookmark's stored view state must be the one a
// replay from the first page gives. The same book opened again shows the
// saved page without any marks (it was not paged to); a bookmark added
// there again must store the same position, and the reading state the
// view saves must be the same bytes. Books as the view reads them: markup with its own BODY,
// markup whose BODY is implied, and a Palm Doc text.
#include <vector>

#include "layout/pages/layout_context.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/browser/view/view_fixture.h"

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
};

const LateBook kLateBooks[] = {
    {"WithBody", WithBody, u"\\body.prc"},
    {"ImpliedBody", ImpliedBody, u"\\implied.prc"},
    {"PalmDoc", PalmDoc, u"\\palm.pdb"},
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

INSTANTIATE_TEST_SUITE_P(Books, LateSave, ::testing::ValuesIn(kLateBooks),
                         [](const ::testing::TestParamInfo<LateBook>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace viewtest
