// Entry-number binary search (see query_search.h).
#include "index/query/query_search.h"

#include <cstring>

#include "index/tables/index_table.h"

namespace {

// The key a search looks for, copied (it may live in a record buffer that
// the search replaces), and the side of equal keys the search ends on.
class SearchKey {
 public:
  SearchKey(IndexTable* table, const uint8_t* key, uint32_t length, uint32_t limit, bool upper)
      : table_(table), length_(length > sizeof(copy_) ? static_cast<uint32_t>(sizeof(copy_)) : length),
        limit_(limit), upper_(upper) {
    if (length_ != 0) std::memcpy(copy_, key, length_);
  }

  // Whether the answer lies at or before a label: an unreadable label
  // counts as above the key.
  bool GoesLeft(bool readable, const uint8_t* label, uint32_t labelLength) const {
    if (!readable) return true;
    const int32_t order = table_->CompareKeys(copy_, length_, label, labelLength, limit_);
    return upper_ ? order < 0 : order <= 0;
  }

  // The first of the entry records r .. rhi - 1 (counted from 0, by the
  // highest keys that the header record lists; it stays loaded) whose
  // highest key the answer does not pass; rhi when none.
  uint32_t RecordIn(uint32_t r, uint32_t rhi) const {
    while (r < rhi) {
      const uint32_t mid = r + (rhi - r) / 2;
      const uint8_t* label = nullptr;
      uint32_t labelLength = 0;
      const bool readable = table_->GetHeaderLabel(mid, &label, &labelLength);
      if (GoesLeft(readable, label, labelLength)) rhi = mid;
      else r = mid + 1;
    }
    return r;
  }

  // The answer among entries a .. b - 1 of one entry record, whose first
  // entry is `first`: an entry is its offset from the record's first, so
  // the search loads that record once instead of one record per probe.
  uint32_t EntryIn(int32_t record, uint32_t first, uint32_t a, uint32_t b) const {
    IndexTable::RecordLabels labels;
    const bool loaded = a < b && table_->GetRecordLabels(record, &labels);
    while (a < b) {
      const uint32_t mid = a + (b - a) / 2;
      const uint8_t* label = nullptr;
      uint32_t labelLength = 0;
      const bool readable = loaded && labels.Get(mid - first, &label, &labelLength);
      if (GoesLeft(readable, label, labelLength)) b = mid;
      else a = mid + 1;
    }
    return a;
  }

 private:
  IndexTable* table_;
  uint8_t copy_[kIndexScratchBytes];
  uint32_t length_;
  uint32_t limit_;
  bool upper_;
};

}  // namespace

int32_t SearchEntries(IndexTable* table, uint32_t count, const uint8_t* key, uint32_t length, uint32_t limit,
                      bool upper) {
  if (table == nullptr || !table->IsOpen()) return static_cast<int32_t>(count);
  const SearchKey search(table, key, length, limit, upper);
  // First the entry record, then that record's own entries.
  const uint32_t records = table->GetEntryRecordCount();
  const uint32_t r = search.RecordIn(0, records);
  if (r >= records) return static_cast<int32_t>(count);
  const int32_t first = table->GetEntryNumber({static_cast<int32_t>(r + 1), 0});
  if (first < 0 || static_cast<uint32_t>(first) >= count) return static_cast<int32_t>(count);
  const uint32_t lo = static_cast<uint32_t>(first);
  uint32_t hi = lo + table->RecordEntryCount(r + 1);
  if (hi > count) hi = count;
  return static_cast<int32_t>(search.EntryIn(static_cast<int32_t>(r + 1), lo, lo, hi));
}

int32_t SearchEntriesIn(IndexTable* table, uint32_t count, uint32_t lo, uint32_t hi, const uint8_t* key,
                        uint32_t length, uint32_t limit, bool upper) {
  if (hi > count) hi = count;
  if (lo >= hi) return static_cast<int32_t>(lo > hi ? hi : lo);
  if (table == nullptr || !table->IsOpen()) return static_cast<int32_t>(hi);
  const IndexEntryRef first = table->MakeEntryRef(static_cast<int32_t>(lo));
  const IndexEntryRef last = table->MakeEntryRef(static_cast<int32_t>(hi - 1));
  if (first.IsSentinel() || last.IsSentinel()) {
    const int32_t n = SearchEntries(table, count, key, length, limit, upper);
    return n < static_cast<int32_t>(lo) ? static_cast<int32_t>(lo) : n > static_cast<int32_t>(hi) ? static_cast<int32_t>(hi) : n;
  }
  const SearchKey search(table, key, length, limit, upper);
  // The record among those the range spans whose highest key the answer
  // does not pass (the range's last record when none).
  const uint32_t r = search.RecordIn(static_cast<uint32_t>(first.record) - 1, static_cast<uint32_t>(last.record) - 1);
  const int32_t record = static_cast<int32_t>(r + 1);
  const uint32_t recordFirst = static_cast<uint32_t>(table->GetEntryNumber({record, 0}));
  uint32_t a = recordFirst > lo ? recordFirst : lo;
  uint32_t b = recordFirst + table->RecordEntryCount(r + 1);
  if (b > hi) b = hi;
  return static_cast<int32_t>(search.EntryIn(record, recordFirst, a, b));
}

uint32_t CountTableEntries(IndexTable* table) {
  if (table == nullptr || !table->IsOpen()) return 0;
  uint64_t total = 0;
  for (uint32_t i = 1; i <= table->GetEntryRecordCount(); ++i) total += table->RecordEntryCount(i);
  return total > 0x7FFFFFFF ? 0x7FFFFFFFu : static_cast<uint32_t>(total);
}
