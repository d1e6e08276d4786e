// Position directories written byte by byte (see position_directory_builder.h).
#include "tests/support/position_directory_builder.h"

#include <stdexcept>

namespace testbuild {

namespace {

// Writes each entry as 12 bytes: flags, the second word, the value, and a name field set to
// 0xFFFFFFFF. A named entry records that field's offset in names, so the caller can patch it once
// the names are placed. An entry's children follow it directly as a block.
void PutEntries(std::vector<uint8_t>& data, const std::vector<PositionEntry>& entries,
                std::vector<std::pair<size_t, std::string>>& names) {
  for (const PositionEntry& e : entries) {
    const size_t at = data.size();
    data.resize(at + 12);
    // Flag 0x1 marks an entry that has a child block, whatever flags says.
    PutU16BE(data, at, static_cast<uint16_t>(e.flags | (e.children.empty() ? 0 : 1)));
    PutU16BE(data, at + 2, e.second);
    PutU32BE(data, at + 4, e.value);
    PutU32BE(data, at + 8, 0xFFFFFFFFu);
    if (!e.name.empty()) names.push_back({at + 8, e.name});
    if (!e.children.empty()) {
      // The block's 4-byte head is reserved now and filled after the recursion, when its sizes are
      // known.
      const size_t block = data.size();
      data.resize(block + 4);
      PutEntries(data, e.children, names);
      PutU16BE(data, block, static_cast<uint16_t>(e.children.size()));
      // The second head word is the block's length in 4-byte words. Two children without children
      // of their own take 24 bytes, giving 6.
      PutU16BE(data, block + 2, static_cast<uint16_t>((data.size() - block - 4) / 4));
    }
  }
}

}  // namespace

uint32_t AddPositionDirectory(BuiltBook& book, const PositionDirectoryRecipe& recipe) {
  // D is the first directory record; the entry-data record follows the C directory records at E.
  const uint32_t C = static_cast<uint32_t>(recipe.records.size());
  const uint32_t D = static_cast<uint32_t>(book.db.RecordCount());
  const uint32_t E = D + C;
  std::vector<uint8_t> entryData(4, 0);  // entry lists start after a small head
  std::vector<std::pair<size_t, std::string>> names;
  std::vector<std::vector<uint8_t>> directory;
  for (uint32_t i = 0; i < C; ++i) {
    const auto& ranges = recipe.records[i];
    const uint32_t headerLength = 20;
    std::vector<uint8_t> r(headerLength, 0);
    r[0] = 'D';
    PutU32BE(r, 4, headerLength);
    // Only directory record 0 carries the shift.
    PutU32BE(r, 8, i == 0 ? recipe.shift : 0);
    PutU32BE(r, 12, static_cast<uint32_t>(ranges.size()));
    PutU32BE(r, 16, recipe.rangeValue);
    if (i == 0) {
      for (uint32_t j = 0; j < C; ++j) {
        const auto& next = recipe.records[j];
        // Record 0 holds one limit per directory record: one less than the next record's first
        // position, or 0xFFFFFFFE for the last. A next record starting at 500 gives 499, so each
        // record after the first needs at least one range.
        uint32_t limit = j + 1 < C ? recipe.records[j + 1].front().position - 1 : 0xFFFFFFFEu;
        (void)next;
        r.resize(r.size() + 4);
        PutU32BE(r, r.size() - 4, limit);
      }
    }
    const size_t pairsAt = r.size();
    // The pairs area is reserved right after the head (and the limits in record 0), ahead of the
    // words appended for each range.
    r.resize(pairsAt + 8 * ranges.size());
    for (size_t k = 0; k < ranges.size(); ++k) {
      const PositionRange& range = ranges[k];
      // The list's reference word and parallel words in this record.
      const uint32_t at = static_cast<uint32_t>(r.size());
      // The offset in entryData where this range's entry list will start, taken before PutEntries
      // appends it.
      const uint32_t r2 = static_cast<uint32_t>(entryData.size());
      r.resize(at + 4 + 4 * range.words.size());
      PutU32BE(r, at, r2);
      for (size_t w = 0; w < range.words.size(); ++w) PutU32BE(r, at + 4 + 4 * w, range.words[w]);
      PutEntries(entryData, range.entries, names);
      PutU32BE(r, pairsAt + 8 * k, range.position);
      // The reference puts the directory record's index above shift bits and the offset of the
      // range's words below. With shift 16, record 1 and offset 60 give 0x1003C.
      PutU32BE(r, pairsAt + 8 * k + 4, (i << recipe.shift) | at);
    }
    directory.push_back(r);
  }
  // Names go after all the entries, each as a 2-byte big-endian length and its bytes; each entry's
  // name field is patched to point at its name.
  for (const auto& [field, name] : names) {
    PutU32BE(entryData, field, static_cast<uint32_t>(entryData.size()));
    entryData.push_back(static_cast<uint8_t>(name.size() >> 8));
    entryData.push_back(static_cast<uint8_t>(name.size()));
    entryData.insert(entryData.end(), name.begin(), name.end());
  }
  // The directory records are added before the entry data, so that record lands at E.
  for (auto& r : directory) book.db.AddRecord(r);
  book.db.AddRecord(entryData);
  std::vector<uint8_t>& r0 = book.Record(0);
  // The header words at 200 to 211 need record 0 to be at least 212 bytes long.
  if (r0.size() < 212) throw std::runtime_error("record 0 too short for a position directory");
  PutU32BE(r0, 200, D);
  PutU32BE(r0, 204, C);
  PutU32BE(r0, 208, E);
  return D;
}

uint32_t AddUnitDirectory(BuiltBook& book, const std::vector<uint32_t>& starts, bool flagsApart) {
  PositionDirectoryRecipe directory;
  std::vector<PositionRange> ranges;
  for (size_t i = 0; i < starts.size(); ++i)
    ranges.push_back({i == 0 ? 0u : starts[i], {{0x8, 0, static_cast<uint32_t>(i), "", {}}}, {0u, flagsApart ? 1u : 0u}});
  // All the ranges go into a single directory record.
  directory.records = {ranges};
  return AddPositionDirectory(book, directory);
}

}  // namespace testbuild
