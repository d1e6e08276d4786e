// SearchHistoryElement: the history of looked-up entries (page-element
// kind 5) over the look-up history's list, newest first. Choosing a row
// opens its entry; command 104 empties the history; hiding the page (and
// its end) saves the history's database.
#pragma once

#include <cstdint>

#include "elements/vocabulary/vocabulary_list.h"
#include "foundation/language/string_ids.h"

class LookupHistoryList;

class SearchHistoryElement : public VocabularyList {
 public:
  SearchHistoryElement(DocumentView* view, ViewApplication* application, DrawingSurface* surface);
  ~SearchHistoryElement() override;

  int32_t GetKind() override { return 5; }
  bool Show(bool on) override;
  void ExecuteCommand(int32_t command, intptr_t arg) override;
  void UpdateCaption() override { LoadText(kStringSearchHistory, &caption_); }

  void OnRowActivated(const RecordPosition& position) override { OpenHistoryEntry(position); }

  // Lets the document view open the row's entry.
  void OpenHistoryEntry(const RecordPosition& position);
  // Empties the history, clears the selection and the status.
  void ClearHistory();

 private:
  LookupHistoryList* History() const;
  void SaveHistory();
};
