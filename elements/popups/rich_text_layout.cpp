// RichTextBox: breaking the runs into lines, the shape a stand-alone box
// searches for, and the cut that hides the middle of a text too tall for
// its box while keeping its keep lines (and the " [...]" marker) in view.
// Areas are 64-bit and every divisor is at least 1: a degenerate font or
// a box of empty lines never divides by zero.
#include "elements/popups/rich_text_box.h"

#include "foundation/characters/char_class.h"
#include "layout/drawing/drawing_surface.h"

namespace {

constexpr WCHAR kMarker[] = u" [...]";
constexpr int32_t kMarkerLength = 6;
constexpr WCHAR kHeightSample[] = u"X";

bool IsBlank(WCHAR c) { return c == u' ' || c == u'\t'; }
bool IsBreak(WCHAR c) { return c == u'\r' || c == u'\n'; }

// A word also ends after these, so that the next character begins a new one.
bool EndsWord(WCHAR c) {
  switch (c) {
    case u'!':
    case u',':
    case u'-':
    case u'.':
    case u':':
    case u';':
    case u'>':
    case u'?':
    case 0x3002:
      return true;
    default:
      return IsCjkChar(c);
  }
}

// The end of the word that begins at `i` (its first character always
// belongs to it, a leading blank included).
uint32_t WordEnd(const WCHAR* text, uint32_t i, uint32_t n) {
  uint32_t j = i;
  do {
    const WCHAR c = text[j++];
    if (EndsWord(c)) break;
  } while (j < n && !IsBlank(text[j]) && !IsBreak(text[j]));
  return j;
}

}  // namespace

int32_t RichTextBox::SearchStartWidth(int64_t usedArea) {
  int64_t width = 100;
  while (width * width < usedArea) width += 25;
  width += width / 2;
  return width > INT32_MAX ? INT32_MAX : static_cast<int32_t>(width);
}

bool RichTextBox::AddPiece(int32_t run, int32_t start, int32_t count, int32_t x, const Size& size) {
  // Pieces of one run that follow each other on a line merge.
  if (pieces_.count != 0 && lines_.count != 0) {
    const Line& open = *static_cast<const Line*>(lines_.At(lines_.count - 1));
    if (open.pieceCount < 0) {
      Piece* last = static_cast<Piece*>(pieces_.At(pieces_.count - 1));
      if (last->run == run && last->start + last->count == start &&
          static_cast<int32_t>(pieces_.count) > open.firstPiece) {
        last->count += count;
        last->width += size.width;
        if (size.height > last->height) last->height = size.height;
        return true;
      }
    }
  }
  Piece piece{run, start, count, x, size.width, size.height};
  return pieces_.Append(&piece) >= 0;
}

bool RichTextBox::BreakLines(int32_t width, int64_t* totalHeight, int32_t* widest, int32_t* tallest,
                             int32_t* firstKeep) {
  pieces_.Clear();
  lines_.Clear();
  *totalHeight = 0;
  *widest = 0;
  *tallest = 0;
  *firstKeep = -1;
  bool cut = false;
  if (width < 1) width = 1;
  // The open line is the last of lines_, marked by a negative piece count
  // until it closes.
  Line line{0, -1, 0, 0, 0, 0};
  int32_t x = 0;
  bool empty = true;       // nothing on the line yet
  bool skipped = false;    // the line's one leading blank was skipped
  int32_t emptyHeight = 0;  // the height of a line without pieces
  bool open = false;
  auto openLine = [&](uint32_t align) -> bool {
    line = Line{static_cast<int32_t>(pieces_.count), -1, 0, 0, align, 0};
    x = 0;
    empty = true;
    skipped = false;
    open = lines_.Append(&line) >= 0;
    return open;
  };
  auto closeLine = [&]() {
    Line* stored = static_cast<Line*>(lines_.At(lines_.count - 1));
    stored->pieceCount = static_cast<int32_t>(pieces_.count) - stored->firstPiece;
    stored->width = x;
    int32_t height = 0;
    for (int32_t p = 0; p < stored->pieceCount; ++p) {
      const Piece& piece = *static_cast<const Piece*>(pieces_.At(static_cast<uint32_t>(stored->firstPiece + p)));
      if (piece.height > height) height = piece.height;
    }
    if (stored->pieceCount == 0) height = emptyHeight;
    stored->height = height;
    if (stored->keep && *firstKeep < 0) *firstKeep = static_cast<int32_t>(lines_.count - 1);
    if (x > *widest) *widest = x;
    if (height > *tallest) *tallest = height;
    *totalHeight += height;
    open = false;
  };

  uint32_t previousAlign = 0;
  for (uint32_t r = 0; r < texts_.Count(); ++r) {
    const SharedWideString& run = *texts_.At(r);
    const uint32_t style = RunStyle(r);
    const uint32_t align = style & kAlignMask;
    const WCHAR* text = run.Chars();
    const uint32_t n = run.length;
    ApplyStyle(style);
    Size sample;
    Measure(kHeightSample, 1, &sample);
    emptyHeight = sample.height;
    if (open && r != 0 && align != previousAlign) closeLine();
    if (!open && !openLine(align)) return cut;
    previousAlign = align;
    uint32_t i = 0;
    while (i < n) {
      if (!open && !openLine(align)) return cut;
      const WCHAR c = text[i];
      if (empty && !skipped && IsBlank(c)) {
        skipped = true;
        ++i;
        continue;
      }
      if (IsBreak(c)) {
        ++i;
        if (i < n && IsBreak(text[i]) && text[i] != c) ++i;  // CR LF and LF CR are one break
        closeLine();
        continue;
      }
      const uint32_t j = WordEnd(text, i, n);
      Size size;
      Measure(text + i, static_cast<int32_t>(j - i), &size);
      Line* stored = static_cast<Line*>(lines_.At(lines_.count - 1));
      if (int64_t{x} + size.width <= width) {
        if (!AddPiece(static_cast<int32_t>(r), static_cast<int32_t>(i), static_cast<int32_t>(j - i), x, size)) {
          return cut;
        }
        x += size.width;
        empty = false;
        if (style & kKeep) stored->keep = 1;
        i = j;
        continue;
      }
      if (!empty) {
        closeLine();
        continue;
      }
      // The first word of a line that does not fit is cut at the width;
      // a line narrower than one character still takes one.
      int32_t fit = surface_ != nullptr ? surface_->FitText(text + i, static_cast<int32_t>(j - i), width) : 1;
      ++measures_;
      if (fit < 1) fit = 1;
      if (static_cast<uint32_t>(fit) > j - i) fit = static_cast<int32_t>(j - i);
      Measure(text + i, fit, &size);
      if (!AddPiece(static_cast<int32_t>(r), static_cast<int32_t>(i), fit, x, size)) return cut;
      x += size.width;
      if (style & kKeep) stored->keep = 1;
      empty = false;
      cut = true;
      i += static_cast<uint32_t>(fit);
      closeLine();
    }
  }
  if (open) {
    const Line& last = *static_cast<const Line*>(lines_.At(lines_.count - 1));
    if (static_cast<int32_t>(pieces_.count) > last.firstPiece) {
      closeLine();
    } else {
      lines_.count--;  // an empty line left open by a final break
    }
  }
  return cut;
}

void RichTextBox::Cut(int64_t totalHeight, int32_t tallest, int32_t firstKeep) {
  const int64_t maxHeight = int64_t{maxBox_.height} - 2 * int64_t{marginY_};
  const int32_t lines = static_cast<int32_t>(lines_.count);
  firstHidden_ = -1;
  resumeLine_ = -1;
  lineHeight_ = 0;
  lineCount_ = lines;
  if (totalHeight <= maxHeight || lines == 0) return;
  // Too tall: every line counts as tall as the tallest.
  const int64_t lh = tallest > 0 ? tallest : 1;
  lineHeight_ = static_cast<int32_t>(lh);
  int64_t fit = maxHeight > 0 ? maxHeight / lh : 0;
  if (firstKeep > 0) {
    const int64_t keepLines = lines - firstKeep;
    const int64_t room = maxHeight - keepLines * lh;
    if (room >= 0) {
      firstHidden_ = static_cast<int32_t>(room / lh);
      resumeLine_ = firstKeep;
      lineCount_ = static_cast<int32_t>(firstHidden_ + keepLines);
      return;
    }
    // Not even the keep lines fit: the text before them goes, and as many
    // of them as fit are shown.
    firstHidden_ = 0;
    resumeLine_ = firstKeep;
    const int64_t shown = fit < keepLines ? fit : keepLines;
    lineCount_ = static_cast<int32_t>(shown);
    return;
  }
  lineCount_ = static_cast<int32_t>(fit < lines ? fit : lines);
}

void RichTextBox::Layout() {
  laidOut_ = 1;
  firstHidden_ = -1;
  resumeLine_ = -1;
  lineCount_ = 0;
  lineHeight_ = 0;
  pieces_.Clear();
  lines_.Clear();
  for (uint32_t i = 0; i < links_.Count(); ++i) links_.At(i)->Clear();
  highlighted_ = -1;
  size_.width = 0;
  size_.height = 0;
  if (texts_.Count() == 0 || surface_ == nullptr) return;
  if (!surface_->BeginDraw(false)) return;
  currentStyle_ = 8;
  ApplyStyle(kBold);
  Measure(kMarker, kMarkerLength, &marker_);

  const int32_t innerWidth = maxBox_.width - 2 * marginX_ > 1 ? maxBox_.width - 2 * marginX_ : 1;
  const int64_t innerHeight = int64_t{maxBox_.height} - 2 * int64_t{marginY_};
  const bool fixed = embedded_ || (frameMode_ >= 1 && frameMode_ <= 3);
  int64_t width = innerWidth;
  int64_t target = innerHeight;
  if (!fixed) {
    width = SearchStartWidth(usedArea_);
    while (width <= innerWidth && innerHeight > 0 && usedArea_ / width > innerHeight) width += width / 5;
    target = usedArea_ / width;
  }
  int64_t total = 0;
  int32_t widest = 0, tallest = 0, firstKeep = -1;
  for (;;) {
    bool last = fixed;
    if (!fixed) {
      width += width / 5;
      target += width / 5;
      if (width > innerWidth) {
        width = innerWidth;
        target = usedArea_ / width;
        last = true;
      }
    }
    const bool cut = BreakLines(static_cast<int32_t>(width), &total, &widest, &tallest, &firstKeep);
    if (last || (total < target && !cut)) break;
  }
  layoutWidth_ = static_cast<int32_t>(width);
  Cut(total, tallest, firstKeep);
  int64_t height = total;
  if (lineHeight_ > 0) height = int64_t{lineCount_} * lineHeight_;
  // Frame mode 3 breaks at the maximum width but is as wide as its widest
  // line, embedded or not.
  const int32_t shownWidth =
      frameMode_ != 3 && (embedded_ || frameMode_ == 1 || frameMode_ == 2) ? innerWidth : widest;
  size_.width = shownWidth + 2 * marginX_;
  size_.height = static_cast<int32_t>(height > INT32_MAX / 2 ? INT32_MAX / 2 : height) + 2 * marginY_;
  surface_->EndDraw();
}
