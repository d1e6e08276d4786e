// The rich text box on the built-in font in a real window: the shape search,
// line breaking (breaks, words, cuts, CJK, alignment), the capacity rule,
// the " [...]" cut with keep lines, degenerate boxes, and the stylus and
// keys over links.
#include "elements/popups/rich_text_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/popups/tip_popup.h"
#include "layout/styles/link_action.h"
#include "platform/gdi/gdi_hooks.h"
#include "tests/elements/panels/panel_window.h"

namespace {

using paneltest::PanelWindowTest;

// RGB(255, 255, 200) as the 16-bit (5-6-5) screen shows it.
constexpr uint32_t kYellowOnScreen = 0xFFFFCEu;

// Every test here draws on the fixture's surface in a real panel window, so widths and pixels come
// from the built-in font rather than fixed numbers.
class RichTextBoxTest : public PanelWindowTest {
 protected:
  // Each box is set up the same way: initialised embedded or stand-alone, given the fixture's
  // surface for measuring, then bounded by the maximum box.
  void Prepare(RichTextBox* box, bool embedded, const Rect& maxBox) {
    box->Init(nullptr, embedded);
    box->SetSurface(&surface);
    box->SetMaxBox(maxBox);
  }
  // Measures with the size-12 font whose second field is 128 with the style's low three bits ORed
  // in, inside one BeginDraw/EndDraw pair. Expected lines and box widths below are built from
  // these measurements.
  int32_t Width(const std::u16string& text, uint32_t style = 0) {
    surface.BeginDraw(false);
    surface.SetFont(FontSpec{12, static_cast<uint8_t>(128 | (style & 7)), 1});
    Size size;
    surface.MeasureText(text.data(), static_cast<int32_t>(text.size()), &size);
    surface.EndDraw();
    return size.width;
  }
  // The text of each line, pieces joined.
  static std::vector<std::u16string> Lines(const RichTextBox& box) {
    std::vector<std::u16string> out;
    // Each line names a range of pieces, and each piece is a slice (start, count) of one run's
    // text. Joining the slices gives the line's text, which drops any characters that were not put
    // into a piece, such as breaks.
    for (uint32_t l = 0; l < box.LineCount(); ++l) {
      const RichTextBox::Line& line = box.LineAt(l);
      std::u16string text;
      for (int32_t p = 0; p < line.pieceCount; ++p) {
        const RichTextBox::Piece& piece = box.PieceAt(static_cast<uint32_t>(line.firstPiece + p));
        text.append(box.RunText(static_cast<uint32_t>(piece.run)).Chars() + piece.start,
                    static_cast<size_t>(piece.count));
      }
      out.push_back(text);
    }
    return out;
  }
  // The returned pointer holds the only reference, adopted from the new action. The caller must
  // keep it alive while the box points at it.
  static RefPtr<LinkAction> Link(const char16_t* target) {
    RefPtr<LinkAction> link;
    link.Adopt(new LinkAction());
    link->kind = LinkAction::kAddress;
    link->target = SharedWideString(target);
    return link;
  }
};

TEST(RichTextBoxShape, SearchStartsAtTheFirstSquareReachingTheAreaThenAddsHalf) {
  struct Case {
    int64_t area;
    int32_t width;
  } cases[] = {{0, 150}, {10000, 150}, {10001, 187}, {20000, 225}, {22500, 225}, {22501, 262}};
  for (const Case& c : cases) EXPECT_EQ(RichTextBox::SearchStartWidth(c.area), c.width) << c.area;
}

TEST_F(RichTextBoxTest, FirstLayoutPassAddsAFifthToTheSearchedWidth) {
  RichTextBox box;
  Prepare(&box, false, Rect{0, 0, 100000, 100000});
  // One run whose estimated area is close to 20000: the search gives 225 and
  // the first pass 270, where a text of that area fits its target height.
  box.AppendRun(u"x", 0, nullptr);
  const int64_t average = box.AverageCharArea();
  ASSERT_GT(average, 0);
  box.Reset();
  std::u16string text;
  // Adds characters while the running count of average areas stays within 20000. Every sixth
  // character is a space, so the text breaks into words. UsedArea then lands just under 20000, and
  // the start width is 225, as for 20000 itself.
  for (int64_t used = 0; used + average <= 20000; used += average) text += (text.size() % 6 == 5) ? u' ' : u'a';
  box.AppendRun(SharedWideString(text.c_str()), 0, nullptr);
  EXPECT_EQ(RichTextBox::SearchStartWidth(box.UsedArea()), 225);
  box.Layout();
  // 225 plus a fifth is 270.
  EXPECT_EQ(box.LayoutWidth(), 270);
}

TEST_F(RichTextBoxTest, EachKindOfLineBreakMakesOneBreak) {
  struct Case {
    const char16_t* text;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"ab\r\ncd", {u"ab", u"cd"}},    {u"ab\n\rcd", {u"ab", u"cd"}}, {u"ab\rcd", {u"ab", u"cd"}},
      {u"ab\ncd", {u"ab", u"cd"}},      {u"ab\n\ncd", {u"ab", u"", u"cd"}},
      {u"ab\r\n\r\ncd", {u"ab", u"", u"cd"}},
  };
  for (const Case& c : cases) {
    RichTextBox box;
    // At 200 wide none of these short texts wraps, so every line in the result comes from a break
    // character. "\n\r" is taken as one break, and so is "\r\n".
    Prepare(&box, true, Rect{0, 0, 200, 200});
    box.AppendRun(c.text, 0, nullptr);
    box.Layout();
    EXPECT_EQ(Lines(box), c.lines);
  }
}

TEST_F(RichTextBoxTest, WordsEndAfterPunctuationAndCjkAndLongWordsAreCutAtTheWidth) {
  // A line as wide as "one," holds it and breaks before the rest.
  const int32_t inner = Width(u"one,");
  RichTextBox box;
  // The 6 over the measured width is added the same way in each box of this test, so each line
  // holds exactly the measured text.
  Prepare(&box, true, Rect{0, 0, inner + 6, 400});
  box.AppendRun(u"one,two", 0, nullptr);
  box.Layout();
  EXPECT_EQ(Lines(box), (std::vector<std::u16string>{u"one,", u"two"}));

  // CJK characters each end a word.
  const int32_t two = Width(u"\u65e5\u672c");
  RichTextBox cjk;
  Prepare(&cjk, true, Rect{0, 0, two + 6, 400});
  cjk.AppendRun(u"\u65e5\u672c\u8a9e\u6587", 0, nullptr);
  cjk.Layout();
  EXPECT_EQ(Lines(cjk), (std::vector<std::u16string>{u"\u65e5\u672c", u"\u8a9e\u6587"}));

  // A word longer than the line is cut at the width, never overrunning it.
  RichTextBox longWord;
  Prepare(&longWord, true, Rect{0, 0, Width(u"WWW") + 6, 400});
  longWord.AppendRun(u"WWWWWWWWWW", 0, nullptr);
  longWord.Layout();
  EXPECT_EQ(Lines(longWord), (std::vector<std::u16string>{u"WWW", u"WWW", u"WWW", u"W"}));
  // Each cut line is also checked against the measured width of "WWW", not just by its characters.
  for (uint32_t l = 0; l < longWord.LineCount(); ++l) EXPECT_LE(longWord.LineAt(l).width, Width(u"WWW"));
}

TEST_F(RichTextBoxTest, ALineNarrowerThanOneCharacterStillAdvances) {
  for (int32_t width : {0, 1, 6, 7}) {
    RichTextBox box;
    Prepare(&box, true, Rect{0, 0, width, 400});
    // Without kKeep, a zero-width box drops the run (see the capacity test). The space between "c"
    // and "d" gets no line of its own.
    box.AppendRun(u"abc de", RichTextBox::kKeep, nullptr);  // kept whatever the capacity
    box.Layout();
    EXPECT_EQ(Lines(box), (std::vector<std::u16string>{u"a", u"b", u"c", u"d", u"e"})) << width;
  }
}

TEST_F(RichTextBoxTest, KanaOrIdeographRunsAreNeverItalicAndAlignmentChangesStartALine) {
  RichTextBox box;
  Prepare(&box, true, Rect{0, 0, 200, 200});
  // A run holding any kana or ideograph loses its italic bit and keeps its other bits. This is why
  // the pure Latin run keeps italic.
  box.AppendRun(u"\u3042abc", RichTextBox::kItalic, nullptr);
  box.AppendRun(u"\u65e5", RichTextBox::kItalic | RichTextBox::kBold, nullptr);
  box.AppendRun(u"latin", RichTextBox::kItalic, nullptr);
  box.AppendRun(u"centred", RichTextBox::kAlignCentre, nullptr);
  box.AppendRun(u"more", RichTextBox::kAlignCentre, nullptr);
  EXPECT_EQ(box.RunStyle(0), 0u);
  EXPECT_EQ(box.RunStyle(1), RichTextBox::kBold);
  EXPECT_EQ(box.RunStyle(2), RichTextBox::kItalic);
  box.Layout();
  EXPECT_EQ(Lines(box), (std::vector<std::u16string>{u"\u3042abc\u65e5latin", u"centredmore"}));
  EXPECT_EQ(box.LineAt(1).align, RichTextBox::kAlignCentre);
}

TEST_F(RichTextBoxTest, CapacityDropsAndCutsRunsButAlwaysTakesKeepRuns) {
  RichTextBox box;
  // The capacity comes from the maximum box. The cut below is checked against 2000 divided by the
  // measured average area.
  Prepare(&box, true, Rect{0, 0, 40, 40});  // capacity 2000
  EXPECT_FALSE(box.AppendRun(u"", 0, nullptr));  // ignored
  EXPECT_EQ(box.RunCount(), 0u);
  const std::u16string many(1000, u'a');
  // A run too large is cut rather than dropped, and false is returned. True is returned only when
  // the whole run was dropped, as below.
  EXPECT_FALSE(box.AppendRun(many.c_str(), 0, nullptr));  // cut to what fits
  const int64_t average = box.AverageCharArea();
  ASSERT_GT(average, 0);
  // A worked example: with an average area of 40, the cut keeps 2000 / 40 + 1 = 51 characters.
  EXPECT_EQ(box.RunText(0).length, static_cast<uint32_t>(2000 / average + 1));
  EXPECT_TRUE(box.AppendRun(u"dropped", 0, nullptr));
  EXPECT_EQ(box.RunCount(), 1u);
  // Once capacity is used up, plain runs are dropped, but a keep run is still taken whole at 1000
  // characters.
  EXPECT_FALSE(box.AppendRun(many.c_str(), RichTextBox::kKeep, nullptr));
  EXPECT_EQ(box.RunText(1).length, 1000u);
  EXPECT_FALSE(box.AppendRun(u"More", RichTextBox::kKeep | RichTextBox::kLink, nullptr));
  // A box with no room at all drops every plain run.
  RichTextBox none;
  Prepare(&none, true, Rect{0, 0, 0, 0});
  EXPECT_TRUE(none.AppendRun(u"text", 0, nullptr));
  EXPECT_FALSE(none.AppendRun(u"kept", RichTextBox::kKeep, nullptr));
  none.Layout();
  EXPECT_GE(none.SizeBox().height, 0);
}

TEST_F(RichTextBoxTest, TallTextIsCutWithTheMarkerAboveTheKeepLines) {
  RichTextBox box;
  Prepare(&box, false, Rect{0, 0, 120, 100});
  std::u16string text;
  for (int i = 0; i < 60; ++i) text += u"word ";
  box.AppendRun(text.c_str(), 0, nullptr);
  RefPtr<LinkAction> more = Link(u"more");
  RefPtr<LinkAction> title = Link(u"title");
  box.AppendRun(u"  ", 0, nullptr);
  box.AppendRun(u"More", 0x15, more.Get());
  box.AppendRun(u"The Dictionary", 0x96, title.Get());
  box.Layout();
  // Lines from FirstHiddenLine up to ResumeLine - 1 are hidden. The marker stands in for them, and
  // lines from ResumeLine on are shown again.
  ASSERT_GE(box.ResumeLine(), 1);
  ASSERT_GE(box.FirstHiddenLine(), 1);
  EXPECT_LT(box.FirstHiddenLine(), box.ResumeLine());
  // The keep lines ("  More" and the title) stay, and everything fits.
  EXPECT_EQ(box.LineCount() - static_cast<uint32_t>(box.ResumeLine()), 2u);
  EXPECT_LE(box.SizeBox().height, 100);
  // The shown lines are those before the hidden range plus the two keep lines after it.
  EXPECT_EQ(box.ShownLines(), box.FirstHiddenLine() + 2);

  // The marker is drawn bold after the last line before the hidden range.
  box.SetEnabled(true);
  Rect remaining;
  // Lays the box out at its preferred size at 10,10, so Redraw paints the lines and records the
  // link areas.
  box.Arrange(&remaining, Rect{10, 10, box.GetPreferredSize().width, box.GetPreferredSize().height});
  devtest::ClearGdiJournal();
  devtest::SetGdiJournal(true);
  box.Redraw(nullptr);
  const std::vector<std::string> journal = devtest::GdiJournal();
  devtest::SetGdiJournal(false);
  int markers = 0;
  for (const std::string& line : journal) {
    // Only text-output calls count, so the marker must appear in exactly one drawn string.
    if (line.find("ExtTextOut") == 0 && line.find(" [...]") != std::string::npos) ++markers;
  }
  EXPECT_EQ(markers, 1);
  // Both links sit in the kept lines after the hidden range. Their areas being non-empty shows
  // they were drawn despite the cut.
  EXPECT_EQ(box.GetLinkCount(), 2);
  EXPECT_FALSE(box.LinkArea(0).IsEmpty());
  EXPECT_FALSE(box.LinkArea(1).IsEmpty());
}

TEST_F(RichTextBoxTest, WithoutKeepRunsOrWithAKeepFirstLineTheFirstLinesShowWithoutMarker) {
  for (bool keepFirst : {false, true}) {
    RichTextBox box;
    Prepare(&box, false, Rect{0, 0, 120, 60});
    if (keepFirst) box.AppendRun(u"Title\n", RichTextBox::kKeep, nullptr);
    std::u16string text;
    for (int i = 0; i < 60; ++i) text += u"word ";
    box.AppendRun(text.c_str(), 0, nullptr);
    box.Layout();
    // -1 means no hidden range and no marker. The box simply shows as many leading lines as fit
    // the 60-pixel height.
    EXPECT_EQ(box.FirstHiddenLine(), -1);
    EXPECT_GT(box.ShownLines(), 0);
    EXPECT_LT(box.ShownLines(), static_cast<int32_t>(box.LineCount()));
    EXPECT_LE(box.SizeBox().height, 60);
  }
}

TEST_F(RichTextBoxTest, KeysStepAndWrapOverLinksOnScreenAndOtherCommandsCloseAStandAlonePopup) {
  auto* tip = new TipPopup(&surface, nullptr);
  RichTextBox& box = tip->Box();
  RefPtr<LinkAction> a = Link(u"a"), b = Link(u"b");
  box.AppendRun(u"first", RichTextBox::kLink, a.Get());
  box.AppendRun(u" and ", 0, nullptr);
  box.AppendRun(u"second", RichTextBox::kLink, b.Get());
  tip->SetAnchor(Point{120, 160}, true);
  tip->Show(true);
  ASSERT_TRUE(tip->IsOpen());
  struct Step {
    int32_t code;
    int32_t highlighted;
  } steps[] = {{11, 0}, {1035, 1}, {1037, 0}, {12, 1}, {1036, 0}, {1038, 1}, {256 + 11, 0}};
  for (const Step& s : steps) {
    CommandEvent event;
    event.command = s.code;
    EXPECT_TRUE(box.HandleCommand(event));
    EXPECT_EQ(box.HighlightedLink(), s.highlighted) << s.code;
  }
  CommandEvent other;
  other.command = 42;
  // The guard watches the tip's anchor and stops watching once the tip is deleted. This is how the
  // test sees the tip close without touching a freed object.
  LifetimeGuard alive(tip->Anchor());
  EXPECT_TRUE(box.HandleCommand(other));
  EXPECT_FALSE(alive.IsWatching());  // closed and deleted
}

TEST_F(RichTextBoxTest, ADisabledBoxIgnoresPointerAndKeysAndWithoutLinksAnyCommandCloses) {
  RichTextBox box;
  Prepare(&box, true, Rect{0, 0, 100, 100});
  box.AppendRun(u"text", 0, nullptr);
  CommandEvent event;
  event.command = 11;
  // This box was never given SetEnabled(true), so it reports both the command and the pointer as
  // not handled.
  EXPECT_FALSE(box.HandleCommand(event));
  EXPECT_FALSE(box.OnPointerDown(Point{5, 5}));

  auto* tip = new TipPopup(&surface, nullptr);
  tip->Box().AppendRun(u"hint", 0, nullptr);
  tip->SetAnchor(Point{10, 10}, false);
  tip->Show(true);
  LifetimeGuard alive(tip->Anchor());
  // This tip has no links, so even code 11, which steps over links elsewhere, closes and deletes
  // it.
  EXPECT_TRUE(tip->Box().HandleCommand(event));
  EXPECT_FALSE(alive.IsWatching());
}

TEST_F(RichTextBoxTest, StylusHighlightsTheLinkUnderThePointAndFollowsIt) {
  auto* tip = new TipPopup(&surface, nullptr);
  RichTextBox& box = tip->Box();
  RefPtr<LinkAction> a = Link(u"a"), b = Link(u"b");
  box.AppendRun(u"first", RichTextBox::kLink, a.Get());
  box.AppendRun(u"\n", 0, nullptr);
  box.AppendRun(u"second", RichTextBox::kLink, b.Get());
  tip->SetAnchor(Point{20, 20}, false);
  tip->Show(true);
  ASSERT_TRUE(tip->IsOpen());
  Rect first, second;
  box.LinkArea(0).GetBoundingBox(&first);
  box.LinkArea(1).GetBoundingBox(&second);
  ASSERT_FALSE(first.IsEmpty());
  ASSERT_FALSE(second.IsEmpty());
  // The point is 2 pixels inside the link's bounding box, away from its edges.
  StylusDown(first.x + 2, first.y + 2);
  EXPECT_EQ(box.HighlightedLink(), 0);
  // The outline is white.
  EXPECT_EQ(Pixel(first.x, first.y), 0xFFFFFFu);
  // The raw stylus move needs screen coordinates. Pumping messages lets the window receive the
  // move before the highlight is read.
  const POINT at = OnScreen(second.x + 2, second.y + 2);
  devinput::StylusMove(at.x, at.y);
  devtest::PumpMessages();
  EXPECT_EQ(box.HighlightedLink(), 1);
  LifetimeGuard alive(tip->Anchor());
  // The tip was made without a view, so releasing over the link runs nothing, yet the tip still
  // closes and is deleted.
  StylusUp(second.x + 2, second.y + 2);
  // Without a view the link runs nowhere, but the pop-up closes.
  EXPECT_FALSE(alive.IsWatching());
}

TEST_F(RichTextBoxTest, TipIsYellowWithABlackFrameCentredOrCorneredInsideTheOwner) {
  auto* tip = new TipPopup(&surface, nullptr);
  tip->Box().AppendRun(u"A short hint", 0, nullptr);
  tip->SetAnchor(Point{120, 160}, true);
  tip->Show(true);
  const Rect r = tip->ScreenRect();
  // A centred anchor puts the rectangle's midpoint on the anchor.
  EXPECT_EQ(r.x + r.width / 2, 120);
  EXPECT_EQ(r.y + r.height / 2, 160);
  EXPECT_EQ(Pixel(r.x, r.y), 0x000000u);
  // One pixel in from the black frame at mid height shows the yellow fill, given as the 16-bit
  // screen stores it.
  EXPECT_EQ(Pixel(r.x + 1, r.y + r.height / 2), kYellowOnScreen);
  tip->Show(false);

  auto* corner = new TipPopup(&surface, nullptr);
  corner->Box().AppendRun(u"A short hint", 0, nullptr);
  // An anchor near the bottom-right corner of the 240x320 screen still leaves the whole tip on
  // screen.
  corner->SetAnchor(Point{230, 310}, false);
  corner->Show(true);
  const Rect c = corner->ScreenRect();
  EXPECT_LE(c.x + c.width, 240);
  EXPECT_LE(c.y + c.height, 320);
  EXPECT_GT(c.width, 0);
  corner->Show(false);
}

TEST(TipPopupSearchLink, ScriptEscapesQuotesAndBackslashes) {
  SharedWideString script;
  ASSERT_TRUE(TipPopup::MakeSearchScript(SharedWideString(u"\\Dict\\it's.corv"), SharedWideString(u"l'eau"), &script));
  EXPECT_EQ(std::u16string(script.Chars(), script.length),
            u"window.open('\\\\Dict\\\\it\\'s.corv','');index_search('','','l\\'eau')");
  ASSERT_TRUE(TipPopup::MakeSearchScript(SharedWideString(u"d.corv"), SharedWideString(u"word"), &script));
  EXPECT_EQ(std::u16string(script.Chars(), script.length), u"window.open('d.corv','');index_search('','','word')");
}

}  // namespace

namespace {

// A font too small to measure, or no surface at all, never makes the
// average character area or the line height a zero divisor.
TEST_F(RichTextBoxTest, DegenerateFontsAndMissingSurfacesDivideByNothing) {
  // With no surface, nothing can be measured. The average area falls back to 1, and the preferred
  // width is 0.
  RichTextBox unmeasured;
  unmeasured.Init(nullptr, false);
  unmeasured.SetMaxBox(Rect{0, 0, 100, 100});
  EXPECT_FALSE(unmeasured.AppendRun(u"text", 0, nullptr));
  EXPECT_EQ(unmeasured.AverageCharArea(), 1);
  unmeasured.Layout();
  EXPECT_EQ(unmeasured.GetPreferredSize().width, 0);

  // Sizes 1, 0, -1 and 2 are too small to measure reliably. With 50 kept lines, the 20-pixel
  // height must still hold, and no step may divide by zero.
  for (int8_t size : {int8_t{1}, int8_t{0}, int8_t{-1}, int8_t{2}}) {
    RichTextBox tiny;
    Prepare(&tiny, false, Rect{0, 0, 60, 20});
    tiny.SetFont(size, 1);
    std::u16string lines;
    for (int i = 0; i < 50; ++i) lines += u"a\n";
    EXPECT_FALSE(tiny.AppendRun(lines.c_str(), RichTextBox::kKeep, nullptr));
    EXPECT_GE(tiny.AverageCharArea(), 1);
    tiny.Layout();
    EXPECT_LE(tiny.SizeBox().height, 20) << int{size};
  }
}

}  // namespace
