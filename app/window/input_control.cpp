// InputControl: creation, the edit box's own procedure, showing and
// hiding, and the test of a child's change notification.
#include "app/window/input_control.h"

#include "app/window/key_records.h"
#include "platform/controls/edit.h"
#include "platform/gdi/gdi.h"
#include "platform/input/device_input.h"
#include "platform/input/virtual_keys.h"
#include "platform/text_drawing/text.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

constexpr DWORD kEditStyle = 0x50810080;      // child, visible, border, tab stop, automatic sideways scroll
constexpr DWORD kDropDownStyle = 0x50000003;  // child, visible, drop-down list
constexpr DWORD kStaticStyle = 0x50000000;    // child, visible
// Sent with EM_LIMITTEXT in Create, so an edit box holds at most 510 characters.
constexpr uint32_t kEditLimit = 510;
constexpr UINT kMouseWheel = 0x020A;
constexpr int kWheelDelta = 120;  // one notch of the wheel

// Reads the control that Create stores in an edit box's user data. It is null before Create stores
// it and after Destroy clears it, and then EditProcedure hands every message to the default
// procedure.
InputControl* ControlOf(HWND window) {
  return reinterpret_cast<InputControl*>(GetWindowLongPtrW(window, GWL_USERDATA));
}

// Create installs this procedure on edit boxes only. It answers the identity query, turns
// navigation keys and wheel turns into element codes for the sink, drops a few characters and
// passes everything else to the box's own procedure.
LRESULT EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  InputControl* control = ControlOf(window);
  if (control == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  InputCodeSink* sink = control->sink();
  switch (message) {
    case kInputControlQuery:
      return static_cast<LRESULT>(kInputControlIdentity);
    case WM_KEYDOWN: {
      DWORD start = 0, end = 0;
      // The selection's start and end come straight from the box's own procedure; the start serves
      // as the caret for EditBoxKeyCode.
      control->CallPrevious(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      const uint32_t length = static_cast<uint32_t>(GetWindowTextLengthW(window));
      ElementKeyCode code = ElementKeyCode::kNone;
      const bool shift = GetKeyState(VK_SHIFT) < 0;
      // Keys with no code go on to the box, which moves its caret or edits. Left with the caret at
      // 3 is one of these; Left at 0 becomes a code instead.
      if (!EditBoxKeyCode(static_cast<uint32_t>(wParam), shift, start, length, start == end, &code)) break;
      if (sink != nullptr) {
        const bool taken = sink->OnInputCode(code, CommandId::kNone);
        // Enter that no element takes runs the command of full screen.
        if (code == ElementKeyCode::kActivate && !taken) {
          sink->OnInputCode(ElementKeyCode::kRunCommand, CommandId::kToggleFullScreen);
        }
      }
      return 0;
    }
    case WM_CHAR:
      // The characters made from Tab, Enter and Escape would otherwise reach the box, although
      // their key-downs have already been turned into codes.
      if (EditBoxSwallowsChar(static_cast<uint32_t>(wParam))) return 0;
      break;
    case kMouseWheel: {
      // A code a notch: a fast turn arrives as one message of several
      // notches; less than a notch still counts as one.
      const int turn = static_cast<int16_t>(wParam >> 16);
      // With a turn of 360, three codes go away from the user; -240 gives two toward the user; 60,
      // and also 0, gives one away.
      int notches = turn / kWheelDelta != 0 ? turn / kWheelDelta : (turn < 0 ? -1 : 1);
      const ElementKeyCode code = notches < 0 ? ElementKeyCode::kWheelTowardUser : ElementKeyCode::kWheelAwayFromUser;
      if (notches < 0) notches = -notches;
      for (int i = 0; i < notches; ++i) {
        // A code may take the element away (out of its message it goes
        // back), and the edit box with it: the rest of the turn is dropped.
        if (i > 0 && (!IsWindow(window) || ControlOf(window) != control)) break;
        if (control->sink() == nullptr) break;
        control->sink()->OnInputCode(code, CommandId::kNone);
      }
      return 0;
    }
    default:
      break;
  }
  return control->CallPrevious(window, message, wParam, lParam);
}

}  // namespace

LRESULT InputControl::CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return previous_ != nullptr ? CallWindowProcW(previous_, window, message, wParam, lParam)
                              : DefWindowProcW(window, message, wParam, lParam);
}

// The context is reset first, so a refused type or a failed creation leaves it unbound. An unknown
// type returns before any member is written.
bool InputControl::Create(HWND parent, InputCodeSink* sink, uint16_t id, int type, const int32_t rect[4],
                          void* data) {
  context_.Init();
  const WCHAR* className = nullptr;
  DWORD style = 0;
  switch (type) {
    case kEdit: className = u"EDIT"; style = kEditStyle; break;
    case kDropDownList: className = u"COMBOBOX"; style = kDropDownStyle; break;
    case kStatic: className = u"STATIC"; style = kStaticStyle; break;
    default: return false;
  }
  sink_ = sink;
  data_ = data;
  id_ = id;
  for (int i = 0; i < 4; ++i) rect_[i] = rect[i];
  // The id travels as the menu handle, as a child window's id does, and comes back in the
  // control's WM_COMMAND notifications.
  window_ = CreateWindowExW(0, className, u"", style, rect[0], rect[1], rect[2], rect[3], parent,
                            reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
  if (window_ == nullptr) return false;
  context_.Attach(this, window_);
  if (type == kEdit) {
    // User data is stored before the procedure is swapped, so the first message EditProcedure sees
    // already finds its control.
    SetWindowLongPtrW(window_, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProcedure)));
    SendMessageW(window_, EM_LIMITTEXT, kEditLimit, 0);
  }
  // Focused once it answers as an input control, so that the window losing
  // the focus to it knows it for the page's own field.
  SetFocus(window_);
  return true;
}

void InputControl::SetTextCaretAtEnd(const WCHAR* text) {
  if (window_ == nullptr) return;
  SetWindowTextW(window_, text != nullptr ? text : u"");
  const int length = GetWindowTextLengthW(window_);
  // Putting both ends at the length places the caret after the last character with nothing
  // selected: for abc, the selection is (3, 3).
  SendMessageW(window_, EM_SETSEL, static_cast<WPARAM>(length), length);
}

bool InputControl::GetText(EncodedString* out) const {
  out->Clear();
  if (window_ == nullptr) return false;
  const int length = GetWindowTextLengthW(window_);
  if (length <= 0) {
    out->FromWide(u"");
    return true;
  }
  out->FromWide(u"");
  // Room is the length plus the terminator that GetWindowTextW writes. For abc that is 4
  // characters, or 8 bytes, and the 3 copied characters then go in as 6 bytes of UTF-16.
  if (!out->ReserveChars(static_cast<uint32_t>(length) + 1)) return false;
  WCHAR* chars = reinterpret_cast<WCHAR*>(out->LockRegion(0, static_cast<uint32_t>(length + 1) * 2));
  if (chars == nullptr) return false;
  const int copied = GetWindowTextW(window_, chars, length + 1);
  out->AssignRaw(chars, static_cast<uint32_t>(copied) * 2, EncodedString::kUnitUtf16, 65002);
  out->SelectAll();
  return true;
}

// Hiding keeps the window alive. Redraw stops first so the moves paint nothing, focus goes to the
// parent, and the box is disabled and parked at (-1000, -1000) at its own size. Showing undoes
// these in reverse order and moves the box back to rect_.
void InputControl::Show(bool show) {
  if (window_ == nullptr) return;
  if (show) {
    MoveWindow(window_, rect_[0], rect_[1], rect_[2], rect_[3], FALSE);
    InvalidateRect(window_, nullptr, TRUE);
    EnableWindow(window_, TRUE);
    SetFocus(window_);
    SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
    return;
  }
  SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
  SetFocus(GetParent(window_));
  EnableWindow(window_, FALSE);
  MoveWindow(window_, -1000, -1000, rect_[2], rect_[3], FALSE);
}

bool InputControl::SetFontFromList(const FontTable& fonts, uint8_t index) {
  if (window_ == nullptr) return false;
  if (font_ != nullptr) {
    // The font is taken off the box before it is deleted, so the box never holds a deleted font.
    // If a step below fails, the box is left with no font of its own.
    SendMessageW(window_, WM_SETFONT, 0, FALSE);
    DeleteObject(font_);
    font_ = nullptr;
  }
  FontTableEntry entry;
  if (!fonts.GetEntry(index, &entry) || entry.name == nullptr) return false;
  LOGFONTW description{};
  // A negative height asks for that character height: a box 24 high gets characters 20 high.
  description.lfHeight = -(rect_[3] - 4);  // a character height
  description.lfWeight = 400;
  // At most 31 units of the face name are copied, so the zeroed description keeps its terminator.
  const uint32_t units = entry.nameLength < LF_FACESIZE - 1 ? entry.nameLength : LF_FACESIZE - 1;
  for (uint32_t i = 0; i < units; ++i) description.lfFaceName[i] = entry.name[i];
  font_ = CreateFontIndirectW(&description);
  if (font_ == nullptr) return false;
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  return true;
}

void InputControl::Destroy() {
  // The destructor also calls this. A second call finds the window and the font null and only
  // resets the context again.
  context_.Init();
  if (font_ != nullptr) DeleteObject(font_);
  font_ = nullptr;
  if (window_ != nullptr && IsWindow(window_)) {
    // The edit box's own procedure comes back first: its destruction frees
    // what it keeps.
    if (previous_ != nullptr) SetWindowLongPtrW(window_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    previous_ = nullptr;
    // With the user data zero, ControlOf finds no control for this window.
    SetWindowLongPtrW(window_, GWL_USERDATA, 0);
    DestroyWindow(window_);
  }
  window_ = nullptr;
}

bool IsInputControlWindow(HWND window) {
  // Null and dead handles are refused before the query is sent. A box running EditProcedure
  // answers the query with the identity.
  return window != nullptr && IsWindow(window) &&
         static_cast<uintptr_t>(SendMessageW(window, kInputControlQuery, 0, 0)) == kInputControlIdentity;
}

bool IsInputControlNotification(WPARAM wParam, HWND control, InputCodeSink* sink) {
  if (!IsInputControlWindow(control)) return false;
  InputControl* input = ControlOf(control);
  // The control must point back to this same window, so a window whose user data holds some other
  // value is refused.
  if (input == nullptr || input->window() != control) return false;
  // The notification code is the high word of wParam. Any other notification from the box returns
  // false, for the caller to handle; the result is true even when there is no sink.
  if (((wParam >> 16) & 0xFFFF) != EN_CHANGE) return false;
  if (sink != nullptr) sink->OnInputCode(ElementKeyCode::kTypedCharacter, CommandId::kNone);
  return true;
}
