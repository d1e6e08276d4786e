// Find over a script page: the visible text of what its script wrote,
// searched as any markup is. A page whose script has paused is run on as a
// forward search reads past the text written so far, as paging runs it on,
// so that a word the page writes later is found; but for at most
// kSearchRunOnMilliseconds of one scan, since a page may write forever: the
// scan then stops where the text written by then ends.
#pragma once

#include <cstdint>

#include "layout/search/markup_text_searcher.h"

class ScriptPageDocument;

// The real time a scan may spend past the text written when it began.
inline constexpr uint32_t kSearchRunOnMilliseconds = 3000;

class ScriptPageTextSearcher : public MarkupTextSearcher {
 public:
  explicit ScriptPageTextSearcher(ScriptPageDocument* page);

  bool Scan(const SearchRequest& request, uint32_t from, uint32_t to, uint32_t* matchStart, uint32_t* matchEnd,
            bool* stopped) override;

 private:
  // The progress test: a scan of a page still running goes on within the
  // text written when it began, and past it while its time lasts.
  static bool WithinWritten(void* context, uint32_t distance);

  ScriptPageDocument* page_;
  uint32_t scanFrom_ = 0;
  uint32_t writtenAtStart_ = 0;
  uint32_t scanStart_ = 0;  // GetTickCount when the scan began
};
