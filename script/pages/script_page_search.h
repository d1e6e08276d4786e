// Find over a script page: the visible text of what its script wrote,
// searched as any markup is. A page whose script has paused is searched over
// the text written so far: a search must not run the script on and on (a
// page may write forever), and the reader pages on to the rest as usual.
#pragma once

#include <cstdint>

#include "layout/search/markup_text_searcher.h"

class ScriptPageDocument;

class ScriptPageTextSearcher : public MarkupTextSearcher {
 public:
  explicit ScriptPageTextSearcher(ScriptPageDocument* page);

  bool Scan(const SearchRequest& request, uint32_t from, uint32_t to, uint32_t* matchStart, uint32_t* matchEnd,
            bool* stopped) override;

 private:
  // The progress test: a forward scan of a page still running stops where
  // the text written when the scan began ends.
  static bool WithinWritten(void* context, uint32_t distance);

  ScriptPageDocument* page_;
  uint32_t scanFrom_ = 0;
  uint32_t writtenAtStart_ = 0;
};
