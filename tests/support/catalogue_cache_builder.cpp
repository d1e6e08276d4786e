// The tests' own maker and reader of the library's cache file.
#include "tests/support/catalogue_cache_builder.h"

namespace testbuild {
namespace {

// The three big-endian words that open every serialised string (byte length, code page, unit
// kind), so a string's reference length is always its unit bytes plus 12.
constexpr uint32_t kStringHead = 12;

// Lays a string out as the pool holds it: the byte count (two per UTF-16 unit), the words 65002
// and 2, then each unit high byte first; u"ab" gives 16 bytes whose first word is 4.
std::vector<uint8_t> SerialiseString(const std::u16string& text) {
  std::vector<uint8_t> bytes;
  PutU32BE(bytes, 0, static_cast<uint32_t>(text.size() * 2));
  PutU32BE(bytes, 4, 65002);
  PutU32BE(bytes, 8, 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
  }
  return bytes;
}

// Puts one NUL between names and none after the last, so {u"a", u"b"} becomes u"a\0b" and an empty
// list becomes an empty string.
std::u16string JoinCategories(const std::vector<std::u16string>& names) {
  std::u16string joined;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i != 0) joined.push_back(u'\0');
    joined += names[i];
  }
  return joined;
}

// A pool record's payload being filled.
struct Pool {
  // Each inner vector is the payload of one pool record; Append writes to the last one, so at
  // least one record must exist before it is called.
  std::vector<std::vector<uint8_t>> records;
  // Appends padded bytes to the last record; the offset they start at.
  uint32_t Append(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t>& record = records.back();
    const uint32_t offset = static_cast<uint32_t>(record.size());
    record.insert(record.end(), bytes.begin(), bytes.end());
    while (record.size() % 4 != 0) record.push_back(0);
    return offset;
  }
};

}  // namespace

// The length word holds the unpadded payload size, so a 20-byte header payload gives a 28-byte
// record and a 5-byte payload gives 16 bytes (8 + 5 + 3 zeros).
std::vector<uint8_t> TaggedRecord(const char (&tag)[5], const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> record(tag, tag + 4);
  PutU32BE(record, 4, static_cast<uint32_t>(payload.size()));
  record.insert(record.end(), payload.begin(), payload.end());
  while (record.size() % 4 != 0) record.push_back(0);
  return record;
}

PalmDatabaseBuilder BuildCatalogueCache(const std::vector<CachedBook>& books, bool onePool) {
  Pool pool;
  std::vector<uint8_t> index;
  for (size_t b = 0; b < books.size(); ++b) {
    const CachedBook& book = books[b];
    // With `onePool` only the first book opens a pool record, and every later book appends to it.
    if (pool.records.empty() || !onePool) pool.records.emplace_back();
    // Pool record k (from 0) is database record k + 2, after the header and the index; right after
    // the first emplace, size() is 1, so the book refers to record 2.
    const uint16_t record = static_cast<uint16_t>(pool.records.size() + 1);
    std::vector<uint8_t> entry(kCacheBookRecordSize, 0);
    entry[0] = 'B';
    entry[1] = 'O';
    entry[2] = 'O';
    entry[3] = 'K';
    const std::u16string* texts[5] = {&book.path, &book.title, &book.databaseName, &book.author, nullptr};
    const std::u16string joined = JoinCategories(book.categories);
    texts[4] = &joined;
    // Offsets inside the 88-byte entry of five 8-byte references: pool record, offset, serialised
    // length, then 0xFFFF, the trailer the reader checks.
    const size_t references[5] = {4, 12, 28, 40, 64};
    for (size_t i = 0; i < 5; ++i) {
      // A book's five strings are appended before its entry, so they lie in the same pool record,
      // ahead of it.
      const std::vector<uint8_t> serialised = SerialiseString(*texts[i]);
      const uint32_t offset = pool.Append(serialised);
      PutU16BE(entry, references[i], record);
      // Offsets and lengths are stored as 16 bits, so a pool record must stay under 65536 bytes;
      // the reader refuses any pool payload over 65535.
      PutU16BE(entry, references[i] + 2, static_cast<uint16_t>(offset));
      PutU16BE(entry, references[i] + 4, static_cast<uint16_t>(serialised.size()));
      PutU16BE(entry, references[i] + 6, 0xFFFF);
    }
    PutU32BE(entry, 20, static_cast<uint32_t>(book.kind));
    PutU32BE(entry, 24, book.languageWord);
    PutU32BE(entry, 36, book.sideFileTime);
    PutU32BE(entry, 48, book.fileSize);
    PutU32BE(entry, 52, book.addedTime);
    PutU32BE(entry, 56, book.lastReadTime);
    PutU32BE(entry, 60, book.rating);
    PutU32BE(entry, 72, static_cast<uint32_t>(book.location));
    PutU32BE(entry, 76, book.openable);
    const uint32_t at = pool.Append(entry);
    // Each book adds 4 bytes to the index, {record, offset of its "BOOK" entry}, in the order of
    // `books`.
    PutU16BE(index, index.size(), record);
    PutU16BE(index, index.size(), static_cast<uint16_t>(at));
  }
  std::vector<uint8_t> header;
  PutU32BE(header, 0, static_cast<uint32_t>(books.size()));
  PutU32BE(header, 4, pool.records.empty() ? 1 : static_cast<uint32_t>(pool.records.size()));
  PutU32BE(header, 8, 5);
  PutU32BE(header, 12, 2);
  PutU32BE(header, 16, 548);
  PalmDatabaseBuilder db;
  db.Head().name = "CorvellineCache.qvr";
  db.Head().type = FourCC("CORV");
  db.Head().creator = FourCC("VRCA");
  // The record order, header, index, then pool records, is what the reader relies on when it reads
  // records 0 and 1 and treats records 2 onwards as the pool.
  db.AddRecord(TaggedRecord("VRCA", header));
  db.AddRecord(TaggedRecord("DATA", index));
  for (const auto& record : pool.records) db.AddRecord(TaggedRecord("DATA", record));
  return db;
}

namespace {

// The payload of a tagged record of this tag, or nothing.
std::optional<std::vector<uint8_t>> Payload(const PalmRecordContents& record, const char (&tag)[5]) {
  const std::vector<uint8_t>& data = record.data;
  // The tag check needs the first 8 bytes, so this also ensures that `data.size() - 8` below
  // cannot wrap.
  if (data.size() < 8 || std::string(data.begin(), data.begin() + 4) != tag) return std::nullopt;
  const uint32_t length = GetU32BE(data, 4);
  if (length > data.size() - 8) return std::nullopt;
  // Only the declared length is returned, so the padding after the payload is left out.
  return std::vector<uint8_t>(data.begin() + 8, data.begin() + 8 + length);
}

std::optional<std::u16string> ReadString(const std::vector<std::vector<uint8_t>>& pool,
                                         const std::vector<uint8_t>& book, size_t at) {
  const uint32_t record = GetU16BE(book, at);
  const uint32_t offset = GetU16BE(book, at + 2);
  const uint32_t length = GetU16BE(book, at + 4);
  // `record - 2` turns a database record number into a pool index; record 0 or 1 (header or index)
  // fails here.
  if (GetU16BE(book, at + 6) != 0xFFFF || record < 2 || record - 2 >= pool.size()) return std::nullopt;
  const std::vector<uint8_t>& payload = pool[record - 2];
  if (offset % 4 != 0 || offset + static_cast<size_t>(length) > payload.size() || length < kStringHead)
    return std::nullopt;
  const uint32_t bytes = GetU32BE(payload, offset);
  // The string's own byte count must agree with the reference: for u"ab" the count is 4 and the
  // reference length must be 16.
  if (bytes + kStringHead != length || bytes % 2 != 0 || GetU32BE(payload, offset + 4) != 65002 ||
      GetU32BE(payload, offset + 8) != 2)
    return std::nullopt;
  std::u16string text;
  for (uint32_t i = 0; i < bytes; i += 2)
    text.push_back(static_cast<char16_t>((payload[offset + 12 + i] << 8) | payload[offset + 13 + i]));
  return text;
}

}  // namespace

std::optional<ReadCatalogue> ReadCatalogueCache(const std::vector<uint8_t>& file) {
  const auto parsed = ParsePalmDatabase(file);
  if (!parsed || parsed->records.size() < 2) return std::nullopt;
  ReadCatalogue out;
  out.name = parsed->head.name;
  out.type = parsed->head.type;
  out.creator = parsed->head.creator;
  if (out.type != FourCC("CORV") || out.creator != FourCC("VRCA")) return std::nullopt;
  const auto header = Payload(parsed->records[0], "VRCA");
  if (!header || header->size() != 20) return std::nullopt;
  out.bookCount = GetU32BE(*header, 0);
  out.n = GetU32BE(*header, 4);
  if (GetU32BE(*header, 8) != 5 || GetU32BE(*header, 12) != 2 || GetU32BE(*header, 16) != 548) return std::nullopt;
  // Widened so that an N near 2^32 cannot wrap when 2 is added and appear to match a small record
  // count.
  if (static_cast<uint64_t>(out.n) + 2 != parsed->records.size()) return std::nullopt;
  const auto index = Payload(parsed->records[1], "DATA");
  // The index must hold exactly 4 bytes per book the header counts, no more and no fewer.
  if (!index || index->size() != 4ull * out.bookCount) return std::nullopt;
  std::vector<std::vector<uint8_t>> pool;
  for (size_t r = 2; r < parsed->records.size(); ++r) {
    const auto payload = Payload(parsed->records[r], "DATA");
    if (!payload || payload->size() > 65535) return std::nullopt;
    pool.push_back(*payload);
  }
  for (uint32_t b = 0; b < out.bookCount; ++b) {
    const uint32_t record = GetU16BE(*index, 4 * b);
    const uint32_t offset = GetU16BE(*index, 4 * b + 2);
    if (record < 2 || record - 2 >= pool.size() || offset % 4 != 0) return std::nullopt;
    const std::vector<uint8_t>& payload = pool[record - 2];
    // The whole 88-byte entry must fit inside its pool record before it is copied out.
    if (offset + static_cast<size_t>(kCacheBookRecordSize) > payload.size()) return std::nullopt;
    const std::vector<uint8_t> book(payload.begin() + offset, payload.begin() + offset + kCacheBookRecordSize);
    if (std::string(book.begin(), book.begin() + 4) != "BOOK") return std::nullopt;
    CachedBook entry;
    const auto path = ReadString(pool, book, 4);
    const auto title = ReadString(pool, book, 12);
    const auto name = ReadString(pool, book, 28);
    const auto author = ReadString(pool, book, 40);
    const auto categories = ReadString(pool, book, 64);
    if (!path || !title || !name || !author || !categories) return std::nullopt;
    entry.path = *path;
    entry.title = *title;
    entry.databaseName = *name;
    entry.author = *author;
    std::u16string current;
    // Running to `size()` inclusive flushes the last name; empty pieces are dropped, so u"a\0\0b"
    // reads as {u"a", u"b"} and an empty name does not come back.
    for (size_t i = 0; i <= categories->size(); ++i) {
      if (i == categories->size() || (*categories)[i] == u'\0') {
        if (!current.empty()) entry.categories.push_back(current);
        current.clear();
      } else {
        current.push_back((*categories)[i]);
      }
    }
    entry.kind = static_cast<int32_t>(GetU32BE(book, 20));
    entry.languageWord = GetU32BE(book, 24);
    entry.sideFileTime = GetU32BE(book, 36);
    entry.fileSize = GetU32BE(book, 48);
    entry.addedTime = GetU32BE(book, 52);
    entry.lastReadTime = GetU32BE(book, 56);
    entry.rating = GetU32BE(book, 60);
    entry.location = static_cast<int32_t>(GetU32BE(book, 72));
    entry.openable = GetU32BE(book, 76);
    // Bytes 80 to 87 are never written by the builder and must read as zero.
    if (GetU32BE(book, 80) != 0 || GetU32BE(book, 84) != 0) return std::nullopt;
    out.books.push_back(entry);
  }
  return out;
}

std::string DescribeBooks(const std::vector<CachedBook>& books) {
  std::string out;
  for (const CachedBook& book : books) {
    // Units of 0x80 and above become '?', so the lines stay plain ASCII for test messages.
    for (char16_t c : book.path) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    out += "|";
    for (char16_t c : book.title) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    out += "|" + std::to_string(book.kind) + "|" + std::to_string(book.fileSize) + "|" +
           std::to_string(book.location) + "\n";
  }
  return out;
}

}  // namespace testbuild
