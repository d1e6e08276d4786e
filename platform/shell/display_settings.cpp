// The emulated display's orientation behind ChangeDisplaySettingsEx. As a
// device does, the display keeps its orientation across starts: the angle
// set last is kept in the registry of the device root (HKEY_LOCAL_MACHINE
// \System\GDI\Rotation, "Angle": 0, 90, 180 or 270 degrees) and is the one
// in force when the device starts; a device never turned starts as its
// profile says.
#include "platform/shell/display_settings.h"

#include "platform/core/device_profile.h"
#include "platform/core/last_error.h"
#include "platform/files/device_root.h"
#include "platform/registry/registry.h"
#include "platform/shell/shell_state.h"

namespace devshell {
namespace {

constexpr const char16_t* kRotationKey = u"System\\GDI\\Rotation";
constexpr const char16_t* kAngleValue = u"Angle";

bool IsOrientation(DWORD value) {
  return value == DMDO_0 || value == DMDO_90 || value == DMDO_180 || value == DMDO_270;
}

DWORD AngleOf(DWORD orientation) {
  return orientation == DMDO_90 ? 90 : orientation == DMDO_180 ? 180 : orientation == DMDO_270 ? 270 : 0;
}

// The orientation kept in the registry; false when none is kept, or what
// is kept is no angle of the display.
bool StoredOrientation(DWORD* out) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRotationKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0;
  DWORD angle = 0;
  DWORD size = sizeof(angle);
  const LONG read = RegQueryValueExW(key, kAngleValue, nullptr, &type, reinterpret_cast<BYTE*>(&angle), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(angle)) return false;
  switch (angle) {
    case 0: *out = DMDO_0; return true;
    case 90: *out = DMDO_90; return true;
    case 180: *out = DMDO_180; return true;
    case 270: *out = DMDO_270; return true;
    default: return false;
  }
}

// Keeps the orientation for the next start; a failed write leaves the
// turn in force for this run only.
void StoreOrientation(DWORD orientation) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRotationKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  const DWORD angle = AngleOf(orientation);
  RegSetValueExW(key, kAngleValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&angle), sizeof(angle));
  RegCloseKey(key);
}

// The orientation in force (lock held): the one set last; else the one the
// registry keeps (read once for the device root in use: tests change it);
// else the profile's. Upright on a display that cannot rotate.
DWORD Orientation(ShellState& state) {
  if (state.orientationSet) return state.orientation;
  devsystem::DeviceProfile profile = devsystem::Profile();
  if (!profile.canRotate) return DMDO_0;
  const std::filesystem::path& root = devicefs::RootFolder();
  if (state.storedOrientationRoot != root) {
    state.storedOrientationRoot = root;
    state.orientationStored = StoredOrientation(&state.storedOrientation);
  }
  if (state.orientationStored) return state.storedOrientation;
  return IsOrientation(profile.orientation) ? profile.orientation : DMDO_0;
}

LONG Change(ShellState& state, DEVMODEW* mode, DWORD flags, bool* changed) {
  if (!mode) return DISP_CHANGE_BADPARAM;
  bool canRotate = devsystem::Profile().canRotate;
  if (flags & CDS_TEST) {
    if (mode->dmFields & DM_DISPLAYQUERYORIENTATION) {
      if (!canRotate) return DISP_CHANGE_BADMODE;
      mode->dmDisplayQueryOrientation = DMDO_90 | DMDO_180 | DMDO_270;
      return DISP_CHANGE_SUCCESSFUL;
    }
    if (mode->dmFields & DM_DISPLAYORIENTATION) {
      mode->dmDisplayOrientation = Orientation(state);
      return DISP_CHANGE_SUCCESSFUL;
    }
    return DISP_CHANGE_BADMODE;
  }
  if (!(mode->dmFields & DM_DISPLAYORIENTATION)) return DISP_CHANGE_BADMODE;
  if (!IsOrientation(mode->dmDisplayOrientation)) return DISP_CHANGE_BADMODE;
  if (state.displayFailure != 0) return state.displayFailure;
  if (!canRotate && mode->dmDisplayOrientation != DMDO_0) return DISP_CHANGE_BADMODE;
  *changed = Orientation(state) != mode->dmDisplayOrientation;
  state.orientation = mode->dmDisplayOrientation;
  state.orientationSet = true;
  return DISP_CHANGE_SUCCESSFUL;
}

}  // namespace

LONG ChangeDisplaySettingsEx(LPCWSTR, DEVMODEW* mode, HWND window, DWORD flags, LPVOID) {
  ShellState& state = State();
  bool changed = false;
  LONG result = DISP_CHANGE_FAILED;
  void (*announce)(DWORD) = nullptr;
  DWORD before = DMDO_0;
  {
    std::lock_guard<std::mutex> guard(state.lock);
    before = Orientation(state);
    result = Change(state, mode, flags, &changed);
    std::vector<int64_t> args;
    if (mode) args = {mode->dmFields, mode->dmDisplayOrientation, flags};
    Record(state, "ChangeDisplaySettingsEx", window, std::move(args), u"", result);
    announce = state.hooks.orientationChanged;
  }
  // Without the lock (the registry writes its file): kept for the next
  // start; then the windows that receive the news ask the shell for the
  // screen's new size.
  if (changed) StoreOrientation(mode->dmDisplayOrientation);
  if (changed && announce != nullptr) announce(before);
  return result;
}

DWORD CurrentDisplayOrientation() {
  ShellState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return Orientation(state);
}

}  // namespace devshell

#ifdef TESSALYN_TEST_HOOKS
namespace devtest {

DWORD DisplayOrientation() { return devshell::CurrentDisplayOrientation(); }

void SetDisplayOrientation(DWORD orientation) {
  auto& state = devshell::State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.orientation = orientation;
  state.orientationSet = true;
}

void FailDisplayChanges(LONG result) {
  auto& state = devshell::State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.displayFailure = result;
}

}  // namespace devtest
#endif  // TESSALYN_TEST_HOOKS
