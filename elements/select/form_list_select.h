// FormListSelect: the list part of a form select. It owns the select's
// options, or the rows of a look-up query run in the select's book, keeps
// the selected position, turns it into the saved value of the form's
// state ("N<index>;<value>" for options, "I<ordinal>;<query>" for a
// query) and back, and answers what scripts ask of the selection.
//
// The owner (FormDropDownSelect) is the form control; the list part tells
// it of every change through SelectListOwner.
#pragma once

#include <cstdint>

#include "elements/select/option_list_source.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "index/records/record_source.h"

class DocumentSource;
class ScriptValueStore;

// Change codes the list part reports.
inline constexpr int32_t kSelectChanged = 0;
inline constexpr int32_t kSelectCancelled = 5;

class SelectListOwner {
 public:
  virtual void OnListPartEvent(int32_t code) = 0;

 protected:
  ~SelectListOwner() = default;
};

class FormListSelect {
 public:
  explicit FormListSelect(SelectListOwner* owner);
  ~FormListSelect();
  FormListSelect(const FormListSelect&) = delete;
  FormListSelect& operator=(const FormListSelect&) = delete;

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

  // ---- Script members: a script status each (0 when it went).
  int32_t SetSelectedIndex(double index, bool* changed);
  int32_t SetSource(const SharedWideString& query, bool* changed);
  int32_t CreateRecordSet(ScriptValueStore* store, ScriptValueHandle* result);

 private:
  void ClearOptionSource();

  SelectListOwner* owner_;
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
