// HtmlForm: reading a FORM's attributes, building the native control of a
// form tag, and the entries that keep each control's values across
// layouts.
#include "elements/forms/html_form.h"

#include <new>

#include "browser/host/view_environment.h"
#include "elements/controls/form_button.h"
#include "elements/controls/form_check_box.h"
#include "elements/controls/form_hidden_field.h"
#include "elements/controls/form_text_field.h"
#include "elements/forms/form_collection.h"
#include "elements/select/select_builder.h"
#include "foundation/language/string_ids.h"
#include "foundation/streams/byte_stream.h"
#include "foundation/streams/string_pool.h"
#include "layout/markup/attribute_value.h"
#include "layout/markup/element_record_stack.h"
#include "layout/markup/element_stream.h"
#include "layout/markup/keyword_tables.h"
#include "platform/memory/allocator.h"

namespace {


// The value keyword of a text (case-folded), or 0 when it is none.
uint16_t ValueKeyword(const SharedWideString& text) {
  uint16_t id = 0;
  if (text.length == 0 || !LookupValueKeyword(text.Chars(), text.length, &id)) return 0;
  return id;
}

bool HasAttribute(ElementStream& stream, uint32_t id) {
  SharedWideString ignored;
  return stream.GetAttributeText(id, &ignored);
}

// A number attribute in the markup's number form; a sign marks a relative
// number, whose marker a non-negative value sheds ("+2" is 2).
bool NumberAttribute(ElementStream& stream, uint32_t id, int32_t* out) {
  uint32_t value = 0;
  if (!stream.GetAttributeValue(id, &value)) return false;
  int32_t number = static_cast<int32_t>(value);
  if (number >= 0) number = static_cast<int32_t>(value & ~kValueRelative);
  *out = number;
  return true;
}

// Names and values compare exactly, case and all.
bool SameText(const SharedWideString& a, const SharedWideString& b) {
  return a.length == b.length && (a.length == 0 || a.CompareTo(b) == 0);
}

// An owned copy of a text, so that entries never hold the stream's chunks.
bool CopyText(const SharedWideString& from, SharedWideString* to) {
  if (from.length == 0) {
    to->Clear();
    return true;
  }
  return to->FromChars(from.Chars(), from.length);
}

}  // namespace

HtmlForm::HtmlForm(FormCollection* collection, int32_t owner) : collection_(collection), owner_(owner) {
  entries_.InitWithShift(2, 0, 0);
  measured_.InitWithShift(2, 0, 0);
}

HtmlForm::~HtmlForm() {
  destroying_ = 1;
  anchor_.InvalidateGuards();
  for (uint32_t i = 0; i < entries_.Count(); ++i) {
    FormControlEntry* entry = entries_.At(i);
    FormControl* control = entry->control;
    entry->control = nullptr;
    if (control == nullptr) continue;
    // A control a layout built lives on while the layout holds it, without
    // a form; the form's own are released with it.
    control->DetachFromForm();
    control->Release();
  }
  entries_.Free();
  // Measured controls live on in the pages that hold them, formless (each
  // leaves the list as it lets the form go; a record left behind is
  // dropped all the same).
  while (measured_.Count() != 0) {
    const uint32_t count = measured_.Count();
    measured_.At(count - 1)->control->DetachFromForm();
    if (measured_.Count() == count) ForgetMeasured(count - 1);
  }
  measured_.Free();
}

bool HtmlForm::InitFromRecord(const SharedWideString& name, const ElementRecordStack& records, uint32_t record,
                              uint32_t position) {
  if (!CopyText(name, &name_)) return false;
  SharedWideString text;
  if (records.AttributeText(record, kMarkupAction, &text) && !CopyText(text, &action_)) return false;
  // The record keeps METHOD, ENCTYPE and the two flags parsed (an unknown
  // word stays text, which counts as absent).
  uint32_t value = 0;
  if (records.AttributeValue(record, kMarkupMethod, &value)) method_ = static_cast<int32_t>(value);
  if (records.AttributeValue(record, kMarkupEnctype, &value)) encoding_ = static_cast<int32_t>(value);
  if (records.AttributeText(record, kMarkupOnsubmit, &text) && !CopyText(text, &submitScript_)) return false;
  if (records.AttributeText(record, kMarkupOnreset, &text) && !CopyText(text, &resetScript_)) return false;
  autoSubmit_ = records.AttributeValue(record, kMarkupQvrAutoSubmit, &value) ? 1 : 0;
  persistent_ = records.AttributeValue(record, kMarkupQvrPersistent, &value) ? 1 : 0;
  textStart_ = textEnd_ = position;
  return true;
}

bool HtmlForm::InitFromIndex(const IndexFormDefinition& definition) {
  if (!CopyText(definition.name, &name_) || !CopyText(definition.action, &action_) ||
      !CopyText(definition.submitScript, &submitScript_))
    return false;
  method_ = definition.method;
  encoding_ = definition.encoding;
  autoSubmit_ = definition.autoSubmit ? 1 : 0;
  persistent_ = definition.persistent ? 1 : 0;
  textStart_ = definition.textStart;
  textEnd_ = definition.textEnd;
  return true;
}

FormControl* HtmlForm::MakeInputControl(ElementStream& stream, const FontSpec& font, bool* skip) {
  *skip = false;
  SharedWideString typeText;
  uint16_t type = kValueText;
  if (stream.GetAttributeText(kMarkupType, &typeText)) {
    type = ValueKeyword(typeText);
    if (type == 0) return nullptr;  // an unknown type gives no control
  }
  SharedWideString value;
  stream.GetAttributeText(kMarkupValue, &value);
  UIContainer* parent = collection_->ParentContainer();
  ViewEnvironment* environment = collection_->Environment();
  switch (type) {
    case kValueText:
    case kValuePassword: {
      FormTextField* field = new (std::nothrow) FormTextField(collection_->Timers(), environment);
      if (field == nullptr) return nullptr;
      field->SetEnvironment(collection_->Surface(), parent, font);
      if (!field->SetText(value)) {
        field->Release();
        return nullptr;
      }
      field->SetPassword(type == kValuePassword);
      if (HasAttribute(stream, kMarkupDisabled)) field->SetEnabled(false);
      int32_t number = 0;
      if (NumberAttribute(stream, kMarkupSize, &number) && number > 0) field->SetWidthChars(number);
      if (NumberAttribute(stream, kMarkupBorder, &number)) field->SetBorder(number != 0);
      if (NumberAttribute(stream, kMarkupMaxlength, &number)) field->SetMaxLength(number);
      SharedWideString restriction;
      if (stream.GetAttributeText(kMarkupInputRestrict, &restriction)) field->SetInputRestriction(ValueKeyword(restriction));
      return field;
    }
    case kValueCheckbox:
    case kValueRadio: {
      FormCheckBox* box = new (std::nothrow) FormCheckBox();
      if (box == nullptr) return nullptr;
      box->SetEnvironment(collection_->Surface(), parent, font);
      if (!box->Init() || !box->SetSubmitValue(value)) {
        box->Release();
        return nullptr;
      }
      if (HasAttribute(stream, kMarkupChecked)) box->SetState(FormCheckBox::kChecked);
      return box;
    }
    case kValueSubmit:
    case kValueReset:
    case kValueButton: {
      FormButton* button = new (std::nothrow) FormButton(nullptr);
      if (button == nullptr) return nullptr;
      button->SetEnvironment(collection_->Surface(), parent, font);
      SharedWideString label;
      if (value.length != 0) {
        label = value;
      } else if (type != kValueButton && environment != nullptr) {
        environment->LoadString(&label, type == kValueSubmit ? kStringSubmit : kStringReset);
      }
      if (!button->SetLabel(label)) {
        button->Release();
        return nullptr;
      }
      Color none;
      const Color face = environment != nullptr ? environment->GetDefaultColor(21) : Color{0xC0C0C0};
      button->SetColors(face, none);
      button->SetTextColor(environment != nullptr ? environment->GetDefaultColor(22) : Color{0});
      button->SetEnabled(true);
      return button;
    }
    case kValueHidden: {
      FormHiddenField* hidden = new (std::nothrow) FormHiddenField(collection_->Source(), kControlHidden);
      if (hidden == nullptr) return nullptr;
      if (!hidden->SetValue(value)) {
        hidden->Release();
        return nullptr;
      }
      return hidden;
    }
    default:
      return nullptr;  // IMAGE, FILE and the other types give no control
  }
}

FormControl* HtmlForm::BuildControl(ElementStream& stream, uint32_t key, const FontSpec& font, bool measureOnly) {
  // Every layout after the first gets the control it built before (a
  // measuring one too: it is the same size).
  bool found = false;
  SharedWideString noName;
  FormControlEntry* known = FindEntry(static_cast<int32_t>(key), noName, &found);
  if (found && known->control != nullptr && known->keptByForm == 0) {
    stream.SkipElement();
    // The text around it may have changed size since.
    known->control->SetStyle(font);
    known->control->AddRef();
    return known->control;
  }
  bool closing = false, selfContained = false;
  const uint32_t tag = stream.GetTag(&closing, &selfContained);
  SharedWideString name;
  stream.GetAttributeText(kMarkupName, &name);
  SharedWideString ownName;
  if (!CopyText(name, &ownName)) return nullptr;
  bool focusable = true;
  int32_t tabIndex = -1;
  int32_t number = 0;
  if (NumberAttribute(stream, kMarkupTabindex, &number)) {
    tabIndex = number;
    focusable = number != -1;
  }
  const bool readOnly = HasAttribute(stream, kMarkupReadonly);
  SharedWideString onChange, onClick, onLoad;
  stream.GetAttributeText(kMarkupOnchange, &onChange);
  stream.GetAttributeText(kMarkupOnclick, &onClick);
  stream.GetAttributeText(kMarkupOnload, &onLoad);

  FormControl* control = nullptr;
  if (tag == kMarkupInput) {
    bool skip = false;
    control = MakeInputControl(stream, font, &skip);
    SharedWideString typeText;
    if (control != nullptr && stream.GetAttributeText(kMarkupType, &typeText)) {
      // A submit or reset button runs the form's own operation, whatever
      // its ONCLICK says.
      const uint16_t type = ValueKeyword(typeText);
      if (type == kValueSubmit) onClick = SharedWideString(u"form.submit()");
      if (type == kValueReset) onClick = SharedWideString(u"form.reset()");
    }
  } else if (tag == kMarkupSelect && !closing) {
    control = BuildSelectControl(collection_, stream, font, selfContained);
  } else if (tag == kMarkupLabel) {
    return nullptr;
  } else {
    // TEXTAREA, BUTTON and the rest: no control here.
    if (!closing && !selfContained) stream.SkipElement();
    return nullptr;
  }
  if (control == nullptr) return nullptr;
  if ((onChange.length != 0 && !control->SetEventScript(kEventChange, onChange)) ||
      (onClick.length != 0 && !control->SetEventScript(kEventClick, onClick)) ||
      (onLoad.length != 0 && !control->SetEventScript(kEventLoad, onLoad))) {
    control->Release();
    return nullptr;
  }
  control->SetFocusable(focusable);
  control->SetTabIndex(tabIndex);
  control->SetReadOnly(readOnly);
  if (measureOnly) {
    // The markup's control as it is: the entry's value would not change
    // its size, and it must stay the first value should a shown page take
    // the control.
    MeasuredControl record;
    record.control = control;
    record.name = ownName;
    record.font = font;
    if (measured_.Append(static_cast<MeasuredControl&&>(record)) < 0) {
      control->Release();
      return nullptr;
    }
    control->AttachToForm(this, static_cast<int32_t>(key), owner_);
    return control;  // the caller's reference
  }
  if (!RegisterControl(control, ownName, static_cast<int32_t>(key), false)) {
    control->Release();
    return nullptr;
  }
  control->AddRef();  // the entry's reference, and the caller's
  return control;
}

int32_t HtmlForm::MeasuredIndex(const FormControl* control) const {
  for (uint32_t i = 0; i < measured_.Count(); ++i)
    if (measured_.At(i)->control == control) return static_cast<int32_t>(i);
  return -1;
}

void HtmlForm::ForgetMeasured(uint32_t at) {
  const uint32_t last = measured_.Count() - 1;
  if (at != last) *measured_.At(at) = static_cast<MeasuredControl&&>(*measured_.At(last));
  *measured_.At(last) = MeasuredControl{};
  --measured_.count;
}

FormControl* HtmlForm::TakeMeasuredControl(FormControl* control) {
  const int32_t at = MeasuredIndex(control);
  if (at < 0) return nullptr;
  const MeasuredControl& record = *measured_.At(static_cast<uint32_t>(at));
  bool found = false;
  FormControlEntry* known = FindEntry(control->Key(), record.name, &found);
  if (found && known->control != nullptr && known->keptByForm == 0) {
    // The page shows the control the form has for that place; the measured
    // one stays measured while another page start holds it.
    known->control->SetStyle(record.font);
    known->control->AddRef();
    return known->control;
  }
  const SharedWideString name = record.name;
  ForgetMeasured(static_cast<uint32_t>(at));
  if (!RegisterControl(control, name, control->Key(), false)) {
    // Short of memory: a control of no form rather than one the form
    // does not know of.
    control->DetachFromForm();
    return nullptr;
  }
  control->AddRef();  // the entry's reference
  return nullptr;
}

bool HtmlForm::RegisterControl(FormControl* control, const SharedWideString& name, int32_t key, bool keptByForm) {
  bool found = false;
  FormControlEntry* entry = FindEntry(key, name, &found);
  if (found) {
    if (entry->control != nullptr) {
      // The new control takes the old one's place, for scripts too; the
      // old one leaves with its value saved in the entry.
      FormControl* old = entry->control;
      old->SetReplacement(control);
      old->DetachFromForm();
      entry->control = nullptr;
      old->Release();
    } else if (entry->keptByForm != 0) {
      control->GetValue(&entry->initialValue);
    }
  } else {
    FormControlEntry fresh;
    fresh.key = key;
    control->GetValue(&fresh.initialValue);
    fresh.currentValue = fresh.initialValue;
    const int32_t at = entries_.Append(static_cast<FormControlEntry&&>(fresh));
    if (at < 0) return false;
    entry = entries_.At(static_cast<uint32_t>(at));
  }
  if (key != -1) entry->key = key;
  entry->control = control;
  entry->name = name;
  entry->keptByForm = keptByForm ? 1 : 0;
  control->AttachToForm(this, key, owner_);
  control->SetValue(entry->currentValue);
  return true;
}

void HtmlForm::UnregisterControl(FormControl* control) {
  const int32_t measured = MeasuredIndex(control);
  if (measured >= 0) {
    ForgetMeasured(static_cast<uint32_t>(measured));
    return;
  }
  uint32_t at = 0;
  while (at < entries_.Count() && entries_.At(at)->control != control) ++at;
  if (at == entries_.Count()) return;
  FormControlEntry* entry = entries_.At(at);
  control->GetValue(&entry->currentValue);
  const bool madeByForm = entry->keptByForm != 0;
  // The entry's reference is the caller's to drop (a control never goes
  // away while an entry holds it).
  entry->control = nullptr;
  entry->keptByForm = 0;
  // A control that already has its successor, one the form made itself,
  // or a form going away leaves nothing behind.
  if (destroying_ != 0 || madeByForm || control->Replacement() != nullptr) return;
  SharedWideString name = entry->name;
  const int32_t key = entry->key;
  FormControl* substitute = nullptr;
  if (collection_->DocumentLocationKind() == 2) {
    // A page the program built is not laid out from the book again: a
    // value holder of the same kind keeps the value for scripts and
    // submission.
    FormHiddenField* field = new (std::nothrow) FormHiddenField(collection_->Source(), control->GetControlKind());
    if (field == nullptr) return;
    if (!RegisterControl(field, name, key, true)) {
      field->Release();
      return;
    }
    substitute = field;  // the entry's reference
  } else if (control->IsHandedToScripts()) {
    substitute = collection_->ControlFromIndex(this, name, key);
  }
  if (substitute != nullptr) control->SetReplacement(substitute);
}

FormControlEntry* HtmlForm::FindEntry(int32_t key, const SharedWideString& name, bool* found) {
  *found = false;
  if (key != -1) {
    for (uint32_t i = 0; i < entries_.Count(); ++i) {
      if (entries_.At(i)->key == key) {
        *found = true;
        return entries_.At(i);
      }
    }
  }
  if (name.length == 0) return nullptr;
  FormControlEntry* entry = FindEntryByName(name);
  if (entry == nullptr) return nullptr;
  if (key == -1) {
    *found = true;
    return entry;
  }
  // Radio buttons of one name at different positions keep entries of
  // their own: a control met for the first time takes the first entry of
  // its name that no control has claimed yet (one restored from saved
  // values), so that a group's n-th button gets the n-th saved value.
  for (uint32_t i = 0; i < entries_.Count(); ++i) {
    FormControlEntry* unclaimed = entries_.At(i);
    if (unclaimed->key == -1 && SameText(unclaimed->name, name)) {
      *found = true;
      return unclaimed;
    }
  }
  return entry;
}

FormControlEntry* HtmlForm::FindEntryByName(const SharedWideString& name) {
  for (uint32_t i = 0; i < entries_.Count(); ++i) {
    FormControlEntry* entry = entries_.At(i);
    if (SameText(entry->name, name)) return entry;
  }
  return nullptr;
}

bool HtmlForm::ScriptAllows(const SharedWideString& script) {
  SharedWideString verdict;
  if (!collection_->RunFormScript(this, script, &verdict)) return false;
  // "false", "0" and a text of two double quotes veto; anything else,
  // the empty text included, lets the action go on.
  const bool veto = (verdict.length == 5 && verdict.Compare(u"false", 5, false) == 0) ||
                    (verdict.length == 1 && verdict.Chars()[0] == u'0') ||
                    (verdict.length == 2 && verdict.Chars()[0] == u'"' && verdict.Chars()[1] == u'"');
  return !veto;
}

void HtmlForm::Reset() {
  if (owner_ != -1 && resetScript_.length != 0) {
    LifetimeGuard alive(&anchor_);
    if (!ScriptAllows(resetScript_) || !alive.IsWatching()) return;
  }
  for (uint32_t i = 0; i < entries_.Count(); ++i) {
    FormControlEntry* entry = entries_.At(i);
    entry->currentValue = entry->initialValue;
    if (entry->control != nullptr) entry->control->SetValue(entry->initialValue);
  }
}

bool HtmlForm::SubmitWithScript() {
  if (owner_ != -1 && submitScript_.length != 0) {
    LifetimeGuard alive(&anchor_);
    if (!ScriptAllows(submitScript_) || !alive.IsWatching()) return true;
  }
  return Submit();
}

bool HtmlForm::Submit() { return collection_->SubmitForm(this); }

bool HtmlForm::AutoSubmit() {
  if (autoSubmit_ == 0) return false;
  SubmitWithScript();
  return true;
}

void HtmlForm::DetachFromPage() {
  for (uint32_t i = 0; i < entries_.Count(); ++i) {
    FormControl* control = entries_.At(i)->control;
    if (control != nullptr) control->ShowInPage(false);
  }
}

// ---- Saved values

namespace {

constexpr uint8_t kFirstItem = 0;
constexpr uint8_t kNextItem = 1;
constexpr uint8_t kPairMark = 0;
constexpr uint8_t kListEnd = 2;

}  // namespace

// An entry restored from saved values whose control no page has built
// yet: its value is the reader's, whatever the markup will say, so it is
// saved again until the control is seen.
bool HtmlForm::WaitsForControl(const FormControlEntry& entry) {
  return entry.control == nullptr && entry.keptByForm != 0 && entry.key == -1;
}

bool HtmlForm::EntryChanged(FormControlEntry* entry) {
  if (entry->control != nullptr) entry->control->GetValue(&entry->currentValue);
  if (entry->name.length == 0) return false;
  return WaitsForControl(*entry) || !SameText(entry->currentValue, entry->initialValue);
}

bool HtmlForm::HasChanges() {
  bool changed = false;
  for (uint32_t i = 0; i < entries_.Count(); ++i) changed = EntryChanged(entries_.At(i)) || changed;
  return changed;
}

bool HtmlForm::SaveState(ByteStream* stream, bool withLength) {
  // Which entries changed; an entry of a name of which any entry changed
  // is written too, so that every entry of a radio group is saved in
  // order and loads back into its own button.
  const uint32_t count = entries_.Count();
  uint8_t* changed = count != 0 ? static_cast<uint8_t*>(DeviceAlloc(count)) : nullptr;
  if (count != 0 && changed == nullptr) {
    stream->ok = false;
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) changed[i] = EntryChanged(entries_.At(i)) ? 1 : 0;
  ByteStream record;
  StringPool pool(&record);
  pool.WriteString(name_);
  bool first = true;
  for (uint32_t i = 0; i < count; ++i) {
    FormControlEntry* entry = entries_.At(i);
    if (entry->name.length == 0) continue;
    bool written = changed[i] != 0;
    for (uint32_t j = 0; j < count && !written; ++j)
      written = changed[j] != 0 && SameText(entries_.At(j)->name, entry->name);
    if (!written) continue;
    pool.WriteByte(first ? kFirstItem : kNextItem);
    first = false;
    pool.WriteString(entry->name);
    pool.WriteByte(kPairMark);
    pool.WriteString(SharedWideString(u"state"));
    pool.WriteString(entry->currentValue);
    pool.WriteByte(kListEnd);
  }
  if (changed != nullptr) DeviceFree(changed);
  pool.WriteByte(kListEnd);
  if (!record.ok) {
    stream->ok = false;
    return false;
  }
  if (withLength) return stream->WriteBlob(record) && stream->ok;
  for (uint32_t i = 0; i < record.Size() && stream->ok; ++i) {
    const uint8_t byte = record.ByteAt(i);
    stream->WriteBytes(&byte, 1);
  }
  return stream->ok;
}

namespace {

struct SavedValue {
  SharedWideString name;
  SharedWideString value;
  bool hasValue = false;
};

// Reads a form state record after its name, item after item up to the end
// byte; false at the first bad read.
bool ReadSavedValues(StringPool* pool, SegmentedTypedArray<SavedValue>* values) {
  for (;;) {
    uint8_t mark = 0;
    if (!pool->ReadByte(&mark)) return false;
    if (mark == kListEnd) return true;
    SavedValue item;
    if (!pool->ReadString(&item.name)) return false;
    for (;;) {
      uint8_t pair = 0;
      if (!pool->ReadByte(&pair)) return false;
      if (pair == kListEnd) break;
      SharedWideString key, text;
      if (!pool->ReadString(&key) || !pool->ReadString(&text)) return false;
      if (key.length == 5 && key.Compare(u"state", 5, false) == 0) {
        item.value = static_cast<SharedWideString&&>(text);
        item.hasValue = true;
      }
    }
    if (values->Append(static_cast<SavedValue&&>(item)) < 0) return false;
  }
}

}  // namespace

// The whole record is read before any of it is applied: a damaged one
// leaves the form as the markup made it.
bool HtmlForm::LoadState(ByteStream* stream) {
  StringPool pool(stream);
  SharedWideString name;
  if (!pool.ReadString(&name)) return false;
  SegmentedTypedArray<SavedValue> values;
  values.InitWithShift(2, 0, 0);
  if (!ReadSavedValues(&pool, &values)) return false;
  name_ = static_cast<SharedWideString&&>(name);
  for (uint32_t i = 0; i < values.Count(); ++i) {
    const SavedValue& item = *values.At(i);
    if (item.name.length == 0) continue;
    // The n-th saved item of a name goes to the n-th entry of that name
    // (the buttons of a radio group share it).
    uint32_t nth = 0;
    for (uint32_t j = 0; j < i; ++j) nth += SameText(values.At(j)->name, item.name) ? 1 : 0;
    FormControlEntry* entry = nullptr;
    for (uint32_t j = 0, seen = 0; j < entries_.Count() && entry == nullptr; ++j) {
      if (!SameText(entries_.At(j)->name, item.name)) continue;
      if (seen++ == nth) entry = entries_.At(j);
    }
    if (!item.hasValue) continue;
    if (entry == nullptr) {
      FormControlEntry fresh;
      fresh.name = item.name;
      fresh.currentValue = item.value;
      fresh.keptByForm = 1;
      if (entries_.Append(static_cast<FormControlEntry&&>(fresh)) < 0) return false;
      continue;
    }
    entry->currentValue = item.value;
    if (entry->control != nullptr) entry->control->SetValue(item.value);
  }
  return true;
}
