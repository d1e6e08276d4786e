// ChildItemRow: measuring and placing a row of items. Sums are taken in 64
// bits and clamped, so that no size of a caller's item overflows a row.
#include "elements/media/child_item_row.h"

#include <cstdint>
#include <new>

namespace {

// Narrows a 64-bit sum to int32 by saturating at the limits, so a row of huge items reports
// INT32_MAX instead of a wrapped negative size.
int32_t Clamp32(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace

ChildItemRow::~ChildItemRow() {
  Node* node = head_;
  while (node != nullptr) {
    Node* next = node->next;
    delete node;
    node = next;
  }
}

bool ChildItemRow::Append(LayoutItem* item, int32_t alignment) {
  // The nothrow allocation lets a failed append answer false instead of throwing, and the list is
  // then unchanged.
  Node* node = new (std::nothrow) Node{item, alignment, nullptr};
  if (node == nullptr) return false;
  if (tail_ == nullptr) {
    head_ = node;
  } else {
    tail_->next = node;
  }
  tail_ = node;
  return true;
}

void ChildItemRow::Measure() {
  int64_t along = 0;
  int64_t across = 0;
  for (Node* node = head_; node != nullptr; node = node->next) {
    node->item->Measure();
    const Size size = node->item->GetSize();
    // Each item adds the spacing before it, so n items add n spacings; the extra one is taken off
    // below.
    along += int64_t{spacing_} + (vertical_ ? size.height : size.width);
    const int64_t cross = vertical_ ? size.width : size.height;
    if (cross > across) across = cross;
  }
  across += 2 * int64_t{margin_};
  // For example, a horizontal row with margin 4, spacing 2 and widths 10 and 20: the loop gives 12
  // + 22 = 34, and 34 + 8 - 2 = 40 = 4 + 10 + 2 + 20 + 4.
  if (head_ != nullptr) along += 2 * int64_t{margin_} - spacing_;
  size_ = vertical_ ? Size{Clamp32(across), Clamp32(along)} : Size{Clamp32(along), Clamp32(across)};
}

void ChildItemRow::Place(const Rect& rect) {
  position_ = Point{rect.x, rect.y};
  int64_t cursor = int64_t{vertical_ ? rect.y : rect.x} + margin_;
  const int64_t start = int64_t{vertical_ ? rect.x : rect.y};
  // Alignment works within the measured size_, not the rectangle's size, so Measure must run
  // before Place.
  const int64_t extent = vertical_ ? size_.width : size_.height;
  int64_t cross = start + margin_;
  for (Node* node = head_; node != nullptr; node = node->next) {
    const Size size = node->item->GetSize();
    const int64_t length = vertical_ ? size.height : size.width;
    const int64_t thickness = vertical_ ? size.width : size.height;
    switch (node->alignment) {
      // Centring ignores the margin: with extent 16 and thickness 5 the item sits at start + 5,
      // because 11 / 2 rounds down.
      case kCentre: cross = start + (extent - thickness) / 2; break;
      case kStart: cross = start + margin_; break;
      // With the same numbers and margin 4, the item sits at start + 16 - 5 - 4, which is start +
      // 7.
      case kEnd: cross = start + extent - thickness - margin_; break;
      default: break;  // keeps the previous item's cross position
    }
    const Rect placed = vertical_ ? Rect{Clamp32(cross), Clamp32(cursor), size.width, size.height}
                                  : Rect{Clamp32(cursor), Clamp32(cross), size.width, size.height};
    node->item->Place(placed);
    cursor += length + spacing_;
  }
}
