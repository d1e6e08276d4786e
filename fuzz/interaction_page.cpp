// Fuzz target: the drug-interaction search over an untrusted drug book and
// the generated cart and interactions pages written from a fuzzed cart. The
// book's three indexes (drugs with their class numbers, classes with the
// classes they interact with and the text numbers, the texts) are built
// from the input's entries, then byte-patched by the input, so that entry
// numbers past their index, damaged records and odd labels all reach the
// search. Nothing may read outside a record; a page that is written must be
// whole: its header counts its records and characters, and every list link
// holds eight digits naming the heading of its interaction.
//
// Input: sections separated by zero bytes, each read as Latin-1 text:
//   0 the cart's name, 1 the title, 2 the cart's items (one a line; "#n"
//   stands for the label of drug entry n), 3 drug entries, 4 class entries,
//   5 text entries (one a line: "label|tag=v,v|tag=v"), 6 patches (groups
//   of five bytes: index, record, offset high, offset low, value).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "elements/generated/cart_page_writer.h"
#include "elements/generated/drug_interaction_search.h"
#include "elements/log/cart.h"
#include "platform/testing/files.h"
#include "resources/tessalyn_resources.h"
#include "storage/container/palm_database.h"
#include "storage/container/stream_factory.h"
#include "tests/support/index_builder.h"
#include "fuzz/temp_in_memory.h"
#include "fuzz/per_input.h"
#include "tests/support/byte_string_order.h"

namespace {

constexpr size_t kMaxEntries = 64;
constexpr size_t kMaxValues = 16;
constexpr size_t kMaxItems = 12;

std::vector<std::string> Split(const std::string& text, char separator, size_t limit) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (parts.size() < limit) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

std::u16string Latin1(const std::string& text) {
  std::u16string out;
  for (char c : text) out.push_back(static_cast<char16_t>(static_cast<uint8_t>(c)));
  return out;
}

SharedWideString Wide(const std::u16string& text) {
  SharedWideString out;
  if (!text.empty()) out.FromChars(text.data(), static_cast<uint32_t>(text.size()));
  return out;
}

// "label|tag=v,v|tag=v" lines; the labels sorted (the index is searched
// by key), empty lines skipped.
testbuild::IndexRecipe ParseIndex(const std::string& section, bool sorted) {
  testbuild::IndexRecipe recipe;
  for (const std::string& line : Split(section, '\n', kMaxEntries)) {
    if (line.empty()) continue;
    const std::vector<std::string> fields = Split(line, '|', 4);
    testbuild::IndexEntry entry;
    entry.label.assign(fields[0].begin(), fields[0].end());
    if (entry.label.empty() || entry.label.size() > 200) continue;
    for (size_t f = 1; f < fields.size(); ++f) {
      const size_t equals = fields[f].find('=');
      if (equals == std::string::npos || equals == 0) continue;
      const uint32_t tag = static_cast<uint32_t>(std::strtoul(fields[f].substr(0, equals).c_str(), nullptr, 10));
      if (tag == 0 || tag > 63) continue;
      std::vector<uint32_t>& values = entry.values[static_cast<uint8_t>(tag)];
      for (const std::string& v : Split(fields[f].substr(equals + 1), ',', kMaxValues)) {
        if (!v.empty()) values.push_back(static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 10) & 0xFFFFFF));
      }
    }
    recipe.entries.push_back(std::move(entry));
  }
  if (sorted) {
    std::stable_sort(recipe.entries.begin(), recipe.entries.end(),
                     [](const testbuild::IndexEntry& a, const testbuild::IndexEntry& b) { return testbuild::BytesLess()(a.label, b.label); });
  }
  return recipe;
}

// The low bytes of the page's UTF-16 big-endian text.
std::u16string PageText(PalmDatabase* db, uint32_t* recordBytes) {
  std::u16string text;
  *recordBytes = 0;
  for (uint16_t r = 1; r < db->GetRecordCount(); ++r) {
    RecordBuffer* buffer = db->LockRecord(r, false);
    if (buffer == nullptr) __builtin_trap();
    *recordBytes += buffer->GetSize();
    if (buffer->GetSize() > 4096 || buffer->GetSize() % 2 != 0) __builtin_trap();
    for (uint32_t i = 0; i + 1 < buffer->GetSize(); i += 2) {
      text.push_back(static_cast<char16_t>(buffer->GetData()[i] << 8 | buffer->GetData()[i + 1]));
    }
    db->ReleaseRecord(buffer, false);
  }
  return text;
}

uint32_t Big32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// A written page is whole: record 0 counts the text records and their
// bytes, the last record alone may be short, and each of the first
// `links` list links names the start of an interaction's heading.
void CheckPage(PalmDatabase* db, uint32_t pageType, uint32_t links) {
  if (db == nullptr || db->GetRecordCount() < 2) __builtin_trap();
  uint32_t bytes = 0;
  const std::u16string text = PageText(db, &bytes);
  RecordBuffer* header = db->LockRecord(0, false);
  if (header == nullptr || header->GetSize() < 224) __builtin_trap();
  const uint8_t* h = header->GetData();
  const uint32_t records = static_cast<uint32_t>(h[8] << 8 | h[9]);
  const bool whole = Big32(h + 4) == 2 * text.size() && records + 1 == db->GetRecordCount() && Big32(h + 24) == pageType &&
                     Big32(h + 20) == 208 && bytes == 2 * text.size();
  db->ReleaseRecord(header, false);
  if (!whole) __builtin_trap();
  for (uint16_t r = 1; r + 1 < db->GetRecordCount(); ++r) {
    uint32_t size = 0;
    if (!db->GetRecordSize(r, &size) || size != 4096) __builtin_trap();
  }
  const std::u16string link = u"<li><a filepos=\"";
  const std::u16string heading = u"<img src=\"oeb:qvr_iconlib$236\"";
  size_t at = 0;
  for (uint32_t i = 0; i < links; ++i) {
    at = text.find(link, at);
    if (at == std::u16string::npos || at + link.size() + 8 > text.size()) __builtin_trap();
    at += link.size();
    uint32_t target = 0;
    for (size_t d = 0; d < 8; ++d) {
      const char16_t c = text[at + d];
      if (c < u'0' || c > u'9') __builtin_trap();
      target = target * 10 + static_cast<uint32_t>(c - u'0');
    }
    // Positions count bytes: two a character.
    if (target % 2 != 0 || target / 2 > text.size() || text.compare(target / 2, heading.size(), heading) != 0)
      __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::ForgetJournals();
  static bool ready = [] {
    fuzzsupport::UseTempInMemory();
    devtest::UseFreshDeviceRoot();
    InstallTessalynResources();
    return true;
  }();
  (void)ready;
  if (size > (1u << 16)) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> sections = Split(input, '\0', 7);
  sections.resize(7);

  testbuild::IndexRecipe recipes[3] = {ParseIndex(sections[3], true), ParseIndex(sections[4], false),
                                       ParseIndex(sections[5], false)};
  recipes[0].ordt = testbuild::CaseFoldingOrdt();
  std::vector<std::vector<uint8_t>> built[3];
  for (int i = 0; i < 3; ++i) built[i] = testbuild::BuildIndexRecords(recipes[i]).records;
  const std::string& patches = sections[6];
  for (size_t p = 0; p + 5 <= patches.size(); p += 5) {
    std::vector<std::vector<uint8_t>>& records = built[static_cast<uint8_t>(patches[p]) % 3];
    std::vector<uint8_t>& record = records[static_cast<uint8_t>(patches[p + 1]) % records.size()];
    if (record.empty()) continue;
    const size_t offset = (static_cast<uint8_t>(patches[p + 2]) << 8 | static_cast<uint8_t>(patches[p + 3])) % record.size();
    record[offset] = static_cast<uint8_t>(patches[p + 4]);
  }

  int32_t error = 0;
  std::unique_ptr<PalmDatabase> store(OpenRecordDatabase(u"\\drugs.corv", kDatabaseModeMemoryOnly | 0x17,
                                                         MakeFourCC("CORV"), MakeFourCC("BOOK"), &error));
  if (!store) return 0;
  uint32_t first[3] = {};
  for (int i = 0; i < 3; ++i) {
    first[i] = store->GetRecordCount();
    for (const std::vector<uint8_t>& bytes : built[i]) {
      RecordBuffer* record = store->InsertRecord(store->GetRecordCount(), static_cast<uint32_t>(bytes.size()));
      if (record == nullptr) return 0;
      if (!bytes.empty()) record->Write(0, bytes.data(), static_cast<uint32_t>(bytes.size()));
      store->ReleaseRecord(record, true);
    }
  }

  Cart cart(Wide(Latin1(sections[0])));
  for (const std::string& line : Split(sections[2], '\n', kMaxItems)) {
    std::string item = line;
    if (item.size() > 1 && item[0] == '#') {
      const size_t n = std::strtoul(item.c_str() + 1, nullptr, 10);
      if (n < recipes[0].entries.size()) item.assign(recipes[0].entries[n].label.begin(), recipes[0].entries[n].label.end());
    }
    cart.AddItem(Wide(Latin1(item)), SharedWideString());
  }
  const SharedWideString title = Wide(Latin1(sections[1]));

  CartPageWriter cartWriter(nullptr);
  if (cartWriter.WriteCartPage(&cart, title) == 0) {
    std::unique_ptr<PalmDatabase> page(cartWriter.Close());
    CheckPage(page.get(), kCartPageType, 0);
  }

  DrugInteractionSearch search;
  if (!search.IsReady()) return 0;
  search.SetCart(&cart);
  if (search.RunQuery(store.get(), first[0], first[1], first[2]) == 0) {
    bool failed = false;
    search.Run(&failed);
    if (!failed) {
      CartPageWriter writer(nullptr);
      if (writer.WriteInteractionPage(&search, title) == 0) {
        std::unique_ptr<PalmDatabase> page(writer.Close());
        CheckPage(page.get(), kInteractionPageType, search.FoundCount());
      } else if (writer.Writer().IsOpen()) {
        __builtin_trap();  // a failed page is closed
      }
    }
  }
  search.Clear();
  return 0;
}
