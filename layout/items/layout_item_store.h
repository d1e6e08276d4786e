// LayoutItemStore: the items of one page of laid-out text in document order.
// Items of ten kinds, each with its own fixed record, live in ten separate
// arrays; one order index of {position, kind} entries says which kind comes
// next and at which text position. A LayoutCursor carries one index into
// the order and one into every kind's array, so any item is reached without
// searching.
//
// Invariant: for every kind, the order holds as many entries of that kind as
// the kind's array holds items, in the same sequence. Every operation keeps
// it, and a failed append or insert leaves the store exactly as it was.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "foundation/containers/segmented_array.h"
#include "foundation/containers/segmented_array_typed.h"
#include "layout/items/layout_item.h"
#include "layout/styles/text_style.h"

using LayoutItemArray = SegmentedTypedArray<LayoutItem>;
using StyleRunArray = SegmentedTypedArray<TextStyle>;
using LayoutObjectArray = SegmentedTypedArray<LayoutObject>;

struct LayoutOrderEntry {
  uint32_t position;  // bit 31: a flag the store keeps for its callers
  uint32_t kind;      // 0 to 9
};

enum LayoutItemKind : uint32_t {
  kParagraphFormatItem = 0,
  kSectionColorItem = 1,
  kMarkItem = 2,
  kLineItem = 3,
  kTableItem = 4,
  kTableRowItem = 5,
  kTableCellItem = 6,
  kTextItem = 7,
  kStyleRunItem = 8,
  kObjectItem = 9,
};
inline constexpr uint32_t kLayoutKindCount = 10;
inline constexpr uint32_t kLayoutFixedKindCount = 7;
inline constexpr uint32_t kLayoutPositionFlag = 0x80000000u;
// Record bytes of the fixed kinds 0 to 6.
inline constexpr int32_t kLayoutFixedRecordBytes[kLayoutFixedKindCount] = {36, 8, 8, 92, 120, 104, 124};
// Items per block of each fixed kind, as shifts (8, 16, 16, 8, 2, 8, 16), of
// the order (32) and of the typed kinds (16). Every store's arrays are made
// with these and keep them (copies and moves are between stores), so the
// hot readers below address items with them as constants.
inline constexpr uint8_t kLayoutFixedShift[kLayoutFixedKindCount] = {3, 4, 4, 3, 1, 3, 4};
inline constexpr uint8_t kLayoutOrderShift = 5;
inline constexpr uint8_t kLayoutTypedShift = 4;

class LayoutItemStore;
struct LayoutMark;

struct LayoutCursor {
  LayoutItemStore* store = nullptr;
  uint32_t order = 0;
  uint32_t index[kLayoutKindCount] = {};  // per kind, the next item of that kind

  // The cursor at an order index, its per-kind indices counted from the start.
  static LayoutCursor At(LayoutItemStore* store, uint32_t orderIndex);
  static LayoutCursor Begin(LayoutItemStore* store) { return At(store, 0); }
  static LayoutCursor End(LayoutItemStore* store);
  bool AtEnd() const;
  uint32_t KindAt() const;  // the kind at the cursor (kLayoutKindCount at the end)
  // Steps past the entry at the cursor; nothing at the end.
  void Next();
  // Steps back over the entry before the cursor and answers its kind
  // (kLayoutKindCount, nothing changed, at the start).
  uint32_t Prev();
};

class LayoutItemStore {
 public:
  LayoutItemArray textItems;
  StyleRunArray styleRuns;
  LayoutObjectArray objects;
  SegmentedArray order;
  SegmentedArray fixed[kLayoutFixedKindCount];
  uint32_t endPosition = 0;
  void* sectionState = nullptr;  // not owned; the page frame's while a page is built

  LayoutItemStore();
  ~LayoutItemStore() = default;
  LayoutItemStore(const LayoutItemStore&) = delete;
  LayoutItemStore& operator=(const LayoutItemStore&) = delete;

  bool AppendItem(uint32_t kind, const void* record, uint32_t position, bool flag);
  bool AppendKind7(const LayoutItem& item, uint32_t position, bool flag);
  // AppendItem of a mark (kind 2), written as its record.
  bool AppendMark(const LayoutMark& mark, uint32_t position, bool flag);
  // A new last text item with its words cleared, for the caller to give its
  // text; null when memory runs out. DropLastText takes it back.
  LayoutItem* AppendKind7Slot(uint32_t position, bool flag);
  void DropLastText();
  bool AppendKind8(const TextStyle& style, uint32_t position, bool flag);
  bool AppendKind9(const LayoutObject& object, uint32_t position, bool flag);

  // Inserts before the entry at the cursor; the cursor then points at the
  // new entry (it is not advanced).
  bool InsertItemAt(uint32_t kind, const LayoutCursor& at, const void* record, uint32_t position, bool flag);
  bool InsertKind7At(const LayoutCursor& at, const LayoutItem& item, uint32_t position, bool flag);
  bool InsertKind8At(const LayoutCursor& at, const TextStyle& style, uint32_t position, bool flag);
  bool InsertKind9At(const LayoutCursor& at, const LayoutObject& object, uint32_t position, bool flag);

  void EraseAt(const LayoutCursor& at);
  // Removes everything from `first` up to (not including) `last`.
  void EraseRange(const LayoutCursor& first, const LayoutCursor& last);

  // False on lack of memory, leaving a partial copy for the caller to discard.
  bool CopyFrom(const LayoutItemStore& other);
  void MoveFrom(LayoutItemStore& other);
  void Clear();
  // Clear that keeps every array's blocks, for a store refilled page after
  // page (a page buffer's): the next page's items then need no allocation.
  void ClearKeepingBlocks();
  void Trim();

  // Reserves in `target` room for the items of [first, last) of this store.
  bool ReserveRange(LayoutItemStore* target, const LayoutCursor& first, const LayoutCursor& last) const;
  // Head keeps the items before the cursor, tail the items from it on (head
  // is normally this store, tail an empty one). A failed split moves nothing.
  bool Split(LayoutItemStore* head, LayoutItemStore* tail, const LayoutCursor& at);
  // Split with this store as the head: the items from the cursor on go to
  // `tail`, and this store keeps its blocks (Split trims them), for its
  // next filling.
  bool SplitOffTail(LayoutItemStore* tail, const LayoutCursor& at);

  bool FirstPosition(uint32_t* position) const;
  bool GetPositionRange(uint32_t* first, uint32_t* end) const;
  uint32_t PositionAt(const LayoutCursor& at) const;
  // Items of the kinds 4, 5, 6, 7 and 9 between two cursors.
  uint32_t SpanWidth(const LayoutCursor& first, const LayoutCursor& last) const;

  uint32_t Count() const { return order.count; }
  const LayoutOrderEntry& Entry(uint32_t i) const {
    assert(order.shift == kLayoutOrderShift && order.itemSize == sizeof(LayoutOrderEntry));
    return reinterpret_cast<const LayoutOrderEntry*>(order.blocks[i >> kLayoutOrderShift])[i & OrderMask()];
  }
  // Record i of a fixed kind (no bounds check, as the arrays' At).
  template <uint32_t kKind>
  void* FixedAt(uint32_t i) const {
    static_assert(kKind < kLayoutFixedKindCount);
    constexpr uint8_t shift = kLayoutFixedShift[kKind];
    assert(fixed[kKind].shift == shift && fixed[kKind].itemSize == kLayoutFixedRecordBytes[kKind]);
    return fixed[kKind].blocks[i >> shift] +
           static_cast<size_t>(kLayoutFixedRecordBytes[kKind]) * (i & ((1u << shift) - 1));
  }
  LayoutItem* TextItemAt(uint32_t i) const { return TypedAt(textItems, i); }
  TextStyle* StyleRunAt(uint32_t i) const { return TypedAt(styleRuns, i); }
  LayoutObject* ObjectAt(uint32_t i) const { return TypedAt(objects, i); }
  uint32_t KindCount(uint32_t kind) const;

 private:
  static constexpr uint32_t OrderMask() { return (1u << kLayoutOrderShift) - 1; }
  // The array's AppendSlot with its block geometry as constants: only an
  // item that starts a block without room takes the array's own path.
  template <uint8_t kShift, size_t kItemBytes>
  static void* AppendSlotOf(SegmentedArray& array) {
    assert(array.shift == kShift && array.itemSize == static_cast<int32_t>(kItemBytes));
    const uint32_t n = array.count;
    if ((n & ((1u << kShift) - 1)) == 0 && n >= array.capacity) [[unlikely]]
      return array.AppendSlot();
    array.count = n + 1;
    return array.blocks[n >> kShift] + kItemBytes * (n & ((1u << kShift) - 1));
  }
  template <class Array>
  static typename Array::Item* AppendTypedSlotOf(Array& array) {
    assert(array.shift == kLayoutTypedShift);
    const uint32_t n = array.count;
    if ((n & ((1u << kLayoutTypedShift) - 1)) == 0 && n >= array.capacity) [[unlikely]]
      return array.AppendSlot();
    array.count = n + 1;
    return reinterpret_cast<typename Array::Item*>(array.blocks[n >> kLayoutTypedShift]) +
           (n & ((1u << kLayoutTypedShift) - 1));
  }
  template <class Array>
  static typename Array::Item* TypedAt(const Array& array, uint32_t i) {
    assert(array.shift == kLayoutTypedShift);
    return reinterpret_cast<typename Array::Item*>(array.blocks[i >> kLayoutTypedShift]) +
           (i & ((1u << kLayoutTypedShift) - 1));
  }
  bool AppendOrder(uint32_t kind, uint32_t position, bool flag);
  bool InsertOrder(uint32_t orderIndex, uint32_t kind, uint32_t position, bool flag);
  // Appends the items of [first, last) of `source` (room reserved).
  // moveAll moves every counted item (the source's are erased next).
  void AppendRange(const LayoutItemStore& source, const LayoutCursor& first, const LayoutCursor& last,
                   bool moveStyleRuns, bool moveAll = false);
  // Split with this store as the tail and an empty head that takes the
  // larger part: the arrays move to the head, the tail's items come back.
  bool SplitKeepingTail(LayoutItemStore* head, const LayoutCursor& at);
};

// The cursor's steps are inline: line layout takes them item by item.
inline bool LayoutCursor::AtEnd() const { return order >= store->order.count; }

inline uint32_t LayoutCursor::KindAt() const { return AtEnd() ? kLayoutKindCount : store->Entry(order).kind; }

inline void LayoutCursor::Next() {
  if (AtEnd()) return;
  ++index[store->Entry(order).kind];
  ++order;
}
