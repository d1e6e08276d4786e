// ListBoxElement: one row: its rectangles from the record's text, icons and
// short id, and its painting (background, focus frame, text cut to the
// row, icons, short-id tab, the inverted selection).
#include "elements/controls/control_painting.h"
#include "elements/lists/list_box_element.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/objects/icon_image.h"

namespace {

const WCHAR kDots[] = {u'.', u'.', u'.'};
constexpr int32_t kDotCount = 3;

// The second icon of a pair lies this far right and down of the first:
// what is left of it after eleven sixteenths overlap.
int32_t PairOffset(int32_t size) { return size - ((size * 11) >> 4); }

// An empty or negative count measures as 0 without calling the surface.
int32_t TextWidth(DrawingSurface* surface, const WCHAR* text, int32_t count) {
  if (count <= 0) return 0;
  Size size{};
  surface->MeasureText(text, count, &size);
  return size.width;
}

}  // namespace

// The record's own bold, italic and underline replace the row font's. A small record loses a
// quarter of the size in integer steps and loses the underline even when the record asks for it.
// For example, size 12 becomes 12 - 3 = 9, and size 10 becomes 10 - 2 = 8.
FontSpec ListBoxElement::TextFont(const RecordAttributes& attributes) const {
  FontSpec font = rowFont_;
  uint8_t style = static_cast<uint8_t>(font.style & ~(FontSpec::kBold | FontSpec::kItalic | FontSpec::kUnderline));
  if (attributes.bold != 0) style |= FontSpec::kBold;
  if (attributes.italic != 0) style |= FontSpec::kItalic;
  if (attributes.underline != 0) style |= FontSpec::kUnderline;
  font.style = style;
  if (attributes.small != 0) {
    font.size = static_cast<int8_t>(font.size - font.size / 4);
    font.style = static_cast<uint8_t>(font.style & ~FontSpec::kUnderline);
  }
  return font;
}

// Used for the short-id tab: it shrinks the size in the same way as a small record and keeps the
// row font's bold and italic.
FontSpec ListBoxElement::SmallFont() const {
  FontSpec font = rowFont_;
  font.size = static_cast<int8_t>(font.size - font.size / 4);
  font.style = static_cast<uint8_t>(font.style & ~FontSpec::kUnderline);
  return font;
}

// The low 16 bits name the first icon. A code above 0xFFFF also names a second icon in bits 16 to
// 30. A size with no width or height counts as no icon, and when only one icon is usable the box
// is that icon's size.
Size ListBoxElement::IconBoxSize(int32_t iconCode, Size* first, Size* second) {
  *first = Size{};
  *second = Size{};
  // A negative code names no icon: nothing is looked up.
  if (iconCode < 0) return Size{};
  icons_.Get(iconCode & 0xFFFF, first);
  if (iconCode <= 0xFFFF) return *first;
  icons_.Get((iconCode >> 16) & 0x7FFF, second);
  if (second->width <= 0 || second->height <= 0) return *first;
  if (first->width <= 0 || first->height <= 0) return *second;
  const int32_t height = first->height > second->height ? first->height : second->height;
  // The width is the first icon's width plus the part of the second that sticks out. For two 16 by
  // 16 icons, PairOffset gives 16 - (176 >> 4) = 5, so the box is 21 by 21.
  return Size{second->width + first->width - ((second->width * 11) >> 4), height + PairOffset(second->height)};
}

void ListBoxElement::BuildRow(DrawingSurface* surface, const RowContent& content, const Rect& area,
                              int32_t shortColumn, bool natural, ListRowLayout* row) {
  *row = ListRowLayout{};
  const int32_t left = area.x + shortColumn;
  Size first, second;
  // With icons on, the icon column is always at least 2 * spacing_ wide, even for a record with no
  // icon, so the text lines up across rows.
  const Size box = iconsOn_ != 0 ? IconBoxSize(content.iconCode, &first, &second) : Size{};
  const int32_t iconWidth = iconsOn_ != 0 ? box.width + 2 * spacing_ : 0;
  row->icon = Rect{left, 0, iconWidth, box.height};

  // The text font is left set on the surface; later measuring of the same row relies on the caller
  // setting the font again.
  surface->SetFont(TextFont(content.attributes));
  Size text{};
  surface->MeasureText(content.text.Chars(), static_cast<int32_t>(content.text.length), &text);
  // Empty text measures with no height; the font's ascent plus descent keeps the row one line
  // tall.
  if (text.height <= 0) text.height = surface->GetAscent() + surface->GetDescent();
  const int32_t textX = left + iconWidth;
  // For example, with area.x 0, no short column, spacing 3 and a 21-wide icon box, the text starts
  // at 27, and a 100-wide area leaves it 73 pixels.
  int32_t textWidth = natural ? text.width : area.x + area.width - textX;
  if (textWidth < 0) textWidth = 0;
  row->text = Rect{textX, 0, textWidth, text.height};

  int32_t height = text.height > box.height ? text.height : box.height;
  if (shortIdsOn_ != 0) {
    surface->SetFont(SmallFont());
    Size id{};
    if (content.shortId.length != 0) {
      surface->MeasureText(content.shortId.Chars(), static_cast<int32_t>(content.shortId.length), &id);
    } else {
      // For an empty id, the one-letter measurement gives the small font's height for the row, and
      // its width is dropped.
      static const WCHAR kX[] = {u'X'};
      surface->MeasureText(kX, 1, &id);
      id.width = 0;
    }
    row->shortId = Rect{area.x + 4, 3, id.width, id.height};
    // A spanning row grows to fit the tab, which starts 3 pixels down and needs room below it. A
    // natural row keeps its own height.
    if (!natural && id.height + 5 > height) height = id.height + 5;
  }
  // A natural row reaches from spacing_ left of its first box to spacing_ right of the text.
  const int32_t unionLeft = (iconWidth > 0 ? left : textX) - spacing_;
  const int32_t unionRight = textX + textWidth + spacing_;
  row->row = natural ? Rect{unionLeft, 0, unionRight - unionLeft, height} : Rect{area.x, 0, area.width, height};
  // The icon and text are centred in the row. For example, a 21-high icon and a 12-high text give
  // text.y = 4 and icon.y = 0.
  row->icon.y = (height - row->icon.height) / 2;
  row->text.y = (height - row->text.height) / 2;
  // The id stays 3 pixels below the top of the centred text.
  row->shortId.y += row->text.y;
}

// Text that fits is kept whole. Otherwise FitText gives how many characters fit. Below 4
// characters, the fitting part is kept with no dots. Otherwise it tries dropping 1, 2, then 3 more
// characters until that text plus the dots fits. For example, with 10 fitting it tries 9, 8 and 7.
// If none fits, it returns the fitting count minus 3 with no dots.
int32_t ListBoxElement::CutText(DrawingSurface* surface, const WCHAR* text, int32_t count, int32_t width,
                                bool* dots) {
  *dots = false;
  if (count <= 0) return 0;
  if (TextWidth(surface, text, count) <= width) return count;
  int32_t fit = width > 0 ? surface->FitText(text, count, width) : 0;
  if (fit < 0) fit = 0;
  if (fit >= count) return count;
  // Too few characters for dots to say anything: what fits, no dots.
  if (fit < 4) return fit;
  const int32_t dotWidth = TextWidth(surface, kDots, kDotCount);
  for (int32_t fewer = 1; fewer <= 3; ++fewer) {
    if (TextWidth(surface, text, fit - fewer) + dotWidth <= width) {
      *dots = true;
      return fit - fewer;
    }
  }
  return fit - 3;
}

void ListBoxElement::PaintRow(DrawingSurface* surface, uint32_t index) {
  RowContent content;
  const ListRowLayout row = RowAt(index);
  ReadRow(row.position, &content);
  PaintRowContent(surface, row, content, static_cast<int32_t>(index) == selected_.row);
}

void ListBoxElement::PaintRowContent(DrawingSurface* surface, const ListRowLayout& row, const RowContent& content,
                                     bool selected) {
  // The selected colours are used only when they are on. Otherwise the mark is the inversion at
  // the end, done after everything else is drawn so that it inverts the finished row.
  const bool selectedLook = selected && selectedColorsOn_ != 0;
  const Color background = selectedLook ? selectedBackground_ : background_;
  FillBox(surface, row.row, background);
  if (selected && focused_ != 0 && !focusFrame_.IsNone()) FrameBox(surface, row.row, focusFrame_);

  surface->SetFont(TextFont(content.attributes));
  bool dots = false;
  const int32_t kept =
      CutText(surface, content.text.Chars(), static_cast<int32_t>(content.text.length), row.text.width, &dots);
  surface->SetFillColor(Color{});
  // Unselectable records are drawn in black whatever the text colour, unless the row has the
  // selected look.
  surface->SetTextColor(selectedLook ? selectedText_ : (content.attributes.unselectable != 0 ? kBlack : text_));
  if (kept > 0) surface->DrawText(content.text.Chars(), kept, Point{row.text.x, row.text.y});
  if (dots) {
    // The dots start where the kept characters end, measured in the same row font.
    surface->DrawText(kDots, kDotCount, Point{row.text.x + TextWidth(surface, content.text.Chars(), kept), row.text.y});
  }
  if (iconsOn_ != 0) PaintIcons(surface, row, content.iconCode, background);
  // The tab is painted only when the last pass gave a short column, and it uses the list's
  // background even on a selected row.
  if (shortIdsOn_ != 0 && shortColumn_ > 0) PaintShortId(surface, row, content.shortId, background_);
  if (selected && IsInvertingMode()) InvertSelection(surface, selected_);
}

// The icon box is centred in the row's icon rectangle, which includes the spacing on both sides.
// The second icon is shifted by the pair offset only when the first icon exists; otherwise it
// takes the first icon's place.
void ListBoxElement::PaintIcons(DrawingSurface* surface, const ListRowLayout& row, int32_t iconCode,
                                Color /*background*/) {
  // The row's background already lies around and between the icons.
  Size first, second;
  const Size box = IconBoxSize(iconCode, &first, &second);
  if (box.width <= 0 || box.height <= 0) return;
  const Point at{row.icon.x + (row.icon.width - box.width) / 2, row.icon.y + (row.icon.height - box.height) / 2};
  Size size;
  if (first.width > 0) {
    if (IconImage* image = icons_.Get(iconCode & 0xFFFF, &size)) {
      image->Draw(surface, Rect{at.x, at.y, size.width, size.height}, nullptr);
    }
  }
  if (iconCode > 0xFFFF && second.width > 0) {
    if (IconImage* image = icons_.Get((iconCode >> 16) & 0x7FFF, &size)) {
      const int32_t dx = first.width > 0 ? PairOffset(size.width) : 0;
      const int32_t dy = first.width > 0 ? PairOffset(size.height) : 0;
      image->Draw(surface, Rect{at.x + dx, at.y + dy, size.width, size.height}, nullptr);
    }
  }
}

void ListBoxElement::PaintShortId(DrawingSurface* surface, const ListRowLayout& row, const SharedWideString& shortId,
                                  Color background) {
  // The short-id cell spans the whole row height at the list's left edge and is painted grey
  // before the tab.
  const Rect cell{bounds_.x, row.row.y, shortColumn_, row.row.height};
  FillBox(surface, cell, Color::FromRgb(192, 192, 192));
  if (shortId.length == 0) return;
  // The id is cut to its cell: the tab's 2 pixels in, 2 of margin and 2 of
  // frame on each side.
  surface->SetFont(SmallFont());
  int32_t idWidth = row.shortId.width;
  int32_t kept = static_cast<int32_t>(shortId.length);
  // An id wider than the cell minus 8 is cut to what fits, with no dots. For example, a 30-pixel
  // cell and a 28-pixel id leave 22 pixels.
  if (idWidth > cell.width - 8) {
    idWidth = cell.width - 8 > 0 ? cell.width - 8 : 0;
    kept = idWidth > 0 ? surface->FitText(shortId.Chars(), kept, idWidth) : 0;
    if (kept < 0) kept = 0;
  }
  const Rect tab{cell.x + 2, cell.y + 1, idWidth + 4, cell.height - 1};
  FillBox(surface, tab, background);
  FrameBox(surface, tab, kBlack);
  // Softened corners.
  const Color grey = Color::FromRgb(128, 128, 128);
  const int32_t right = tab.x + tab.width - 1;
  const int32_t bottom = tab.y + tab.height - 1;
  FillBox(surface, Rect{tab.x, tab.y, 1, 1}, grey);
  FillBox(surface, Rect{right, tab.y, 1, 1}, grey);
  FillBox(surface, Rect{tab.x, bottom, 1, 1}, grey);
  FillBox(surface, Rect{right, bottom, 1, 1}, grey);
  surface->SetFillColor(Color{});
  surface->SetTextColor(kBlack);
  if (kept > 0) surface->DrawText(shortId.Chars(), kept, Point{row.shortId.x, row.shortId.y});
}

// Draws a white rectangle in XOR mode over the text or icon box and then restores the previous
// mode. Doing it twice gives the same pixels back. A row outside the rows or an empty box draws
// nothing.
void ListBoxElement::InvertSelection(DrawingSurface* surface, const ListRowHit& hit) {
  if (hit.row < 0 || static_cast<uint32_t>(hit.row) >= rows_.count) return;
  const ListRowLayout& row = RowAt(static_cast<uint32_t>(hit.row));
  const Rect& rect = hit.part == ListRowHit::kIconPart ? row.icon : row.text;
  if (rect.width <= 0 || rect.height <= 0) return;
  const uint32_t previous = surface->SetXorMode(DrawingSurface::kXorMode);
  surface->SetPenColor(kWhite);
  surface->SetFillColor(kWhite);
  surface->DrawRect(rect, true);
  surface->SetXorMode(previous);
}
