// Reading a script page's title (see page_title.h).
#include "script/pages/page_title.h"

#include <new>

#include "layout/markup/keyword_ids.h"
#include "layout/markup/markup_parser.h"

namespace {

// Elements read at most before the body: a head holds a handful, and a
// page without one must not be read (and run) to its end for a title.
constexpr uint32_t kMaxHeadElements = 512;

}  // namespace

bool ReadPageTitle(Document* page, SharedWideString* title) {
  title->Clear();
  if (page == nullptr) return false;
  MarkupParser* parser = new (std::nothrow) MarkupParser(true);
  if (parser == nullptr) return false;
  parser->AttachSource(page, 0);
  parser->Restart(0, false);
  bool inTitle = false;
  bool spacePending = false;
  for (uint32_t elements = 0; elements < kMaxHeadElements; ++elements) {
    const int32_t kind = parser->Next();
    if (kind == kElementAgain) continue;
    if (kind == kElementEnd) break;
    if (kind == kElementSpace || kind == kElementBreak) {
      spacePending = inTitle && title->length != 0;
      continue;
    }
    if (kind == kElementText) {
      if (!inTitle) break;  // the page's text has begun
      const SharedWideString& text = parser->GetText();
      static const WCHAR kSpace[] = {' '};
      if (spacePending && title->length < kMaxPageTitle && !title->AppendChars(kSpace, 1)) break;
      spacePending = false;
      const uint32_t room = kMaxPageTitle > title->length ? kMaxPageTitle - title->length : 0;
      if (!title->AppendChars(text.Chars(), text.length < room ? text.length : room)) break;
      continue;
    }
    if (kind != kElementTag) continue;
    bool closing = false, self = false;
    const uint32_t tag = parser->GetTag(&closing, &self);
    if (tag == kMarkupBody || (tag == kMarkupHead && closing)) break;
    if (tag == kMarkupTitle || tag == kMarkupDcTitle) {
      if (closing && inTitle) break;  // the first title only
      inTitle = !closing && !self;
    }
  }
  delete parser;
  return !title->IsEmpty();
}
