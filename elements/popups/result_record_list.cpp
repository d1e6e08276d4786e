// ResultRecordList: rows, positions over them and the stable merge sort by
// descending score.
#include "elements/popups/result_record_list.h"

#include <cstring>

#include "platform/memory/allocator.h"

namespace {

// Sorts order[from, to) by descending score, merging through scratch; the
// right row goes first only when the left one scores lower (stable).
void MergeSort(const SegmentedTypedArray<ResultEntry>& rows, uint32_t* order, uint32_t* scratch, uint32_t from,
               uint32_t to) {
  // A range of zero or one entry is already sorted.
  if (to - from < 2) return;
  // Written as from + half the span, so the midpoint never adds from and to together.
  const uint32_t middle = from + (to - from) / 2;
  MergeSort(rows, order, scratch, from, middle);
  MergeSort(rows, order, scratch, middle, to);
  uint32_t left = from, right = middle, out = from;
  while (left < middle && right < to) {
    // A strict less-than: with equal scores the left entry goes first. For example, scores 5, 7, 5
    // at rows 0, 1, 2 sort to rows 1, 0, 2.
    if (rows.At(order[left])->score < rows.At(order[right])->score) {
      scratch[out++] = order[right++];
    } else {
      scratch[out++] = order[left++];
    }
  }
  while (left < middle) scratch[out++] = order[left++];
  while (right < to) scratch[out++] = order[right++];
  // Scratch uses the same indices as order, so the merged span is copied back into the same place.
  std::memcpy(order + from, scratch + from, (to - from) * sizeof(uint32_t));
}

}  // namespace

bool ResultRecordList::IsUnselectableKind(uint32_t kind) {
  // Only the low ten bits are compared; for example, kind 0x404 counts as 4.
  const uint32_t k = kind & 0x3FF;
  return k == 4 || k == 17 || k == 18;
}

ResultRecordList::~ResultRecordList() {
  DropOrder();
  rows_.Free();
}

int32_t ResultRecordList::Release() {
  // Releasing the last reference deletes the list and answers 1; the caller must not touch it
  // after that.
  if (--references_ > 0) return 0;
  delete this;
  return 1;
}

void ResultRecordList::DropOrder() {
  DeviceFree(order_);
  order_ = nullptr;
}

int32_t ResultRecordList::AddEntry(const ResultEntry& row) {
  // Any sorted order is dropped, so RowAt returns to insertion order until Sort runs again, and
  // the new row is never missed.
  DropOrder();
  // Grows the table to 8 slots at first, then to what is needed and 4 more.
  const uint32_t blocks = (rows_.Count() >> rows_.shift) + 1;
  // Appending may need the block after the last full one, hence the + 1. Growth failure answers −1
  // without appending.
  if (blocks > rows_.tableSize && !rows_.GrowTable(rows_.tableSize == 0 ? 8 : blocks + 4)) return -1;
  return rows_.Append(row);
}

void ResultRecordList::Sort() {
  DropOrder();
  const uint32_t n = rows_.Count();
  if (n == 0) return;
  auto* order = static_cast<uint32_t*>(DeviceAlloc(sizeof(uint32_t) * n));
  auto* scratch = static_cast<uint32_t*>(DeviceAlloc(sizeof(uint32_t) * n));
  // If either allocation fails, order_ stays null and rows keep their insertion order.
  if (order == nullptr || scratch == nullptr) {
    DeviceFree(order);
    DeviceFree(scratch);
    return;
  }
  // Starts from the identity permutation; the sort only reorders these indices and never moves the
  // rows.
  for (uint32_t i = 0; i < n; ++i) order[i] = i;
  MergeSort(rows_, order, scratch, 0, n);
  DeviceFree(scratch);
  // The list now owns the order buffer, and DropOrder frees it.
  order_ = order;
}

const ResultEntry* ResultRecordList::RowAt(int32_t ordinal) const {
  if (ordinal < 0 || static_cast<uint32_t>(ordinal) >= rows_.Count()) return nullptr;
  // When sorted, ordinal n is the n-th highest score; otherwise it is the n-th row added.
  const uint32_t index = order_ != nullptr ? order_[ordinal] : static_cast<uint32_t>(ordinal);
  return rows_.At(index);
}

RecordPosition ResultRecordList::Previous(RecordPosition position) {
  const int32_t count = static_cast<int32_t>(rows_.Count());
  // For example, with 3 rows: past end gives 2, ordinal 0 gives before start, and ordinal 7 gives
  // 2.
  if (count == 0 || position.beforeStart) return RecordPosition::Of(RecordPosition::kBeforeStart);
  if (position.pastEnd) return RecordPosition::Of(count - 1);
  if (position.ordinal <= 0) return RecordPosition::Of(RecordPosition::kBeforeStart);
  if (position.ordinal - 1 < count) return RecordPosition::Of(position.ordinal - 1);
  return RecordPosition::Of(count - 1);
}

RecordPosition ResultRecordList::Next(RecordPosition position) {
  const int32_t count = static_cast<int32_t>(rows_.Count());
  if (count == 0 || position.pastEnd) return RecordPosition::Of(RecordPosition::kPastEnd);
  if (position.beforeStart) return RecordPosition::Of(0);
  // The + 1 is done in 64 bits, so INT32_MAX does not wrap. Ordinal −1 becomes 0, below −1 gives
  // past end, and with 3 rows ordinal 2 also gives past end.
  if (position.ordinal < -1 || int64_t{position.ordinal} + 1 >= count) return RecordPosition::Of(RecordPosition::kPastEnd);
  return RecordPosition::Of(position.ordinal + 1);
}

void ResultRecordList::GetFormattedText(RecordPosition position, SharedWideString* text) {
  // The text is cleared first, so a boundary position or a missing row leaves it empty.
  text->Clear();
  if (position.pastEnd || position.beforeStart) return;
  const ResultEntry* row = RowAt(position.ordinal);
  if (row != nullptr) text->Assign(row->text);
}

void ResultRecordList::GetShortId(RecordPosition position, SharedWideString* text) {
  text->Clear();
  if (position.pastEnd || position.beforeStart) return;
  const ResultEntry* row = RowAt(position.ordinal);
  if (row != nullptr) text->Assign(row->shortText);
}

RecordAttributes ResultRecordList::GetAttributes(RecordPosition position) {
  RecordAttributes attributes;
  const ResultEntry* row = position.pastEnd || position.beforeStart ? nullptr : RowAt(position.ordinal);
  if (row == nullptr) return attributes;
  const bool hasLink = row->link.Get() != nullptr;
  // A row is unselectable when it has no link or has one of the excluded kinds. Only a missing
  // link also marks its first word with kNoAction.
  if (!hasLink || IsUnselectableKind(row->kind)) attributes.unselectable = 1;
  if (!hasLink) attributes.words[0] = kNoAction;
  return attributes;
}

int32_t ResultRecordList::GetIndexOf(RecordPosition position) {
  if (position.pastEnd || position.beforeStart) return -1;
  // An ordinal outside the rows answers −1, the same as a boundary position.
  return RowAt(position.ordinal) != nullptr ? position.ordinal : -1;
}
