// Child-item rows: the small box layout with which an element arranges its
// own pieces (labels, bars, buttons) inside its rectangle without the page
// layout engine. A ChildItemRow stacks its items top to bottom or left to
// right, with a margin on all four sides and a fixed spacing between
// neighbours, and aligns each item across its direction. Items are plain
// rectangles (RectLayoutItem) or further rows, so rows nest.
//
// Callers build the tree once, measure the outer row, read its size and
// place it; a row measures its items (nested rows included) before it reads
// their sizes.
#pragma once

#include <cstdint>

#include "foundation/geometry/geometry_point.h"
#include "foundation/geometry/geometry_size.h"
#include "foundation/geometry/rect.h"

class LayoutItem {
 public:
  virtual ~LayoutItem() = default;
  virtual Point GetPosition() = 0;
  // Computes the item's size (a plain rectangle's size is the caller's).
  virtual void Measure() = 0;
  virtual Size GetSize() = 0;
  // Places the item at a rectangle of its own size.
  virtual void Place(const Rect& rect) = 0;
};

// A caller's rectangle as an item: its width and height are the caller's,
// placing writes only its x and y.
class RectLayoutItem : public LayoutItem {
 public:
  explicit RectLayoutItem(Rect* rect) : rect_(rect) {}
  Point GetPosition() override { return Point{rect_->x, rect_->y}; }
  void Measure() override {}
  Size GetSize() override { return Size{rect_->width, rect_->height}; }
  void Place(const Rect& rect) override {
    rect_->x = rect.x;
    rect_->y = rect.y;
  }

 private:
  Rect* rect_;
};

class ChildItemRow : public LayoutItem {
 public:
  // Alignment of an item across the row's direction.
  static constexpr int32_t kCentre = 0;
  static constexpr int32_t kStart = 1;  // left or top
  static constexpr int32_t kEnd = 2;    // right or bottom

  ChildItemRow(int32_t margin, int32_t spacing, bool vertical)
      : vertical_(vertical ? 1 : 0), spacing_(spacing), margin_(margin) {}
  // Frees the nodes; the items are the caller's.
  ~ChildItemRow() override;
  ChildItemRow(const ChildItemRow&) = delete;
  ChildItemRow& operator=(const ChildItemRow&) = delete;

  // Appends an item (not owned); false when the node cannot be allocated.
  bool Append(LayoutItem* item, int32_t alignment);

  Point GetPosition() override { return position_; }
  // Measures every item, then sums along the direction (with the spacing
  // between items) and takes the largest across, with the margin around.
  // A row without items measures 2 x margin across and 0 along.
  void Measure() override;
  Size GetSize() override { return size_; }
  // Places the items in order from the rectangle's corner plus the margin,
  // aligned within the row's own measured size.
  void Place(const Rect& rect) override;

 private:
  struct Node {
    LayoutItem* item;
    int32_t alignment;
    Node* next;
  };

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  uint8_t vertical_;
  int32_t spacing_;
  int32_t margin_;
  Point position_;
  Size size_;
};
