// LookupResultSource: what the two-pane look-up pop-up shows of each
// dictionary that answered: a match item per dictionary {the list row it
// begins at, its result count, its name}. It stands as a record source of
// its own with no rows: its positions have no ordinal, its rows no text, and
// every other question goes to the record-source base.
#pragma once

#include <cstdint>

#include "foundation/containers/segmented_array_typed.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "index/records/record_source.h"

struct LookupMatchItem {
  int32_t entry = -1;  // the first list row of the dictionary
  int32_t count = 0;   // its results
  SharedWideString text;
};

class LookupResultSource final : public RecordSource {
 public:
  LookupResultSource() = default;

  void AddRef() override { ++references_; }
  int32_t Release() override;

  // Appends a copy of the item; its index or -1.
  int32_t AddItem(const LookupMatchItem& item);
  uint32_t ItemCount() const { return items_.Count(); }
  // Null outside the items.
  const LookupMatchItem* ItemAt(uint32_t i) const { return i < items_.Count() ? items_.At(i) : nullptr; }
  // Every item let go.
  void Clear() { items_.Free(); }

  // ---- Record source: no rows of its own.
  RecordPosition Previous(RecordPosition) override { return RecordPosition::Of(RecordPosition::kBeforeStart); }
  RecordPosition Next(RecordPosition) override { return RecordPosition::Of(RecordPosition::kPastEnd); }
  void GetText(RecordPosition, SharedWideString* text) override { text->Clear(); }
  void GetFormattedText(RecordPosition, SharedWideString* text) override { text->Clear(); }
  void GetShortId(RecordPosition, SharedWideString* text) override { text->Clear(); }
  int32_t GetIcon(RecordPosition) override { return 0; }
  int32_t PositionToOrdinal(RecordPosition) override { return -1; }
  RecordPosition OrdinalToPosition(int32_t ordinal) override { return RecordPosition::Of(ordinal); }

 private:
  ~LookupResultSource() override = default;

  SegmentedTypedArray<LookupMatchItem> items_;
  int32_t references_ = 1;
};
