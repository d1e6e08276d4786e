// One candidate dictionary of a look-up and what its search found, shared by
// the controller's look-up files.
#pragma once

#include "app/controller/application_controller.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "index/tables/index_table.h"
#include "index/words/word_entries.h"
#include "index/words/word_search.h"
#include "storage/sources/document_source.h"

struct ApplicationController::LookupDictionary {
  SharedWideString path;
  SharedWideString title;
  DocumentSourcePtr source;
  IndexTablePtr table;
  IndexRefList results;
  bool opened = false;
  // The dictionary's naming table and, when it has one, the table of the
  // keys that lead to its entries (readings of CJK words); either may be
  // missing.
  IndexTablePtr naming;
  IndexTablePtr lookupKeys;
  // Each result as a range {entry record, entry, the word's length, 1 for a
  // key of the table itself, the candidate's number, flags}, parallel to
  // `results`.
  TextRangeList ranges;
  // The default table's language is Chinese, Japanese or Korean: its
  // results come through the look-up-key table, some only approximately.
  bool cjk = false;

  // The word's entries in the default table appended to `found` as ranges
  // whose source is `number`: through the look-up-key and naming tables
  // for a CJK table (approximate results flagged), else through the keys
  // and their inflections. Only entries inside the table are kept; true
  // when some were added. Defined in controller_lookup_search.cpp.
  bool Search(const WCHAR* word, uint32_t length, int32_t number, TextRangeList* found);
  // Appends a result to both lists; false when it cannot be stored.
  bool AddResult(const TextRangeRef& range) {
    if (ranges.Append(range) < 0) return false;
    if (results.Append(IndexEntryRef{range.start, range.end}) >= 0) return true;
    --ranges.count;
    return false;
  }
  // A result found only by the beginning of the word (a CJK reading that
  // starts with the word's ideographs), not the word itself.
  bool IsApproximate(const TextRangeRef& range) const { return cjk && range.flagA == 0 && range.count == 0; }

  // What a searched list of candidates found: how many opened, how many
  // hold entries, and the results in all (what decides the outcome shown).
  struct Counts {
    uint32_t opened = 0;
    uint32_t withEntries = 0;
    uint32_t results = 0;
  };
  static Counts Count(const LookupDictionary* candidates, uint32_t count) {
    Counts counts;
    for (uint32_t i = 0; i < count; ++i) {
      if (!candidates[i].opened) continue;
      ++counts.opened;
      if (candidates[i].results.Count() > 0) ++counts.withEntries;
      counts.results += candidates[i].results.Count();
    }
    return counts;
  }
};
