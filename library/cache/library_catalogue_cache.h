// LibraryCatalogueCache: the library's cache file "CorvellineCache.qvr", so
// that a start need not open every book it already knows. A Palm database
// of type "CORV", creator "VRCA", in the tagged-record layout (tag, 32-bit
// big-endian length, payload padded to 4):
//   record 0  "VRCA": number of books, N, 5, 2, 548 (five 32-bit words);
//   record 1  "DATA": one reference per book {u16 pool record, u16 offset};
//   2..N+1    "DATA": the pool of serialised strings and 88-byte "BOOK"
//             records, each at a multiple of 4.
// A "BOOK" record holds the references {u16 record, u16 offset, u16
// length, 0xFFFF} of the path, title, database name, author and joined
// reading lists, and the entry's numbers.
//
// Everything in the file is untrusted: a file that is not a cache (not a
// container, header words, record counts, record 1) is not used at all;
// a book whose reference, string or path does not check out is skipped.
// The cache holds nothing that is not in the books, side files and settings
// file, so a bad cache costs only a scan. Writing builds the whole file in
// memory and saves it as every file is saved (a new file, then one atomic
// replace): a failed write leaves the previous cache as it was.
#pragma once

#include <cstdint>

#include "foundation/containers/segmented_array_typed.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "storage/records/tagged_record_file.h"

class AppEnvironment;
class BookCatalogue;
class BookEntry;
class RecordBuffer;

class LibraryCatalogueCache final : public TaggedRecordFile {
 public:
  static constexpr uint32_t kBookRecordSize = 88;
  static constexpr uint32_t kHeaderWord8 = 5;
  static constexpr uint32_t kHeaderWord12 = 2;
  static constexpr uint32_t kHeaderWord16 = 548;
  // A pool record's payload stays below 65,536 bytes: offsets and lengths
  // in references are 16-bit.
  static constexpr uint32_t kMaxPoolPayload = 65532;
  static constexpr uint32_t kMaxPathUnits = 259;

  LibraryCatalogueCache() = default;
  ~LibraryCatalogueCache() override;

  // The cache lives in the data folder; 0 valid and ready, 1 otherwise.
  int32_t OpenThroughEnvironment(const AppEnvironment& environment);
  // Opens and validates; 0 valid and ready, 1 otherwise (closed then).
  int32_t OpenCache(const EncodedString& path);
  uint32_t BookCount() const { return bookCount_; }
  // A new entry (not valid, no owner), or null when book i cannot be read.
  BookEntry* ReadBook(uint32_t i) const;
  // Writes the catalogue's valid entries; 0 on success, 1 on failure.
  int32_t WriteAll(const AppEnvironment& environment, const BookCatalogue* catalogue);

  // TaggedRecordFile
  RecordResult OpenInDataFolder(SettingsEnvironment*, bool) override { return RecordResult::kFailed; }
  RecordResult Open(const EncodedString& path, bool readOnly) override;
  bool Upgrade() override { return false; }
  void Close() override;

 private:
  // A pool record's payload, or null with *length 0 outside 2..N+1.
  const uint8_t* PoolPayload(uint32_t record, uint32_t* length) const;
  // The units of pool record `record` (its payload read as big-endian
  // UTF-16 from its start), made at the first look; null when it cannot be.
  const SharedWideString* PoolText(uint32_t record, const uint8_t* payload, uint32_t length) const;
  // Follows an 8-byte string reference; false when it does not check out.
  bool ReadString(const uint8_t* reference, SharedWideString* out) const;

  SegmentedTypedArray<RecordBuffer*> pool_;  // pool record 2 + i at i
  // What a pool record holds, found once at the open (a cache holds
  // thousands of books, each with five strings): its payload (null when
  // the record is not one) and the units the books' strings share, made
  // by PoolText. At i as pool_.
  struct PoolRecord {
    const uint8_t* payload = nullptr;
    uint32_t length = 0;
    SharedWideString text;
  };
  mutable SegmentedTypedArray<PoolRecord> poolRecords_;
  RecordBuffer* index_ = nullptr;            // record 1
  uint32_t bookCount_ = 0;
};
