// The look-up history's file (\eBooks\database\corvelline_history.ebase)
// as the database code reads and writes it: what the program saved, and a
// history written before a run.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "index/database/database.h"
#include "platform/files/files.h"

namespace historyfile {

inline constexpr char16_t kHistoryFile[] = u"\\eBooks\\database\\corvelline_history.ebase";
using Row = std::tuple<uint32_t, uint32_t, std::u16string>;  // ent, tab, book

inline std::u16string HistoryText(const SharedWideString* text) {
  return text == nullptr || text->length == 0 ? std::u16string() : std::u16string(text->Chars(), text->length);
}

// The history file's rows, oldest first; false when the file is missing,
// does not load or lacks the table or a column.
inline bool ReadHistory(std::vector<Row>* rows) {
  rows->clear();
  if (GetFileAttributesW(kHistoryFile) == INVALID_FILE_ATTRIBUTES) return false;
  Database* database = new Database();
  bool ok = database->SetFileAddress(kHistoryFile) && database->LoadFromFile() == kDatabaseLoaded;
  ObjectTable* table = ok ? database->GetTable(database->FindTable(SharedWideString(u"corvelline_history"))) : nullptr;
  const int32_t ent = table != nullptr ? table->FindColumn(SharedWideString(u"ent")) : -1;
  const int32_t tab = table != nullptr ? table->FindColumn(SharedWideString(u"tab")) : -1;
  const int32_t book = table != nullptr ? table->FindColumn(SharedWideString(u"book")) : -1;
  ok = ok && ent >= 0 && tab >= 0 && book >= 0;
  for (int32_t row = ok ? table->FirstRow() : -1; row >= 0; row = table->NextRow(row))
    rows->emplace_back(table->GetNumber(row, ent), table->GetNumber(row, tab), HistoryText(table->GetText(row, book)));
  database->Release();
  return ok;
}

// Writes a history of the given rows, oldest first.
inline bool WriteHistory(const std::vector<Row>& rows) {
  CreateDirectoryW(u"\\eBooks\\database", nullptr);
  Database* database = new Database();
  bool ok = database->SetFileAddress(kHistoryFile);
  const int32_t t = database->CreateTable(SharedWideString(u"corvelline_history"));
  ObjectTable* table = database->GetTable(t);
  ok = ok && table != nullptr;
  const int32_t ent = ok ? table->AddColumn(SharedWideString(u"ent"), kColumnUnsigned) : -1;
  const int32_t tab = ok ? table->AddColumn(SharedWideString(u"tab"), kColumnUnsigned) : -1;
  const int32_t book = ok ? table->AddColumn(SharedWideString(u"book"), kColumnPooledString) : -1;
  for (const Row& r : rows) {
    const int32_t row = ok ? table->AppendEmptyRow() : -1;
    ok = row >= 0;
    if (!ok) break;
    table->SetNumber(row, ent, std::get<0>(r));
    table->SetNumber(row, tab, std::get<1>(r));
    ok = table->SetText(row, book, SharedWideString(std::get<2>(r).c_str())) == 0;
  }
  ok = ok && !database->Save();
  database->Release();
  return ok;
}

}  // namespace historyfile
