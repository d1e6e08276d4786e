/*
 * Implements an in-memory RecordSource in which a position's ordinal is the index into records,
 * with kBeforeStart and kPastEnd standing for the ends. Next and Previous step through those
 * ordinals and count their calls, and the text getters count theirs. At does the bounds check for
 * every per-record getter, so a position with no record gives empty text, default attributes or
 * -1. Release deletes the object once its reference count drops to zero.
 */
#include "tests/support/memory_record_source.h"

std::vector<MemoryRecord> MemoryRecordSource::Numbered(int32_t count, int32_t minChars) {
  // A negative count gives an empty list, and the loop below does not run.
  std::vector<MemoryRecord> list(static_cast<size_t>(count > 0 ? count : 0));
  for (int32_t i = 0; i < count; ++i) {
    std::u16string text = u"Record ";
    // The digits are ASCII, so each char widens directly. With i 12 and minChars 12 the text is
    // "Record 12xxx".
    for (char c : std::to_string(i)) text += static_cast<char16_t>(c);
    while (static_cast<int32_t>(text.size()) < minChars) text += u'x';
    list[static_cast<size_t>(i)].text = text;
  }
  return list;
}

int32_t MemoryRecordSource::Release() {
  // Answers 0 while other references remain and 1 after deleting; after a 1 the object must not be
  // used.
  if (--references > 0) return 0;
  delete this;
  return 1;
}

const MemoryRecord* MemoryRecordSource::At(RecordPosition position) const {
  const int32_t ordinal = position.GetOrdinal();
  // Any ordinal below 0, or at or past the end of records, gives null.
  if (ordinal < 0 || static_cast<size_t>(ordinal) >= records.size()) return nullptr;
  return &records[static_cast<size_t>(ordinal)];
}

RecordPosition MemoryRecordSource::Next(RecordPosition position) {
  ++nextCalls;
  const int32_t ordinal = position.GetOrdinal();
  if (ordinal == RecordPosition::kPastEnd) return position;
  // Stepping on from kBeforeStart gives 0. The 64-bit sum avoids overflow at the largest ordinal.
  // With three records, 2 steps to 3, which becomes kPastEnd; an empty list goes straight to
  // kPastEnd.
  const int64_t next = ordinal == RecordPosition::kBeforeStart ? 0 : static_cast<int64_t>(ordinal) + 1;
  return RecordPosition::Of(next < static_cast<int64_t>(records.size()) ? static_cast<int32_t>(next)
                                                                         : RecordPosition::kPastEnd);
}

RecordPosition MemoryRecordSource::Previous(RecordPosition position) {
  ++previousCalls;
  const int32_t ordinal = position.GetOrdinal();
  if (ordinal == RecordPosition::kBeforeStart) return position;
  // Stepping back from kPastEnd gives the last record. With no records that is -1, which becomes
  // kBeforeStart.
  const int64_t previous = ordinal == RecordPosition::kPastEnd ? static_cast<int64_t>(records.size()) - 1
                                                               : static_cast<int64_t>(ordinal) - 1;
  return RecordPosition::Of(previous >= 0 ? static_cast<int32_t>(previous) : RecordPosition::kBeforeStart);
}

void MemoryRecordSource::GetText(RecordPosition position, SharedWideString* text) {
  // Goes through GetFormattedText, so textCalls counts both kinds of call.
  GetFormattedText(position, text);
}

void MemoryRecordSource::GetFormattedText(RecordPosition position, SharedWideString* text) {
  ++textCalls;
  text->Clear();
  const MemoryRecord* record = At(position);
  // A missing record or empty text leaves the string cleared.
  if (record == nullptr || record->text.empty()) return;
  text->FromChars(reinterpret_cast<const WCHAR*>(record->text.data()), static_cast<uint32_t>(record->text.size()));
}

RecordAttributes MemoryRecordSource::GetAttributes(RecordPosition position) {
  const MemoryRecord* record = At(position);
  return record != nullptr ? record->attributes : RecordAttributes();
}

int32_t MemoryRecordSource::GetIcon(RecordPosition position) {
  const MemoryRecord* record = At(position);
  return record != nullptr ? record->icon : -1;
}

void MemoryRecordSource::GetShortId(RecordPosition position, SharedWideString* text) {
  text->Clear();
  const MemoryRecord* record = At(position);
  if (record == nullptr || record->shortId.empty()) return;
  text->FromChars(reinterpret_cast<const WCHAR*>(record->shortId.data()),
                  static_cast<uint32_t>(record->shortId.size()));
}

int32_t MemoryRecordSource::GetIndexOf(RecordPosition position) {
  // With the count hidden, the answer is -1 even for records that exist.
  if (!knowsCount) return -1;
  return At(position) != nullptr ? position.GetOrdinal() : -1;
}
