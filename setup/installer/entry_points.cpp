// The four functions the device installer calls, exported with C linkage
// (the shared object's version script exports nothing else). Every step's
// failure is skipped: a missing window, shortcut, file or key never stops
// an installation, so each answers "continue" or "done".
#include "platform/core/last_error.h"
#include "platform/registry/registry.h"
#include "platform/shell/setup_entry_points.h"
#include "platform/threads/threads.h"
#include "setup/installer/setup_steps.h"

namespace setup {

bool DeleteSyncObjectKey() { return RegDeleteKeyW(HKEY_LOCAL_MACHINE, kSyncObjectKey) == ERROR_SUCCESS; }

}  // namespace setup

extern "C" {

// Before the files are copied: running readers close (they are given 3
// seconds) and the old shortcut goes.
__attribute__((visibility("default"))) codeINSTALL_INIT Install_Init(HWND, BOOL, BOOL, LPCWSTR) {
  setup::CloseRunningReaders();
  setup::DeleteProgramsShortcut();
  return codeINSTALL_INIT_CONTINUE;
}

// After the files are copied: the resource books of older versions go.
__attribute__((visibility("default"))) codeINSTALL_EXIT Install_Exit(HWND, LPCWSTR installFolder, WORD, WORD, WORD,
                                                                      WORD, WORD) {
  setup::DeleteInstalledFile(installFolder, setup::kOldImagesBook);
  setup::DeleteInstalledFile(installFolder, setup::kOldResourceBook);
  return codeINSTALL_EXIT_DONE;
}

// Before the files are removed: readers close, the shortcut goes, and after
// another 3 seconds the synchronisation object's key.
__attribute__((visibility("default"))) codeUNINSTALL_INIT Uninstall_Init(HWND, LPCWSTR) {
  setup::CloseRunningReaders();
  setup::DeleteProgramsShortcut();
  Sleep(setup::kReadersEndWaitMs);
  setup::DeleteSyncObjectKey();
  return codeUNINSTALL_INIT_CONTINUE;
}

__attribute__((visibility("default"))) codeUNINSTALL_EXIT Uninstall_Exit(HWND) { return codeUNINSTALL_EXIT_DONE; }

}  // extern "C"
