// The library's cache file "CorvellineCache.qvr" made and read by the
// tests' own rules, independent of the system's reader and writer: a
// Palm database of type "CORV" and creator "VRCA" whose records are tagged
// (four-letter tag, big-endian payload length, payload padded to 4):
//   0      "VRCA" header: books, N, 5, 2, 548;
//   1      "DATA" book index: {u16 pool record, u16 offset} per book;
//   2..N+1 "DATA" pool: serialised strings {byte length, code page 65002,
//          unit kind 2, big-endian UTF-16 bytes} and 88-byte "BOOK" records.
// The builder writes one book per pool record by default (so that a test
// can damage one book alone); the reader checks every field and answers
// nothing for a file that is not a sound cache.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/palm_database_builder.h"

namespace testbuild {

struct CachedBook {
  std::u16string path;
  std::u16string title;
  int32_t kind = 2;
  uint32_t languageWord = 0;
  std::u16string databaseName;
  uint32_t sideFileTime = 0;
  std::u16string author;
  uint32_t fileSize = 0;
  uint32_t addedTime = 0;
  uint32_t lastReadTime = 0;
  uint32_t rating = 0;
  std::vector<std::u16string> categories;
  int32_t location = 0;
  uint32_t openable = 1;

  bool operator==(const CachedBook&) const = default;
};

constexpr uint32_t kCacheBookRecordSize = 88;

// A sound cache of these books as a container builder (to be damaged and
// built), all books in one pool record when `onePool`, else one per book.
PalmDatabaseBuilder BuildCatalogueCache(const std::vector<CachedBook>& books, bool onePool = false);

// A tagged record: tag, length, payload padded with zeros.
std::vector<uint8_t> TaggedRecord(const char (&tag)[5], const std::vector<uint8_t>& payload);

struct ReadCatalogue {
  std::string name;
  uint32_t type = 0;
  uint32_t creator = 0;
  uint32_t bookCount = 0;
  uint32_t n = 0;
  std::vector<CachedBook> books;
};

// The cache read back by its own rules; nothing when any part of it does
// not check out (head, header words, record count, record 1, every
// reference, string and "BOOK" record).
std::optional<ReadCatalogue> ReadCatalogueCache(const std::vector<uint8_t>& file);

// "path|title|kind|size|location" lines of the books, for messages.
std::string DescribeBooks(const std::vector<CachedBook>& books);

}  // namespace testbuild
