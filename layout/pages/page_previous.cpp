// Going back: the line before a page start, found by laying out lines from
// an earlier start; the page that ends at a page start, found by laying
// pages out forwards from an earlier page start until one ends there.
//
// Paging back shows exactly the page that paging forwards showed: the
// candidate is laid out forwards, from a page start of the walk from the
// first page (or from the unit's start), and taken only when it ends at
// the page it was reached from. Where that page does not start where a
// page of the walk does (it was reached by a jump, not by paging), the
// page before it is the one that ends exactly there and fills the screen:
// no text is skipped and none shown twice.
#include <new>

#include "layout/pages/layout_context.h"
#include "storage/documents/document.h"

namespace {

constexpr uint32_t kLineSearchSpan = 4096;
// Lines looked at for the page that ends where the walk does not: more
// than two pages hold.
constexpr uint32_t kMaxFillLines = 512;

// Line frames owned by the search, freed with it.
class LineFrames {
 public:
  ~LineFrames() {
    for (uint32_t i = 0; i < count_; ++i) delete frames_[i];
  }
  bool Add(PageFrame* frame) {
    if (frame == nullptr || count_ == kMaxFillLines) {
      delete frame;
      return false;
    }
    frames_[count_++] = frame;
    return true;
  }
  PageFrame* At(uint32_t i) const { return frames_[i]; }
  uint32_t Count() const { return count_; }

 private:
  PageFrame* frames_[kMaxFillLines] = {};
  uint32_t count_ = 0;
};

}  // namespace

bool LayoutContext::FindPreviousLine(const PageFrame& frame, PageFrame** out, bool* crossed) {
  *out = nullptr;
  *crossed = false;
  if (!firstKnown_ && !FindFirstPage()) return false;
  const uint32_t p = frame.start;
  uint32_t b = first_.start;
  uint32_t answer = 0;
  if (FindFrame(p, kStepPageBack, &answer) != nullptr) {
    b = answer;
  } else {
    for (uint32_t i = 0; i < cacheCount_; ++i)
      if (cache_[i]->start < p && cache_[i]->start > b) b = cache_[i]->start;
  }
  if (b >= p || p - b > kLineSearchSpan) {
    const uint32_t from = p > kLineSearchSpan ? p - kLineSearchSpan : 0;
    uint32_t anchor = document_ != nullptr ? document_->FindAnchorPosition(from, p, true) : kNoPosition;
    const bool resync = anchor == kNoPosition;
    if (resync) anchor = from;
    PageFrame start;
    LayoutPosition key{-1, anchor};
    if (!LayOutPageAt(&key, &start, resync) || start.start >= p) return false;
    b = start.start;
    if (!AddFrame(start)) return false;
  }
  for (uint32_t guard = 0; guard < kLineSearchSpan + 1; ++guard) {
    if (!BuildPageAt(b, true)) return false;
    PageFrame* line = FindFrame(b, kStepLine);
    if (line == nullptr || line->start <= b) return false;
    if (line->start >= p) {
      *out = FindFrame(b, 0);
      if (*out == nullptr) return false;
      *crossed = !SameUnit((*out)->start, p);
      return true;
    }
    b = line->start;
  }
  return false;
}

bool LayoutContext::PrepareFrameAt(uint32_t position, bool resync, PageFrame* frame) {
  LayoutPosition key{-1, position};
  return LayOutPageAt(&key, frame, resync);
}

bool LayoutContext::BuildWalkPage(LaidOutPage* page, PageFrame* frame, PageFrame* next, bool* more) {
  page->Recycle();
  page->frame = frame;
  next->Reset();
  // A page walked to learn where the next one starts: its form controls
  // are only measured (AcceptPreviousPage hands those of a page it keeps
  // to the forms).
  const bool wasWalking = walkingPage_;
  walkingPage_ = true;
  const bool built = BuildPage(page, next, more, false);
  walkingPage_ = wasWalking;
  ParkStream();
  if (!built) {
    page->Reset();
    return false;
  }
  // A page that did not move on would be walked for ever: it is the last.
  if (*more && next->start <= frame->start) *more = false;
  return true;
}

bool LayoutContext::AcceptPreviousPage(const PageFrame& target, LaidOutPage* page, PageFrame* accepted,
                                       PageFrame** out) {
  const uint32_t p = target.start;
  const bool built = page->frame == accepted;
  accepted->useStamp = NextStamp();
  accepted->linkIndex = -1;
  // Reached from p by a page back: the link answers a page back from p, and
  // a page forward from it, without laying anything out again.
  accepted->linkPosition = p;
  accepted->linkStep = kStepPageBack;
  const uint32_t start = accepted->start;
  if (start <= first_.start) {
    if (built) page->frame = &first_;
    first_.end = accepted->end;
    first_.limit = accepted->limit;
    first_.linkPosition = p;
    first_.linkStep = -kStepPage;
    first_.useStamp = accepted->useStamp;
    *out = &first_;
  } else {
    // A page walked from the first page carries its count of page steps,
    // which is the target's less one while the target was walked too. A
    // target that was not (kept through a relayout, reached by position)
    // carries the number the reader saw; the page before it is one less,
    // or the numbers would jump (page 18 relaid out in a larger text had
    // page 25 before it).
    const int32_t known = accepted->limit == kNoPosition ? WalkNumberOf(start) : -1;
    if (known != -1) {
      // A page of the learned walk has its number.
      accepted->number = known;
    } else if (!accepted->walked || !target.walked || accepted->number < 2) {
      accepted->number = target.number < 3 ? 2 : target.number - 1;
      if (!target.walked) accepted->walked = false;
    }
    if (!AddFrame(*accepted)) {
      if (built) page->Reset();
      return false;
    }
    *out = FindFrame(start, 0);
    if (*out == nullptr) return false;
  }
  // The buffer shows the page found or nothing: never a frame of the search.
  if (page->frame != *out) {
    page->Reset();
  } else {
    TakeMeasuredControls(&page->store);
  }
  // The page reached from forgets another page before it that it may
  // have known.
  for (uint32_t i = 0; i < cacheCount_; ++i) {
    PageFrame* f = cache_[i];
    if (f->start == p && f != *out) {
      f->linkPosition = start;
      f->linkStep = kStepPage;
    }
  }
  return true;
}

uint32_t LayoutContext::PreviousPageLowerBound(uint32_t p) {
  uint32_t low = first_.start;
  if (document_ == nullptr) return low;
  // The entry that holds p: its start, unless it is an ordinary entry
  // (flag bit 0 clear) that follows another ordinary one, which run on
  // into each other.
  const UnitEntry entry = UnitEntryAt(p);
  if (entry.found && entry.start <= p) {
    bool runsOn = false;
    if (entry.start > 0 && !entry.separate) {
      const UnitEntry before = UnitEntryAt(entry.start - 1);
      runsOn = !before.found || !before.separate;
    }
    if (!runsOn && entry.start > low) low = entry.start;
  }
  // No page crosses an anchor: the nearest one at or before p.
  const uint32_t anchor = document_->FindAnchorPosition(low, p + 1, false);
  if (anchor != kNoPosition && anchor > low && anchor <= p) low = anchor;
  return low;
}

bool LayoutContext::WalkOrigin(uint32_t p, uint32_t low, PageFrame* out) {
  // The latest page start of the walk from the first page before p, and
  // not before the unit's start.
  const PageFrame* best = nullptr;
  auto consider = [&](const PageFrame* f) {
    if (f->walked && f->limit == kNoPosition && f->start >= low && f->start < p &&
        (best == nullptr || f->start > best->start))
      best = f;
  };
  if (first_.start >= low && first_.start < p) best = &first_;
  for (uint32_t i = 0; i < cacheCount_; ++i) consider(cache_[i]);
  for (uint32_t i = 0; i < walkMarkCount_; ++i) consider(walkMarks_[i]);
  const int64_t span = int64_t{kMaxWalkPages} * EstimateCharsPerPage();
  // Within the learned walk any page of it will do: the walk from it
  // reaches p however far it is.
  if (best != nullptr && (int64_t{p} - best->start <= span || (best->walked && WalkCovers(p)))) {
    if (!out->CopyFrom(*best)) return false;
    out->limit = kNoPosition;
    out->linkIndex = -1;
    out->tableScrolls.Clear();
    return true;
  }
  // A unit's pages are those of the walk from its start.
  if (low > first_.start && int64_t{p} - low <= span) {
    if (!PrepareFrameAt(low, false, out)) return false;
    out->walked = false;
    return true;
  }
  // Far from anything known: a start a few pages back, where the element
  // stream can begin; the pages from it are not the walk's, but the one
  // before p still ends exactly at p.
  const int64_t back = int64_t{kBackStartPages} * EstimateCharsPerPage();
  const uint32_t from = int64_t{p} - back > int64_t{low} ? static_cast<uint32_t>(p - back) : low;
  if (!PrepareFrameAt(from, from != low, out)) return false;
  if (out->start >= p && !PrepareFrameAt(from, false, out)) return false;
  out->walked = false;
  return out->start < p;
}

bool LayoutContext::FindPreviousPage(const PageFrame& target, PageFrame** out) {
  *out = nullptr;
  if (!firstKnown_ && !FindFirstPage()) return false;
  // A column lower than a pixel holds no page.
  if (columns_[0].height < 1 || columns_[0].width < 1) return false;
  const uint32_t p = target.start;
  if (p <= first_.start) return false;
  const uint32_t low = PreviousPageLowerBound(p);
  if (low >= p) return false;
  // The page before is the walk's: learned up to p, the walk from its
  // nearest mark reaches it.
  LearnPagesUpTo(p);
  PageFrame current;
  PageFrame before;
  PageFrame next;
  bool haveBefore = false;
  LaidOutPage* page = PickPageBuffer();
  // The walk goes page by page until a page ends at p, or holds p inside.
  // When the page that holds p is the first one walked, it is walked to
  // again from an earlier start, so that the lines before it are known.
  uint32_t bound = p;
  for (uint32_t attempt = 0; attempt < 2; ++attempt) {
    if (!WalkOrigin(bound, low, &current)) {
      page->Reset();
      return false;
    }
    haveBefore = false;
    uint32_t guard = 4 * kMaxWalkPages + 16;
    // From a page of the walk to a learned page: as many pages as lie
    // between their numbers.
    const int32_t from = current.walked ? WalkNumberOf(current.start) : -1;
    const int32_t to = WalkNumberOf(p);
    if (from != -1 && to > from && static_cast<uint32_t>(to - from) + 16 > guard)
      guard = static_cast<uint32_t>(to - from) + 16;
    bool inside = false;
    for (uint32_t n = 0; !inside; ++n) {
      if (n == guard) {
        page->Reset();
        return false;
      }
      bool more = false;
      if (!BuildWalkPage(page, &current, &next, &more)) return false;
      if ((more && next.start == p) || (!more && current.end != kNoPosition && current.end <= p))
        return AcceptPreviousPage(target, page, &current, out);
      if (!more || next.start > p) {
        inside = true;
        break;
      }
      NoteWalkMark(next);
      before.MoveFrom(current);
      haveBefore = true;
      current.MoveFrom(next);
    }
    if (haveBefore || current.start <= low) break;
    bound = current.start;
  }
  // p lies inside the walk's page: the page before it starts at one of the
  // lines of the walk's pages before p.
  return FillPageBefore(target, page, haveBefore ? &before : &current, out);
}

bool LayoutContext::FillPageBefore(const PageFrame& target, LaidOutPage* page, const PageFrame* from,
                                   PageFrame** out) {
  const uint32_t p = target.start;
  LineFrames lines;
  PageFrame* first = new (std::nothrow) PageFrame;
  if (first == nullptr || !first->CopyFrom(*from)) {
    delete first;
    page->Reset();
    return false;
  }
  first->limit = kNoPosition;
  lines.Add(first);
  // Every line start from `from` up to p, each with its frame.
  LaidOutPage* probe = new (std::nothrow) LaidOutPage;
  if (probe == nullptr) {
    page->Reset();
    return false;
  }
  bool ok = true;
  for (;;) {
    PageFrame* last = lines.At(lines.Count() - 1);
    PageFrame* line = new (std::nothrow) PageFrame;
    bool more = false;
    probe->Recycle();
    probe->frame = last;
    if (line == nullptr || !BuildPage(probe, line, &more, true)) {
      delete line;
      ok = false;
      break;
    }
    if (!more || line->start <= last->start || line->start >= p || !lines.Add(line)) {
      delete line;
      break;
    }
  }
  probe->Reset();
  delete probe;
  ParkStream();
  if (!ok) {
    page->Reset();
    return false;
  }
  // The earliest line whose page, cut at p, reaches p: the page before p
  // that fills the screen. A later line's page reaches p whenever an
  // earlier one's does.
  PageFrame candidate;
  PageFrame next;
  auto reaches = [&](uint32_t i, bool* answer) {
    if (!candidate.CopyFrom(*lines.At(i))) {
      page->Reset();
      return false;
    }
    candidate.limit = p;
    candidate.walked = false;
    bool more = false;
    if (!BuildWalkPage(page, &candidate, &next, &more)) return false;
    *answer = more ? next.start >= p : true;
    return true;
  };
  uint32_t lo = 0;
  uint32_t hi = lines.Count() - 1;
  while (lo < hi) {
    const uint32_t mid = (lo + hi) / 2;
    bool answer = false;
    if (!reaches(mid, &answer)) return false;
    if (answer) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  bool answer = false;
  if (!reaches(lo, &answer)) return false;
  return AcceptPreviousPage(target, page, &candidate, out);
}
