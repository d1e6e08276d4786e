// PageRenderer: one line, in a background pass and a text pass.
#include "layout/drawing/drawing_surface.h"
#include "layout/lines/line_boxes.h"
#include "layout/pages/layout_context.h"
#include "layout/render/page_renderer.h"

namespace {

// Drawn at a hyphen mark on the text pass; the mark's value gives the room it takes.
constexpr WCHAR kHyphen[] = {u'-'};
// Drawn with a count of 2, so the bullet carries a trailing space, and its measured width includes
// that space when it is set against the text start.
constexpr WCHAR kBullet[] = {0x2022, u' '};
// Drawn left of the text of a non-list line with alignment 5, and only when it fits in the free
// room plus the left indent.
constexpr WCHAR kOpeningMark[] = {u'[', u' '};

Color Or(Color color, Color fallback) { return color.IsNone() ? fallback : color; }

// True at the item that closes the current line's run of items: the next line, a table, a row or a
// cell, or a mark that ends a table, row or cell. The bullet scan, both walks and the final skip
// all stop here.
bool EndsLine(const LayoutCursor& at) {
  const uint32_t kind = at.KindAt();
  if (kind == kLineItem || kind == kTableItem || kind == kTableRowItem || kind == kTableCellItem) return true;
  if (kind != kMarkItem) return false;
  const int16_t code = MarkAt(at)->code;
  return code == kMarkTableEnd || code == kMarkRowEnd || code == kMarkCellEnd;
}

}  // namespace

// State shared by the two walks of one line. The background pass (text false) paints runs of
// background colour, and the text pass draws text and hyphens and places objects. Both advance x
// by the same amounts, so their positions match.
struct PageRenderer::LinePass {
  bool text = false;
  const LineRecord* line = nullptr;
  AnnotationPainter* painter = nullptr;
  int32_t x = 0;
  int32_t right = 0;  // of the line's box
  Rect content;
  int32_t baselineY = 0;
  int32_t textY = 0;
  // Room the line leaves unfilled; alignment shifts x by it, and justification spreads it over the
  // gaps.
  int32_t free = 0;
  int32_t gaps = 0;  // spaces that stretch
  int32_t spaceIndex = 0;
  // Remainder of the spread not yet given to a space, carried to the next one.
  int32_t carry = 0;
  bool justify = false;
  bool hidden = false;
  TextStyle runStyle;  // the style run in force
  Color lineBackground;
  // Background of the stretch being measured in the background pass, which began at stretchStart.
  Color inForce;
  int32_t stretchStart = 0;
  Color placed;  // of the last stretch that held something
};

// Paints the line item at *at: its block background and side borders. It then settles the
// alignment, walks the line twice, and leaves *at on the item that ends the line. runStyle_ and
// afterLineMark_ carry from line to line, so lines must be painted in store order.
void PageRenderer::PaintLine(LayoutCursor* at, Color background) {
  DrawingSurface* surface = Surface();
  const LineRecord& line = *LineAt(*at);
  const ParagraphFormat& format = line.format;
  Rect box{line.x, line.y, line.leftIndent + line.width + line.rightIndent, line.height};
  Color lineBackground = background;
  // A block with a background of its own colours its whole line.
  if ((format.boxFlags & kFormatOwnBackground) && !format.blockBackground.IsNone() &&
      !(format.blockBackground == background)) {
    lineBackground = format.blockBackground;
    surface->SetFillColor(lineBackground);
    surface->SetPenColor(lineBackground);
    surface->DrawRect(box, true);
  }
  if (format.boxFlags & kFormatBordered) {
    surface->SetPenColor(Or(format.borderColor, textColor_));
    const int32_t right = box.x + box.width - 1;
    const int32_t bottom = box.y + box.height - 1;
    // The side lines always run the full height. The top and bottom edges are drawn only where the
    // line's flags ask, so the lines of a bordered block join into one frame.
    surface->DrawLine(Point{box.x, box.y}, Point{box.x, bottom + 1});
    surface->DrawLine(Point{right, box.y}, Point{right, bottom + 1});
    if (line.flags & kLineBoxTop) surface->DrawLine(Point{box.x, box.y}, Point{right + 1, box.y});
    if (line.flags & kLineBoxBottom) surface->DrawLine(Point{box.x, bottom}, Point{right + 1, bottom});
    // Keeps the content inside the 1-pixel side lines.
    box.x += 1;
    box.width -= 2;
  }

  LinePass pass;
  pass.line = &line;
  // The content box is the line minus its space above and below; the baseline is measured from its
  // top.
  pass.content = Rect{box.x, line.y + line.spaceAbove, box.width, line.height - line.spaceAbove - line.spaceBelow};
  pass.right = box.x + box.width;
  pass.baselineY = pass.content.y + line.baseline;
  pass.lineBackground = lineBackground;
  const int32_t textStart = line.x + line.leftIndent;
  int32_t alignment = format.alignment != 0 ? format.alignment : defaultAlignment_;
  // A list line needs a marker and must either not be flagged plain or follow a line ended by a
  // mark.
  const bool listItem = (format.marker & 3) != 0 && (!(line.flags & kLinePlain) || afterLineMark_);
  // A zero-height line leaves the flag as it was.
  if (line.height > 0) afterLineMark_ = (line.flags & kLineWrapped) == 0;
  const bool stretch = (line.flags & kLineWrapped) != 0;
  // Only wrapped lines are stretched. An unwrapped line falls back to left for justify, and also
  // for alignment 5 when it is a list item.
  if (!stretch && (alignment == 4 || (alignment == 5 && listItem))) alignment = 1;
  bool openingMark = false;
  // Alignment 5 outside a list becomes right-aligned with the opening mark before it; inside a
  // list it stays 5 and justifies like 4.
  if (!listItem && alignment == 5) {
    alignment = 2;
    openingMark = true;
  }
  pass.free = line.contentWidth > 0 ? line.contentWidth : 0;
  pass.x = textStart;
  if (alignment == 2) pass.x += pass.free;
  if (alignment == 3) pass.x += pass.free / 2;
  // Only spaceCount-1 gaps stretch, since the last space takes no room, so a line with fewer than
  // 2 spaces is never justified.
  pass.gaps = line.spaceCount - 1;
  pass.justify = (alignment == 4 || alignment == 5) && line.spaceCount >= 2;

  // The bullet's style: the first style run before the line's first text.
  TextStyle bulletStyle = runStyle_;
  // Scans a copy of the cursor so *at stays on the line item.
  LayoutCursor walk = *at;
  for (walk.Next(); !walk.AtEnd() && !EndsLine(walk) && walk.KindAt() != kTextItem; walk.Next())
    if (walk.KindAt() == kStyleRunItem) {
      bulletStyle = *StyleRunAt(walk);
      break;
    }

  const TextStyle startStyle = runStyle_;
  const int32_t startX = pass.x;
  // The background pass works on a copy of the annotation walk, so the text pass starts from the
  // same point; only the text pass moves state_.painter on for the next line.
  AnnotationPainter copy;
  if (state_.hasPainter) {
    copy = state_.painter;
    pass.painter = &copy;
  }
  pass.text = false;
  pass.runStyle = startStyle;
  WalkLine(pass, *at);

  pass.text = true;
  pass.x = startX;
  pass.spaceIndex = 0;
  pass.carry = 0;
  pass.runStyle = startStyle;
  pass.painter = state_.hasPainter ? &state_.painter : nullptr;
  surface->SetFillColor(Color{});
  // Only marker value 1 draws a bullet. It takes the run's size step alone, is drawn only if it
  // fits in the left indent, and ends at textStart, right against the text.
  if (listItem && (format.marker & 3) == 1) {
    TextStyle bullet;
    bullet.sizeStep = bulletStyle.sizeStep;
    ApplyFont(bullet);
    Size size{};
    if (surface->MeasureText(kBullet, 2, &size) && size.width <= line.leftIndent) {
      ApplyTextColor(bulletStyle.textColor);
      surface->DrawText(kBullet, 2, Point{textStart - size.width, pass.baselineY - surface->GetAscent()});
    }
  }
  if (openingMark) {
    ApplyFont(startStyle);
    Size size{};
    if (surface->MeasureText(kOpeningMark, 2, &size) && size.width <= pass.free + line.leftIndent) {
      ApplyTextColor(startStyle.textColor);
      surface->DrawText(kOpeningMark, 2, Point{pass.x - size.width, pass.baselineY - surface->GetAscent()});
    }
  }
  WalkLine(pass, *at);
  // The text pass's style run is the one the next line starts with.
  runStyle_ = pass.runStyle;

  // On past the line's items.
  for (at->Next(); !at->AtEnd() && !EndsLine(*at); at->Next()) {
  }
}

// Makes one pass over the items after the line item at `at`, up to EndsLine. Style runs and
// annotation changes go through setStyle. In the background pass that closes a stretch of colour;
// in the text pass it sets the font, the colours and the text top.
void PageRenderer::WalkLine(LinePass& pass, LayoutCursor at) {
  DrawingSurface* surface = Surface();
  LayoutItemStore* store = at.store;
  const LineRecord& line = *pass.line;
  pass.hidden = false;
  pass.inForce = pass.lineBackground;
  pass.placed = pass.lineBackground;
  pass.stretchStart = pass.content.x;
  // Fills nothing for an empty range or in the line's own colour, which PaintLine or the page
  // background already painted.
  auto fill = [&](int32_t from, int32_t to, Color color) {
    if (to <= from || color == pass.lineBackground || color.IsNone()) return;
    surface->SetFillColor(color);
    surface->SetPenColor(color);
    surface->DrawRect(Rect{from, pass.content.y, to - from, pass.content.height}, true);
  };
  auto setStyle = [&](const TextStyle& style) {
    const Color background = Or(style.background, pass.lineBackground);
    if (!pass.text) {
      if (!(background == pass.inForce)) {
        fill(pass.stretchStart, pass.x, pass.inForce);
        // placed remembers the colour of the last stretch that covered any width, for the
        // end-of-line test below.
        if (pass.x > pass.stretchStart) pass.placed = pass.inForce;
        pass.stretchStart = pass.x;
        pass.inForce = background;
      }
      return;
    }
    ApplyFont(style);
    surface->SetBackgroundColor(background);
    ApplyTextColor(style.textColor);
    int32_t shift = 0;
    const int32_t size = context_->Font().SizeFor(style);
    // Raised and lowered text moves by a third of its size: at size 12 the top moves up 4 or down
    // 4.
    if (style.Position() == TextStyle::kRaised) shift = -size / 3;
    if (style.Position() == TextStyle::kLowered) shift = size / 3;
    pass.textY = pass.baselineY - surface->GetAscent() + shift;
  };
  auto derived = [&]() {
    // Without an active annotation the run style stands; otherwise the painter folds its highlight
    // into a copy, over the line background.
    if (pass.painter == nullptr || !pass.painter->IsActive()) return pass.runStyle;
    TextStyle out;
    pass.painter->ApplyToStyle(pass.runStyle, &out, pass.lineBackground);
    return out;
  };
  setStyle(derived());
  for (at.Next(); !at.AtEnd() && !EndsLine(at); at.Next()) {
    const uint32_t kind = at.KindAt();
    if (pass.painter != nullptr) {
      const bool changed = pass.painter->Advance(store->PositionAt(at), pass.text);
      // A style run item calls setStyle itself below, so it is skipped here to avoid setting the
      // style twice.
      if (changed && kind != kStyleRunItem) setStyle(derived());
    }
    switch (kind) {
      case kStyleRunItem:
        pass.runStyle = *StyleRunAt(at);
        setStyle(derived());
        break;
      case kTextItem: {
        LayoutItem* item = TextAt(at);
        if (pass.text && !pass.hidden) {
          surface->DrawText(item->text.Chars(), static_cast<int32_t>(item->text.length), Point{pass.x, pass.textY});
          item->layoutWords[0] = pass.x;
          item->layoutWords[1] = pass.textY;
          if (pass.painter != nullptr && pass.painter->HasNote()) NoteItem(*pass.painter, Point{pass.x, pass.textY}, pass.content);
        }
        pass.x += item->width;
        break;
      }
      case kMarkItem: {
        const MarkRecord& mark = *MarkAt(at);
        if (mark.code == kMarkSpace) {
          // spaceIndex reaches gaps at the line's last space.
          if (pass.spaceIndex++ >= pass.gaps) break;  // the line's last space takes no room
          int32_t advance = mark.value;
          // The free room plus the carried remainder is shared out one gap at a time. With free 10
          // and 3 gaps, the spaces gain 3, 3 and 4 (carry 1, 2, 0), so all 10 are used.
          if (pass.justify && pass.gaps > 0) {
            const int32_t spread = pass.free + pass.carry;
            advance += spread / pass.gaps;
            pass.carry = spread % pass.gaps;
          }
          if (pass.text) surface->DrawDecorationGap(Point{pass.x, pass.textY}, advance);
          pass.x += advance;
        } else if (mark.code == kMarkHyphen) {
          if (pass.text) surface->DrawText(kHyphen, 1, Point{pass.x, pass.textY});
          pass.x += mark.value;
        }
        break;
      }
      case kObjectItem: {
        LayoutObject& object = *ObjectAt(at);
        const int32_t width = object.words[kObjectPlacedWidth];
        const int32_t height = object.words[kObjectPlacedHeight];
        const int32_t side = object.words[kObjectHSpace] > 0 ? object.words[kObjectHSpace] : 0;
        if (pass.text) {
          // By default the object's bottom sits on the baseline, lowered by its descent; the
          // listed alignments set it against the content box or the text top instead.
          int32_t y = pass.baselineY - height + object.words[kObjectDescent];
          switch (object.words[kObjectAlignment]) {
            case kAlignTop:
              y = pass.content.y;
              break;
            case kAlignMiddle:
            case kAlignAbsMiddle:
              y = pass.content.y + (pass.content.height - height) / 2;
              break;
            case kAlignAbsBottom:
              y = pass.content.y + pass.content.height - height;
              break;
            case kAlignTextTop:
              y = pass.textY;
              break;
            default:
              break;
          }
          // PaintObjects later reads the placed position and the background set by setStyle to
          // draw the object and fill under it.
          object.words[kObjectPlacedX] = pass.x + side;
          object.words[kObjectPlacedY] = y;
          object.moreWords[kObjectBackgroundWord] = static_cast<int32_t>(surface->BackgroundColor().value);
          if (pass.painter != nullptr && pass.painter->HasNote()) NoteItem(*pass.painter, Point{pass.x + side, y}, pass.content);
        }
        // The horizontal space pads both sides on both passes, so x stays the same between them.
        pass.x += width + 2 * side;
        break;
      }
      default:
        break;
    }
  }
  // The room after the line's last item takes the colour in force only when
  // that colour also lies under something on the line: a highlight that
  // starts with the next line's first word (its start is the position of
  // the style change that ends this line) leaves this line's end as it was.
  if (!pass.text) {
    // A stretch with no width still counts when its colour matches the last stretch that covered
    // something, so a highlight running to the line's last item keeps filling to the right edge.
    const bool heldSomething = pass.x > pass.stretchStart || pass.placed == pass.inForce;
    fill(pass.stretchStart, pass.right, heldSomething ? pass.inForce : pass.lineBackground);
  }
  (void)line;
}
