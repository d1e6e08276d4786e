// MainWindowProc: every message of the main window, and the registration
// of its class.
#include "app/buttons/hardware_buttons.h"
#include "app/controller/application_controller.h"
#include "app/preferences/preferences.h"
#include "app/window/app_window.h"
#include "app/window/input_control.h"
#include "app/window/key_records.h"
#include "app/window/private_messages.h"
#include "foundation/language/string_ids.h"
#include "layout/drawing/command_identifiers.h"
#include "platform/input/virtual_keys.h"
#include "platform/controls/cursor.h"
#include "platform/controls/notifications.h"
#include "platform/core/last_error.h"
#include "platform/input_panel/input_panel.h"
#include "platform/resources/resources.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/timers.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

// Alternates with every WM_HOTKEY: a press delivers two, and only the
// first of each pair acts.
uint8_t g_hotKeyToggle = 0;

constexpr DWORD kErrorClassAlreadyExists = 1410;

// Key messages (WM_KEYDOWN to WM_SYSDEADCHAR) and the stylus's button
// messages (WM_LBUTTONDOWN to WM_MOUSEWHEEL; a bare move is not input).
bool IsUserInput(UINT message) {
  return (message >= 0x100 && message <= 0x108) || (message >= 0x201 && message <= 0x20A);
}

AppWindow* WrapperOf(HWND window) {
  return reinterpret_cast<AppWindow*>(GetWindowLongPtrW(window, GWL_USERDATA));
}

POINT PointOf(LPARAM lParam) {
  POINT p;
  p.x = static_cast<int16_t>(lParam & 0xFFFF);
  p.y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
  return p;
}

// A change in an input control reaches the view as a typed character.
class ViewInputCodes final : public InputCodeSink {
 public:
  explicit ViewInputCodes(AppFrameView* view) : view_(view) {}
  bool OnInputCode(ElementKeyCode code, CommandId command) override {
    if (view_ == nullptr) return false;
    UiCommand record;
    record.value = ToUint(code);
    record.command = ToUint(command);
    view_->KeyCommand(record);
    return true;
  }

 private:
  AppFrameView* view_;
};

void Execute(AppFrame* frame, CommandId command) {
  if (frame != nullptr && frame->controller != nullptr) frame->controller->ExecuteCommand(command, false);
}

// Whether the window taking the activation leaves the reader in use: a
// modeless window the main window owns (the Find bar docked over the page)
// while the main window stays enabled. A modal dialog or box disables its
// owner before it takes the activation, and another program's window is
// not named at all.
bool ActivationStaysWithReader(HWND window, LPARAM lParam) {
  HWND taking = reinterpret_cast<HWND>(lParam);
  return taking != nullptr && IsWindow(taking) && IsWindowEnabled(window) && GetWindow(taking, GW_OWNER) == window;
}

LRESULT OnActivate(HWND window, AppWindow* wrapper, WPARAM wParam, LPARAM lParam) {
  AppFrame* frame = wrapper->frame();
  if (frame == nullptr) return 0;
  const bool active = (wParam & 0xFFFF) != WA_INACTIVE && ((wParam >> 16) & 0xFFFF) == 0;
  if (active) {
    if (frame->preferences != nullptr) RegisterHardwareButtons(window, *frame->preferences, true);
    return 0;
  }
  if (frame->view != nullptr) frame->view->SaveViewState();
  // The hardware buttons stay with the reader while the Find bar is in use
  // (the reader still shows and pages its book); they go back to the shell
  // when the reader is left or a modal window takes over.
  if (!ActivationStaysWithReader(window, lParam)) UnregisterHardwareButtons(window);
  if (frame->view != nullptr) {
    frame->view->NotifyChildren(0);
    frame->view->DisplayCommand(CommandId::kStopAutoScrollAndReturn);
  }
  if (frame->controller != nullptr && frame->controller->IsFullScreen() && lParam == 0) {
    frame->controller->ToggleFullScreen(true, false);
    return DefWindowProcW(window, WM_ACTIVATE, wParam, 0);
  }
  return 0;
}

void OnClose(HWND window, AppWindow* wrapper) {
  KillTimer(window, kStorageRescanTimer);
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  wrapper->OnClose();
  wrapper->set_window(nullptr);
  // The user data goes first: children destroyed from here on may still
  // notify this window, and must find no wrapper.
  SetWindowLongPtrW(window, GWL_USERDATA, 0);
  delete wrapper;
  DestroyWindow(window);
}

}  // namespace

void ClearHotKeyToggle() { g_hotKeyToggle = 0; }

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  AppWindow* wrapper = WrapperOf(window);
  if (wrapper == nullptr) {
    if (message == WM_CREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      wrapper = create != nullptr ? static_cast<AppWindow*>(create->lpCreateParams) : nullptr;
      if (wrapper != nullptr) {
        wrapper->set_window(window);
        SetWindowLongPtrW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(wrapper));
        wrapper->OnCreate();
      }
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
  AppFrame* frame = wrapper->frame();
  // A freed frame record: nothing of the frame may be touched any more.
  if (frame == nullptr && message != WM_CLOSE) return DefWindowProcW(window, message, wParam, lParam);
  ApplicationController* controller = frame != nullptr ? frame->controller : nullptr;
  AppFrameView* view = frame != nullptr ? frame->view : nullptr;

  // Any key or stylus input while the page is read aloud only stops the
  // voice.
  if (view != nullptr && IsUserInput(message) && view->IsSpeaking()) {
    view->StopSpeech();
    return 1;
  }

  switch (message) {
    case WM_SIZE:
      wrapper->OnSize();
      // The docked dialogs follow a turned display.
      if (controller != nullptr) controller->OnDisplayChanged();
      break;
    case WM_SETTINGCHANGE:
      // The input panel came up or went down: lay out again above it. The
      // docked dialogs dock again after that: the same notice may have
      // reached them first, while the view area still stood where the
      // panel had been.
      if (wParam == SPI_SETSIPINFO) {
        wrapper->OnSize();
        if (controller != nullptr) controller->OnDisplayChanged();
      }
      break;
    case WM_ACTIVATE:
      return OnActivate(window, wrapper, wParam, lParam);
    case WM_SETFOCUS:
      // The page element that had the focus gets it back, unless a list
      // page takes it.
      if ((controller == nullptr || !controller->FocusActivePage()) && view != nullptr) view->RestoreFocus();
      return 0;
    case WM_KILLFOCUS:
      // Set aside while another window (a message box) has the focus, so
      // that no page element keeps a caret behind it. A page's own input
      // control is no other window: its element keeps the focus and hears
      // the control's codes.
      if (view != nullptr && !IsInputControlWindow(reinterpret_cast<HWND>(wParam))) view->SaveAndClearFocus();
      return 0;
    case WM_NOTIFY: {
      LRESULT out = 0;
      if (controller != nullptr && controller->OnNotify(reinterpret_cast<const NMHDR*>(lParam), &out)) return out;
      break;
    }
    case WM_PAINT:
      wrapper->OnPaint();
      return 1;
    case WM_CLOSE:
      if (wrapper->PutOffCloseWhileModal()) return 0;
      // An edit still open (a mark's note edited in place on the
      // annotations page) ends as its focus leaving ends it, kept, while
      // the page and the view it writes to still live.
      SetFocus(nullptr);
      // Tips still open go before the window's surface.
      if (controller != nullptr) controller->CloseMessagePopups();
      OnClose(window, wrapper);
      return 0;
    case WM_KEYDOWN:
      wrapper->OnKeyDown(static_cast<uint32_t>(wParam));
      return 0;
    case WM_KEYUP: {
      if ((lParam & (1 << 30)) == 0) break;
      uint32_t command = 0;
      if (frame->preferences != nullptr &&
          CommandForButton(static_cast<uint8_t>(wParam), *frame->preferences, &command)) {
        // The action table's command, held as a plain number.
        if (frame->controller != nullptr) frame->controller->ExecuteCommand(static_cast<CommandId>(command), false);
      }
      return 0;
    }
    case WM_CHAR: {
      const uint32_t ch = static_cast<uint32_t>(wParam);
      if (ch < 33 || view == nullptr) break;
      uint32_t command = 0;
      if (frame->preferences != nullptr && ch <= 0xFF &&
          CommandForButton(static_cast<uint8_t>(ch), *frame->preferences, &command)) {
        break;
      }
      const uint32_t action = frame->preferences != nullptr ? frame->preferences->defaultSelectionAction : 0;
      view->KeyCommand(BuildKeypadCommand(ch, action));
      break;
    }
    case WM_COMMAND: {
      LRESULT out = 0;
      if (controller != nullptr && controller->OnCommand(wParam, lParam, &out)) return out;
      ViewInputCodes codes(view);
      if (IsInputControlNotification(wParam, reinterpret_cast<HWND>(lParam), &codes)) return 1;
      if (wrapper->OnCommand(static_cast<uint32_t>(wParam & 0xFFFF), reinterpret_cast<HWND>(lParam))) return 1;
      break;
    }
    case WM_TIMER:
      wrapper->OnTimer(static_cast<UINT_PTR>(wParam));
      break;
    case WM_INITMENUPOPUP:
      if (controller != nullptr) controller->DismissTransientUi(false);
      if (controller != nullptr) controller->OnMenuOpening(reinterpret_cast<HMENU>(wParam));
      if (view != nullptr) view->DisplayCommand(CommandId::kStopAutoScrollAndReturn);
      return 0;
    case WM_MOUSEMOVE:
      if (view == nullptr || !view->AutoScrolling()) wrapper->OnMouseMove((wParam & 1) != 0, PointOf(lParam));
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (view == nullptr || !view->AutoScrolling()) wrapper->OnMouseDown(PointOf(lParam));
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // A tap while automatic scrolling runs only stops it.
      if (view != nullptr && view->AutoScrolling()) {
        view->DisplayCommand(CommandId::kStopAutoScrollAndReturn);
      } else {
        wrapper->OnMouseUp(PointOf(lParam));
      }
      break;
    case WM_CAPTURECHANGED:
      // Taken by another window or by none (a modal box disabled this one
      // in the middle of a stroke): the page's element that held the
      // stylus lets go, or it would take every later tap wherever it fell.
      if (reinterpret_cast<HWND>(lParam) != window && view != nullptr) view->StylusCaptureLost();
      break;
    case WM_HOTKEY: {
      g_hotKeyToggle ^= 1;
      if (g_hotKeyToggle == 0) return 1;
      const uint32_t key = static_cast<uint32_t>((lParam >> 16) & 0xFFFF);
      if (key == VK_ESCAPE) {
        Execute(frame, CommandId::kBack);
      } else if ((key == VK_F1 || key == VK_F2) && controller != nullptr) {
        controller->ToggleFullScreen(true, true);
      }
      break;
    }
    case ToUint(PrivateMessage::kToggle0):
    case ToUint(PrivateMessage::kToggle1):
      wrapper->OnPrivateToggle(message - ToUint(PrivateMessage::kToggle0));
      return 1;
    case ToUint(PrivateMessage::kRepaintThenAutoscroll):
      SendMessageW(window, WM_PAINT, 0, 0);
      PostMessageW(window, ToUint(PrivateMessage::kToggleAutoscroll), 0, 0);
      return 1;
    case ToUint(PrivateMessage::kToggleAutoscroll):
      if (view != nullptr) {
        view->DisplayCommand(view->AutoScrolling() ? CommandId::kStopAutoScrollAndReturn : CommandId::kStartAutoScroll);
      }
      return 1;
    case ToUint(PrivateMessage::kReadAloudFromStart):
      Execute(frame, CommandId::kReadAloudFromStart);
      return 1;
    case ToUint(PrivateMessage::kSpeechUnitSpoken):
      if (view != nullptr) view->OnSpeechUnit();
      return 1;
    case ToUint(PrivateMessage::kShowCardWait):
      // The wait message of a card scan ("Please wait while loading from
      // memory card"), and its end.
      if (controller != nullptr) controller->ShowWaitMessage(kStringLoadingFromCard);
      return 1;
    case ToUint(PrivateMessage::kCloseCardWait):
      if (controller != nullptr) controller->CloseWaitMessage();
      return 1;
    case ToUint(PrivateMessage::kNothing):
      return 2;
    case ToUint(PrivateMessage::kStorageChanged):
      wrapper->OnStorageNotification(lParam);
      break;
    case kArmPendingCommandsMessage:
      if (controller != nullptr) controller->ArmPendingCommands();
      return 1;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterMainWindowClass(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainWindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kProgramIconId));
  wc.lpszClassName = kMainWindowClass;
  if (RegisterClassW(&wc) != 0) return true;
  return GetLastError() == kErrorClassAlreadyExists;
}
