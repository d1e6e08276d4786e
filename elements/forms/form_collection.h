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
class TimerTable;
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
  void SetScriptStore(DocumentSource* source) override { source_ = source; }
  bool LoadState(ByteStream* stream) override;
  bool SaveState(ByteStream* stream, bool final) override;
  ScriptObject* AsScriptObject() override { return &script_; }
  FormControlServices* AsControlServices() override { return this; }

  // ---- What the layout asks.
  HtmlForm* FindForm(const SharedWideString& name, const ElementRecordStack& records, uint32_t position) override;
  HtmlForm* FormAtPosition(uint32_t position) override;
  InlineObject* BuildControl(HtmlForm* form, ElementStream& stream, uint32_t position, int32_t* setting) override;
  int32_t GetDefaultSetting(int32_t key) override;
  void SortControls(SegmentedTypedArray<ShapeArea, true>* areas) override;

  // ---- What forms and controls ask.
  DrawingSurface* Surface();
  UIContainer* ParentContainer();
  ViewEnvironment* Environment();
  TimerTable* Timers();
  DocumentSource* Source() const { return source_; }
  FormLog* Log() const { return formLog_; }
  // Runs a control's event script with the control as "this".
  void RunControlScript(FormControl* control, const SharedWideString& script, Point point);
  // Runs a form's own script; its result as text. False when it did not
  // run.
  bool RunFormScript(HtmlForm* form, const SharedWideString& script, SharedWideString* result);
  // Submits the form; false when nothing was sent.
  bool SubmitForm(HtmlForm* form);

  uint32_t FormCount() const { return forms_.Count(); }
  uint32_t PendingCount() const { return pending_.Count(); }
  HtmlForm* FormAt(uint32_t i) const { return forms_.At(i)->form; }
  HtmlForm* FindFormByName(const SharedWideString& name) const;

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
  // Hands a new form the saved values of its name.
  void AttachSavedState(HtmlForm* form);
  void ClearPending();

  DocumentView* view_;
  SegmentedTypedArray<FormItem, false> forms_;
  SegmentedTypedArray<PendingState*, false> pending_;  // each owned
  int32_t created_ = 0;
  FormLog* formLog_ = nullptr;
  DocumentSource* source_ = nullptr;
  FormsScriptObject script_{this};
};

// Installs the collection's maker as the views' form store.
void InstallFormServices();
