// LayoutItemStore: appending, inserting with roll-back, erasing, copying,
// moving and splitting the items of a page.
#include "layout/items/layout_item_store.h"

#include <initializer_list>
#include <utility>

#include "layout/items/layout_records.h"

namespace {

// Opens a gap at `at` by shifting items `at`…count-1 up one slot, then writes the record there.
// For example, with count 3 and at 1, item 2 goes to slot 3, item 1 goes to slot 2, the record
// goes to slot 1, and count becomes 4.
template <class Array, class T>
bool InsertTyped(Array& array, uint32_t at, const T& record) {
  // If the reserve fails, nothing has moved yet, so the caller only has to take back its order
  // entry.
  if (!array.Reserve(array.count + 1)) return false;
  // Moved up last first; each vacated slot is left empty by the move, so no
  // reference is held twice.
  for (uint32_t i = array.count; i > at; --i) *array.At(i) = std::move(*array.At(i - 1));
  ++array.count;
  *array.At(at) = record;
  return true;
}

// Pulls the items after the range down over it and resets the vacated end slots. n is clamped to
// the items that exist: with count 5, at 1 and n 10, n becomes 4, nothing is pulled down, slots 1
// to 4 are reset, and count becomes 1.
template <class Array>
void EraseTypedRange(Array& array, uint32_t at, uint32_t n) {
  // A start at or past the end erases nothing.
  if (at >= array.count) return;
  if (n > array.count - at) n = array.count - at;
  for (uint32_t i = at; i + n < array.count; ++i) *array.At(i) = std::move(*array.At(i + n));
  // The slots freed at the end release their texts and references now.
  for (uint32_t i = array.count - n; i < array.count; ++i) *array.At(i) = typename Array::Item{};
  array.count -= n;
}

// Writes at to.count without reserving, so the caller must reserve room first; Split and
// SplitOffTail do this through ReserveRange. A copy leaves the source slots intact, while a move
// leaves them as the move left them.
template <class Array>
void AppendTypedRange(Array& to, Array& from, uint32_t first, uint32_t last, bool move) {
  for (uint32_t i = first; i < last; ++i) {
    if (move) {
      *to.At(to.count) = std::move(*from.At(i));
    } else {
      *to.At(to.count) = *from.At(i);
    }
    ++to.count;
  }
}

}  // namespace

// Counts each kind over the order prefix, so index[kind] is the array slot of the next item of
// that kind. For order kinds [text, style, text] and orderIndex 2, index[text] is 1 and
// index[style] is 1. An orderIndex past the end is clamped to the end.
LayoutCursor LayoutCursor::At(LayoutItemStore* store, uint32_t orderIndex) {
  LayoutCursor cursor;
  cursor.store = store;
  if (orderIndex > store->order.count) orderIndex = store->order.count;
  for (uint32_t i = 0; i < orderIndex; ++i) ++cursor.index[store->Entry(i).kind];
  cursor.order = orderIndex;
  return cursor;
}

// The per-kind array counts are the end indexes directly, with no walk over the order entries.
LayoutCursor LayoutCursor::End(LayoutItemStore* store) {
  LayoutCursor cursor;
  cursor.store = store;
  cursor.order = store->order.count;
  for (uint32_t kind = 0; kind < kLayoutKindCount; ++kind) cursor.index[kind] = store->KindCount(kind);
  return cursor;
}


// Steps back over one order entry and returns its kind. At the start it returns kLayoutKindCount
// and changes nothing.
uint32_t LayoutCursor::Prev() {
  if (order == 0) return kLayoutKindCount;
  --order;
  const uint32_t kind = store->Entry(order).kind;
  --index[kind];
  return kind;
}

LayoutItemStore::LayoutItemStore() {
  textItems.SetGeometry(kLayoutTypedShift);
  styleRuns.SetGeometry(kLayoutTypedShift);
  objects.SetGeometry(kLayoutTypedShift);
  order.SetGeometry(sizeof(LayoutOrderEntry), kLayoutOrderShift);
  for (uint32_t kind = 0; kind < kLayoutFixedKindCount; ++kind)
    fixed[kind].SetGeometry(kLayoutFixedRecordBytes[kind], kLayoutFixedShift[kind]);
}

// Kinds below kLayoutFixedKindCount use the fixed arrays; text, style runs and objects use typed
// arrays; any other kind counts 0.
uint32_t LayoutItemStore::KindCount(uint32_t kind) const {
  if (kind < kLayoutFixedKindCount) return fixed[kind].count;
  if (kind == kTextItem) return textItems.count;
  if (kind == kStyleRunItem) return styleRuns.count;
  if (kind == kObjectItem) return objects.count;
  return 0;
}

// A set flag is stored as kLayoutPositionFlag inside the position. FirstPosition skips flagged
// entries and PositionAt masks the flag off.
bool LayoutItemStore::AppendOrder(uint32_t kind, uint32_t position, bool flag) {
  // Written as a record in the new slot rather than copied in by the array's
  // generic item copy (the builder appends one entry per word and space).
  void* slot = AppendSlotOf<kLayoutOrderShift, sizeof(LayoutOrderEntry)>(order);
  if (slot == nullptr) return false;
  *static_cast<LayoutOrderEntry*>(slot) = LayoutOrderEntry{flag ? (position | kLayoutPositionFlag) : position, kind};
  return true;
}

// Every append adds the order entry first and then the record. If the record fails, the order
// entry is dropped again, so each kind's order entries stay as many as its array's items, which
// cursor indexes rely on.
bool LayoutItemStore::AppendMark(const LayoutMark& mark, uint32_t position, bool flag) {
  if (!AppendOrder(kMarkItem, position, flag)) return false;
  void* slot = AppendSlotOf<kLayoutFixedShift[kMarkItem], kLayoutFixedRecordBytes[kMarkItem]>(fixed[kMarkItem]);
  if (slot == nullptr) {
    --order.count;
    return false;
  }
  *static_cast<LayoutMark*>(slot) = mark;
  return true;
}

bool LayoutItemStore::InsertOrder(uint32_t orderIndex, uint32_t kind, uint32_t position, bool flag) {
  LayoutOrderEntry entry{flag ? (position | kLayoutPositionFlag) : position, kind};
  return order.InsertOne(orderIndex, &entry);
}

// Only fixed kinds can be appended here; the typed kinds have their own appends.
bool LayoutItemStore::AppendItem(uint32_t kind, const void* record, uint32_t position, bool flag) {
  if (kind >= kLayoutFixedKindCount) return false;
  if (!AppendOrder(kind, position, flag)) return false;
  // A negative result from Append means the record was not stored.
  if (fixed[kind].Append(record) < 0) {
    --order.count;
    return false;
  }
  return true;
}

bool LayoutItemStore::AppendKind7(const LayoutItem& item, uint32_t position, bool flag) {
  if (!AppendOrder(kTextItem, position, flag)) return false;
  if (textItems.Append(item) < 0) {
    --order.count;
    return false;
  }
  return true;
}

// Only layoutWords, width and height are zeroed here; the caller fills the rest of the returned
// slot.
LayoutItem* LayoutItemStore::AppendKind7Slot(uint32_t position, bool flag) {
  if (!AppendOrder(kTextItem, position, flag)) return nullptr;
  LayoutItem* item = AppendTypedSlotOf(textItems);
  if (item == nullptr) {
    --order.count;
    return nullptr;
  }
  item->layoutWords[0] = item->layoutWords[1] = 0;
  item->width = item->height = 0;
  return item;
}

// Drops the last order entry whatever its kind, so it undoes a text append only when called
// straight after one. The text is cleared so the abandoned slot does not keep it.
void LayoutItemStore::DropLastText() {
  if (textItems.count == 0 || order.count == 0) return;
  textItems.At(textItems.count - 1)->text.Clear();
  --textItems.count;
  --order.count;
}

bool LayoutItemStore::AppendKind8(const TextStyle& style, uint32_t position, bool flag) {
  if (!AppendOrder(kStyleRunItem, position, flag)) return false;
  if (styleRuns.Append(style) < 0) {
    --order.count;
    return false;
  }
  return true;
}

bool LayoutItemStore::AppendKind9(const LayoutObject& object, uint32_t position, bool flag) {
  if (!AppendOrder(kObjectItem, position, flag)) return false;
  if (objects.Append(object) < 0) {
    --order.count;
    return false;
  }
  return true;
}

// The cursor's index for this kind is the array slot the record takes. An order index equal to the
// count appends at the end.
bool LayoutItemStore::InsertItemAt(uint32_t kind, const LayoutCursor& at, const void* record, uint32_t position,
                                   bool flag) {
  if (kind >= kLayoutFixedKindCount || at.order > order.count) return false;
  if (!InsertOrder(at.order, kind, position, flag)) return false;
  // If the record insert fails, the order entry just inserted is removed so the counts still
  // agree.
  if (!fixed[kind].InsertOne(at.index[kind], record)) {
    order.RemoveAt(at.order, 1);
    return false;
  }
  return true;
}

bool LayoutItemStore::InsertKind7At(const LayoutCursor& at, const LayoutItem& item, uint32_t position, bool flag) {
  if (at.order > order.count || !InsertOrder(at.order, kTextItem, position, flag)) return false;
  if (!InsertTyped(textItems, at.index[kTextItem], item)) {
    order.RemoveAt(at.order, 1);
    return false;
  }
  return true;
}

bool LayoutItemStore::InsertKind8At(const LayoutCursor& at, const TextStyle& style, uint32_t position, bool flag) {
  if (at.order > order.count || !InsertOrder(at.order, kStyleRunItem, position, flag)) return false;
  if (!InsertTyped(styleRuns, at.index[kStyleRunItem], style)) {
    order.RemoveAt(at.order, 1);
    return false;
  }
  return true;
}

bool LayoutItemStore::InsertKind9At(const LayoutCursor& at, const LayoutObject& object, uint32_t position,
                                    bool flag) {
  if (at.order > order.count || !InsertOrder(at.order, kObjectItem, position, flag)) return false;
  if (!InsertTyped(objects, at.index[kObjectItem], object)) {
    order.RemoveAt(at.order, 1);
    return false;
  }
  return true;
}

// After the erase, the same cursor addresses the following item, because every index it holds
// still points at the next item of its kind.
void LayoutItemStore::EraseAt(const LayoutCursor& at) {
  if (at.order >= order.count) return;
  const uint32_t kind = Entry(at.order).kind;
  if (kind < kLayoutFixedKindCount) {
    fixed[kind].RemoveAt(at.index[kind], 1);
  } else if (kind == kTextItem) {
    EraseTypedRange(textItems, at.index[kind], 1);
  } else if (kind == kStyleRunItem) {
    EraseTypedRange(styleRuns, at.index[kind], 1);
  } else {
    EraseTypedRange(objects, at.index[kind], 1);
  }
  order.RemoveAt(at.order, 1);
}

// Items of a kind keep their order, so the two cursors' index difference per kind is that kind's
// share of the range. With text indexes 2 and 5, text items 2, 3 and 4 go.
void LayoutItemStore::EraseRange(const LayoutCursor& first, const LayoutCursor& last) {
  if (last.order <= first.order) return;
  order.RemoveAt(first.order, last.order - first.order);
  for (uint32_t kind = 0; kind < kLayoutFixedKindCount; ++kind) {
    if (last.index[kind] > first.index[kind])
      fixed[kind].RemoveAt(first.index[kind], last.index[kind] - first.index[kind]);
  }
  if (last.index[kTextItem] > first.index[kTextItem])
    EraseTypedRange(textItems, first.index[kTextItem], last.index[kTextItem] - first.index[kTextItem]);
  if (last.index[kStyleRunItem] > first.index[kStyleRunItem])
    EraseTypedRange(styleRuns, first.index[kStyleRunItem], last.index[kStyleRunItem] - first.index[kStyleRunItem]);
  if (last.index[kObjectItem] > first.index[kObjectItem])
    EraseTypedRange(objects, first.index[kObjectItem], last.index[kObjectItem] - first.index[kObjectItem]);
}

// Copies the scalars, then the arrays, stopping at the first copy that fails.
bool LayoutItemStore::CopyFrom(const LayoutItemStore& other) {
  if (&other == this) return true;
  endPosition = other.endPosition;
  sectionState = other.sectionState;
  for (uint32_t kind = 0; kind < kLayoutFixedKindCount; ++kind)
    if (!fixed[kind].CopyFrom(other.fixed[kind])) return false;
  return order.CopyFrom(other.order) && textItems.CopyFrom(other.textItems) &&
         styleRuns.CopyFrom(other.styleRuns) && objects.CopyFrom(other.objects);
}

// The source's endPosition becomes 0, but it keeps its sectionState.
void LayoutItemStore::MoveFrom(LayoutItemStore& other) {
  if (&other == this) return;
  endPosition = other.endPosition;
  sectionState = other.sectionState;
  other.endPosition = 0;
  for (uint32_t kind = 0; kind < kLayoutFixedKindCount; ++kind) fixed[kind].MoveFrom(other.fixed[kind]);
  order.MoveFrom(other.order);
  textItems.MoveFrom(other.textItems);
  styleRuns.MoveFrom(other.styleRuns);
  objects.MoveFrom(other.objects);
}

void LayoutItemStore::Clear() {
  endPosition = 0;
  sectionState = nullptr;
  for (SegmentedArray& array : fixed) array.Clear();
  order.Clear();
  textItems.Clear();
  styleRuns.Clear();
  objects.Clear();
}

// Resets like Clear, but through each array's ClearKeepingBlocks.
void LayoutItemStore::ClearKeepingBlocks() {
  endPosition = 0;
  sectionState = nullptr;
  for (SegmentedArray& array : fixed) array.ClearKeepingBlocks();
  order.ClearKeepingBlocks();
  textItems.ClearKeepingBlocks();
  styleRuns.ClearKeepingBlocks();
  objects.ClearKeepingBlocks();
}

void LayoutItemStore::Trim() {
  for (SegmentedArray& array : fixed) array.Trim();
  order.Trim();
  textItems.Trim();
  styleRuns.Trim();
  objects.Trim();
}

// Reserves room in the target for every kind in the range, so the unchecked AppendRange that
// follows cannot run out midway. A failed reserve returns false, and earlier reserves stay.
bool LayoutItemStore::ReserveRange(LayoutItemStore* target, const LayoutCursor& first,
                                   const LayoutCursor& last) const {
  if (!target->order.Reserve(target->order.count + (last.order - first.order))) return false;
  for (uint32_t kind = 0; kind < kLayoutFixedKindCount; ++kind)
    if (!target->fixed[kind].Reserve(target->fixed[kind].count + (last.index[kind] - first.index[kind])))
      return false;
  return target->textItems.Reserve(target->textItems.count + (last.index[kTextItem] - first.index[kTextItem])) &&
         target->styleRuns.Reserve(target->styleRuns.count +
                                   (last.index[kStyleRunItem] - first.index[kStyleRunItem])) &&
         target->objects.Reserve(target->objects.count + (last.index[kObjectItem] - first.index[kObjectItem]));
}

// const_cast is needed because moving typed items changes the source's arrays. Order entries and
// fixed records are always copied; moveStyleRuns moves only style runs, and moveAll moves every
// typed item.
void LayoutItemStore::AppendRange(const LayoutItemStore& source, const LayoutCursor& first,
                                  const LayoutCursor& last, bool moveStyleRuns, bool moveAll) {
  LayoutItemStore& from = const_cast<LayoutItemStore&>(source);
  order.CopyItems(order.count, last.order - first.order, source.order, first.order);
  for (uint32_t kind = 0; kind < kLayoutFixedKindCount; ++kind) {
    uint32_t n = last.index[kind] - first.index[kind];
    if (n != 0) fixed[kind].CopyItems(fixed[kind].count, n, source.fixed[kind], first.index[kind]);
  }
  AppendTypedRange(textItems, from.textItems, first.index[kTextItem], last.index[kTextItem], moveAll);
  AppendTypedRange(styleRuns, from.styleRuns, first.index[kStyleRunItem], last.index[kStyleRunItem],
                   moveStyleRuns || moveAll);
  AppendTypedRange(objects, from.objects, first.index[kObjectItem], last.index[kObjectItem], moveAll);
}

// The head's MoveFrom zeroes this store's endPosition and overwrites the head's scalars, so both
// stores' end positions and sections are saved first.
bool LayoutItemStore::SplitKeepingTail(LayoutItemStore* head, const LayoutCursor& at) {
  const uint32_t end = endPosition;
  void* const section = sectionState;
  const uint32_t headEnd = head->endPosition;
  void* const headSection = head->sectionState;
  head->MoveFrom(*this);
  // The head now holds this store's arrays, so the cursor's indexes stay valid once it is
  // retargeted to the head.
  LayoutCursor from = at;
  from.store = head;
  const LayoutCursor last = LayoutCursor::End(head);
  if (!head->ReserveRange(this, from, last)) {
    // Hands the arrays back and restores all four saved scalars, leaving both stores as they were
    // before the call.
    MoveFrom(*head);  // everything back as it was
    endPosition = end;
    sectionState = section;
    head->endPosition = headEnd;
    head->sectionState = headSection;
    return false;
  }
  // Moves the tail's items back into this store, which is empty after the move, and then erases
  // them from the head.
  AppendRange(*head, from, last, true, true);
  head->EraseRange(from, last);
  head->sectionState = headSection;
  endPosition = end;
  sectionState = section;
  head->Trim();
  Trim();
  uint32_t tailFirst = 0;
  // The head ends where the tail's first unflagged position begins.
  FirstPosition(&tailFirst);
  head->endPosition = tailFirst;
  return true;
}

// head and tail may each be this store or the same store, and every branch checks these aliases
// before clearing or moving.
bool LayoutItemStore::Split(LayoutItemStore* head, LayoutItemStore* tail, const LayoutCursor& at) {
  if (order.count == 0) {
    head->Clear();
    tail->Clear();
    return true;
  }
  if (at.order == 0) {
    // Everything goes to the tail, which keeps the end position; the head,
    // empty, ends where the tail begins.
    uint32_t first = 0;
    FirstPosition(&first);
    if (tail != this) tail->MoveFrom(*this);
    if (head != tail) {
      if (head != this) head->Clear();
      head->endPosition = first;
    }
    return true;
  }
  // Everything goes to the head, which keeps the end position; a separate tail is emptied.
  if (at.order >= order.count) {
    uint32_t end = endPosition;
    if (head != this) head->MoveFrom(*this);
    head->endPosition = end;
    if (tail != head && tail != this) tail->Clear();
    return true;
  }
  // A page's split: the head, an empty store, takes most of the items and
  // this store keeps the few read past the page's end. The arrays are
  // handed to the head whole and only the tail's items come back, rather
  // than copying the head's items out and closing the gap they leave.
  if (tail == this && head != this && head->Count() == 0 && at.order >= order.count - at.order)
    return SplitKeepingTail(head, at);
  // Both targets are reserved before anything moves, so a failure leaves all stores unchanged.
  LayoutCursor begin = LayoutCursor::Begin(this);
  LayoutCursor end = LayoutCursor::End(this);
  if (head != this && !ReserveRange(head, begin, at)) return false;
  if (tail != this && !ReserveRange(tail, at, end)) return false;
  // When this store stays the tail, the head's range is erased from it afterwards, so its style
  // runs are moved rather than copied.
  if (head != this) head->AppendRange(*this, begin, at, tail == this);
  if (tail != this) {
    tail->endPosition = endPosition;
    // The tail's items all move, and the erase then resets the slots left behind.
    tail->AppendRange(*this, at, end, true);
    EraseRange(at, end);
  } else {
    EraseRange(begin, at);
  }
  Trim();
  // With an empty tail, FirstPosition gives the tail's endPosition.
  uint32_t tailFirst = 0;
  tail->FirstPosition(&tailFirst);
  head->endPosition = tailFirst;
  return true;
}

bool LayoutItemStore::SplitOffTail(LayoutItemStore* tail, const LayoutCursor& at) {
  // An empty store, a cursor at either end or a store split with itself
  // moves whole arrays or none: Split's own cases.
  if (tail == this || order.count == 0 || at.order == 0 || at.order >= order.count) return Split(this, tail, at);
  const LayoutCursor end = LayoutCursor::End(this);
  if (!ReserveRange(tail, at, end)) return false;
  tail->endPosition = endPosition;
  // Every item moves: the slots left behind are reset by the erase.
  tail->AppendRange(*this, at, end, true, true);
  EraseRange(at, end);
  uint32_t tailFirst = 0;
  tail->FirstPosition(&tailFirst);
  // This store now ends where the tail begins.
  endPosition = tailFirst;
  return true;
}

// Returns the first position not flagged with kLayoutPositionFlag. If no entry qualifies, it gives
// endPosition and reports success only when that is nonzero.
bool LayoutItemStore::FirstPosition(uint32_t* position) const {
  for (uint32_t i = 0; i < order.count; ++i) {
    uint32_t p = Entry(i).position;
    if ((p & kLayoutPositionFlag) == 0) {
      *position = p;
      return true;
    }
  }
  *position = endPosition;
  return endPosition != 0;
}

bool LayoutItemStore::GetPositionRange(uint32_t* first, uint32_t* end) const {
  if (!FirstPosition(first)) return false;
  *end = endPosition;
  return true;
}

// A cursor at or past the end reads the end position; otherwise the stored position is returned
// with its flag masked off.
uint32_t LayoutItemStore::PositionAt(const LayoutCursor& at) const {
  if (at.order >= order.count) return endPosition;
  return Entry(at.order).position & ~kLayoutPositionFlag;
}

// Counts only the five listed kinds between the cursors; marks and style runs add nothing. With
// tables going from 0 to 1 and text from 2 to 5, the width is 4.
uint32_t LayoutItemStore::SpanWidth(const LayoutCursor& first, const LayoutCursor& last) const {
  uint32_t width = 0;
  for (uint32_t kind : {kTableItem, kTableRowItem, kTableCellItem, kTextItem, kObjectItem})
    width += last.index[kind] - first.index[kind];
  return width;
}
