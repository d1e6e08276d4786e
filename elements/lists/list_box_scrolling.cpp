// ListBoxElement: the scrolling codes, scrolling by records, showing a
// position (centred or not), and the two arrow buttons whose held repeat
// scrolls faster the longer it lasts.
#include <new>

#include "elements/controls/control_painting.h"
#include "elements/controls/form_button.h"
#include "elements/lists/list_arrow_face.h"
#include "elements/lists/list_box_element.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/objects/icon_image.h"

namespace {

// Past-end and before-start are the markers the source gives at its ends; they name no record.
bool IsFlagged(const RecordPosition& position) {
  return position.pastEnd != 0 || position.beforeStart != 0;
}

// A record kept from a backward pass while the centred top is found.
struct SavedRow {
  RecordPosition position;
  int32_t height;
};

}  // namespace

// Works only from the rows of the last pass. Each case only moves top_ and fixes the selection
// index; the Redraw lays the rows out again from the new top.
void ListBoxElement::ExecuteCommand(int32_t code, intptr_t /*arg*/) {
  if (rows_.count == 0 || source_ == nullptr) return;
  const uint32_t last = rows_.count - 1;
  switch (code) {
    case kPageDown: {
      const RecordPosition next = source_->Next(RowAt(last).position);
      // On the last page, page down does nothing and leaves the selection as it is.
      if (IsFlagged(next)) return;
      top_ = next;
      ClearSelection();
      break;
    }
    case kRowDown:
    case kThreeDown: {
      const uint32_t step = code == kRowDown ? 1 : 3;
      // Scrolls only while a record follows the last row. The new top is the record after row step
      // - 1: three-down pushes rows 0 to 2 off, and the selection moves up three rows, stopping at
      // 0.
      if (rows_.count < step || IsFlagged(source_->Next(RowAt(last).position))) return;
      const RecordPosition next = source_->Next(RowAt(step - 1).position);
      if (IsFlagged(next)) return;
      top_ = next;
      if (selected_.row >= 0) selected_.row = selected_.row >= static_cast<int32_t>(step) ? selected_.row - step : 0;
      break;
    }
    case kPageUp: {
      const RecordPosition previous = source_->Previous(RowAt(0).position);
      if (IsFlagged(previous)) return;
      DrawingSurface* surface = Target();
      // The backward pass measures text, so it needs a surface in drawing; without one, page up
      // does nothing.
      if (surface == nullptr || !surface->BeginDraw(false)) return;
      top_ = previous;
      PassKind backwards;
      backwards.backwards = true;
      backwards.measureOnly = true;
      LayOut(surface, backwards);
      surface->EndDraw();
      // The record that ends at the top of the box comes first; at the
      // start of the source that is the first record, so no gap is left.
      if (rows_.count != 0) top_ = RowAt(rows_.count - 1).position;
      ClearSelection();
      break;
    }
    case kRowUp:
    case kThreeUp: {
      const int32_t step = code == kRowUp ? 1 : 3;
      RecordPosition position = RowAt(0).position;
      // If fewer than step records lie above, nothing moves. For example, three-up with two
      // records above does nothing.
      for (int32_t i = 0; i < step; ++i) {
        position = source_->Previous(position);
        if (IsFlagged(position)) return;
      }
      top_ = position;
      if (selected_.row >= 0) {
        selected_.row += step;
        if (selected_.row > static_cast<int32_t>(last)) selected_.row = static_cast<int32_t>(last);
      }
      break;
    }
    case kToTop:
      top_ = RecordPosition::Of(RecordPosition::kBeforeStart);
      // Row 0 is selected even before the redraw has laid any rows out.
      selected_ = ListRowHit{0, ListRowHit::kTextPart};
      break;
    default:
      return;
  }
  Redraw(nullptr);
  // Only page moves tell the listener.
  if ((code == kPageDown || code == kPageUp) && listener_ != nullptr) listener_->OnPaged();
}

// Answers whether the command changed the first visible record, or whether rows appeared or
// vanished. While keepSelection runs, checkedRun_ stops SelectFirstRowIfNone from selecting, and
// the outer value is put back so nested calls keep working. The parent may run the command
// instead, and may end this element's life; then the call answers true without touching any
// member.
bool ListBoxElement::ExecuteChecked(int32_t code, bool keepSelection) {
  const bool hadRows = rows_.count != 0;
  const int32_t before = hadRows ? RowAt(0).position.GetOrdinal() : 0;
  const uint8_t outer = checkedRun_;
  if (keepSelection) checkedRun_ = 1;
  LifetimeGuard self(&anchor_);
  if (commandsToParent_ != 0 && GetParent() != nullptr) {
    GetParent()->ExecuteCommand(code, 0);
  } else {
    ExecuteCommand(code, 0);
  }
  if (!self.IsWatching()) return true;
  checkedRun_ = outer;
  const bool hasRows = rows_.count != 0;
  if (hadRows != hasRows) return true;
  return hasRows && RowAt(0).position.GetOrdinal() != before;
}

// Forward, the top and the last row advance together, one record per step, and they stop once the
// last record is in view. For example, a request for 5 with two records after the last row moves
// 2. Backward, a before-start top is first replaced by the first record. Without keepSelection,
// the selection index moves against the scroll: up, stopping at 0, or down, stopping at the last
// row of the last pass. The answer is false if nothing moved.
bool ListBoxElement::ScrollBy(int32_t rows, bool keepSelection) {
  if (source_ == nullptr || rows == 0) return false;
  int32_t moved = 0;
  if (rows > 0) {
    if (rows_.count == 0 || IsFlagged(top_)) return false;
    // The top moves once for every record that follows the last row, so
    // the scroll stops with the last record in view.
    RecordPosition last = RowAt(rows_.count - 1).position;
    RecordPosition top = top_;
    while (moved < rows) {
      const RecordPosition next = source_->Next(last);
      if (IsFlagged(next)) break;
      const RecordPosition nextTop = source_->Next(top);
      if (IsFlagged(nextTop)) break;
      last = next;
      top = nextTop;
      ++moved;
    }
    top_ = top;
  } else {
    RecordPosition top = top_;
    if (IsFlagged(top)) top = source_->Next(RecordPosition::Of(RecordPosition::kBeforeStart));
    while (moved < -static_cast<int64_t>(rows)) {
      const RecordPosition previous = source_->Previous(top);
      if (IsFlagged(previous)) break;
      top = previous;
      ++moved;
    }
    if (moved != 0) top_ = top;
  }
  if (moved == 0) return false;
  if (!keepSelection && selected_.row >= 0) {
    if (rows > 0) {
      selected_.row = selected_.row >= moved ? selected_.row - moved : 0;
    } else {
      const int32_t lastRow = rows_.count != 0 ? static_cast<int32_t>(rows_.count) - 1 : 0;
      const int64_t shifted = static_cast<int64_t>(selected_.row) + moved;
      selected_.row = shifted > lastRow ? lastRow : static_cast<int32_t>(shifted);
    }
  }
  Redraw(nullptr);
  return true;
}

void ListBoxElement::ShowPosition(DrawingSurface* surface, const RecordPosition& asked, bool centre) {
  // A copy: the pending position passed in is cleared below.
  const RecordPosition position = asked;
  // While hidden or empty, the position is kept in pending_ so a later call can show it.
  if (shown_ == 0 || bounds_.width <= 0 || bounds_.height <= 0) {
    pending_ = position;
    return;
  }
  pending_ = RecordPosition::Of(RecordPosition::kPastEnd);
  DrawingSurface* target = surface != nullptr ? surface : Target();
  if (target == nullptr) return;
  SetSelection(ListRowHit{});
  RepaintDirty(target);
  if (IsFlagged(position) || source_ == nullptr) return;
  // Without centring, the list does not scroll: the record is selected only if the ordinal
  // difference from the top places it among the current rows.
  if (!centre) {
    if (IsFlagged(top_)) return;
    const int64_t index = static_cast<int64_t>(position.ordinal) - top_.ordinal;
    if (index >= 0 && index < static_cast<int64_t>(rows_.count)) {
      SetSelection(ListRowHit{static_cast<int32_t>(index), ListRowHit::kTextPart});
      RepaintDirty(target);
    }
    return;
  }
  // The backward pass stacks the records from `position` upward. The one whose row holds the
  // middle of the area becomes the top, which brings `position` to about half height. If no row
  // holds the middle, the topmost row laid out is used.
  if (!target->BeginDraw(false)) return;
  top_ = position;
  PassKind backwards;
  backwards.backwards = true;
  backwards.measureOnly = true;
  const bool filled = LayOut(target, backwards);
  if (rows_.count != 0 && filled) {
    const Rect area = AvailableArea();
    const int32_t middle = area.y + area.height / 2;
    uint32_t centreRow = rows_.count - 1;
    for (uint32_t i = 0; i < rows_.count; ++i) {
      const Rect& row = RowAt(i).row;
      if (row.y <= middle && middle < row.y + row.height) {
        centreRow = i;
        break;
      }
    }
    SegmentedArray earlier(static_cast<int32_t>(sizeof(SavedRow)));
    // Rows after the centre row are the records above it, nearest first; if an append fails, the
    // rest are dropped.
    for (uint32_t i = centreRow + 1; i < rows_.count; ++i) {
      const SavedRow saved{RowAt(i).position, RowAt(i).row.height};
      if (earlier.Append(&saved) < 0) break;
    }
    top_ = RowAt(centreRow).position;
    PassKind forwards;
    forwards.measureOnly = true;
    // A forward pass that does not fill the area means the source ended; earlier records are put
    // back on top while each whole row still fits in the free space.
    if (!LayOut(target, forwards) && rows_.count != 0) {
      // Near the end the rows leave room below: records from before the
      // top fill it.
      const Rect& lastRow = RowAt(rows_.count - 1).row;
      int32_t free = area.y + area.height - (lastRow.y + lastRow.height);
      for (uint32_t i = 0; i < earlier.count; ++i) {
        const SavedRow* saved = static_cast<const SavedRow*>(earlier.At(i));
        if (saved->height > free) break;
        free -= saved->height;
        top_ = saved->position;
      }
    }
  } else if (rows_.count != 0) {
    top_ = RowAt(rows_.count - 1).position;
  }
  ClearSelection();
  PaintAll(target);
  // The record is found again by ordinal in the new rows and then selected.
  for (uint32_t i = 0; i < rows_.count; ++i) {
    if (RowAt(i).position.ordinal == position.ordinal) {
      SetSelection(ListRowHit{static_cast<int32_t>(i), ListRowHit::kTextPart});
      RepaintDirty(target);
      break;
    }
  }
  target->EndDraw();
}

// The answer is false with no selection, or when the index lies past the rows of the last pass.
bool ListBoxElement::GetSelectedPosition(RecordPosition* out) const {
  if (selected_.row < 0 || static_cast<uint32_t>(selected_.row) >= rows_.count) return false;
  *out = RowAt(static_cast<uint32_t>(selected_.row)).position;
  return true;
}

void ListBoxElement::SelectFirstRowIfNone() {
  // Selects nothing while a position is pending for ShowPosition or while ExecuteChecked keeps the
  // selection.
  if (selected_.row >= 0 || rows_.count == 0 || pending_.pastEnd == 0 || checkedRun_ != 0) return;
  SetSelection(ListRowHit{0, ListRowHit::kTextPart});
  RepaintDirty(nullptr);
}

void ListBoxElement::PrepareRemoval() {
  RecordPosition position;
  if (source_ == nullptr || !GetSelectedPosition(&position)) return;
  // When the selected record is the source's last one, the mark moves up a row, so after that
  // record is removed it still lies on a row that exists.
  if (source_->Next(position).pastEnd != 0 && selected_.row > 0) --selected_.row;
}

bool ListBoxElement::GetScrollInfo(int32_t* firstIndex, int32_t* visibleRows, int32_t* total) {
  *total = source_ != nullptr ? source_->GetCount() : 0;
  // The total is always written; the other two outputs are written only when the list has rows and
  // a counting source.
  if (source_ == nullptr || *total < 0 || rows_.count == 0) return false;
  *firstIndex = source_->GetIndexOf(RowAt(0).position);
  *visibleRows = static_cast<int32_t>(rows_.count);
  return *firstIndex >= 0;
}

// ---- Arrow buttons.

bool ListBoxElement::EnsureArrows() {
  // The buttons are made on first need. Both faces and both buttons must be created. Any failure
  // releases what was made and turns the arrows off, so later calls answer false at once.
  if (arrowsOn_ == 0) return false;
  if (upButton_ != nullptr && downButton_ != nullptr) return true;
  IconImage* upIcon = IconImage::Create(kUpArrowIcon);
  IconImage* downIcon = IconImage::Create(kDownArrowIcon);
  ListArrowFace* up = upIcon != nullptr ? new (std::nothrow) ListArrowFace(upIcon) : nullptr;
  ListArrowFace* down = downIcon != nullptr ? new (std::nothrow) ListArrowFace(downIcon) : nullptr;
  if (up == nullptr && upIcon != nullptr) upIcon->Release();
  if (down == nullptr && downIcon != nullptr) downIcon->Release();
  FormButton* upButton = up != nullptr && down != nullptr ? new (std::nothrow) FormButton(timers_) : nullptr;
  FormButton* downButton = upButton != nullptr ? new (std::nothrow) FormButton(timers_) : nullptr;
  if (downButton == nullptr) {
    // Without its buttons the list shows no arrow column.
    if (upButton != nullptr) upButton->Release();
    if (up != nullptr) up->Release();
    if (down != nullptr) down->Release();
    arrowsOn_ = 0;
    return false;
  }
  // The arrow column is sized by the wider of the two icons.
  arrowIconWidth_ = up->IconSize().width > down->IconSize().width ? up->IconSize().width : down->IconSize().width;
  FormButton* buttons[2] = {upButton, downButton};
  ListArrowFace* faces[2] = {up, down};
  for (int i = 0; i < 2; ++i) {
    buttons[i]->SetImages(faces[i], false);
    faces[i]->Release();  // the button holds it
    buttons[i]->SetColors(background_, Color::FromRgb(220, 220, 220));
    buttons[i]->SetRepeatPeriod(kRepeatPeriodMs);
    buttons[i]->SetTakesFocusOnPress(false);
    buttons[i]->SetEventHandler(this);
    buttons[i]->SetParent(this);
  }
  upButton_ = upButton;
  downButton_ = downButton;
  upFace_ = up;
  downFace_ = down;
  PlaceArrows();
  return true;
}

// Calling this may create the buttons; the column is the wider icon plus 6 pixels.
int32_t ListBoxElement::ArrowColumnWidth() { return EnsureArrows() ? arrowIconWidth_ + 6 : 0; }

void ListBoxElement::PlaceArrows() {
  if (upButton_ == nullptr || downButton_ == nullptr) return;
  const int32_t width = arrowsOn_ != 0 ? arrowIconWidth_ + 6 : 0;
  const int32_t x = bounds_.x + bounds_.width - width;
  // The up button takes the top half and the down button the rest. For example, a height of 25
  // gives 12 and 13.
  const int32_t half = bounds_.height / 2;
  upButton_->SetBox(Rect{x, bounds_.y, width, half}, 0);
  downButton_->SetBox(Rect{x, bounds_.y + half, width, (bounds_.height + 1) / 2}, 0);
  // Each arrow moves away from the middle, towards its end of the list.
  int32_t shift = (half - (upFace_->IconSize().height + downFace_->IconSize().height)) / 2;
  if (shift < 0) shift = 0;
  upFace_->SetShift(-shift);
  downFace_->SetShift(shift);
  DrawingSurface* surface = Target();
  upButton_->SetEnvironment(surface, this, rowFont_);
  downButton_->SetEnvironment(surface, this, rowFont_);
}

void ListBoxElement::EnableArrow(bool up, bool on) {
  FormButton* button = up ? upButton_ : downButton_;
  uint8_t* flag = up ? &upEnabled_ : &downEnabled_;
  *flag = on && button != nullptr ? 1 : 0;
  // A disabled button is hidden: it takes no stylus and its place shows
  // the list's background.
  if (button != nullptr) button->ShowInPage(*flag != 0);
}

// Each button's box is first filled with the background; only enabled buttons draw over it.
void ListBoxElement::PaintArrows(DrawingSurface* surface) {
  FormButton* buttons[2] = {upButton_, downButton_};
  const bool enabled[2] = {upEnabled_ != 0, downEnabled_ != 0};
  for (int i = 0; i < 2; ++i) {
    if (buttons[i] == nullptr) continue;
    Rect box;
    buttons[i]->GetBounds(&box);
    FillBox(surface, box, background_);
    if (enabled[i]) buttons[i]->Draw(surface, box, nullptr);
  }
}

void ListBoxElement::OnButtonEvent(FormButton* button, int32_t event) {
  // A release ends the hold, so the next press starts slow again.
  if (event == 6) {
    repeatCounter_ = 0;
    return;
  }
  if (event != 1) return;
  const bool up = button == upButton_;
  if (!up && button != downButton_) return;
  if ((up ? upEnabled_ : downEnabled_) == 0) return;
  // The step grows by an eighth of the counter each tick: slow at first,
  // then faster the longer the button is held.
  repeatCounter_ += repeatCounter_ / 8 + 1;
  const int32_t step = static_cast<int32_t>(repeatCounter_ / 8 + 1);
  // The selection moves with the scroll rather than staying on the same screen row.
  ScrollBy(up ? -step : step, false);
}
