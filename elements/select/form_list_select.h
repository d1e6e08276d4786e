// FormListSelect: the list part of a form select. It owns the select's
// options, or the rows of a look-up query run in the select's book, keeps
// the selected position, turns it into the saved value of the form's
// state ("N<index>;<value>" for options, "I<ordinal>;<query>" for a
// query) and back, and answers what scripts ask of the selection.
//
// It is also the element that shows the rows: a frame around a list box,
// in the page for a select of several rows, or in a drop-down panel under
// (or over) a one-line select while that is open. The owner
// (FormDropDownSelect) is the form control; the list part tells it of
// every change through SelectListOwner.
#pragma once

#include <cstdint>

#include "elements/lists/list_box_types.h"
#include "elements/select/option_list_source.h"
#include "foundation/system/lifetime_guard.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "index/records/record_source.h"
#include "layout/drawing/font_spec.h"
#include "layout/elements/ui_container.h"

class DocumentSource;
class DrawingSurface;
class DropDownPanel;
class ListBoxElement;
class ScriptValueStore;
class TimerTable;
class ViewEnvironment;

// Change codes the list part reports.
inline constexpr int32_t kSelectChanged = 0;
inline constexpr int32_t kSelectCancelled = 5;

// The element context whose codes the list reads.
inline constexpr uint32_t kListContext = 6;

class SelectListOwner {
 public:
  virtual void OnListPartEvent(int32_t code) = 0;
  // The drop-down closed: the select's place on the screen is drawn anew.
  virtual void OnDropDownClosed() = 0;

 protected:
  ~SelectListOwner() = default;
};

class FormListSelect final : public UIContainer, public ListBoxListener {
 public:
  // The list box's mode in the page and in the drop-down.
  static constexpr int32_t kInlineMode = 1;
  static constexpr int32_t kDropDownMode = 2;

  FormListSelect(SelectListOwner* owner, ViewEnvironment* environment, TimerTable* timers);
  ~FormListSelect() override;

  // Makes the list box; false for lack of memory.
  bool Init(DrawingSurface* surface, const FontSpec& font);
  // The rows' font; the size is measured again.
  void SetFont(const FontSpec& font);
  // The owner is going: nothing is told any more.
  void DetachOwner() { owner_ = nullptr; }
  ListBoxElement* ListBox() const { return list_; }

  // ---- What the builder sets.
  void SetRows(int32_t rows) { rows_ = rows; }
  int32_t Rows() const { return rows_; }
  void SetMultiple(int32_t multiple) { multiple_ = multiple; }
  // Counted; the book a query runs in.
  void SetDocumentSource(DocumentSource* source);
  // Runs the query and shows its rows; an empty or failing query without a
  // query shown before falls back to the options. The query's status (0
  // when it ran).
  int32_t BindQuery(const SharedWideString& query);
  // Null: the options.
  bool SetRowSource(RecordSource* source);
  bool AddOption(const SharedWideString& text, const SharedWideString& value);
  // Ignored for a query and for an index beyond the options.
  void SelectOption(int32_t index, bool exclusive);

  // ---- The selection.
  bool FromQuery() const { return fromQuery_ != 0; }
  RecordSource* RowSource() const { return rowSource_; }
  const SharedWideString& QueryText() const { return query_; }
  uint32_t OptionCount() const { return options_.Count(); }
  const ::SelectOption* OptionAt(uint32_t i) const { return i < options_.Count() ? options_.At(i) : nullptr; }
  RecordPosition SelectedPosition() const { return selected_; }
  // The ordinal of the selection; -1 before the start, -2 past the end.
  int32_t SelectedOrdinal() const { return selected_.GetOrdinal(); }
  // Makes a position of the row source the selection (a row the list
  // activated).
  void SetSelectedPosition(RecordPosition position);
  void ShowSelectionInList() { ShowSelection(); }
  int32_t InitialIndex() const { return initialIndex_; }
  // The text the field shows: the selected row's.
  void GetSelectedText(SharedWideString* text);
  // The selected option's value; empty when none is selected or the rows
  // are a query's.
  void GetSelectedValue(SharedWideString* value);

  // ---- Saved values.
  // Nothing (empty) for options with no selection.
  bool SaveValue(SharedWideString* text);
  // False, nothing changed, for a text that does not parse.
  bool RestoreValue(const SharedWideString& text);

  // ---- Showing the rows.
  // The size the rows ask for, frame included (measured once, then kept
  // until the font changes); *rowHeight the height of one row.
  Size PreferredSize(int32_t* rowHeight);
  // The frame and the list inside it, into any surface (the page's paint).
  void PaintInto(DrawingSurface* surface, const Rect& rect);
  // Opens the drop-down under `below` (or over `above` when it does not
  // fit there), `width` wide; false when it cannot open.
  bool OpenDropDown(Point below, Point above, int32_t width, bool takeFocus);
  void CloseDropDown();
  bool IsDropDownOpen() const { return dropDownGuard_.IsWatching(); }
  DropDownPanel* DropDown() const { return IsDropDownOpen() ? dropDown_ : nullptr; }
  // The panel went away without CloseDropDown (a tap beside the list, or
  // another panel opening): the list comes back and the owner hears a
  // cancel.
  void OnDropDownGone(bool cancelled);

  // ---- Element slots.
  bool IsHideable() override { return true; }
  bool Show(bool on) override;
  bool IsVisible() override { return shown_ != 0; }
  bool HitTest(Point point) override;
  bool OnPointerDown(Point point) override;
  void Redraw(const Rect* rect) override;
  void Notify(int32_t kind) override;
  void OnFocusChanged(bool focused) override;
  void Arrange(Rect* remaining, const Rect& rect) override;
  bool Intersects(const Rect& rect) override;
  bool GetBounds(Rect* out) override {
    *out = bounds_;
    return shown_ != 0;
  }
  int32_t GetLayer() override { return 0; }

  // ---- What the list box tells.
  void OnRowActivated(const RecordPosition& position) override;
  void OnRowIconClicked(const RecordPosition& /*position*/) override {}
  int32_t OnListEvent(int32_t code) override;
  bool TranslateCommand(const CommandEvent& command, int32_t* code) override;
  // An inline list paged: the chosen option's row is marked again when it
  // is in view (paging clears the list's mark, not the choice).
  void OnPaged() override;

  // ---- Script members: a script status each (0 when it went).
  int32_t SetSelectedIndex(double index, bool* changed);
  int32_t SetSource(const SharedWideString& query, bool* changed);
  int32_t CreateRecordSet(ScriptValueStore* store, ScriptValueHandle* result);

 private:
  void ClearOptionSource();
  // The list box shows the selected row, centred.
  void ShowSelection();
  void PaintFrame(DrawingSurface* surface);

  SelectListOwner* owner_;
  ViewEnvironment* environment_;
  TimerTable* timers_;
  DrawingSurface* surface_ = nullptr;
  ListBoxElement* list_ = nullptr;  // owned
  DropDownPanel* dropDown_ = nullptr;
  LifetimeGuard dropDownGuard_;
  Rect bounds_{};
  uint8_t shown_ = 0;
  uint8_t measured_ = 0;
  Size preferred_{};
  int32_t rowHeight_ = 0;
  RecordPosition selected_ = RecordPosition::Of(RecordPosition::kBeforeStart);
  int32_t initialIndex_ = -1;
  RecordSource* rowSource_ = nullptr;     // counted
  OptionListSource* optionSource_ = nullptr;  // rowSource_ when it is the options'
  uint8_t fromQuery_ = 0;
  SharedWideString query_;
  DocumentSource* document_ = nullptr;  // counted
  SelectOptions options_;
  int32_t rows_ = 0;
  int32_t multiple_ = 0;
};
