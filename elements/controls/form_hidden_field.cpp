// FormHiddenField: what each kind it stands for keeps and submits.
#include "elements/controls/form_hidden_field.h"

#include "storage/sources/document_source.h"
#include "elements/controls/form_check_box.h"

namespace {

// Kinds 4 and 11 keep only the checked flag in flagA_; the text in value_ is what they submit.
bool IsCheckKind(int32_t kind) { return kind == 4 || kind == 11; }
bool IsTextKind(int32_t kind) { return kind == 2 || kind == 3 || kind == 7; }
// These kinds accept a value but keep none, and read back empty.
bool IsValuelessKind(int32_t kind) { return kind == 5 || kind == 8 || kind == 9 || kind == 10 || kind == 14; }

}  // namespace

// The field holds one reference on the source until it is destroyed.
FormHiddenField::FormHiddenField(DocumentSource* source, int32_t kind) : source_(source), kind_(kind) {
  if (source_ != nullptr) source_->AddRef();
}

FormHiddenField::~FormHiddenField() {
  if (source_ != nullptr) source_->Release();
}

bool FormHiddenField::Measure(Size* size) {
  *size = Size{};
  return kind_ == kControlHidden;
}

bool FormHiddenField::IsSuccessful() {
  if (IsCheckKind(kind_)) return flagA_ != 0;
  // A check kind counts only when checked; kinds 5, 8, 9 and 14 never count; every other kind
  // always does.
  return !(kind_ == 5 || kind_ == 8 || kind_ == 9 || kind_ == 14);
}

bool FormHiddenField::GetSubmitValue(int32_t /*encoding*/, SharedWideString* value) {
  if (IsTextKind(kind_) || IsCheckKind(kind_) || kind_ == kControlSelect) {
    *value = value_;
    return true;
  }
  return false;
}

bool FormHiddenField::HoldsUserValue() {
  return !(kind_ == 3 || kind_ == 5 || kind_ == 8 || kind_ == 9 || kind_ == 14);
}

bool FormHiddenField::SetValue(const SharedWideString& value) {
  if (IsCheckKind(kind_)) {
    // Only text that ParseState reads as checked sets the flag, so "unchecked" and "yes" both
    // clear it.
    flagA_ = FormCheckBox::ParseState(value) == FormCheckBox::kChecked ? 1 : 0;
    return true;
  }
  if (IsValuelessKind(kind_)) return true;  // accepted and ignored
  if (!IsTextKind(kind_) && kind_ != kControlSelect) return false;
  SharedWideString copy;
  // An empty value skips the copy and leaves value_ empty; a failed copy leaves the old value in
  // place.
  if (value.length != 0 && !copy.FromChars(value.Chars(), value.length)) return false;
  value_ = static_cast<SharedWideString&&>(copy);
  return true;
}

bool FormHiddenField::GetValue(SharedWideString* value) {
  if (IsCheckKind(kind_)) {
    *value = SharedWideString(flagA_ != 0 ? u"checked" : u"unchecked");
    return true;
  }
  if (IsValuelessKind(kind_)) {
    value->Clear();
    return true;
  }
  if (!IsTextKind(kind_) && kind_ != kControlSelect) return false;
  *value = value_;
  return true;
}
