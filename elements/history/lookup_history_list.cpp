// The look-up history's table: loading it, recording an opened entry,
// saving and clearing, and the newest-first order in which the list walks
// it. The row texts are in lookup_history_rows.cpp.
#include "elements/history/lookup_history_list.h"

#include <new>

#include "browser/addresses/location.h"
#include "browser/loader/document_loader.h"
#include "index/database/database.h"
#include "storage/sources/document_source.h"

namespace {

constexpr char16_t kHistoryAddress[] = u"oeb:database?name=corvelline_history";
constexpr char16_t kHistoryTable[] = u"corvelline_history";
constexpr char16_t kEntryColumn[] = u"ent";
constexpr char16_t kTableColumn[] = u"tab";
constexpr char16_t kBookColumn[] = u"book";

constexpr int32_t kBeforeStart = RecordPosition::kBeforeStart;
constexpr int32_t kPastEnd = RecordPosition::kPastEnd;

bool SameText(const SharedWideString* a, const WCHAR* b, uint32_t length) {
  if (a == nullptr || a->length != length) return false;
  for (uint32_t i = 0; i < length; ++i)
    if (a->Chars()[i] != b[i]) return false;
  return true;
}

bool SameText(const SharedWideString* a, const SharedWideString& b) { return SameText(a, b.Chars(), b.length); }

// The history table, found or made with its three columns; -1 when it
// cannot be made.
int32_t FindOrMakeTable(Database* database) {
  const SharedWideString name(kHistoryTable);
  int32_t index = database->FindTable(name);
  if (index >= 0) return index;
  index = database->CreateTable(name);
  ObjectTable* table = database->GetTable(index);
  if (table == nullptr) return -1;
  if (table->AddColumn(SharedWideString(kEntryColumn), kColumnUnsigned) < 0 ||
      table->AddColumn(SharedWideString(kTableColumn), kColumnUnsigned) < 0 ||
      table->AddColumn(SharedWideString(kBookColumn), kColumnPooledString) < 0) {
    database->DropTable(index);
    return -1;
  }
  return index;
}

}  // namespace

LookupHistoryList::~LookupHistoryList() {
  ReleaseKeptSources();
  if (database_ != nullptr) database_->Release();
}

int32_t LookupHistoryList::Release() {
  if (--references_ > 0) return 0;
  delete this;
  return 1;
}

// ---- Loading

bool LookupHistoryList::EnsureOpen() {
  if (open_) return true;
  if (loader_ == nullptr) return false;
  Location location;
  if (!Location::Parse(&location, SharedWideString(kHistoryAddress), nullptr)) return false;
  // A file that is there but does not load gives no history; the loader
  // leaves it as it is, and nothing here ever saves over it.
  Database* database = loader_->LoadObjectDatabase(&location);
  if (database == nullptr) return false;
  const int32_t index = FindOrMakeTable(database);
  if (index < 0) {
    database->Release();
    return false;
  }
  database_ = database;
  tableIndex_ = index;
  open_ = true;
  return true;
}

RecordSource* LookupHistoryList::Open() {
  if (!EnsureOpen()) return nullptr;
  AddRef();
  return this;
}

ObjectTable* LookupHistoryList::Table() {
  if (!open_) return nullptr;
  // Other lists of the same window set share the database; one of them may
  // have cleared the table, which then stands at another index.
  constexpr uint32_t kNameLength = sizeof(kHistoryTable) / sizeof(kHistoryTable[0]) - 1;
  if (tableIndex_ < 0 || !SameText(database_->TableName(tableIndex_), kHistoryTable, kNameLength))
    tableIndex_ = database_->FindTable(SharedWideString(kHistoryTable));
  return tableIndex_ >= 0 ? database_->GetTable(tableIndex_) : nullptr;
}

bool LookupHistoryList::FindColumns(ObjectTable* table, int32_t* entry, int32_t* tableId, int32_t* book) {
  *entry = table->FindColumn(SharedWideString(kEntryColumn));
  *tableId = table->FindColumn(SharedWideString(kTableColumn));
  *book = table->FindColumn(SharedWideString(kBookColumn));
  return *entry >= 0 && *tableId >= 0 && *book >= 0 && table->IsNumericColumn(*entry) &&
         table->IsNumericColumn(*tableId) && table->IsTextColumn(*book);
}

// ---- Changing

void LookupHistoryList::AddEntry(const SharedWideString& book, uint32_t tableId, uint32_t entry) {
  if (!EnsureOpen()) return;
  ObjectTable* table = Table();
  int32_t entryColumn = -1, tableColumn = -1, bookColumn = -1;
  if (table == nullptr || !FindColumns(table, &entryColumn, &tableColumn, &bookColumn)) return;
  int32_t same = -1;
  for (int32_t row = table->FirstRow(); row >= 0; row = table->NextRow(row)) {
    if (table->IsNull(row, entryColumn) || table->IsNull(row, tableColumn)) continue;
    if (table->GetNumber(row, entryColumn) == entry && table->GetNumber(row, tableColumn) == tableId &&
        SameText(table->GetText(row, bookColumn), book)) {
      same = row;
    }
  }
  if (same >= 0 && same == table->LastRow()) return;
  const int32_t row = table->AppendEmptyRow();
  if (row < 0) return;
  if (table->SetText(row, bookColumn, book) != 0) {
    table->DeleteRow(row);
    return;
  }
  table->SetNumber(row, tableColumn, tableId);
  table->SetNumber(row, entryColumn, entry);
  if (same >= 0) table->DeleteRow(same);
  // A history written larger elsewhere shrinks to the limit here too.
  while (table->CountRows() > kMaxRows && table->FirstRow() >= 0) table->DeleteRow(table->FirstRow());
}

bool LookupHistoryList::Save() {
  if (!open_) return true;
  return !database_->Save();
}

void LookupHistoryList::Clear() {
  if (!EnsureOpen()) return;
  ObjectTable* table = Table();
  if (table == nullptr) return;
  // A table that a script's record set holds cannot be dropped: its rows
  // go instead, and the columns stay as they are.
  if (database_->DropTable(tableIndex_) != 0) {
    while (table->FirstRow() >= 0) table->DeleteRow(table->FirstRow());
    return;
  }
  tableIndex_ = FindOrMakeTable(database_);
}

// ---- Order: newest (the table's last row) first

RecordPosition LookupHistoryList::Previous(RecordPosition position) {
  const ObjectTable* table = Table();
  const int32_t at = position.GetOrdinal();
  if (table == nullptr || at == kBeforeStart) return RecordPosition::Of(kBeforeStart);
  const int32_t row = at == kPastEnd ? table->FirstRow() : table->NextRow(at);
  return RecordPosition::Of(row >= 0 ? row : kBeforeStart);
}

RecordPosition LookupHistoryList::Next(RecordPosition position) {
  const ObjectTable* table = Table();
  const int32_t at = position.GetOrdinal();
  if (table == nullptr || at == kPastEnd) return RecordPosition::Of(kPastEnd);
  const int32_t row = at == kBeforeStart ? table->LastRow() : table->PreviousRow(at);
  return RecordPosition::Of(row >= 0 ? row : kPastEnd);
}

int32_t LookupHistoryList::PositionToOrdinal(RecordPosition position) {
  const ObjectTable* table = Table();
  return table != nullptr ? table->RowToOrdinal(position.GetOrdinal()) : -1;
}

RecordPosition LookupHistoryList::OrdinalToPosition(int32_t ordinal) {
  const ObjectTable* table = Table();
  return RecordPosition::Of(table != nullptr ? table->OrdinalToRow(ordinal) : kPastEnd);
}

int32_t LookupHistoryList::GetCount() {
  const ObjectTable* table = Table();
  return table != nullptr ? static_cast<int32_t>(table->CountRows()) : 0;
}

// 0 for the newest row: the row count minus the row's 1-based place in the
// table.
int32_t LookupHistoryList::GetIndexOf(RecordPosition position) {
  const ObjectTable* table = Table();
  const int32_t row = position.GetOrdinal();
  if (table == nullptr || row < 0 || !table->IsPresent(row)) return -1;
  return static_cast<int32_t>(table->CountRows()) - table->RowToOrdinal(row);
}

int32_t LookupHistoryList::GetIcon(RecordPosition) { return kHistoryIcon; }

void LookupHistoryList::SetTitle(const SharedWideString& title) {
  if (open_) database_->SetTitle(title);
}

// ---- The view's handle and the maker

LookupHistoryHandle::~LookupHistoryHandle() { list_->Release(); }

bool LookupHistoryHandle::OpenEntries(int32_t /*mode*/) {
  RecordSource* source = list_->Open();
  if (source == nullptr) return false;
  source->Release();
  return true;
}

ViewLookupHistory* MakeLookupHistory() {
  LookupHistoryList* list = new (std::nothrow) LookupHistoryList();
  if (list == nullptr) return nullptr;
  LookupHistoryHandle* handle = new (std::nothrow) LookupHistoryHandle(list);
  if (handle == nullptr) list->Release();
  return handle;
}
