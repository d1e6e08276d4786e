// FormHiddenField: an invisible value holder: the HIDDEN input (kind 7),
// and a stand-in of another kind for a value that outlives its control.
// It takes no room in the line and never draws.
#pragma once

#include "elements/controls/form_control.h"

class DocumentSource;
class IndexTable;
struct IndexEntryRef;

class FormHiddenField : public FormControl {
 public:
  FormHiddenField(DocumentSource* source, int32_t kind);

  bool Draw(DrawingSurface*, const Rect&, const Rect*) override { return true; }
  // A zero size, and something to place only for a HIDDEN input.
  bool Measure(Size* size) override;
  int32_t GetControlKind() override { return kind_; }
  bool IsSuccessful() override;
  bool GetSubmitValue(int32_t encoding, SharedWideString* value) override;
  bool HoldsUserValue() override;
  bool SetValue(const SharedWideString& value) override;
  bool GetValue(SharedWideString* value) override;

  // Takes a control defined by the book's index: tag 1 its kind (refused
  // unless 2 to 14), tag 2 its key, tag 11 triples (attribute kind, text
  // position, length) of which kind 3 is the value text, tag 7 pairs (flag
  // kind, value): 5 the checked state, 6 the selected index. False for an
  // entry that cannot be read or a kind out of range.
  bool LoadFromIndex(IndexTable* index, const IndexEntryRef& entry);
  // The key the index entry gave (-1 when none).
  int32_t IndexKey() const { return indexKey_; }

  bool Checked() const { return flagA_ != 0; }

 protected:
  ~FormHiddenField() override;

 private:
  DocumentSource* source_;  // counted
  int32_t kind_;
  SharedWideString value_;
  uint8_t flagA_ = 0;
  int32_t number_ = 0;  // a select kind's chosen index
  int32_t indexKey_ = -1;
};
