// FormHiddenField: a control the book's index defines, read from its
// entry. Every value comes from the book, so each is checked: the kind
// against the known kinds, each text against its text record.
#include <cstdint>

#include "elements/controls/form_hidden_field.h"
#include "index/tables/index_entry_reader.h"
#include "index/tables/index_table.h"

namespace {

constexpr uint32_t kTagKind = 1;
constexpr uint32_t kTagKey = 2;
constexpr uint32_t kTagFlags = 7;
constexpr uint32_t kTagAttributes = 11;
constexpr uint32_t kAttributeValue = 3;
constexpr uint32_t kFlagChecked = 5;
constexpr uint32_t kFlagSelectedIndex = 6;

// The first value of a tag; false when the entry lacks it.
bool ReadSingle(IndexEntryReader& reader, uint32_t tag, uint32_t* value) {
  uint32_t span = 0, perItem = 0;
  if (reader.Rewind() != 0 || reader.SeekTag(tag, &span, &perItem) != 0 || span == 0) return false;
  return reader.ReadValues(value, 1, true) == 0;
}

}  // namespace

bool FormHiddenField::LoadFromIndex(IndexTable* index, const IndexEntryRef& entry) {
  IndexEntryReader reader;
  if (index == nullptr || !reader.Init(index) || reader.Attach(entry) != 0) return false;
  uint32_t kind = 0;
  if (!ReadSingle(reader, kTagKind, &kind) || kind < 2 || kind > 14) return false;
  kind_ = static_cast<int32_t>(kind);
  uint32_t key = 0;
  indexKey_ = ReadSingle(reader, kTagKey, &key) && key <= 0x7FFFFFFFu ? static_cast<int32_t>(key) : -1;

  uint32_t span = 0, perItem = 0;
  if (reader.Rewind() == 0 && reader.SeekTag(kTagAttributes, &span, &perItem) == 0 && span != 0) {
    const uint32_t items = reader.CountItems();
    for (uint32_t i = 0; i < items; ++i) {
      uint32_t triple[3] = {};
      if (reader.ReadValues(triple, 3, true) != 0) break;
      if (triple[0] != kAttributeValue) continue;
      SharedWideString text;
      if (!index->ReadStoredText(triple[1], triple[2], &text)) return false;
      value_ = static_cast<SharedWideString&&>(text);
    }
  }
  if (reader.Rewind() == 0 && reader.SeekTag(kTagFlags, &span, &perItem) == 0 && span != 0) {
    const uint32_t items = reader.CountItems();
    for (uint32_t i = 0; i < items; ++i) {
      uint32_t pair[2] = {};
      if (reader.ReadValues(pair, 2, true) != 0) break;
      if (pair[0] == kFlagChecked) flagA_ = pair[1] != 0 ? 1 : 0;
      if (pair[0] == kFlagSelectedIndex) number_ = static_cast<int32_t>(pair[1]);
    }
  }
  return true;
}
