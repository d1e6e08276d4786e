// The setup library's steps in process, over the tests' platform: the old
// resource books go from the installation folder (and nothing goes for a
// folder that is missing, null or too long to join), the start menu's
// shortcut goes unless coredll lacks the export it is found through, the
// synchronisation key goes with everything beneath it, and a window of the
// reader's class closes, or is given up when it ignores the messages.
// Every entry point answers 0 whatever its steps did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/modules/module_hooks.h"
#include "platform/shell/setup_entry_points.h"
#include "platform/testing/registry.h"
#include "platform/testing/windows.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"
#include "setup/installer/setup_steps.h"
#include "tests/support/palm_database_builder.h"

namespace {

const std::vector<uint8_t> kSomeBytes = {'P', 'R', 'C', 0};

bool Exists(const std::u16string& path) { return setup::FileExists(path.c_str()); }

bool Write(const std::u16string& path) { return testbuild::WriteDeviceFile(path, kSomeBytes); }

TEST(SetupSteps, InstallExitDeletesTheOldResourceBooks) {
  const std::u16string folder = u"\\Program Files\\tessalyn";
  ASSERT_TRUE(CreateDirectoryW(u"\\Program Files", nullptr) || Exists(u"\\Program Files"));
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  struct Case {
    bool images;
    bool resources;
  };
  for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(std::to_string(c.images) + std::to_string(c.resources));
    if (c.images) {
      ASSERT_TRUE(Write(folder + u"\\CorvellineCommonImages.prc"));
    }
    if (c.resources) {
      ASSERT_TRUE(Write(folder + u"\\CorvellineCommonRez.prc"));
    }
    ASSERT_TRUE(Write(folder + u"\\tessalyn.exe"));
    EXPECT_EQ(Install_Exit(nullptr, folder.c_str(), 0, 0, 0, 0, 0), codeINSTALL_EXIT_DONE);
    EXPECT_FALSE(Exists(folder + u"\\CorvellineCommonImages.prc"));
    EXPECT_FALSE(Exists(folder + u"\\CorvellineCommonRez.prc"));
    EXPECT_TRUE(Exists(folder + u"\\tessalyn.exe"));  // nothing else goes
  }
  // A folder that does not exist: nothing to do, still done.
  EXPECT_EQ(Install_Exit(nullptr, u"\\Nowhere", 0, 0, 0, 0, 0), codeINSTALL_EXIT_DONE);
}

// The folder and the name are joined into MAX_PATH characters: a join that
// does not fit deletes nothing (and writes nothing past the buffer), and a
// null folder or name does nothing.
TEST(SetupSteps, AJoinedPathThatDoesNotFitOrANullFolderDeletesNothing) {
  ASSERT_TRUE(Write(u"\\CorvellineCommonRez.prc"));
  for (size_t length : {size_t{MAX_PATH} - 26, size_t{MAX_PATH} - 10, size_t{MAX_PATH}, size_t{MAX_PATH} + 40}) {
    SCOPED_TRACE(length);
    const std::u16string folder(length, u'a');
    EXPECT_FALSE(setup::DeleteInstalledFile(folder.c_str(), u"CorvellineCommonRez.prc"));
    EXPECT_EQ(Install_Exit(nullptr, folder.c_str(), 0, 0, 0, 0, 0), codeINSTALL_EXIT_DONE);
  }
  EXPECT_FALSE(setup::DeleteInstalledFile(nullptr, u"CorvellineCommonRez.prc"));
  EXPECT_FALSE(setup::DeleteInstalledFile(u"", nullptr));
  EXPECT_EQ(Install_Exit(nullptr, nullptr, 0, 0, 0, 0, 0), codeINSTALL_EXIT_DONE);
  EXPECT_TRUE(Exists(u"\\CorvellineCommonRez.prc"));
  // The longest join that fits still works: "" + "\" + name at the root.
  EXPECT_TRUE(setup::DeleteInstalledFile(u"", u"CorvellineCommonRez.prc"));
  EXPECT_FALSE(Exists(u"\\CorvellineCommonRez.prc"));
}

TEST(SetupSteps, TheShortcutGoesThroughCoredllsExport) {
  const std::u16string shortcut = u"\\Windows\\Start Menu\\Programs\\Corvelline.lnk";
  // No shortcut yet: the Programs folder is made, nothing is deleted.
  EXPECT_FALSE(setup::DeleteProgramsShortcut());
  EXPECT_TRUE(Exists(u"\\Windows\\Start Menu\\Programs"));
  ASSERT_TRUE(Write(shortcut));
  ASSERT_TRUE(Write(u"\\Windows\\Start Menu\\Programs\\Other.lnk"));
  // Without the export the step gives up and leaves the file.
  devtest::SetExportPresent("coredll.dll", "SHGetSpecialFolderPath", false);
  EXPECT_FALSE(setup::DeleteProgramsShortcut());
  EXPECT_TRUE(Exists(shortcut));
  devtest::SetExportPresent("coredll.dll", "SHGetSpecialFolderPath", true);
  EXPECT_EQ(Install_Init(nullptr, TRUE, FALSE, u"\\Program Files\\tessalyn"), codeINSTALL_INIT_CONTINUE);
  EXPECT_FALSE(Exists(shortcut));
  EXPECT_TRUE(Exists(u"\\Windows\\Start Menu\\Programs\\Other.lnk"));
}

TEST(SetupSteps, UninstallDeletesTheSynchronisationKey) {
  const std::u16string key = u"Windows CE Services\\Synchronization\\Objects\\Corvbooks";
  devtest::SeedRegistryString(HKEY_LOCAL_MACHINE, key, u"Display Name", u"eBooks");
  devtest::SeedRegistryDword(HKEY_LOCAL_MACHINE, key + u"\\Options", u"Flags", 3);
  devtest::SeedRegistryKey(HKEY_LOCAL_MACHINE, u"Windows CE Services\\Synchronization\\Objects\\Mail");
  for (const char16_t* folder : {u"\\Windows", u"\\Windows\\Start Menu", u"\\Windows\\Start Menu\\Programs"})
    CreateDirectoryW(folder, nullptr);
  ASSERT_TRUE(Write(u"\\Windows\\Start Menu\\Programs\\Corvelline.lnk"));
  EXPECT_EQ(Uninstall_Init(nullptr, u"\\Program Files\\tessalyn"), codeUNINSTALL_INIT_CONTINUE);
  EXPECT_EQ(Uninstall_Exit(nullptr), codeUNINSTALL_EXIT_DONE);
  EXPECT_FALSE(devtest::RegistryKeyExists(HKEY_LOCAL_MACHINE, key));
  EXPECT_TRUE(devtest::RegistryKeyExists(HKEY_LOCAL_MACHINE, u"Windows CE Services\\Synchronization\\Objects\\Mail"));
  EXPECT_FALSE(Exists(u"\\Windows\\Start Menu\\Programs\\Corvelline.lnk"));
  // Nothing left to delete: the steps skip, the answers stay.
  EXPECT_FALSE(setup::DeleteSyncObjectKey());
  EXPECT_EQ(Uninstall_Init(nullptr, nullptr), codeUNINSTALL_INIT_CONTINUE);
}

// What the reader's window in this process got.
std::vector<UINT> g_received;
bool g_ignoreClose = false;

LRESULT ReaderWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE || message == WM_QUIT || message == WM_DESTROY) {
    g_received.push_back(message);
    if (g_ignoreClose) return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeReaderWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = ReaderWindow;
  wc.lpszClassName = u"Corvelline Reader";
  RegisterClassW(&wc);
  return CreateWindowExW(0, u"Corvelline Reader", u"Reader", 0, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
}

TEST(SetupSteps, ClosingAWindowOfTheReadersClass) {
  EXPECT_FALSE(setup::CloseWindowByClass(u"Corvelline Reader"));  // none

  // A window that closes on WM_CLOSE: the rest find no window to go to.
  g_received.clear();
  g_ignoreClose = false;
  ASSERT_NE(MakeReaderWindow(), nullptr);
  EXPECT_TRUE(setup::CloseWindowByClass(u"Corvelline Reader"));
  EXPECT_EQ(g_received.size(), 2u);  // WM_CLOSE, then WM_DESTROY from the destruction
  EXPECT_EQ(g_received.front(), WM_CLOSE);
  EXPECT_EQ(FindWindowW(u"Corvelline Reader", nullptr), nullptr);

  // A window that ignores all three gets all three, in order, and stays.
  g_received.clear();
  g_ignoreClose = true;
  HWND stubborn = MakeReaderWindow();
  ASSERT_NE(stubborn, nullptr);
  EXPECT_FALSE(setup::CloseWindowByClass(u"Corvelline Reader"));
  EXPECT_EQ(g_received, (std::vector<UINT>{WM_CLOSE, WM_QUIT, WM_DESTROY}));
  EXPECT_TRUE(IsWindow(stubborn));
  EXPECT_EQ(Install_Init(nullptr, TRUE, FALSE, nullptr), codeINSTALL_INIT_CONTINUE);
  g_ignoreClose = false;
  DestroyWindow(stubborn);
}

}  // namespace
