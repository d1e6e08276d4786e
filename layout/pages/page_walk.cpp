// The walk from the first page: page starts that paging forwards reaches
// page after page, kept now and then (walk marks) so that paging back and
// going to a page number lay out from a page of the walk nearby instead of
// from the first page; where a page must end (its unit's end, its own
// limit); and going to page n by walking n - 1 pages.
#include <new>

#include "layout/pages/layout_context.h"
#include "storage/documents/document.h"

namespace {

// Entries looked at for the end of the unit a page starts in.
constexpr uint32_t kMaxUnitEntries = 64;

}  // namespace

bool LayoutContext::LimitReached() const {
  return pageLimit_ != kNoPosition && stream_ != nullptr && stream_->GetPosition() >= pageLimit_;
}

uint32_t LayoutContext::UnitEnd(uint32_t start) {
  if (document_ == nullptr) return kNoPosition;
  uint32_t end = kNoPosition;
  // A separate entry ends where its range ends; ordinary entries run on
  // until a separate one begins (looked for within a few pages' text).
  const int64_t span = int64_t{16} * EstimateCharsPerPage();
  const UnitEntry entry = UnitEntryAt(start);
  if (entry.found && entry.separate) {
    end = entry.end;
  } else if (entry.found) {
    UnitEntry e = entry;
    for (uint32_t i = 0; i < kMaxUnitEntries; ++i) {
      if (e.end == kNoPosition || e.end <= e.start || int64_t{e.end} - start > span) break;
      const uint32_t at = e.end;
      e = UnitEntryAt(at);
      if (!e.found || e.start < at) break;
      if (e.separate) {
        end = e.start;
        break;
      }
    }
  }
  if (end != kNoPosition && end <= start) end = kNoPosition;
  // No page crosses an anchor: the first one after the start, looked for
  // as far as a page's text can reach.
  const uint64_t reach = end != kNoPosition ? end : uint64_t{start} + span;
  const uint32_t to = reach > 0xFFFFFFF0u ? 0xFFFFFFF0u : static_cast<uint32_t>(reach);
  if (to > start + 1) {
    const uint32_t anchor = document_->FindAnchorPosition(start + 1, to + 1, true);
    if (anchor != kNoPosition && anchor > start && anchor < end) end = anchor;
  }
  return end;
}

void LayoutContext::ForgetWalkMarks() {
  for (uint32_t i = 0; i < walkMarkCount_; ++i) delete walkMarks_[i];
  walkMarkCount_ = 0;
  walkMarkSpacing_ = 0;
}

void LayoutContext::NoteWalkMark(const PageFrame& frame) {
  if (!frame.walked || frame.limit != kNoPosition) return;
  if (walkMarkSpacing_ == 0) walkMarkSpacing_ = static_cast<uint32_t>(2 * EstimateCharsPerPage());
  auto near = [&](uint32_t start) {
    for (uint32_t i = 0; i < walkMarkCount_; ++i) {
      const uint32_t s = walkMarks_[i]->start;
      if ((s > start ? s - start : start - s) < walkMarkSpacing_) return true;
    }
    return false;
  };
  if (near(frame.start)) return;
  if (walkMarkCount_ == kMaxWalkMarks) {
    // Full: every other mark goes and the spacing doubles.
    uint32_t kept = 0;
    for (uint32_t i = 0; i < walkMarkCount_; ++i) {
      if (i % 2 == 0) {
        walkMarks_[kept++] = walkMarks_[i];
      } else {
        delete walkMarks_[i];
      }
    }
    walkMarkCount_ = kept;
    walkMarkSpacing_ *= 2;
    if (near(frame.start)) return;
  }
  PageFrame* mark = new (std::nothrow) PageFrame;
  if (mark == nullptr) return;
  if (!mark->CopyFrom(frame)) {
    delete mark;
    return;
  }
  mark->linkPosition = 0;
  mark->linkStep = 0;
  mark->linkIndex = -1;
  mark->tableScrolls.Clear();
  uint32_t at = walkMarkCount_;
  while (at > 0 && walkMarks_[at - 1]->start > frame.start) {
    walkMarks_[at] = walkMarks_[at - 1];
    --at;
  }
  walkMarks_[at] = mark;
  ++walkMarkCount_;
}

bool LayoutContext::WalkToPage(uint32_t n, PageFrame** out) {
  *out = nullptr;
  // The walked page with the largest number not above n.
  const PageFrame* best = &first_;
  auto consider = [&](const PageFrame* f) {
    if (f->walked && f->limit == kNoPosition && f->number > best->number && static_cast<uint32_t>(f->number) <= n)
      best = f;
  };
  for (uint32_t i = 0; i < cacheCount_; ++i) consider(cache_[i]);
  for (uint32_t i = 0; i < walkMarkCount_; ++i) consider(walkMarks_[i]);
  if (static_cast<uint32_t>(best->number) == n && best != &first_) {
    const uint32_t start = best->start;
    const PageFrame* cached = FindFrame(start, 0);
    if (cached == nullptr || !cached->walked) {
      // A walk mark not in the cache: a copy of it goes there. A page
      // cached at the same start but laid out off the walk (restored from
      // a saved place) may break its first lines otherwise: the copy
      // replaces it.
      PageFrame copy;
      if (!copy.CopyFrom(*best)) return false;
      copy.useStamp = NextStamp();
      if (!AddFrame(copy)) return false;
    }
    *out = FindFrame(start, 0);
    return *out != nullptr;
  }
  if (n - static_cast<uint32_t>(best->number) > kMaxGoToWalkPages) return false;
  PageFrame current;
  PageFrame next;
  if (!current.CopyFrom(*best)) return false;
  current.limit = kNoPosition;
  current.linkIndex = -1;
  current.tableScrolls.Clear();
  LaidOutPage* page = PickPageBuffer();
  while (static_cast<uint32_t>(current.number) < n) {
    bool more = false;
    if (!BuildWalkPage(page, &current, &next, &more)) return false;
    if (!more) break;  // the last page comes before page n
    NoteWalkMark(next);
    current.MoveFrom(next);
  }
  page->Reset();
  if (current.start <= first_.start) {
    *out = &first_;
    return true;
  }
  const uint32_t start = current.start;
  current.useStamp = NextStamp();
  if (!AddFrame(current)) return false;
  *out = FindFrame(start, 0);
  return *out != nullptr;
}
