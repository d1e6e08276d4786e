// The reading states a run saved, as the run ends: one saved under another
// layout than the run ends in (the screen turned since) loses its page
// number in the book's side file, which the next opening takes as a place
// of another layout and shows as the page of its walk holding the place;
// one saved under the layout the run ends in keeps its number and is shown
// as saved.
#include <ostream>
#include <string>

#include "layout/pages/layout_context.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/browser/view/view_fixture.h"

namespace viewtest {
namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr char16_t kBookA[] = u"\\alpha.prc";
constexpr char16_t kBookB[] = u"\\beta.prc";

// The page number and start of a book's saved reading state.
void SavedReadingState(const char16_t* book, uint32_t* number, uint32_t* start) {
  BookParameterFile file;
  EncodedString path;
  path.FromWide(reinterpret_cast<const WCHAR*>(book));
  ASSERT_EQ(file.Open(path, true), RecordResult::kOk);
  uint32_t length = 0;
  ASSERT_NE(file.GetFramePosition(number, start, &length), nullptr);
}

struct RunEnd {
  const char* name;
  bool turned;  // the screen turned after book A was left
};

void PrintTo(const RunEnd& end, std::ostream* out) { *out << end.name; }

class PlaceLayouts : public ViewTest, public ::testing::WithParamInterface<RunEnd> {};

TEST_P(PlaceLayouts, AReadingStateOfAnotherLayoutLosesItsNumberAndComesBackOnTheWalk) {
  const bool turned = GetParam().turned;
  ASSERT_TRUE(OpenBook(kBookA, MarkupBook(NumberedParagraphs(300), "Alpha")));
  ASSERT_TRUE(view().GoToPage(12));
  const uint32_t start = view().GetLayout()->GetCurrentPosition();
  const int32_t number = view().GetLayout()->GetCurrentPageNumber();
  ASSERT_EQ(number, 12);
  ASSERT_TRUE(OpenBook(kBookB, MarkupBook(NumberedParagraphs(40), "Beta")));
  if (turned) view().Arrange(nullptr, Rect{0, 0, 320, 240});
  // The run ends in book B.
  view().CloseCurrentDocument();
  view().ForgetNumbersOfOtherLayouts();

  uint32_t savedNumber = 0, savedStart = 0;
  SavedReadingState(kBookA, &savedNumber, &savedStart);
  EXPECT_EQ(savedStart, start);
  EXPECT_EQ(savedNumber, turned ? kNone : static_cast<uint32_t>(number));

  ASSERT_TRUE(harness.Open(kBookA));
  LayoutContext* layout = view().GetLayout();
  ASSERT_NE(layout, nullptr);
  const uint32_t shown = layout->GetCurrentPosition();
  if (turned) {
    // The walk's page holding the place, under the walk's number.
    ASSERT_TRUE(layout->WalkCovers(start)) << "not walked to the place";
    EXPECT_NE(layout->WalkNumberOf(shown), -1) << "a page the walk does not show";
    EXPECT_EQ(layout->WalkPageHolding(start), layout->WalkNumberOf(shown));
    EXPECT_EQ(layout->GetCurrentPageNumber(), layout->WalkNumberOf(shown));
  } else {
    // As saved, without walking there from the first page.
    EXPECT_EQ(shown, start);
    EXPECT_EQ(layout->GetCurrentPageNumber(), number);
    EXPECT_FALSE(layout->WalkCovers(start));
  }
}

const RunEnd kRunEnds[] = {{"SameLayout", false}, {"Turned", true}};

INSTANTIATE_TEST_SUITE_P(RunEnds, PlaceLayouts, ::testing::ValuesIn(kRunEnds),
                         [](const ::testing::TestParamInfo<RunEnd>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace viewtest
