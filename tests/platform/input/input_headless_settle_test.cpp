// The lines of the headless input that read the screen (shot, the end
// screenshot) and the settle line wait for what the last input started on
// a timer, but not for a timer that keeps coming round or one due much
// later.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backends/backend.h"
#include "platform/testing/clock.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/timers.h"
#include "platform/windows/windows.h"

namespace headless_settle_test {

constexpr UINT_PTR kLate = 1;     // set by the tap: the tap's effect, 300 ms on
constexpr UINT_PTR kCaret = 2;    // comes round every 20 ms throughout
constexpr UINT_PTR kDistant = 3;  // due long after any settle

// What the program saw, in order: "timer" once the tap's late effect ran
// (with "+shot" when the watched shot was already written), "key".
std::vector<std::string> g_seen;
std::string g_watched;

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) SetTimer(window, kLate, 300, nullptr);
  if (message == WM_TIMER && wParam == kLate) {
    KillTimer(window, kLate);
    g_seen.push_back(access(g_watched.c_str(), F_OK) == 0 ? "timer+shot" : "timer");
  }
  if (message == WM_KEYDOWN) g_seen.push_back("key");
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

int ProgramMain(void*) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Procedure;
  wc.lpszClassName = u"HeadlessSettle";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, u"HeadlessSettle", u"", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
  SetTimer(window, kCaret, 20, nullptr);
  SetTimer(window, kDistant, 60000, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}

TEST(HeadlessSettle, ScreenLinesWaitForTheLastInputsTimers) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "headless-settle";
  std::filesystem::create_directories(dir);
  const std::string mid = (dir / "mid.png").string(), end = (dir / "end.png").string();
  const struct {
    const char* name;
    std::string input;
    std::string watched;
    std::vector<std::string> seen;
  } cases[] = {
      {"a shot", "tap 100 100\nshot " + mid + "\nkey return\n", mid, {"timer", "key"}},
      {"the end screenshot", "tap 100 100\n", end, {"timer"}},
      {"settle", "tap 100 100\nsettle\nkey return\n", mid, {"timer", "key"}},
      // A key is given as soon as the program is idle, before the timer.
      {"no settle", "tap 100 100\nkey return\nwait 500\n", mid, {"key", "timer"}},
  };
  // The program's own clock: its timers come due in real time, as the
  // backend's waits do.
  devtest::UseHostClock();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(mid);
    std::filesystem::remove(end);
    std::ofstream(dir / "input.txt") << c.input;
    setenv("TESSALYN_INPUT", (dir / "input.txt").c_str(), 1);
    setenv("TESSALYN_SCREENSHOT", end.c_str(), 1);
    g_seen.clear();
    g_watched = c.watched;
    auto backend = devbackend::MakeHeadlessBackend();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(devbackend::RunProgram(*backend, ProgramMain, nullptr), 0);
    // Neither the caret nor the distant timer holds a line for long.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    unsetenv("TESSALYN_INPUT");
    unsetenv("TESSALYN_SCREENSHOT");
    EXPECT_EQ(g_seen, c.seen);
    EXPECT_TRUE(std::filesystem::exists(end));
  }
  devtest::ResetClock();
  std::filesystem::remove_all(dir);
}

}  // namespace headless_settle_test
