// RichTextBox: a small element that shows a short formatted text, a list of
// runs each with style bits and optionally a link. It breaks the runs into
// lines itself, finds a pleasant shape when it stands alone in a pop-up,
// cuts what does not fit with a bold " [...]" while keeping the runs marked
// "keep" (a trailing "More" link, a title) visible, and lets the stylus and
// the keys move between its links and follow them through the document
// view. The tip pop-up and the two-pane look-up pop-up are built on it.
//
// The text a box accepts is bounded by its maximum box: runs beyond 1.25
// times its area are dropped or cut (keep runs excepted), so a huge
// dictionary entry costs no more to lay out than one that fills the box.
//
// Files: rich_text_box.cpp (runs, input, links), rich_text_layout.cpp
// (line breaking, the shape search and the cut), rich_text_paint.cpp.
#pragma once

#include <cstdint>

#include "foundation/containers/segmented_array.h"
#include "foundation/containers/segmented_array_typed.h"
#include "foundation/geometry/rect.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "layout/drawing/color.h"
#include "layout/drawing/font_spec.h"
#include "layout/elements/ui_element.h"
#include "layout/shapes/shape_area.h"

class DocumentView;
class DrawingSurface;
class LinkAction;
class ViewPreferences;

class RichTextBox : public UIElement {
 public:
  // Style bits of a run.
  static constexpr uint32_t kBold = 0x1;
  static constexpr uint32_t kItalic = 0x2;
  static constexpr uint32_t kLink = 0x4;
  static constexpr uint32_t kKeep = 0x10;
  static constexpr uint32_t kAlignMask = 0xE0;
  static constexpr uint32_t kAlignRight = 0x40;
  static constexpr uint32_t kAlignCentre = 0x80;
  // The dark blue of links.
  static constexpr uint32_t kLinkRgb = 0x840000;  // RGB(0, 0, 132) as 0x00BBGGRR
  // The key codes read from a key record: context 6.
  static constexpr uint32_t kKeyContext = 6;

  // One piece of a line: characters of one run measured in its style.
  struct Piece {
    int32_t run;
    int32_t start;
    int32_t count;
    int32_t x;  // from the line's left edge
    int32_t width;
    int32_t height;
  };
  struct Line {
    int32_t firstPiece;
    int32_t pieceCount;
    int32_t width;
    int32_t height;
    uint32_t align;  // the run's alignment bits
    uint8_t keep;    // holds a keep run
  };

  RichTextBox();
  ~RichTextBox() override;

  // Takes the preferences, surface and fonts of the view's window; the box
  // starts disabled (the owner enables it when it shows it).
  void Init(DocumentView* view, bool embedded);
  // The surface drawn into (Init takes the view's).
  void SetSurface(DrawingSurface* surface) { surface_ = surface; }
  void Reset();
  // True when a non-empty run was dropped for want of room or a list could
  // not grow; false when it was stored, and for an empty text (ignored).
  bool AppendRun(const SharedWideString& text, uint32_t style, LinkAction* link);
  bool AppendRun(const WCHAR* text, uint32_t style, LinkAction* link);
  void SetMaxBox(const Rect& rect);
  void Layout();

  // ---- Own operations.
  Size GetPreferredSize();
  RichTextBox* SetBackgroundColor(Color color);
  RichTextBox* SetTextColor(Color color);
  int32_t GetLinkCount() const { return static_cast<int32_t>(links_.Count()); }
  // Face 0: the preferences' face (1 without preferences); style 128.
  void SetFont(int8_t size, uint8_t face);
  FontSpec GetFontSpec() const { return FontSpec{fontSize_, fontStyle_, fontFace_}; }
  bool AnswersTrue() { return true; }
  bool ActivateLink(int32_t index, Point point);

  // ---- Set-up by owners.
  void SetFrameMode(int32_t mode) {
    frameMode_ = mode;
    laidOut_ = 0;
  }
  void SetFrameColor(Color color) { frame_ = color; }
  void SetInnerMargins(int32_t horizontal, int32_t vertical) {
    marginX_ = horizontal;
    marginY_ = vertical;
    laidOut_ = 0;
  }
  // Clears the disabled flag and makes the links react (or the reverse).
  void SetEnabled(bool on) {
    disabled_ = on ? 0 : 1;
    linksActive_ = on ? 1 : 0;
  }

  // ---- Element slots.
  bool HitTest(Point point) override;
  bool OnPointerDown(Point point) override;
  bool OnPointerMove(bool buttonDown, Point point) override;
  bool OnPointerUp(Point point) override;
  bool HandleCommand(const CommandEvent& event) override;
  void Redraw(const Rect* rect) override;
  void OnFocusChanged(bool) override {}
  void Arrange(Rect* remaining, const Rect& rect) override;
  bool GetBounds(Rect* out) override {
    *out = size_;
    return true;
  }
  int32_t GetLayer() override { return -128; }
  bool RetainsFocus() override;

  // ---- What tests and owners read.
  uint32_t RunCount() const { return texts_.Count(); }
  const SharedWideString& RunText(uint32_t i) const { return *texts_.At(i); }
  uint32_t RunStyle(uint32_t i) const { return *static_cast<const uint32_t*>(styles_.At(i)); }
  int32_t RunLink(uint32_t i) const { return *static_cast<const int32_t*>(runLinks_.At(i)); }
  LinkAction* LinkAt(uint32_t i) const { return links_.At(i)->link.Get(); }
  const ShapeArea& LinkArea(uint32_t i) const { return *links_.At(i); }
  uint32_t LineCount() const { return lines_.count; }
  const Line& LineAt(uint32_t i) const { return *static_cast<const Line*>(lines_.At(i)); }
  const Piece& PieceAt(uint32_t i) const { return *static_cast<const Piece*>(pieces_.At(i)); }
  int32_t ShownLines() const { return lineCount_; }
  int32_t FirstHiddenLine() const { return firstHidden_; }
  int32_t ResumeLine() const { return resumeLine_; }
  int32_t LayoutWidth() const { return layoutWidth_; }
  int64_t UsedArea() const { return usedArea_; }
  int64_t AverageCharArea() const { return averageArea_; }
  int32_t HighlightedLink() const { return highlighted_; }
  const Rect& MaxBox() const { return maxBox_; }
  const Rect& SizeBox() const { return size_; }
  bool IsLaidOut() const { return laidOut_ != 0; }
  bool IsEmbedded() const { return embedded_ != 0; }
  bool IsDisabled() const { return disabled_ != 0; }
  Color BackgroundColor() const { return background_; }
  Color TextColor() const { return text_; }
  // The first width the stand-alone shape search gives a used area (100,
  // then steps of 25 until its square reaches the area, then half again).
  static int32_t SearchStartWidth(int64_t usedArea);
  // How many text measurements the box has made (benchmarks read it).
  uint64_t MeasureCount() const { return measures_; }

 private:
  struct BreakResult;
  // Applies the low style bits of a run to the surface (cached).
  void ApplyStyle(uint32_t style);
  bool Measure(const WCHAR* text, int32_t count, Size* out);
  // Breaks all runs at a width; answers whether a word had to be cut.
  bool BreakLines(int32_t width, int64_t* totalHeight, int32_t* widest, int32_t* tallest, int32_t* firstKeep);
  bool AddPiece(int32_t run, int32_t start, int32_t count, int32_t x, const Size& size);
  bool CloseLine(Line* line, int32_t* widest, int32_t* tallest, int64_t* total);
  void Cut(int64_t totalHeight, int32_t tallest, int32_t firstKeep);
  void PaintLines(DrawingSurface* surface);
  void PaintHighlight(DrawingSurface* surface, int32_t link);
  void Highlight(Point point);
  int32_t LinkUnder(Point point) const;
  void StepLink(bool forward);
  void HidePopup();
  void RedrawWithOwner();
  DrawingSurface* Surface() const { return surface_; }

  int8_t fontSize_ = 12;
  uint8_t fontStyle_ = 128;
  uint8_t fontFace_ = 1;
  ViewPreferences* preferences_ = nullptr;
  SegmentedTypedArray<SharedWideString> texts_;
  SegmentedArray runLinks_{static_cast<int32_t>(sizeof(int32_t))};
  SegmentedArray styles_{static_cast<int32_t>(sizeof(uint32_t))};
  ShapeAreaArray links_;
  SegmentedArray pieces_{static_cast<int32_t>(sizeof(Piece))};
  SegmentedArray lines_{static_cast<int32_t>(sizeof(Line))};
  Rect maxBox_{};
  Rect size_{};
  Size marker_{};
  int32_t layoutWidth_ = 0;
  int32_t firstHidden_ = -1;
  int32_t resumeLine_ = -1;
  int32_t lineCount_ = 0;
  int32_t lineHeight_ = 0;  // every line's height once the text was cut
  uint32_t currentStyle_ = 8;
  int32_t highlighted_ = -1;
  int64_t usedArea_ = 0;
  int64_t averageArea_ = 0;
  Color background_ = Color::FromRgb(255, 255, 255);
  Color frame_ = Color{0xFF000000u};
  Color text_ = Color::FromRgb(0, 0, 0);
  int32_t marginX_ = 3;
  int32_t marginY_ = 3;
  int32_t frameMode_ = 0;
  DocumentView* view_ = nullptr;
  DrawingSurface* surface_ = nullptr;
  uint8_t laidOut_ = 0;
  uint8_t linksActive_ = 0;
  uint8_t pressed_ = 0;
  uint8_t disabled_ = 1;
  uint8_t embedded_ = 0;
  uint8_t cutWords_ = 0;
  uint64_t measures_ = 0;
};
