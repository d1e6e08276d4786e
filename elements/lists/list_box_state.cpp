// ListBoxElement: measuring (for a number of rows, or every record as the
// option lists ask) and the saved state: top, selected row and part. A
// saved state comes from a side file and is checked whole before any of it
// is taken.
#include <cstdint>

#include "elements/controls/control_painting.h"
#include "elements/lists/list_box_element.h"
#include "layout/drawing/drawing_surface.h"

namespace {

// Clamps a 64-bit size into 0..INT32_MAX: a negative value becomes 0 and an overflowing one
// saturates, so 3000000000 comes back as 2147483647.
int32_t ClampToInt32(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < 0) return 0;
  return static_cast<int32_t>(value);
}

}  // namespace

// Both outputs are set before the surface check, so without a target the caller still gets the
// arrow width, a row height of 0 and a 0 by 0 size.
Size ListBoxElement::MeasureForRows(int32_t rows, int32_t columns, int32_t* rowHeight, int32_t* arrowWidth) {
  *rowHeight = 0;
  *arrowWidth = arrowsOn_ != 0 ? ArrowColumnWidth() : 0;
  DrawingSurface* surface = Target();
  if (surface == nullptr) return Size{};
  MeasuringPass pass(surface);
  FontSpec font = rowFont_;
  font.style = static_cast<uint8_t>(font.style | FontSpec::kUnderline);
  surface->SetFont(font);
  // The width of one 'm' in the row font, underlined, is the width of each column asked for.
  static const WCHAR kM[] = {u'm'};
  Size m{};
  surface->MeasureText(kM, 1, &m);
  *rowHeight = surface->GetAscent() + surface->GetDescent();
  // Negative counts count as zero and the product is formed in 64 bits before clamping; for
  // example 20 columns of a 7-wide 'm' plus a 12-wide arrow column give 152.
  const int64_t width = static_cast<int64_t>(columns > 0 ? columns : 0) * m.width + *arrowWidth;
  const int64_t height = static_cast<int64_t>(rows > 0 ? rows : 0) * *rowHeight;
  return Size{ClampToInt32(width), ClampToInt32(height)};
}

// Lays out each record from the first in turn until the source reports past end or before start.
// The height test runs before each row, so the total can pass stopAfterHeight by one row.
// *rowHeight gets the smallest row height, which stays 16384 when no record is visited.
Size ListBoxElement::MeasurePreferredSize(int32_t* rowHeight, int32_t* arrowWidth, DrawingSurface* surface,
                                          int64_t stopAfterHeight) {
  *rowHeight = 0;
  *arrowWidth = 0;
  if (source_ == nullptr) return Size{};
  DrawingSurface* target = surface != nullptr ? surface : Target();
  if (target == nullptr) return Size{};
  *arrowWidth = arrowsOn_ != 0 ? ArrowColumnWidth() : 0;
  MeasuringPass pass(target);
  // Rows are built against an area of INT32_MAX / 4 on each side, so no real view bounds the
  // measurement.
  const Rect area{0, 0, INT32_MAX / 4, INT32_MAX / 4};
  int32_t widest = 0;
  int64_t total = 0;
  int32_t smallest = 16384;
  RowContent content;
  for (RecordPosition position = source_->Next(RecordPosition::Of(RecordPosition::kBeforeStart));
       position.pastEnd == 0 && position.beforeStart == 0 && total <= stopAfterHeight;
       position = source_->Next(position)) {
    ReadRow(position, &content);
    ListRowLayout row;
    BuildRow(target, content, area, 0, true, &row);
    Size idBox{row.shortId.width, row.shortId.height};
    // With short ids turned off the id box adds nothing. Otherwise a nonempty id with a positive
    // box gains 8 in width and 5 in height, so a 20 by 12 id box counts as 28 by 17.
    if (shortIdsOn_ == 0) idBox = Size{};
    if (content.shortId.length != 0 && idBox.width > 0 && idBox.height > 0) {
      idBox.width += 8;
      idBox.height += 5;
    }
    const int32_t width = ClampToInt32(static_cast<int64_t>(row.row.width) + idBox.width);
    // A row is as tall as the taller of its laid-out row and its id box, and as wide as the two
    // side by side.
    const int32_t height = row.row.height > idBox.height ? row.row.height : idBox.height;
    if (width > widest) widest = width;
    if (height < smallest) smallest = height;
    total += height;
  }
  *rowHeight = smallest;
  // The arrow column is added once, to the widest row.
  return Size{ClampToInt32(static_cast<int64_t>(widest) + *arrowWidth), ClampToInt32(total)};
}

// Writes three native-order 32-bit words, 12 bytes in all, in the order LoadState reads them: the
// top as an ordinal (through the source when there is one), the selected row and the part.
bool ListBoxElement::SaveState(ByteStream* stream) {
  const int32_t ordinal = source_ != nullptr ? source_->PositionToOrdinal(top_) : top_.GetOrdinal();
  const uint32_t words[3] = {static_cast<uint32_t>(ordinal), static_cast<uint32_t>(selected_.row),
                             static_cast<uint32_t>(selected_.part)};
  return stream->WriteU32Native(words, 3);
}

bool ListBoxElement::LoadState(ByteStream* stream) {
  // All 12 bytes must be there before anything is read.
  if (stream->Remaining() < 12) return false;
  // The read position is kept so that a rejected state rewinds the stream and leaves it where it
  // was.
  const uint32_t start = stream->readPos;
  uint32_t words[3];
  if (!stream->ReadU32Native(words, 3)) return false;
  const int32_t ordinal = static_cast<int32_t>(words[0]);
  const int32_t selected = static_cast<int32_t>(words[1]);
  const int32_t part = static_cast<int32_t>(words[2]);
  // The ordinal may not be below kPastEnd, the selection may be -1 (none) or a row, and the part
  // must be the icon part or the text part.
  bool valid = ordinal >= RecordPosition::kPastEnd && selected >= -1 &&
               (part == ListRowHit::kIconPart || part == ListRowHit::kTextPart);
  if (valid && source_ != nullptr) {
    const int32_t count = source_->GetCount();
    // Only a known, nonnegative count is checked against. With a count of 10 an ordinal of 10 is
    // rejected, and a negative count skips the test.
    if (count >= 0 && ordinal >= count) valid = false;
  }
  if (!valid) {
    stream->readPos = start;
    return false;
  }
  // Top and selection change only after every check has passed, so a failed load leaves both
  // untouched.
  top_ = source_ != nullptr ? source_->OrdinalToPosition(ordinal) : RecordPosition::Of(ordinal);
  selected_ = ListRowHit{selected, part};
  return true;
}
