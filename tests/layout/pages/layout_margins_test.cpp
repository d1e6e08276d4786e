// Margins that a settings file or a book gives beyond any screen: they are
// kept within the page, so the page's geometry never overflows and the
// columns stay inside the page; together they leave at least half the page
// to a column of text, which shows the words.
#include <gtest/gtest.h>

#include <climits>

#include "tests/layout/pages/styled_pager_fixture.h"

namespace pagertest {
namespace {

class ExtremeMargins : public StyledPagerTest {};

TEST_F(ExtremeMargins, AreKeptWithinThePage) {
  struct Case {
    const char* name;
    int32_t left, top, right, bottom;
    std::string bodyAttributes;
  } cases[] = {
      {"largest left and right", INT32_MAX, 10, INT32_MAX, 10, ""},
      {"largest of all four", INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, ""},
      {"smallest", INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, ""},
      {"a body's huge margins", 10, 10, 10, 10, " leftmargin=\"2147483647\" rightmargin=\"2147483647\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    document = RandomAccessDocument::FromUtf8("<html><body" + c.bodyAttributes + ">Some words.</body></html>");
    parser = std::make_unique<MarkupParser>();
    parser->AttachSource(document.get(), 0);
    context = std::make_unique<LayoutContext>();
    context->AttachParser(parser.get(), document.get(), &builder);
    context->SetSurface(&surface);
    context->SetBaseStyle(10, 1, TextStyle{});
    context->SetPageRect(Rect{0, 0, 240, 320});
    context->SetMargins(c.left, c.top, c.right, c.bottom, c.bodyAttributes.empty());
    context->SetColumnCount(2);
    context->Start();
    for (uint32_t i = 0; i < context->ColumnCount(); ++i) {
      const Rect& column = context->Column(i);
      EXPECT_GE(column.x, 0) << i;
      EXPECT_LE(column.x, 240) << i;
      EXPECT_GE(column.y, 0) << i;
      EXPECT_LE(column.y, 320) << i;
      EXPECT_GE(column.height, 160) << i;
    }
    Rect content;
    context->GetContentRect(&content);
    EXPECT_GE(content.width, 120);
    EXPECT_GE(context->GetColumnGap(2), 0);
    EXPECT_NE(PageText().find(u"words"), std::u16string::npos);
  }
}

}  // namespace
}  // namespace pagertest
