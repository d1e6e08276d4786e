// A shot or a state dump of the headless input waits for the task bar's
// watch only when its next look would redraw the bar: after an input that
// changed the foreground window's title the shot shows the new title;
// after one that left the bar as it was the line is answered at once, not
// when the watch next looks (each shot of a whole-program test waited
// about 200 ms for it, and a state dump up to 100 ms). A title changed
// after the watch has looked once since the input (a dialog a timer of
// the page opens) is waited for too: such a shot showed the old title.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "platform/backends/backend.h"
#include "platform/shell_windows/task_bar.h"
#include "platform/testing/clock.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/timers.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/windows.h"

namespace headless_task_bar_settle_test {

bool g_retitle = false;  // the tap changes the window's title
// A timer the tap sets changes the title between two of the watch's looks
// (it looks every 100 ms in that case).
bool g_retitleLater = false;
constexpr UINT_PTR kRetitleTimer = 7;
UINT g_watchDueMs = 0;   // the tap sets the watch's next look this far on
// The watch's due time as the tap left it, and as the key after the shot
// found it.
DWORD g_dueAtTap = 0;
DWORD g_dueAtKey = 0;

// The task bar's watch timer among the thread's timers: its window and id
// (to set it again) and its due time; false when there is none.
bool FindWatch(HWND* window, UINT_PTR* id, DWORD* due) {
  std::lock_guard<std::mutex> guard(devwin::Manager().lock);
  for (const devwin::Timer& timer : devwin::CurrentQueue()->timers) {
    if (!devshellwin::IsTaskBarWatch(timer.window, timer.id)) continue;
    *window = timer.window;
    *id = timer.id;
    *due = timer.due;
    return true;
  }
  return false;
}

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND bar = nullptr;
  UINT_PTR id = 0;
  DWORD due = 0;
  if (message == WM_LBUTTONDOWN) {
    if (g_retitle) SetWindowTextW(window, u"Chapter two");
    if (g_retitleLater) SetTimer(window, kRetitleTimer, 450, nullptr);
    // The watch's next look is set well inside what the line waits for, so
    // that a line that waits for it is told from one that does not.
    if (FindWatch(&bar, &id, &due)) SetTimer(bar, id, g_watchDueMs, nullptr);
    if (FindWatch(&bar, &id, &due)) g_dueAtTap = due;
  }
  if (message == WM_TIMER && wParam == kRetitleTimer) {
    KillTimer(window, kRetitleTimer);
    SetWindowTextW(window, u"Chapter two");
  }
  if (message == WM_KEYDOWN && FindWatch(&bar, &id, &due)) g_dueAtKey = due;
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

int ProgramMain(void*) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Procedure;
  wc.lpszClassName = u"TaskBarSettle";
  RegisterClassW(&wc);
  CreateWindowExW(0, u"TaskBarSettle", u"Chapter one", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr, nullptr,
                  nullptr);
  devshellwin::RefreshTaskBar();
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}

TEST(HeadlessTaskBarSettle, ALineWaitsForTheWatchOnlyWhenTheTitleChanged) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "headless-task-bar-settle";
  std::filesystem::create_directories(dir);
  const std::string before = (dir / "before.png").string(), after = (dir / "after.png").string();
  // A shot waits for timers due within 600 ms, a state dump for those due
  // within 100 ms: the watch is set to come due inside that.
  const struct {
    const char* name;
    std::string line;
    UINT watchDueMs;
    bool retitle;
    bool retitleLater;
    bool watchWaitedFor;
  } cases[] = {
      {"a shot, the title as it was", "shot " + after, 250, false, false, false},
      {"a shot, a new title", "shot " + after, 250, true, false, true},
      {"a shot, a title a timer changes after the watch looked", "shot " + after, 100, false, true, true},
      {"a state dump, the title as it was", "state " + (dir / "state.txt").string(), 90, false, false, false},
      {"a state dump, a new title", "state " + (dir / "state.txt").string(), 90, true, false, true},
  };
  devtest::UseHostClock();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(after);
    std::ofstream(dir / "input.txt") << "settle\nshot " << before << "\ntap 100 100\n" << c.line << "\nkey return\n";
    setenv("TESSALYN_INPUT", (dir / "input.txt").c_str(), 1);
    g_retitle = c.retitle;
    g_retitleLater = c.retitleLater;
    g_watchDueMs = c.watchDueMs;
    g_dueAtTap = g_dueAtKey = 0;
    auto backend = devbackend::MakeHeadlessBackend();
    EXPECT_EQ(devbackend::RunProgram(*backend, ProgramMain, nullptr), 0);
    unsetenv("TESSALYN_INPUT");
    devshellwin::ResetTaskBar();
    ASSERT_NE(g_dueAtTap, 0u) << "no task bar watch";
    // The watch looked between the tap and the key only if the line
    // waited for it (the key is given as soon as the line is answered).
    EXPECT_EQ(g_dueAtKey != g_dueAtTap, c.watchWaitedFor);
    if (c.line.rfind("shot", 0) != 0) continue;
    // The bar in the second shot shows the title the window has then.
    std::ifstream first(before, std::ios::binary), second(after, std::ios::binary);
    const std::string a((std::istreambuf_iterator<char>(first)), {}), b((std::istreambuf_iterator<char>(second)), {});
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(a != b, c.retitle || c.retitleLater);
  }
  devtest::ResetClock();
  std::filesystem::remove_all(dir);
}

}  // namespace headless_task_bar_settle_test
