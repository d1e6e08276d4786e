// ListBoxElement: the system's own scrollable list. It shows the records of
// a RecordSource one row each from a top position, as many as fit: an
// optional pair of icons, one line of text cut with "..." and, in one
// mode, a short-identifier tab at the left. It keeps one selected row,
// follows the stylus and the navigation keys, scrolls by pages, by rows or
// through two arrow buttons at its right edge, and tells a listener of
// activations. Nothing is kept between layout passes but the top position,
// the selection and the caches, so a source that changes under the list
// is simply shown anew by the next redraw.
//
// Files: list_box_element.cpp (life, modes, the layout and paint pass),
// list_box_rows.cpp (building and painting one row), list_box_input.cpp
// (stylus and keys), list_box_scrolling.cpp (scrolling codes, positions,
// arrow buttons), list_box_state.cpp (measuring and the saved state).
#pragma once

#include <cstdint>

#include "elements/controls/form_control.h"
#include "elements/lists/list_box_types.h"
#include "elements/lists/list_icon_cache.h"
#include "foundation/containers/segmented_array.h"
#include "foundation/streams/byte_stream.h"
#include "layout/drawing/color.h"
#include "layout/drawing/font_spec.h"
#include "layout/elements/ui_container.h"

class DrawingSurface;
class FormButton;
class ListArrowFace;
class TimerTable;
class ViewEnvironment;

// The arrow buttons report here: event 1 each repeat tick (and once more
// when released over the button), event 6 on release.
class ListScrollButtonSink : public FormEventHandler {
 public:
  virtual void OnButtonEvent(FormButton* button, int32_t event) = 0;
  void HandleEvent(FormControl* control, int32_t kind, Point point) override;

 protected:
  ~ListScrollButtonSink() = default;
};

class ListBoxElement : public UIContainer, public ListScrollButtonSink {
 public:
  // Key codes the list reads (the command identifiers of the frame).
  static constexpr int32_t kActivateCode = 23;
  static constexpr int32_t kPageDown = 66;
  static constexpr int32_t kPageUp = 67;
  static constexpr int32_t kRowDown = 68;
  static constexpr int32_t kRowUp = 69;
  static constexpr int32_t kThreeDown = 70;
  static constexpr int32_t kThreeUp = 71;
  static constexpr int32_t kToTop = 106;
  static constexpr int32_t kUpArrowIcon = 234;
  static constexpr int32_t kDownArrowIcon = 233;
  static constexpr int32_t kRepeatPeriodMs = 100;

  // The environment gives colours, settings and strings; the timers drive
  // the arrow buttons' repeat (may be null: no repeat). Neither is owned.
  ListBoxElement(ViewEnvironment* environment, TimerTable* timers);
  ~ListBoxElement() override;

  // ---- Element slots.
  bool IsHideable() override { return true; }
  bool Show(bool on) override;
  bool IsVisible() override { return shown_ != 0; }
  bool HitTest(Point point) override;
  bool OnPointerDown(Point point) override;
  bool OnPointerMove(bool buttonDown, Point point) override;
  bool OnPointerUp(Point point) override;
  bool HandleCommand(const CommandEvent& event) override;
  void Redraw(const Rect* rect) override;
  void ExecuteCommand(int32_t code, intptr_t arg) override;
  void OnFocusChanged(bool on) override { SetFocused(on); }
  void Arrange(Rect* remaining, const Rect& rect) override;
  bool Intersects(const Rect& rect) override;
  bool GetBounds(Rect* out) override {
    *out = bounds_;
    return true;
  }
  int32_t GetLayer() override { return 0; }

  // ---- Set-up.
  void SetMode(int32_t mode);
  // Counted: the list holds a reference. The top goes back to the start.
  void SetRowSource(RecordSource* source);
  RecordSource* RowSource() const { return source_; }
  void SetRowFont(const FontSpec& font) { rowFont_ = font; }
  void SetListener(ListBoxListener* listener) { listener_ = listener; }
  // The surface drawn into; without one the root of the element tree.
  void SetSurface(DrawingSurface* surface) { surface_ = surface; }
  void SetFocused(bool on);

  // ---- Operations.
  void ShowPosition(DrawingSurface* surface, const RecordPosition& position, bool centre);
  bool GetSelectedPosition(RecordPosition* out) const;
  void SelectFirstRowIfNone();
  bool ExecuteChecked(int32_t code, bool keepSelection);
  bool ScrollBy(int32_t rows, bool keepSelection);
  void PaintInto(DrawingSurface* surface, const Rect& rect);
  void RepaintDirty(DrawingSurface* surface);
  Size MeasureForRows(int32_t rows, int32_t columns, int32_t* rowHeight, int32_t* arrowWidth);
  // Walks the rows until their heights pass `stopAfterHeight` (a pop-up
  // that can show only so much need not measure a long list whole).
  Size MeasurePreferredSize(int32_t* rowHeight, int32_t* arrowWidth, DrawingSurface* surface,
                            int64_t stopAfterHeight = INT64_MAX);
  bool GetScrollInfo(int32_t* firstIndex, int32_t* visibleRows, int32_t* total);
  void PrepareRemoval();
  bool SaveState(ByteStream* stream);
  bool LoadState(ByteStream* stream);
  // Makes `position` the first visible record, the selected row staying
  // where it is on the screen (an owner that removes the first visible
  // record moves the top off it; the next paint lays the rows out again).
  void MoveTopTo(const RecordPosition& position) { top_ = position; }

  void OnButtonEvent(FormButton* button, int32_t event) override;

  // ---- What tests and owners read.
  uint32_t RowCount() const { return rows_.count; }
  const ListRowLayout& RowAt(uint32_t index) const { return *static_cast<const ListRowLayout*>(rows_.At(index)); }
  const RecordPosition& TopPosition() const { return top_; }
  ListRowHit Selected() const { return selected_; }
  const Rect& Bounds() const { return bounds_; }
  bool MoreAbove() const { return moreAbove_ != 0; }
  bool MoreBelow() const { return moreBelow_ != 0; }
  bool ArrowsOn() const { return arrowsOn_ != 0; }
  FormButton* UpButton() const { return upButton_; }
  FormButton* DownButton() const { return downButton_; }
  bool ArrowEnabled(bool up) const { return (up ? upEnabled_ : downEnabled_) != 0; }
  uint32_t RepeatCounter() const { return repeatCounter_; }
  const ListIconCache& IconCache() const { return icons_; }
  int32_t CommandColumn() const { return commandColumn_; }
  int32_t Spacing() const { return spacing_; }

  // Cuts a row text to a width: the number of characters kept and whether
  // "..." follows them. Measured in the surface's current font.
  static int32_t CutText(DrawingSurface* surface, const WCHAR* text, int32_t count, int32_t width, bool* dots);

 private:
  // What one pass does.
  struct PassKind {
    bool backwards = false;
    bool measureOnly = false;
    bool force = false;
    bool dirtyOnly = false;
  };
  // What a row is built from.
  struct RowContent {
    SharedWideString text;
    SharedWideString shortId;
    RecordAttributes attributes;
    int32_t iconCode = -1;
  };

  DrawingSurface* Target();
  // One layout pass; answers whether more rows follow.
  bool LayOut(DrawingSurface* surface, const PassKind& kind);
  void PaintAll(DrawingSurface* surface);
  Rect AvailableArea() const;
  int32_t ShortIdColumnWidth(DrawingSurface* surface, RecordPosition from, int32_t height, bool backwards);
  void ReadRow(const RecordPosition& position, RowContent* content);
  // Builds the row's rectangles with its top at 0; natural rows are as
  // wide as their content (the preferred size), others span the area.
  void BuildRow(DrawingSurface* surface, const RowContent& content, const Rect& area, int32_t shortColumn,
                bool natural, ListRowLayout* row);
  void PaintRow(DrawingSurface* surface, uint32_t index);
  void PaintRowContent(DrawingSurface* surface, const ListRowLayout& row, const RowContent& content,
                       bool selected);
  void PaintIcons(DrawingSurface* surface, const ListRowLayout& row, int32_t iconCode, Color background);
  void PaintShortId(DrawingSurface* surface, const ListRowLayout& row, const SharedWideString& shortId,
                    Color background);
  void PaintEmptyText(DrawingSurface* surface);
  void PaintArrows(DrawingSurface* surface);
  FontSpec TextFont(const RecordAttributes& attributes) const;
  FontSpec SmallFont() const;
  // The icon pair's box size (0 when the code names none).
  Size IconBoxSize(int32_t iconCode, Size* first, Size* second);

  bool RowSelectable(uint32_t index);
  bool HitRows(Point point, ListRowHit* hit);
  void SetSelection(const ListRowHit& hit);
  void InvertSelection(DrawingSurface* surface, const ListRowHit& hit);
  void MarkDirty(int32_t row);
  bool MoveSelection(bool down);
  void ClearSelection() { selected_ = ListRowHit{}; }

  bool EnsureArrows();
  void PlaceArrows();
  int32_t ArrowColumnWidth();
  bool InsideEnabledArrow(Point point);
  void EnableArrow(bool up, bool on);

  bool IsInvertingMode() const { return selectionRepaint_ == 0; }

  ViewEnvironment* environment_;
  TimerTable* timers_;
  DrawingSurface* surface_ = nullptr;
  Rect bounds_{};
  RecordSource* source_ = nullptr;
  RecordPosition top_ = RecordPosition::Of(RecordPosition::kBeforeStart);
  RecordPosition pending_ = RecordPosition::Of(RecordPosition::kPastEnd);
  SegmentedArray rows_{static_cast<int32_t>(sizeof(ListRowLayout))};
  SegmentedArray dirty_{static_cast<int32_t>(sizeof(int32_t))};
  uint8_t shown_ = 0;
  uint8_t arranged_ = 0;
  FormButton* upButton_ = nullptr;
  FormButton* downButton_ = nullptr;
  ListArrowFace* upFace_ = nullptr;  // the buttons' pictures, held by them
  ListArrowFace* downFace_ = nullptr;
  uint8_t upEnabled_ = 0;
  uint8_t downEnabled_ = 0;
  uint8_t moreAbove_ = 0;
  uint8_t moreBelow_ = 0;
  uint8_t iconsOn_ = 0;
  uint8_t iconHitsOn_ = 0;
  uint8_t shortIdsOn_ = 0;
  uint32_t selectionRepaint_ = 0;
  Color focusFrame_{};
  uint8_t selectedColorsOn_ = 0;
  Color selectedText_{};
  Color selectedBackground_{};
  Color text_{};
  Color background_{};
  uint8_t dragSelect_ = 0;
  uint8_t arrowsOn_ = 0;
  FontSpec rowFont_{};
  int32_t spacing_ = 3;
  uint8_t hoverSelect_ = 0;
  uint8_t pageAtEnds_ = 0;
  uint8_t commandsToParent_ = 0;
  int32_t commandColumn_ = 8;
  int32_t shortColumn_ = 0;     // of the last pass
  int32_t arrowIconWidth_ = 0;  // the wider arrow icon
  ListIconCache icons_;
  ListRowHit selected_;
  ListRowHit pressed_;
  uint8_t focused_ = 0;
  uint8_t checkedRun_ = 0;
  ListBoxListener* listener_ = nullptr;
  uint32_t repeatCounter_ = 0;
};
