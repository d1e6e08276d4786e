// ListArrowFace: the shifted arrow icon.
#include "elements/lists/list_arrow_face.h"

#include "layout/objects/icon_image.h"

ListArrowFace::~ListArrowFace() {
  // Releases the icon reference the constructor took over.
  if (icon_ != nullptr) icon_->Release();
}

Size ListArrowFace::IconSize() const { return icon_ != nullptr ? icon_->IconSize() : Size{}; }

bool ListArrowFace::Draw(DrawingSurface* surface, const Rect& box, const Rect* clip) {
  if (icon_ == nullptr) return false;
  // Only the vertical position moves: with shift -4 the icon is drawn 4 pixels above the box, at
  // the same size.
  const Rect at{box.x, box.y + shift_, box.width, box.height};
  return icon_->Draw(surface, at, clip);
}

bool ListArrowFace::GetSize(Size* size, bool* scalable, bool* secondFlag) {
  if (scalable != nullptr) *scalable = false;
  if (secondFlag != nullptr) *secondFlag = false;
  *size = IconSize();
  // Without an icon this reports failure and a zero size.
  return icon_ != nullptr;
}
