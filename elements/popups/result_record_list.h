// ResultRecordList: the rows of a look-up result list (one per dictionary
// hit or search result), offered to a list box as a record source in the
// order of a score, highest first. Equal scores keep the order in which
// the rows were added; when the order cannot be allocated the rows show
// as added.
#pragma once

#include <cstdint>

#include "foundation/containers/segmented_array_typed.h"
#include "foundation/system/ref_counted.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "index/records/record_source.h"
#include "layout/styles/link_action.h"

struct ResultEntry {
  SharedWideString text;       // the formatted text
  SharedWideString shortText;  // the short identifier
  uint16_t kind = 0;           // low 10 bits: the kind of the hit
  uint16_t second = 0;         // carried and saved, read by nothing
  int32_t score = 0;
  RefPtr<LinkAction> link;
};

class ResultRecordList final : public RecordSource {
 public:
  // Kinds that are never selectable.
  static bool IsUnselectableKind(uint32_t kind);
  // RecordAttributes::words[0] of a row without a link.
  static constexpr uint32_t kNoAction = 1;

  ResultRecordList() = default;

  void AddRef() override { ++references_; }
  int32_t Release() override;

  // Drops the sort order and appends a copy of the row; its index or -1.
  int32_t AddEntry(const ResultEntry& row);
  // Sorts by descending score (stable); without memory the rows stay as
  // added.
  void Sort();
  void DropOrder();
  bool IsSorted() const { return order_ != nullptr; }
  uint32_t Count() const { return rows_.Count(); }
  // The row shown at an ordinal (through the order when sorted); null
  // outside the list.
  const ResultEntry* RowAt(int32_t ordinal) const;

  // ---- Record source.
  RecordPosition Previous(RecordPosition position) override;
  RecordPosition Next(RecordPosition position) override;
  void GetText(RecordPosition position, SharedWideString* text) override { GetFormattedText(position, text); }
  void GetFormattedText(RecordPosition position, SharedWideString* text) override;
  RecordAttributes GetAttributes(RecordPosition position) override;
  int32_t GetIcon(RecordPosition) override { return 0; }
  void GetShortId(RecordPosition position, SharedWideString* text) override;
  int32_t PositionToOrdinal(RecordPosition position) override { return position.GetOrdinal(); }
  RecordPosition OrdinalToPosition(int32_t ordinal) override { return RecordPosition::Of(ordinal); }
  int32_t GetCount() override { return static_cast<int32_t>(rows_.Count()); }
  int32_t GetIndexOf(RecordPosition position) override;

 private:
  ~ResultRecordList() override;

  SegmentedTypedArray<ResultEntry> rows_;
  uint32_t* order_ = nullptr;  // row indices in shown order, when sorted
  int32_t references_ = 1;
};
