// The start of a page of a document that is only readable from its start
// (a loose HTML or text file): the reading from the first page goes on item
// by item until it reaches the page's start, and what it read before the
// start is passed over as the lines before the page would have passed it.
// A page may begin inside a run of text, with the tail of a word its
// previous page broke at a hyphen or dash: that tail is kept, so the page
// laid out again at its start (a reopening, a bookmark) is the page the
// reader left, not the page from the next word on.
#include <new>

#include "layout/drawing/drawing_surface.h"
#include "layout/lines/line_records.h"
#include "layout/pages/layout_context.h"

namespace {

// What the page before leaves at its end and the next page does not show
// (the walk's page end passes over the same marks).
bool PassedAtPageStart(uint32_t kind, const LayoutCursor& at) {
  if (kind == kStyleRunItem || kind == kLineItem) return true;
  if (kind == kParagraphFormatItem) return (FormatAt(at)->boxFlags & kFormatParagraphStart) == 0;
  if (kind != kMarkItem) return false;
  const int16_t code = MarkAt(at)->code;
  return code == kMarkPageBreak || code == kMarkParagraphEnd || code == kMarkSpace || code == kMarkHyphen;
}

}  // namespace

void LayoutContext::PassOverItem(const LayoutCursor& at, PageFrame* frame) {
  switch (at.KindAt()) {
    case kParagraphFormatItem:
      frame->format = *FormatAt(at);
      break;
    case kStyleRunItem:
      frame->style = *StyleRunAt(at);
      break;
    case kSectionColorItem: {
      const SectionColorRecord* record =
          static_cast<const SectionColorRecord*>(at.store->fixed[kSectionColorItem].At(at.index[kSectionColorItem]));
      if (record->flag != 0) *frame->SectionColor() = record->color.value;
      break;
    }
    case kTextItem:
    case kObjectItem:
      // The paragraph has shown something: the page goes on inside it.
      frame->format.boxFlags &= static_cast<uint8_t>(~kFormatParagraphStart);
      break;
    default:
      break;
  }
}

void LayoutContext::PassOverReadItems(PageFrame* frame) {
  LayoutItemStore* store = frame->store;
  for (LayoutCursor at = LayoutCursor::Begin(store); !at.AtEnd(); at.Next()) PassOverItem(at, frame);
  store->Clear();
}

bool LayoutContext::KeepItemsFrom(uint32_t start, PageFrame* frame) {
  LayoutItemStore* store = frame->store;
  LayoutCursor at = LayoutCursor::Begin(store);
  while (!at.AtEnd()) {
    const uint32_t position = store->PositionAt(at);
    if (position >= start) break;
    if (at.KindAt() == kTextItem) {
      LayoutCursor after = at;
      after.Next();
      const uint32_t next = after.AtEnd() ? stream_->GetPosition() : store->PositionAt(after);
      LayoutItem* item = TextAt(at);
      const uint32_t offset = start - position;
      if (next > start && offset < item->text.length) {
        // The start lies inside this run of text: its tail begins the page,
        // measured in the style it is shown in.
        LayoutItem tail;
        tail.text.AssignFrom(item->text, offset);
        PassOverItem(at, frame);
        if (font_.surface != nullptr) {
          font_.surface->BeginDraw(true);
          font_.Apply(frame->style);
          tail.Measure(font_.surface);
          font_.surface->EndDraw();
        }
        if (!store->InsertKind7At(after, tail, start, false)) return false;
        at = after;
        break;
      }
    }
    PassOverItem(at, frame);
    at.Next();
  }
  // As at the end of a walked page, what the page would not show at its
  // top is passed over too.
  while (!at.AtEnd() && PassedAtPageStart(at.KindAt(), at)) {
    PassOverItem(at, frame);
    at.Next();
  }
  store->EraseRange(LayoutCursor::Begin(store), at);
  return true;
}
