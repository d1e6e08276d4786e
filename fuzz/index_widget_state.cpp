// Fuzz target: an index widget's saved "INDX" chunk from a side file. The
// input's first byte chooses the widget (one table, a key table and its
// main table, or a query result over the main table); the rest is the
// chunk given to LoadState. Loading must never crash, read past the input
// nor allocate beyond it; a chunk it accepts writes back and loads again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "elements/index/index_widget.h"
#include "fuzz/temp_in_memory.h"
#include "index/query/index_query_result.h"
#include "index/tables/index_table.h"
#include "platform/files/files.h"
#include "platform/testing/files.h"
#include "tests/support/book_builder_reader.h"
#include "tests/support/fake_index_source.h"
#include "tests/support/index_builder.h"
#include "fuzz/per_input.h"

namespace {

constexpr const char16_t* kPath = u"\\fuzz.corv";

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A book with a main table of eight words (tag 1 positions) and a key table
// whose tag 7 lists main-table entries.
struct Tables {
  DocumentSourcePtr source;
  IndexTablePtr main;
  IndexTablePtr keys;
};

Tables* OpenTables() {
  fuzzsupport::UseTempInMemory();
  devtest::UseFreshDeviceRoot();
  testbuild::BookRecipe recipe;
  recipe.text = Bytes("<html><body><p>words</p></body></html>");
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  testbuild::IndexRecipe main;
  uint32_t position = 0;
  for (const char* word : {"ba", "bad", "badge", "bag", "bat", "it", "it's", "item"}) {
    testbuild::IndexEntry entry;
    entry.label = Bytes(word);
    entry.values[1] = {position++};
    main.entries.push_back(entry);
  }
  const uint32_t mainRecord = testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(main), 0);
  testbuild::IndexRecipe keys;
  for (const auto& [label, values] : std::vector<std::pair<std::string, std::vector<uint32_t>>>{
           {"b", {0, 1, 2, 3, 4}}, {"i", {5, 6, 7}}, {"item", {7}}}) {
    testbuild::IndexEntry entry;
    entry.label = Bytes(label);
    entry.values[7] = values;
    keys.entries.push_back(entry);
  }
  const uint32_t keyRecord = testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(keys), -1);
  testbuild::OpenedBook opened = testbuild::OpenBookBytes(book.Bytes(), 65002, testbuild::kOpenStream, nullptr, kPath);
  if (!opened.doc) return nullptr;
  Tables* tables = new Tables;
  tables->source.Adopt(testbuild::FakeIndexSource::Create(std::move(opened.doc)));
  for (auto [record, out] : {std::pair{mainRecord, &tables->main}, std::pair{keyRecord, &tables->keys}}) {
    const std::u16string name = u"tableid=" + [](uint32_t n) {
      const std::string s = std::to_string(n);
      return std::u16string(s.begin(), s.end());
    }(record);
    DocumentStreamPtr stream;
    tables->source->OpenStreamByName(&stream, reinterpret_cast<const WCHAR*>(name.data()),
                                     static_cast<uint32_t>(name.size()));
    if (!stream || stream->GetStreamKind() != kIndexTableStreamKind) return nullptr;
    out->Assign(static_cast<IndexTable*>(stream.Get()));
  }
  return tables;
}

bool LoadInto(IndexWidgetImpl* widget, const uint8_t* data, size_t size) {
  ByteStream stream;
  if (size != 0 && !stream.WriteBytes(data, static_cast<uint32_t>(size))) return false;
  return widget->LoadState(MediaPoint{}, &stream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::ForgetJournals();
  static Tables* tables = OpenTables();
  if (tables == nullptr || size == 0 || size > (1u << 20)) return 0;
  IndexWidgetImpl widget(nullptr, nullptr, nullptr);
  const uint8_t mode = data[0] % 4;
  IndexQueryResult* result = nullptr;
  switch (mode) {
    case 0:
      widget.SetIndexTable(tables->main.Get());
      break;
    case 1:
      widget.SetTables(tables->main.Get(), tables->keys.Get(), 7);
      break;
    case 2:
      widget.SetTablesAndSelect(tables->main.Get(), tables->keys.Get(), 7, 1);
      break;
    default:
      result = new IndexQueryResult();
      result->SetTable(tables->main.Get());
      widget.SetRecordSource(result, nullptr, SharedWideString());
      result->Release();
      break;
  }
  if (LoadInto(&widget, data + 1, size - 1)) {
    ByteStream again;
    MediaPoint pair{};
    if (widget.SaveState(&pair, &again) && again.Size() > 0) {
      std::vector<uint8_t> bytes(again.Size());
      for (uint32_t i = 0; i < again.Size(); ++i) bytes[i] = again.ByteAt(i);
      if (!LoadInto(&widget, bytes.data(), bytes.size())) __builtin_trap();
    }
  }
  return 0;
}
