// PageFrame: reset, deep copy and move.
#include "layout/pages/page_frame.h"

#include <new>

// Copies the records one by one and clears the target on the first failed append, so the caller
// never sees part of a list; an empty source gives an empty target and true.
bool CopyStyles(const ElementStyleRecords& from, ElementStyleRecords* to) {
  to->Clear();
  for (uint32_t i = 0; i < from.Count(); ++i) {
    if (!to->Append(from.At(i))) {
      to->Clear();
      return false;
    }
  }
  return true;
}

// Puts every field back to the constructor's values and frees the owned store; the destructor runs
// this, and so does MoveFrom on the frame it takes from.
void PageFrame::Reset() {
  number = -1;
  start = 0;
  linkPosition = 0;
  linkStep = 0;
  end = kNoPosition;
  useStamp = 0;
  parserState.Clear();
  parserState.readPos = 0;
  records.Clear();
  styles.Clear();
  style = TextStyle{};
  format = ParagraphFormat{};
  delete store;
  store = nullptr;
  for (uint32_t& word : section) word = 0;
  // The colour word starts as kNoColor, not zero, matching the constructor.
  section[kSectionColorWord] = Color::kNoColor;
  linkIndex = -1;
  tableScrolls.Clear();
  limit = kNoPosition;
  walked = false;
  replayExact = false;
}

// A linear search for an exact position that returns the first match.
TableScrollState* PageFrame::FindTableScroll(uint32_t tablePosition) const {
  for (uint32_t i = 0; i < tableScrolls.count; ++i)
    if (tableScrolls.At(i)->position == tablePosition) return tableScrolls.At(i);
  return nullptr;
}

TableScrollState* PageFrame::EnsureTableScroll(uint32_t tablePosition) {
  // Looking the position up first keeps at most one state per table position.
  if (TableScrollState* known = FindTableScroll(tablePosition)) return known;
  TableScrollState* added = tableScrolls.AppendSlot();
  if (added == nullptr) return nullptr;
  *added = TableScrollState{};
  added->position = tablePosition;
  return added;
}

void PageFrame::ResetTableScrolls() {
  for (uint32_t i = 0; i < tableScrolls.count; ++i) tableScrolls.At(i)->ResetScroll();
}

bool PageFrame::EnsureStore() {
  // Non-throwing allocation, so lack of memory shows as false; a store that already exists is
  // kept.
  if (store == nullptr) store = new (std::nothrow) LayoutItemStore;
  return store != nullptr;
}

bool PageFrame::CopyFrom(const PageFrame& other) {
  if (this == &other) return true;
  if (!CopyAllButStore(other)) return false;
  if (other.store == nullptr) {
    delete store;
    store = nullptr;
    return true;
  }
  if (!EnsureStore()) return false;
  // Clearing first leaves only the other frame's items in the store.
  store->Clear();
  return store->CopyFrom(*other.store);
}

bool PageFrame::CopyAllButStore(const PageFrame& other) {
  if (this == &other) return true;
  number = other.number;
  start = other.start;
  linkPosition = other.linkPosition;
  linkStep = other.linkStep;
  end = other.end;
  useStamp = other.useStamp;
  style = other.style;
  format = other.format;
  for (uint32_t i = 0; i < kSectionWords; ++i) section[i] = other.section[i];
  linkIndex = other.linkIndex;
  limit = other.limit;
  walked = other.walked;
  replayExact = other.replayExact;
  // The copies run in order and stop at the first failure, so later members keep their old
  // contents.
  return parserState.Assign(other.parserState) && records.CopyFrom(other.records) &&
         CopyStyles(other.styles, &styles) && tableScrolls.CopyFrom(other.tableScrolls);
}

void PageFrame::MoveFrom(PageFrame& other) {
  if (this == &other) return;
  number = other.number;
  start = other.start;
  linkPosition = other.linkPosition;
  linkStep = other.linkStep;
  end = other.end;
  useStamp = other.useStamp;
  style = other.style;
  format = other.format;
  for (uint32_t i = 0; i < kSectionWords; ++i) section[i] = other.section[i];
  linkIndex = other.linkIndex;
  limit = other.limit;
  walked = other.walked;
  replayExact = other.replayExact;
  parserState.MoveFrom(other.parserState);
  tableScrolls.MoveFrom(other.tableScrolls);
  // The records have no move; a failed copy leaves them empty, as a frame
  // prepared without them would be.
  if (!records.CopyFrom(other.records) || !CopyStyles(other.styles, &styles)) {
    records.Clear();
    styles.Clear();
    // Without its open elements the frame is no longer a state that reading from the first page
    // passes through.
    replayExact = false;
  }
  delete store;
  store = other.store;
  // The other frame's pointer must be nulled before its Reset, which would otherwise free the
  // store just taken.
  other.store = nullptr;
  other.Reset();
}
