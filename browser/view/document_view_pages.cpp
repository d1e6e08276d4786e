// Page moves (by number, by step, to a text position, to a range) through
// the shared navigation preparation, and recording the shown state in the
// back/forward history.
#include <new>

#include "browser/host/view_application.h"
#include "browser/view/document_view.h"
#include "browser/view/history_entry.h"
#include "layout/lines/line_records.h"
#include "layout/pages/layout_context.h"
#include "platform/time/tick_count.h"

namespace {

// Two history entries of the same place: the same address, or the same
// document with the same saved state under addresses that differ only in
// their fragments (a page opened by its path, then by a link to an anchor
// of the page shown). Going back to either shows the same page.
bool SamePlace(const HistoryEntry& a, const HistoryEntry& b) {
  if (a.value != b.value) return false;
  if (Location::Compare(a.location, b.location) == 0) return true;
  if (Url::Compare(a.location.url, b.location.url) != 0 || a.elementPosition != b.elementPosition) return false;
  const uint32_t size = a.state.Size();
  if (size == 0 || size != b.state.Size()) return false;
  for (uint32_t i = 0; i < size; ++i)
    if (a.state.ByteAt(i) != b.state.ByteAt(i)) return false;
  return true;
}

const WCHAR kLibraryAddress[] = {'o', 'e', 'b', ':', 'l', 'i', 'b', 'r', 'a', 'r', 'y'};
const WCHAR kBookmarksAddress[] = {'o', 'e', 'b', ':', 'b', 'o', 'o', 'k', 'm', 'a', 'r', 'k', 's'};

// The command a list element takes for a page step.
int32_t KeyForStep(int32_t step) {
  switch (step) {
    case kStepLine:
      return ToInt(CommandId::kNextLine);
    case kStepLine3:
      return ToInt(CommandId::kNextThreeLines);
    case kStepLineBack3:
      return ToInt(CommandId::kPrevThreeLines);
    case kStepPageBack:
      return ToInt(CommandId::kPrev);
    case kStepLineBack:
      return ToInt(CommandId::kPrevLine);
    default:
      return ToInt(CommandId::kNext);
  }
}

}  // namespace

bool DocumentView::PrepareNavigation(bool record, bool* repaint, bool* elementClosed) {
  *repaint = false;
  *elementClosed = false;
  // The reader moves on: a restored place is no longer kept, nor the place
  // a relayout kept.
  settleOnArrange_ = false;
  keptPlace_ = kNoPosition;
  if (focusedElement_ == nullptr) return false;
  if (TextHasFocus()) {
    if (record) RecordHistory(nullptr);
    return true;
  }
  // A page element finishes, and the reading text comes back at the
  // current location.
  if (record) RecordHistory(nullptr);
  SharedWideString none;
  if (!OpenFragment(none, false, repaint, false)) return false;
  *elementClosed = true;
  return true;
}

// A relayout shows the new walk's page holding the place read. That place
// is the start of the page the reader paged to, and stays the place over
// further relayouts while the page shown is the one the last of them chose:
// that page mostly starts before the place, and taking its start as the
// next place would show the page before after a change and its undoing (a
// larger text and a smaller one, a turn and a turn back), creeping back a
// page at each round.
uint32_t DocumentView::PlaceToKeep() {
  const uint32_t shown = layout_->GetCurrentPosition();
  if (keptPlace_ == kNoPosition || shown != keptPageStart_) keptPlace_ = shown;
  return keptPlace_;
}

void DocumentView::NoteKeptPage(uint32_t place) {
  keptPlace_ = place;
  keptPageStart_ = layout_->GetCurrentPosition();
}

void DocumentView::FinishPageMove(bool moved, bool repaint, bool elementClosed) {
  if (moved)
    Invalidate(repaint);
  else if (elementClosed)
    OnDocumentShown();
}

bool DocumentView::GoToPage(int32_t n) { return MoveToPage(n, true); }

bool DocumentView::GoToPageWithoutHistory(int32_t n) { return MoveToPage(n, false); }

bool DocumentView::MoveToPage(int32_t n, bool recordHistory) {
  DrawPass pass(surface_);
  if (n == 0) return false;
  bool repaint = false;
  bool closed = false;
  if (!PrepareNavigation(recordHistory, &repaint, &closed)) return true;
  const bool moved = layout_ != nullptr && layout_->GoToPage(static_cast<uint32_t>(n));
  FinishPageMove(moved, repaint, closed);
  return true;
}

bool DocumentView::GoToFirstPage() { return GoToPage(1); }

bool DocumentView::GoToLastPage() { return GoToPage(-1); }

bool DocumentView::GoToPageRelative(int32_t step, [[maybe_unused]] int32_t count, int32_t last) {
  DrawPass pass(surface_);
  PageElement* focused = FocusedPageElement();
  if (focused != nullptr && focused != &text_ &&
      (focused->GetKind() == kElementIndexWidget || focused->GetKind() == kElementWordList)) {
    PassKeyToPageElement(KeyForStep(step));
    return true;
  }
  bool repaint = false;
  bool closed = false;
  const uint32_t keptPlace = keptPlace_;
  if (!PrepareNavigation(false, &repaint, &closed)) return true;
  if (layout_ != nullptr && layout_->StepPage(layout_->GetCurrentPosition(), step, last)) {
    Invalidate(repaint);
    return true;
  }
  // Nowhere to go (a step past the last page or before the first): the
  // reader stays on the page, and the place read on it stays kept.
  if (!closed) keptPlace_ = keptPlace;
  if (closed) OnDocumentShown();
  return false;
}

bool DocumentView::GoToPosition(uint32_t position) { return ShowPageAt(position, false); }

bool DocumentView::GoToWalkPageOf(uint32_t position) { return ShowPageAt(position, true); }

bool DocumentView::ShowPageAt(uint32_t position, bool walkPage) {
  DrawPass pass(surface_);
  if (layout_ != nullptr && (documentElement_ == nullptr || TextHasFocus()) &&
      position == layout_->GetCurrentPosition())
    return true;
  bool repaint = false;
  bool closed = false;
  if (!PrepareNavigation(true, &repaint, &closed)) return true;
  // The walk's page holds the position with the number paging shows for
  // it: a page started at the position itself would lie between two pages
  // of that walk and could only share a number with one of them. Where the
  // walk cannot be learned that far while the reader waits (or a book of
  // entries is paged entry by entry), and for GoToPosition, the page starts
  // there; the idle walk moves it onto the walk once it gets there.
  const bool moved = layout_ != nullptr &&
                     (walkPage ? layout_->JumpToPosition(position, true) : layout_->StartPageAt(position));
  FinishPageMove(moved, repaint, closed);
  return true;
}

bool DocumentView::GoToTextPosition(uint32_t position) {
  DrawPass pass(surface_);
  bool repaint = false;
  bool closed = false;
  if (!PrepareNavigation(true, &repaint, &closed)) return true;
  // The page of the walk from the first page that holds the position,
  // where the walk can be learned that far (its number is then the one
  // paging shows); else a page that starts near it, until the idle walk
  // gets there.
  const bool moved = layout_ != nullptr && layout_->JumpToPosition(position, false);
  FinishPageMove(moved, repaint, closed);
  return true;
}

bool DocumentView::ShowFoundText(uint32_t start, uint32_t end) {
  DrawPass pass(surface_);
  CancelSelection();
  GoToWalkPageOf(start);
  // The page shown is laid out only when painted; the match needs its
  // items now. A page that does not hold the match's start (the move
  // failed) selects nothing.
  if (layout_ == nullptr || !TextHasFocus() || layout_->GetCurrentPage() == nullptr) return false;
  const uint32_t first = layout_->GetCurrentPosition();
  const int32_t length = layout_->GetCurrentPageLength();
  if (first == kNoPosition || start < first || (length > 0 && start - first >= static_cast<uint32_t>(length)))
    return false;
  if (!text_.SelectRange(start, end)) return false;
  // Drawn now on a page already painted, else by its paint.
  layout_->RebuildHighlight(true);
  return true;
}

int32_t DocumentView::TextLineBottom(uint32_t position) {
  if (layout_ == nullptr) return -1;
  // A position past the page's end (a match that runs on to the next
  // page) counts as the page's last line, the last the page shows of it.
  const uint32_t start = layout_->GetCurrentPosition();
  if (start == kNoPosition || position < start) return -1;
  LaidOutPage* page = layout_->GetCurrentPage();
  if (page == nullptr) return -1;
  // The last line that begins at or before the position holds it.
  int32_t bottom = -1;
  for (LayoutCursor at = LayoutCursor::Begin(&page->store); !at.AtEnd(); at.Next()) {
    if (at.KindAt() != kLineItem) continue;
    if (page->store.PositionAt(at) > position) break;
    const LineRecord* line = LineAt(at);
    bottom = line->y + line->height;
  }
  return bottom;
}

void DocumentView::ShowRange(const ViewTextRange& range) {
  DrawPass pass(surface_);
  HoldRepaint();
  bool repaint = false;
  bool closed = false;
  if (focusedElement_ != nullptr && PrepareNavigation(false, &repaint, &closed)) {
    const bool moved = layout_ != nullptr && layout_->AdvanceToPosition(range.start, range.end);
    FinishPageMove(moved, repaint, closed);
  }
  ReleaseRepaint();
}

bool DocumentView::RecordHistory(bool* added) {
  if (added != nullptr) *added = false;
  if (historyRecording_ == kRecordSuppressed) return false;
  if (historyRecording_ == kRecordOnce) historyRecording_ = kRecordSuppressed;
  HistoryEntry* entry = new (std::nothrow) HistoryEntry();
  if (entry == nullptr) return false;
  const int32_t listPage = controller_ != nullptr ? controller_->GetActiveListPage() : 0;
  if (listPage == kCommandLibrary || listPage == kCommandBookmarks) {
    SharedWideString address;
    const bool library = listPage == kCommandLibrary;
    if (!address.FromChars(library ? kLibraryAddress : kBookmarksAddress,
                           library ? sizeof kLibraryAddress / sizeof(WCHAR) : sizeof kBookmarksAddress / sizeof(WCHAR)) ||
        !Location::Parse(&entry->location, address, nullptr)) {
      delete entry;
      return false;
    }
  } else if (source_.Get() == nullptr) {
    delete entry;
    return true;
  } else if (!CaptureState(entry, false)) {
    delete entry;
    return false;
  }
  // Entries ahead of the shown one are dropped.
  const uint32_t keep = historyIndex_ < 0 ? 0 : static_cast<uint32_t>(historyIndex_);
  while (history_.Count() > keep) {
    delete *history_.At(history_.Count() - 1);
    history_.count -= 1;
  }
  if (history_.Count() > 0) {
    const HistoryEntry* last = *history_.At(history_.Count() - 1);
    if (SamePlace(*last, *entry)) {
      delete entry;
      return true;
    }
  }
  if (history_.Count() < kMaxHistory) {
    if (history_.Append(entry) < 0) {
      delete entry;
      return false;
    }
    historyIndex_ = static_cast<int32_t>(history_.Count());
  } else {
    // The oldest entry without a checkpoint makes room (the oldest of all
    // when every entry is one).
    uint32_t drop = 0;
    for (uint32_t i = 0; i < history_.Count(); ++i) {
      if ((*history_.At(i))->checkpoint == 0) {
        drop = i;
        break;
      }
    }
    delete *history_.At(drop);
    for (uint32_t i = drop; i + 1 < history_.Count(); ++i) *history_.At(i) = *history_.At(i + 1);
    *history_.At(history_.Count() - 1) = entry;
    historyIndex_ = static_cast<int32_t>(kMaxHistory);
  }
  if (added != nullptr) *added = true;
  return true;
}

int32_t DocumentView::LearnPageCount(bool* whole) {
  if (whole != nullptr) *whole = true;
  if (layout_ == nullptr) return 0;
  DrawPass pass(surface_);
  // Past a book's usual length the walk is learned for a while only: a
  // text of tens of thousands of pages (a script page that wrote until its
  // budget ran out) would keep the reader waiting for seconds. The count is
  // then the pages learned so far, every one of which can be gone to; the
  // idle walk learns on.
  const DWORD start = GetTickCount();
  while (layout_->LearnPagesAhead(kPageCountSlicePages)) {
    if (layout_->LearnedPageCount() >= kPageCountWholePages && GetTickCount() - start >= kPageCountWaitMs) break;
  }
  // A page shown with an estimated number that the walk has now passed
  // takes its place on the walk, so that the count and the number go
  // together.
  if (layout_->MoveOntoLearnedWalk()) Invalidate(false);
  if (layout_->PageNumbersKnown()) return layout_->GetPageCount();
  if (whole != nullptr) *whole = false;
  const int32_t learned = static_cast<int32_t>(layout_->LearnedPageCount());
  return learned > 0 ? learned : layout_->GetPageCount();
}

int32_t DocumentView::LearnPageNumberAt(uint32_t position) {
  if (layout_ == nullptr) return 0;
  DrawPass pass(surface_);
  layout_->LearnPagesUpTo(position);
  const int32_t walked = layout_->WalkPageHolding(position);
  return walked > 0 ? walked : layout_->EstimatePageNumber(position);
}
