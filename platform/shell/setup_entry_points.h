// The device installer's interface to a setup library: the four functions
// it looks up by name in the library and calls around installing and
// removing a program. Install_Init runs before the files are copied,
// Install_Exit after; Uninstall_Init before the files are removed,
// Uninstall_Exit after. Each answer tells the installer to go on (0 for the
// two initialisations: continue; 0 for the two exits: done).
#pragma once

#include "platform/types/device_types.h"
#include "platform/types/window_handle.h"

enum codeINSTALL_INIT { codeINSTALL_INIT_CONTINUE = 0, codeINSTALL_INIT_CANCEL = 1 };
enum codeINSTALL_EXIT { codeINSTALL_EXIT_DONE = 0, codeINSTALL_EXIT_UNINSTALL = 1 };
enum codeUNINSTALL_INIT { codeUNINSTALL_INIT_CONTINUE = 0, codeUNINSTALL_INIT_CANCEL = 1 };
enum codeUNINSTALL_EXIT { codeUNINSTALL_EXIT_DONE = 0 };

extern "C" {
codeINSTALL_INIT Install_Init(HWND parent, BOOL firstCall, BOOL previouslyInstalled, LPCWSTR installFolder);
codeINSTALL_EXIT Install_Exit(HWND parent, LPCWSTR installFolder, WORD failedFolders, WORD failedFiles,
                              WORD failedRegistryKeys, WORD failedRegistryValues, WORD failedShortcuts);
codeUNINSTALL_INIT Uninstall_Init(HWND parent, LPCWSTR installFolder);
codeUNINSTALL_EXIT Uninstall_Exit(HWND parent);
}

// The same, as the installer holds them once looked up.
using InstallInitProc = codeINSTALL_INIT (*)(HWND, BOOL, BOOL, LPCWSTR);
using InstallExitProc = codeINSTALL_EXIT (*)(HWND, LPCWSTR, WORD, WORD, WORD, WORD, WORD);
using UninstallInitProc = codeUNINSTALL_INIT (*)(HWND, LPCWSTR);
using UninstallExitProc = codeUNINSTALL_EXIT (*)(HWND);
