// ReaderApplication: single instance, start, the message loop and the
// order of shut-down.
#include "app/startup/reader_application.h"

#include <new>
#include <string>

#include "app/controller/application_controller.h"
#include "app/environment/app_environment.h"
#include "app/startup/command_line.h"
#include "platform/controls/button.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/edit.h"
#include "platform/controls/static_control.h"
#include "platform/dialogs/dialogs.h"
#include "platform/input/virtual_keys.h"
#include "platform/launch/launch.h"
#include "platform/threads/threads.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

constexpr uint32_t kWindowGonePollMs = 20;

bool IsClass(HWND window, const char16_t* name) {
  WCHAR buffer[16] = {};
  return GetClassNameW(window, buffer, 16) > 0 && std::u16string(buffer) == name;
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)); }

// The dialog a control lies in (its parents up to the first dialog), or
// null when the window is no control of a dialog.
HWND DialogOf(HWND window) {
  for (HWND w = window; w != nullptr && (StyleOf(w) & WS_CHILD) != 0;) {
    w = GetParent(w);
    if (w != nullptr && IsClass(w, WC_DIALOGW)) return w;
  }
  return nullptr;
}

// Whether Enter on `control` is the dialog's: a one-line edit (the Find
// bar's search text: Enter searches), a push button or a clickable label
// (Enter pushes it, as Space does).
bool EnterIsTheDialogs(HWND control) {
  if (IsClass(control, WC_EDITW)) return (StyleOf(control) & ES_MULTILINE) == 0;
  if (IsClass(control, WC_BUTTONW)) {
    const DWORD type = StyleOf(control) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
  }
  return IsClass(control, WC_STATICW) && (StyleOf(control) & SS_NOTIFY) != 0;
}

// The keys of a docked, modeless dialog (the Find bar, Go to page) are the
// dialog's as in a modal one: Tab and Shift+Tab go round its controls,
// Escape presses its Cancel (the bar closes), and Enter in the search text
// presses OK (a search) or on a button or clickable label pushes it. A
// search is started, its options reached and the bar put away by the
// keyboard alone. Other keys, and Enter on any other control (a track bar,
// where the device's action button is Enter too), go their usual way.
bool KeyForModelessDialog(MSG* message) {
  if (message->message != WM_KEYDOWN) return false;
  const WPARAM key = message->wParam;
  if (key != VK_RETURN && key != VK_ESCAPE && key != VK_TAB) return false;
  if (key == VK_RETURN && !EnterIsTheDialogs(message->hwnd)) return false;
  HWND dialog = DialogOf(message->hwnd);
  if (dialog == nullptr) return false;
  const bool escape = key == VK_ESCAPE;
  if (IsDialogMessageW(dialog, message) == FALSE) return false;
  // The input panel shown for the search text goes with the bar, as after
  // the bar's own Close.
  if (escape && !IsWindowVisible(dialog)) ShowInputPanel(false);
  return true;
}

bool WaitForWindowGone(HWND window, uint32_t limitMs) {
  for (uint32_t waited = 0; IsWindow(window); waited += kWindowGonePollMs) {
    if (waited >= limitMs) return false;
    Sleep(kWindowGonePollMs);
  }
  return true;
}

}  // namespace

ReaderApplication::ReaderApplication(FrameWindowSet* windowSet) : windowSet_(windowSet) {}

ReaderApplication::~ReaderApplication() {
  if (windowSet_ != nullptr) {
    windowSet_->Close();
    delete windowSet_;
  }
  PostQuitMessage(0);
}

bool ReaderApplication::Init(bool noParent) {
  if (windowSet_ == nullptr || !windowSet_->Open(noParent)) return false;
  if (!windowSet_->CreateLoader()) return false;
  set_frame(windowSet_->MainFrame());
  if (frame() == nullptr) return false;
  if (frame()->controller != nullptr) frame()->controller->SetCommandListener(this);
  windowSet_->InstallEventSink(this, 0);
  set_style(WS_VISIBLE);
  return RegisterMainWindowClass(instance_);
}

int ReaderApplication::Run(HINSTANCE instance, const EncodedString& commandLine, HWND parent) {
  instance_ = instance;
  EncodedString line;
  line.Assign(commandLine);
  line.SelectAll();
  HWND running = FindWindowW(kMainWindowClass, nullptr);
  if (running != nullptr) {
    if (line.IsEmpty()) {
      SetForegroundWindow(running);
      return kRunOtherInstanceShown;
    }
    // The running instance saves and closes before this one goes on; one
    // that does not answer in time keeps the settings file to itself.
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(running, WM_CLOSE, 0, 0, SMTO_NORMAL, kCloseRunningInstanceTimeoutMs, &answer) == 0) {
      return kRunFailed;
    }
    // An instance that was showing a message puts its close off until its
    // modal loops have ended: it has closed once its window is gone.
    if (!WaitForWindowGone(running, kCloseRunningInstanceTimeoutMs)) return kRunFailed;
  }
  switch (MatchStartSwitch(line)) {
    case StartSwitch::kQuit:
      return kRunQuitHandled;
    case StartSwitch::kRestart:
      line.Clear();
      break;
    case StartSwitch::kNone:
      break;
  }
  if (!Init(true)) return kRunFailed;
  if (!Create(nullptr, u"Corvelline Reader", true, false, parent)) return kRunFailed;
  OpenFirstPage(line, false, false);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (KeyForModelessDialog(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return kRunEnded;
}

void ReaderApplication::OnClose() {
  AppWindow::OnClose();
  // The frame is gone before anything of it is destroyed, so that
  // children notifying the window meanwhile find none.
  set_frame(nullptr);
  if (windowSet_ != nullptr) {
    windowSet_->DestroyMainFrame();
    windowSet_->Close();
    delete windowSet_;
    windowSet_ = nullptr;
  }
}

void ReaderApplication::AfterCommand(uint32_t command) {
  if (command == 112) RefreshAudioBar();
}

void ReaderApplication::RefreshAudioBar() {
  if (frame() == nullptr || frame()->controller == nullptr) return;
  frame()->controller->audioBar().Refresh();
}

void ReaderApplication::SaveCurrentReadingState() {
  if (frame() == nullptr || frame()->controller == nullptr) return;
  AppFrameView* view = frame()->controller->GetDocumentView();
  if (view != nullptr) view->SaveViewState();
}

intptr_t ReaderApplication::AskValue(BrowserView*, int32_t, int32_t value) {
  if (value == 112) RefreshAudioBar();
  return 0;
}

int ReaderMain(HINSTANCE instance, FrameWindowSet* (*makeWindowSet)(), int* lastResult) {
  EncodedString line;
  ReadCommandLine(GetCommandLineW(), &line);
  FrameWindowSet* set = makeWindowSet != nullptr ? makeWindowSet() : nullptr;
  auto* application = new (std::nothrow) ReaderApplication(set);
  if (application == nullptr) {
    delete set;
    if (lastResult != nullptr) *lastResult = kRunFailed;
    return 0;
  }
  const int result = application->Run(instance, line, nullptr);
  if (lastResult != nullptr) *lastResult = result;
  // A loop that ended normally has already deleted the application.
  if (result != kRunEnded) delete application;
  return 0;
}
