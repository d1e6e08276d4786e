// What a dictionary look-up shows, decided from three counts: how many
// candidate dictionaries opened, how many of them hold entries for the
// word, and how many results there are in all.
#pragma once

#include <cstdint>

enum class LookupOutcome {
  kSorry,          // no dictionary opened
  kNoEntryOne,     // one dictionary, nothing found: its manual-search link
  kNoEntryChoose,  // nothing found: a manual-search link per dictionary
  kEntryTip,       // one result: the entry itself
  kMatchList,      // several results in one dictionary
  kMatchesPopup,   // results in several dictionaries
};

// `oneDocumentKnown`: the single opened dictionary's document was kept for
// the caller. When it was not (other candidates failed around it), the
// choice list is shown with that one dictionary rather than nothing.
inline LookupOutcome ChooseLookupOutcome(uint32_t opened, uint32_t withEntries, uint32_t results,
                                         bool oneDocumentKnown) {
  if (opened == 0) return LookupOutcome::kSorry;
  if (results == 0) {
    return opened == 1 && oneDocumentKnown ? LookupOutcome::kNoEntryOne : LookupOutcome::kNoEntryChoose;
  }
  if (results == 1) return LookupOutcome::kEntryTip;
  return withEntries <= 1 ? LookupOutcome::kMatchList : LookupOutcome::kMatchesPopup;
}
