// The steps of the setup library, which the installer's entry points
// (entry_points.cpp) run in order. Each answers whether it did its work; the
// entry points go on whatever they answer. The library keeps no state
// between calls and shares nothing with the reader but the names it looks
// for: its main window's class and its files.
#pragma once

#include "platform/types/device_types.h"

namespace setup {

// The reader's main window class, and a second class closed the same way.
inline constexpr const WCHAR* kReaderWindowClass = u"Corvelline Reader";
inline constexpr const WCHAR* kOtherWindowClass = u"Corvelline";
// The start menu's shortcut to the reader, in the Programs folder.
inline constexpr const WCHAR* kShortcutName = u"Corvelline.lnk";
// Resource books of older versions, left in the installation folder.
inline constexpr const WCHAR* kOldImagesBook = u"CorvellineCommonImages.prc";
inline constexpr const WCHAR* kOldResourceBook = u"CorvellineCommonRez.prc";
// The desktop's synchronisation object, under HKEY_LOCAL_MACHINE.
inline constexpr const WCHAR* kSyncObjectKey = u"Windows CE Services\\Synchronization\\Objects\\Corvbooks";

// How long a closing message may take before the window is given up, and
// how long running readers are given to end.
inline constexpr UINT kCloseMessageTimeoutMs = 2000;
inline constexpr DWORD kReadersEndWaitMs = 3000;

// Sends WM_CLOSE, WM_QUIT and WM_DESTROY to a top-level window of the class
// (any title), each waited for at most kCloseMessageTimeoutMs; after a send
// that fails or times out the rest are not sent. False when no such window
// exists, else whether a second search finds none any more.
bool CloseWindowByClass(const WCHAR* className);
// Closes the reader's windows and the other class's, then waits
// kReadersEndWaitMs; answers the second close.
bool CloseRunningReaders();
// Deletes "Corvelline.lnk" from the start menu's Programs folder (made when
// missing), found through coredll's SHGetSpecialFolderPath looked up at run
// time; false when the export is missing or the file was not deleted.
bool DeleteProgramsShortcut();
// Deletes folder + "\" + name when it exists. A null folder or name, or a
// joined path longer than MAX_PATH - 1 characters, deletes nothing.
bool DeleteInstalledFile(const WCHAR* folder, const WCHAR* name);
// A find-first search finds the path.
bool FileExists(const WCHAR* path);
// Deletes the synchronisation object's key with everything beneath it.
bool DeleteSyncObjectKey();

}  // namespace setup
