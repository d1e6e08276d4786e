// Top-level windows across processes: a forked child makes a window, and the
// parent finds it, sends and posts to it, brings it to the foreground, and
// sees it go; a child that does not take messages makes a send time out; a
// dead child's window is forgotten; another device root sees nothing.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "platform/core/last_error.h"
#include "platform/files/device_root.h"
#include "platform/testing/files.h"
#include "platform/testing/threads.h"
#include "platform/testing/windows.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/windows.h"
#include "tests/support/child_reports.h"
#include "tests/support/reader_window_child.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace windows_cross_process_test {

namespace {

// Private messages above WM_USER that only ChildWindow understands.
constexpr UINT kAdd = WM_USER + 1;
constexpr UINT kNote = WM_USER + 2;

using crosstest::ReadReport;
using crosstest::Report;
using crosstest::SendReport;

// kAdd answers wParam + 10 × lParam: (2, 3) gives 32 and (5, -1) gives -5. kNote reports 'P' with
// wParam. WM_ACTIVATE reports the activation state, plus 100 when lParam names a window, then goes
// on to DefWindowProcW. WM_DESTROY posts the quit that ends the child's loop.
LRESULT ChildWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kAdd:
      return static_cast<LRESULT>(wParam) + 10 * lParam;
    case kNote:
      SendReport('P', static_cast<int64_t>(wParam));
      return 0;
    case WM_ACTIVATE:
      SendReport('A', LOWORD(wParam) + (lParam == 0 ? 0 : 100));
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

enum class ChildMode { kServe, kWaitThenLeave, kDieWithWindow };

// The child: makes "Corvelline Reader" / "Reader", reports 'R', then serves
// messages, or waits for a byte on `control` without taking messages and
// then leaves (destroying its window, or not).
pid_t StartChild(ChildMode mode, int* reportRead, int* controlWrite) {
  // The lambda runs in the forked child and gets the read end of the control pipe.
  return crosstest::ForkReportingChild(reportRead, controlWrite, [mode](int control) {
    HWND window = crosstest::MakeReaderWindow(ChildWindow);
    if (mode != ChildMode::kServe) {
      // The child blocks here, taking no messages, until the parent writes one byte.
      char byte;
      (void)!::read(control, &byte, 1);
      // It exits without DestroyWindow, so the window's entry stays behind.
      if (mode == ChildMode::kDieWithWindow) ::_exit(0);
      // Pending posts, such as the kNote sent while the child was blocked, are handled before the
      // window goes.
      devtest::PumpMessages();
      DestroyWindow(window);
      ::_exit(0);
    }
    MSG msg;
    // GetMessageW returns 0 at the WM_QUIT posted by WM_DESTROY; the exit status is 1 if the
    // window somehow survives.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    ::_exit(IsWindow(window) ? 1 : 0);
  });
}

class CrossProcess : public crosstest::ReaderChildTest {
 protected:
  void Start(ChildMode mode) {
    child_ = StartChild(mode, &reports_, &control_);
    // The parent looks for the window only after the child's ready report arrives within 5000.
    ASSERT_NO_FATAL_FAILURE(ExpectReady(5000));
  }

  // Waits for the child, clears child_, and returns its exit code, or -1 if it did not exit
  // normally.
  int Finish() {
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(CrossProcess, FindSendPostActivateAndCloseAWindowOfAnotherProcess) {
  Start(ChildMode::kServe);
  // The class name matches regardless of case.
  HWND reader = FindWindowW(u"CORVELLINE READER", nullptr);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(FindWindowW(u"Corvelline Reader", u"Reader"), reader);
  EXPECT_EQ(FindWindowW(u"Corvelline Reader", u"Other"), nullptr);
  EXPECT_TRUE(IsWindow(reader));
  DWORD pid = 0;
  GetWindowThreadProcessId(reader, &pid);
  EXPECT_EQ(pid, static_cast<DWORD>(child_));
  WCHAR text[32];
  EXPECT_EQ(GetWindowTextW(reader, text, 32), 6);
  EXPECT_EQ(std::u16string(text), u"Reader");
  // 17 is the length of "Corvelline Reader".
  EXPECT_EQ(GetClassNameW(reader, text, 32), 17);

  EXPECT_EQ(SendMessageW(reader, kAdd, 2, 3), 32);
  DWORD_PTR result = 0;
  // lParam -1 gives 5 + 10 × (-1) = -5.
  EXPECT_TRUE(SendMessageTimeoutW(reader, kAdd, 5, -1, SMTO_NORMAL, 1000, &result));
  EXPECT_EQ(static_cast<LRESULT>(result), -5);

  // Parameters that point into this process do not travel.
  EXPECT_EQ(SendMessageW(reader, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"x")), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  ASSERT_TRUE(PostMessageW(reader, kNote, 77, 0));
  Report report{};
  ASSERT_TRUE(ReadReport(reports_, &report));
  EXPECT_EQ(report.kind, 'P');
  EXPECT_EQ(report.value, 77);

  EXPECT_TRUE(SetForegroundWindow(reader));
  EXPECT_EQ(GetForegroundWindow(), reader);
  ASSERT_TRUE(ReadReport(reports_, &report));
  EXPECT_EQ(report.kind, 'A');
  // WA_ACTIVE with lParam 0 reports as 1.
  EXPECT_EQ(report.value, WA_ACTIVE);  // lParam 0: another program handed over

  // The default WM_CLOSE destroys the window; WM_DESTROY then posts quit, and the child exits with
  // 0.
  ASSERT_TRUE(PostMessageW(reader, WM_CLOSE, 0, 0));
  EXPECT_EQ(Finish(), 0);
  EXPECT_FALSE(IsWindow(reader));
  EXPECT_EQ(FindWindowW(u"Corvelline Reader", nullptr), nullptr);
  EXPECT_EQ(SendMessageW(reader, kAdd, 1, 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(CrossProcess, SendTimesOutWhenThePeerDoesNotTakeMessages) {
  Start(ChildMode::kWaitThenLeave);
  HWND reader = FindWindowW(u"Corvelline Reader", nullptr);
  ASSERT_NE(reader, nullptr);
  DWORD_PTR result = 9;
  // The child is blocked on its pipe, so the 100 ms send fails with ERROR_TIMEOUT and sets the
  // result to 0.
  EXPECT_FALSE(SendMessageTimeoutW(reader, kAdd, 1, 1, SMTO_NORMAL, 100, &result));
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  EXPECT_EQ(result, 0u);
  // A post needs no answer from the window's thread.
  EXPECT_TRUE(PostMessageW(reader, kNote, 1, 0));
  // The byte frees the child, which pumps the posted note and reports it before leaving.
  ASSERT_EQ(::write(control_, "x", 1), 1);
  Report report{};
  ASSERT_TRUE(ReadReport(reports_, &report));
  EXPECT_EQ(report.kind, 'P');
  EXPECT_EQ(Finish(), 0);
}

TEST_F(CrossProcess, WindowOfADeadProcessIsForgottenAndItsEntryCleaned) {
  Start(ChildMode::kDieWithWindow);
  HWND stale = FindWindowW(u"Corvelline Reader", nullptr);
  ASSERT_NE(stale, nullptr);
  // The child exits with its window still registered; afterwards the window is not found and the
  // registry folder is empty.
  ASSERT_EQ(::write(control_, "x", 1), 1);
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(FindWindowW(u"Corvelline Reader", nullptr), nullptr);
  EXPECT_FALSE(IsWindow(stale));
  EXPECT_FALSE(PostMessageW(stale, kNote, 1, 0));
  std::filesystem::path registry = devicefs::StateFolder() / "windows";
  EXPECT_TRUE(std::filesystem::is_empty(registry));
}

TEST_F(CrossProcess, WindowsOnAnotherDeviceRootAreNotSeen) {
  Start(ChildMode::kWaitThenLeave);
  EXPECT_NE(FindWindowW(u"Corvelline Reader", nullptr), nullptr);
  // A fresh device root has its own window registry, so the child's window is not found there.
  devtest::UseFreshDeviceRoot();
  EXPECT_EQ(FindWindowW(u"Corvelline Reader", nullptr), nullptr);
  ASSERT_EQ(::write(control_, "x", 1), 1);
  EXPECT_EQ(Finish(), 0);
}

TEST_F(CrossProcess, LocalWindowIsFoundBeforeALaterOneOfAnotherProcess) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"Corvelline Reader";
  RegisterClassW(&wc);
  // A window of this process made before the child starts is found first; once it is destroyed,
  // the child's window answers the same search.
  HWND mine =
      CreateWindowExW(0, u"Corvelline Reader", u"Reader", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  Start(ChildMode::kServe);
  EXPECT_EQ(FindWindowW(u"Corvelline Reader", u"Reader"), mine);
  DestroyWindow(mine);
  HWND theirs = FindWindowW(u"Corvelline Reader", u"Reader");
  ASSERT_NE(theirs, nullptr);
  EXPECT_NE(theirs, mine);
  EXPECT_TRUE(PostMessageW(theirs, WM_CLOSE, 0, 0));
  EXPECT_EQ(Finish(), 0);
}

}  // namespace

}  // namespace windows_cross_process_test
