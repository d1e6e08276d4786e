// Find over a script page (see script_page_search.h).
#include "script/pages/script_page_search.h"

#include "platform/time/tick_count.h"
#include "script/pages/script_page_document.h"

ScriptPageTextSearcher::ScriptPageTextSearcher(ScriptPageDocument* page) : page_(page) {
  Attach(page);
  // Every scan asks WithinWritten, with this searcher as its context, whether it may read on.
  SetProgress(&ScriptPageTextSearcher::WithinWritten, this);
}

bool ScriptPageTextSearcher::Scan(const SearchRequest& request, uint32_t from, uint32_t to, uint32_t* matchStart,
                                  uint32_t* matchEnd, bool* stopped) {
  // These are set before the base scan runs, because the progress test measures from this scan's
  // start and from the length written at that moment.
  scanFrom_ = from;
  writtenAtStart_ = page_->WrittenLength();
  scanStart_ = GetTickCount();
  return MarkupTextSearcher::Scan(request, from, to, matchStart, matchEnd, stopped);
}

bool ScriptPageTextSearcher::WithinWritten(void* context, uint32_t distance) {
  const ScriptPageTextSearcher* self = static_cast<const ScriptPageTextSearcher*>(context);
  if (self->page_->Finished()) return true;
  // Backward scans only reach back over text already written.
  const uint64_t at = static_cast<uint64_t>(self->scanFrom_) + distance;
  // For example, with scanFrom_ 100 and 500 written, a distance of 450 gives 550, which is past
  // the written text, so the clock decides.
  if (at < self->writtenAtStart_ || distance == 0) return true;
  return GetTickCount() - self->scanStart_ < kSearchRunOnMilliseconds;
}
