/*
 * Transfers one history entry's saved place into another, passing on its state stream, and clears
 * an entry back to the defaults its fields declare.
 */
#include "browser/view/history_entry.h"

void HistoryEntry::TakeFrom(HistoryEntry& other) {
  checkpoint = other.checkpoint;
  location = other.location;
  elementPosition = other.elementPosition;
  value = other.value;
  layout = other.layout;
  state.MoveFrom(other.state);
}

void HistoryEntry::Reset() {
  location = Location();
  checkpoint = 0;
  elementPosition = -1;
  value = 0;
  layout = 0;
  state.Clear();
}
