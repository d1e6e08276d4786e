// The display orientation, notifications, change notifications, the phone,
// gestures and the auto-run path of the emulated shell.
#include <gtest/gtest.h>

#include "platform/core/last_error.h"
#include "platform/files/files.h"
#include "platform/gdi/gdi.h"
#include "platform/registry/registry.h"
#include "platform/shell/display_settings.h"
#include "platform/shell/shell_calls.h"
#include "platform/testing/profile.h"
#include "platform/testing/shell.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace shell_services_test {

namespace {

// Turns a small number into a distinct, non-null handle value; no window is ever created for it.
HWND Window(uintptr_t n) { return reinterpret_cast<HWND>(n * 16); }

class ShellServices : public ::testing::Test {
 protected:
  // Each test starts from a reset shell, so journal counts such as the five
  // ChangeDisplaySettingsEx calls checked below count only that test's calls.
  void SetUp() override { devtest::ResetShell(); }
};

// Fills a DEVMODEW with the given fields and orientation and passes it to ChangeDisplaySettingsEx.
// A query writes its answer into that same structure, so `out` gets a copy of it afterwards.
LONG Display(DWORD fields, DWORD orientation, DWORD flags, DEVMODEW* out = nullptr) {
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  mode.dmFields = fields;
  mode.dmDisplayOrientation = orientation;
  LONG result = devshell::ChangeDisplaySettingsEx(nullptr, &mode, nullptr, flags, nullptr);
  if (out) *out = mode;
  return result;
}

TEST_F(ShellServices, OrientationIsQueriedSetAndReadBack) {
  DEVMODEW mode{};
  // DM_DISPLAYQUERYORIENTATION with CDS_TEST asks which turns the display supports; the answer
  // comes back in dmDisplayQueryOrientation.
  ASSERT_EQ(Display(DM_DISPLAYQUERYORIENTATION, 0, CDS_TEST, &mode), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(mode.dmDisplayQueryOrientation, DMDO_90 | DMDO_180 | DMDO_270);
  EXPECT_EQ(Display(DM_DISPLAYORIENTATION, DMDO_270, CDS_RESET), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(devtest::DisplayOrientation(), DMDO_270);
  // With CDS_TEST, DM_DISPLAYORIENTATION reads the current angle back instead of setting one.
  ASSERT_EQ(Display(DM_DISPLAYORIENTATION, 0, CDS_TEST, &mode), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(mode.dmDisplayOrientation, DMDO_270);
  EXPECT_EQ(Display(DM_DISPLAYORIENTATION, 3, CDS_RESET), DISP_CHANGE_BADMODE);  // not an orientation
  // A null mode is a bad parameter, and the failed calls leave the angle set earlier in place.
  EXPECT_EQ(devshell::ChangeDisplaySettingsEx(nullptr, nullptr, nullptr, CDS_TEST, nullptr), DISP_CHANGE_BADPARAM);
  EXPECT_EQ(devtest::DisplayOrientation(), DMDO_270);
}

TEST_F(ShellServices, OrientationStartsAsTheProfileSaysUntilItIsChanged) {
  devtest::DeviceProfile profile = devtest::Profile();
  profile.orientation = DMDO_90;
  // SetProfile takes effect on its own, without any display change call, as the next line checks.
  devtest::SetProfile(profile);
  EXPECT_EQ(devtest::DisplayOrientation(), DMDO_90);
  DEVMODEW mode{};
  ASSERT_EQ(Display(DM_DISPLAYORIENTATION, 0, CDS_TEST, &mode), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(mode.dmDisplayOrientation, DMDO_90);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);  // the screen is turned from the start
  EXPECT_EQ(Display(DM_DISPLAYORIENTATION, DMDO_0, CDS_RESET), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(devtest::DisplayOrientation(), DMDO_0);  // the change holds over the profile
  // The reset reads the angle back from the registry, so the explicit change outlives both the
  // profile and the reset.
  devtest::ResetShell();
  EXPECT_EQ(devtest::DisplayOrientation(), DMDO_0);  // and over the reset: the registry keeps it

  // Upright when the display cannot rotate or the profile's value is none.
  profile.canRotate = false;
  devtest::SetProfile(profile);
  EXPECT_EQ(devtest::DisplayOrientation(), DMDO_0);
  profile.canRotate = true;
  // A value of 3 is no orientation, so the profile's angle is ignored and the display starts
  // upright.
  profile.orientation = 3;
  devtest::SetProfile(profile);
  EXPECT_EQ(devtest::DisplayOrientation(), DMDO_0);
}

// The display keeps its turn across starts, as a device does: the angle
// set last is in the registry, and a device that starts (the reset) turns
// as it says; what is kept there that is no angle leaves the profile's.
TEST_F(ShellServices, TheOrientationIsKeptInTheRegistryForTheNextStart) {
  // The set writes the angle in degrees under HKLM System\GDI\Rotation: DMDO_270 is stored as 270,
  // not as its DMDO value.
  EXPECT_EQ(Display(DM_DISPLAYORIENTATION, DMDO_270, CDS_RESET), DISP_CHANGE_SUCCESSFUL);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"System\\GDI\\Rotation", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD angle = 0, size = sizeof(angle), type = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"Angle", nullptr, &type, reinterpret_cast<BYTE*>(&angle), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(angle, 270u);
  devtest::ResetShell();
  EXPECT_EQ(devtest::DisplayOrientation(), DMDO_270);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);

  struct Stored {
    DWORD type;
    DWORD value;
  } bad[] = {{REG_DWORD, 45}, {REG_BINARY, 90}};
  for (const Stored& b : bad) {
    SCOPED_TRACE(b.value);
    // The same open key is rewritten on each pass, and it is closed only after the loop.
    ASSERT_EQ(RegSetValueExW(key, u"Angle", 0, b.type, reinterpret_cast<const BYTE*>(&b.value), sizeof(b.value)),
              ERROR_SUCCESS);
    devtest::ResetShell();
    EXPECT_EQ(devtest::DisplayOrientation(), DMDO_0);  // the default profile's: upright
  }
  RegCloseKey(key);
}

TEST_F(ShellServices, FixedDisplayAndInjectedFailureKeepTheOrientation) {
  // The injected code is returned as it stands and the orientation stays as it was;
  // FailDisplayChanges(0) at the end of the block turns the injection off again.
  devtest::FailDisplayChanges(DISP_CHANGE_FAILED);
  EXPECT_EQ(Display(DM_DISPLAYORIENTATION, DMDO_90, CDS_RESET), DISP_CHANGE_FAILED);
  EXPECT_EQ(devtest::DisplayOrientation(), DMDO_0);
  EXPECT_EQ(Display(DM_DISPLAYQUERYORIENTATION, 0, CDS_TEST), DISP_CHANGE_SUCCESSFUL);  // queries still answer
  devtest::FailDisplayChanges(0);

  devtest::DeviceProfile profile = devtest::Profile();
  profile.canRotate = false;
  devtest::SetProfile(profile);
  // A fixed display refuses both the query and a real turn, but it still accepts upright, the one
  // angle it has.
  EXPECT_EQ(Display(DM_DISPLAYQUERYORIENTATION, 0, CDS_TEST), DISP_CHANGE_BADMODE);
  EXPECT_EQ(Display(DM_DISPLAYORIENTATION, DMDO_180, CDS_RESET), DISP_CHANGE_BADMODE);
  EXPECT_EQ(Display(DM_DISPLAYORIENTATION, DMDO_0, CDS_RESET), DISP_CHANGE_SUCCESSFUL);
  // The five calls come from the lines above in order: the failed 90, the query, the fixed query,
  // 180 and upright. Index 3 is therefore the 180 request, journalled as fields, orientation and
  // flags.
  auto calls = devtest::ShellCallsTo("ChangeDisplaySettingsEx");
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[3].args, (std::vector<int64_t>{DM_DISPLAYORIENTATION, DMDO_180, CDS_RESET}));
  EXPECT_EQ(calls[3].result, DISP_CHANGE_BADMODE);
}

TEST_F(ShellServices, NotificationsAreShownReplacedAndRemoved) {
  // A notification is identified by its class together with dwID; removal looks it up by both.
  const CLSID kind{0x2F79B2A9, 0xC64C, 0x4FE0, {0x98, 0x78, 0x24, 0x5D, 0x2C, 0xB0, 0xBA, 0x87}};
  SHNOTIFICATIONDATA data{};
  data.cbStruct = sizeof(data);
  data.dwID = 7;
  data.npPriority = SHNP_INFORM;
  data.csDuration = 5;
  data.clsid = kind;
  data.pszHTML = u"<b>first</b>";
  data.pszTitle = u"Title";
  EXPECT_EQ(devshell::SHNotificationAdd(&data), 0);
  data.pszHTML = u"second";
  // Adding the same class and identifier again replaces the shown notification rather than adding
  // a second one, which is why one entry remains with the new HTML and the old title.
  EXPECT_EQ(devshell::SHNotificationAdd(&data), 0);
  auto shown = devtest::ShownNotifications();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].html, u"second");
  EXPECT_EQ(shown[0].title, u"Title");
  EXPECT_EQ(shown[0].priority, SHNP_INFORM);

  // Identifier 8 was never shown, so removing it fails with a nonzero result.
  EXPECT_NE(devshell::SHNotificationRemove(&kind, 8), 0);
  EXPECT_EQ(devshell::SHNotificationRemove(&kind, 7), 0);
  EXPECT_TRUE(devtest::ShownNotifications().empty());
  // A cbStruct smaller than the structure makes the add fail.
  data.cbStruct = 12;
  EXPECT_NE(devshell::SHNotificationAdd(&data), 0);
}

TEST_F(ShellServices, ChangeNotificationsRegisterAndFreeByReference) {
  SHCHANGENOTIFYENTRY entry{0x1E0, nullptr, FALSE};
  // Registration needs a window; a null one is refused.
  EXPECT_FALSE(devshell::SHChangeNotifyRegister(nullptr, &entry));
  ASSERT_TRUE(devshell::SHChangeNotifyRegister(Window(1), &entry));
  entry.dwEventMask = SHCNE_MEDIAINSERTED;
  // Each window holds at most one registration, so the second call's mask replaces the first.
  ASSERT_TRUE(devshell::SHChangeNotifyRegister(Window(1), &entry));  // replaces
  auto registrations = devtest::ChangeNotifyRegistrations();
  ASSERT_EQ(registrations.size(), 1u);
  EXPECT_EQ(registrations[0].events, SHCNE_MEDIAINSERTED);

  FILECHANGENOTIFY* note = devtest::MakeFileChangeNotification(SHCNE_MEDIAINSERTED, u"\\Storage Card");
  EXPECT_EQ(std::u16string(reinterpret_cast<LPCWSTR>(note->fci.dwItem1)), u"\\Storage Card");
  // With a reference count of 2, the first free only drops a reference and the notification stays
  // live; the second free releases it.
  note->dwRefCount = 2;
  devshell::SHChangeNotifyFree(note);
  EXPECT_EQ(devtest::LiveFileChangeNotifications(), 1);
  devshell::SHChangeNotifyFree(note);
  EXPECT_EQ(devtest::LiveFileChangeNotifications(), 0);

  EXPECT_TRUE(devshell::SHChangeNotifyDeregister(Window(1)));
  // Nothing is left registered for the window, so a second deregister fails.
  EXPECT_FALSE(devshell::SHChangeNotifyDeregister(Window(1)));
}

TEST_F(ShellServices, PhoneCallsGesturesAndAutoRun) {
  // Only the first call is recorded in PlacedCalls: the empty number is refused, and the injected
  // answer refuses the third call.
  EXPECT_EQ(devshell::tapiRequestMakeCallW(u"5550100", u"app", u"Shop", nullptr), 0);
  EXPECT_EQ(devshell::tapiRequestMakeCallW(u"", nullptr, nullptr, nullptr), TAPIERR_INVALDESTADDRESS);
  devtest::SetPhoneCallAnswer(TAPIERR_NOREQUESTRECIPIENT);
  EXPECT_EQ(devshell::tapiRequestMakeCallW(u"5550101", nullptr, nullptr, nullptr), TAPIERR_NOREQUESTRECIPIENT);
  auto placed = devtest::PlacedCalls();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].number, u"5550100");
  EXPECT_EQ(placed[0].calledParty, u"Shop");

  // The gesture answer is 0 until SetGestureAnswer scripts one. The journal records the point and
  // the flags, 10, 20 and SHRG_RETURNCMD, for the second call.
  SHRGINFO gesture{sizeof(SHRGINFO), Window(2), {10, 20}, SHRG_RETURNCMD};
  EXPECT_EQ(devshell::SHRecognizeGesture(&gesture), 0u);
  devtest::SetGestureAnswer(GN_CONTEXTMENU);
  EXPECT_EQ(devshell::SHRecognizeGesture(&gesture), GN_CONTEXTMENU);
  EXPECT_EQ(devtest::ShellCallsTo("SHRecognizeGesture")[1].args, (std::vector<int64_t>{10, 20, SHRG_RETURNCMD}));

  WCHAR path[MAX_PATH] = {};
  ASSERT_TRUE(devshell::SHGetAutoRunPath(path));
  // The auto-run path is fixed, and SHGetAutoRunPath fills the caller's MAX_PATH buffer with it.
  EXPECT_EQ(std::u16string(path), u"\\Storage Card\\2577\\autorun.exe");
}

TEST_F(ShellServices, WindowCallsWithoutTheWindowsLayerAnswerSoftly) {
  SHMENUBARINFO bar{};
  bar.cbSize = sizeof(bar);
  bar.hwndParent = Window(1);
  // Without the windows layer, creating and finding a menu bar both come up empty, while the calls
  // that only record something succeed.
  EXPECT_FALSE(devshell::SHCreateMenuBar(&bar));
  EXPECT_EQ(devshell::SHFindMenuBar(Window(1)), nullptr);
  EXPECT_TRUE(devshell::SHFullScreen(Window(1), SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON));
  // The journal holds the OR of the three flags: 2 + 8 + 32 = 42.
  EXPECT_EQ(devtest::ShellCallsTo("SHFullScreen")[0].args, (std::vector<int64_t>{42}));
  SHINITDLGINFO dialog{SHIDIM_FLAGS, Window(3), SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN};
  EXPECT_TRUE(devshell::SHInitDialog(&dialog));
  EXPECT_FALSE(devshell::SHDoneButton(Window(3), 3));
  // The association is kept by the shell and read back by key.
  EXPECT_TRUE(devshell::SHSetAppKeyWndAssoc(0xC1, Window(4)));
  EXPECT_EQ(devshell::AppKeyWindow(0xC1), Window(4));
  CM_VOICE_RECORDER recorder{sizeof(CM_VOICE_RECORDER), VRS_NO_MOVE, 0, 0, Window(1), 0, nullptr};
  EXPECT_EQ(devshell::VoiceRecorder_Create(&recorder), nullptr);
}

}  // namespace

namespace {

// On the host nothing shows a notification and there is no phone: the calls
// say so instead of answering success for work nobody did.
TEST_F(ShellServices, OnTheHostNotificationsAndCallsFailAsNotSupported) {
  // From here until the ResetShell below, the shell acts as the host, where nothing carries out
  // these calls.
  devtest::UseHostShell();
  SHNOTIFICATIONDATA data{};
  data.cbStruct = sizeof(data);
  data.dwID = 7;
  data.pszTitle = u"Title";
  EXPECT_EQ(devshell::SHNotificationAdd(&data), static_cast<LRESULT>(ERROR_NOT_SUPPORTED));
  EXPECT_TRUE(devtest::ShownNotifications().empty());
  // Nothing was shown, so removing the notification reports that it was not found.
  EXPECT_EQ(devshell::SHNotificationRemove(&data.clsid, 7), static_cast<LRESULT>(ERROR_FILE_NOT_FOUND));

  SetLastError(0);
  // The call fails with the TAPI code and also sets the last error, so callers that check either
  // one see the failure.
  EXPECT_EQ(devshell::tapiRequestMakeCallW(u"5550100", u"app", nullptr, nullptr), TAPIERR_NOREQUESTRECIPIENT);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_TRUE(devtest::PlacedCalls().empty());

  CM_VOICE_RECORDER recorder{sizeof(CM_VOICE_RECORDER), VRS_NO_MOVE, 0, 0, Window(1), 0, nullptr};
  SetLastError(0);
  EXPECT_EQ(devshell::VoiceRecorder_Create(&recorder), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);

  // The journal still shows what was asked and answered.
  auto calls = devtest::ShellCallsTo("SHNotificationAdd");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].result, static_cast<int64_t>(ERROR_NOT_SUPPORTED));

  // The test's script comes back with the reset.
  devtest::ResetShell();
  EXPECT_EQ(devshell::SHNotificationAdd(&data), 0);
  EXPECT_EQ(devshell::tapiRequestMakeCallW(u"5550100", nullptr, nullptr, nullptr), 0);
}

}  // namespace

}  // namespace shell_services_test
