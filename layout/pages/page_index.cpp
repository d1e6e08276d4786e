// The numbers of the walk's pages: the start of every page that paging
// forwards from the first page shows, in order, learned as pages are laid
// out from walked frames and, where a road needs a page the walk has not
// reached (a page back, a jump, the page count), walked on to it a slice
// at a time. Page n is the page that starts at the n-th start; a page's
// number is its place in the list; the list ends when the walk reached the
// end of the text, and the book's page count is then its length.
//
// Four bytes a page: the bash manual's 1,117 pages take 4.4 KB. The walk
// marks (copies of whole frames, page_walk.cpp) are what the walk lays out
// from; the list only says where its pages start.
#include <cstring>
#include <new>

#include "layout/pages/layout_context.h"
#include "storage/documents/document.h"

void LayoutContext::ForgetPageIndex() {
  delete[] walkStarts_;
  walkStarts_ = nullptr;
  walkStartCount_ = 0;
  walkStartCapacity_ = 0;
  walkComplete_ = false;
  awaitsWalk_ = false;
  delete walkHead_;
  walkHead_ = nullptr;
}

void LayoutContext::ForgetWalk() {
  ForgetWalkMarks();
  ForgetPageIndex();
}

bool LayoutContext::AppendWalkStart(uint32_t start) {
  if (walkStartCount_ == walkStartCapacity_) {
    const uint32_t capacity = walkStartCapacity_ == 0 ? 256 : walkStartCapacity_ * 2;
    if (capacity <= walkStartCapacity_) return false;
    uint32_t* grown = new (std::nothrow) uint32_t[capacity];
    if (grown == nullptr) return false;
    if (walkStartCount_ != 0) std::memcpy(grown, walkStarts_, walkStartCount_ * sizeof(uint32_t));
    delete[] walkStarts_;
    walkStarts_ = grown;
    walkStartCapacity_ = capacity;
  }
  walkStarts_[walkStartCount_++] = start;
  return true;
}

bool LayoutContext::SeedPageIndex() {
  if (walkStartCount_ != 0) return true;
  if (!firstKnown_ || !first_.walked) return false;
  // A book of units (a dictionary's entries) is paged unit by unit, and
  // numbered within its unit: no walk of the whole text.
  if (UnitEntryAt(first_.start).found) return false;
  if (walkHead_ == nullptr) walkHead_ = new (std::nothrow) PageFrame;
  if (walkHead_ == nullptr || !walkHead_->CopyFrom(first_)) return false;
  walkHead_->limit = kNoPosition;
  walkHead_->linkIndex = -1;
  walkHead_->tableScrolls.Clear();
  return AppendWalkStart(first_.start);
}

void LayoutContext::LearnWalkedPage(const PageFrame& frame) {
  if (!frame.walked || frame.limit != kNoPosition || walkComplete_) return;
  if (walkStartCount_ == 0 && !SeedPageIndex()) return;
  if (frame.number != static_cast<int32_t>(walkStartCount_) + 1) return;
  if (frame.start <= walkStarts_[walkStartCount_ - 1]) return;
  if (walkHead_ == nullptr) return;
  // The head is the frame to walk on from: a copy, as the frame itself
  // goes on to be cached, shown or dropped.
  PageFrame* head = new (std::nothrow) PageFrame;
  if (head == nullptr || !head->CopyFrom(frame)) {
    delete head;
    return;
  }
  if (!AppendWalkStart(frame.start)) {
    delete head;
    return;
  }
  head->linkPosition = 0;
  head->linkStep = 0;
  head->linkIndex = -1;
  head->tableScrolls.Clear();
  delete walkHead_;
  walkHead_ = head;
}

void LayoutContext::LearnWalkEnd(const PageFrame& last) {
  if (!last.walked || last.limit != kNoPosition || walkStartCount_ == 0) return;
  if (last.number == static_cast<int32_t>(walkStartCount_) && last.start == walkStarts_[walkStartCount_ - 1]) {
    walkComplete_ = true;
    delete walkHead_;
    walkHead_ = nullptr;
  }
}

int32_t LayoutContext::WalkNumberOf(uint32_t start) const {
  uint32_t lo = 0;
  uint32_t hi = walkStartCount_;
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    if (walkStarts_[mid] < start) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo < walkStartCount_ && walkStarts_[lo] == start) return static_cast<int32_t>(lo + 1);
  return -1;
}

int32_t LayoutContext::WalkPageHolding(uint32_t position) const {
  if (!WalkCovers(position)) return -1;
  // The first start beyond the position: the page before it holds it.
  uint32_t lo = 0;
  uint32_t hi = walkStartCount_;
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    if (walkStarts_[mid] <= position) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo == 0 ? -1 : static_cast<int32_t>(lo);
}

bool LayoutContext::WalkCovers(uint32_t position) const {
  if (walkStartCount_ == 0) return false;
  return walkComplete_ || position <= walkStarts_[walkStartCount_ - 1];
}

bool LayoutContext::LearnPagesAhead(uint32_t pages) {
  if (stream_ == nullptr || walkComplete_) return false;
  if (!firstKnown_ && !FindFirstPage()) return false;
  if (!SeedPageIndex() || walkHead_ == nullptr) return false;
  LaidOutPage* page = new (std::nothrow) LaidOutPage;
  PageFrame* current = new (std::nothrow) PageFrame;
  PageFrame* next = new (std::nothrow) PageFrame;
  bool ok = page != nullptr && current != nullptr && next != nullptr && current->CopyFrom(*walkHead_);
  for (uint32_t i = 0; ok && i < pages && !walkComplete_; ++i) {
    bool more = false;
    // BuildPage learns the next page's start (and the end of the walk).
    if (!BuildWalkPage(page, current, next, &more)) {
      ok = false;
      break;
    }
    if (!more) {
      LearnWalkEnd(*current);
      // The walk's end is the book's last page.
      lastPage_ = LayoutPosition{current->number, current->start};
      break;
    }
    NoteWalkMark(*next);
    current->MoveFrom(*next);
  }
  if (page != nullptr) page->Reset();
  delete page;
  delete current;
  delete next;
  return ok && !walkComplete_;
}

bool LayoutContext::LearnPagesUpTo(uint32_t position) {
  if (!firstKnown_ && !FindFirstPage()) return false;
  if (!SeedPageIndex()) return false;
  // Farther than the reader would wait for: the caller does without (its
  // page keeps an estimated number).
  const uint32_t from = walkStarts_[walkStartCount_ - 1];
  if (position != kNoPosition - 1 && position > from &&
      int64_t{position} - from > int64_t{kMaxLearnPages} * EstimateCharsPerPage())
    return WalkCovers(position);
  // A slice at a time, so that a failure ends the loop.
  while (!WalkCovers(position)) {
    const uint32_t before = walkStartCount_;
    LearnPagesAhead(64);
    if (walkStartCount_ == before && !walkComplete_) return false;
  }
  return true;
}

bool LayoutContext::LearnAllPages() { return LearnPagesUpTo(kNoPosition - 1) && walkComplete_; }

int32_t LayoutContext::KnownPageNumber(PageFrame* frame) {
  if (frame == nullptr) return -1;
  if (frame->limit != kNoPosition) return frame->number;
  const int32_t n = WalkNumberOf(frame->start);
  if (n != -1) {
    // A page that starts where a page of the walk does has its number
    // (its state may be another reading's: it stays unwalked).
    frame->number = n;
  } else if (frame->start > first_.start) {
    // A page started at a place of its own (a guide's entry, an anchor)
    // lies across two pages of the walk: once the walk has reached it, it
    // takes the number of the one holding its start, rather than keeping
    // the estimate it was laid out with. It is never the first page.
    const int32_t held = WalkPageHolding(frame->start);
    if (held > 0) frame->number = held < 2 ? 2 : held;
  }
  return frame->number;
}

uint32_t LayoutContext::WalkMemoryBytes() const {
  // The frames' fixed parts, their stream states, and the starts; the
  // items a frame read ahead are counted at a word each.
  uint64_t bytes = uint64_t{walkStartCapacity_} * sizeof(uint32_t);
  auto frame = [&](const PageFrame* f) {
    if (f == nullptr) return;
    bytes += sizeof(PageFrame) + f->parserState.Size();
    bytes += uint64_t{f->records.RecordCount()} * 64;
    if (f->store != nullptr) bytes += uint64_t{f->store->Count()} * 32;
  };
  for (uint32_t i = 0; i < walkMarkCount_; ++i) frame(walkMarks_[i]);
  frame(walkHead_);
  return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(bytes);
}
