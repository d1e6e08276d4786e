// Two real processes of the reader, headless, in one device root: a
// second start without arguments leaves the first running and ends; a
// start with a book path closes the first before it goes on; "/quit" ends
// the running one, which saves its state and exits 0.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/window/app_window.h"
#include "platform/windows/windows.h"
#include "storage/settings/global_settings_file.h"
#include "tests/app/program/program_runner.h"

using programtest::MainWindowUp;
using programtest::Program;

TEST(TwoProcesses, OneInstanceSwitchesAndQuit) {
  const std::string longRun = "wait 60000\nquit\n";
  const std::string shortRun = "wait 100\nquit\n";

  Program first({}, longRun);
  ASSERT_TRUE(first.started());
  ASSERT_TRUE(MainWindowUp(std::chrono::seconds(30)));

  // No arguments: the running one is brought forward; this one ends.
  Program second({}, shortRun);
  EXPECT_EQ(second.Wait(std::chrono::seconds(30)), 0);
  EXPECT_TRUE(first.Running());

  // A book path: the running instance closes first, then this one runs.
  Program third({"\\eBooks\\missing book.corv"}, shortRun);
  EXPECT_EQ(first.Wait(std::chrono::seconds(40)), 0);
  EXPECT_EQ(third.Wait(std::chrono::seconds(40)), 0);

  // "/quit" ends a running instance, which saves its state.
  Program fourth({}, longRun);
  ASSERT_TRUE(MainWindowUp(std::chrono::seconds(30)));
  Program quit({"/QUIT"}, shortRun);
  EXPECT_EQ(quit.Wait(std::chrono::seconds(40)), 0);
  EXPECT_EQ(fourth.Wait(std::chrono::seconds(40)), 0);
  EXPECT_EQ(FindWindowW(kMainWindowClass, nullptr), nullptr);

  GlobalSettingsFile settings;
  EncodedString path;
  path.FromWide(u"\\Windows\\QVR_global_configuration.qvr");
  ASSERT_EQ(settings.OpenOrCreate(path, true), RecordResult::kOk);
  EXPECT_FALSE(settings.GetFlag300());
}
