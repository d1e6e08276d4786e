// Closing running readers through their main windows, which other processes
// of the device see: the closing messages are sent with a time limit each,
// so that a reader that is hung, or ignores them, cannot hang the installer.
#include "platform/threads/threads.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"
#include "setup/installer/setup_steps.h"

namespace setup {

bool CloseWindowByClass(const WCHAR* className) {
  HWND window = FindWindowW(className, nullptr);
  if (window == nullptr) return false;
  const UINT closing[] = {WM_CLOSE, WM_QUIT, WM_DESTROY};
  for (UINT message : closing) {
    DWORD_PTR answer = 0;
    // A window that did not take the message in time (or went meanwhile)
    // gets none of the rest.
    if (SendMessageTimeoutW(window, message, 0, 0, SMTO_NORMAL, kCloseMessageTimeoutMs, &answer) == 0) break;
  }
  return FindWindowW(className, nullptr) == nullptr;
}

bool CloseRunningReaders() {
  CloseWindowByClass(kReaderWindowClass);
  const bool closed = CloseWindowByClass(kOtherWindowClass);
  Sleep(kReadersEndWaitMs);
  return closed;
}

}  // namespace setup
