// AppWindow: creation, the first page, paint, size, keys, the stylus, the
// storage notifications and timer 133, and the close handling.
#include "app/window/app_window.h"

#include <new>

#include "app/buttons/hardware_buttons.h"
#include "app/controller/application_controller.h"
#include "app/controller/controller_screens.h"
#include "app/environment/whole_text.h"
#include "app/preferences/preferences.h"
#include "app/window/key_records.h"
#include "foundation/system/late_bound_apis.h"
#include "foundation/system/platform_detection.h"
#include "layout/drawing/command_identifiers.h"
#include "platform/controls/cursor.h"
#include "platform/input/device_input.h"
#include "platform/input/virtual_keys.h"
#include "platform/modals/modal_loop.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/timers.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

constexpr DWORD kShowShellParts = 21;
// Event identifiers compared with the notification's wEventId in OnStorageNotification.
constexpr LONG kMediaInserted = 32, kMediaRemoved = 64, kDriveRemoved = 128, kDriveAdded = 256;

// The high bit of GetKeyState is set while the key is held down.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The window's visible menu bar lies over the bottom of its client area:
// the page, and the reading-position bar docked along its bottom, end
// where the menu bar begins (as the drawing surface's client size says).
void LeaveOutMenuBar(HWND window, RECT* client) {
  HWND menuBar = CallSHFindMenuBar(window);
  if (menuBar == nullptr || !IsWindowVisible(menuBar)) return;
  RECT bar{};
  if (!GetWindowRect(menuBar, &bar)) return;
  // Height never goes negative: a 320-high client with a 26-high visible bar ends at 294, and a
  // taller bar leaves zero.
  client->bottom -= bar.bottom - bar.top;
  if (client->bottom < client->top) client->bottom = client->top;
}

}  // namespace

// This constructor sets firstPaintPending_, so OnPaint's first call repaints the whole window
// instead of painting.
AppWindow::AppWindow() : style_(WS_VISIBLE), firstPaintPending_(1) {}

AppWindow::AppWindow(AppFrame* frame) : style_(WS_VISIBLE), frame_(frame) {}

AppWindow::~AppWindow() { ClearMediaPaths(); }

bool AppWindow::Create(const int32_t* rect, const WCHAR* title, bool layoutOnResize, bool topmost, HWND parent) {
  layoutOnResize_ = layoutOnResize ? 1 : 0;
  ClearHotKeyToggle();
  int32_t r[4];
  DefaultWindowRect(r);
  // rect holds left, top, width and height, as CreateWindowExW takes them; one with a width or
  // height under 1 falls back to the default rectangle.
  if (rect != nullptr && rect[2] >= 1 && rect[3] >= 1) {
    for (int i = 0; i < 4; ++i) r[i] = rect[i];
  }
  HWND made = CreateWindowExW(0, kMainWindowClass, u"", style_, r[0], r[1], r[2], r[3], parent,
                              reinterpret_cast<HMENU>(static_cast<uintptr_t>(menuId_)), nullptr, this);
  if (title != nullptr && made != nullptr) SetTitle(title);
  if (topmost && made != nullptr) {
    SetWindowPos(made, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  if (made == nullptr || !IsWindow(made)) return false;
  if (frame_ != nullptr && frame_->controller != nullptr) frame_->controller->SetMainWindow(made);
  // The view is sized to the client area without the visible menu bar, the same area OnSize later
  // gives it.
  if (frame_ != nullptr && frame_->view != nullptr) {
    frame_->view->AttachWindow(made);
    RECT client{};
    GetClientRect(made, &client);
    LeaveOutMenuBar(made, &client);
    frame_->view->Resize(client.right - client.left, client.bottom - client.top);
  }
  return true;
}

void AppWindow::SetTitle(const WCHAR* title) {
  if (window_ != nullptr) SetWindowTextW(window_, title);
}

bool AppWindow::OpenFirstPage(const EncodedString& commandLine, bool minimised, bool forced) {
  const bool noBook = commandLine.IsEmpty();
  // An empty command line lets the view reopen the last document unless forced; a given address is
  // opened as UTF-16. Any failure once a view exists, in starting or opening, falls back to the
  // library address, and the result is true regardless.
  const bool reopen = noBook && !forced;
  AppFrameView* view = frame_ != nullptr ? frame_->view : nullptr;
  bool ok = view != nullptr && view->Start(!reopen, noBook);
  if (ok && !noBook) {
    EncodedString address;
    CopyWholeTextAsUtf16(commandLine, &address);
    ok = view->OpenAddress(address, nullptr);
  }
  if (!ok && view != nullptr) {
    EncodedString library;
    library.FromWide(u"oeb:library");
    view->OpenAddress(library, nullptr);
  }
  if (window_ != nullptr) {
    ShowWindow(window_, minimised ? SW_FORCEMINIMIZE : SW_SHOWNORMAL);
    UpdateWindow(window_);
  }
  // The controller is told the first page is shown only after the window is shown and updated.
  if (frame_ != nullptr && frame_->controller != nullptr) frame_->controller->FirstPageShown();
  return true;
}

void AppWindow::Show(bool show) {
  if (window_ != nullptr) ShowWindow(window_, show ? SW_SHOW : SW_HIDE);
}

void AppWindow::OnCreate() {
  // Media-change notifications are registered here and unregistered in OnClose.
  RegisterMediaChangeNotify(window_);
  CallSHFullScreen(window_, kShowShellParts);
  if (frame_ != nullptr && frame_->controller != nullptr) {
    frame_->controller->SetMainWindow(window_);
    frame_->controller->CreateBars();
  }
}

bool AppWindow::PutOffCloseWhileModal() {
  // True means the close was put off: the modal loops are told to end and WM_CLOSE is posted
  // again, to arrive once they have unwound.
  if (ModalLoopDepth() == 0 || window_ == nullptr) return false;
  // A box holding the user's typed work (an open note) ends with its OK
  // first, so that its caller keeps the work before the loops unwind.
  ApplicationController* controller = frame_ != nullptr ? frame_->controller : nullptr;
  ControllerScreens* screens = controller != nullptr ? controller->screens() : nullptr;
  if (screens != nullptr) screens->EndKeepingTypedWork();
  EndModalLoops();
  PostMessageW(window_, WM_CLOSE, 0, 0);
  return true;
}

void AppWindow::OnClose() {
  if (window_ != nullptr) UnregisterMediaChangeNotify(window_);
}

void AppWindow::OnKeyDown(uint32_t virtualKey) {
  if (frame_ == nullptr || frame_->view == nullptr) return;
  KeyState state;
  state.shift = KeyDown(VK_SHIFT);
  state.control = KeyDown(VK_CONTROL);
  // The modifiers and orientation are read at the moment of the key, the orientation kept to its
  // two low bits.
  state.orientation = static_cast<uint32_t>(GetScreenOrientation()) & 3;
  if (frame_->preferences != nullptr) {
    state.jogWheelFollowsLinks = frame_->preferences->jogWheelLinks != 0;
    state.actionKeyTogglesFullScreen = frame_->preferences->actionButtonTogglesFullScreen != 0;
  }
  UiCommand command;
  // A key for which no command is built goes nowhere.
  if (!BuildKeyDownCommand(virtualKey, state, &command)) return;
  const bool taken = frame_->view->KeyCommand(command);
  // The action key's command (full screen, when the Buttons option asks
  // for it) runs when no element took the key: the page's text takes it
  // only to follow its highlighted link.
  if (!taken && virtualKey == VK_RETURN && (command.kind & kCommandIsRecord) == 0 &&
      command.command != kNoCommand && frame_->controller != nullptr) {
    frame_->controller->ExecuteCommand(static_cast<CommandId>(command.command), false);
  }
}

void AppWindow::OnPaint() {
  // The first call only invalidates the whole window without BeginPaint, so the update region
  // stays and a second WM_PAINT paints everything.
  if (firstPaintPending_ != 0) {
    firstPaintPending_ = 0;
    InvalidateRect(window_, nullptr, TRUE);
    return;
  }
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window_, &paint);
  if (dc != nullptr && frame_ != nullptr && frame_->view != nullptr) frame_->view->Paint(dc, paint.rcPaint);
  EndPaint(window_, &paint);
}

void AppWindow::OnSize() {
  // Nothing is laid out unless Create asked for layout on resize.
  if (layoutOnResize_ == 0 || window_ == nullptr) return;
  RECT client{};
  GetClientRect(window_, &client);
  RECT panel{};
  // The input panel's height comes off the bottom first, so pages end above an open panel.
  if (GetInputPanelState(&panel)) client.bottom -= panel.bottom - panel.top;
  if (frame_ == nullptr) return;
  // The list pages leave room for the menu bar themselves.
  RECT page = client;
  LeaveOutMenuBar(window_, &page);
  // The pages get the area with the menu bar; the document view gets the smaller one.
  if (frame_->controller != nullptr) {
    frame_->controller->LayoutPages(client);
    frame_->controller->SetViewArea(page, false);
  }
  if (frame_->view != nullptr) {
    // Automatic scrolling is stopped before the view takes its new size.
    frame_->view->DisplayCommand(CommandId::kStopAutoScroll);
    frame_->view->Resize(page.right - page.left, page.bottom - page.top);
  }
  InvalidateRect(window_, nullptr, TRUE);
}

void AppWindow::OnMouseDown(POINT point) {
  if (frame_ != nullptr && frame_->view != nullptr) frame_->view->StylusEvent(WM_LBUTTONDOWN, point, true);
}

void AppWindow::OnMouseUp(POINT point) {
  if (frame_ != nullptr && frame_->view != nullptr) frame_->view->StylusEvent(WM_LBUTTONUP, point, false);
}

void AppWindow::OnMouseMove(bool leftDown, POINT point) {
  if (frame_ != nullptr && frame_->view != nullptr) frame_->view->StylusEvent(WM_MOUSEMOVE, point, leftDown);
}

void AppWindow::OnTimer(UINT_PTR id) {
  // The rescan timer fires once: it is killed first. Queued paths are reloaded only when the
  // card-eject option is on, but the queue is cleared and the saved cursor put back either way.
  if (id == kStorageRescanTimer) {
    KillTimer(window_, kStorageRescanTimer);
    const bool check = frame_ != nullptr && frame_->preferences != nullptr &&
                       frame_->preferences->checkBooksOnCardEject != 0;
    if (check && frame_->view != nullptr) {
      for (uint32_t i = 0; i < pendingPaths_.count; ++i) {
        EncodedString* path = nullptr;
        pendingPaths_.ReadAt(i, &path, 1);
        if (path != nullptr) frame_->view->Reload(*path, false);
      }
    }
    ClearMediaPaths();
    SetCursor(previousCursor_);
    previousCursor_ = nullptr;
    return;
  }
  // The display manager's automatic-scroll tick, else the controller's
  // timer table.
  if (frame_ != nullptr && frame_->view != nullptr && frame_->view->DisplayTimer(id)) return;
  if (frame_ != nullptr && frame_->controller != nullptr) {
    frame_->controller->timerTable()->Dispatch(static_cast<TimerId>(id));
  }
}

void AppWindow::QueueMediaPath(const EncodedString& path) {
  // On a failed allocation the path is dropped; on a failed Append the copy is deleted, so the
  // array owns every pointer it holds.
  auto* copy = new (std::nothrow) EncodedString;
  if (copy == nullptr) return;
  CopyWholeText(path, copy);
  if (pendingPaths_.Append(&copy) < 0) delete copy;
}

void AppWindow::ClearMediaPaths() {
  // Each queued path is owned by the array and deleted here, also from the destructor.
  for (uint32_t i = 0; i < pendingPaths_.count; ++i) {
    EncodedString* path = nullptr;
    pendingPaths_.ReadAt(i, &path, 1);
    delete path;
  }
  pendingPaths_.Clear();
}

void AppWindow::OnStorageNotification(LPARAM record) {
  // Records 0 and -4 are returned at once, without being freed.
  if (record == 0 || record == -4) return;
  auto* notification = reinterpret_cast<FILECHANGENOTIFY*>(record);
  StorageEventSink* loader = frame_ != nullptr ? frame_->loader : nullptr;
  if (loader != nullptr) {
    const auto* text = reinterpret_cast<const WCHAR*>(notification->fci.dwItem1);
    EncodedString folder;
    folder.FromWide(text != nullptr ? text : u"");
    folder.StripTrailingBackslash();
    folder.AppendChar('\\');
    folder.SelectAll();
    EncodedString display;
    const WCHAR* name = text != nullptr ? text : u"";
    // For an added drive the display name drops one leading backslash: \Card becomes Card.
    if (notification->fci.wEventId == kDriveAdded && name[0] == u'\\') ++name;
    display.FromWide(name);
    // Each call restarts the rescan timer, so events close together lead to one rescan; the cursor
    // in use before the first wait cursor is kept only once, for OnTimer to restore.
    const auto queueRescan = [&]() {
      SetTimer(window_, kStorageRescanTimer, kStorageRescanDelayMs, nullptr);
      HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
      if (previousCursor_ == nullptr) previousCursor_ = previous;
      QueueMediaPath(folder);
    };
    switch (notification->fci.wEventId) {
      case kMediaInserted:
        loader->CatalogueAdd(folder);
        // Handled at once: calling OnTimer directly reloads paths queued by earlier removals and
        // clears the queue; this folder itself is not queued.
        OnTimer(kStorageRescanTimer);
        break;
      case kMediaRemoved:
        loader->CatalogueRemove(folder);
        queueRescan();
        break;
      case kDriveRemoved:
        loader->CatalogueOpen(folder);
        queueRescan();
        break;
      case kDriveAdded:
        loader->CatalogueFind(folder, display);
        OnTimer(kStorageRescanTimer);
        break;
      default:
        break;
    }
  }
  // The notification is freed whether or not a loader exists.
  FreeChangeNotification(notification);
}
