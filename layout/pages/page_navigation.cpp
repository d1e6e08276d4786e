// Navigation: to a page number, by steps of lines and pages, to a text
// position; and the laid-out current page.
#include "layout/pages/layout_context.h"
#include "storage/documents/document.h"

template <class Step>
bool LayoutContext::Navigate(Step step) {
  const uint32_t before = currentKey_;
  // A road of its own ends the wait for the walk (a step keeps it: see
  // StepPage).
  const bool awaited = awaitsWalk_;
  awaitsWalk_ = false;
  SetPageState(before, 2);
  if (step()) {
    sink_->PageChanged();
    return true;
  }
  awaitsWalk_ = awaited;
  currentKey_ = before;
  SetPageState(before, 1);
  return false;
}

bool LayoutContext::GoToPage(uint32_t n) {
  return Navigate([&] { return GoToPageNow(n); });
}
bool LayoutContext::StepPage(uint32_t position, int32_t step, int32_t linkIndex) {
  const bool awaits = awaitsWalk_;
  return Navigate([&] {
    if (!StepPageNow(position, step)) return false;
    // A page stepped to from a page that awaits the walk awaits it too:
    // its number was carried from an estimate. Where the step itself
    // learned the walk past it, it is the walk's page at once.
    awaitsWalk_ = awaits;
    MoveOntoLearnedWalkNow();
    // The page reached starts on the link the caller names (the first one
    // after a page break stepped over by a line step).
    if (linkIndex != kKeepLinkIndex) {
      if (PageFrame* reached = CurrentFrame()) reached->linkIndex = linkIndex;
    }
    return true;
  });
}
bool LayoutContext::StartPageAt(uint32_t position) {
  return Navigate([&] { return StartPageAtNow(position); });
}
bool LayoutContext::GoToPosition(uint32_t position) {
  return Navigate([&] { return GoToPositionNow(position); });
}
bool LayoutContext::GoToWalkPageAt(uint32_t position) {
  return Navigate([&] { return GoToWalkPageAtNow(position); });
}
bool LayoutContext::JumpToPosition(uint32_t position, bool startThere) {
  return Navigate([&] {
    if (GoToWalkPageAtNow(position)) return true;
    // The walk reaches the position, only not while the reader waits (a
    // book of entries has no walk; an ended walk covers every position).
    const bool later = walkStartCount_ != 0 && !walkComplete_ && !WalkCovers(position);
    if (!(startThere ? StartPageAtNow(position) : GoToPositionNow(position))) return false;
    awaitsWalk_ = later;
    awaitedPlace_ = position;
    awaitedStart_ = currentKey_;
    return true;
  });
}
bool LayoutContext::MoveOntoLearnedWalk() {
  if (!awaitsWalk_) return false;
  PageFrame* current = CurrentFrame();
  if (current == nullptr || !WalkCovers(current->start)) return false;
  bool moved = false;
  Navigate([&] {
    // Navigate ended the wait: the page is taken onto the walk.
    awaitsWalk_ = true;
    moved = MoveOntoLearnedWalkNow();
    return moved;
  });
  // Moved or not (the page was the walk's already), the wait is over.
  awaitsWalk_ = false;
  return moved;
}
bool LayoutContext::ScrollToLine(int32_t offset, int32_t step) {
  return Navigate([&] { return ScrollToLineNow(offset, step); });
}

bool LayoutContext::ScrollToLineNow(int32_t offset, int32_t step) {
  if (!CanStep(kStepPage)) return false;
  for (int32_t i = 0; i < step; ++i)
    if (!StepPageNow(currentKey_, kStepPage)) return false;
  for (int32_t i = 0; i > step; --i)
    if (!StepPageNow(currentKey_, kStepPageBack)) return false;
  LaidOutPage* page = GetCurrentPage();
  if (page == nullptr) return false;
  const uint32_t pageStart = currentKey_;
  uint32_t lineStart = kNoPosition;
  for (LayoutCursor at = LayoutCursor::Begin(&page->store); !at.AtEnd(); at.Next()) {
    if (at.KindAt() != kLineItem) continue;
    if (int64_t{LineAt(at)->y} - pageRect_.y >= offset) {
      lineStart = page->store.PositionAt(at);
      break;
    }
  }
  if (lineStart == kNoPosition || lineStart <= pageStart) return StepPageNow(currentKey_, kStepPage);
  // Every page stepped past is built, so that the next step knows where
  // the one after it starts.
  while (currentKey_ < lineStart) {
    const uint32_t before = currentKey_;
    if (!StepPageNow(currentKey_, kStepPage) || currentKey_ <= before || GetCurrentPage() == nullptr) return false;
  }
  return true;
}

bool LayoutContext::MakeCurrent(PageFrame* frame) {
  if (frame == nullptr) return false;
  currentKey_ = frame->start;
  return true;
}

LaidOutPage* LayoutContext::GetCurrentPage() {
  LaidOutPage* page = FindPageBuffer(currentKey_);
  if (page != nullptr && page->HoldsContent()) return page;
  if (!BuildPageAt(currentKey_, false)) return nullptr;
  return FindPageBuffer(currentKey_);
}

bool LayoutContext::GoToPageNow(uint32_t n) {
  if (!firstKnown_ && !FindFirstPage()) return false;
  if (n <= 1) return MakeCurrent(&first_);
  // The last page, or a page past it: the walk learned to its end knows
  // which (the reader waits while it is learned, unless an earlier road
  // learned it). Page n is then walked to from the walk's nearest mark.
  if (SeedPageIndex() && !walkComplete_ && (n == 0xFFFFFFFFu || n >= static_cast<uint32_t>(GetPageCount())))
    LearnAllPages();
  if (walkComplete_) {
    if (n > walkStartCount_) n = walkStartCount_;
    PageFrame* walked = nullptr;
    if (n <= 1) return MakeCurrent(&first_);
    if (WalkToPage(n, &walked)) return MakeCurrent(walked);
  }
  const bool countKnown = lastPage_.number != -1;
  if (countKnown && n >= static_cast<uint32_t>(lastPage_.number)) {
    LayoutPosition last = lastPage_;
    if (!EnsureFrame(&last, false)) return false;
    return MakeCurrent(FindFrame(last.start, 0));
  }
  const uint32_t length = GetDocumentLength();
  if (countKnown || n != 0xFFFFFFFFu) {
    // Page n is the page that paging forwards n - 1 times shows: walked
    // to from the nearest page of that walk.
    PageFrame* walked = nullptr;
    if (WalkToPage(n, &walked)) return MakeCurrent(walked);
    // Too far to walk: where the estimate lands.
    const uint32_t estimate = EstimatePagePosition(n);
    if (length == kNoPosition || estimate < length) {
      PageFrame frame;
      LayoutPosition key{static_cast<int32_t>(n), estimate};
      if (!PrepareFrameNear(&key, &frame)) return false;
      frame.number = static_cast<int32_t>(n);
      const uint32_t start = frame.start;
      if (start <= first_.start) return MakeCurrent(&first_);
      if (!AddFrame(frame)) return false;
      return MakeCurrent(FindFrame(start, 0));
    }
  }
  // The count is not known: the last page is found searching back from
  // the end of the document.
  PageFrame target;
  target.start = length == kNoPosition ? EstimatePagePosition(n) : length;
  target.number = EstimatePageNumber(target.start);
  PageFrame* found = nullptr;
  if (!FindPreviousPage(target, &found)) return false;
  return MakeCurrent(found);
}

bool LayoutContext::CanStep(int32_t step) {
  if (step < -3 || step == 0 || step > 3) return true;
  PageFrame* current = CurrentFrame();
  if (current == nullptr) return false;
  const uint32_t start = current->start;
  if (step < 0) {
    if (firstKnown_ && start <= first_.start) return false;
    uint32_t target = GetPagePosition(step);
    if (target == kNoPosition) {
      if (start == 0) return false;
      target = start - 1;
    }
    return SameUnit(target, start);
  }
  const uint32_t next = GetPagePosition(2);
  if (next == kNoPosition) return true;
  const uint32_t length = GetDocumentLength();
  return (length == kNoPosition || next < length) && SameUnit(start, next);
}

bool LayoutContext::StepPageNow(uint32_t position, int32_t step) {
  if (!CanStep(step)) return false;
  PageFrame* current = CurrentFrame();
  if (current != nullptr) current->linkIndex = -1;
  if (PageFrame* known = FindFrame(position, step)) {
    known->linkIndex = -1;
    return MakeCurrent(known);
  }
  switch (step) {
    case kStepLine:
      if (!BuildPageAt(position, true)) return false;
      return MakeCurrent(FindFrame(position, kStepLine));
    case kStepLine3:
      for (int i = 0; i < 3; ++i) {
        if (!StepPageNow(position, kStepLine)) return i > 0;
        position = currentKey_;
      }
      return true;
    case kStepPage: {
      PageFrame* frame = FindFrame(position, 0);
      if (frame == nullptr) return true;  // a page not known: nothing moves
      LaidOutPage* page = PickPageBuffer();
      page->frame = frame;
      PageFrame next;
      bool more = false;
      const bool built = BuildPage(page, &next, &more, false);
      ParkStream();
      if (!built) {
        ReleasePageBuffer(page);
        return false;  // a page that cannot be built is no step done
      }
      if (!more || next.start <= frame->start) {
        lastPage_ = LayoutPosition{frame->number, frame->start};
        return false;
      }
      const uint32_t start = next.start;
      NoteWalkMark(next);
      if (!AddFrame(next)) return false;
      return MakeCurrent(FindFrame(start, 0));
    }
    case kStepLineBack:
    case kStepLineBack3: {
      PageFrame* frame = FindFrame(position, 0);
      if (frame == nullptr) return false;
      PageFrame* previous = nullptr;
      bool crossed = false;
      const int32_t count = step == kStepLineBack ? 1 : 3;
      for (int32_t i = 0; i < count; ++i) {
        if (!FindPreviousLine(*frame, &previous, &crossed)) break;
        if (crossed) return false;
        frame = previous;
      }
      if (previous != nullptr) return MakeCurrent(previous);
      [[fallthrough]];
    }
    case kStepPageBack: {
      PageFrame* frame = FindFrame(position, 0);
      if (frame == nullptr) return false;
      PageFrame target;
      target.start = frame->start;
      target.number = frame->number;
      PageFrame* found = nullptr;
      if (!FindPreviousPage(target, &found)) return false;
      return MakeCurrent(found);
    }
    default:
      return false;
  }
}

bool LayoutContext::StartPageAtNow(uint32_t position) {
  const uint32_t length = GetDocumentLength();
  if (length != kNoPosition && position >= length) return false;
  LayoutPosition key{-1, position};
  if (!EnsureFrame(&key, false)) return false;
  for (LaidOutPage& page : pages_)
    if (page.frame != nullptr && page.frame->start != key.start) ReleasePageBuffer(&page);
  return MakeCurrent(FindFrame(key.start, 0));
}

bool LayoutContext::GoToWalkPageAtNow(uint32_t position) {
  const uint32_t length = GetDocumentLength();
  if (length != kNoPosition && position >= length) return false;
  if (!firstKnown_ && !FindFirstPage()) return false;
  if (position < first_.start || (first_.end != kNoPosition && position < first_.end)) return MakeCurrent(&first_);
  // A page started at the position itself would begin off the walk: its
  // number could only be guessed, and paging back from it would show
  // pages no paging forwards shows. The walk is learned up to the position
  // (at once when an earlier road learned it) and its page holding the
  // position is shown.
  if (!LearnPagesUpTo(position)) return false;
  const int32_t n = WalkPageHolding(position);
  if (n < 1) return false;
  return ShowWalkPage(n);
}

bool LayoutContext::ShowWalkPage(int32_t n) {
  if (n == 1) return MakeCurrent(&first_);
  PageFrame* walked = nullptr;
  if (!WalkToPage(static_cast<uint32_t>(n), &walked) || walked == nullptr) return false;
  // The pages laid out around the one left go: they were another road's.
  for (LaidOutPage& page : pages_)
    if (page.frame != nullptr && page.frame->start != walked->start) ReleasePageBuffer(&page);
  return MakeCurrent(walked);
}

bool LayoutContext::MoveOntoLearnedWalkNow() {
  if (!awaitsWalk_) return false;
  PageFrame* current = CurrentFrame();
  if (current == nullptr) {
    awaitsWalk_ = false;
    return false;
  }
  const uint32_t start = current->start;
  if (!WalkCovers(start)) return false;
  awaitsWalk_ = false;
  if (firstKnown_ && start <= first_.start) return false;
  // The page jumped to is replaced by the walk's page holding the place
  // jumped to (its own start may lie a little after it); a page stepped to
  // since, by the one holding its start.
  const uint32_t place = start == awaitedStart_ && awaitedPlace_ <= start ? awaitedPlace_ : start;
  const int32_t n = WalkPageHolding(place);
  if (n < 1) return false;
  if (WalkNumberOf(start) == n && current->walked && current->limit == kNoPosition) {
    current->number = n;
    return false;
  }
  // The pages reached from the estimated one lead no step onto the walk's
  // pages: their links go.
  for (uint32_t i = 0; i < cacheCount_; ++i) {
    PageFrame* f = cache_[i];
    if (!f->walked || f->limit != kNoPosition) {
      f->linkPosition = 0;
      f->linkStep = 0;
    }
  }
  return ShowWalkPage(n);
}

bool LayoutContext::ShowRestoredPageOnWalk() {
  PageFrame* current = CurrentFrame();
  if (current == nullptr) return false;
  const uint32_t start = current->start;
  if (firstKnown_ && start <= first_.start) return true;
  if (!LearnPagesUpTo(start)) return false;
  const int32_t n = WalkNumberOf(start);
  if (n != -1 && current->limit == kNoPosition) {
    current->number = n;
    return true;
  }
  return GoToWalkPageAt(start);
}

bool LayoutContext::NumberKeptPageOnWalk() {
  PageFrame* current = CurrentFrame();
  if (current == nullptr) return false;
  if (firstKnown_ && current->start <= first_.start) return true;
  if (current->limit != kNoPosition || !LearnPagesUpTo(current->start)) return false;
  KnownPageNumber(current);
  return true;
}

bool LayoutContext::RestoredNumberFitsWalk(int32_t saved) {
  PageFrame* current = CurrentFrame();
  if (current == nullptr) return true;
  const uint32_t start = current->start;
  if (firstKnown_ && start <= first_.start) return true;
  if (!LearnPagesUpTo(start)) return true;
  const int32_t n = WalkNumberOf(start);
  if (n != -1) return n == saved;
  // A page of its own (started at an anchor) takes the number of the walk
  // page holding its start, never 1 (see KnownPageNumber). A place saved
  // inside a page (the place read, kept under another layout) carries the
  // number of that page, but no page begins there.
  const int32_t held = WalkPageHolding(start);
  if (held >= 1 && (document_ == nullptr || document_->FindAnchorPosition(start, start + 1, true) != start))
    return false;
  return held < 1 || saved == (held < 2 ? 2 : held);
}

bool LayoutContext::PrepareFrameNear(LayoutPosition* key, PageFrame* frame) {
  const uint32_t position = key->start;
  if (!LayOutPageAt(key, frame, true)) return false;
  // Moving on to where an element can begin stays near the position: at
  // the next tag, or in a text without tags the next white space. Where
  // neither comes for long (one endless word) it would run far on, at
  // worst to the end of the text and its empty last page: the page then
  // starts at the position itself.
  const int64_t near = int64_t{position} + EstimateCharsPerPage() / 2;
  if (frame->start <= near) return true;
  frame->Reset();
  key->start = position;
  return LayOutPageAt(key, frame, false);
}

bool LayoutContext::GoToPositionNow(uint32_t position) {
  const uint32_t length = GetDocumentLength();
  if (length != kNoPosition && position >= length) return false;
  if (!firstKnown_ && !FindFirstPage()) return false;
  if (position < first_.start || (first_.end != kNoPosition && position < first_.end)) return MakeCurrent(&first_);
  LayoutPosition key{-1, position};
  for (uint32_t i = 0; i < cacheCount_; ++i) {
    const PageFrame* f = cache_[i];
    if (f->start <= position && f->end != kNoPosition && position < f->end) key.number = f->number;
  }
  if (FindFrame(position, 0) == nullptr) {
    PageFrame frame;
    if (!PrepareFrameNear(&key, &frame)) return false;
    key.start = frame.start;
    if (!AddFrame(frame)) return false;
  }
  for (LaidOutPage& page : pages_)
    if (page.frame != nullptr && page.frame->start != key.start) ReleasePageBuffer(&page);
  return MakeCurrent(FindFrame(key.start, 0));
}
