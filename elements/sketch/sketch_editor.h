// SketchEditor: the free-hand drawings of the shown page, one element laid
// over the document view as a child of the window's drawing surface.
//
// Closed, it shows a column of coloured tabs at the view's left edge, one
// per drawing mark (kind 8) of the page. A tap on a tab opens that drawing:
// a tool column (undo, pen colour, page colour, delete page) at the left, the
// drawing area, and the tab column at the right; pen strokes in the drawing
// frame are captured. Tapping the open drawing's tab, or anywhere in the
// editor outside its parts, saves and closes it. While a drawing is open
// the application is in drawing mode (its drawing bar, bound to this
// editor, drives the same operations as the tools).
//
// Files: sketch_editor.cpp (life, layout, tabs, opening and saving),
// sketch_editor_input.cpp (pen events and the tools),
// sketch_editor_paint.cpp (tabs, frame, tool glyphs, highlights).
#pragma once

#include <cstdint>

#include "browser/host/page_services.h"
#include "elements/sketch/sketch_drawing.h"
#include "foundation/containers/segmented_array_typed.h"
#include "layout/drawing/color.h"
#include "layout/elements/ui_element.h"

class BookParameterFile;
class DocumentView;
class DrawingSurface;
class ViewApplication;
class ViewEnvironment;

class SketchEditor final : public UIElement, public ViewSketchEditor {
 public:
  // A deleted drawing's tab keeps its place with this mark until the tabs
  // are loaded again.
  static constexpr uint32_t kDeletedTab = 0xDFFFFFFFu;
  static constexpr uint32_t kDrawingKind = 8;
  // Tools: 0 none, then in the column's order.
  static constexpr int32_t kToolUndo = 1;
  static constexpr int32_t kToolPenColour = 2;
  static constexpr int32_t kToolPageColour = 3;
  static constexpr int32_t kToolDeletePage = 4;

  struct Tab {
    uint32_t mark = 0;
    uint32_t packedColour = 0;
    int32_t top = 0;
    int32_t height = 0;
  };

  // Joins the surface as its child, above the view.
  SketchEditor(ViewEnvironment* environment, DrawingSurface* surface, DocumentView* view);
  // Saves and drops an open drawing, then leaves the surface.
  ~SketchEditor() override;

  // ---- What the document view asks (ViewSketchEditor).
  // True: an editor is there, so the view passes it every page's range.
  bool HasDrawing() override { return true; }
  void SetDrawingKey(uint32_t start, uint32_t end, BookParameterFile* sideFile) override;
  bool GetDrawingBounds(Rect* out) override;
  void ClearDrawing(bool forgetKey) override;
  bool LoadDrawing() override;
  bool SelectMark(uint32_t mark) override;
  // `transparent` nonzero: the new drawing lies over the page.
  int32_t FindMarkForSelection(int32_t transparent) override;
  // The tabs are loaded again when one of them was the deleted mark's.
  void ForgetMark(uint32_t mark) override;

  // ---- What the tools and the drawing bar do.
  void UndoLastStroke() override;
  void DeletePage() override;
  Color GetColourSetting() override { return penColour_; }
  // The pen tool shows the colour: it is repainted when the editor is open.
  void SetColourSetting(Color colour) override;
  // The open drawing's page colour; 0 without one.
  Color GetDrawingColour() override;
  void SetDrawingColour(Color colour) override;
  // The colour picker's answer for the pressed tool: the pen colour (tool
  // 2) or the page colour (tool 3); the pressed tool is cleared either way.
  void ApplyToolColour(bool accepted, Color colour) override;
  // False while an opaque drawing is shown open: the page behind it need
  // not be painted.
  bool NeedsPageBehind() override;

  // ---- Element operations.
  bool HitTest(Point point) override;
  bool OnPointerDown(Point point) override;
  bool OnPointerMove(bool buttonDown, Point point) override;
  bool OnPointerUp(Point point) override;
  bool Activate(bool, intptr_t) override { return false; }
  bool HandleCommand(const CommandEvent&) override { return false; }
  void Redraw(const Rect* rect) override;
  void ExecuteCommand(int32_t, intptr_t) override {}
  bool IsCommandEnabled(int32_t) override { return false; }
  void Arrange(Rect* remaining, const Rect& rect) override;
  bool Intersects(const Rect& rect) override;
  bool GetBounds(Rect* out) override;
  int32_t GetLayer() override { return -1; }

  // ---- State seen by tests.
  bool IsOpen() const { return open_ != 0; }
  bool IsShown() const { return shown_ != 0; }
  int32_t CurrentMark() const { return currentMark_; }
  const SketchDrawing* Drawing() const { return drawing_; }
  uint32_t TabCount() const { return tabs_.Count(); }
  const Tab& TabAt(uint32_t i) const { return *tabs_.At(i); }
  const Rect& TabColumn() const { return tabColumn_; }
  const Rect& ToolRect(int32_t tool) const { return tools_[tool - 1]; }
  const Rect& DrawingArea() const { return area_; }
  const Rect& DrawingFrame() const { return frame_; }
  int32_t PressedTool() const { return pressedTool_; }

 private:
  // sketch_editor.cpp
  ViewApplication* Application() const;
  void Layout();
  void LayOutInView();
  bool SaveDrawing();
  // Saves and frees the open drawing and leaves drawing mode; the open
  // flag, the pressed tab and tool are cleared in any case.
  void DropDrawing();
  void CloseAndInvalidate();
  bool ReadMark(uint32_t mark, SketchDrawing* drawing);
  int32_t FindTab(uint32_t mark) const;
  void InvalidateBounds();

  // sketch_editor_input.cpp
  int32_t TabAtPoint(Point point) const;
  int32_t ToolAtPoint(Point point) const;
  void TapTab(int32_t index);
  void ContinueStroke(Point point);
  void DrawSegment(Point from, Point to);

  // sketch_editor_paint.cpp
  void PaintOpenDrawing();
  void PaintFrame();
  void PaintTabs();
  void PaintTools();
  void PaintToolGlyph(int32_t tool);
  Rect TabRect(uint32_t index) const;
  void InvertTab(int32_t index);
  void InvertTool(int32_t tool);
  void InvertRect(const Rect& rect);

  ViewEnvironment* environment_;
  DrawingSurface* surface_;
  DocumentView* view_;
  Rect bounds_;
  Rect toolColumn_;
  int32_t toolSize_ = 0;
  Rect tabColumn_;
  Rect area_;
  Rect frame_;
  int32_t currentTabTop_ = 0;
  int32_t currentTabHeight_ = 0;
  Rect tools_[4];
  Color penColour_ = Color::FromRgb(0, 0, 0);
  int32_t currentMark_ = -1;
  SketchDrawing* drawing_ = nullptr;
  SegmentedTypedArray<Tab, false> tabs_;
  int32_t pressedTool_ = 0;
  int32_t pressedTab_ = -1;
  Point lastPoint_;
  Point anchor_;
  uint8_t penDown_ = 0;
  uint8_t open_ = 0;
  uint8_t shown_ = 0;
  uint32_t pageStart_ = 0;
  uint32_t pageEnd_ = 0;
  BookParameterFile* sideFile_ = nullptr;
};

// The page services' maker of the editor: null when memory runs out.
ViewSketchEditor* MakeSketchEditor(ViewEnvironment* environment, DrawingSurface* surface, DocumentView* view);
