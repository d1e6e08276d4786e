// The browser window set: opening in its two steps with and without
// storage, the window list, link-target windows, and closing in order,
// also after any step or allocation failed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/view/browser_view.h"
#include "browser/view/browser_window_set.h"
#include "platform/files/files.h"
#include "platform/testing/allocation.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"
#include "storage/settings/global_settings_file.h"
#include "tests/support/fake_window_set_services.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace browser_window_set_test {

namespace {

// The settings file used when the set opens with storage. The read-only test changes this file's
// attributes directly.
constexpr WCHAR kSettingsPath[] = u"\\Data\\QVR_global_configuration.qvr";

// Reinterprets char16_t text as WCHAR, which relies on the two types having the same 16-bit width.
SharedWideString Wide(const char16_t* text) { return SharedWideString(reinterpret_cast<const WCHAR*>(text)); }

// Keeps only the low byte of each character. This is enough for the ASCII window names these tests
// compare, and wider characters would be garbled.
std::string Narrow(const SharedWideString& text) {
  std::string out;
  for (uint32_t i = 0; i < text.length; ++i) out += static_cast<char>(text.Chars()[i]);
  return out;
}

// Accepts a non-empty run of uppercase hex digits with no leading zero. For example, "1A3" passes,
// while "0A", "1a" and "" fail. The tests use it to check the generated suffix after "main" or
// "wnd".
bool IsUpperHex(const std::string& digits) {
  if (digits.empty() || digits[0] == '0') return false;
  for (char c : digits) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// The fake services append each call they see to an ordered journal. The tests read that journal
// to check what happened and in which order.
class WindowSetTest : public ::testing::Test {
 protected:
  FakeWindowSetServices services;
  BrowserWindowSet set{&services};

  // Opening takes two steps, Open and then CreateLoader, and each step must answer 0.
  void OpenBoth(bool withStorage) {
    ASSERT_EQ(set.Open(withStorage), 0);
    ASSERT_EQ(set.CreateLoader(nullptr), 0);
  }
  // The position of the first journal entry equal to `entry`, or -1.
  int At(const std::string& entry) const {
    for (size_t i = 0; i < services.journal.size(); ++i) {
      if (services.journal[i] == entry) return static_cast<int>(i);
    }
    return -1;
  }
};

// The same set object is opened, closed and reopened across both modes, so Close must return it to
// a state in which it can be opened again. The journal is cleared at the start of each round, so
// the positions found below belong to that round only.
TEST_F(WindowSetTest, OpensAndClosesWithAndWithoutStorage) {
  for (bool withStorage : {true, false}) {
    SCOPED_TRACE(withStorage);
    services.journal.clear();
    OpenBoth(withStorage);
    // Only an opening with storage makes a settings file and a form log. The journal shows whether
    // the preferences were loaded from the file or from defaults.
    EXPECT_EQ(set.settingsFile != nullptr, withStorage);
    EXPECT_EQ(set.formLog != nullptr, withStorage);
    EXPECT_EQ(At(withStorage ? "load from file" : "load defaults") >= 0, true);
    ASSERT_NE(set.mainWindow, nullptr);
    BrowserWindow* main = set.mainWindow;
    const std::string name = Narrow(main->name);
    // The main window's generated name is "main" followed by uppercase hex digits.
    ASSERT_EQ(name.compare(0, 4, "main"), 0);
    EXPECT_TRUE(IsUpperHex(name.substr(4))) << name;
    ASSERT_NE(main->view, nullptr);
    EXPECT_EQ(set.FindWindowView(main->name), main->view);
    EXPECT_EQ(main->view->GetWindow(), main);
    // The controller is wired to this window's view, the set's loader and settings file, and the
    // window's own display.
    auto* controller = static_cast<FakeWindowController*>(main->controller);
    EXPECT_EQ(controller->wiring.view, main->view);
    EXPECT_EQ(controller->wiring.loader, set.loader);
    EXPECT_EQ(controller->wiring.settingsFile, set.settingsFile);
    EXPECT_EQ(controller->wiring.display, &main->display);
    EXPECT_EQ(main->view->GetParent(), main->surface);

    // After Close, the window list, the main window, the loader, the settings file and the
    // environment are all gone.
    set.Close();
    EXPECT_EQ(set.mainWindow, nullptr);
    EXPECT_EQ(set.WindowCount(), 0u);
    EXPECT_EQ(set.loader, nullptr);
    EXPECT_EQ(set.settingsFile, nullptr);
    EXPECT_EQ(set.environment, nullptr);
    // The view goes while everything it reaches lives; the preferences are
    // saved after the controller and surface went, without reaching the
    // controller; the environment goes last.
    const int unwire = At("unwire " + name);
    const int controllerGone = At("controller deleted " + name);
    const int surfaceGone = At("surface deleted " + name);
    const int saved = At(withStorage ? "save to file" : "save nowhere");
    ASSERT_GE(unwire, 0);
    EXPECT_LT(unwire, controllerGone);
    EXPECT_LT(controllerGone, surfaceGone);
    EXPECT_LT(surfaceGone, saved);
    EXPECT_EQ(services.journal.back(), "environment deleted");
  }
}

// The first opening creates the settings file. After the file is marked read-only, a second
// opening still gets a settings file, reports it as read-only, and makes the main view.
TEST_F(WindowSetTest, ASettingsFileThatOnlyOpensReadOnlyStillStarts) {
  OpenBoth(true);
  set.Close();
  ASSERT_TRUE(SetFileAttributesW(kSettingsPath, FILE_ATTRIBUTE_READONLY));
  OpenBoth(true);
  ASSERT_NE(set.settingsFile, nullptr);
  EXPECT_TRUE(set.settingsFile->IsReadOnly());
  EXPECT_NE(set.mainWindow->view, nullptr);
}

// Removing a window that was never in the set changes nothing. Removing the main window clears
// mainWindow and keeps the remaining windows in their order.
TEST_F(WindowSetTest, RemovingWindowsKeepsTheOthersInOrder) {
  OpenBoth(false);
  BrowserWindow* main = set.mainWindow;
  BrowserWindow* help = set.OpenTargetWindow(Wide(u"help"), Rect{0, 0, 100, 100}, nullptr, false, false);
  BrowserWindow* other = set.OpenTargetWindow(Wide(u"other"), Rect{0, 0, 100, 100}, nullptr, false, false);
  ASSERT_NE(help, nullptr);
  ASSERT_NE(other, nullptr);
  BrowserWindow stranger(nullptr);
  set.RemoveWindow(&stranger);
  ASSERT_EQ(set.WindowCount(), 3u);
  set.RemoveWindow(main);
  EXPECT_EQ(set.mainWindow, nullptr);
  ASSERT_EQ(set.WindowCount(), 2u);
  EXPECT_EQ(set.WindowAt(0), help);
  EXPECT_EQ(set.WindowAt(1), other);
  // The main window is no longer the set's to close.
  main->owner = nullptr;
  main->Destroy();
  delete main;
}

// Close deletes the main window's controller first and then the others in list order, one each.
// Only the two target windows are destroyed as target frames, while all three surfaces are
// deleted.
TEST_F(WindowSetTest, CloseDestroysTheMainWindowFirstAndEveryWindowOnce) {
  OpenBoth(true);
  const std::string main = Narrow(set.mainWindow->name);
  ASSERT_NE(set.OpenTargetWindow(Wide(u"help"), Rect{}, nullptr, false, false), nullptr);
  ASSERT_NE(set.OpenTargetWindow(Wide(u"_blank"), Rect{}, nullptr, false, false), nullptr);
  // The "_blank" window receives a generated name, so its name is read from its slot, the third in
  // the list.
  const std::string blank = Narrow(set.WindowAt(2)->name);
  services.journal.clear();
  set.Close();
  const std::vector<std::string> expected{"controller deleted " + main, "controller deleted help",
                                          "controller deleted " + blank};
  EXPECT_EQ(services.Entries("controller deleted"), expected);
  EXPECT_EQ(services.Entries("target frame destroyed").size(), 2u);
  EXPECT_EQ(services.Entries("surface deleted").size(), 3u);
}

// Lookup matches whole names, with case. Prefixes, extensions, other case spellings and the empty
// name all find nothing.
TEST_F(WindowSetTest, FindWindowViewComparesWholeNamesWithCase) {
  OpenBoth(false);
  BrowserWindow* help = set.OpenTargetWindow(Wide(u"help"), Rect{}, nullptr, false, false);
  ASSERT_NE(help, nullptr);
  const struct {
    const char16_t* name;
    bool found;
  } cases[] = {{u"help", true}, {u"Help", false}, {u"HELP", false}, {u"hel", false}, {u"help2", false}, {u"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(Wide(c.name)));
    EXPECT_EQ(set.FindWindowView(Wide(c.name)), c.found ? help->view : nullptr);
  }
}

// Each "_blank" window receives a distinct name of "wnd" followed by uppercase hex, while a named
// target keeps its name. Only untitled windows are titled from their view, and the given title
// shows in the target-frame journal entry for "help". The first window is placed exactly at the
// rectangle it was given.
TEST_F(WindowSetTest, TargetWindowsAreNamedPlacedAndTitled) {
  OpenBoth(false);
  BrowserWindow* first = set.OpenTargetWindow(Wide(u"_blank"), Rect{10, 20, 100, 80}, nullptr, true, false);
  BrowserWindow* second = set.OpenTargetWindow(Wide(u"_blank"), Rect{0, 0, 50, 50}, nullptr, false, true);
  const SharedWideString title = Wide(u"Notes");
  BrowserWindow* help = set.OpenTargetWindow(Wide(u"help"), Rect{0, 0, 50, 50}, &title, false, false);
  ASSERT_TRUE(first != nullptr && second != nullptr && help != nullptr);
  const std::string a = Narrow(first->name);
  const std::string b = Narrow(second->name);
  EXPECT_EQ(a.compare(0, 3, "wnd"), 0);
  EXPECT_EQ(b.compare(0, 3, "wnd"), 0);
  EXPECT_TRUE(IsUpperHex(a.substr(3))) << a;
  EXPECT_NE(a, b);
  EXPECT_EQ(Narrow(help->name), "help");
  // Untitled windows take their view's title; a given title is kept.
  EXPECT_EQ(services.Entries("title "), (std::vector<std::string>{"title " + a, "title " + b}));
  EXPECT_EQ(services.Entries("target frame help"), std::vector<std::string>{"target frame help titled"});
  RECT placed{};
  ASSERT_TRUE(GetWindowRect(first->surface->Window(), &placed));
  EXPECT_EQ(placed.left, 10);
  EXPECT_EQ(placed.top, 20);
  EXPECT_EQ(placed.right - placed.left, 100);
  EXPECT_EQ(placed.bottom - placed.top, 80);

  // When target-frame creation fails, OpenTargetWindow answers null, the count stays at the four
  // windows already open, and the name cannot be found.
  services.failing.insert("target frame");
  EXPECT_EQ(set.OpenTargetWindow(Wide(u"late"), Rect{}, nullptr, false, false), nullptr);
  EXPECT_EQ(set.WindowCount(), 4u);
  EXPECT_EQ(set.FindWindowView(Wide(u"late")), nullptr);
}

// Each failing step answers 1 where it happens; Close then frees whatever
// was made (the sanitizers see the rest).
TEST_F(WindowSetTest, AFailedStepFailsItsOpeningAndCloseIsClean) {
  // In each case, open is Open's expected answer and loader is CreateLoader's. -1 marks the cases
  // where Open already failed, so the loader step is skipped. A failing form log leaves both steps
  // answering 0.
  const struct {
    const char* step;
    int open;
    int loader;
  } cases[] = {{"environment", 1, -1}, {"form log", 0, 0},    {"controller", 1, -1},
               {"preferences", 0, 1},  {"load", 0, 1},        {"surface", 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    FakeWindowSetServices failing;
    failing.failing.insert(c.step);
    BrowserWindowSet local(&failing);
    EXPECT_EQ(local.Open(true), c.open);
    if (c.loader >= 0) {
      EXPECT_EQ(local.CreateLoader(nullptr), c.loader);
    }
    // Close must run after a failure at any step and leave no windows and no environment behind.
    local.Close();
    EXPECT_EQ(local.WindowCount(), 0u);
    EXPECT_EQ(local.environment, nullptr);
  }
}

// Each trial n opens the set, creates the loader and opens a target window under an injected
// allocation failure. The loop stops at the first n where all three steps succeed and the
// injected-failure counter did not move, which means no failure hit them.
TEST_F(WindowSetTest, CloseAfterAnAllocationFailureAnywhereIsClean) {
  bool opened = false;
  long n = 1;
  for (; n < 2000 && !opened; ++n) {
    FakeWindowSetServices local;
    BrowserWindowSet trial(&local);
    int result = 0;
    BrowserWindow* target = nullptr;
    const long before = devtest::InjectedAllocationFailures();
    long after = before;
    {
      // The injection is scoped to this block, so each trial's Close below runs with no allocation
      // failing.
      devtest::AllocationFailure failing(n);
      result = trial.Open(true);
      if (result == 0) result = trial.CreateLoader(nullptr);
      if (result == 0) target = trial.OpenTargetWindow(Wide(u"_blank"), Rect{0, 0, 60, 60}, nullptr, false, false);
      after = devtest::InjectedAllocationFailures();
    }
    opened = result == 0 && target != nullptr && after == before;
    trial.Close();
    // Every trial, however far it got, must close down to an empty window list.
    EXPECT_EQ(trial.WindowCount(), 0u) << n;
  }
  EXPECT_TRUE(opened) << "still failing after " << n << " allocations";
}

}  // namespace

namespace {

// A view without the application's hooks opens link targets as windows of
// the set; a named window that exists is reused.
TEST_F(WindowSetTest, AViewWithoutHooksOpensTargetsAsWindowsOfTheSet) {
  // With no sink and no frame-set controller, CreateTargetView makes windows of the set itself.
  // "_blank" becomes a new "wnd" window, and a named target such as "help" is then found again by
  // FindTargetView.
  OpenBoth(false);
  BrowserView* main = set.mainWindow->view;
  DocumentView* blank = main->CreateTargetView(Wide(u"_blank"), Rect{0, 0, 80, 80});
  ASSERT_NE(blank, nullptr);
  ASSERT_EQ(set.WindowCount(), 2u);
  EXPECT_EQ(set.WindowAt(1)->view, blank);
  EXPECT_EQ(Narrow(set.WindowAt(1)->name).compare(0, 3, "wnd"), 0);
  DocumentView* help = main->CreateTargetView(Wide(u"help"), Rect{});
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(main->FindTargetView(Wide(u"help")), help);
  EXPECT_EQ(set.WindowCount(), 3u);
}

}  // namespace

}  // namespace browser_window_set_test
