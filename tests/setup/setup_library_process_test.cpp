// The setup library as other processes meet it: the shared object exports
// exactly the installer's four entry points; a reader window in a forked
// child that ignores the closing messages, or never takes a message at
// all, cannot hold up Install_Init (each send gives up after 2 s, and after
// one that does the rest are not sent); and `setuphost uninstall`, which
// loads the shared object as the installer does, deletes the
// synchronisation key of the test's device root and prints both answers.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/device_root.h"
#include "platform/shell/setup_entry_points.h"
#include "platform/testing/registry.h"
#include "platform/testing/threads.h"
#include "platform/testing/windows.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"
#include "tests/support/reader_window_child.h"
#include "tests/support/shell_command.h"

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

TEST(SetupLibraryObject, ExportsExactlyTheFourEntryPoints) {
  std::string output;
  ASSERT_EQ(RunCommand("nm -D --defined-only " + Quoted(TESSALYN_SETUP_LIBRARY), &output), 0) << output;
  std::set<std::string> names;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const size_t space = line.find_last_of(' ');
    if (!line.empty()) names.insert(line.substr(space + 1));
  }
  EXPECT_EQ(names, (std::set<std::string>{"Install_Exit", "Install_Init", "Uninstall_Exit", "Uninstall_Init"}))
      << output;
}

TEST(SetupLibraryObject, SetuphostUninstallDeletesTheSynchronisationKey) {
  const std::u16string key = u"Windows CE Services\\Synchronization\\Objects\\Corvbooks";
  devtest::SeedRegistryString(HKEY_LOCAL_MACHINE, key, u"Display Name", u"eBooks");
  devtest::SeedRegistryKey(HKEY_LOCAL_MACHINE, key + u"\\Options");
  devtest::SeedRegistryKey(HKEY_LOCAL_MACHINE, u"Windows CE Services\\Partners");
  std::string output;
  const std::string command = "TESSALYN_DEVICE_ROOT=" + Quoted(devicefs::RootFolder().string()) + " " +
                              Quoted(TESSALYN_SETUPHOST) + " --library " + Quoted(TESSALYN_SETUP_LIBRARY) +
                              " uninstall '\\Program Files\\tessalyn'";
  ASSERT_EQ(RunCommand(command, &output), 0) << output;
  EXPECT_NE(output.find("Uninstall_Init 0\n"), std::string::npos) << output;
  EXPECT_NE(output.find("Uninstall_Exit 0\n"), std::string::npos) << output;
  EXPECT_FALSE(devtest::RegistryKeyExists(HKEY_LOCAL_MACHINE, key));
  EXPECT_TRUE(devtest::RegistryKeyExists(HKEY_LOCAL_MACHINE, u"Windows CE Services\\Partners"));
}

// ---- A reader window in another process

using crosstest::ReadReport;
using crosstest::Report;
using crosstest::SendReport;

// How long a report may take: each send the child ignores waits 2 s.
constexpr int kReportWaitMs = 20000;

// Notes each closing message and ignores it.
LRESULT IgnoringWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE || message == WM_QUIT || message == WM_DESTROY) {
    SendReport('M', message);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

enum class ChildMode { kIgnoreClose, kNeverPump };

// The child makes a window of the reader's class and reports 'R'; then it
// serves messages (ignoring the closing ones), or takes none until a byte
// comes on `control`, after which it takes what is queued and reports 'E'.
pid_t StartChild(ChildMode mode, int* reportRead, int* controlWrite) {
  return crosstest::ForkReportingChild(reportRead, controlWrite, [mode](int control) {
    crosstest::MakeReaderWindow(IgnoringWindow);
    if (mode == ChildMode::kNeverPump) {
      char byte;
      (void)!::read(control, &byte, 1);
      devtest::PumpMessages();
      SendReport('E', 0);
      ::_exit(0);
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    ::_exit(0);
  });
}

class SetupReaderInAnotherProcess : public crosstest::ReaderChildTest {
 protected:
  void Start(ChildMode mode) {
    child_ = StartChild(mode, &reports_, &control_);
    ASSERT_NO_FATAL_FAILURE(ExpectReady(kReportWaitMs));
    ASSERT_NE(FindWindowW(u"Corvelline Reader", nullptr), nullptr);
  }
};

TEST_F(SetupReaderInAnotherProcess, AWindowThatIgnoresTheClosingMessagesGetsAllThreeAndStays) {
  Start(ChildMode::kIgnoreClose);
  EXPECT_EQ(Install_Init(nullptr, TRUE, FALSE, u"\\Program Files\\tessalyn"), codeINSTALL_INIT_CONTINUE);
  std::vector<int64_t> received;
  for (int i = 0; i < 3; ++i) {
    Report report{};
    ASSERT_TRUE(ReadReport(reports_, &report, kReportWaitMs));
    ASSERT_EQ(report.kind, 'M');
    received.push_back(report.value);
  }
  EXPECT_EQ(received, (std::vector<int64_t>{WM_CLOSE, WM_QUIT, WM_DESTROY}));
  EXPECT_NE(FindWindowW(u"Corvelline Reader", nullptr), nullptr);
}

TEST_F(SetupReaderInAnotherProcess, AWindowThatNeverTakesMessagesIsGivenUpAfterOneSend) {
  Start(ChildMode::kNeverPump);
  // Each send gives up after 2 s; without that the call never returns and
  // the test's time-out shows it.
  EXPECT_EQ(Install_Init(nullptr, TRUE, FALSE, u"\\Program Files\\tessalyn"), codeINSTALL_INIT_CONTINUE);
  EXPECT_EQ(Uninstall_Init(nullptr, nullptr), codeUNINSTALL_INIT_CONTINUE);
  EXPECT_NE(FindWindowW(u"Corvelline Reader", nullptr), nullptr);
  ASSERT_EQ(::write(control_, "x", 1), 1);
  // After each send that timed out no other was made: once the child takes
  // its messages, at most the two WM_CLOSE sends (one per call) reach it,
  // never WM_QUIT or WM_DESTROY.
  std::vector<int64_t> received;
  for (;;) {
    Report report{};
    ASSERT_TRUE(ReadReport(reports_, &report, kReportWaitMs));
    if (report.kind == 'E') break;
    ASSERT_EQ(report.kind, 'M');
    received.push_back(report.value);
  }
  EXPECT_LE(received.size(), 2u);
  for (int64_t message : received) EXPECT_EQ(message, WM_CLOSE);
}

}  // namespace
