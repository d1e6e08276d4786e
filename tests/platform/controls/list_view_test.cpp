// The list view: rows sorted by a callback, the notifications of a tap, a
// hold, a check-box tap and keys in order, custom-draw stages and answers,
// label editing (also turned on after creation) and the geometry calls.
#include <gtest/gtest.h>

#include <map>

#include "platform/controls/list_view.h"
#include "platform/input/device_input.h"
#include "platform/input/virtual_keys.h"
#include "platform/testing/ui.h"
#include "tests/platform/controls/controls_fixture.h"

namespace {

using controltest::ControlTest;

// Fixture building a report-style list with two columns, plus helpers to add rows, read cells and
// find where to tap.
class ListView : public ControlTest {
 protected:
  // Title is 150 pixels wide and left-aligned. Size is 80 pixels wide and right-aligned. Tests
  // below rely on these widths, for example a cell spanning 150 to 230.
  HWND MakeList(DWORD style = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | WS_BORDER |
                              WS_VSCROLL) {
    HWND list = Make(u"SysListView32", style, 0, 20, 240, 200, 10000);
    // Zero-initialised, so fmt is 0 (left) for the first column. The same struct is reused for the
    // second column with only fmt, cx and text changed.
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.cx = 150;
    column.pszText = const_cast<LPWSTR>(u"Title");
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    column.fmt = LVCFMT_RIGHT;
    column.cx = 80;
    column.pszText = const_cast<LPWSTR>(u"Size");
    SendMessageW(list, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
    return list;
  }
  int Add(HWND list, const char16_t* title, LPARAM data) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    // The largest int, past any row, so the new row is placed after the existing ones. The return
    // value is the index the row got.
    item.iItem = 0x7FFFFFFF;
    item.pszText = const_cast<LPWSTR>(title);
    item.lParam = data;
    return static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  }
  // Reads a cell into a 64-unit buffer; longer text comes back cut to fit.
  std::u16string Text(HWND list, int row, int column = 0) {
    WCHAR buffer[64];
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
  }
  // On input, LVM_GETITEMRECT takes the part to measure in rect.left; LVIR_LABEL asks for the
  // label. The centre is converted to screen coordinates because the devtest taps use them.
  POINT RowCentreOnScreen(HWND list, int row) {
    RECT r{LVIR_LABEL, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    return p;
  }
};

// Returns b - a multiplied by the sign passed as the sort message's wParam. With sign 1, larger
// data sorts first: the data 3, 2, 1 gives Beta, Gamma, Alpha.
int ByDataDescending(LPARAM a, LPARAM b, LPARAM sign) { return static_cast<int>((b - a) * sign); }

TEST_F(ListView, ThreeRowsSortedByACallbackThenATapAndAHold) {
  HWND list = MakeList();
  Add(list, u"Alpha", 1);
  Add(list, u"Beta", 3);
  Add(list, u"Gamma", 2);
  SendMessageW(list, LVM_SORTITEMS, 1, reinterpret_cast<LPARAM>(ByDataDescending));
  EXPECT_EQ(Text(list, 0), u"Beta");
  EXPECT_EQ(Text(list, 1), u"Gamma");
  EXPECT_EQ(Text(list, 2), u"Alpha");
  // Searches from index -1, meaning from the start, for lParam 1. After the sort that is Alpha, at
  // row 2.
  LVFINDINFOW find{LVFI_PARAM, nullptr, 1, {0, 0}, 0};
  EXPECT_EQ(SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), 2);

  // The notifications are copied by value so they outlive the callback.
  std::vector<NMITEMACTIVATE> clicks;
  std::vector<NMRGINFO> holds;
  // Records clicks and holds and answers 0, so nothing is refused.
  onNotify = [&](NMHDR* header) -> LRESULT {
    if (header->code == NM_CLICK) clicks.push_back(*reinterpret_cast<NMITEMACTIVATE*>(header));
    if (header->code == NM_GESTURE_CONTEXTMENU) holds.push_back(*reinterpret_cast<NMRGINFO*>(header));
    return 0;
  };
  // Cleared so Actions() holds only what the tap produced.
  notices.clear();
  POINT p = RowCentreOnScreen(list, 1);
  devtest::Tap(p.x, p.y);
  // The first tap also focuses the list, which is why NM_SETFOCUS comes first.
  EXPECT_EQ(Actions(), (std::vector<UINT>{NM_SETFOCUS, LVN_ITEMCHANGING, LVN_ITEMCHANGED, NM_CLICK}));
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].iItem, 1);
  // Asking from -1 for LVNI_SELECTED returns the first selected row.
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);

  notices.clear();
  p = RowCentreOnScreen(list, 2);
  devtest::TapAndHold(p.x, p.y);
  // Two changing/changed pairs, matching a single selection leaving row 1 and reaching row 2. The
  // gesture notification comes last.
  EXPECT_EQ(Actions(), (std::vector<UINT>{LVN_ITEMCHANGING, LVN_ITEMCHANGED, LVN_ITEMCHANGING, LVN_ITEMCHANGED,
                                          NM_GESTURE_CONTEXTMENU}));
  ASSERT_EQ(holds.size(), 1u);
  POINT local = p;
  ScreenToClient(list, &local);
  // ptAction is in the list's client coordinates, so the screen tap point is converted back before
  // comparing.
  EXPECT_EQ(holds[0].ptAction.x, local.x);
  EXPECT_EQ(holds[0].ptAction.y, local.y);
  EXPECT_EQ(clicks.size(), 1u);  // a hold is no click
}

TEST_F(ListView, AScriptedGestureAnswerDecidesTheHold) {
  HWND list = MakeList();
  Add(list, u"One", 1);
  POINT p = RowCentreOnScreen(list, 0);
  // With a scripted answer of 0, a hold is taken as a plain click.
  devtest::SetGestureAnswer(0);
  notices.clear();
  devtest::TapAndHold(p.x, p.y);
  EXPECT_EQ(Actions().back(), NM_CLICK);
  // With GN_CONTEXTMENU scripted, even a short tap is reported as the context-menu gesture. Only
  // the last notification is checked in each step.
  devtest::SetGestureAnswer(GN_CONTEXTMENU);
  notices.clear();
  devtest::Tap(p.x, p.y);
  EXPECT_EQ(Actions().back(), NM_GESTURE_CONTEXTMENU);
}

TEST_F(ListView, ARefusedChangeKeepsTheSelection) {
  HWND list = MakeList();
  Add(list, u"One", 1);
  Add(list, u"Two", 2);
  // A nonzero answer to LVN_ITEMCHANGING refuses the change.
  onNotify = [](NMHDR* header) -> LRESULT { return header->code == LVN_ITEMCHANGING ? 1 : 0; };
  notices.clear();
  POINT p = RowCentreOnScreen(list, 1);
  devtest::Tap(p.x, p.y);
  // Refused, so no row becomes selected.
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), -1);
  // No LVN_ITEMCHANGED follows, yet the click is still reported.
  EXPECT_EQ(Actions(), (std::vector<UINT>{NM_SETFOCUS, LVN_ITEMCHANGING, NM_CLICK}));
}

TEST_F(ListView, ACheckBoxTapToggles) {
  HWND list = MakeList();
  // wParam 0 lets every bit of the given styles take effect. The read-back must return exactly
  // these bits.
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | 0x10000000);
  EXPECT_EQ(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0),
            static_cast<LRESULT>(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | 0x10000000));
  Add(list, u"List", 1);
  // With check boxes, state image 1 is unchecked and 2 is checked. A new row starts at 1.
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK), static_cast<LRESULT>(INDEXTOSTATEIMAGEMASK(1)));
  RECT r{LVIR_BOUNDS, 0, 0, 0};
  SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  // LVIR_BOUNDS covers the whole row. A tap 5 pixels from its left edge lands on the check box.
  POINT p{r.left + 5, (r.top + r.bottom) / 2};
  ClientToScreen(list, &p);
  devtest::Tap(p.x, p.y);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK), static_cast<LRESULT>(INDEXTOSTATEIMAGEMASK(2)));
  // The devtest snapshot of the list. It is valid only for a list view, as the check on the parent
  // shows.
  devtest::ListViewInfo info = devtest::ListViewOf(list);
  ASSERT_TRUE(info.valid);
  ASSERT_EQ(info.rows.size(), 1u);
  // One text per column; the Size cell was never set.
  EXPECT_EQ(info.rows[0].texts, (std::vector<std::u16string>{u"List", u""}));
  EXPECT_EQ(info.rows[0].checkState, 2);
  EXPECT_EQ(info.rows[0].lParam, 1);
  EXPECT_TRUE(info.rows[0].selected);
  EXPECT_TRUE(info.rows[0].focused);
  EXPECT_EQ(info.columnWidths, (std::vector<int>{150, 80}));
  EXPECT_EQ(info.editedRow, -1);
  EXPECT_FALSE(devtest::ListViewOf(parent).valid);
  // Space toggles the focused row's box back to unchecked.
  devtest::PressKey(VK_SPACE);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK), static_cast<LRESULT>(INDEXTOSTATEIMAGEMASK(1)));
}

TEST_F(ListView, KeysMoveTheSelectionAndScroll) {
  HWND list = MakeList();
  for (int i = 0; i < 40; ++i) Add(list, u"Row", i);
  SetFocus(list);
  int page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
  // The page must be smaller than 40 rows, so pressing End has to scroll.
  ASSERT_GT(page, 3);
  ASSERT_LT(page, 40);
  // With no row focused yet, Down focuses row 0.
  devtest::PressKey(VK_DOWN);
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 0);
  devtest::PressKey(VK_END);
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 39);
  // The last row sits at the bottom of the page. For example, with a page of 9 rows the top is 31
  // and rows 31 to 39 show.
  EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 40 - page);
  notices.clear();
  devtest::PressKey(VK_RETURN);
  // Return is reported first as a key-down, then as NM_RETURN.
  EXPECT_EQ(Actions(), (std::vector<UINT>{LVN_KEYDOWN, NM_RETURN}));
  // A drag upward scrolls back by rows.
  RECT r;
  GetWindowRect(list, &r);
  // The stylus moves 130 pixels down the screen through three points. The top index must fall,
  // showing earlier rows.
  devtest::Drag({{r.left + 50, r.top + 20}, {r.left + 50, r.top + 60}, {r.left + 50, r.top + 150}});
  EXPECT_LT(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 40 - page);
}

TEST_F(ListView, CustomDrawStagesFollowTheAnswers) {
  HWND list = MakeList();
  Add(list, u"One", 1);
  Add(list, u"Two", 2);
  struct Case {
    const char* name;
    // The answer to give at each stage. Stages not listed are answered 0, the default.
    std::map<DWORD, LRESULT> answers;
    std::vector<DWORD> stages;
  };
  // Two rows with two columns each: asking for sub-items gives, for each row, one item stage and
  // two sub-item stages. Adding post-paint puts a post stage after each sub-item pre-paint.
  // Skipping the default at pre-paint leaves only the overall post-paint.
  const Case cases[] = {
      {"nothing asked", {{CDDS_PREPAINT, 0}}, {CDDS_PREPAINT}},
      {"items",
       {{CDDS_PREPAINT, CDRF_NOTIFYITEMDRAW}},
       {CDDS_PREPAINT, CDDS_ITEMPREPAINT, CDDS_ITEMPREPAINT}},
      {"sub-items without post-paint",
       {{CDDS_PREPAINT, CDRF_NOTIFYITEMDRAW}, {CDDS_ITEMPREPAINT, CDRF_NOTIFYSUBITEMDRAW}},
       {CDDS_PREPAINT, CDDS_ITEMPREPAINT, CDDS_SUBITEMPREPAINT, CDDS_SUBITEMPREPAINT, CDDS_ITEMPREPAINT,
        CDDS_SUBITEMPREPAINT, CDDS_SUBITEMPREPAINT}},
      {"sub-items with post-paint",
       {{CDDS_PREPAINT, CDRF_NOTIFYITEMDRAW}, {CDDS_ITEMPREPAINT, CDRF_NOTIFYSUBITEMDRAW},
        {CDDS_SUBITEMPREPAINT, CDRF_NOTIFYPOSTPAINT}},
       {CDDS_PREPAINT, CDDS_ITEMPREPAINT, CDDS_SUBITEMPREPAINT, CDDS_SUBITEMPOSTPAINT, CDDS_SUBITEMPREPAINT,
        CDDS_SUBITEMPOSTPAINT, CDDS_ITEMPREPAINT, CDDS_SUBITEMPREPAINT, CDDS_SUBITEMPOSTPAINT, CDDS_SUBITEMPREPAINT,
        CDDS_SUBITEMPOSTPAINT}},
      {"skip default", {{CDDS_PREPAINT, CDRF_SKIPDEFAULT | CDRF_NOTIFYPOSTPAINT}}, {CDDS_PREPAINT, CDDS_POSTPAINT}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DWORD> stages;
    // Captures stages and c by reference. It is replaced on each pass, so every case records into
    // its own vector.
    onNotify = [&](NMHDR* header) -> LRESULT {
      if (header->code != NM_CUSTOMDRAW) return 0;
      auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
      stages.push_back(draw->nmcd.dwDrawStage);
      auto found = c.answers.find(draw->nmcd.dwDrawStage);
      return found == c.answers.end() ? 0 : found->second;
    };
    // Invalidating and pumping forces a full repaint before the stages are compared.
    InvalidateRect(list, nullptr, TRUE);
    devtest::PumpMessages();
    EXPECT_EQ(stages, c.stages);
  }
}

TEST_F(ListView, TheOwnersTextBackgroundColourIsUsed) {
  HWND list = MakeList();
  // Empty text, so the sampled pixel shows only the text background.
  Add(list, u"", 1);
  onNotify = [&](NMHDR* header) -> LRESULT {
    if (header->code != NM_CUSTOMDRAW) return 0;
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
    // A COLORREF keeps red in its low byte.
    if (draw->nmcd.dwDrawStage == CDDS_SUBITEMPREPAINT) draw->clrTextBk = 0x00FFD7D7;
    return 0x10;
  };
  InvalidateRect(list, nullptr, TRUE);
  devtest::PumpMessages();
  RECT r{LVIR_LABEL, 0, 0, 0};
  SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  // The expected value is the same three bytes as the COLORREF, in the opposite order. It is
  // sampled 20 pixels into the label, 3 pixels down.
  EXPECT_EQ(devtest::WindowPixelRgb(list, r.left + 20, r.top + 3), 0xD7D7FFu);
}

TEST_F(ListView, LabelEditingBeginsEndsAndCancels) {
  HWND list = MakeList();
  Add(list, u"Old", 1);
  std::vector<std::u16string> ends;
  bool refuse = false;
  onNotify = [&](NMHDR* header) -> LRESULT {
    // refuse is read at each notification. Setting it later in the test changes the answer to the
    // next begin-edit.
    if (header->code == LVN_BEGINLABELEDITW) return refuse ? 1 : 0;
    if (header->code == LVN_ENDLABELEDITW) {
      auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
      // pszText is null when the edit was cancelled. Returning TRUE accepts the typed text.
      ends.push_back(info->item.pszText ? info->item.pszText : u"<cancelled>");
      return TRUE;
    }
    return 0;
  };
  // Returns the editor's handle and gives it the focus.
  HWND editor = reinterpret_cast<HWND>(SendMessageW(list, LVM_EDITLABELW, 0, 0));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0)), editor);
  EXPECT_EQ(GetFocus(), editor);
  // Unshifted letter keys type the lowercase "new".
  devtest::PressKey('N');
  devtest::PressKey('E');
  devtest::PressKey('W');
  EXPECT_EQ(controltest::TextOf(editor), u"new");
  // Return ends the edit, destroys the editor and commits the text.
  devtest::PressKey(VK_RETURN);
  EXPECT_FALSE(IsWindow(editor));
  EXPECT_EQ(Text(list, 0), u"new");
  SendMessageW(list, LVM_EDITLABELW, 0, 0);
  devtest::PressKey('X');
  // Escape cancels: the label keeps "new", and the end notification carries a null text.
  devtest::PressKey(VK_ESCAPE);
  EXPECT_EQ(Text(list, 0), u"new");
  EXPECT_EQ(ends, (std::vector<std::u16string>{u"new", u"<cancelled>"}));
  refuse = true;
  // A refused begin-edit gives no editor, so the result is 0.
  EXPECT_EQ(SendMessageW(list, LVM_EDITLABELW, 0, 0), 0);
}

TEST_F(ListView, LabelEditingTurnedOnAfterCreationStartsOnASecondTap) {
  HWND list = MakeList();
  Add(list, u"Note", 1);
  POINT p = RowCentreOnScreen(list, 0);
  devtest::Tap(p.x, p.y);
  // Waiting just past the double-tap window makes the next tap a separate tap on an already
  // selected row.
  devtest::AdvanceTimeAndPump(kDoubleTapMilliseconds + 1);
  devtest::Tap(p.x, p.y);
  // Without LVS_EDITLABELS, that second tap opens no editor.
  EXPECT_EQ(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0);
  // The style is added to the existing list, not given at creation.
  SetWindowLongW(list, GWL_STYLE, GetWindowLongW(list, GWL_STYLE) | LVS_EDITLABELS);
  devtest::AdvanceTimeAndPump(kDoubleTapMilliseconds + 1);
  devtest::Tap(p.x, p.y);
  // The same tap sequence now opens an editor.
  EXPECT_NE(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0);
}

TEST_F(ListView, TwoQuickTapsOnARowAreADoubleTap) {
  HWND list = MakeList();
  Add(list, u"One", 1);
  Add(list, u"Two", 2);
  POINT first = RowCentreOnScreen(list, 0);
  POINT second = RowCentreOnScreen(list, 1);
  devtest::Tap(first.x, first.y);
  // Quick taps on different rows do not pair up.
  devtest::Tap(second.x, second.y);  // another row: no double tap
  devtest::AdvanceTimeAndPump(kDoubleTapMilliseconds + 1);
  // This tap comes after the window, so it counts as a fresh first tap.
  devtest::Tap(second.x, second.y);  // too late
  notices.clear();
  devtest::Tap(second.x, second.y);
  // A quick second tap on the same row reports the click, then the double tap.
  EXPECT_EQ(Actions(), (std::vector<UINT>{NM_CLICK, NM_DBLCLK}));
}

TEST_F(ListView, ItemsColumnsAndRectangles) {
  HWND list = MakeList();
  Add(list, u"A", 10);
  Add(list, u"B", 20);
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iSubItem = 1;
  item.pszText = const_cast<LPWSTR>(u"12 KB");
  SendMessageW(list, LVM_SETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(Text(list, 1, 1), u"12 KB");
  // For LVM_GETSUBITEMRECT, top carries the column index and left the part to measure.
  RECT cell{LVIR_BOUNDS, 1, 0, 0};
  ASSERT_TRUE(SendMessageW(list, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&cell)));
  // Column 1 starts at column 0's width of 150 and ends 80 pixels later, at 230.
  EXPECT_EQ(cell.left, 150);
  EXPECT_EQ(cell.right, 230);
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, 100);
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 100);
  SendMessageW(list, LVM_DELETECOLUMN, 1, 0);
  // With column 1 deleted, row 1 has no such cell, so the read comes back empty.
  EXPECT_EQ(Text(list, 1, 1), u"");
  std::vector<LPARAM> deleted;
  // Records each deleted row's lParam. Every code is answered 0.
  onNotify = [&](NMHDR* header) -> LRESULT {
    if (header->code == LVN_DELETEITEM) deleted.push_back(reinterpret_cast<NMLISTVIEW*>(header)->lParam);
    return 0;
  };
  SendMessageW(list, LVM_DELETEITEM, 0, 0);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  // The single delete reports row A's 10; the delete-all then reports B's 20.
  EXPECT_EQ(deleted, (std::vector<LPARAM>{10, 20}));
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

}  // namespace

namespace {

TEST_F(ListView, AColumnSizedToTheClientWidthEndsAtTheScrollBar) {
  // Columns that fill the client width (150 + 90 of 240, borders aside):
  // while the scroll bar shows, the last column's cell ends at its left
  // edge, so right-aligned text is read whole; with few rows it keeps its
  // width.
  HWND list = MakeList();
  RECT client;
  GetClientRect(list, &client);
  // Makes column 1 end exactly at the client's right edge. The client width is taken once, before
  // any rows are added.
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, client.right - 150);
  for (int i = 0; i < 2; ++i) Add(list, u"Book", i);
  RECT cell{LVIR_BOUNDS, 1, 0, 0};  // the part, the column
  ASSERT_TRUE(SendMessageW(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&cell)));
  // Two rows need no scroll bar, so the cell reaches the full width.
  EXPECT_EQ(cell.right, client.right);
  for (int i = 2; i < 40; ++i) Add(list, u"Book", i);
  // Re-filled because the previous call overwrote the input fields.
  cell = RECT{LVIR_BOUNDS, 1, 0, 0};
  ASSERT_TRUE(SendMessageW(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&cell)));
  EXPECT_EQ(cell.left, 150);
  // Forty rows bring up the vertical scroll bar. The last cell then ends that bar's width short of
  // the width measured earlier.
  EXPECT_LT(cell.right, client.right);
  EXPECT_EQ(cell.right, client.right - GetSystemMetrics(SM_CXVSCROLL));
  DestroyWindow(list);
}

}  // namespace
