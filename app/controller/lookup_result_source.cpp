// LookupResultSource: the match items of the two-pane look-up pop-up.
#include "app/controller/lookup_result_source.h"

int32_t LookupResultSource::Release() {
  if (--references_ > 0) return 0;
  delete this;
  return 1;
}

int32_t LookupResultSource::AddItem(const LookupMatchItem& item) { return items_.Append(item); }
