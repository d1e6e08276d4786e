// LayoutContext: the user's selection on the shown page and its highlight,
// drawn at once in inverse colours when it changes.
#include "layout/drawing/drawing_surface.h"
#include "layout/lines/line_layout.h"
#include "layout/objects/inline_object.h"
#include "layout/pages/layout_context.h"
#include "layout/selection/text_units.h"

namespace {

// The page's selection, bound to the page's items.
PageSelection* BoundSelection(LaidOutPage* page) {
  // The selection is reset whenever it is bound to another item store than this page's, which
  // clears anchor and focus and puts the caret at the store's start.
  if (page->selection.Page() != &page->store) page->selection.Reset(&page->store);
  return &page->selection;
}

}  // namespace

PageSelection* LayoutContext::Selection() {
  LaidOutPage* page = ShownPage();
  return page != nullptr ? BoundSelection(page) : nullptr;
}

bool LayoutContext::HasNoSelection() {
  PageSelection* selection = Selection();
  // No shown page counts as no selection.
  return selection == nullptr || selection->HasNoSelection();
}

bool LayoutContext::RebuildHighlight(bool redraw) {
  LaidOutPage* page = ShownPage();
  if (page == nullptr) return false;
  // The highlight is drawn over what the renderer painted; an unpainted
  // page has no positions to walk.
  if (!page->painted) return false;
  WideTables& tables = Tables();
  tables.Bind(&page->frame->tableScrolls);
  // Without redraw a null surface is passed, so the highlight is rebuilt without drawing.
  return page->highlight.Rebuild(*BoundSelection(page), redraw ? font_.surface : nullptr, &tables);
}

bool LayoutContext::SelectAt(Point point, bool anchor) {
  LaidOutPage* page = ShownPage();
  // Hit testing needs the painted positions, so an unpainted page refuses the point.
  if (page == nullptr || !page->painted) return false;
  WideTables& tables = Tables();
  tables.Bind(&page->frame->tableScrolls);
  if (!::SelectAt(BoundSelection(page), point, anchor, &tables)) return false;
  RebuildHighlight(true);
  return true;
}

void LayoutContext::SetSelectionEnd(bool anchor, bool redraw) {
  PageSelection* selection = Selection();
  if (selection == nullptr) return;
  // An empty caret leaves anchor or focus as they were; the highlight is redrawn only on request.
  selection->SetSelectionEnd(anchor);
  if (redraw) RebuildHighlight(true);
}

bool LayoutContext::MoveCaret(int32_t direction) {
  PageSelection* selection = Selection();
  // Moving the caret redraws no highlight; the caller draws through SetSelectionEnd or
  // RebuildHighlight.
  return selection != nullptr && selection->MoveCaret(direction);
}

void LayoutContext::ClearSelectionHighlight() {
  LaidOutPage* page = ShownPage();
  if (page == nullptr) return;
  BoundSelection(page)->Clear();
  // Drawing is skipped for an unpainted page by passing a null surface.
  page->highlight.Clear(page->painted ? font_.surface : nullptr);
}

void LayoutContext::FlashSelection() {
  LaidOutPage* page = ShownPage();
  if (page != nullptr && page->painted) page->highlight.Flash(font_.surface);
}

bool LayoutContext::GetHighlightBounds(Rect* out) {
  LaidOutPage* page = ShownPage();
  return page != nullptr && page->highlight.GetBounds(out);
}

bool LayoutContext::GetHighlightAnchorPoint(Point* out) {
  LaidOutPage* page = ShownPage();
  return page != nullptr && page->highlight.GetAnchorPoint(out);
}

void LayoutContext::GetSelectionRange(uint32_t* start, uint32_t* end) {
  *start = *end = 0;
  // Both outputs are zeroed first so they are defined when there is no selection.
  if (PageSelection* selection = Selection(); selection != nullptr) selection->GetSelectionRange(start, end);
}

bool LayoutContext::GetSelectedText(SharedWideString* out, uint16_t* language) {
  out->Clear();
  PageSelection* selection = Selection();
  if (selection == nullptr) return false;
  // Lookup kind 2 takes the whole selection; any other kind gets at most the first kCopyWordLimit
  // words.
  return selection->GetSelectedText(GetLookupKind() == 2, out, language);
}

bool LayoutContext::GetSelectionTextByUnit(SharedWideString* out, uint32_t units) {
  out->Clear();
  PageSelection* selection = Selection();
  return selection != nullptr && selection->GetSelectionTextByUnit(units, out);
}

bool LayoutContext::GetLookupWord(SharedWideString* out) {
  out->Clear();
  LaidOutPage* page = ShownPage();
  return page != nullptr && ::GetLookupWord(&page->store, out);
}

bool LayoutContext::OfferToSelectedObjects(const WCHAR* address, SharedWideString* found) {
  PageSelection* selection = Selection();
  LayoutCursor from, to;
  if (selection == nullptr || !selection->GetSelectionCursors(&from, &to)) return false;
  // Walks the selected items in page order; the first object whose MatchesUrl accepts the address
  // ends the search, with found cleared when its address cannot be read.
  for (LayoutCursor at = from; !at.AtEnd() && CursorBefore(at, to); at.Next()) {
    if (at.KindAt() != kObjectItem) continue;
    InlineObject* object = ObjectAt(at)->object.Get();
    if (object != nullptr && object->MatchesUrl(address)) {
      if (found != nullptr && !object->GetAddress(found)) found->Clear();
      return true;
    }
  }
  return false;
}
