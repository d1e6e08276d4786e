// ListArrowFace: the picture of a list box's arrow button: its arrow icon,
// drawn a set distance up or down from where the button centres it, so
// that the two arrows sit towards the ends of a tall list.
#pragma once

#include <cstdint>

#include "layout/objects/inline_object.h"

class IconImage;

class ListArrowFace : public InlineObject {
 public:
  // Takes over the creator's reference to the icon.
  explicit ListArrowFace(IconImage* icon) : icon_(icon) {}

  // Positive: down; negative: up.
  void SetShift(int32_t pixels) { shift_ = pixels; }
  int32_t Shift() const { return shift_; }
  Size IconSize() const;

  bool Draw(DrawingSurface* surface, const Rect& box, const Rect* clip) override;
  bool GetSize(Size* size, bool* scalable, bool* secondFlag) override;

 private:
  ~ListArrowFace() override;

  IconImage* icon_;
  int32_t shift_ = 0;
};
