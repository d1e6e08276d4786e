// LookupHistoryList: the index entries the reader has opened, newest first,
// kept in the table "corvelline_history" of the object database
// "oeb:database?name=corvelline_history" so that they outlive the run.
// Each row names an entry by its book's URL text, the index table's id
// inside the book ("tableid=") and the entry's number; the list reads the
// headword, the formatted entry and the book's short id from the book
// itself each time a row is shown, and keeps the last six books it opened
// alive so that a page of rows does not reload them row by row.
//
// The list is a counted RecordSource: the search-history page holds it
// while it shows it, and the browser view holds it through a
// LookupHistoryHandle (the ViewLookupHistory the view owns and deletes).
//
// Positions are row indexes of the table (which only marks rows deleted,
// never moves them); the list walks the table backwards.
#pragma once

#include <cstdint>

#include "browser/host/view_lookup_history.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "index/records/record_source.h"

class Database;
class DocumentLoader;
class DocumentSource;
class IndexTable;
class ObjectTable;

class LookupHistoryList final : public RecordSource {
 public:
  static constexpr uint32_t kMaxRows = 100;
  static constexpr uint32_t kKeptSourceCount = 6;
  static constexpr int32_t kHistoryIcon = 224;

  // One reference, the creator's.
  LookupHistoryList() = default;
  LookupHistoryList(const LookupHistoryList&) = delete;
  LookupHistoryList& operator=(const LookupHistoryList&) = delete;

  void SetLoader(DocumentLoader* loader) { loader_ = loader; }
  // Loads the history when needed; the list (counted for the caller), or
  // null when it cannot be loaded.
  RecordSource* Open();
  bool IsOpen() const { return open_; }
  // Records an opened entry: moves it to the newest place (a row already
  // newest stays as it is) and keeps at most kMaxRows rows.
  void AddEntry(const SharedWideString& book, uint32_t tableId, uint32_t entry);
  // Writes the database when the list is open; false when a write failed.
  bool Save();
  // Empties the history (when open).
  void Clear();
  // "book##-posN": the place of the row's entry in its book's text (after
  // the entry's see-also and main-entry references); false and empty when
  // anything is missing.
  bool GetEntryLocation(RecordPosition position, SharedWideString* location);
  void ReleaseKeptSources();
  // The book sources kept open now (tests watch it).
  uint32_t KeptSourceCount() const;

  // ---- RecordSource
  void AddRef() override { ++references_; }
  int32_t Release() override;
  RecordPosition Previous(RecordPosition position) override;
  RecordPosition Next(RecordPosition position) override;
  void GetText(RecordPosition position, SharedWideString* text) override;
  void GetFormattedText(RecordPosition position, SharedWideString* text) override;
  int32_t GetIcon(RecordPosition position) override;
  void GetShortId(RecordPosition position, SharedWideString* text) override;
  void SetTitle(const SharedWideString& title) override;
  int32_t PositionToOrdinal(RecordPosition position) override;
  RecordPosition OrdinalToPosition(int32_t ordinal) override;
  int32_t GetCount() override;
  int32_t GetIndexOf(RecordPosition position) override;

 protected:
  ~LookupHistoryList() override;

 private:
  // The row's entry, opened: its index table (counted) and entry number.
  struct RowEntry {
    IndexTable* table = nullptr;
    uint32_t entry = 0;
    SharedWideString book;
  };

  bool EnsureOpen();
  // The history table (found again by name when the database's tables
  // moved), or null.
  ObjectTable* Table();
  // The three columns; false when one is missing or of the wrong kind.
  bool FindColumns(ObjectTable* table, int32_t* entry, int32_t* tableId, int32_t* book);
  // Opens the row's table in its book; false (nothing to release) when the
  // row, its book or its table is missing or the entry is not one of the
  // table's.
  bool OpenRow(RecordPosition position, RowEntry* row);
  void KeepSource(DocumentSource* source);

  int32_t references_ = 1;
  bool open_ = false;
  Database* database_ = nullptr;  // counted
  DocumentLoader* loader_ = nullptr;
  int32_t tableIndex_ = -1;
  DocumentSource* kept_[kKeptSourceCount] = {};  // counted
  int32_t cursor_ = -1;
};

// What the browser view owns: one counted reference to a list, which a page
// showing the list may keep alive after the view has gone.
class LookupHistoryHandle final : public ViewLookupHistory {
 public:
  explicit LookupHistoryHandle(LookupHistoryList* list) : list_(list) {}
  ~LookupHistoryHandle() override;
  LookupHistoryHandle(const LookupHistoryHandle&) = delete;
  LookupHistoryHandle& operator=(const LookupHistoryHandle&) = delete;

  LookupHistoryList* List() const { return list_; }

  void SetLoader(DocumentLoader* loader) override { list_->SetLoader(loader); }
  void SaveIfOpen() override { list_->Save(); }
  bool OpenEntries(int32_t mode) override;
  void AddEntry(const SharedWideString& book, uint32_t tableId, uint32_t entry) override {
    list_->AddEntry(book, tableId, entry);
  }
  RecordSource* OpenRecordSource() override { return list_->Open(); }

 private:
  LookupHistoryList* list_;  // one reference
};

// The ViewLookupHistory maker the program installs: a new list behind a
// handle; null when memory runs out.
ViewLookupHistory* MakeLookupHistory();
