// What the look-up history shows of a row: the entry's headword, the entry
// formatted through its book's naming table, the book's short id, and the
// place of the entry in the book's text. Every row is read from its book
// through the loader; the last six books stay open (the kept sources), so
// that a page of rows from a few books loads each book once.
//
// A row is untrusted: its book may be gone, its table id may name no index
// table, and its entry number may lie outside the table. Each of these
// makes the row's texts empty ("?" for the formatted text).
#include <new>

#include "browser/loader/document_loader.h"
#include "elements/history/lookup_history_list.h"
#include "index/database/database.h"
#include "index/tables/index_entry_reader.h"
#include "index/tables/index_table.h"
#include "index/templates/entry_formatter.h"
#include "storage/documents/document.h"
#include "storage/sources/document_source.h"

namespace {

constexpr char16_t kTableIdFragment[] = u"$tableid=";
constexpr uint32_t kTableIdFragmentLength = 9;
constexpr char16_t kPositionFragment[] = u"##-pos";
constexpr uint32_t kPositionFragmentLength = 6;
constexpr char16_t kUnknownEntry[] = u"?";
// The tag whose first value is the entry's position in the book's text.
constexpr uint32_t kTextPositionTag = 1;

}  // namespace

bool LookupHistoryList::OpenRow(RecordPosition position, RowEntry* out) {
  ObjectTable* table = Table();
  const int32_t row = position.GetOrdinal();
  if (table == nullptr || loader_ == nullptr || row < 0 || !table->IsPresent(row)) return false;
  int32_t entryColumn = -1, tableColumn = -1, bookColumn = -1;
  if (!FindColumns(table, &entryColumn, &tableColumn, &bookColumn)) return false;
  if (table->IsNull(row, entryColumn) || table->IsNull(row, tableColumn)) return false;
  const SharedWideString* book = table->GetText(row, bookColumn);
  if (book == nullptr || book->IsEmpty()) return false;
  SharedWideString address;
  address.Assign(*book);
  if (!address.AppendChars(kTableIdFragment, kTableIdFragmentLength) ||
      !address.AppendUnsigned(table->GetNumber(row, tableColumn))) {
    return false;
  }
  const uint32_t entry = table->GetNumber(row, entryColumn);
  // The loader's flags are cleared while it opens the book: a missing book
  // is no message here, only an empty row.
  DocumentStream* stream = loader_->OpenStreamByAddress(address, nullptr);
  if (stream == nullptr) return false;
  if (stream->GetStreamKind() != kIndexTableStreamKind) {
    stream->Release();
    return false;
  }
  IndexTable* index = static_cast<IndexTable*>(stream);
  KeepSource(index->GetSource());
  if (entry >= index->GetTotalEntries() || index->MakeEntryRef(static_cast<int32_t>(entry)).IsSentinel()) {
    index->Release();
    return false;
  }
  out->table = index;
  out->entry = entry;
  out->book.Assign(*book);
  return true;
}

void LookupHistoryList::KeepSource(DocumentSource* source) {
  if (source == nullptr) return;
  for (DocumentSource* kept : kept_)
    if (kept == source) return;
  cursor_ = (cursor_ + 1) % static_cast<int32_t>(kKeptSourceCount);
  source->AddRef();
  if (kept_[cursor_] != nullptr) kept_[cursor_]->Release();
  kept_[cursor_] = source;
}

void LookupHistoryList::ReleaseKeptSources() {
  for (DocumentSource*& kept : kept_) {
    if (kept != nullptr) kept->Release();
    kept = nullptr;
  }
  cursor_ = -1;
}

uint32_t LookupHistoryList::KeptSourceCount() const {
  uint32_t n = 0;
  for (const DocumentSource* kept : kept_) n += kept != nullptr ? 1 : 0;
  return n;
}

void LookupHistoryList::GetText(RecordPosition position, SharedWideString* text) {
  text->Clear();
  RowEntry row;
  if (!OpenRow(position, &row)) return;
  IndexTable* naming = row.table->OpenNamingTable();
  if (naming != nullptr) KeepSource(naming->GetSource());
  EntryFormatter* formatter = new (std::nothrow) EntryFormatter();
  if (formatter != nullptr) {
    formatter->Bind(row.table, naming);
    if (!formatter->GetHeadWord(text, row.table->MakeEntryRef(static_cast<int32_t>(row.entry)))) text->Clear();
    delete formatter;
  }
  if (naming != nullptr) naming->Release();
  row.table->Release();
}

void LookupHistoryList::GetFormattedText(RecordPosition position, SharedWideString* text) {
  text->Clear();
  RowEntry row;
  if (OpenRow(position, &row)) {
    IndexTable* naming = row.table->OpenNamingTable();
    if (naming != nullptr) KeepSource(naming->GetSource());
    EntryFormatter* formatter = new (std::nothrow) EntryFormatter();
    if (formatter != nullptr) {
      formatter->Bind(row.table, naming);
      if (!formatter->FormatEntry(text, row.table->MakeEntryRef(static_cast<int32_t>(row.entry)), nullptr, 0))
        text->Clear();
      delete formatter;
    }
    if (naming != nullptr) naming->Release();
    row.table->Release();
  }
  if (text->IsEmpty()) text->FromChars(kUnknownEntry, 1);
}

void LookupHistoryList::GetShortId(RecordPosition position, SharedWideString* text) {
  text->Clear();
  RowEntry row;
  if (!OpenRow(position, &row)) return;
  DocumentSource* source = row.table->GetSource();
  Document* document = source != nullptr ? source->GetDocument() : nullptr;
  if (document == nullptr || !document->GetAbbreviation(text)) text->Clear();
  row.table->Release();
}

bool LookupHistoryList::GetEntryLocation(RecordPosition position, SharedWideString* location) {
  location->Clear();
  RowEntry row;
  if (!OpenRow(position, &row)) return false;
  bool found = false;
  uint32_t textPosition = 0;
  IndexEntryReader reader;
  if (reader.Init(row.table)) {
    IndexEntryRef ref = row.table->MakeEntryRef(static_cast<int32_t>(row.entry));
    // Leaves the reader on the entry the references lead to, or on the
    // entry itself.
    reader.FollowEntryLink(&ref);
    uint32_t span = 0;
    uint32_t perItem = 0;
    found = reader.SeekTag(kTextPositionTag, &span, &perItem) == 0 && span != 0 &&
            reader.ReadValues(&textPosition, 1, false) == 0;
  }
  row.table->Release();
  if (!found) return false;
  location->Assign(row.book);
  if (!location->AppendChars(kPositionFragment, kPositionFragmentLength) || !location->AppendUnsigned(textPosition)) {
    location->Clear();
    return false;
  }
  return true;
}
