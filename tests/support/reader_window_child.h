// A reader window in another process for the cross-process tests: a forked
// child that makes a top-level window of the reader's class ("Corvelline
// Reader" / "Reader") and reports to its parent over a pipe, and the
// fixture that ends such a child and cleans up after it.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/testing/threads.h"
#include "platform/testing/windows.h"
#include "platform/windows/windows.h"
#include "tests/support/child_reports.h"

namespace crosstest {

// Forks a child with two pipes: what it reports reaches `*reportRead`,
// what the parent writes on `*controlWrite` reaches the child. The child
// reports through g_reportFd, runs `body(controlRead)` and leaves. The
// child's pid in the parent; -1 when a pipe or the fork failed.
template <typename Body>
pid_t ForkReportingChild(int* reportRead, int* controlWrite, Body body) {
  int reports[2], control[2];
  if (::pipe(reports) != 0 || ::pipe(control) != 0) return -1;
  const pid_t child = ::fork();
  if (child != 0) {
    ::close(reports[1]);
    ::close(control[0]);
    *reportRead = reports[0];
    *controlWrite = control[1];
    return child;
  }
  ::close(reports[0]);
  ::close(control[1]);
  g_reportFd = reports[1];
  body(control[0]);
  ::_exit(0);
}

// In the child: the reader's window, its messages going to `procedure`,
// then the report 'R' (1 when the window was made).
inline HWND MakeReaderWindow(WNDPROC procedure) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = procedure;
  wc.lpszClassName = u"Corvelline Reader";
  RegisterClassW(&wc);
  HWND window =
      CreateWindowExW(0, u"Corvelline Reader", u"Reader", 0, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
  SendReport('R', window != nullptr);
  return window;
}

// A test of a child made by ForkReportingChild into child_, reports_ and
// control_: at the end the child is killed and reaped, the pipes closed
// and the windows forgotten.
class ReaderChildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    devtest::ResetThreads();
    devtest::ResetWindows();
  }
  void TearDown() override {
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    if (reports_ >= 0) ::close(reports_);
    if (control_ >= 0) ::close(control_);
    devtest::ResetWindows();
  }

  // The child started and its window made (its report 'R' 1 within
  // `timeoutMs`); a fatal failure else.
  void ExpectReady(int timeoutMs) {
    ASSERT_GT(child_, 0);
    Report ready{};
    ASSERT_TRUE(ReadReport(reports_, &ready, timeoutMs));
    ASSERT_EQ(ready.kind, 'R');
    ASSERT_EQ(ready.value, 1);
  }

  pid_t child_ = -1;
  int reports_ = -1;
  int control_ = -1;
};

}  // namespace crosstest
