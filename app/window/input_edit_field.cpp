// The edit field of a page element over an InputControl (see
// input_edit_field.h).
#include "app/window/input_edit_field.h"

#include <new>

#include "layout/drawing/drawing_surface.h"
#include "layout/elements/command_event.h"
#include "platform/memory/allocator.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/messages.h"

// Destroying the control puts the edit box's own procedure back and deletes its font.
InputEditField::~InputEditField() { control_.Destroy(); }

bool InputEditField::Create(uint16_t id, const Rect& rect) {
  if (surface_ == nullptr || surface_->Window() == nullptr) return false;
  const int32_t box[4] = {rect.x, rect.y, rect.width, rect.height};
  // The field passes itself as the sink, so the box's keys come back to OnInputCode.
  return control_.Create(surface_->Window(), this, id, InputControl::kEdit, box, nullptr);
}

void InputEditField::Place(const Rect& rect) {
  if (control_.window() == nullptr) return;
  MoveWindow(control_.window(), rect.x, rect.y, rect.width, rect.height, TRUE);
}

void InputEditField::Show(bool show) { control_.Show(show); }

bool InputEditField::GetText(SharedWideString* out) {
  out->Clear();
  EncodedString text;
  if (!control_.GetText(&text)) return false;
  return out->AssignEncodedString(text);
}

void InputEditField::SetTextCaretAtEnd(const SharedWideString& text) {
  WCHAR* chars = text.Duplicate(true);
  // If the copy fails, the box is cleared. The copy is freed once the box holds the text.
  control_.SetTextCaretAtEnd(chars != nullptr ? chars : u"");
  if (chars != nullptr) DeviceFree(chars);
}

bool InputEditField::SetFontFromList(uint8_t index) {
  const FontTable* fonts = surface_ != nullptr ? surface_->Fonts() : nullptr;
  return fonts != nullptr && control_.SetFontFromList(*fonts, index);
}

bool InputEditField::OnInputCode(ElementKeyCode code, CommandId command) {
  if (surface_ == nullptr) return false;
  CommandEvent event;
  // The code rides in command and the command id in lParam of a WM_KEYDOWN event. The surface's
  // answer tells EditProcedure whether Enter still runs the full-screen command.
  event.message = WM_KEYDOWN;
  event.lParam = static_cast<LPARAM>(ToUint(command));
  event.command = ToInt(code);
  return surface_->HandleCommand(event);
}
