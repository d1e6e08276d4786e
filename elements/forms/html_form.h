// HtmlForm: one form of a page: its attributes (name, action, method,
// encoding, scripts, the persistent and auto-submit flags), the span of
// text it covers, and one entry per control it knows, in the order first
// met. Entries outlive the controls: a page laid out again gets the same
// control back, and a value typed while the page is not shown lives on in
// its entry.
#pragma once

#include <cstdint>

#include "elements/forms/form_script_objects.h"
#include "foundation/containers/segmented_array_typed.h"
#include "foundation/system/lifetime_guard.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "layout/drawing/font_spec.h"

class ByteStream;
class ElementRecordStack;
class ElementStream;
class FormCollection;
class FormControl;
class UIContainer;

// Methods and encoding types.
inline constexpr int32_t kFormMethodPost = 0;
inline constexpr int32_t kFormMethodGet = 1;
inline constexpr int32_t kFormEncodingXml = 0;
inline constexpr int32_t kFormEncodingUrl = 1;
inline constexpr int32_t kFormEncodingMultipart = 2;

// What an entry of the book's index says of a form.
struct IndexFormDefinition {
  SharedWideString name;
  SharedWideString action;
  SharedWideString submitScript;
  int32_t method = kFormMethodGet;
  int32_t encoding = kFormEncodingUrl;
  bool autoSubmit = false;
  bool persistent = false;
  uint32_t textStart = 0;
  uint32_t textEnd = 0;
};

struct FormControlEntry {
  int32_t key = -1;  // text position of the control's tag; -1 when unknown
  SharedWideString name;
  SharedWideString initialValue;  // what reset goes back to
  SharedWideString currentValue;  // kept while no control is live
  FormControl* control = nullptr;  // one reference, or none
  uint8_t keptByForm = 0;
};

class HtmlForm {
 public:
  HtmlForm(FormCollection* collection, int32_t owner);
  ~HtmlForm();
  HtmlForm(const HtmlForm&) = delete;
  HtmlForm& operator=(const HtmlForm&) = delete;

  // Reads the attributes of the FORM element at `record`; false for lack of
  // memory.
  bool InitFromRecord(const SharedWideString& name, const ElementRecordStack& records, uint32_t record,
                      uint32_t position);
  // Takes a form the book's index defines; false for lack of memory.
  bool InitFromIndex(const IndexFormDefinition& definition);

  // The control of the stream's current tag, or null (the element is then
  // skipped where it has content). One reference, the caller's. A control
  // built `measureOnly` (for a page laid out only to learn where pages
  // start) is the form's control of nothing: no entry takes it, so no
  // value, initial value or saved state changes, until a page that is
  // shown takes it (TakeMeasuredControl).
  FormControl* BuildControl(ElementStream& stream, uint32_t key, const FontSpec& font, bool measureOnly = false);
  // A measured control of this form on a page about to be shown: it
  // becomes the control of its entry, unless the entry has a live control
  // of a page already, which is answered (one reference, the caller's) to
  // stand in its place. Null when the control stays as it is (taken, or
  // not a measured control of this form).
  FormControl* TakeMeasuredControl(FormControl* control);
  bool RegisterControl(FormControl* control, const SharedWideString& name, int32_t key, bool keptByForm);
  // Called by a control that goes away.
  void UnregisterControl(FormControl* control);
  // The entry of the key (or of the name); *found as the rules of a radio
  // group say.
  FormControlEntry* FindEntry(int32_t key, const SharedWideString& name, bool* found);
  FormControlEntry* FindEntryByName(const SharedWideString& name);

  // Every control back to its first value, unless the reset script vetoes.
  void Reset();
  // Runs the submit script and, unless it vetoes, submits: true also for a
  // veto (nothing was sent, and nothing failed).
  bool SubmitWithScript();
  // Submits the successful controls: a query to the action, opened at
  // once. False when nothing was sent.
  bool Submit();
  // Asks for automatic submission (the action key in a field); false when
  // the form does not submit by itself.
  bool AutoSubmit();
  // Whether an entry with a name holds a value other than its first.
  bool HasChanges();
  // The form's changed values, as a blob when `withLength` (else the bare
  // record); answers the stream's ok flag.
  bool SaveState(ByteStream* stream, bool withLength);
  // Takes saved values over: a live control shows its value at once, an
  // entry not yet built keeps it for the control built later. False when
  // the record is damaged; nothing of it is then taken.
  bool LoadState(ByteStream* stream);
  ScriptObject* ScriptPart() { return &script_; }
  LifetimeAnchor* Anchor() { return &anchor_; }
  // The forms of an owner that left the page: detached from the element
  // tree, the entries keep their values.
  void DetachFromPage();

  FormCollection* Collection() const { return collection_; }
  const SharedWideString& Name() const { return name_; }
  const SharedWideString& Action() const { return action_; }
  int32_t Method() const { return method_; }
  int32_t Encoding() const { return encoding_; }
  const SharedWideString& SubmitScript() const { return submitScript_; }
  const SharedWideString& ResetScript() const { return resetScript_; }
  bool IsPersistent() const { return persistent_ != 0; }
  bool SubmitsItself() const { return autoSubmit_ != 0; }
  uint32_t TextStart() const { return textStart_; }
  uint32_t TextEnd() const { return textEnd_; }
  int32_t Owner() const { return owner_; }
  void ClaimOwner(int32_t owner) {
    if (owner_ == -1) owner_ = owner;
  }
  uint32_t EntryCount() const { return entries_.Count(); }
  FormControlEntry* EntryAt(uint32_t i) { return entries_.At(i); }

 private:
  static bool WaitsForControl(const FormControlEntry& entry);
  // Reads a live control's value into its entry; true when the entry is
  // one to save.
  bool EntryChanged(FormControlEntry* entry);
  FormControl* MakeInputControl(ElementStream& stream, const FontSpec& font, bool* skip);
  // Runs one of the form's scripts; false when it vetoes or did not run.
  bool ScriptAllows(const SharedWideString& script);

  FormCollection* collection_;
  SharedWideString name_;
  SharedWideString action_;
  int32_t method_ = kFormMethodGet;
  int32_t encoding_ = kFormEncodingUrl;
  SharedWideString resetScript_;
  SharedWideString submitScript_;
  SegmentedTypedArray<FormControlEntry> entries_;
  // Controls built only to be measured, attached to the form (so that they
  // know it) but in no entry; each leaves the list as it goes away.
  struct MeasuredControl {
    FormControl* control = nullptr;  // no reference
    SharedWideString name;
    FontSpec font;
  };
  SegmentedTypedArray<MeasuredControl> measured_;
  // The place of a measured control in the list; -1 when it is none.
  int32_t MeasuredIndex(const FormControl* control) const;
  void ForgetMeasured(uint32_t at);
  uint8_t autoSubmit_ = 0;
  uint8_t destroying_ = 0;
  uint8_t persistent_ = 0;
  uint32_t textStart_ = 0;
  uint32_t textEnd_ = 0;
  int32_t owner_ = -1;
  FormScriptObject script_{this};
  LifetimeAnchor anchor_;
};
