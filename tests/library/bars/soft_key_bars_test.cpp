// The soft-key bars over real menu bars of the headless device: their texts
// in both languages, the icon buttons and their states by preference, mode
// and page, the messages a refresh sends, the navigation and track menus,
// the command tables, and the controller showing each bar by view mode.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "foundation/language/localized_strings_testing.h"
#include "library/bars/install_soft_key_bars.h"
#include "library/bars/media_soft_key_bars.h"
#include "library/bars/reader_soft_key_bar.h"
#include "platform/controls/toolbar.h"
#include "platform/menus/menus.h"
#include "platform/resources/resources.h"
#include "platform/testing/profile.h"
#include "platform/testing/ui.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/fake_sound_player.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace soft_key_bars_test {

namespace {

using apptest::FrameFixture;

// Seventeen low bits set. The tests expect 19 buttons from this word: the 17 icon buttons checked
// in mode 0, plus Back and Menu.
constexpr uint32_t kPlainSoftKeys = 0x200000;
constexpr uint32_t kAllButtons = 0x1FFFF;

// Counts the toolbar messages that change a bar (states, enabling, images,
// texts, tooltips) by subclassing its window.
struct MessageCounter {
  // Static because Proc is a plain window procedure with no object to reach. So only one counter
  // may watch a bar at a time, and each new counter clears the counts left by an earlier one.
  static inline std::map<UINT, int> counts;
  static inline WNDPROC previous = nullptr;
  // Counts every message, changing or not, then forwards it to the procedure the constructor
  // replaced, so the toolbar keeps working while it is watched.
  static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ++counts[message];
    return CallWindowProcW(previous, window, message, wParam, lParam);
  }
  explicit MessageCounter(HWND bar) : bar_(bar) {
    counts.clear();
    // SetWindowLongPtrW returns the old procedure. It is kept in previous so Proc can forward to
    // it and the destructor can put it back.
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(bar, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  // Restores the saved procedure, so a later counter saves the toolbar's own procedure rather than
  // Proc.
  ~MessageCounter() { SetWindowLongPtrW(bar_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous)); }
  // Sums only the messages that alter a button or the bar. Queries such as TB_GETSTATE or
  // TB_BUTTONCOUNT are left out, so a refresh may read the bar freely and still count zero.
  static int Changing() {
    int n = 0;
    for (UINT m : {TB_SETSTATE, TB_ENABLEBUTTON, TB_CHANGEBITMAP, TB_SETBUTTONINFOW, TB_SETTOOLTIPS,
                   TB_INSERTBUTTONW, TB_SETIMAGELIST, TB_DELETEBUTTON})
      n += counts[m];
    return n;
  }
  HWND bar_;
};

std::u16string MenuText(HMENU menu, UINT item, BOOL byPosition = FALSE) {
  WCHAR buffer[128] = {};
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_TYPE;
  info.dwTypeData = buffer;
  // One character short of the buffer, so the zero-filled array always keeps a terminator.
  info.cch = 127;
  if (!GetMenuItemInfoW(menu, item, byPosition, &info)) return u"<none>";
  return std::u16string(reinterpret_cast<const char16_t*>(buffer));
}

bool MenuItemGreyed(HMENU menu, UINT item) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STATE;
  // An item that cannot be read reports greyed.
  if (!GetMenuItemInfoW(menu, item, FALSE, &info)) return true;
  return (info.fState & MFS_GRAYED) != 0;
}

// Linear search by command id. It returns null when the bar has no such button, as the audio test
// expects for 40087.
const devtest::ToolbarButtonInfo* Button(const std::vector<devtest::ToolbarButtonInfo>& buttons, int id) {
  for (const auto& b : buttons)
    if (b.id == id) return &b;
  return nullptr;
}

// The controller with the library's own bars.
class SoftKeyBarsTest : public FrameFixture {
 protected:
  // The bars are installed before the fixture's own SetUp. The view then holds a document on page
  // 2 of 5, a page that is neither first nor last.
  void SetUp() override {
    InstallSoftKeyBars();
    FrameFixture::SetUp();
    view.hasDocument = true;
    view.pageNumber = 2;
    view.pageCount = 5;
  }
  SoftKeyBarFactory* BarFactory() override { return InstalledSoftKeyBarFactory(); }

  // The casts rely on the installed factory having made these bar types.
  ReaderSoftKeyBar* Reading() { return static_cast<ReaderSoftKeyBar*>(controller->readingBar().bar()); }
  AudioSoftKeyBar* Audio() { return static_cast<AudioSoftKeyBar*>(controller->audioBar().bar()); }
  CloseMenuSoftKeyBar* Picture() { return static_cast<CloseMenuSoftKeyBar*>(controller->closeMenuBar().bar()); }
  // A reading bar made anew with the toolbar preference given.
  ReaderSoftKeyBar* FreshReading(uint32_t toolbarBits) {
    // The preference is set before Create, because the buttons a bar builds differ with this word.
    preferences.toolbarBits = toolbarBits;
    // The holder is emptied before the new bar is made, so two reading bars never sit in it at
    // once.
    controller->readingBar().Reset(nullptr);
    auto* bar = new ReaderSoftKeyBar();
    EXPECT_TRUE(bar->Create(controller.get()));
    controller->readingBar().Reset(bar);
    // Shown, because a hidden bar takes no command (see the command-table test).
    bar->Show(true);
    return bar;
  }
};

TEST_F(SoftKeyBarsTest, KeysAndMenuTakeTheirTextsFromTheStringTableInEitherLanguage) {
  for (const WORD language : {WORD{0x0409}, WORD{0x040C}}) {
    devtest::DeviceProfile profile;
    profile.language = language;
    devtest::SetProfile(profile);
    devtest::ResetLanguageOffset();
    const bool french = language == 0x040C;
    // 0x20084F is the default word, which gives the plain two-key bar. Only the Back and Menu
    // texts and the menu items are checked.
    ReaderSoftKeyBar* bar = FreshReading(0x20084F);
    const auto buttons = devtest::ToolbarButtonsOf(bar->window());
    ASSERT_NE(Button(buttons, 40167), nullptr);
    EXPECT_EQ(Button(buttons, 40167)->text, french ? u"Retour" : u"Back");
    // Menu reads the same in both languages.
    EXPECT_EQ(Button(buttons, 40176)->text, u"Menu");
    HMENU menu = bar->GetSubMenu(40176);
    EXPECT_EQ(MenuText(menu, 40075), french ? u"Bibliothèque" : u"Library");
    // Navigate is a submenu, so it is found by its place (3) rather than by a command id.
    EXPECT_EQ(MenuText(menu, 3, TRUE), french ? u"Naviguer" : u"Navigate");
  }
  devtest::ResetLanguageOffset();
}

TEST_F(SoftKeyBarsTest, PlainSoftKeysHaveNoIconButtonAndARefreshTouchesNoState) {
  ReaderSoftKeyBar* bar = FreshReading(0x20084F);  // the default word: plain soft keys on 5.1
  EXPECT_EQ(devtest::ToolbarButtonsOf(bar->window()).size(), 2u);
  // With plain soft keys, neither a turn to the first page nor a switch to mode 0 may send a state
  // or bitmap message, not even a TB_GETSTATE query.
  MessageCounter counter(bar->window());
  view.pageNumber = 1;
  bar->Refresh();
  bar->SetMode(0);
  EXPECT_EQ(counter.counts[TB_SETSTATE], 0);
  EXPECT_EQ(counter.counts[TB_GETSTATE], 0);
  EXPECT_EQ(counter.counts[TB_CHANGEBITMAP], 0);
}

TEST_F(SoftKeyBarsTest, IconButtonsCarryTooltipsAndFollowPreferenceModeAndPage) {
  // Clearing bit 0x8 is what the test ties to the Library button 40075. The other sixteen icon
  // bits stay set.
  ReaderSoftKeyBar* bar = FreshReading(kAllButtons & ~0x8u);  // "Library" switched off
  auto buttons = devtest::ToolbarButtonsOf(bar->window());
  ASSERT_EQ(buttons.size(), 19u);
  EXPECT_NE(Button(buttons, 40167)->state & TBSTATE_HIDDEN, 0) << "the Back button stands in for the left key";
  EXPECT_EQ(Button(buttons, 50024)->tooltip, u"Table of contents");
  EXPECT_EQ(Button(buttons, 40089)->tooltip, u"Back");
  HMENU menu = bar->GetSubMenu(40176);
  // A clear preference bit hides the button; its Menu item stays enabled.
  EXPECT_NE(Button(buttons, 40075)->state & TBSTATE_HIDDEN, 0);
  EXPECT_FALSE(MenuItemGreyed(menu, 40075));
  // 40093 keeps its bit, so its state is exactly enabled, with no hidden or indeterminate flag.
  EXPECT_EQ(Button(buttons, 40093)->state, TBSTATE_ENABLED);

  // Here "greyed" means TBSTATE_INDETERMINATE. 50067 greys on the first page and 50066 on the
  // last; a one-page book greys both.
  const struct {
    int32_t page, count;
    bool prevGreyed, nextGreyed;
  } pages[] = {{1, 5, true, false}, {3, 5, false, false}, {5, 5, false, true}, {1, 1, true, true}};
  for (const auto& p : pages) {
    view.pageNumber = p.page;
    view.pageCount = p.count;
    bar->Refresh();
    buttons = devtest::ToolbarButtonsOf(bar->window());
    EXPECT_EQ(Button(buttons, 50067)->state == TBSTATE_INDETERMINATE, p.prevGreyed) << p.page << "/" << p.count;
    EXPECT_EQ(Button(buttons, 50066)->state == TBSTATE_INDETERMINATE, p.nextGreyed) << p.page << "/" << p.count;
  }

  // Mode 2: only the rows of both modes; mode 0: nothing shown, all greyed.
  bar->SetMode(2);
  buttons = devtest::ToolbarButtonsOf(bar->window());
  // In mode 2, 40093 is hidden while 40076 stays, and the Menu item 40078 is greyed.
  EXPECT_NE(Button(buttons, 40093)->state & TBSTATE_HIDDEN, 0);
  EXPECT_EQ(Button(buttons, 40076)->state & TBSTATE_HIDDEN, 0);
  EXPECT_TRUE(MenuItemGreyed(menu, 40078));
  bar->SetMode(0);
  buttons = devtest::ToolbarButtonsOf(bar->window());
  // All seventeen icon buttons. In mode 0 each is hidden, and the Menu item with the same id is
  // greyed.
  for (int id : {40075, 40093, 50022, 40076, 40100, 50024, 40085, 40086, 40078, 40168, 50011, 40079, 50067, 50066,
                 40084, 40041, 40089}) {
    EXPECT_NE(Button(buttons, id)->state & TBSTATE_HIDDEN, 0) << id;
    EXPECT_TRUE(MenuItemGreyed(menu, static_cast<UINT>(id))) << id;
  }
  // mode() reports the value SetMode stored.
  EXPECT_EQ(bar->mode(), 0u);
}

TEST_F(SoftKeyBarsTest, ARefreshThatChangesNothingSendsNoChangingMessage) {
  ReaderSoftKeyBar* bar = FreshReading(kAllButtons);
  // A first refresh settles the bar on page 2 of 5, so the measured refresh below starts from a
  // known state.
  bar->Refresh();
  {
    MessageCounter counter(bar->window());
    view.pageNumber = 3;  // a page turn in the middle of the book
    bar->Refresh();
    // Page 3, like page 2, leaves both Prev. and Next. enabled, so nothing needs to change.
    EXPECT_EQ(MessageCounter::Changing(), 0);
  }
  // A change sends exactly the messages it needs.
  MessageCounter counter(bar->window());
  view.pageNumber = 1;
  bar->Refresh();
  EXPECT_EQ(counter.counts[TB_SETSTATE], 1);  // "Prev." greyed
  // A bookmark on the page swaps the bookmark button's image once and rewrites its tooltip and its
  // Menu text.
  view.pageHasBookmark = true;
  bar->Refresh();
  EXPECT_EQ(counter.counts[TB_CHANGEBITMAP], 1);
  const auto buttons = devtest::ToolbarButtonsOf(bar->window());
  EXPECT_EQ(Button(buttons, 40079)->tooltip, u"Remove bookmark");
  EXPECT_EQ(MenuText(bar->GetSubMenu(40176), 40079), u"Remove bookmark");
  bar->EnableButton(40093, true);  // enabled already
  EXPECT_EQ(counter.counts[TB_ENABLEBUTTON], 0);
  bar->EnableButton(40093, false);
  EXPECT_EQ(counter.counts[TB_ENABLEBUTTON], 1);
  // The first call sets the state and the second finds it already set. With the earlier Prev.
  // greying, that makes two TB_SETSTATE messages in all.
  bar->SetButtonState(40093, true, true);
  bar->SetButtonState(40093, true, true);
  EXPECT_EQ(counter.counts[TB_SETSTATE], 2);
}

TEST_F(SoftKeyBarsTest, AButtonThatIsNotThereGetsNoTooltipWritten) {
  ReaderSoftKeyBar* bar = FreshReading(kAllButtons);
  const uint32_t before = bar->tooltipCount();
  // The lookup of 49999 gives -1, so no tooltip slot may be written. The count stays the same, and
  // Library keeps its own tooltip.
  bar->SetButtonImage(49999, 0, 202, 5002);  // no such button: index -1
  EXPECT_EQ(bar->tooltipCount(), before);
  EXPECT_EQ(Button(devtest::ToolbarButtonsOf(bar->window()), 40075)->tooltip, u"Library");
}

TEST_F(SoftKeyBarsTest, RemovedIconButtonsComeBackWithReadableTooltips) {
  ReaderSoftKeyBar* bar = FreshReading(kAllButtons);
  while (SendMessageW(bar->window(), TB_BUTTONCOUNT, 0, 0) > 2) SendMessageW(bar->window(), TB_DELETEBUTTON, 2, 0);
  bar->Refresh();
  const auto buttons = devtest::ToolbarButtonsOf(bar->window());
  ASSERT_EQ(buttons.size(), 19u);
  EXPECT_EQ(Button(buttons, 40078)->tooltip, u"Find...");
  EXPECT_EQ(Button(buttons, 40089)->tooltip, u"Back");
}

TEST_F(SoftKeyBarsTest, TheLeftKeyReadsBackWhenTheViewCanGoBackAndGoesBack) {
  ReaderSoftKeyBar* bar = Reading();
  ASSERT_NE(bar, nullptr);
  // With command 23 disabled the view cannot go back, so the left key reads Library instead.
  view.disabledCommands = {23};
  bar->Refresh();
  EXPECT_EQ(Button(devtest::ToolbarButtonsOf(bar->window()), 40167)->text, u"Library");
  view.disabledCommands.clear();
  bar->Refresh();
  EXPECT_EQ(Button(devtest::ToolbarButtonsOf(bar->window()), 40167)->text, u"Back");
  // The key's command reaches the window, the bar runs command 23, the view
  // goes back.
  view.calls.clear();
  // 40167 is the left key's id. Sent to the frame window, it must reach the shown reading bar.
  SendMessageW(window, WM_COMMAND, 40167, 0);
  EXPECT_EQ(listener.commands.back(), 23u);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"element 23"}));
}

TEST_F(SoftKeyBarsTest, EachTableRowRunsItsCommand) {
  ReaderSoftKeyBar* bar = Reading();
  // Pairs of menu or button id and the command it runs. Several ids share a command: 40167 and
  // 40089 both run 23, and 40082 and 50011 both run 11.
  const uint32_t rows[][2] = {
      {40167, 23}, {40093, 1},   {40041, 6},   {40075, 0},   {40076, 15},  {40040, 7},   {40078, 4},   {40168, 113},
      {40079, 16}, {40048, 10},  {40092, 20},  {40090, 21},  {40089, 23},  {40082, 11},  {40083, 12},  {40170, 114},
      {40084, 55}, {40100, 9},   {40025, 8},   {40080, 52},  {40085, 74},  {40173, 75},  {40172, 115}, {40035, 5},
      {50018, 18}, {50019, 19},  {50067, 67},  {50066, 66},  {50024, 24},  {50011, 11},  {50022, 22}};
  for (const auto& row : rows) {
    CommandId command = CommandId::kNone;
    // CommandOf is static, so the table lookup needs no bar.
    ASSERT_TRUE(ReaderSoftKeyBar::CommandOf(row[0], &command)) << row[0];
    EXPECT_EQ(ToUint(command), row[1]) << row[0];
  }
  // Through the bar (its window stays: Exit only posts the close).
  for (const auto& row : rows) {
    if (row[0] == 40048 || row[0] == 40084) continue;  // exit and full screen act on the window
    listener.commands.clear();
    // Only the first command the listener records is compared with the table.
    ASSERT_TRUE(bar->OnCommand(row[0])) << row[0];
    ASSERT_FALSE(listener.commands.empty()) << row[0];
    EXPECT_EQ(listener.commands.front(), row[1]) << row[0];
  }
  EXPECT_FALSE(bar->OnCommand(40086)) << "autoscroll goes through the window";
  EXPECT_FALSE(bar->OnCommand(12345));
  // Hiding the bar makes even a known id, Library 40075, go unhandled.
  bar->Show(false);
  EXPECT_FALSE(bar->OnCommand(40075)) << "a hidden bar takes nothing";
}

TEST_F(SoftKeyBarsTest, TheNavigateMenuListsTheGuideAndOpensItsEntries) {
  ReaderSoftKeyBar* bar = Reading();
  // The empty second entry is not listed, but every entry keeps its index: an item's id is 51000
  // plus that index.
  view.guideEntries = {u"Contents", u"", u"Chapter one"};
  bar->UpdateNavigationMenu();
  HMENU navigate = GetSubMenu(bar->GetSubMenu(40176), 3);
  ASSERT_NE(navigate, nullptr);
  ASSERT_EQ(GetMenuItemCount(navigate), 5);  // start, page number, separator, two entries
  EXPECT_EQ(GetMenuItemID(navigate, 0), 50019u);
  EXPECT_EQ(GetMenuItemID(navigate, 1), 40092u);
  EXPECT_EQ(GetMenuItemID(navigate, 3), 51000u);
  EXPECT_EQ(GetMenuItemID(navigate, 4), 51002u);  // the empty entry keeps its number
  EXPECT_EQ(MenuText(navigate, 51002), u"Chapter one");
  view.calls.clear();
  // 51002 opens entry 2. 51003 lies past the three entries.
  EXPECT_TRUE(bar->OnCommand(51002));
  EXPECT_FALSE(bar->OnCommand(51003)) << "beyond the entries";
  // Ids from 53000 pick a recent location. With none, 53000 is refused; with two, 53001 is taken
  // and reaches the view as "recent 1".
  EXPECT_TRUE(bar->OnCommand(53000 + 0) == false) << "no recent location";
  view.recentLocations = 2;
  EXPECT_TRUE(bar->OnCommand(53001));
  // Only the accepted commands reach the view, and in order.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"guide entry 2", "recent 1"}));
  // Without a guide only the two fixed entries remain.
  view.guideEntries.clear();
  bar->UpdateNavigationMenu();
  // The same submenu handle is refilled rather than replaced, so the handle taken above sees the
  // new count.
  EXPECT_EQ(GetMenuItemCount(navigate), 2);
}

TEST_F(SoftKeyBarsTest, TheTableOfContentsKeyOpensThePopupOnlyForSeveralEntries) {
  ReaderSoftKeyBar* bar = Reading();
  view.guideEntries = {u"Contents"};
  listener.commands.clear();
  // With a single guide entry the key just runs command 24.
  EXPECT_TRUE(bar->OnCommand(50024));
  EXPECT_EQ(listener.commands, (std::vector<uint32_t>{24}));
  view.guideEntries = {u"Contents", u"Chapter one"};
  // The popup is answered in advance with 51001. The key then opens that second entry itself and
  // sends no command 24.
  devtest::AnswerNextModal(devtest::ModalKind::PopupMenu, 51001);
  listener.commands.clear();
  view.calls.clear();
  EXPECT_TRUE(bar->OnCommand(50024));
  EXPECT_TRUE(listener.commands.empty());
  ASSERT_FALSE(view.calls.empty());
  EXPECT_EQ(view.calls.back(), "guide entry 1");
  ASSERT_FALSE(devtest::PopupMenuJournal().empty());
}

TEST_F(SoftKeyBarsTest, AudioTrackItemsSelectWithoutPlayingAndTheToolsRun) {
  AudioSoftKeyBar* bar = Audio();
  ASSERT_NE(bar, nullptr);
  testbuild::FakeSoundPlayer player;
  player.tracks = 3;
  // The player lives on this test's stack, so it is unregistered at the end.
  controller->SetSoundPlayer(&player);
  bar->Show(true);
  // 52002 selects the third of three tracks without starting it. 52003 lies past the last track.
  EXPECT_TRUE(bar->OnCommand(52002));
  EXPECT_EQ(player.current, 2u);
  EXPECT_FALSE(player.playing);
  EXPECT_FALSE(bar->OnCommand(52003));
  listener.commands.clear();
  for (uint32_t id : {40175u, 40174u, 40087u, 40088u, 40076u}) EXPECT_TRUE(bar->OnCommand(id)) << id;
  // Each tool id runs its own command, recorded in the order the ids were sent.
  EXPECT_EQ(listener.commands, (std::vector<uint32_t>{116, 118, 117, 119, 15}));
  const auto buttons = devtest::ToolbarButtonsOf(bar->window());
  EXPECT_EQ(Button(buttons, 40087), nullptr) << "plain soft keys by default";
  controller->SetSoundPlayer(nullptr);
}

TEST_F(SoftKeyBarsTest, ThePictureBarRunsItsFiveCommandsAndCloses) {
  CloseMenuSoftKeyBar* bar = Picture();
  ASSERT_NE(bar, nullptr);
  bar->Show(true);
  listener.commands.clear();
  // Seven ids for five commands: 40089, 40167 and 1 all send the close command 3.
  for (uint32_t id : {40082u, 40083u, 40156u, 40157u, 40089u, 40167u, 1u}) EXPECT_TRUE(bar->OnCommand(id)) << id;
  EXPECT_EQ(listener.commands, (std::vector<uint32_t>{30, 32, 28, 29, 3, 3, 3}));
  // A reading-bar id that this bar does not handle.
  EXPECT_FALSE(bar->OnCommand(40075));
  // Disabling command 30 must grey only its item 40082; 40083 stays enabled.
  view.disabledCommands = {30};
  bar->Refresh();
  EXPECT_TRUE(MenuItemGreyed(bar->GetSubMenu(40176), 40082));
  EXPECT_FALSE(MenuItemGreyed(bar->GetSubMenu(40176), 40083));
}

TEST_F(SoftKeyBarsTest, TheViewModeChoosesTheBarThatShows) {
  const struct {
    uint32_t mode;
    bool reading, picture, audio;
  } cases[] = {{1, true, false, false}, {3, false, true, false}, {6, false, false, true}, {2, true, false, false}};
  for (const auto& c : cases) {
    view.viewMode = c.mode;
    controller->OnDocumentShown(c.mode);
    EXPECT_EQ(controller->readingBar().shown(), c.reading) << c.mode;
    EXPECT_EQ(controller->closeMenuBar().shown(), c.picture) << c.mode;
    EXPECT_EQ(controller->audioBar().shown(), c.audio) << c.mode;
    // Both the holders' shown() and the windows' real visibility are checked for the picture and
    // audio bars.
    EXPECT_EQ(IsWindowVisible(Picture()->window()) != FALSE, c.picture) << c.mode;
    EXPECT_EQ(IsWindowVisible(Audio()->window()) != FALSE, c.audio) << c.mode;
  }
  // A command of the shown bar is taken before the window's own handling.
  view.viewMode = 3;
  controller->OnDocumentShown(3);
  listener.commands.clear();
  // 40157 runs command 29 on the picture bar. Its arrival at the listener shows the shown bar took
  // the command first.
  SendMessageW(window, WM_COMMAND, 40157, 0);
  EXPECT_EQ(listener.commands, (std::vector<uint32_t>{29}));
}

}  // namespace

namespace {

TEST_F(SoftKeyBarsTest, TheProgramsResourcesHoldEveryMenuBarAndIcon) {
  // Every menu-bar resource must load. The ids from 103 on must also build into bars, and each
  // handle is freed after its check.
  for (uint32_t id : {101u, 102u, 103u, 104u, 105u, 109u, 1116u}) {
    HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(id)));
    EXPECT_NE(menu, nullptr) << id;
    if (menu != nullptr) DestroyMenu(menu);
  }
  for (uint32_t id : {103u, 104u, 105u, 109u, 1116u}) {
    HWND bar = CreateMenuBarFor(window, id);
    EXPECT_NE(bar, nullptr) << id;
    if (bar != nullptr) DestroyWindow(bar);
  }
  // Icon ids, given singly and in runs. Each must load at both 16 and 32 pixels.
  std::vector<uint32_t> icons = {127, 129, 130, 179, 205, 208, 220};
  for (uint32_t id = 137; id <= 143; ++id) icons.push_back(id);
  for (uint32_t id = 149; id <= 155; ++id) icons.push_back(id);
  for (uint32_t id = 190; id <= 193; ++id) icons.push_back(id);
  for (uint32_t id = 197; id <= 202; ++id) icons.push_back(id);
  for (uint32_t id = 237; id <= 241; ++id) icons.push_back(id);
  for (uint32_t id : icons) {
    for (int size : {16, 32}) {
      HICON icon = static_cast<HICON>(
          LoadImageW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(id)), IMAGE_ICON, size, size, 0));
      EXPECT_NE(icon, nullptr) << id << " at " << size;
      if (icon != nullptr) DestroyIcon(icon);
    }
  }
}

}  // namespace

namespace {

TEST_F(SoftKeyBarsTest, AtMostAThousandGuideEntriesAreListed) {
  ReaderSoftKeyBar* bar = Reading();
  // 1200 entries are given, but the menu stops at 1000, so item ids run from 51000 to 51999.
  view.guideEntries.assign(1200, u"Entry");
  bar->UpdateNavigationMenu();
  HMENU navigate = GetSubMenu(bar->GetSubMenu(40176), 3);
  // Two fixed items, one separator and the thousand listed entries.
  ASSERT_EQ(GetMenuItemCount(navigate), 2 + 1 + 1000);
  EXPECT_EQ(GetMenuItemID(navigate, 2 + 1 + 999), 51999u);
  view.calls.clear();
  EXPECT_TRUE(bar->OnCommand(51999));
  EXPECT_EQ(view.calls, (std::vector<std::string>{"guide entry 999"}));
}

}  // namespace

namespace {

TEST_F(SoftKeyBarsTest, TheMenuOpeningListsTheGuideOfNow) {
  ReaderSoftKeyBar* bar = Reading();
  HMENU menu = bar->GetSubMenu(40176);
  HMENU navigate = GetSubMenu(menu, 3);
  view.guideEntries.clear();
  bar->UpdateNavigationMenu();
  ASSERT_EQ(GetMenuItemCount(navigate), 2);
  view.guideEntries = {u"Contents"};
  // Opening submenu 8 must not refill Navigate, even though the guide has changed.
  SendMessageW(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(menu, 8)), 8);
  EXPECT_EQ(GetMenuItemCount(navigate), 2) << "another menu opened";
  // Opening the Menu itself lists the guide as it is now: two fixed items, a separator and the one
  // entry make 4.
  SendMessageW(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 1);
  EXPECT_EQ(GetMenuItemCount(navigate), 4);
}

}  // namespace

namespace {

TEST_F(SoftKeyBarsTest, TheEBookMenuOpeningListsTheTracksOfTheSoundList) {
  AudioSoftKeyBar* bar = Audio();
  view.baseAddress = u"\\My Documents\\page.html";
  SharedWideString list;
  // Two tracks, each written as path|title, with a semicolon between them.
  const std::u16string text = u"\\My Documents\\a.ogg|First;\\My Documents\\b.ogg|Second";
  ASSERT_TRUE(list.FromChars(reinterpret_cast<const WCHAR*>(text.c_str()), static_cast<uint32_t>(text.size())));
  controller->PlaySoundList(list, false);
  bar->Show(true);
  HMENU book = bar->GetSubMenu(40054);
  // Opening the book menu fills its Navigate submenu (position 7) with one item per track,
  // numbered from 52000.
  SendMessageW(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(book), 0);
  HMENU navigate = GetSubMenu(book, 7);
  ASSERT_EQ(GetMenuItemCount(navigate), 2);
  EXPECT_EQ(GetMenuItemID(navigate, 0), 52000u);
  // An item shows the track's title, the text after the bar.
  EXPECT_EQ(MenuText(navigate, 52001), u"Second");
}

}  // namespace

}  // namespace soft_key_bars_test
