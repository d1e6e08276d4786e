// ListBoxElement: life, modes, arranging and the layout and paint pass that
// every redraw runs over the visible records.
#include "elements/lists/list_box_element.h"

#include "browser/host/view_environment.h"
#include "elements/controls/control_painting.h"
#include "elements/controls/form_button.h"
#include "foundation/language/string_ids.h"
#include "layout/drawing/drawing_surface.h"

namespace {

// A position past the end or before the start ends every walk over the records.
bool IsFlagged(const RecordPosition& position) {
  return position.pastEnd != 0 || position.beforeStart != 0;
}

// All four boxes move together, so the row keeps its inner layout when placed.
void OffsetRow(ListRowLayout* row, int32_t dy) {
  row->icon.y += dy;
  row->text.y += dy;
  row->shortId.y += dy;
  row->row.y += dy;
}

}  // namespace

void ListScrollButtonSink::HandleEvent(FormControl* control, int32_t kind, Point /*point*/) {
  OnButtonEvent(static_cast<FormButton*>(control), kind);
}

ListBoxElement::ListBoxElement(ViewEnvironment* environment, TimerTable* timers)
    : environment_(environment), timers_(timers) {
  // Falls back to 3 without an environment. Any value outside 0 to 64 also becomes 3, so 100 gives
  // 3.
  const int32_t spacing = environment_ != nullptr ? environment_->GetDefaultSetting(44) : 3;
  spacing_ = spacing >= 0 && spacing <= 64 ? spacing : 3;
  SetMode(0);
}

ListBoxElement::~ListBoxElement() {
  // Leaving the parent hides the list (Show), which still reads the
  // buttons: they go after it, each leaving this container as it goes.
  LeaveParent();
  FormButton* up = upButton_;
  FormButton* down = downButton_;
  upButton_ = downButton_ = nullptr;
  upFace_ = downFace_ = nullptr;
  if (up != nullptr) up->Release();
  if (down != nullptr) down->Release();
  // Drops the reference SetRowSource took with AddRef.
  if (source_ != nullptr) source_->Release();
  source_ = nullptr;
}

void ListBoxElement::SetMode(int32_t mode) {
  // Modes outside 0 to 4 are ignored and leave the current look unchanged.
  if (mode < 0 || mode > 4) return;
  auto color = [this](uint32_t key) {
    return environment_ != nullptr ? environment_->GetDefaultColor(key) : Color{0xFFFFFF};
  };
  // Mode 0 inverts instead of colouring the selection. It has no focus frame and no arrows, pages
  // at the ends and sends commands to the parent. Mode 3, for example, turns on icons and hover
  // selection, turns off short ids and icon hits, and uses command column 7.
  const bool inverting = mode == 0;
  iconsOn_ = mode == 0 || mode >= 3 ? 1 : 0;
  iconHitsOn_ = mode == 0 ? 1 : 0;
  shortIdsOn_ = mode == 0 || mode == 4 ? 1 : 0;
  selectionRepaint_ = inverting ? 0 : 1;
  selectedColorsOn_ = inverting ? 0 : 1;
  if (inverting) {
    focusFrame_.SetNone();
    text_ = color(41);
    background_ = color(37);
  } else {
    focusFrame_ = color(39);
    selectedBackground_ = color(39);
    selectedText_ = color(mode >= 3 ? 42 : 40);
    text_ = color(mode >= 3 ? 41 : 38);
    background_ = color(mode >= 3 ? 42 : 37);
  }
  dragSelect_ = inverting ? 0 : 1;
  arrowsOn_ = inverting ? 0 : 1;
  hoverSelect_ = mode >= 2 ? 1 : 0;
  pageAtEnds_ = inverting ? 1 : 0;
  commandsToParent_ = inverting ? 1 : 0;
  commandColumn_ = inverting ? 8 : (mode >= 3 ? 7 : 6);
  if (upButton_ != nullptr) {
    upButton_->SetColors(background_, Color::FromRgb(220, 220, 220));
    downButton_->SetColors(background_, Color::FromRgb(220, 220, 220));
  }
  if (arrowsOn_ == 0) {
    EnableArrow(true, false);
    EnableArrow(false, false);
  }
}

void ListBoxElement::SetRowSource(RecordSource* source) {
  // AddRef comes before Release, so setting the source that is already set cannot free it.
  if (source != nullptr) source->AddRef();
  if (source_ != nullptr) source_->Release();
  source_ = source;
  // Before-start makes the next forward layout begin at the source's first record.
  top_ = RecordPosition::Of(RecordPosition::kBeforeStart);
  ClearSelection();
  pressed_ = ListRowHit{};
  rows_.count = 0;
  dirty_.count = 0;
}

bool ListBoxElement::Show(bool on) {
  shown_ = on ? 1 : 0;
  PlaceArrows();
  if (!on) {
    EnableArrow(true, false);
    EnableArrow(false, false);
  }
  return true;
}

bool ListBoxElement::HitTest(Point point) { return shown_ != 0 && BoxHolds(bounds_, point); }

void ListBoxElement::Arrange(Rect* remaining, const Rect& rect) {
  bounds_ = rect;
  arranged_ = 1;
  PlaceArrows();
  // The space left over starts at the list's bottom edge with no size.
  if (remaining != nullptr) *remaining = Rect{rect.x, rect.y + rect.height, 0, 0};
}

bool ListBoxElement::Intersects(const Rect& rect) { return Rect::Intersects(bounds_, rect); }

void ListBoxElement::SetFocused(bool on) {
  focused_ = on ? 1 : 0;
  // Redraws only once the list is both shown and arranged.
  if (shown_ != 0 && arranged_ != 0) Redraw(nullptr);
}

DrawingSurface* ListBoxElement::Target() {
  if (surface_ != nullptr) return surface_;
  UIElement* root = GetRoot();
  // The root of every element tree is its window's drawing surface.
  return root != this ? static_cast<DrawingSurface*>(root) : nullptr;
}

Rect ListBoxElement::AvailableArea() const {
  Rect area = bounds_;
  // The arrow column is the up button's width: bounds 200 wide with a 16-wide button leave 184,
  // and the width never goes below 0.
  if (arrowsOn_ != 0 && upButton_ != nullptr) {
    Rect box;
    upButton_->GetBounds(&box);
    area.width -= box.width;
    if (area.width < 0) area.width = 0;
  }
  return area;
}

void ListBoxElement::Redraw(const Rect* /*rect*/) {
  // A pending position is shown through ShowPosition, as in PaintInto, but with no surface given.
  if (pending_.pastEnd == 0) {
    ShowPosition(nullptr, pending_, true);
    return;
  }
  PaintInto(Target(), bounds_);
}

void ListBoxElement::PaintInto(DrawingSurface* surface, const Rect& /*rect*/) {
  if (surface == nullptr || shown_ == 0) return;
  // A position asked for before the list was on screen (an inline select's
  // selected option) shows at the first painting, focused or not.
  if (pending_.pastEnd == 0) {
    ShowPosition(surface, pending_, true);
    return;
  }
  if (!surface->BeginDraw(false)) return;
  PaintAll(surface);
  surface->EndDraw();
}

void ListBoxElement::PaintAll(DrawingSurface* surface) {
  // While the pass runs, Target() returns the given surface. The previous one is restored
  // afterwards.
  DrawingSurface* previous = surface_;
  surface_ = surface;
  PassKind kind;
  LayOut(surface, kind);
  surface_ = previous;
}

void ListBoxElement::ReadRow(const RecordPosition& position, RowContent* content) {
  source_->GetFormattedText(position, &content->text);
  // An empty record gets one space so that BuildRow always has text to measure.
  if (content->text.length == 0) {
    static const WCHAR kSpace[] = {u' '};
    content->text.FromChars(kSpace, 1);
  }
  content->shortId.Clear();
  if (shortIdsOn_ != 0) source_->GetShortId(position, &content->shortId);
  content->iconCode = iconsOn_ != 0 ? source_->GetIcon(position) : -1;
  content->attributes = source_->GetAttributes(position);
}

int32_t ListBoxElement::ShortIdColumnWidth(DrawingSurface* surface, RecordPosition from, int32_t height,
                                           bool backwards) {
  surface->SetFont(SmallFont());
  static const WCHAR kX[] = {u'X'};
  int32_t widest = 0;
  int32_t used = 0;
  SharedWideString id;
  while (!IsFlagged(from)) {
    source_->GetShortId(from, &id);
    Size size{};
    // An empty id is measured as "X" for its height but counts as zero width. It uses a row of
    // height without widening the column.
    if (id.length != 0) {
      surface->MeasureText(id.Chars(), static_cast<int32_t>(id.length), &size);
    } else {
      surface->MeasureText(kX, 1, &size);
      size.width = 0;
    }
    // Each box adds 5 to the height and 8 to the width. Ids 20 and 30 wide with 12-high text give
    // 17-high boxes. In a height of 40 two fit, and the column is 38.
    const int32_t boxHeight = size.height + 5;
    if (used + boxHeight > height) break;
    used += boxHeight;
    if (size.width + 8 > widest) widest = size.width + 8;
    from = backwards ? source_->Previous(from) : source_->Next(from);
  }
  return widest;
}

bool ListBoxElement::LayOut(DrawingSurface* surface, const PassKind& kind) {
  const bool painting = !kind.measureOnly;
  // A hidden list skips painting unless the pass is forced. Measuring still runs.
  if (painting && shown_ == 0 && !kind.force) return false;
  // A dirty-only pass repaints just the marked rows. It never reports more records.
  if (kind.dirtyOnly) {
    if (dirty_.count == 0) return false;
    RepaintDirty(surface);
    return false;
  }
  surface->SetFont(rowFont_);
  rows_.count = 0;  // the blocks stay for the next pass
  const Rect area = AvailableArea();
  RecordPosition position = top_;
  if (source_ != nullptr) {
    // A before-start top is moved to the first record. Only a painting pass stores it.
    if (!kind.backwards && position.GetOrdinal() == RecordPosition::kBeforeStart) {
      position = source_->Next(position);
      if (painting && !IsFlagged(position)) top_ = position;
    } else if (kind.backwards && position.GetOrdinal() == RecordPosition::kPastEnd) {
      position = source_->Previous(position);
    }
  }
  const bool walk = source_ != nullptr && !IsFlagged(position);
  shortColumn_ = walk && shortIdsOn_ != 0 ? ShortIdColumnWidth(surface, position, area.height, kind.backwards) : 0;
  // A short id of any length leaves the row at least half its width.
  if (shortColumn_ > area.width / 2) shortColumn_ = area.width / 2;
  int32_t used = 0;
  bool more = false;
  RowContent content;
  while (source_ != nullptr && !IsFlagged(position)) {
    ReadRow(position, &content);
    ListRowLayout row;
    BuildRow(surface, content, area, shortColumn_, false, &row);
    row.position = position;
    const int32_t height = row.row.height;
    // A row that does not fit, or has no height, ends the walk and reports that more records
    // remain.
    if (area.height - used < height || height <= 0) {
      more = true;
      break;
    }
    // Backwards passes stack rows up from the bottom. With area y 0, height 100 and 20-high rows,
    // the first row sits at 80 and the next at 60.
    OffsetRow(&row, kind.backwards ? area.y + area.height - used - height : area.y + used);
    const int32_t index = rows_.Append(&row);
    if (index < 0) break;
    if (painting) PaintRowContent(surface, row, content, index == selected_.row);
    used += height;
    position = kind.backwards ? source_->Previous(position) : source_->Next(position);
  }
  // A measuring pass stops here and reports whether records were left over.
  if (!painting) return more;

  if (area.height - used > 0) FillBox(surface, Rect{area.x, area.y + used, area.width, area.height - used}, background_);
  // A selection that points past the laid-out rows, or below -1, is cleared.
  if (selected_.row >= static_cast<int32_t>(rows_.count) || selected_.row < -1) ClearSelection();
  moreAbove_ = moreBelow_ = 0;
  if (arrowsOn_ != 0 && EnsureArrows()) {
    if (rows_.count != 0) {
      // Arrows light only when a record exists before the first row or after the last.
      moreAbove_ = IsFlagged(source_->Previous(RowAt(0).position)) ? 0 : 1;
      moreBelow_ = source_->Next(RowAt(rows_.count - 1).position).pastEnd != 0 ? 0 : 1;
    }
    EnableArrow(true, moreAbove_ != 0);
    EnableArrow(false, moreBelow_ != 0);
    PaintArrows(surface);
  }
  if (rows_.count == 0 && hoverSelect_ == 0) PaintEmptyText(surface);
  // A full pass painted every row, so no row is left marked dirty.
  dirty_.count = 0;
  return more;
}

void ListBoxElement::PaintEmptyText(DrawingSurface* surface) {
  if (environment_ == nullptr) return;
  SharedWideString text;
  environment_->LoadString(&text, kStringEmptyListBox);
  if (text.length == 0) return;
  FontSpec font = rowFont_;
  // The lowest four style bits are cleared from the row font.
  font.style = static_cast<uint8_t>(font.style & ~0x0F);
  surface->SetFont(font);
  Size size{};
  surface->MeasureText(text.Chars(), static_cast<int32_t>(text.length), &size);
  surface->SetFillColor(Color{});
  surface->SetTextColor(kBlack);
  // The text is centred horizontally, a third of the way down the list.
  surface->DrawText(text.Chars(), static_cast<int32_t>(text.length),
                    Point{bounds_.x + (bounds_.width - size.width) / 2, bounds_.y + bounds_.height / 3});
}

void ListBoxElement::RepaintDirty(DrawingSurface* surface) {
  if (dirty_.count == 0) return;
  DrawingSurface* target = surface != nullptr ? surface : Target();
  // When drawing cannot start, the marks are dropped rather than kept for later.
  if (target == nullptr || shown_ == 0 || source_ == nullptr || !target->BeginDraw(false)) {
    dirty_.count = 0;
    return;
  }
  for (uint32_t i = 0; i < dirty_.count; ++i) {
    const int32_t index = *static_cast<const int32_t*>(dirty_.At(i));
    // Marks beyond the rows laid out now are skipped.
    if (index >= 0 && static_cast<uint32_t>(index) < rows_.count) PaintRow(target, static_cast<uint32_t>(index));
  }
  dirty_.count = 0;
  target->EndDraw();
}

void ListBoxElement::MarkDirty(int32_t row) {
  // Negative rows are ignored. A row marked twice is stored once, so it is painted once per
  // repaint.
  if (row < 0) return;
  for (uint32_t i = 0; i < dirty_.count; ++i) {
    if (*static_cast<const int32_t*>(dirty_.At(i)) == row) return;
  }
  dirty_.Append(&row);
}
