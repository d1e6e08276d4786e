// The reader's preferences on the page, through the real document view:
// the link colour and the underlining of links reach the styles the page is
// built from, the line spacing the lines, and the top and bottom margin the
// page's content.
#include <gtest/gtest.h>

#include <vector>

#include "browser/view/document_view.h"
#include "layout/items/layout_item_store.h"
#include "layout/pages/layout_context.h"
#include "tests/browser/view/view_fixture.h"

namespace viewtest {
namespace {

class ViewPreferencesTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    ASSERT_TRUE(OpenBook(u"\\prefs.prc",
                         MarkupBook("<html><body><p>Some words before <a href=\"#x\">the link</a> and after it, "
                                    "then more words so that the paragraph runs over a few lines of the "
                                    "page.</p><p>" +
                                    NumberedParagraphs(3) + "</p></body></html>")));
  }
  // The settings taken again, the page laid out and painted anew.
  void Refresh() {
    view().RefreshElements();
    harness.Paint();
  }
  // The style runs of the shown page that carry a link.
  std::vector<TextStyle> LinkRuns() {
    std::vector<TextStyle> runs;
    LaidOutPage* page = view().GetLayout()->GetCurrentPage();
    if (page == nullptr) return runs;
    for (LayoutCursor at = LayoutCursor::Begin(&page->store); !at.AtEnd(); at.Next())
      if (at.KindAt() == kStyleRunItem && StyleRunAt(at)->link.Get() != nullptr) runs.push_back(*StyleRunAt(at));
    return runs;
  }
  std::vector<LineRecord> Lines() {
    std::vector<LineRecord> lines;
    LaidOutPage* page = view().GetLayout()->GetCurrentPage();
    if (page == nullptr) return lines;
    for (LayoutCursor at = LayoutCursor::Begin(&page->store); !at.AtEnd(); at.Next())
      if (at.KindAt() == kLineItem) lines.push_back(*LineAt(at));
    return lines;
  }
};

TEST_F(ViewPreferencesTest, LinksTakeTheLinkColourAndTheUnderlineOption) {
  Refresh();
  std::vector<TextStyle> runs = LinkRuns();
  ASSERT_FALSE(runs.empty());
  // The default link colour, not pure blue.
  EXPECT_EQ(runs[0].textColor, Color::FromRgb(0, 85, 170));
  EXPECT_EQ(runs[0].flags & TextStyle::kUnderline, 0) << "the option is off";

  harness.preferences.linkColor = Color::FromRgb(200, 0, 0);
  harness.preferences.layoutFlags = 1;  // links underlined
  Refresh();
  runs = LinkRuns();
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs[0].textColor, Color::FromRgb(200, 0, 0));
  EXPECT_NE(runs[0].flags & TextStyle::kUnderline, 0);
}

TEST_F(ViewPreferencesTest, LineSpacingAndTheVerticalMarginMoveTheLines) {
  harness.preferences.verticalMargin = 2;
  Refresh();
  std::vector<LineRecord> lines = Lines();
  ASSERT_GE(lines.size(), 3u);
  const int32_t top = lines[0].y;
  const int32_t pitch = lines[2].y - lines[1].y;

  // Double spacing adds a font height of leading to every line.
  harness.preferences.lineSpacing = 4;
  Refresh();
  lines = Lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_GT(lines[2].y - lines[1].y, pitch + pitch / 2);

  // The top and bottom margin is the preference's, not the side margin.
  harness.preferences.lineSpacing = 0;
  harness.preferences.verticalMargin = 30;
  Refresh();
  lines = Lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].y, top + 28);
  EXPECT_EQ(lines[2].y - lines[1].y, pitch);
}

}  // namespace
}  // namespace viewtest
