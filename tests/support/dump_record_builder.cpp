// DUMP records for the tests (see dump_record_builder.h).
#include "tests/support/dump_record_builder.h"

#include "tests/support/index_builder.h"
#include "tests/support/palm_database_builder.h"

namespace testbuild {

// Appends the first four bytes of magic unchanged (no terminator is read), then headerLength and
// version as four big-endian bytes each; e.g. headerLength 0x18 gives 00 00 00 18.
DumpRecord& DumpRecord::Head(const char* magic, uint32_t headerLength, uint32_t version) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(magic[i]));
  for (uint32_t v : {headerLength, version})
    for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(static_cast<uint8_t>(v >> shift));
  return *this;
}

DumpRecord& DumpRecord::Number(uint32_t value) {
  AppendIndexVarint(bytes_, value);
  return *this;
}

DumpRecord& DumpRecord::Text(const std::string& utf8) {
  // The prefix is the byte count of the UTF-8 text, not its character count, written as an index
  // varint before the bytes.
  Number(static_cast<uint32_t>(utf8.size()));
  bytes_.insert(bytes_.end(), utf8.begin(), utf8.end());
  return *this;
}

DumpRecord& DumpRecord::Raw(std::initializer_list<uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

// Wraps the single record in a Palm database named database, with type DUMP and creator CORV.
std::vector<uint8_t> DumpFileBytes(const std::vector<uint8_t>& record) {
  PalmDatabaseBuilder builder;
  builder.Head().name = "database";
  builder.Head().type = FourCC("DUMP");
  builder.Head().creator = FourCC("CORV");
  builder.AddRecord(record);
  return builder.Build();
}

}  // namespace testbuild
