// MemoryRecordSource: a RecordSource over records held in memory, for the
// list box's tests and benchmarks. Each record has a text, an icon code
// (-1 none; two ids as low and high 16 bits), a short id and display
// attributes; ordinals are the records' indexes. The source may hide its
// count (GetCount and GetIndexOf answer -1), as sources that stream do, and
// counts the walking calls so that a test can tell how much a list read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "index/records/record_source.h"

struct MemoryRecord {
  std::u16string text;
  int32_t icon = -1;
  std::u16string shortId;
  RecordAttributes attributes;
};

class MemoryRecordSource : public RecordSource {
 public:
  // Starts with one reference, the creator's.
  MemoryRecordSource() = default;
  explicit MemoryRecordSource(std::vector<MemoryRecord> list) : records(std::move(list)) {}

  // `count` records whose texts are "Record N" padded with "x" to at
  // least `minChars` characters (N from 0).
  static std::vector<MemoryRecord> Numbered(int32_t count, int32_t minChars = 0);

  std::vector<MemoryRecord> records;
  bool knowsCount = true;
  int64_t nextCalls = 0;
  int64_t previousCalls = 0;
  int64_t textCalls = 0;
  int32_t references = 1;

  void ResetCounters() { nextCalls = previousCalls = textCalls = 0; }

  void AddRef() override { ++references; }
  int32_t Release() override;
  RecordPosition Previous(RecordPosition position) override;
  RecordPosition Next(RecordPosition position) override;
  void GetText(RecordPosition position, SharedWideString* text) override;
  void GetFormattedText(RecordPosition position, SharedWideString* text) override;
  RecordAttributes GetAttributes(RecordPosition position) override;
  int32_t GetIcon(RecordPosition position) override;
  void GetShortId(RecordPosition position, SharedWideString* text) override;
  int32_t PositionToOrdinal(RecordPosition position) override { return position.GetOrdinal(); }
  RecordPosition OrdinalToPosition(int32_t ordinal) override { return RecordPosition::Of(ordinal); }
  int32_t GetCount() override { return knowsCount ? static_cast<int32_t>(records.size()) : -1; }
  int32_t GetIndexOf(RecordPosition position) override;

 private:
  const MemoryRecord* At(RecordPosition position) const;
};
