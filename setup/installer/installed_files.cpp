// The files the setup library removes: the start menu's shortcut to the
// reader and the resource books that older versions left in the
// installation folder. Paths are joined in buffers of MAX_PATH characters,
// checked before anything is copied into them.
#include <string>

#include "platform/files/files.h"
#include "platform/modules/modules.h"
#include "platform/shell/special_folders.h"
#include "setup/installer/setup_steps.h"

namespace setup {
namespace {

size_t Length(const WCHAR* text) { return std::char_traits<WCHAR>::length(text); }

// Writes a + "\" + b into out (MAX_PATH characters with the terminator);
// false, with nothing written, when it does not fit.
bool JoinPath(const WCHAR* a, const WCHAR* b, WCHAR* out) {
  const size_t lengthA = Length(a);
  const size_t lengthB = Length(b);
  if (lengthA >= MAX_PATH || lengthB >= MAX_PATH || lengthA + 1 + lengthB >= MAX_PATH) return false;
  std::char_traits<WCHAR>::copy(out, a, lengthA);
  out[lengthA] = u'\\';
  std::char_traits<WCHAR>::copy(out + lengthA + 1, b, lengthB);
  out[lengthA + 1 + lengthB] = 0;
  return true;
}

}  // namespace

bool FileExists(const WCHAR* path) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(path, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

bool DeleteInstalledFile(const WCHAR* folder, const WCHAR* name) {
  if (folder == nullptr || name == nullptr) return false;
  WCHAR path[MAX_PATH];
  if (!JoinPath(folder, name, path)) return false;
  if (!FileExists(path)) return false;
  return DeleteFileW(path) != FALSE;
}

bool DeleteProgramsShortcut() {
  HMODULE coredll = LoadLibraryW(u"coredll.dll");
  if (coredll == nullptr) return false;
  const auto folderPath =
      reinterpret_cast<SHGetSpecialFolderPathProc>(GetProcAddressW(coredll, u"SHGetSpecialFolderPath"));
  bool deleted = false;
  WCHAR folder[MAX_PATH];
  WCHAR path[MAX_PATH];
  if (folderPath != nullptr && folderPath(nullptr, folder, CSIDL_PROGRAMS, TRUE) &&
      JoinPath(folder, kShortcutName, path)) {
    deleted = DeleteFileW(path) != FALSE;
  }
  FreeLibrary(coredll);
  return deleted;
}

}  // namespace setup
