// A page reached by paging forwards is drawn as the same page shown again
// from its saved state: the same text in the same places and styles. The saved state
// is replayed from the first page, so it is the reading's own; paging
// carries the style from page to page through the frames, and a style met
// while a page was being filled must not leak into the next one.
#include <string>
#include <vector>

#include "tests/layout/pages/styled_pager_fixture.h"
#include "tests/support/nested_blocks_markup.h"

namespace pagertest {
namespace {

// Each text item of the shown page with its place and the style it is
// drawn in (the frame's style, then each style run in turn, as the painter
// takes them).
std::vector<std::string> StyledText(LayoutContext* context) {
  std::vector<std::string> out;
  LaidOutPage* page = context->GetCurrentPage();
  if (page == nullptr || page->frame == nullptr) return out;
  TextStyle style = page->frame->style;
  for (LayoutCursor at = LayoutCursor::Begin(&page->store); !at.AtEnd(); at.Next()) {
    if (at.KindAt() == kStyleRunItem) style = *StyleRunAt(at);
    if (at.KindAt() != kTextItem) continue;
    const LayoutItem& item = *TextAt(at);
    std::string line = std::to_string(item.layoutWords[0]) + "," + std::to_string(item.layoutWords[1]) + " " +
                       std::to_string(style.sizeStep) + "/" + std::to_string(style.flags) + "/" +
                       std::to_string(style.face) + "/" + std::to_string(style.textColor.value) + " ";
    for (uint32_t i = 0; i < item.text.length; ++i) line += static_cast<char>(item.text.Chars()[i]);
    out.push_back(line);
  }
  return out;
}

// Paragraphs of many lengths, one in three bold, one in five in italics
// and one in seven in a colour, some with a link, some as headings,
// centred blocks, lists, quotations and tables, so that pages end at
// every kind of place: inside a paragraph, on its last line, before a
// styled paragraph or block.
std::string VariedParagraphs() {
  const char* words[] = {"salt", "lamp", "ledger", "harbour", "keeper", "night", "river", "stone", "bridge"};
  uint32_t seed = 7;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  std::string body;
  for (int p = 0; p < 120; ++p) {
    std::string text;
    for (uint32_t w = 0, n = 3 + next() % 40; w < n; ++w) text += std::string(w ? " " : "") + words[next() % 9];
    if (p % 3 == 1) text = "<b>" + text + "</b>";
    if (p % 5 == 2) text = "<i>" + text + "</i>";
    if (p % 7 == 3) text = "<font color=\"#800000\">" + text + "</font>";
    if (p % 11 == 4) text += " <a href=\"#p" + std::to_string(p) + "\">a link</a>";
    switch (p % 13) {
      case 5: body += "<h3>" + text + "</h3>\n"; break;
      case 6: body += "<div align=\"center\">" + text + "</div>\n"; break;
      case 7: body += "<ul><li>" + text + "<li><small>" + text + "</small></ul>\n"; break;
      case 8: body += "<blockquote><p>" + text + "</p></blockquote>\n"; break;
      case 9: body += "<table border=1><tr><td>" + text + "</td><td><b>cell</b></td></tr></table>\n"; break;
      default: body += "<p>" + text + ".</p>\n"; break;
    }
  }
  return body;
}

// A book and the page it is read on.
struct ReadingCase {
  const char* name;
  std::string (*markup)();
  int32_t width;
  int32_t height;
  int32_t columns;
  int32_t fontSize;
};

std::string VariedBook() { return "<html><body>" + VariedParagraphs() + "</body></html>"; }

const ReadingCase kCases[] = {
    {"VariedSmallScreen", VariedBook, 240, 320, 1, 10},
    {"VariedLargeTextTwoColumns", VariedBook, 480, 640, 2, 14},
    {"NestedBlocks", testbuild::NestedBlocksMarkup, 240, 320, 1, 10},
    {"NestedBlocksLargeText", testbuild::NestedBlocksMarkup, 320, 240, 1, 16},
};

class PagedAndRestoredStyles : public StyledPagerTest, public ::testing::WithParamInterface<ReadingCase> {
 protected:
  bool Start() {
    const ReadingCase& c = GetParam();
    Close();
    document = RandomAccessDocument::FromUtf8(c.markup());
    parser = std::make_unique<MarkupParser>();
    parser->AttachSource(document.get(), 0);
    context = std::make_unique<LayoutContext>();
    context->AttachParser(parser.get(), document.get(), &builder);
    context->SetSurface(&surface);
    context->SetBaseStyle(c.fontSize, 1, TextStyle{});
    context->SetPageRect(Rect{0, 0, c.width, c.height});
    context->SetColumnCount(c.columns);
    context->SetMargins(10, 10, 10, 10, true);
    context->SetDocumentStamp(kStamp);
    context->SetStyleBase(&defaults, &base);
    return context->Start();
  }
  static constexpr uint32_t kStamp = 0x5EED;
};

TEST_P(PagedAndRestoredStyles, EveryPagePagedToIsDrawnAsItsSavedStateShowsIt) {
  ASSERT_TRUE(Start());
  int pages = 1;
  for (;; ++pages) {
    const std::vector<std::string> paged = StyledText(context.get());
    ASSERT_FALSE(paged.empty()) << "page " << pages;
    LayoutPosition position;
    ByteStream chunk;
    ASSERT_TRUE(context->SaveState(&position, &chunk)) << "page " << pages;

    // The same page in a new context, from the saved state alone.
    std::unique_ptr<LayoutContext> pagedContext = std::move(context);
    std::unique_ptr<MarkupParser> pagedParser = std::move(parser);
    std::unique_ptr<FakeDocument> pagedDocument = std::move(document);
    ASSERT_TRUE(Start());
    chunk.readPos = 0;
    ASSERT_TRUE(context->RestoreState(position, &chunk)) << "page " << pages;
    EXPECT_EQ(StyledText(context.get()), paged) << "page " << pages;
    Close();
    context = std::move(pagedContext);
    parser = std::move(pagedParser);
    document = std::move(pagedDocument);

    if (!context->StepPage(context->GetCurrentPosition(), kStepPage)) break;
  }
  EXPECT_GE(pages, 8);
}

// Paging back from the last page shows each page as paging forwards
// showed it: the pages before are found again from where they end, and
// must begin where they began, in the style they began in.
TEST_P(PagedAndRestoredStyles, PagesPagedBackToAreDrawnAsWhenPagedForwards) {
  ASSERT_TRUE(Start());
  std::vector<std::vector<std::string>> forwards{StyledText(context.get())};
  while (context->StepPage(context->GetCurrentPosition(), kStepPage)) forwards.push_back(StyledText(context.get()));
  ASSERT_GE(forwards.size(), 8u);
  for (size_t page = forwards.size() - 1; page > 0; --page) {
    ASSERT_TRUE(context->StepPage(context->GetCurrentPosition(), kStepPageBack)) << "from page " << page + 1;
    EXPECT_EQ(StyledText(context.get()), forwards[page - 1]) << "page " << page;
  }
}

INSTANTIATE_TEST_SUITE_P(Books, PagedAndRestoredStyles, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pagertest
