// Opening a book in the view and moving through its pages: forward turns,
// the last page, page 0, text positions, and the pixels of consecutive
// pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "browser/view/document_view.h"
#include "layout/pages/layout_context.h"
#include "platform/testing/files.h"
#include "tests/browser/view/view_fixture.h"

namespace viewtest {
namespace {

// The tests need nothing beyond the shared fixture; each one builds its own book through OpenBook
// or the harness.
class ViewPagesTest : public ViewTest {};

TEST_F(ViewPagesTest, ABookOpensOnItsFirstPageAndTurns) {
  // Two hundred numbered paragraphs must fill more than six pages, so none of the five forward
  // turns below reaches the last page.
  ASSERT_TRUE(OpenBook(u"\\pages.prc", MarkupBook(NumberedParagraphs(200))));
  EXPECT_TRUE(Messages().empty());
  ASSERT_NE(view().GetLayout(), nullptr);
  EXPECT_EQ(view().GetCurrentPageNumber(), 1);
  // A freshly opened book sits at the layout's first page position, cast to int32_t because the
  // view reports positions signed.
  EXPECT_EQ(view().GetCurrentPosition(), static_cast<int32_t>(view().GetLayout()->GetFirstPagePosition()));
  for (int n = 1; n <= 5; ++n) {
    // Each call with +2 must advance exactly one page: after turn n the number is n + 1.
    ASSERT_TRUE(view().GoToPageRelative(+2, 1, 255));
    EXPECT_EQ(view().GetCurrentPageNumber(), n + 1);
  }
  ViewTextRange range;
  // The range of the page reached after the turns must hold text, so its start lies strictly
  // before its end.
  ASSERT_TRUE(view().GetPageRange(&range));
  EXPECT_LT(range.start, range.end);
}

TEST_F(ViewPagesTest, AStepPassesItsLinkIndexToThePageReached) {
  ASSERT_TRUE(OpenBook(u"\\pages.prc", MarkupBook(NumberedParagraphs(60))));
  // The reading text's line step over a page break names the page's first
  // link; an ordinary step names none.
  ASSERT_TRUE(view().StepPage(2, 1));
  ASSERT_NE(view().GetLayout()->CurrentFrame(), nullptr);
  EXPECT_EQ(view().GetLayout()->CurrentFrame()->linkIndex, 1);
  ASSERT_TRUE(view().StepPage(2, 255));
  EXPECT_EQ(view().GetLayout()->CurrentFrame()->linkIndex, -1);
}

TEST_F(ViewPagesTest, PageNumbersAndPositions) {
  ASSERT_TRUE(OpenBook(u"\\pages.prc", MarkupBook(NumberedParagraphs(120))));
  EXPECT_FALSE(view().GoToPage(0));
  EXPECT_EQ(view().GetCurrentPageNumber(), 1) << "page 0 moves nothing";
  // -1 asks for the last page; a 120-paragraph book must run past page 3.
  EXPECT_TRUE(view().GoToPage(-1));
  const int32_t last = view().GetCurrentPageNumber();
  EXPECT_GT(last, 3);
  EXPECT_FALSE(view().GoToPageRelative(+2, 1, 255)) << "no page after the last";
  EXPECT_TRUE(view().GoToFirstPage());
  EXPECT_EQ(view().GetCurrentPageNumber(), 1);
  // A text position shows the page that holds it.
  const uint32_t length = view().GetLayout()->GetDocumentLength();
  // Probes at a tenth, a half and nine tenths of the text; a length of 10000 gives 1000, 5000 and
  // 9000.
  for (uint32_t p : {length / 10, length / 2, length * 9 / 10}) {
    SCOPED_TRACE(p);
    EXPECT_TRUE(view().GoToTextPosition(p));
    ViewTextRange range;
    ASSERT_TRUE(view().GetPageRange(&range));
    // A position inside the tags between paragraphs belongs to the page
    // that the next text starts.
    EXPECT_LE(range.start, p + 16);
    EXPECT_GT(range.end, p);
  }
}

TEST_F(ViewPagesTest, ConsecutivePagesPaintDifferently) {
  ASSERT_TRUE(OpenBook(u"\\pages.prc", MarkupBook(NumberedParagraphs(60))));
  harness.Paint();
  const std::vector<uint32_t> first = harness.Pixels();
  // Whole frames are compared, so the surface must hold 240 × 320 = 76800 pixels.
  ASSERT_EQ(first.size(), 240u * 320u);
  size_t dark = 0;
  // Only pixels exactly equal to 0x000000 count; more than 100 of them show that glyphs were
  // painted.
  for (uint32_t pixel : first) dark += pixel == 0x000000 ? 1 : 0;
  EXPECT_GT(dark, 100u) << "text was drawn";
  ASSERT_TRUE(view().GoToPageRelative(+2, 1, 255));
  harness.Paint();
  EXPECT_NE(harness.Pixels(), first);
  // Turning back with -2 must reproduce the first frame pixel for pixel, so painting depends only
  // on the page shown.
  ASSERT_TRUE(view().GoToPageRelative(-2, 1, 255));
  harness.Paint();
  EXPECT_EQ(harness.Pixels(), first) << "back to the first page draws it again";
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

// Builds a PalmDoc database with an outside tool in the harness's device root, then opens it like
// any other book.
TEST_F(ViewPagesTest, APalmDocBookOpensAndTurns) {
  // The test fails with a hint, rather than passing silently, when txt2pdbdoc cannot run.
  ASSERT_EQ(std::system("txt2pdbdoc -V > /dev/null 2>&1"), 0) << "txt2pdbdoc is missing (Debian package txt2pdbdoc)";
  const std::filesystem::path folder = devtest::HostPath(u"\\");
  {
    std::ofstream text(folder / "prose.txt", std::ios::binary);
    // Three hundred wrapped lines separated by blank lines give the book more than one page.
    for (int i = 1; i <= 300; ++i)
      text << "Line " << i << " of a plain book, long enough to wrap once or twice in a narrow window.\n\n";
  }
  // Arguments in order: the database name, the source text and the output file, each quoted for
  // the shell.
  const std::string command = "txt2pdbdoc 'Prose' '" + (folder / "prose.txt").string() + "' '" +
                              (folder / "prose.pdb").string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_TRUE(harness.Open(u"\\prose.pdb"));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(view().GetCurrentPageNumber(), 1);
  ASSERT_TRUE(view().GoToPageRelative(+2, 1, 255));
  EXPECT_EQ(view().GetCurrentPageNumber(), 2);
  harness.Paint();
  size_t ink = 0;
  for (uint32_t pixel : harness.Pixels()) ink += pixel == 0x000000 ? 1 : 0;
  EXPECT_GT(ink, 100u);
}

}  // namespace
}  // namespace viewtest
