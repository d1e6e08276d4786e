// The setup library against the real reader: `setuphost install`, which
// loads lib/qarvinst.so and calls it as the device installer does, on a
// device root where `tessalyn` runs headless, closes the reader (it ends in
// order, its settings saying no view is open), deletes the start menu's
// shortcut and the old resource books, and prints both answers, 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/window/app_window.h"
#include "platform/files/device_root.h"
#include "platform/windows/windows.h"
#include "storage/settings/global_settings_file.h"
#include "tests/app/program/program_runner.h"
#include "tests/support/shell_command.h"

using programtest::MainWindowUp;
using programtest::Program;

namespace {

bool HostFileExists(const std::string& devicePath) {
  FILE* file = std::fopen(programtest::HostPath(devicePath).c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// The file and the folders above it.
void WriteWithFolders(const std::string& devicePath, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(programtest::HostPath(devicePath)).parent_path());
  programtest::WriteHostFile(devicePath, bytes);
}

}  // namespace

TEST(SetupLibraryAndReader, InstallClosesTheRunningReaderAndDeletesItsOldFiles) {
  ASSERT_TRUE(programtest::PrepareRoot());
  WriteWithFolders("\\Windows\\Start Menu\\Programs\\Corvelline.lnk", "shortcut");
  WriteWithFolders("\\Program Files\\tessalyn\\CorvellineCommonRez.prc", "old");
  WriteWithFolders("\\Program Files\\tessalyn\\CorvellineCommonImages.prc", "old");

  Program reader({}, "wait 60000\nquit\n");
  ASSERT_TRUE(reader.started());
  ASSERT_TRUE(MainWindowUp(std::chrono::seconds(30)));

  std::string output;
  const std::string command = "TESSALYN_DEVICE_ROOT='" + devicefs::RootFolder().string() + "' '" +
                              TESSALYN_SETUPHOST + "' --library '" + TESSALYN_SETUP_LIBRARY +
                              "' install '\\Program Files\\tessalyn'";
  ASSERT_EQ(RunCommand(command, &output), 0) << output;
  EXPECT_NE(output.find("Install_Init 0\n"), std::string::npos) << output;
  EXPECT_NE(output.find("Install_Exit 0\n"), std::string::npos) << output;

  // The reader ended in order, long before its input file would have ended it.
  EXPECT_EQ(reader.Wait(std::chrono::seconds(40)), 0) << reader.Output();
  EXPECT_TRUE(reader.Clean()) << reader.Output();
  EXPECT_EQ(FindWindowW(kMainWindowClass, nullptr), nullptr);
  GlobalSettingsFile settings;
  EncodedString path;
  path.FromWide(u"\\Windows\\QVR_global_configuration.qvr");
  ASSERT_EQ(settings.OpenOrCreate(path, true), RecordResult::kOk);
  EXPECT_FALSE(settings.GetFlag300());

  EXPECT_FALSE(HostFileExists("\\Windows\\Start Menu\\Programs\\Corvelline.lnk"));
  EXPECT_FALSE(HostFileExists("\\Program Files\\tessalyn\\CorvellineCommonRez.prc"));
  EXPECT_FALSE(HostFileExists("\\Program Files\\tessalyn\\CorvellineCommonImages.prc"));
  EXPECT_TRUE(HostFileExists("\\Windows\\QVR_global_configuration.qvr"));
}
