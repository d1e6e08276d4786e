// WalkRange and its two visitors.
#include "layout/selection/range_walker.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "layout/lines/line_layout.h"
#include "layout/lines/line_records.h"
#include "layout/render/annotation_painter.h"
#include "layout/render/page_renderer.h"
#include "layout/selection/text_units.h"
#include "layout/widetables/wide_tables.h"

namespace {

// One stretch being gathered: the x-span on the current line and the
// rectangles of the lines before.
class Stretch {
 public:
  // Frees any rectangle list that Close has not handed to an area.
  ~Stretch() { DeleteRectList(&rects_); }
  bool IsOpen() const { return open_; }
  void Open() {
    open_ = true;
    count_ = 0;
    hasSpan_ = false;
  }
  // The span is the union of all extents on the line: Extend(10, 30) then Extend(5, 20) gives [5,
  // 30].
  void Extend(int32_t left, int32_t right) {
    if (!hasSpan_) {
      left_ = left;
      right_ = right;
      hasSpan_ = true;
      return;
    }
    if (left < left_) left_ = left;
    if (right > right_) right_ = right;
  }
  void Widen(int32_t by) {
    // Adds a hyphen's width to the right end, only once a span exists.
    if (hasSpan_) right_ += by;
  }
  // The span of the line becomes a rectangle on it, cut at the clip of a
  // scrolled table.
  bool FlushLine(const Rect& line, const Rect* clip) {
    if (!open_ || !hasSpan_) return true;
    hasSpan_ = false;
    if (right_ <= left_) return true;
    Rect rect{left_, line.y, right_ - left_, line.height};
    // A rectangle wholly outside a scrolled table's clip is dropped.
    if (clip != nullptr && !Rect::Intersect(rect, *clip, &rect)) return true;
    if (rect.width <= 0 || rect.height <= 0) return true;
    // A single rectangle stays in first_ with no list; the second creates the list with first_
    // then itself, so three lines give first_ alone, then [first_, r2], then [first_, r2, r3].
    if (count_++ == 0) {
      first_ = rect;
      return true;
    }
    if (count_ == 2 && !AppendRectToList(&rects_, first_)) return false;
    return AppendRectToList(&rects_, rect);
  }
  // Ends the stretch: its area appended when it holds rectangles.
  bool Close(const Rect& line, const Rect* clip, RangeVisitor* visitor, ShapeAreaArray* areas) {
    if (!open_) return true;
    bool ok = FlushLine(line, clip);
    open_ = false;
    // A stretch whose lines all came out empty or clipped adds no area.
    if (!ok || count_ == 0) {
      DeleteRectList(&rects_);
      return ok;
    }
    ShapeArea* area = areas->AppendSlot();
    if (area == nullptr) {
      DeleteRectList(&rects_);
      return false;
    }
    // One rectangle becomes a plain rectangle area; several become a list area whose bounding box
    // serves as its bounds.
    if (count_ == 1) {
      area->SetRectangle(first_);
      area->SetBounds(first_);
    } else {
      Rect bounds = first_;
      area->SetRectList(TakeRectList(&rects_));
      area->GetBoundingBox(&bounds);
      area->SetBounds(bounds);
    }
    visitor->FillArea(area);
    return true;
  }

 private:
  bool open_ = false;
  bool hasSpan_ = false;
  int32_t left_ = 0;
  int32_t right_ = 0;
  uint32_t count_ = 0;
  Rect first_;
  SegmentedArray* rects_ = nullptr;
};

// The text band of a line: its height less the space above and below.
Rect LineBand(const LineRecord& line) {
  // The band spans both indents: x 10, indents 4 and 6 and width 100 give width 110; height 30
  // with 5 above and 3 below gives 22, starting at y + 5.
  return Rect{line.x, line.y + line.spaceAbove, line.leftIndent + line.width + line.rightIndent,
              line.height - line.spaceAbove - line.spaceBelow};
}

}  // namespace

void TableShiftTracker::OnItem(const LayoutCursor& at) {
  const uint32_t kind = at.KindAt();
  if (kind == kTableItem) {
    // Only the outermost table sets shift and clip; nested tables just raise the depth, which is
    // counted even without tables so the end marks still balance.
    if (depth_++ != 0 || tables_ == nullptr) return;
    const TableItem& table = *static_cast<const TableItem*>(at.store->fixed[kTableItem].At(at.index[kTableItem]));
    // The box is as wide as the narrower of the table and its space.
    const Rect box{table.placedX, table.placedY, table.width < table.spaceWidth ? table.width : table.spaceWidth,
                   table.shownHeight};
    const uint32_t position = at.store->PositionAt(at);
    Rect viewport;
    Point shift;
    // A table that is not scrolled, or whose offset cannot be had, keeps a zero shift and no clip.
    if (tables_->Find(position) != nullptr && tables_->GetTableOffset(box, position, &viewport, &shift)) {
      shift_ = shift;
      clip_ = viewport;
      clipping_ = true;
    }
    return;
  }
  // Either end mark closes one table level; back at depth 0 shift and clip are dropped.
  if (kind == kMarkItem && depth_ > 0 && (MarkAt(at)->code == kMarkTableEnd || MarkAt(at)->code == kMarkTextEnd)) {
    if (--depth_ == 0) {
      shift_ = Point{};
      clipping_ = false;
    }
  }
}

bool TableShiftTracker::Place(const Rect& r, Rect* out) const {
  *out = Move(r);
  if (!clipping_) return true;
  // False when the moved rectangle lies wholly outside the clip.
  return Rect::Intersect(*out, clip_, out) && out->width > 0 && out->height > 0;
}

bool LinkAreaVisitor::OnItem(const LayoutCursor& at, bool* open) {
  *open = false;
  // A style run's link holds until the next style run; a note supplies an action only where no run
  // link applies.
  if (at.KindAt() == kStyleRunItem) runLink_.Assign(StyleRunAt(at)->link.Get());
  // The painter is moved to each item's position so HasNote reports the note covering that item.
  if (painter_ != nullptr) painter_->Advance(at.store->PositionAt(at), true);
  LinkAction* link = runLink_.Get();
  if (link == nullptr && painter_ != nullptr && painter_->HasNote()) link = painter_->NoteAction().Get();
  current_.Assign(link);
  // False means the link is unchanged and the open stretch goes on.
  if (link == open_.Get()) return false;
  // The ending stretch keeps its own link; the new one opens after it.
  closing_.Assign(open_.Get());
  closingSet_ = open_.Get() != nullptr;
  open_.Assign(link);
  *open = link != nullptr;
  return true;
}

bool LinkAreaVisitor::GetNoteRect(const LayoutCursor& at, Point point, const Rect& lineContent, Rect* out,
                                  uint32_t* mark, uint8_t* style) {
  if (notes_ == nullptr || painter_ == nullptr || !painter_->HasNote()) return false;
  // Only text and object items receive note rectangles.
  if (at.KindAt() != kTextItem && at.KindAt() != kObjectItem) return false;
  *style = painter_->NoteStyleByte();
  // A square marks where the note begins; a bar runs along all its lines.
  const bool started = painter_->TakeNoteStart();
  // Without bit 0x20 only the item where the note starts gets a rectangle.
  if (!(*style & 0x20) && !started) return false;
  *mark = painter_->NoteMark();
  notes_->PlaceNoteRect(*style, point, lineContent, out);
  return true;
}

void LinkAreaVisitor::FillArea(ShapeArea* area) {
  // FillArea runs inside Close after OnItem has switched open_, so the closing link labels the
  // area: going from link A straight into B, the area gets A; at the walk's end no closing link is
  // set and open_ is used.
  area->SetLink(closingSet_ ? closing_.Get() : open_.Get());
  closingSet_ = false;
  closing_.Assign(nullptr);
}

bool WalkRange(LayoutItemStore* page, ShapeAreaArray* areas, RangeVisitor* visitor, const LayoutCursor& from,
               const LayoutCursor& to, bool withObjects, WideTables* tables) {
  // Iteration starts at the page's first item even when from is later, so table shift and visitor
  // state are right on reaching the range.
  Stretch stretch;
  Rect line;
  TableShiftTracker shift(tables);
  Rect lineClip;
  bool lineClipped = false;
  bool started = false;
  // The note rectangle being gathered: the rectangles of one note that
  // line up make one area.
  Rect note;
  // A noteMark of 0xFFFFFFFF means no note rectangle is pending.
  uint32_t noteMark = 0xFFFFFFFFu;
  uint8_t noteStyle = 0;
  auto flushNote = [&]() {
    if (noteMark == 0xFFFFFFFFu) return true;
    const uint32_t mark = noteMark;
    noteMark = 0xFFFFFFFFu;
    return AddNoteArea(areas, mark, note);
  };
  for (LayoutCursor at = LayoutCursor::Begin(page); !at.AtEnd(); at.Next()) {
    if (!CursorBefore(at, to)) break;
    shift.OnItem(at);
    const uint32_t kind = at.KindAt();
    if (kind == kLineItem) {
      // The previous line's span is flushed with that line's clip before line and clip switch to
      // the new line.
      if (!stretch.FlushLine(line, lineClipped ? &lineClip : nullptr)) return false;
      line = shift.Move(LineBand(*LineAt(at)));
      lineClipped = shift.Clip() != nullptr;
      if (lineClipped) lineClip = *shift.Clip();
    }
    if (CursorBefore(at, from)) {
      // Before the range only the visitor's state moves on.
      bool open = false;
      visitor->OnItem(at, &open);
      continue;
    }
    if (!started) {
      started = true;
      // The visitor's StartsAt decides whether a stretch is already open at the range's first
      // item.
      if (visitor->StartsAt(at)) stretch.Open();
    }
    bool open = false;
    // A change of link closes the current stretch before the item is added; a new one opens when
    // the visitor reports a link.
    if (visitor->OnItem(at, &open) && !stretch.Close(line, lineClipped ? &lineClip : nullptr, visitor, areas))
      return false;
    if (open && !stretch.IsOpen()) stretch.Open();
    if (kind == kTextItem || kind == kObjectItem) {
      const Point placed = kind == kTextItem
                               ? Point{TextAt(at)->layoutWords[0], TextAt(at)->layoutWords[1]}
                               : Point{ObjectAt(at)->words[kObjectPlacedX], ObjectAt(at)->words[kObjectPlacedY]};
      const Point point{placed.x + shift.Shift().x, placed.y + shift.Shift().y};
      Rect rect;
      uint32_t mark = 0;
      uint8_t style = 0;
      if (visitor->GetNoteRect(at, point, line, &rect, &mark, &style) &&
          (shift.Clip() == nullptr || Rect::Intersect(rect, *shift.Clip(), &rect))) {
        // Rectangles of one note with equal style, x and width, as a bar down consecutive lines,
        // merge into one area; anything else flushes the pending note and starts a new one.
        if (mark == noteMark && style == noteStyle && rect.x == note.x && rect.width == note.width) {
          note.Union(rect);
        } else {
          if (!flushNote()) return false;
          note = rect;
          noteMark = mark;
          noteStyle = style;
        }
      }
    }
    switch (kind) {
      case kTextItem: {
        const LayoutItem& item = *TextAt(at);
        const int32_t x = item.layoutWords[0] + shift.Shift().x;
        // A text item extends the stretch from its shifted x by its width.
        if (stretch.IsOpen()) stretch.Extend(x, x + item.width);
        break;
      }
      case kMarkItem:
        if (MarkAt(at)->code == kMarkHyphen && stretch.IsOpen()) stretch.Widen(MarkAt(at)->value);
        break;
      case kObjectItem: {
        const LayoutObject& object = *ObjectAt(at);
        Rect box{object.words[kObjectPlacedX], object.words[kObjectPlacedY], object.words[kObjectPlacedWidth],
                 object.words[kObjectPlacedHeight]};
        // Floating objects are placed in the page, not in the table.
        if (object.words[kObjectAlignment] != 1) box = shift.Move(box);
        // A tappable object gets its own control area instead of joining the stretch; one clipped
        // away gets no area at all.
        if (withObjects && object.object && object.object->IsTappable()) {
          if (shift.Clip() != nullptr && !Rect::Intersect(box, *shift.Clip(), &box)) break;
          ShapeArea* area = areas->AppendSlot();
          if (area == nullptr) return false;
          area->SetRectangle(box);
          area->SetBounds(box);
          area->SetControl(object.object.Get());
        } else if (stretch.IsOpen()) {
          stretch.Extend(box.x, box.x + box.width);
        }
        break;
      }
      default:
        break;
    }
  }
  // The last stretch and the pending note are written after the loop, since no item follows to
  // close them.
  return stretch.Close(line, lineClipped ? &lineClip : nullptr, visitor, areas) && flushNote();
}

bool BuildLinkAreas(LayoutItemStore* page, LinkAction* initialLink, AnnotationPainter* painter,
                    ShapeAreaArray* areas, WideTables* tables, const NoteRectPlacer* notes) {
  // Areas are rebuilt from empty; scroll marks go in before links, so they come first in the list.
  areas->Clear();
  // Each scrolled table's scroll marks first: select, left, right.
  if (tables != nullptr) {
    uint32_t depth = 0;
    for (LayoutCursor at = LayoutCursor::Begin(page); !at.AtEnd(); at.Next()) {
      // Only outermost tables add scroll areas; depth is tracked as in TableShiftTracker.
      if (at.KindAt() == kTableItem && depth++ == 0) {
        const TableItem& table = *static_cast<const TableItem*>(page->fixed[kTableItem].At(at.index[kTableItem]));
        const uint32_t position = page->PositionAt(at);
        const Rect box{table.placedX, table.placedY,
                       table.width < table.spaceWidth ? table.width : table.spaceWidth, table.shownHeight};
        // Any failure leaves the list empty rather than partial.
        if (tables->Find(position) != nullptr && !tables->AddTableScrollAreas(areas, box, position)) {
          areas->Clear();
          return false;
        }
      } else if (at.KindAt() == kMarkItem && depth > 0 &&
                 (MarkAt(at)->code == kMarkTableEnd || MarkAt(at)->code == kMarkTextEnd)) {
        --depth;
      }
    }
  }
  LinkAreaVisitor visitor(initialLink, painter, notes);
  if (WalkRange(page, areas, &visitor, LayoutCursor::Begin(page), LayoutCursor::End(page), true, tables)) return true;
  // A failed walk also leaves the list empty.
  areas->Clear();
  return false;
}

bool AddNoteArea(ShapeAreaArray* areas, uint32_t bookmark, const Rect& rect) {
  LinkAction* action = new (std::nothrow) LinkAction;
  if (action == nullptr) return false;
  // The bookmark travels as a pointer-sized value in the action's reference.
  action->SetNumberPairReference(25, 71, reinterpret_cast<void*>(static_cast<uintptr_t>(bookmark)));
  ShapeArea* area = areas->AppendSlot();
  if (area != nullptr) {
    area->SetRectangle(rect);
    area->SetBounds(rect);
    area->SetLink(action);
  }
  // Release is reached whether or not a slot was found; only a found slot reports success.
  action->Release();
  return area != nullptr;
}

namespace {

// Appends an area whose action runs the script.
bool AppendScriptArea(ShapeAreaArray* areas, const Rect& rect, const SharedWideString& script) {
  LinkAction* action = new (std::nothrow) LinkAction;
  if (action == nullptr) return false;
  action->kind = LinkAction::kScript;
  action->target.Assign(script);
  ShapeArea* area = areas->AppendSlot();
  if (area != nullptr) {
    area->SetRectangle(rect);
    area->SetBounds(rect);
    area->SetLink(action);
  }
  action->Release();
  return area != nullptr;
}

}  // namespace

bool AddScriptArea(ShapeAreaArray* areas, const Rect& rect, const char* script) {
  SharedWideString text;
  // script must be a NUL-terminated string; each of its bytes becomes one Latin-1 character.
  return text.FromLatin1(reinterpret_cast<const uint8_t*>(script), static_cast<uint32_t>(std::strlen(script))) &&
         AppendScriptArea(areas, rect, text);
}

bool AddTipArea(ShapeAreaArray* areas, const Rect& rect, const SharedWideString& text, int32_t number) {
  SharedWideString script;
  // The script built is display_tip("text",number); the prefix is 13 characters.
  const char16_t kOpen[] = u"display_tip(\"";
  bool ok = script.AppendChars(reinterpret_cast<const WCHAR*>(kOpen), 13);
  for (uint32_t i = 0; ok && i < text.length; ++i) {
    const WCHAR c = text.Chars()[i];
    WCHAR escaped[6];
    uint32_t n = 0;
    // Each character starts as a backslash escape: quote and backslash are preceded by a
    // backslash, newline, return and tab become \n, \r and \t, other control characters \xHH (0x07
    // gives \x07), and any other character overwrites the backslash and is appended alone.
    escaped[n++] = u'\\';
    switch (c) {
      case u'"':
      case u'\\':
        escaped[n++] = c;
        break;
      case u'\n':
        escaped[n++] = u'n';
        break;
      case u'\r':
        escaped[n++] = u'r';
        break;
      case u'\t':
        escaped[n++] = u't';
        break;
      default:
        if (c < 0x20) {
          static const char kHex[] = "0123456789abcdef";
          escaped[n++] = u'x';
          escaped[n++] = static_cast<WCHAR>(kHex[c >> 4]);
          escaped[n++] = static_cast<WCHAR>(kHex[c & 15]);
        } else {
          escaped[0] = c;
        }
        break;
    }
    ok = script.AppendChars(escaped, n);
  }
  char tail[20];
  // The tail closes the string and adds the number, e.g. 42 gives ",42); 20 bytes hold any int32_t
  // value.
  const int length = std::snprintf(tail, sizeof tail, "\",%d)", number);
  SharedWideString end;
  ok = ok && length > 0 && end.FromLatin1(reinterpret_cast<const uint8_t*>(tail), static_cast<uint32_t>(length)) &&
       script.Append(end);
  // Any failed append leaves ok false, so no area is added.
  return ok && AppendScriptArea(areas, rect, script);
}
