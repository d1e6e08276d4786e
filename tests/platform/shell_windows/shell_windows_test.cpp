// The shell's windows: the menu bar made from a menu and its bar
// definition, its keys and their menus, the input panel (its state, the
// settings-change broadcast, typing by taps, the bar's button), the
// task bar's Done button and full-screen dialogs.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/edit.h"
#include "platform/controls/toolbar.h"
#include "platform/input_panel/input_panel.h"
#include "platform/menus/menus.h"
#include "platform/shell/display_settings.h"
#include "platform/shell/shell_calls.h"
#include "platform/shell_windows/menu_bar.h"
#include "platform/shell_windows/task_bar.h"
#include "platform/system/system_parameters.h"
#include "tests/platform/dialogs/dialog_fixture.h"

namespace {

using devtest::ModalKind;
using devtest::ModalView;
using dialogtest::DialogTest;

// Adds bar-making, tap-geometry and broadcast-counting helpers to DialogTest, whose owner window
// and recorded owner messages (read through MessagesOf) the tests use.
class ShellWindowsTest : public DialogTest {
 protected:
  // Builds a menu bar for owner from bar definition id (201 by default) and flags, and answers the
  // bar window or nullptr when SHCreateMenuBar refuses. Callers can therefore assert on creation
  // and on refusal alike, as MakeBar(999) does below.
  HWND MakeBar(UINT id = 201, DWORD flags = 0) {
    SHMENUBARINFO info{};
    info.cbSize = sizeof info;
    info.hwndParent = owner;
    info.dwFlags = flags;
    info.nToolBarId = id;
    if (!devshell::SHCreateMenuBar(&info)) return nullptr;
    return info.hwndMB;
  }
  // Taps the middle of a screen rectangle.
  static void TapAt(const RECT& r) { devtest::Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  // TB_GETITEMRECT gives the button in the bar's client coordinates. Both corners are turned into
  // screen coordinates because devtest::Tap works on the screen.
  static RECT ButtonOnScreen(HWND bar, int index) {
    RECT r{};
    SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ClientToScreen(bar, &a);
    ClientToScreen(bar, &b);
    return RECT{a.x, a.y, b.x, b.y};
  }
  // Counts the WM_SETTINGCHANGE messages the owner has recorded. Tests compare this count before
  // and after a call to tell whether a broadcast went out.
  size_t SettingChanges() const { return MessagesOf(WM_SETTINGCHANGE).size(); }
};

// A window with several bars (one for each of its modes) has its shown one
// found, whichever was made last; with none shown, the newest; a destroyed
// bar is never answered.
TEST_F(ShellWindowsTest, FindingAWindowsMenuBarAnswersTheOneShown) {
  HWND first = MakeBar();
  HWND second = MakeBar();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Hides the newer bar so that the older one is the only one shown; the answer must then be the
  // older bar and not the newest.
  ShowWindow(second, SW_HIDE);
  ASSERT_TRUE(IsWindowVisible(first));
  EXPECT_EQ(devshell::SHFindMenuBar(owner), first);
  // With both bars hidden, the newest one made is answered.
  ShowWindow(first, SW_HIDE);
  EXPECT_EQ(devshell::SHFindMenuBar(owner), second);
  ShowWindow(second, SW_SHOW);
  EXPECT_EQ(devshell::SHFindMenuBar(owner), second);
  // Only first remains, and it is still hidden from the step above; it is answered anyway, and the
  // destroyed second is not.
  DestroyWindow(second);
  EXPECT_EQ(devshell::SHFindMenuBar(owner), first);
}

// The bar is one window to its owner: destroying it leaves nothing of it,
// so that a dialog made and closed many times leaves no window behind.
TEST_F(ShellWindowsTest, DestroyingABarTakesItsFrameToo) {
  // Each round must bring the live-window count back to this figure, so no part of a bar may
  // outlive it.
  const int before = devtest::LiveWindowCount();
  for (int i = 0; i < 3; ++i) {
    // Rounds 0 and 1 make a bar with keys; round 2 makes the empty bar, so both kinds are checked.
    HWND bar = MakeBar(201, i == 2 ? SHCMBF_EMPTYBAR : 0);
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(devtest::LiveWindowCount(), before);
    DestroyWindow(bar);
    // Pumps first so any work queued by the destruction has finished before the windows are
    // counted.
    devtest::PumpMessages();
    EXPECT_EQ(devtest::LiveWindowCount(), before) << i;
    EXPECT_EQ(devshell::SHFindMenuBar(owner), nullptr);
  }
  // Destroying the owner takes its bars whole as well.
  HWND bar = MakeBar();
  ASSERT_NE(bar, nullptr);
  // owner is cleared right after, because its handle is no longer valid.
  DestroyWindow(owner);
  owner = nullptr;
  devtest::PumpMessages();
  EXPECT_FALSE(IsWindow(bar));
}

TEST_F(ShellWindowsTest, TheMenuBarShowsTheStringTablesTextsAtTheBottom) {
  HWND bar = MakeBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(devshell::SHFindMenuBar(owner), bar);
  EXPECT_EQ(GetActiveWindow(), owner);  // the bar never takes the activation
  // Exactly the two keys listed below, no more.
  ASSERT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 2);
  const struct {
    int command;
    const char16_t* text;
  } keys[] = {{400, u"Library"}, {401, u"Annotations"}};
  for (const auto& key : keys) {
    WCHAR text[32] = {};
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_TEXT | TBIF_STATE;
    info.pszText = text;
    info.cchText = 32;
    // -1 would mean no button carries that command.
    ASSERT_NE(SendMessageW(bar, TB_GETBUTTONINFOW, key.command, reinterpret_cast<LPARAM>(&info)), -1);
    EXPECT_EQ(std::u16string(text), key.text);
    EXPECT_TRUE(info.fsState & TBSTATE_ENABLED);
  }
  RECT place;
  // The frame is what gets placed: its bottom must sit on the screen's bottom and its height must
  // be one menu-bar height.
  GetWindowRect(devshellwin::BarFrameOf(bar), &place);
  EXPECT_EQ(place.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(place.bottom - place.top, devsip::MenuBarHeight());
  // Every TB_ message works on the bar.
  EXPECT_TRUE(SendMessageW(bar, TB_ENABLEBUTTON, 400, FALSE));
  EXPECT_FALSE(SendMessageW(bar, TB_ISBUTTONENABLED, 400, 0));
}

TEST_F(ShellWindowsTest, HidingABarHidesItsFrameSoThatTheBarBehindShows) {
  HWND behind = MakeBar();
  HWND front = MakeBar();
  ASSERT_NE(behind, nullptr);
  ASSERT_NE(front, nullptr);
  ShowWindow(front, SW_HIDE);
  // Hiding the bar window must hide its frame as well; otherwise the frame would still cover the
  // bar behind.
  EXPECT_FALSE(IsWindowVisible(devshellwin::BarFrameOf(front)));
  EXPECT_TRUE(IsWindowVisible(devshellwin::BarFrameOf(behind)));
  // A tap on the bottom reaches the bar behind.
  ownerMessages.clear();
  // Taps the centre of the back bar's first button, which lies in the same bottom strip the front
  // frame used to cover.
  TapAt(ButtonOnScreen(behind, 0));
  devtest::PumpMessages();
  ASSERT_FALSE(MessagesOf(WM_COMMAND).empty());
  ShowWindow(front, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(devshellwin::BarFrameOf(front)));
}

TEST_F(ShellWindowsTest, AKeyWithAMenuOpensItAboveTheBarAndSendsTheChoice) {
  HWND bar = MakeBar();
  ASSERT_NE(bar, nullptr);
  // SHCMBM_GETSUBMENU takes the key's command id in lParam and answers that key's pop-up menu; key
  // 401's first item is 410.
  HMENU sub = reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, 401));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(GetMenuItemID(sub, 0), 410u);
  // Key 400 has no pop-up, so 0 is answered.
  EXPECT_EQ(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, 400), 0);  // a plain key
  HMENU opened = nullptr;
  // Scripts the next pop-up menu: the script records which menu is shown and ends it by choosing
  // 411, so the tap does not wait for a user.
  devtest::ScriptNextModal(ModalKind::PopupMenu, [&](const ModalView& view) {
    opened = view.menu;
    view.end(411);
  });
  // Button 1 carries command 401; its menu opens and the scripted choice 411 reaches the owner as
  // a command.
  TapAt(ButtonOnScreen(bar, 1));
  devtest::PumpMessages();
  EXPECT_EQ(opened, sub);
  // Button 0 is the plain key, so the tap sends its own command, 400.
  TapAt(ButtonOnScreen(bar, 0));
  devtest::PumpMessages();
  auto commands = MessagesOf(WM_COMMAND);
  // Order counts: the menu's choice comes first and the plain key's command second.
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(LOWORD(commands[0].wParam), 411);
  EXPECT_EQ(LOWORD(commands[1].wParam), 400);
  ASSERT_FALSE(devtest::PopupMenuJournal().empty());
  EXPECT_EQ(devtest::PopupMenuJournal()[0].items.size(), 2u);
}

TEST_F(ShellWindowsTest, TheEmptyBarHasNoKeysAndMalformedDefinitionsMakeNoBar) {
  // The empty bar reads no definition, so an id of 0 is accepted with this flag.
  HWND empty = MakeBar(0, SHCMBF_EMPTYBAR);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SendMessageW(empty, TB_BUTTONCOUNT, 0, 0), 0);
  EXPECT_EQ(MakeBar(999), nullptr);

  std::vector<BYTE> whole = ResourceBytes(RT_RCDATA, 201);
  // A 4-byte header followed by 14 bytes for each of the two keys: 32 bytes in all.
  ASSERT_EQ(whole.size(), 4u + 2 * 14);
  WORD menuId = 0;
  std::vector<devshellwin::SoftKey> keys;
  EXPECT_TRUE(devshellwin::ReadBarDefinition(whole.data(), whole.size(), &menuId, &keys));
  EXPECT_EQ(menuId, 201);
  // Every prefix, from 0 to 31 bytes, must be rejected, so no shortened definition is ever
  // accepted.
  for (size_t size = 0; size < whole.size(); ++size) {
    std::vector<BYTE> cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(size));
    EXPECT_FALSE(devshellwin::ReadBarDefinition(cut.data(), cut.size(), &menuId, &keys)) << size;
  }
  // One extra trailing byte is rejected too: the length must match exactly.
  std::vector<BYTE> longer = whole;
  longer.push_back(0);
  EXPECT_FALSE(devshellwin::ReadBarDefinition(longer.data(), longer.size(), &menuId, &keys));
  std::vector<BYTE> hugeCount = whole;
  // Sets header bytes 2 and 3 to 0xFF; the data still holds only two keys' bytes, so it must be
  // rejected.
  hugeCount[2] = 0xFF;
  hugeCount[3] = 0xFF;
  EXPECT_FALSE(devshellwin::ReadBarDefinition(hugeCount.data(), hugeCount.size(), &menuId, &keys));

  // A menu index past the menu's pop-ups makes no bar.
  std::vector<BYTE> badIndex = whole;
  // Offset 4 + 14 + 12 = 30 is byte 12 of the second key's 14-byte record, and 7 goes there.
  badIndex[4 + 14 + 12] = 7;
  // Rebuilds the resource set: every installed resource except type 10 (RT_RCDATA) is copied, then
  // the altered definition is added as RCDATA 201, so MakeBar() reads it.
  std::vector<ResourceEntry> entries;
  size_t count = 0;
  const ResourceEntry* installed = DialogTestResources(&count);
  for (size_t i = 0; i < count; ++i)
    if (installed[i].type != 10) entries.push_back(installed[i]);
  entries.push_back({10, 201, badIndex.data(), static_cast<DWORD>(badIndex.size())});
  ProgramResources resources;
  resources.resources = entries.data();
  resources.resourceCount = entries.size();
  // The installed set points into entries and badIndex, which both live until the test ends.
  InstallProgramResources(resources);
  EXPECT_EQ(MakeBar(), nullptr);
  // Restores the usual resources. The check above is an EXPECT, so this line is reached even when
  // that check fails.
  InstallTestResources();
}

TEST_F(ShellWindowsTest, TheInputPanelReportsItsStateAndBroadcastsEachChange) {
  SIPINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(SipGetInfo(&info));
  EXPECT_FALSE(info.fdwFlags & SIPF_ON);
  // Remembers the visible desktop with the panel off, to compare once the panel is on.
  RECT off = info.rcVisibleDesktop;
  // Turning the panel on sends exactly one WM_SETTINGCHANGE, with SPI_SETSIPINFO as its wParam.
  EXPECT_TRUE(SipShowIM(SIPF_ON));
  EXPECT_EQ(SettingChanges(), 1u);
  EXPECT_EQ(MessagesOf(WM_SETTINGCHANGE)[0].wParam, SPI_SETSIPINFO);
  ASSERT_TRUE(SipGetInfo(&info));
  EXPECT_TRUE(info.fdwFlags & SIPF_ON);
  // The visible desktop ends where the panel begins. The panel's bottom sits one menu-bar height
  // above the screen's bottom, on top of the bar.
  EXPECT_EQ(info.rcVisibleDesktop.bottom, info.rcSipRect.top);
  EXPECT_LT(info.rcVisibleDesktop.bottom, off.bottom);
  EXPECT_EQ(info.rcSipRect.bottom, GetSystemMetrics(SM_CYSCREEN) - devsip::MenuBarHeight());
  // A call that changes nothing sends nothing, so the count stays at 1.
  EXPECT_TRUE(SipShowIM(SIPF_ON));  // already on: nothing sent
  EXPECT_EQ(SettingChanges(), 1u);
  EXPECT_TRUE(SipShowIM(SIPF_OFF));
  EXPECT_EQ(SettingChanges(), 2u);
  // The journal holds one entry per real change: on, then off.
  EXPECT_EQ(devtest::InputPanelJournal(), (std::vector<bool>{true, false}));
  SIPINFO wrongSize{};
  // A cbSize other than the structure's size is refused, and so is a SipShowIM flag value of 7.
  wrongSize.cbSize = 8;
  EXPECT_FALSE(SipGetInfo(&wrongSize));
  EXPECT_FALSE(SipShowIM(7));
}

// Sizes a window hears of (WM_SIZE), as "width x height".
std::vector<std::string> g_sizesHeard;
// Records each WM_SIZE from its lParam words. For example, an lParam of 0x00F00140 has a low word
// of 320 and a high word of 240, and is noted as "320x240".
LRESULT SizeNotingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE)
    g_sizesHeard.push_back(std::to_string(LOWORD(lParam)) + "x" + std::to_string(HIWORD(lParam)));
  return DefWindowProcW(window, message, wParam, lParam);
}

// As the device's shell does: when the display turns, a window that filled
// the work area fills the turned work area and one that filled the screen
// the turned screen (each hears its new size), a smaller one stays where
// it was, and the task bar and the menu bar move along the turned screen's
// edges; turning back restores them all.
TEST_F(ShellWindowsTest, WindowsThatFilledTheScreenFollowATurnOfTheDisplay) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = SizeNotingProc;
  wc.lpszClassName = u"SizeNoting";
  RegisterClassW(&wc);
  HWND bar = MakeBar();
  ASSERT_NE(bar, nullptr);
  // Refreshes the task bar before the work area is read, so that the work area's top reflects it.
  devshellwin::RefreshTaskBar();
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The screen starts portrait, 240 wide.
  ASSERT_EQ(work.right, 240);
  // worker fills the work area, full fills the whole 240x320 screen, and small is a 100x100 window
  // at 10,40.
  HWND worker = CreateWindowExW(0, u"SizeNoting", u"Work", WS_VISIBLE, work.left, work.top, work.right - work.left,
                                work.bottom - work.top, nullptr, nullptr, nullptr, nullptr);
  HWND full = CreateWindowExW(0, u"SizeNoting", u"Full", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr,
                              nullptr);
  HWND small = CreateWindowExW(0, u"SizeNoting", u"Small", WS_VISIBLE, 10, 40, 100, 100, nullptr, nullptr, nullptr,
                               nullptr);
  ASSERT_NE(worker, nullptr);
  ASSERT_NE(full, nullptr);
  ASSERT_NE(small, nullptr);
  // Sets only the orientation field, so no other display setting is asked to change.
  auto turn = [](DWORD orientation) {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_DISPLAYORIENTATION;
    mode.dmDisplayOrientation = orientation;
    return devshell::ChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr);
  };
  // Formats a window rectangle as "left,top right,bottom" so that whole placements compare as one
  // string.
  auto place = [](HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  };
  const int barHeight = devsip::MenuBarHeight();
  const std::string workTop = std::to_string(work.top);
  g_sizesHeard.clear();
  // After a quarter turn the screen is 320x240: worker spans the work area's width and reaches the
  // new bottom, full spans the whole screen, and small keeps its place.
  ASSERT_EQ(turn(DMDO_90), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(place(worker), "0," + workTop + " 320,240");
  EXPECT_EQ(place(full), "0,0 320,240");
  EXPECT_EQ(place(small), "10,40 110,140");
  // Sorted because the order in which the windows hear their sizes is not part of the check. Only
  // worker and full hear one; a work top of 26, for example, would give "320x214" and "320x240".
  std::sort(g_sizesHeard.begin(), g_sizesHeard.end());
  EXPECT_EQ(g_sizesHeard, (std::vector<std::string>{"320x" + std::to_string(240 - work.top), "320x240"}));
  // The task bar runs along the new top edge down to the work top, and the menu-bar frame runs
  // along the new bottom edge.
  EXPECT_EQ(place(devshellwin::TaskBar()), "0,0 320," + workTop);
  EXPECT_EQ(place(devshellwin::BarFrameOf(bar)), "0," + std::to_string(240 - barHeight) + " 320,240");
  // A half turn from there keeps the landscape sizes: nothing moves.
  g_sizesHeard.clear();
  // 90 and 270 have the same landscape sizes, so no window is resized and no WM_SIZE arrives.
  ASSERT_EQ(turn(DMDO_270), DISP_CHANGE_SUCCESSFUL);
  EXPECT_TRUE(g_sizesHeard.empty());
  // Turning back to 0 restores the portrait placement of every window and of both bars.
  ASSERT_EQ(turn(DMDO_0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(place(worker), "0," + workTop + " 240,320");
  EXPECT_EQ(place(full), "0,0 240,320");
  EXPECT_EQ(place(small), "10,40 110,140");
  EXPECT_EQ(place(devshellwin::TaskBar()), "0,0 240," + workTop);
  EXPECT_EQ(place(devshellwin::BarFrameOf(bar)), "0," + std::to_string(320 - barHeight) + " 240,320");
  DestroyWindow(small);
  DestroyWindow(full);
  DestroyWindow(worker);
}

// The screen width a second top-level window reads when it hears of a turn.
int g_widthAtSettingChange = 0;
// Reads the screen width at the moment the reset broadcast arrives. The test can then tell whether
// the broadcast came before or after the metrics turned.
LRESULT NotingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTINGCHANGE && wParam == SETTINGCHANGE_RESET)
    g_widthAtSettingChange = GetSystemMetrics(SM_CXSCREEN);
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(ShellWindowsTest, AnOrientationChangeIsBroadcastOnceTheScreenHasTurned) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = NotingWindowProc;
  wc.lpszClassName = u"NotingWindow";
  RegisterClassW(&wc);
  HWND other = CreateWindowExW(0, u"NotingWindow", u"Other", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                               nullptr);
  ASSERT_NE(other, nullptr);
  // The owner is made foreground and its record cleared, so only this test's broadcasts are
  // counted.
  SetForegroundWindow(owner);
  ownerMessages.clear();
  int& widthSeen = g_widthAtSettingChange;
  widthSeen = 0;
  auto turn = [](DWORD orientation, DWORD flags = 0) {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_DISPLAYORIENTATION;
    mode.dmDisplayOrientation = orientation;
    return devshell::ChangeDisplaySettingsEx(nullptr, &mode, nullptr, flags, nullptr);
  };
  EXPECT_EQ(turn(DMDO_90), DISP_CHANGE_SUCCESSFUL);
  ASSERT_EQ(SettingChanges(), 1u);
  EXPECT_EQ(MessagesOf(WM_SETTINGCHANGE)[0].wParam, SETTINGCHANGE_RESET);
  // Reading 320 rather than 240 proves the metrics had already turned when other heard the
  // broadcast.
  EXPECT_EQ(widthSeen, 320);  // sent after the screen turned
  // The orientation in force again, a query, a refused change: nothing sent.
  EXPECT_EQ(turn(DMDO_90), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(turn(DMDO_0, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(turn(3), DISP_CHANGE_BADMODE);
  // Display changes report DISP_CHANGE_FAILED until this is reset with 0.
  devtest::FailDisplayChanges(DISP_CHANGE_FAILED);
  EXPECT_EQ(turn(DMDO_180), DISP_CHANGE_FAILED);
  devtest::FailDisplayChanges(0);
  EXPECT_EQ(SettingChanges(), 1u);
  widthSeen = 0;
  // Turning back sends the second broadcast, and the width then reads 240.
  EXPECT_EQ(turn(DMDO_0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(SettingChanges(), 2u);
  EXPECT_EQ(widthSeen, 240);
  DestroyWindow(other);
}

TEST_F(ShellWindowsTest, TapsOnThePanelsKeysTypeIntoTheFocusedEdit) {
  HWND edit = CreateWindowExW(0, WC_EDITW, u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 40, 200, 24, owner, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  SetFocus(edit);
  ASSERT_TRUE(SipShowIM(SIPF_ON));
  devtest::PumpMessages();
  RECT panel = devsip::PanelRect();
  int width = panel.right - panel.left;
  // The panel is laid out as five rows of equal height, and columns are measured in twelfths of
  // the width.
  int rowHeight = (panel.bottom - panel.top) / 5;
  // Taps the centre of the row vertically, at column twelfths across. For example, with a width of
  // 240, column 5.5 lands 110 pixels from the panel's left edge.
  auto tapKey = [&](int row, double column) {
    devtest::Tap(panel.left + static_cast<int>(width * column / 12), panel.top + row * rowHeight + rowHeight / 2);
  };
  // Shift, h, i, Space, 1, then Backspace erases the 1, leaving "Hi ". The "i" stays lowercase, so
  // Shift applies only to the key that follows it.
  tapKey(3, 1.0);   // Shift
  tapKey(2, 5.5);   // h
  tapKey(1, 7.5);   // i
  tapKey(4, 6.0);   // Space
  tapKey(0, 0.5);   // 1
  tapKey(1, 10.5);  // Backspace
  devtest::PumpMessages();
  WCHAR text[16] = {};
  GetWindowTextW(edit, text, 16);
  EXPECT_EQ(std::u16string(text), u"Hi ");
  // Taps on the panel must not take the focus away from the edit.
  EXPECT_EQ(GetFocus(), edit);
}

TEST_F(ShellWindowsTest, TheBarsButtonTogglesThePanel) {
  HWND bar = MakeBar();
  ASSERT_NE(bar, nullptr);
  RECT frame;
  GetWindowRect(devshellwin::BarFrameOf(bar), &frame);
  // The panel button sits at the right end of the bar frame, and the tap hits half a bar height
  // from that end, centred vertically.
  devtest::Tap(frame.right - devsip::MenuBarHeight() / 2, (frame.top + frame.bottom) / 2);
  devtest::PumpMessages();
  EXPECT_TRUE(devsip::PanelShown());
  devtest::Tap(frame.right - devsip::MenuBarHeight() / 2, (frame.top + frame.bottom) / 2);
  devtest::PumpMessages();
  EXPECT_FALSE(devsip::PanelShown());
  // Each toggle broadcasts once: on, then off.
  EXPECT_EQ(SettingChanges(), 2u);
}

TEST_F(ShellWindowsTest, AFullScreenDialogWithDoneGetsIdokWithLParamZeroFromTheTaskBar) {
  SHINITDLGINFO init{};
  // Asks for a Done button and a full-screen size; the dialog then fills the work area less the
  // menu bar's height.
  init.dwMask = SHIDIM_FLAGS;
  init.hDlg = owner;
  init.dwFlags = SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN;
  ASSERT_TRUE(devshell::SHInitDialog(&init));
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT place;
  GetWindowRect(owner, &place);
  EXPECT_EQ(place.top, work.top);
  EXPECT_EQ(place.bottom, work.bottom - devsip::MenuBarHeight());
  EXPECT_TRUE(devshellwin::HasDoneButton(owner));
  HWND taskBar = devshellwin::TaskBar();
  ASSERT_NE(taskBar, nullptr);
  RECT bar;
  GetWindowRect(taskBar, &bar);
  // Taps 8 pixels from the task bar's right end, where the Done button is.
  devtest::Tap(bar.right - 8, (bar.top + bar.bottom) / 2);
  devtest::PumpMessages();
  auto commands = MessagesOf(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(LOWORD(commands[0].wParam), IDOK);
  // lParam 0 means no control handle: the command comes from the task bar, not from a control
  // inside the dialog.
  EXPECT_EQ(commands[0].lParam, 0);
  // Hiding Done removes it, and SHFullScreen hides and then shows the task bar.
  EXPECT_TRUE(devshell::SHDoneButton(owner, SHDB_HIDE));
  EXPECT_FALSE(devshellwin::HasDoneButton(owner));
  EXPECT_TRUE(devshell::SHFullScreen(owner, SHFS_HIDETASKBAR));
  EXPECT_FALSE(IsWindowVisible(taskBar));
  EXPECT_TRUE(devshell::SHFullScreen(owner, SHFS_SHOWTASKBAR));
  EXPECT_TRUE(IsWindowVisible(taskBar));
}

}  // namespace
