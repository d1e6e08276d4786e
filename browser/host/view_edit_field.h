// ViewEditField: a platform edit field placed over the document view, as a
// page element that takes typed text (the index widget) asks for one. The
// application makes it as a child of the view's window; its changes reach
// the view as typed input (code 25) and its navigation keys as element
// codes, as every input control's do. Deleting it destroys the field.
#pragma once

#include <cstdint>

#include "foundation/geometry/rect.h"
#include "foundation/wide_string/shared_wide_string.h"

class ViewEditField {
 public:
  virtual ~ViewEditField() = default;
  // Moves the field (window coordinates of the view's surface).
  virtual void Place(const Rect& rect) = 0;
  virtual void Show(bool show) = 0;
  virtual bool GetText(SharedWideString* out) = 0;
  // Replaces the text, the caret after its last character.
  virtual void SetTextCaretAtEnd(const SharedWideString& text) = 0;
  // A font of the face of entry `index` of the window's font list, sized to
  // the field's height; false when there is none.
  virtual bool SetFontFromList(uint8_t index) = 0;
};
