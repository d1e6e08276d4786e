// The search history's own operations: opening a past look-up, emptying
// the history, saving it when the page is hidden or closed.
#include "elements/vocabulary/search_history_element.h"

#include "browser/view/document_view.h"
#include "elements/history/lookup_history_list.h"

SearchHistoryElement::SearchHistoryElement(DocumentView* view, ViewApplication* application, DrawingSurface* surface)
    : VocabularyList(view, application, surface) {}

SearchHistoryElement::~SearchHistoryElement() { SaveHistory(); }

LookupHistoryList* SearchHistoryElement::History() const { return dynamic_cast<LookupHistoryList*>(source_); }

void SearchHistoryElement::SaveHistory() {
  if (LookupHistoryList* history = History()) history->Save();
}

bool SearchHistoryElement::Show(bool on) {
  if (!on) SaveHistory();
  return VocabularyList::Show(on);
}

void SearchHistoryElement::OpenHistoryEntry(const RecordPosition& position) {
  LookupHistoryList* history = History();
  RecordPosition row;
  if (history == nullptr || !ResolveRow(position, &row)) return;
  SharedWideString location;
  if (!history->GetEntryLocation(row, &location) || location.IsEmpty()) return;
  // The books kept open for the rows are let go first, so that the view
  // opens the entry's book afresh.
  history->ReleaseKeptSources();
  if (view_ != nullptr) view_->OpenUrl(location, true);
}

void SearchHistoryElement::ClearHistory() {
  LookupHistoryList* history = History();
  if (history == nullptr) return;
  history->Clear();
  if (list_ != nullptr) list_->SetRowSource(source_);  // no row selected, back to the top
  status_.Clear();
  RefreshAt(RecordPosition::Of(RecordPosition::kPastEnd));
}

void SearchHistoryElement::ExecuteCommand(int32_t command, intptr_t arg) {
  if (command == ToInt(CommandId::kClearHistory)) {
    ClearHistory();
    return;
  }
  VocabularyList::ExecuteCommand(command, arg);
}
