// A range of document positions (a found match) selected on a page made by
// hand: from the word holding its start to the word holding its last
// character, across a word hyphenated over two lines, and a range that
// begins before the page.
#include <gtest/gtest.h>

#include <string>

#include "layout/lines/line_records.h"
#include "layout/selection/page_selection.h"
#include "layout/selection/text_units.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace source_range_selection_test {

namespace {

// A page that begins at position 100: "The grey he-" on one line (the word
// hyphenated at the line's end), "ron waits" on the next.
//   The 100-103, grey 104-108, he 109-111, ron 112-115, waits 116-121
class HyphenatedPage {
 public:
  HyphenatedPage() {
    Line();
    Piece(u"The");
    Mark(kMarkSpace, 4);
    Piece(u"grey");
    Mark(kMarkSpace, 4);
    Piece(u"he");
    Mark(kMarkHyphen, 5);
    Line();
    Piece(u"ron");
    Mark(kMarkSpace, 4);
    Piece(u"waits");
    Mark(kMarkParagraphEnd, 0);
  }
  LayoutItemStore store;

 private:
  void Line() { store.AppendItem(kLineItem, &line_, position_, false); }
  void Piece(const char16_t* text) {
    LayoutItem item;
    item.text.FromChars(reinterpret_cast<const WCHAR*>(text), static_cast<uint32_t>(std::u16string(text).size()));
    store.AppendKind7(item, position_, false);
    position_ += item.text.length;
  }
  void Mark(int16_t code, int32_t value) {
    AppendMark(&store, code, value, position_);
    position_ += 1;
  }
  uint32_t position_ = 100;
  LineRecord line_;
};

}  // namespace

TEST(SourceRangeSelection, FromTheWordOfTheStartToTheWordOfTheLastCharacter) {
  struct Case {
    uint32_t start, end;
    std::u16string want;  // empty: nothing selected
  };
  const Case cases[] = {
      {104, 108, u"grey"},                  // a whole word
      {105, 107, u"grey"},                  // inside it
      {109, 115, u"heron"},                 // hyphenated over the line end
      {113, 115, u"heron"},                 // only its second half
      {105, 113, u"grey heron"},            // into a word
      {101, 200, u"The grey heron waits"},  // on past the page
      {90, 102, u"The"},                    // begun before the page
      {40, 99, u""},                        // wholly before it
      {106, 106, u""},                      // empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "-" + std::to_string(c.end));
    HyphenatedPage page;
    PageSelection selection;
    selection.Reset(&page.store);
    EXPECT_EQ(selection.SelectSourceRange(c.start, c.end), !c.want.empty());
    EXPECT_EQ(selection.HasNoSelection(), c.want.empty());
    SharedWideString text;
    uint16_t language = 0;
    ASSERT_TRUE(selection.GetSelectedText(true, &text, &language));
    EXPECT_EQ(std::u16string(text.Chars() ? text.Chars() : u"", text.length), c.want);
  }
}

}  // namespace source_range_selection_test
