// FormHiddenField: an invisible value holder: the HIDDEN input (kind 7),
// and a stand-in of another kind for a value that outlives its control.
// It takes no room in the line and never draws.
#pragma once

#include "elements/controls/form_control.h"

class DocumentSource;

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

  bool Checked() const { return flagA_ != 0; }

 protected:
  ~FormHiddenField() override;

 private:
  DocumentSource* source_;  // counted
  int32_t kind_;
  SharedWideString value_;
  uint8_t flagA_ = 0;
};
