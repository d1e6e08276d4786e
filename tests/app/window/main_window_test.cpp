// The main window's procedure: activation capturing and releasing the
// hardware buttons, a captured button reaching its command once per press,
// the keypad, storage notifications in virtual time, and a close during
// which children notify the window.
#include <gtest/gtest.h>

#include "app/window/key_records.h"
#include "platform/controls/cursor.h"
#include "platform/testing/input.h"
#include "platform/testing/registry.h"
#include "platform/testing/shell.h"
#include "platform/testing/ui.h"
#include "tests/app/frame_fixture.h"

using apptest::FrameFixture;

namespace {

// The HKEY_LOCAL_MACHINE path under which SeedButtons writes one subkey per hardware button.
const std::u16string kKeys = u"SOFTWARE\\Microsoft\\Shell\\Keys";

class MainWindowTest : public FrameFixture {
 protected:
  // Gives buttons 40C1 and 40C2 a Name value; on activation the window captures only the one with
  // a set action, and the shell keeps holding the other.
  void SeedButtons() {
    for (const char16_t* key : {u"40C1", u"40C2"}) {
      devtest::SeedRegistryString(HKEY_LOCAL_MACHINE, kKeys + u"\\" + key, u"Name", u"Button");
    }
  }
  // Sends message 0x8101 with a new file change record in lParam; the storage tests expect every
  // such record to be freed afterwards.
  void Notify(LONG event, const std::u16string& path) {
    SendMessageW(window, 0x8101, 0, reinterpret_cast<LPARAM>(devtest::MakeFileChangeNotification(event, path)));
  }
  // Logs each storage event as text, so the tests can compare the order of calls and the paths,
  // which arrive with a trailing backslash.
  struct RecordingLoader final : StorageEventSink {
    void CatalogueAdd(const EncodedString& f) override { events.push_back("add " + Text(f)); }
    void CatalogueRemove(const EncodedString& f) override { events.push_back("remove " + Text(f)); }
    void CatalogueOpen(const EncodedString& f) override { events.push_back("open " + Text(f)); }
    void CatalogueFind(const EncodedString& f, const EncodedString& name) override {
      events.push_back("find " + Text(f) + " as " + Text(name));
    }
    static std::string Text(const EncodedString& s) { return testbuild::FakeFrameView::Narrow(s); }
    std::vector<std::string> events;
  } loader;
  // Keeps only the fake view's calls that begin with "reload "; rfind from position 0 is a prefix
  // test.
  std::vector<std::string> Reloads() {
    std::vector<std::string> out;
    for (const std::string& call : view.calls) {
      if (call.rfind("reload ", 0) == 0) out.push_back(call);
    }
    return out;
  }
};

}  // namespace

TEST_F(MainWindowTest, ActivationCapturesAndReleasesTheButtons) {
  SeedButtons();
  // Button 0's action 0x40 is what makes the window capture 0xC1.
  preferences.SetButtonAction(0, 0x40);  // 0xC1: full screen
  SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0);
  auto held = devtest::RegisteredHotKeys();
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0].key, 0xC1u);
  EXPECT_TRUE(devtest::ShellHoldsKey(0xC2));
  // Here lParam is the window itself; the next test passes 0, and only that deactivation leaves
  // full screen.
  SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
  EXPECT_TRUE(devtest::RegisteredHotKeys().empty());
  EXPECT_NE(std::find(view.calls.begin(), view.calls.end(), "save state"), view.calls.end());
  EXPECT_NE(std::find(view.calls.begin(), view.calls.end(), "display 81"), view.calls.end());
}

TEST_F(MainWindowTest, DeactivationByAnotherProgramLeavesFullScreen) {
  controller->ToggleFullScreen(true, true);
  ASSERT_TRUE(controller->IsFullScreen());
  SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_FALSE(controller->IsFullScreen());
  EXPECT_EQ(preferences.fullScreen, 0);
}

TEST_F(MainWindowTest, ACapturedButtonRunsItsCommandOncePerPress) {
  SeedButtons();
  preferences.SetButtonAction(0, 0x8);  // 0xC1: the library, command 0
  SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0);
  SetFocus(window);
  listener.commands.clear();
  // One press runs command 0 once and opens the library once, so the hotkey and key messages for a
  // press are not both acted on.
  devtest::PressHardwareButton(0xC1);
  devtest::PumpMessages();
  EXPECT_EQ(std::count(listener.commands.begin(), listener.commands.end(), 0u), 1);
  EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "open oeb:library"), 1);
  // A key-up without bit 30 is the default procedure's, not a button.
  listener.commands.clear();
  SendMessageW(window, WM_KEYUP, 0xC1, 0);
  EXPECT_TRUE(listener.commands.empty());
}

TEST_F(MainWindowTest, KeysAndTheKeypadReachTheView) {
  SetFocus(window);
  devtest::PressKey(34);  // page down
  devtest::PumpMessages();
  ASSERT_FALSE(view.keys.empty());
  EXPECT_EQ(ToUint(CodeForContext(view.keys.back(), 2)), 11u);
  view.keys.clear();
  // With default action 3, '9' gives command 58, the same value as nine[3] in the keypad map test.
  preferences.defaultSelectionAction = 3;
  SendMessageW(window, WM_CHAR, '9', 0);
  ASSERT_EQ(view.keys.size(), 1u);
  EXPECT_EQ(ToUint(CommandForContext(view.keys[0], 2)), 58u);
  // Characters below 33, Enter among them, add no keypad command.
  SendMessageW(window, WM_CHAR, 32, 0);  // below 33: not the keypad's
  SendMessageW(window, WM_CHAR, 13, 0);
  EXPECT_EQ(view.keys.size(), 1u);
}

TEST_F(MainWindowTest, RemovalsInABurstGiveOneRescanAfterTheLast) {
  frame.loader = &loader;
  preferences.checkBooksOnCardEject = 1;
  HCURSOR arrow = GetCursor();
  // The removals come 300 ms apart, and the wait cursor shows until the rescan. Nothing is
  // reloaded 400 ms after the last removal; at 500 ms both cards are reloaded in the order they
  // came, and the cursor returns.
  Notify(64, u"\\Storage Card");
  devtest::AdvanceTimeAndPump(300);
  Notify(64, u"\\Second Card\\");
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
  devtest::AdvanceTimeAndPump(400);  // 400 ms after the last: not yet
  EXPECT_TRUE(Reloads().empty());
  devtest::AdvanceTimeAndPump(100);
  EXPECT_EQ(Reloads(), (std::vector<std::string>{"reload \\Storage Card\\", "reload \\Second Card\\"}));
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(wrapper->pendingMediaPathCount(), 0u);
  EXPECT_EQ(loader.events, (std::vector<std::string>{"remove \\Storage Card\\", "remove \\Second Card\\"}));
  EXPECT_EQ(devtest::LiveFileChangeNotifications(), 0);
}

TEST_F(MainWindowTest, InsertionRescansAtOnceAndTheOptionOffReloadsNothing) {
  frame.loader = &loader;
  preferences.checkBooksOnCardEject = 1;
  // An insertion (256) calls find at once, naming the card by its last path part, and event 32
  // then adds it. With checkBooksOnCardEject off, a removal (128) schedules no reload and no wait
  // cursor.
  Notify(256, u"\\New Card");
  EXPECT_EQ(loader.events, std::vector<std::string>{"find \\New Card\\ as New Card"});
  Notify(32, u"\\New Card");
  EXPECT_EQ(loader.events.back(), "add \\New Card\\");
  preferences.checkBooksOnCardEject = 0;
  HCURSOR arrow = GetCursor();
  Notify(128, u"\\Gone");
  devtest::AdvanceTimeAndPump(600);
  EXPECT_TRUE(Reloads().empty());
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(wrapper->pendingMediaPathCount(), 0u);
  // Records the window cannot use are ignored; valid ones are always freed.
  SendMessageW(window, 0x8101, 0, 0);
  SendMessageW(window, 0x8101, 0, -4);
  frame.loader = nullptr;
  Notify(64, u"\\Whatever");
  EXPECT_EQ(devtest::LiveFileChangeNotifications(), 0);
}

TEST_F(MainWindowTest, ChildrenThatNotifyWhileTheWindowClosesTouchNothingFreed) {
  // A child whose destruction notifies its parent, as list views and edits
  // may.
  static HWND s_parent = nullptr;
  // s_parent is static because a lambda without captures, the only kind usable as a window
  // procedure here, cannot hold the window.
  WNDCLASSW wc{};
  wc.lpszClassName = u"NotifyingChild";
  wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_DESTROY && s_parent != nullptr) {
      SendMessageW(s_parent, WM_COMMAND, 0x03000001, reinterpret_cast<LPARAM>(w));
      SendMessageW(s_parent, WM_KEYDOWN, 34, 0);
      SendMessageW(s_parent, WM_TIMER, 0x100, 0);
    }
    return DefWindowProcW(w, m, wp, lp);
  };
  RegisterClassW(&wc);
  s_parent = window;
  CreateWindowExW(0, u"NotifyingChild", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, window, nullptr, nullptr, nullptr);
  // The frame is freed by the close (as the window set frees the record).
  frame.controller = nullptr;
  frame.view = nullptr;
  SendMessageW(window, WM_CLOSE, 0, 0);
  // Reset so that no later destruction of a NotifyingChild sends to the closed window.
  s_parent = nullptr;
  EXPECT_FALSE(IsWindow(window));
  // Cleared so the fixture keeps no handle to the destroyed window.
  window = nullptr;
}
