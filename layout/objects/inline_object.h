// InlineObject: what stands in the flow of a page like a large character:
// pictures, icons, horizontal rules, form controls and log marks. The
// layout engine asks an object for its size and places it in a box, the
// page renderer asks it to draw itself there, and a tap reaches it through
// the page's link areas. Objects are counted: the layout item that places
// one and every copy of it hold a reference.
#pragma once

#include <cstdint>

#include "foundation/geometry/rect.h"
#include "foundation/system/ref_counted.h"
#include "platform/types/device_types.h"

class DrawingSurface;
class LinkAction;
struct FontSpec;
class SharedWideString;
class UIElement;

class InlineObject : public RefCounted {
 public:
  // Draws the object into the box, limited to the clip (null: the box).
  virtual bool Draw(DrawingSurface* surface, const Rect& box, const Rect* clip) = 0;
  // The size the object asks for; scalable says whether the layout may
  // shrink it. True when the object has something to show.
  virtual bool GetSize(Size* size, bool* scalable, bool* secondFlag) = 0;
  // The placement query of the layout: GetSize with the optional outputs
  // cleared first.
  virtual bool QueryPlacement(Size* size, bool* scalable, bool* secondFlag);
  // How far above the object's bottom the baseline of the text beside it
  // lies: a form control's own text line (a field's, a button's label), so
  // that the line aligns the text around the control with it. 0 for an
  // object that stands on the baseline (a picture).
  virtual int32_t GetBaseline() { return 0; }
  virtual void SetLink(const Size& /*placedSize*/, LinkAction* /*link*/) {}
  // The font of the text around the object: a form control measures and
  // draws its label or text in it (and is measured again when it changes).
  virtual void SetStyle(const FontSpec& /*font*/) {}
  virtual void SetBox(const Rect& /*placed*/, uint8_t /*alignment*/) {}
  // Whether a tap should open the object, and then what it does (0 none).
  virtual bool IsTappable() { return false; }
  virtual int32_t TapAction() { return 0; }
  virtual bool MatchesUrl(const WCHAR* /*address*/) { return false; }
  // The address a tap or the image mode opens to show the object on its
  // own (a picture's); false when it has none. Layout cannot open it: the
  // view does.
  virtual bool GetAddress(SharedWideString* /*out*/) { return false; }
  // A form control shows the current link's focus itself: it takes the
  // focus when its area becomes the current link and drops it after.
  virtual void SetLinkFocus(bool /*focused*/) {}
  // Whether the field keys (Tab and Shift+Tab) stop at the object: a form
  // control that can take the focus (not one whose TABINDEX is -1).
  virtual bool TakesLinkFocus() { return false; }
  // A form control is also an element of the page: the reading text
  // control passes it the stylus events over its area.
  virtual UIElement* AsElement() { return nullptr; }
  // A form control is in the element tree only while its page shows: the
  // layout tells it when the page is shown and when it is left.
  virtual void ShowInPage(bool /*shown*/) {}
  // An event of the page the object is on (4: the page was laid out).
  virtual void OnPageEvent(int32_t /*code*/) {}
  // The text a page selection copies from the object (a form field's);
  // false when it gives none.
  virtual bool GetPlainText(SharedWideString* /*text*/) { return false; }
  // Pictures: a drawing hook that takes over from the surface, and the
  // bytes of the picture while they are locked.
  virtual bool DrawsItself(DrawingSurface* /*surface*/) { return false; }
  // An object that is drawn after the rest of the page (in the objects'
  // second pass).
  virtual bool DrawsLater() { return false; }
  virtual bool LockData(const uint8_t** /*data*/, uint32_t* /*length*/) { return false; }
  virtual void UnlockData() {}

 protected:
  ~InlineObject() override = default;
};
