// ViewLookupHistory: the window's list of looked-up words ("the look-up
// history"), kept by the page elements' subsystem in a small database of its
// own. A browser view holds one, made by the factory that subsystem installs
// at start; without a factory a view has none and skips every use.
//
// Index widgets and the application's look-ups record each entry they open
// through AddEntry; the search-history page shows the list through
// OpenRecordSource. Both reach the main view's list through
// ViewApplication::GetDocumentView and DocumentView::GetLookupHistory.
#pragma once

#include <cstdint>

#include "foundation/wide_string/shared_wide_string.h"

class DocumentLoader;
class RecordSource;

class ViewLookupHistory {
 public:
  virtual ~ViewLookupHistory() = default;
  // The loader that opens the database; given once the view has started.
  virtual void SetLoader(DocumentLoader* loader) = 0;
  // Writes the database when it is open.
  virtual void SaveIfOpen() = 0;
  // Opens the entry list (loads the database when needed); the mode is
  // that of the open-entry operation that asks, and every mode opens the
  // same list. False when it cannot be loaded.
  virtual bool OpenEntries(int32_t mode) = 0;
  // Records an opened entry: the book's URL text, the id of the index table
  // inside the book ("tableid=") and the entry's number in it. Nothing
  // happens when the history cannot be loaded.
  virtual void AddEntry(const SharedWideString& /*book*/, uint32_t /*tableId*/, uint32_t /*entry*/) {}
  // The list as a record source, newest entry first, counted for the
  // caller; null when the history cannot be loaded.
  virtual RecordSource* OpenRecordSource() { return nullptr; }
};

using ViewLookupHistoryMaker = ViewLookupHistory* (*)();

// Installed by the page elements' subsystem (null uninstalls).
void InstallViewLookupHistoryMaker(ViewLookupHistoryMaker maker);
// The installed maker's list; null without a maker or when memory runs out.
ViewLookupHistory* MakeViewLookupHistory();
