// FormCollection: the forms of the document a view shows. The view holds
// it as its form store; the layout asks it for the form of each control
// tag and for the control itself; the controls reach the view (scripts,
// the element tree, the timers) through it. Forms live in the order they
// were made and outlive a layout: a persistent form stays, detached from
// the page, until the same document is laid out again.
#pragma once

#include <cstdint>

#include "browser/host/page_services.h"
#include "elements/forms/form_script_objects.h"
#include "foundation/containers/segmented_array_typed.h"
#include "layout/builder/layout_builder.h"

class DocumentView;
class FormControl;
class HtmlForm;
class IndexTable;
class TimerTable;
struct IndexEntryRef;
class UIContainer;
class ViewEnvironment;

class FormCollection final : public ViewFormCollection, public FormControlServices {
 public:
  explicit FormCollection(DocumentView* view);
  ~FormCollection() override;
  FormCollection(const FormCollection&) = delete;
  FormCollection& operator=(const FormCollection&) = delete;

  // ---- The view's form store.
  void SetFormLog(FormLog* log) override { formLog_ = log; }
  void DetachForms(int32_t owner) override;
  void SetScriptStore(DocumentSource* source) override;
  bool LoadState(ByteStream* stream) override;
  bool SaveState(ByteStream* stream, bool final) override;
  ScriptObject* AsScriptObject() override { return &script_; }
  FormControlServices* AsControlServices() override { return this; }

  // ---- What the layout asks.
  HtmlForm* FindForm(const SharedWideString& name, const ElementRecordStack& records, uint32_t position) override;
  HtmlForm* FormAtPosition(uint32_t position) override;
  InlineObject* BuildControl(HtmlForm* form, ElementStream& stream, uint32_t position, int32_t* setting) override;
  InlineObject* MeasureControl(HtmlForm* form, ElementStream& stream, uint32_t position, int32_t* setting) override;
  InlineObject* ControlForShownPage(InlineObject* object) override;
  int32_t GetDefaultSetting(int32_t key) override;
  void SortControls(SegmentedTypedArray<ShapeArea, true>* areas) override;

  // ---- What forms and controls ask.
  DrawingSurface* Surface();
  UIContainer* ParentContainer();
  ViewEnvironment* Environment();
  TimerTable* Timers();
  DocumentSource* Source() const { return source_; }
  FormLog* Log() const { return formLog_; }
  // The kind of the shown document's location (2: a page the program
  // built); 0 without a view.
  int32_t DocumentLocationKind();
  // Runs a control's event script with the control as "this".
  void RunControlScript(FormControl* control, const SharedWideString& script, Point point);
  // Runs a form's own script; its result as text. False when it did not
  // run.
  bool RunFormScript(HtmlForm* form, const SharedWideString& script, SharedWideString* result);
  // Submits the form; false when nothing was sent.
  bool SubmitForm(HtmlForm* form);

  // ---- Forms and controls the book's main index defines.
  // The form of an index entry (tag 21 followed first when asked); an
  // existing form of its name, or a new one. Null for an entry that cannot
  // be read, an empty name or a text range outside the book's text.
  HtmlForm* FormFromIndex(const IndexEntryRef& entry, bool followLink);
  // The form whose index key is the name; *keyExists tells whether the
  // index holds the key at all.
  HtmlForm* FormFromIndexKey(const SharedWideString& name, bool* keyExists);
  // The control "form.name" of the index as a hidden field of its kind,
  // registered with the form (kept by it) under the key, or under the
  // index's key when the key is -1. Null when the index lacks it.
  FormControl* ControlFromIndex(HtmlForm* form, const SharedWideString& name, int32_t key);
  // The shown book's main index (opened once per document), or null.
  IndexTable* Index();

  uint32_t FormCount() const { return forms_.Count(); }
  uint32_t PendingCount() const { return pending_.Count(); }
  HtmlForm* FormAt(uint32_t i) const { return forms_.At(i)->form; }
  HtmlForm* FindFormByName(const SharedWideString& name) const;
  // The FORM without a name whose tag is at the position, or null.
  HtmlForm* FindNamelessForm(uint32_t formPosition) const;

 private:
  struct FormItem {
    HtmlForm* form = nullptr;
    int32_t number = 0;
  };
  // The saved values of a form not made yet.
  struct PendingState {
    SharedWideString name;
    ByteStream state;
  };

  // Writes the submission into the offline form log for the desktop's
  // next synchronisation; false (nothing shown, nothing kept) when it
  // cannot be written whole.
  bool QueueForm(HtmlForm* form);
  // The live control of entry i, or the index's control of its name.
  FormControl* LiveControl(HtmlForm* form, uint32_t i);
  // Hands a new form the saved values of its name.
  void AttachSavedState(HtmlForm* form);
  void ClearPending();
  // Adds a new form, claims its saved values; null (nothing added) when it
  // cannot be kept.
  HtmlForm* AddForm(HtmlForm* form);
  // The entry whose label is exactly the key.
  bool FindIndexKey(const SharedWideString& key, IndexEntryRef* entry);
  // Whether a position lies inside the shown book's text.
  bool InBookText(uint32_t position);
  void ReleaseIndex();

  DocumentView* view_;
  SegmentedTypedArray<FormItem, false> forms_;
  SegmentedTypedArray<PendingState*, false> pending_;  // each owned
  int32_t created_ = 0;
  FormLog* formLog_ = nullptr;
  DocumentSource* source_ = nullptr;
  IndexTable* index_ = nullptr;  // counted
  bool indexOpened_ = false;     // tried once for the current source
  FormsScriptObject script_{this};
};

// Installs the collection's maker as the views' form store.
void InstallFormServices();
