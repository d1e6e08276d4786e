// PageLabelCache: the labels of one index of a drug book, each read once a
// page and kept in the page's code page, each as many times as the page
// has places for it, followed there by the markup that always follows it
// and, where a run starts with it, preceded by the markup before it (a
// "form" of the label). A page names the cart's few drugs and their
// classes again and again, and many pairs share an interaction text, so
// each use is one copy of bytes, the markup around the label included.
#pragma once

#include <cstdint>

#include "elements/generated/byte_arena.h"
#include "elements/generated/generated_page_writer.h"
#include "index/tables/index_table.h"

// UTF-16 units kept from one label to the next: a label is decoded and
// escaped here and then encoded into the page's bytes, with no allocation
// of its own.
class UnitBuffer {
 public:
  UnitBuffer() = default;
  ~UnitBuffer() { delete[] units_; }
  UnitBuffer(const UnitBuffer&) = delete;
  UnitBuffer& operator=(const UnitBuffer&) = delete;

  // Room for n units (never a null block, even for none); null when memory
  // runs out.
  WCHAR* Room(uint64_t n);

 private:
  static constexpr uint64_t kFirstUnits = 1024;
  static constexpr uint64_t kMaxUnits = 0x0FFFFFFFu;
  WCHAR* units_ = nullptr;
  uint64_t size_ = 0;
};

class PageLabelCache {
 public:
  static constexpr uint32_t kMaxForms = 4;

  // Labels are markup-escaped unless the index holds markup already (the
  // texts). Form k of a label is prefixes[k] (none without prefixes), the
  // label, then suffixes[k] (pieces: their bytes followed by kEncodedSlack
  // readable bytes, which must outlive the cache; at most kMaxForms of
  // them). A prefix is copied as it is when the label is read.
  // Indexes larger than the cache read a label each time it is named, each
  // reading into room of its own (what a page named stays valid with the
  // cache).
  PageLabelCache(IndexTable* table, bool escape, const GeneratedPageWriter& writer, const PagePiece* suffixes,
                 uint32_t count, const PagePiece* prefixes = nullptr);
  ~PageLabelCache();
  PageLabelCache(const PageLabelCache&) = delete;
  PageLabelCache& operator=(const PageLabelCache&) = delete;

  // A label as read: its forms lie `stride` bytes apart from `bytes` on,
  // valid while the cache lives. Until it is read, a label the page named
  // keeps there the place it was named by: its record (never 0) as
  // `length` and its entry as `stride`.
  struct Label {
    const uint8_t* bytes;  // null until read
    uint32_t length;       // of the label alone
    uint32_t stride;
  };

  // Where a label will be once ReadWanted has read it (valid while the
  // cache lives): the cache's place for its entry, marked to be read. An
  // entry the cache cannot hold is read at once, into room of its own;
  // when that fails, the cache notes it (ReadWanted answers false).
  const Label* Want(const IndexEntryRef& ref) {
    const uint32_t n = static_cast<uint32_t>(table_->GetEntryNumber(ref));  // a failure is past any size
    if (n >= size_) return ReadAlone(ref);
    Label& label = labels_[n];
    // The first place an entry is named by is the one read.
    if (label.bytes == nullptr && label.length == 0) {
      label.length = static_cast<uint32_t>(ref.record);
      label.stride = static_cast<uint32_t>(ref.entry);
    }
    return &label;
  }

  // Reads the labels marked and not read yet, in the order of their
  // entries: each entry record is made current once, and each label taken
  // from it as it lies there. False when one cannot be read, or one read
  // alone could not be (the page fails).
  bool ReadWanted();

  // Form k of a label: its bytes, followed by kEncodedSlack readable bytes.
  PagePiece Form(const Label& label, uint32_t k) const {
    return PagePiece{label.bytes + k * label.stride, label.length + around_[k]};
  }
  // Form k less its prefix.
  PagePiece Unprefixed(const Label& label, uint32_t k) const {
    return PagePiece{label.bytes + k * label.stride + prefixes_[k].length, label.length + suffixes_[k].length};
  }

 private:
  // Out of line: its buffers would otherwise make every use save and
  // restore registers for them.
  [[gnu::noinline]] const Label* ReadAlone(const IndexEntryRef& ref);
  // The label's bytes as the index reads them (GetLabelBytes) made into
  // its forms in the cache's memory.
  bool Keep(const uint8_t* raw, uint32_t length, Label* label);
  uint8_t* Take(uint64_t stride);
  bool Read(const uint8_t* raw, uint32_t length, const WCHAR** units, uint32_t* count);

  static constexpr uint32_t kMaxCachedEntries = 8192;
  IndexTable* table_;
  bool escape_;
  bool asciiIsItself_;
  const GeneratedPageWriter& writer_;
  PagePiece suffixes_[kMaxForms];
  PagePiece prefixes_[kMaxForms];
  uint32_t around_[kMaxForms] = {};  // prefix and suffix bytes of each form
  uint32_t forms_;
  uint32_t longestSuffix_ = 0;
  uint32_t longestPrefix_ = 0;
  ByteArena arena_;
  UnitBuffer decoded_;
  UnitBuffer escaped_;
  Label* labels_ = nullptr;
  bool failed_ = false;  // a label read alone could not be
  uint32_t size_ = 0;
};
