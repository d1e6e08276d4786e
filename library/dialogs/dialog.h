// Dialog: a modal or modeless dialog made from a dialog resource. One shared
// procedure (DialogProc) turns the window's messages into calls of the
// virtual operations below, so that a concrete dialog overrides only what it
// needs. Around a run the framework keeps the main window's title (the
// whole of it), leaves full screen when both the preference and the caller
// ask, gives the dialog an empty soft-key bar, and shows or hides the input
// panel as edit controls gain and lose the focus.
//
// The framework keeps the one dialog window that has the focus role
// (`ActiveDialogWindow`) and the one before it; FocusActiveDialog hands the
// focus back to it. UI thread only.
#pragma once

#include <cstdint>

#include "library/bars/soft_key_bar.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/types/window_handle.h"

class ApplicationController;
struct NMHDR;

// The dialog window with the focus role now, and the one before it.
HWND ActiveDialogWindow();
HWND PreviousDialogWindow();
// Enables, raises, activates and focuses the active dialog when it lives.
void FocusActiveDialog();
// The program is closing: the active dialog, when it holds the user's typed
// work (Dialog::KeepsWorkOnClose), ends as its OK would.
void EndActiveDialogKeepingWork();
// A control's rectangle in its dialog's client coordinates.
RECT ClientRectOf(HWND dialog, HWND control);

// The title control every dialog and page of the system writes its title
// into.
constexpr int kDialogTitleControl = 1091;
// The Menu command that closes a dialog through OnOK, and its Cancel.
constexpr uint32_t kDialogOkCommand = 40177;
constexpr uint32_t kDialogCancelCommand = 40178;

class Dialog {
 public:
  Dialog() = default;
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Modal: the value the dialog ended with (1 OK, 0 Cancel). Modeless:
  // true, the window staying open.
  virtual INT_PTR Run(HWND parent, ApplicationController* controller, bool leaveFullScreen);
  virtual void OnInitDialog() {}
  virtual void OnSettingChange() {}
  virtual void OnSetFocus() {}
  virtual void OnKey(uint32_t virtualKey) { (void)virtualKey; }
  // False keeps the dialog (or the sheet) open.
  virtual bool OnOK() { return true; }
  // True for a dialog whose text is the user's own work: a close of the
  // program (WM_CLOSE) ends it through OnOK instead of as a cancel.
  virtual bool KeepsWorkOnClose() const { return false; }
  virtual void OnDrawItem(WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    (void)lParam;
  }
  // Every WM_COMMAND, before the framework's own handling.
  virtual void OnCommand(WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    (void)lParam;
  }
  virtual void OnEndLabelEdit(WPARAM wParam, const NMHDR* notification) {
    (void)wParam;
    (void)notification;
  }
  virtual void OnPaint(HDC dc) { (void)dc; }
  virtual void OnSize(const RECT& client) { (void)client; }
  virtual void OnHScroll(WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    (void)lParam;
  }
  virtual void OnDeltaPos(const NMHDR* notification) { (void)notification; }
  virtual void OnKeyUp(WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    (void)lParam;
  }
  virtual void OnKeyDown(WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    (void)lParam;
  }
  virtual void OnMouse(int32_t x, int32_t y, bool isUp) {
    (void)x;
    (void)y;
    (void)isUp;
  }
  virtual void OnItemChanged(const NMHDR* notification) { (void)notification; }
  // True answers the white brush for the control, or the brush that
  // StaticBackground gives for it.
  virtual bool OnCtlColorStatic(HDC dc, HWND control) {
    (void)dc;
    (void)control;
    return false;
  }
  // The brush a static control of the dialog is filled with when
  // OnCtlColorStatic took it (owned by the dialog); null for white.
  virtual HBRUSH StaticBackground(HWND control) {
    (void)control;
    return nullptr;
  }
  virtual void OnEditUpdate(uint32_t controlId) { (void)controlId; }

  // The shared procedure of every dialog of the system.
  static INT_PTR DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static void ShowInputPanel(bool show);

  // ---- Controls, by identifier.
  HWND GetControl(int id) const;
  void SetControlFont(HFONT font, int id);
  // Appends to a combo box's list; -1 (nothing added) for an empty text.
  LRESULT AddComboText(int id, const WCHAR* text);
  LRESULT GetComboCount(int id) const;
  LRESULT GetComboSelection(int id) const;
  void SetComboSelection(int id, int index);
  LRESULT GetComboText(int id, int index, WCHAR* buffer) const;
  LRESULT GetComboTextLength(int id, int index) const;
  void SetControlText(int id, const WCHAR* text);
  // Reads the text into the caller's 50 characters; true when empty.
  bool IsControlEmpty(int id, WCHAR* buffer) const;
  void SetControlNumber(int id, uint32_t value);
  int32_t GetControlNumber(int id) const;
  bool IsChecked(int id) const;
  void SetChecked(int id, bool on);
  void EnableControl(int id, bool on);
  void ShowControl(int id, bool on);
  void MakeMultiline(int id);
  void InvalidateControl(int id);

  HWND window() const { return window_; }
  HWND parent() const { return parent_; }
  SoftKeyBar& bar() { return bar_; }

 protected:
  // Closes the dialog with the result (modeless: destroys its window).
  void Close(INT_PTR result);
  // Whether a run or a close touches the active and previous windows.
  bool TakesFocusRole() const { return !(modeless_ != 0 && keepBar_ != 0); }

  uint32_t titleId_ = 0;
  SoftKeyBar bar_;
  uint32_t resourceId_ = 0;
  HFONT titleFont_ = nullptr;
  HWND window_ = nullptr;
  HWND parent_ = nullptr;
  uint8_t keepBar_ = 0;
  uint8_t modeless_ = 0;
  uint8_t editNotifications_ = 1;

  friend class PropertySheet;
  friend class PropertyPage;
};

// Makes `window` the active dialog window (the former one the previous).
void MakeActiveDialogWindow(HWND window);
// Exchanges the active and the previous dialog windows.
void SwapActiveDialogWindows();
// After a sheet: the previous window is the former active one, none is
// active.
void RetireActiveDialogWindow();
