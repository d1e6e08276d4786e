// Building the select of a form from its markup: the SELECT tag's
// attributes and the OPTION elements inside it, or the look-up query of a
// select whose source is "sql:...".
#pragma once

#include "layout/drawing/font_spec.h"

class ElementStream;
class FormCollection;
class FormControl;

// The stream stands on an opening SELECT; it is left on the closing one
// (or where the content ended). Null when the control cannot be made (the
// element is then skipped). One reference, the caller's.
FormControl* BuildSelectControl(FormCollection* collection, ElementStream& stream, const FontSpec& font,
                                bool selfContained);
