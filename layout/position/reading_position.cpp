// LayoutContext: saving and restoring the reading position as a page-state
// chunk.
#include <new>

#include "layout/builder/layout_builder_items.h"
#include "layout/markup/keyword_ids.h"
#include "layout/pages/layout_context.h"
#include "layout/styles/element_style_records.h"
#include "storage/documents/document.h"

namespace {

// Elements that may stand between TABLE and TR.
bool IsRowGroup(uint32_t tag) { return tag == kMarkupTbody || tag == kMarkupThead || tag == kMarkupTfoot; }

}  // namespace

// A frame at `start` whose stream state and open elements are exactly those
// of the page start: the document is read again from the first page, as
// the builder reads it. The cached frames know the state where their
// reading stopped, beyond the start; a saved state must not depend on the
// items read ahead.
//
// The reading goes from the last replay mark reached before `start` when
// there is one: every mark is a state that the loop from the first page
// passes through (it reads the same items from the same state), and the
// loop from the first page would not have stopped before a mark reached
// before `start`, so it reads on from there exactly as from the first
// page.
//
// A reading that lost anything of the text (see ElementStream::LostText),
// or met the text's end before `start`, has no state to save.
bool LayoutContext::ReplayToStart(uint32_t start, PageFrame* out) {
  if (stream_ == nullptr || !firstKnown_ || start < first_.start) return false;
  if (!StartFromLastMarkBefore(start, out)) return false;
  bool ok = ReadOnNotingMarks(start, out) && !stream_->LostText();
  out->store->Clear();
  ok = ok && SaveStreamState(out);
  stream_->Restart(0, true);
  return ok;
}

// How many marks were reached before `start`: a replay towards it begins
// at the last of them, or at the first page when there is none.
uint32_t LayoutContext::MarksBefore(uint32_t start) const {
  uint32_t mark = replayMarkCount_;
  while (mark > 0 && replayMarks_[mark - 1].reached >= start) --mark;
  return mark;
}

uint32_t LayoutContext::ReplayStartBefore(uint32_t start) const {
  const uint32_t mark = MarksBefore(start);
  return mark > 0 ? replayMarks_[mark - 1].reached : first_.start;
}

// The frame and the stream at the last mark reached before `start`, or at
// the first page.
bool LayoutContext::StartFromLastMarkBefore(uint32_t start, PageFrame* out) {
  const uint32_t mark = MarksBefore(start);
  // A mark that cannot be read back (memory is short) leaves the reading
  // from the first page.
  const bool ok = (mark > 0 && LoadReplayMark(mark - 1, out)) || out->CopyFrom(first_);
  return ok && RestoreStreamState(out) && out->EnsureStore();
}

// Reads items from where the stream stands until it reaches `end`, noting
// marks on the way; false when the text ends first. The items are dropped
// as they come; the store keeps its blocks for the next read.
bool LayoutContext::ReadOnNotingMarks(uint32_t end, PageFrame* frame) {
  if (replaySkims_) return SkimOnNotingMarks(end, frame);
  FlowPair pair{frame, frame->store, false};
  while (stream_->GetPosition() < end) {
    if (stream_->GetKind() == kElementEnd) return false;
    frame->store->ClearKeepingBlocks();
    if (!ReadItems(&pair)) return false;
    if (stream_->GetKind() != kElementEnd) NoteReplayMark(*frame);
  }
  return true;
}

// ReadOnNotingMarks through the builder's skim, with ReadItems's steps
// spelled out so that the stream's position is asked once an element: where
// one element ends is where the next begins.
//
// A builder that keeps nothing of text lets the stream pass over the text
// before each tag unread. The reading then stops at fewer places: after the
// text before a tag (where it stopped after the last of its elements), and
// not between the text's elements. It passes over text only up to a tag
// before `end` and before the page limit, where the element-by-element
// reading would not have stopped on the way; a mark due on the way is noted
// where the text ends, which is a state of the reading as any other.
bool LayoutContext::SkimOnNotingMarks(uint32_t end, PageFrame* frame) {
  FlowPair pair{frame, frame->store, false};
  const bool onlyTags = builder_->skimsOnlyTags;
  const uint32_t passLimit = pageLimit_ < end ? pageLimit_ : end;
  uint64_t nextMark = NextReplayMarkAt(end);
  uint32_t position = stream_->GetPosition();
  while (position < end) {
    int32_t kind = stream_->GetKind();
    if (kind == kElementEnd) return false;
    // A skimmed element mostly leaves the store empty.
    if (frame->store->Count() != 0) frame->store->ClearKeepingBlocks();
    if (LimitReached()) {
      if (!ReadItems(&pair, true)) return false;
    } else {
      if (onlyTags && stream_->PassOverText(passLimit)) {
        position = stream_->GetPosition();
        if (position >= nextMark) {
          NoteReplayMarkAt(*frame, position);
          nextMark = NextReplayMarkAt(end);
        }
      }
      if (!NextElement()) return false;
      kind = stream_->GetKind();
      const bool skim = !onlyTags || kind == kElementTag || kind == kElementEnd;
      if (skim && !builder_->SkimLayoutItems(this, &pair, position)) return false;
      if (pair.applyStyle) {
        pair.applyStyle = false;
        font_.Apply(frame->style);
      }
    }
    position = stream_->GetPosition();
    if (position >= nextMark && stream_->GetKind() != kElementEnd) {
      NoteReplayMarkAt(*frame, position);
      nextMark = NextReplayMarkAt(end);
    }
  }
  return true;
}

// Where a replay reading on to `end` notes its next mark: a spacing past
// the last one (or the first page), or a 64th of the way still to read when
// that is more. Marks far behind the page are thinned out as the list fills
// (see ThinReplayMarks): a replay from far behind noting one every spacing
// would note tens of thousands, most of them dropped again at once, where
// this notes a few hundred, ever closer towards the page, and near it as
// close as the pager's.
uint64_t LayoutContext::NextReplayMarkAt(uint32_t end) const {
  const uint32_t last = replayMarkCount_ != 0 ? replayMarks_[replayMarkCount_ - 1].reached : first_.start;
  const uint32_t share = end > last ? (end - last) / kReplayMarkShare : 0;
  return uint64_t{last} + (share > kReplayMarkSpacing ? share : kReplayMarkSpacing);
}

bool LayoutContext::ReplayMarksLagBehind() {
  const PageFrame* current = CurrentFrameNoStamp();
  if (stream_ == nullptr || !firstKnown_ || current == nullptr) return false;
  if (document_ != nullptr && document_->IsPlainDocument()) return false;  // saved without a replay
  const uint32_t last = replayMarkCount_ != 0 ? replayMarks_[replayMarkCount_ - 1].reached : first_.start;
  return current->start > last && current->start - last > kReplayMarkSpacing;
}

// Each slice starts from the last mark, so what it read past its last mark
// (less than a spacing) is read again by the next; a budget of many
// spacings keeps that small.
bool LayoutContext::ReadReplayMarksAhead(uint32_t budget) {
  if (!ReplayMarksLagBehind()) return false;
  const uint32_t target = CurrentFrameNoStamp()->start;
  const uint32_t before = replayMarkCount_ != 0 ? replayMarks_[replayMarkCount_ - 1].reached : first_.start;
  if (budget < 2 * kReplayMarkSpacing) budget = 2 * kReplayMarkSpacing;
  const uint32_t end = target - before > budget ? before + budget : target;
  PageFrame* frame = new (std::nothrow) PageFrame;
  const bool ok = frame != nullptr && StartFromLastMarkBefore(end, frame) && ReadOnNotingMarks(end, frame);
  if (frame != nullptr && frame->store != nullptr) frame->store->Clear();
  delete frame;
  stream_->Restart(0, true);
  const uint32_t after = replayMarkCount_ != 0 ? replayMarks_[replayMarkCount_ - 1].reached : first_.start;
  // No mark gained (memory short, or the text ended): nothing more to do.
  return ok && after > before && ReplayMarksLagBehind();
}

// The first page's frame with the stream state and open elements of mark
// i, their styles derived again as a restored state's are.
bool LayoutContext::LoadReplayMark(uint32_t i, PageFrame* out) {
  static const DefaultStyle kDefaults;
  static const ElementStyle kBase;
  if (!out->CopyAllButStore(first_)) return false;
  delete out->store;
  out->store = nullptr;
  replayStates_.readPos = replayMarks_[i].offset;
  out->parserState.Clear();
  return replayStates_.ReadBlob(out->parserState) &&
         ReadElementRecords(&replayStates_, &out->records, &out->styles,
                            styleDefaults_ != nullptr ? *styleDefaults_ : kDefaults,
                            styleBase_ != nullptr ? *styleBase_ : kBase);
}

// Keeps a state of the reading from the first page (a replay's, or that of
// a page laid out on from such a state) as a mark when it lies far enough
// past the last one. The marks only spare reading: when memory is short
// they are all given up.
void LayoutContext::NoteReplayMarkAt(const PageFrame& frame, uint32_t reached) {
  // A reading that lost anything of the text is not the reading from the
  // first page.
  if (stream_->LostText()) return;
  const uint32_t last = replayMarkCount_ != 0 ? replayMarks_[replayMarkCount_ - 1].reached : first_.start;
  if (reached < last || reached - last < kReplayMarkSpacing) return;
  if (replayMarkCount_ >= replayMarkLimit_ && !ThinReplayMarks()) {
    ForgetReplayMarks();
    return;
  }
  ByteStream state;
  const uint32_t offset = replayStates_.Size();
  if (!stream_->SaveState(&state) || !replayStates_.WriteBlob(state) || !frame.records.Write(&replayStates_)) {
    ForgetReplayMarks();
    return;
  }
  replayMarks_[replayMarkCount_++] = ReplayMark{reached, offset};
}

// Keeps the newest quarter of the marks and every other one of the older
// marks (the first among them), until the list is under its limit; false
// on lack of memory.
bool LayoutContext::ThinReplayMarks() {
  while (replayMarkCount_ >= replayMarkLimit_) {
    const uint32_t newest = replayMarkLimit_ / 4;
    const uint32_t older = replayMarkCount_ - newest;
    ByteStream kept;
    uint8_t buffer[256];
    uint32_t count = 0;
    for (uint32_t i = 0; i < replayMarkCount_; i += i < older ? 2 : 1) {
      const uint32_t to = i + 1 < replayMarkCount_ ? replayMarks_[i + 1].offset : replayStates_.Size();
      const uint32_t offset = kept.Size();
      replayStates_.readPos = replayMarks_[i].offset;
      while (replayStates_.readPos < to) {
        const uint32_t n = to - replayStates_.readPos < sizeof buffer ? to - replayStates_.readPos : sizeof buffer;
        if (!replayStates_.ReadBytes(buffer, n) || !kept.WriteBytes(buffer, n)) return false;
      }
      // Mark i's bytes are read before slot `count` (at most i) is written.
      replayMarks_[count++] = ReplayMark{replayMarks_[i].reached, offset};
    }
    replayStates_.MoveFrom(kept);
    for (uint32_t i = count; i < replayMarkCount_; ++i) replayMarks_[i] = ReplayMark{};
    replayMarkCount_ = count;
  }
  return true;
}

void LayoutContext::SetReplayMarkLimit(uint32_t count) {
  replayMarkLimit_ = count < 8 ? 8 : count > kMaxReplayMarks ? kMaxReplayMarks : count;
  if (replayMarkCount_ >= replayMarkLimit_ && !ThinReplayMarks()) ForgetReplayMarks();
}

void LayoutContext::ForgetSavedStart() {
  delete savedStart_;
  savedStart_ = nullptr;
  savedStartAt_ = kNoPosition;
}

void LayoutContext::ForgetReplayMarks() {
  ForgetSavedStart();
  for (uint32_t i = 0; i < replayMarkCount_; ++i) replayMarks_[i] = ReplayMark{};
  replayMarkCount_ = 0;
  replayStates_.Clear();
  replayStates_.readPos = 0;
}

bool LayoutContext::SaveState(LayoutPosition* out, ByteStream* stream) {
  PageFrame* current = CurrentFrame();
  if (current == nullptr) return false;
  *out = LayoutPosition{current->number, current->start};
  const bool plain = document_ != nullptr && document_->IsPlainDocument();
  if (plain) return SavePageChunk(*current, static_cast<uint32_t>(documentStamp_), true, stream);
  // The page start saved last (nothing has moved since) is not read again.
  if (savedStart_ == nullptr || savedStartAt_ != current->start) {
    ForgetSavedStart();
    // Too far from where a replay could begin: no replay (see
    // saveReplayBudget_).
    if (!firstKnown_ || current->start < first_.start ||
        current->start - ReplayStartBefore(current->start) > saveReplayBudget_)
      return SavePageChunk(*current, static_cast<uint32_t>(documentStamp_), true, stream);
    PageFrame* start = new (std::nothrow) PageFrame;
    if (start != nullptr && ReplayToStart(current->start, start)) {
      savedStart_ = start;
      savedStartAt_ = current->start;
    } else {
      delete start;
    }
  }
  if (savedStart_ == nullptr) {
    // Without the start's state the page is found again from its position.
    return SavePageChunk(*current, static_cast<uint32_t>(documentStamp_), true, stream);
  }
  // Only the page's own link and table offsets change between two saves.
  savedStart_->linkIndex = current->linkIndex;
  return savedStart_->tableScrolls.CopyFrom(current->tableScrolls) &&
         SavePageChunk(*savedStart_, static_cast<uint32_t>(documentStamp_), false, stream);
}

bool LayoutContext::SavePlaceState(uint32_t place, LayoutPosition* out, ByteStream* stream) {
  PageFrame* current = CurrentFrame();
  if (current == nullptr) return false;
  if (place <= current->start || (current->end != kNoPosition && place >= current->end) || !firstKnown_)
    return SaveState(out, stream);
  *out = LayoutPosition{current->number, place};
  const bool plain = document_ != nullptr && document_->IsPlainDocument();
  PageFrame at;
  // Too far from where a replay could begin (see SaveState), or without
  // the state there: the place is found again from its position.
  if (plain || place - ReplayStartBefore(place) > saveReplayBudget_ || !ReplayToStart(place, &at)) {
    return SavePageChunk(*current, static_cast<uint32_t>(documentStamp_), true, stream);
  }
  at.linkIndex = -1;
  return SavePageChunk(at, static_cast<uint32_t>(documentStamp_), false, stream);
}

// The table, row and cell the page starts in, written as the builder writes
// them, so that the page is laid out inside its table.
bool LayoutContext::ReplayOpenTable(PageFrame* frame) {
  const ElementRecordStack& records = frame->records;
  const uint32_t table = records.FindTag(kMarkupTable);
  if (table == ElementRecordStack::kNoRecord) return true;
  if (!frame->EnsureStore()) return false;
  RecordTokenSource source;
  source.Bind(&records);
  source.SetRecord(table);
  const TableItem tableItem = layout_builder::MakeTableItem(source);
  if (!frame->store->AppendItem(kTableItem, &tableItem, frame->start, false)) return false;
  uint32_t next = records.NextRecord(table);
  while (next != ElementRecordStack::kNoRecord && IsRowGroup(records.Tag(next))) next = records.NextRecord(next);
  if (next == ElementRecordStack::kNoRecord) return true;  // the page starts with a row
  if (records.Tag(next) != kMarkupTr) return records.Tag(next) != kMarkupTd && records.Tag(next) != kMarkupTh;
  source.SetRecord(next);
  const TableRowItem row = layout_builder::MakeTableRowItem(source);
  if (!frame->store->AppendItem(kTableRowItem, &row, frame->start, false)) return false;
  next = records.NextRecord(next);
  if (next == ElementRecordStack::kNoRecord) return true;
  if (records.Tag(next) != kMarkupTd && records.Tag(next) != kMarkupTh) return false;
  source.SetRecord(next);
  const TableCellItem cell = layout_builder::MakeTableCellItem(source);
  return frame->store->AppendItem(kTableCellItem, &cell, frame->start, false);
}

bool LayoutContext::RestoreState(const LayoutPosition& position, ByteStream* stream) {
  if (stream_ == nullptr) return false;
  static const DefaultStyle kDefaults;
  static const ElementStyle kBase;
  const DefaultStyle& defaults = styleDefaults_ != nullptr ? *styleDefaults_ : kDefaults;
  const ElementStyle& base = styleBase_ != nullptr ? *styleBase_ : kBase;
  if (PageFrame* known = FindFrame(position.start, 0); known != nullptr && known->start == position.start) {
    // A page the context knows is shown as it is; only the wide tables'
    // offsets of the chunk are taken, so that they come back too.
    PageFrame loaded;
    bool noState = true;
    if (known->tableScrolls.count == 0 && stream != nullptr && stream->Remaining() != 0 &&
        LoadPageChunk(&loaded, stream, defaults, base, static_cast<uint32_t>(documentStamp_), &noState))
      known->tableScrolls.MoveFrom(loaded.tableScrolls);
    MakeCurrent(known);
    sink_->PageChanged();
    return true;
  }
  ReleaseMemory();
  PageFrame* frame = new (std::nothrow) PageFrame;
  if (frame == nullptr) return false;
  bool noState = true;
  bool loaded = stream != nullptr && stream->Remaining() != 0 &&
                LoadPageChunk(frame, stream, defaults, base, static_cast<uint32_t>(documentStamp_), &noState);
  LayoutPosition key = position;
  bool ok = true;
  if (!loaded || noState) {
    const int32_t link = loaded ? frame->linkIndex : -1;
    TableScrollStates scrolls;
    if (loaded) scrolls.MoveFrom(frame->tableScrolls);
    frame->Reset();
    ok = LayOutPageAt(&key, frame, true);
    frame->linkIndex = link;
    frame->tableScrolls.MoveFrom(scrolls);
  } else {
    frame->start = position.start;
    frame->number = position.number;
    frame->linkPosition = 0;
    frame->linkStep = 0;
    frame->end = kNoPosition;
    ok = ReplayOpenTable(frame);
  }
  if (ok) {
    frame->useStamp = NextStamp();
    if (frame->number == 1 && firstKnown_) {
      if (first_.tableScrolls.count == 0) first_.tableScrolls.MoveFrom(frame->tableScrolls);
      MakeCurrent(&first_);
    } else {
      const uint32_t start = frame->start;  // AddFrame takes the frame's fields
      ok = AddFrame(*frame);
      PageFrame* added = ok ? FindFrame(start, 0) : nullptr;
      ok = ok && MakeCurrent(added);
    }
  }
  delete frame;
  if (ok) sink_->PageChanged();
  return ok;
}
