// A page's labels, read once and kept in each of their forms.
#include "elements/generated/page_label_cache.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "index/tables/index_table.h"

WCHAR* UnitBuffer::Room(uint64_t n) {
  if (n > size_ || units_ == nullptr) {
    if (n > kMaxUnits) return nullptr;
    const uint64_t size = n > kFirstUnits ? n : kFirstUnits;
    delete[] units_;
    units_ = new (std::nothrow) WCHAR[size];
    size_ = units_ == nullptr ? 0 : size;
  }
  return units_;
}

PageLabelCache::PageLabelCache(IndexTable* table, bool escape, const GeneratedPageWriter& writer,
                               const PagePiece* suffixes, uint32_t count, const PagePiece* prefixes)
    : table_(table),
      escape_(escape),
      asciiIsItself_(table->LabelAsciiIsItself()),
      writer_(writer),
      forms_(count == 0 ? 1 : count < kMaxForms ? count : kMaxForms) {
  static const uint8_t kNone[kEncodedSlack] = {};
  for (uint32_t k = 0; k < forms_; ++k) {
    suffixes_[k] = k < count && suffixes[k].bytes != nullptr ? suffixes[k] : PagePiece{kNone, 0};
    if (suffixes_[k].length > longestSuffix_) longestSuffix_ = suffixes_[k].length;
    const bool prefixed = prefixes != nullptr && k < count && prefixes[k].bytes != nullptr;
    prefixes_[k] = prefixed ? prefixes[k] : PagePiece{kNone, 0};
    if (prefixes_[k].length > longestPrefix_) longestPrefix_ = prefixes_[k].length;
    around_[k] = prefixes_[k].length + suffixes_[k].length;
  }
  const uint32_t total = table->GetTotalEntries();
  if (total != 0 && total <= kMaxCachedEntries) {
    labels_ = new (std::nothrow) Label[total]();
    if (labels_ != nullptr) size_ = total;
  }
}

PageLabelCache::~PageLabelCache() { delete[] labels_; }

// Room for a label's forms, `stride` bytes each; null when memory runs out.
uint8_t* PageLabelCache::Take(uint64_t stride) {
  const uint64_t room = stride * forms_;
  return room <= ByteArena::kMaxTake ? arena_.Take(static_cast<uint32_t>(room)) : nullptr;
}

const PageLabelCache::Label* PageLabelCache::ReadAlone(const IndexEntryRef& ref) {
  static const uint8_t kNone[kEncodedSlack] = {};
  static const Label none{kNone, 0, 0};
  // The label's own place in the arena, aligned for it.
  uint8_t* room = arena_.Take(sizeof(Label) + alignof(Label) - 1);
  const uint8_t* raw = nullptr;
  uint32_t length = 0;
  if (room != nullptr) {
    const uintptr_t misaligned = reinterpret_cast<uintptr_t>(room) % alignof(Label);
    Label* label = reinterpret_cast<Label*>(room + (misaligned == 0 ? 0 : alignof(Label) - misaligned));
    if (table_->GetLabelBytes(ref, &raw, &length) && Keep(raw, length, label)) return label;
  }
  failed_ = true;
  return &none;
}

bool PageLabelCache::ReadWanted() {
  IndexTable::RecordLabels record;
  uint32_t current = 0;  // no record
  for (uint32_t n = 0; n < size_ && !failed_; ++n) {
    Label& label = labels_[n];
    if (label.bytes != nullptr || label.length == 0) continue;
    // The same checks as a label read alone (GetLabelBytes).
    if (label.length != current) {
      if (!table_->GetRecordLabels(static_cast<int32_t>(label.length), &record)) return false;
      current = label.length;
    }
    const uint8_t* raw = nullptr;
    uint32_t length = 0;
    if (!record.Get(label.stride, &raw, &length) || !table_->LabelBytesOf(raw, length, &raw, &length) ||
        !Keep(raw, length, &label)) {
      failed_ = true;
    }
  }
  return !failed_;
}

bool PageLabelCache::Keep(const uint8_t* raw, uint32_t length, Label* label) {
  // Form 0's label lies after its prefix; the prefixes are written once
  // the label is (a padded copy would spill into what follows it).
  const uint32_t lead = prefixes_[0].length;
  // Most labels are taken as they stand, with nothing to decode or escape:
  // tried first, and decoded only when a byte says they cannot be.
  uint64_t stride = longestPrefix_ + writer_.EncodedRoom(length) + longestSuffix_ + kEncodedSlack;
  uint8_t* bytes = nullptr;
  uint32_t n = GeneratedPageWriter::kNotAscii;
  if (asciiIsItself_) {
    bytes = Take(stride);
    if (bytes == nullptr) return false;
    n = writer_.EncodeAsciiInto(raw, length, bytes + lead, escape_);
  }
  if (n == GeneratedPageWriter::kNotAscii) {
    const WCHAR* units = nullptr;
    uint32_t count = 0;
    if (!Read(raw, length, &units, &count)) return false;
    // The room the first try took serves when the decoded label fits it.
    const uint64_t decodedStride = longestPrefix_ + writer_.EncodedRoom(count) + longestSuffix_ + kEncodedSlack;
    if (bytes == nullptr || decodedStride > stride) {
      stride = decodedStride;
      bytes = Take(stride);
    }
    if (bytes == nullptr) return false;
    n = writer_.EncodeInto(units, count, bytes + lead);
  }
  // The other forms copy the first one's label.
  const uint8_t* own = bytes + lead;
  for (uint32_t k = 0; k < forms_; ++k) {
    uint8_t* form = bytes + k * stride;
    if (k == 0) {
      if (lead != 0) std::memcpy(form, prefixes_[0].bytes, lead);
    } else {
      CopyPadded(form, prefixes_[k].bytes, prefixes_[k].length);
      CopyPadded(form + prefixes_[k].length, own, n);
    }
    CopyPadded(form + prefixes_[k].length + n, suffixes_[k].bytes, suffixes_[k].length);
  }
  *label = Label{bytes, n, static_cast<uint32_t>(stride)};
  return true;
}

// The label's bytes decoded, and escaped when the cache escapes, in one
// of the cache's buffers (valid until the next read).
bool PageLabelCache::Read(const uint8_t* raw, uint32_t length, const WCHAR** units, uint32_t* count) {
  WCHAR* decoded = decoded_.Room(length);
  if (decoded == nullptr || !table_->DecodeLabelBytes(raw, length, decoded, count)) return false;
  *units = decoded;
  if (!escape_) return true;
  // Most labels hold nothing to escape.
  bool plain = true;
  for (uint32_t i = 0; i < *count && plain; ++i) {
    plain = decoded[i] != u'&' && decoded[i] != u'<' && decoded[i] != u'>';
  }
  if (plain) return true;
  WCHAR* escaped = escaped_.Room(static_cast<uint64_t>(*count) * kMarkupEscapeGrowth);
  if (escaped == nullptr) return false;
  *count = EscapeMarkupUnits(decoded, *count, escaped);
  *units = escaped;
  return true;
}
