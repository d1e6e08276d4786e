// The list page base on a plain window: its header variants and their
// ids, the drop-down texts, the notifications turned into calls (a tap
// reports whether the row was already selected), the radio marks, the
// detail column, the empty text, the even-row tint of older platforms and
// the room left for the soft-key bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/encoded_string/encoded_string.h"
#include "library/pages/list_page.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_hooks.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/display_metrics.h"
#include "platform/menus/menus.h"
#include "platform/modals/modal_hooks.h"
#include "platform/dialogs/dialog_items.h"
#include "platform/testing/gdi.h"
#include "platform/testing/input.h"
#include "platform/testing/profile.h"
#include "platform/testing/windows.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

// Asks for the item by command id, not by position. The value-initialised state stays zero if the
// id is in no menu, so a missing id reads as unchecked.
bool Checked(HMENU menu, UINT id) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STATE;
  GetMenuItemInfoW(menu, id, FALSE, &info);
  return (info.fState & MFS_CHECKED) != 0;
}

// Key 0 yields the text and key 1 yields it behind a '#', so the detail column shows "#one" for
// the first row. Any other key leaves the string cleared and marked UTF-16.
class TextItem final : public ListItem {
 public:
  explicit TextItem(std::u16string text) : text_(std::move(text)) {}
  void GetText(EncodedString* out, int32_t key) const override {
    out->Clear();
    out->MarkUtf16();
    if (key == 0) out->FromWide(text_.c_str());
    if (key == 1) out->FromWide((u"#" + text_).c_str());
  }

 private:
  std::u16string text_;
};

// Each hook is recorded as a string so the tests can check the order of the calls as well as their
// kind.
class RecordingPage final : public ListPage {
 public:
  std::vector<std::string> calls;
  void OnItemTap(ListItem* item, bool wasSelected, int32_t, int32_t) override {
    calls.push_back(std::string("tap ") + (item != nullptr ? "row" : "none") + (wasSelected ? " again" : ""));
  }
  void OnSelectionChanged(ListItem* item) override { calls.push_back(item != nullptr ? "changed" : "changed none"); }
  bool OnNotify(uint32_t id, NMHDR* header, LRESULT* result) override {
    // Pushed before the base handles the notification, so "changing" comes ahead of anything
    // ListPage raises from the same message.
    if (header->code == LVN_ITEMCHANGING) calls.push_back("changing");
    return ListPage::OnNotify(id, header, result);
  }
};

// Items are appended in the order given. The first item's text is what the header button shows
// before any choice is made.
HMENU Menu(std::initializer_list<std::pair<UINT, const char16_t*>> items) {
  HMENU menu = CreatePopupMenu();
  for (const auto& [id, text] : items) AppendMenuW(menu, MF_STRING, id, text);
  return menu;
}

class ListPageTest : public ::testing::Test {
 protected:
  // The owner is a visible 240 by 294 window, the same size the menu-bar test passes to Layout.
  void SetUp() override {
    InitCommonControls();
    owner = CreateWindowExW(0, WC_STATICW, u"", WS_VISIBLE, 0, 0, 240, 294, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
  }
  void TearDown() override {
    // The page is released before the owner window it was created on is destroyed.
    page.reset();
    DestroyWindow(owner);
  }
  // With base id 12000 the list takes 12000, the toolbar 12100 and the header buttons 12101
  // upwards. The items vector keeps every TextItem made across repeated calls, so the rows a page
  // points to outlive it.
  void Make(HMENU filter, HMENU sort) {
    page = std::make_unique<RecordingPage>();
    page->SetOwner(owner);
    page->SetBaseId(12000);
    ASSERT_TRUE(page->Create());
    ASSERT_TRUE(page->CreateHeader(filter, sort));
    for (const char16_t* text : {u"one", u"two", u"three"}) {
      items.push_back(std::make_unique<TextItem>(text));
      page->AddItem(items.back().get());
    }
    page->Show(true);
    devtest::PumpMessages();
  }
  // Ids come back in toolbar order, left to right.
  std::vector<int> ButtonIds() {
    std::vector<int> ids;
    for (const auto& button : devtest::ToolbarButtonsOf(page->toolbarWindow())) ids.push_back(button.id);
    return ids;
  }
  std::u16string ButtonText(uint32_t id) {
    WCHAR text[64] = {};
    page->ButtonText(id, text, 64);
    return text;
  }
  // LVM_GETITEMRECT needs LVIR_BOUNDS in left before the call. The row's centre is moved to screen
  // coordinates for devtest::Tap. Pumping lets the list's notifications reach the page before the
  // test reads calls.
  void TapRow(int row) {
    RECT r{};
    r.left = LVIR_BOUNDS;
    SendMessageW(page->listWindow(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(page->listWindow(), &p);
    devtest::Tap(p.x, p.y);
    devtest::PumpMessages();
  }

  HWND owner = nullptr;
  std::unique_ptr<RecordingPage> page;
  std::vector<std::unique_ptr<TextItem>> items;
};

TEST_F(ListPageTest, TheHeaderHasTheButtonsOfItsMenus) {
  Make(Menu({{1, u"All"}, {2, u"Some"}}), Menu({{3, u"Name"}, {4, u"Size"}}));
  // Ids count down from the left. The filter button is 12103 and the sort button 12101, with 12102
  // between them. Each shows its menu's first item.
  EXPECT_EQ(ButtonIds(), (std::vector<int>{12103, 12102, 12101}));
  EXPECT_EQ(ButtonText(12103), u"All");
  EXPECT_EQ(ButtonText(12101), u"Name");
  EXPECT_EQ(GetDlgCtrlID(page->toolbarWindow()), 12100);
  EXPECT_EQ(GetDlgCtrlID(page->listWindow()), 12000);
  WCHAR name[16] = {};
  GetClassNameW(page->pageWindow(), name, 16);
  EXPECT_EQ(std::u16string(name), u"FAKE");
  page.reset();
  // Without a filter menu only 12102 and 12101 remain; without a sort menu below, only 12103.
  Make(nullptr, Menu({{3, u"Name"}}));
  EXPECT_EQ(ButtonIds(), (std::vector<int>{12102, 12101}));
  page.reset();
  Make(Menu({{1, u"All"}}), nullptr);
  EXPECT_EQ(ButtonIds(), (std::vector<int>{12103}));
}

TEST_F(ListPageTest, TheDropDownReadsFilterByWhileItsMenuIsOpen) {
  Make(Menu({{1, u"All"}, {2, u"Some"}}), Menu({{3, u"Name"}, {4, u"Size"}}));
  std::u16string whileOpen;
  // The script runs while the popup opened by OnCommand(12103) is up. Ending it with 2 picks
  // "Some".
  devtest::ScriptNextModal(devtest::ModalKind::PopupMenu, [&](const devtest::ModalView& view) {
    whileOpen = ButtonText(12103);
    view.end(2);
  });
  LRESULT result = 0;
  page->OnCommand(12103, &result);
  devtest::PumpMessages();
  EXPECT_EQ(whileOpen, u"Filter by");
  // The choice moved the mark and the text.
  EXPECT_EQ(ButtonText(12103), u"Some");
  EXPECT_EQ(Checked(page->filterMenu(), 2), true);
  EXPECT_EQ(Checked(page->filterMenu(), 1), false);
  // An id in no menu changes no mark; id 0 clears them.
  EXPECT_FALSE(page->SelectMenuCommand(99));
  EXPECT_EQ(Checked(page->filterMenu(), 2), true);
  page->SelectMenuCommand(0);
  EXPECT_EQ(Checked(page->filterMenu(), 2), false);
}

TEST_F(ListPageTest, ATapGivesChangingChangedAndClickAndTellsWhetherTheRowWasSelected) {
  Make(nullptr, Menu({{3, u"Name"}}));
  page->calls.clear();
  // The first tap on row 1 starts with "changing" and ends with a tap reported as not yet
  // selected. Tapping the same row again reports it was selected, and moving to row 2 does not.
  TapRow(1);
  ASSERT_FALSE(page->calls.empty());
  EXPECT_EQ(page->calls.back(), "tap row");
  EXPECT_EQ(page->calls.front(), "changing");
  page->calls.clear();
  TapRow(1);
  EXPECT_EQ(page->calls.back(), "tap row again");
  page->calls.clear();
  TapRow(2);
  EXPECT_EQ(page->calls.back(), "tap row");
}

TEST_F(ListPageTest, TheDetailColumnSharesTheWidth) {
  Make(nullptr, Menu({{3, u"Name"}}));
  page->SetDetailColumn(1);
  const auto list = devtest::ListViewOf(page->listWindow());
  ASSERT_EQ(list.columnWidths.size(), 2u);
  RECT client{};
  GetClientRect(page->listWindow(), &client);
  // For a client width of 240 this gives 155 and 85, which together fill the width.
  EXPECT_EQ(list.columnWidths[0], (2 * client.right) / 3 - 5);
  EXPECT_EQ(list.columnWidths[1], client.right / 3 + 5);
  EXPECT_EQ(list.rows[0].texts.at(1), u"#one");
  page->SetDetailColumn(0);
  EXPECT_EQ(devtest::ListViewOf(page->listWindow()).columnWidths.size(), 1u);
}

TEST_F(ListPageTest, EvenRowsAreTintedOnlyBelow420) {
  // Minor 10 and 20 fall on either side of version 4.20, so one pass gets the tint and the other
  // does not.
  for (DWORD minor : {10u, 20u}) {
    devtest::DeviceProfile profile;
    profile.osMajorVersion = 4;
    profile.osMinorVersion = minor;
    devtest::SetProfile(profile);
    Make(nullptr, Menu({{3, u"Name"}}));
    // A sub-item prepaint for row 2, the third row, starting from a white background. The handler
    // must claim it and ask for post-paint.
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr.hwndFrom = page->listWindow();
    draw.nmcd.hdr.idFrom = 12000;
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = CDDS_SUBITEMPREPAINT;
    draw.nmcd.dwItemSpec = 2;
    draw.clrTextBk = 0x00FFFFFF;
    LRESULT result = 0;
    ASSERT_TRUE(page->OnNotify(12000, &draw.nmcd.hdr, &result));
    EXPECT_EQ(result, CDRF_NOTIFYPOSTPAINT);
    EXPECT_EQ(draw.clrTextBk, minor < 20 ? ListPage::kEvenRowTint : 0x00FFFFFFu);
    EXPECT_EQ(devtest::ListViewOf(page->listWindow()).extendedStyle, minor < 20 ? 0x10000060u : 0x30000060u);
    page.reset();
  }
}

TEST_F(ListPageTest, TheListEndsWhereTheMenuBarBegins) {
  for (int dpi : {96, 192}) {
    devtest::DeviceProfile profile;
    // Runs at 96 and 192 dpi so the bottom edge is checked at two menu-bar heights.
    profile.dpi = dpi;
    devtest::SetProfile(profile);
    Make(nullptr, Menu({{3, u"Name"}}));
    page->Layout(0, 0, 240, 294);
    RECT list{};
    GetWindowRect(page->listWindow(), &list);
    // The list's bottom in screen coordinates is moved into the owner's client coordinates, so it
    // compares directly with the 294-pixel height.
    POINT bottom{0, list.bottom};
    ScreenToClient(owner, &bottom);
    EXPECT_EQ(bottom.y, 294 - GetSystemMetrics(SM_CYMENU)) << dpi;
    page.reset();
  }
}

TEST_F(ListPageTest, AnEmptyListSaysSoAndSortingItDoesNothing) {
  Make(nullptr, Menu({{3, u"Name"}}));
  page->DeleteAll();
  // Sorting an empty list must not fail or add rows.
  page->Sort(0, true);
  EXPECT_EQ(page->Count(), 0);
  // The text is drawn in black in the middle of the list.
  InvalidateRect(page->listWindow(), nullptr, TRUE);
  devtest::PumpMessages();
  RECT client{};
  GetClientRect(page->listWindow(), &client);
  HDC dc = GetDC(page->listWindow());
  int dark = 0;
  // Scans a 12-pixel band centred vertically across the full width. More than 10 pure black pixels
  // counts as the empty text being drawn.
  for (int y = client.bottom / 2 - 6; y < client.bottom / 2 + 6; ++y)
    for (int x = 0; x < client.right; ++x)
      if (devtest::DcPixelRgb(dc, x, y) == 0) ++dark;
  ReleaseDC(page->listWindow(), dc);
  EXPECT_GT(dark, 10);
}

}  // namespace
