// FormCollection: finding and making the forms of a page, handing the
// layout their controls, and detaching them when the view leaves a
// layout.
#include "elements/forms/form_collection.h"

#include <new>

#include "browser/host/form_log.h"
#include "browser/host/view_application.h"
#include "browser/host/view_environment.h"
#include "browser/view/browser_view.h"
#include "browser/view/document_view.h"
#include "elements/controls/form_control.h"
#include "elements/forms/html_form.h"
#include "elements/log/failed_save.h"
#include "foundation/containers/sorting.h"
#include "foundation/language/string_ids.h"
#include "index/tables/index_entry_ref.h"
#include "foundation/streams/string_pool.h"
#include "layout/shapes/shape_area.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/markup/element_record_stack.h"
#include "layout/markup/keyword_tables.h"
#include "storage/documents/document_host.h"

FormCollection::FormCollection(DocumentView* view) : view_(view) {
  forms_.InitWithShift(2, 0, 0);
  pending_.InitWithShift(2, 0, 0);
}

FormCollection::~FormCollection() {
  DetachForms(0);
  ClearPending();
  forms_.Free();
  pending_.Free();
}

int32_t FormCollection::DocumentLocationKind() { return view_ != nullptr ? view_->LocationKind() : 0; }

void FormCollection::ClearPending() {
  for (uint32_t i = 0; i < pending_.Count(); ++i) delete *pending_.At(i);
  pending_.count = 0;
}

void FormCollection::DetachForms(int32_t owner) {
  uint32_t kept = 0;
  for (uint32_t i = 0; i < forms_.Count(); ++i) {
    FormItem item = *forms_.At(i);
    const bool destroy = owner == 0 || (item.form->Owner() == owner && !item.form->IsPersistent());
    if (destroy) {
      delete item.form;
      continue;
    }
    if (item.form->Owner() == owner) item.form->DetachFromPage();
    *forms_.At(kept++) = item;
  }
  while (forms_.Count() > kept) forms_.count--;
  if (owner == 0) {
    ReleaseIndex();
    source_ = nullptr;
  }
}

void FormCollection::SetScriptStore(DocumentSource* source) {
  if (source != source_) ReleaseIndex();
  source_ = source;
}

// The saved values of a document: a count, then one blob per form. Every
// count and length is checked against the bytes left before anything is
// made for it; a damaged stream leaves no pending state.
bool FormCollection::LoadState(ByteStream* stream) {
  ClearPending();
  uint32_t count = 0;
  if (!stream->ReadU32BE(&count, 1)) return false;
  // Each blob takes at least its length word.
  if (count > stream->Remaining() / 4) {
    stream->ok = false;
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    PendingState* item = new (std::nothrow) PendingState();
    if (item == nullptr || !stream->ReadBlob(item->state)) {
      delete item;
      ClearPending();
      return false;
    }
    StringPool pool(&item->state);
    const bool named = pool.ReadString(&item->name);
    item->state.readPos = 0;
    item->state.ok = true;
    if (!named || pending_.Append(item) < 0) {
      delete item;
      ClearPending();
      return false;
    }
  }
  return true;
}

// Only persistent forms with changed values are saved; the states no form
// claimed are written back unchanged. Without forms nothing is written
// and the answer is false, so that the values saved before stay.
bool FormCollection::SaveState(ByteStream* stream, bool final) {
  if (forms_.Count() == 0) return false;
  uint32_t count = pending_.Count();
  for (uint32_t i = 0; i < forms_.Count(); ++i) {
    HtmlForm* form = forms_.At(i)->form;
    if (form->Name().length != 0 && form->IsPersistent() && form->HasChanges()) ++count;
  }
  stream->WriteU32BE(&count, 1);
  for (uint32_t i = 0; i < forms_.Count(); ++i) {
    HtmlForm* form = forms_.At(i)->form;
    if (form->Name().length != 0 && form->IsPersistent() && form->HasChanges()) form->SaveState(stream, true);
  }
  for (uint32_t i = 0; i < pending_.Count(); ++i) stream->WriteBlob((*pending_.At(i))->state);
  if (final) {
    for (uint32_t i = 0; i < forms_.Count(); ++i) delete forms_.At(i)->form;
    forms_.count = 0;
    ClearPending();
  }
  return stream->ok;
}

void FormCollection::AttachSavedState(HtmlForm* form) {
  for (uint32_t i = 0; i < pending_.Count(); ++i) {
    PendingState* item = *pending_.At(i);
    if (item->name.length != form->Name().length ||
        (item->name.length != 0 && item->name.CompareTo(form->Name()) != 0))
      continue;
    item->state.readPos = 0;
    item->state.ok = true;
    form->LoadState(&item->state);
    delete item;
    // The later ones move down one place.
    for (uint32_t j = i + 1; j < pending_.Count(); ++j) *pending_.At(j - 1) = *pending_.At(j);
    pending_.count--;
    return;
  }
}

HtmlForm* FormCollection::FindFormByName(const SharedWideString& name) const {
  for (uint32_t i = 0; i < forms_.Count(); ++i) {
    HtmlForm* form = forms_.At(i)->form;
    if (form->Name().length == name.length && form->Name().CompareTo(name) == 0) return form;
  }
  return nullptr;
}

HtmlForm* FormCollection::FindNamelessForm(uint32_t formPosition) const {
  for (uint32_t i = 0; i < forms_.Count(); ++i) {
    HtmlForm* form = forms_.At(i)->form;
    if (form->Name().length == 0 && form->TextStart() == formPosition && form->TextEnd() == formPosition) return form;
  }
  return nullptr;
}

// A named form is one form wherever its name appears; a FORM without a
// name is a form of its own, found again only by its tag's position.
HtmlForm* FormCollection::FindForm(const SharedWideString& name, const ElementRecordStack& records,
                                   uint32_t /*position*/) {
  const int32_t owner = view_ != nullptr ? view_->GetEmbedding() : -1;
  const uint32_t record = records.FindTag(kMarkupForm);
  if (record == ElementRecordStack::kNoRecord) return nullptr;
  const uint32_t formPosition = records.Position(record);
  HtmlForm* known = name.length != 0 ? FindFormByName(name) : FindNamelessForm(formPosition);
  if (known != nullptr) {
    known->ClaimOwner(owner);
    return known;
  }
  HtmlForm* form = new (std::nothrow) HtmlForm(this, owner);
  if (form == nullptr) return nullptr;
  if (!form->InitFromRecord(name, records, record, formPosition)) {
    delete form;
    return nullptr;
  }
  return AddForm(form);
}

HtmlForm* FormCollection::AddForm(HtmlForm* form) {
  FormItem item;
  item.form = form;
  item.number = created_;
  if (forms_.Append(item) < 0) {
    delete form;
    return nullptr;
  }
  ++created_;
  AttachSavedState(form);
  return form;
}

// A control outside a FORM element belongs to the form the book's index
// gives its text range: a known form whose range holds the position, else
// the form the entry keyed by the position (in decimal) links to.
HtmlForm* FormCollection::FormAtPosition(uint32_t position) {
  if (Index() == nullptr) return nullptr;
  const int32_t owner = view_ != nullptr ? view_->GetEmbedding() : -1;
  for (uint32_t i = 0; i < forms_.Count(); ++i) {
    HtmlForm* form = forms_.At(i)->form;
    if (form->TextStart() <= position && position < form->TextEnd()) {
      form->ClaimOwner(owner);
      return form;
    }
  }
  SharedWideString key;
  IndexEntryRef entry;
  if (!key.AppendInt(static_cast<int32_t>(position & 0x7FFFFFFFu)) || !FindIndexKey(key, &entry)) return nullptr;
  HtmlForm* form = FormFromIndex(entry, true);
  if (form != nullptr) form->ClaimOwner(owner);
  return form;
}

InlineObject* FormCollection::BuildControl(HtmlForm* form, ElementStream& stream, uint32_t position,
                                           int32_t* /*setting*/) {
  DrawingSurface* surface = Surface();
  const FontSpec font = surface != nullptr ? surface->GetFont() : FontSpec{};
  return form != nullptr ? form->BuildControl(stream, position, font) : nullptr;
}

InlineObject* FormCollection::MeasureControl(HtmlForm* form, ElementStream& stream, uint32_t position,
                                             int32_t* /*setting*/) {
  DrawingSurface* surface = Surface();
  const FontSpec font = surface != nullptr ? surface->GetFont() : FontSpec{};
  return form != nullptr ? form->BuildControl(stream, position, font, true) : nullptr;
}

InlineObject* FormCollection::ControlForShownPage(InlineObject* object) {
  FormControl* control = dynamic_cast<FormControl*>(object);
  if (control == nullptr || control->Form() == nullptr) return nullptr;
  return control->Form()->TakeMeasuredControl(control);
}

namespace {

struct FocusKey {
  int32_t first;
  int32_t second;
  uint32_t index;
};

int CompareFocusKeys(const void* a, const void* b, void*) {
  const FocusKey& x = *static_cast<const FocusKey*>(a);
  const FocusKey& y = *static_cast<const FocusKey*>(b);
  if (x.first != y.first) return x.first < y.first ? -1 : 1;
  if (x.second != y.second) return x.second < y.second ? -1 : 1;
  return x.index < y.index ? -1 : x.index > y.index ? 1 : 0;
}

}  // namespace

// Focus order: each area keeps (0, its place) unless its control is
// focusable, which puts controls with a tab index first, grouped by form
// in text order and by tab index inside a form. The areas move only when
// the order changed.
void FormCollection::SortControls(SegmentedTypedArray<ShapeArea, true>* areas) {
  const uint32_t n = areas->Count();
  if (n < 2) return;
  FocusKey* keys = static_cast<FocusKey*>(DeviceAlloc(sizeof(FocusKey) * n));
  if (keys == nullptr) return;
  for (uint32_t i = 0; i < n; ++i) {
    keys[i] = FocusKey{0, static_cast<int32_t>(i), i};
    FormControl* control = dynamic_cast<FormControl*>(areas->At(i)->control.Get());
    if (control != nullptr) control->GetFocusKeys(&keys[i].first, &keys[i].second);
  }
  bool moved = false;
  if (QuickSort(keys, n, sizeof(FocusKey), CompareFocusKeys, nullptr)) {
    for (uint32_t i = 0; i < n && !moved; ++i) moved = keys[i].index != i;
  }
  ShapeArea* sorted = moved ? new (std::nothrow) ShapeArea[n] : nullptr;
  if (sorted != nullptr) {
    for (uint32_t i = 0; i < n; ++i) sorted[i].MoveFrom(*areas->At(keys[i].index));
    for (uint32_t i = 0; i < n; ++i) areas->At(i)->MoveFrom(sorted[i]);
    delete[] sorted;
  }
  DeviceFree(keys);
}

int32_t FormCollection::GetDefaultSetting(int32_t key) {
  ViewEnvironment* environment = Environment();
  return environment != nullptr ? environment->GetDefaultSetting(key) : 0;
}

DrawingSurface* FormCollection::Surface() { return view_ != nullptr ? view_->Surface() : nullptr; }

UIContainer* FormCollection::ParentContainer() { return view_ != nullptr ? view_->GetTextControl() : nullptr; }

ViewEnvironment* FormCollection::Environment() { return view_ != nullptr ? view_->GetEnvironment() : nullptr; }

TimerTable* FormCollection::Timers() {
  BrowserView* browser = dynamic_cast<BrowserView*>(view_);
  return browser != nullptr ? browser->GetTimerTable() : nullptr;
}

void FormCollection::RunControlScript(FormControl* control, const SharedWideString& script, Point point) {
  if (view_ == nullptr) return;
  view_->DispatchWidgetEvent(control->ScriptPart(), script, point, nullptr);
}

bool FormCollection::RunFormScript(HtmlForm* form, const SharedWideString& script, SharedWideString* result) {
  return view_ != nullptr && view_->DispatchWidgetEvent(form->ScriptPart(), script, Point{0, 0}, result);
}

namespace {

// An action the view cannot open itself waits for the desktop: every
// address of the "http:" scheme.
bool IsQueuedAction(const SharedWideString& action) {
  return action.length >= 5 && action.Compare(u"http:", 5, true) == 0;
}

bool AppendEscaped(SharedWideString* out, const SharedWideString& text) {
  SharedWideString escaped;
  if (text.length != 0 && !escaped.FromChars(text.Chars(), text.length)) return false;
  return escaped.UrlEscape(true, true) && out->Append(escaped);
}

}  // namespace

FormControl* FormCollection::LiveControl(HtmlForm* form, uint32_t i) {
  FormControlEntry* entry = form->EntryAt(i);
  if (entry->control != nullptr) return entry->control;
  // An entry whose page never showed: the book's index may define it.
  SharedWideString name = entry->name;
  return ControlFromIndex(form, name, entry->key);
}

bool FormCollection::SubmitForm(HtmlForm* form) {
  if (view_ == nullptr) return false;
  if (IsQueuedAction(form->Action())) return QueueForm(form);
  SharedWideString query;
  uint32_t parameters = 0;
  for (uint32_t i = 0; i < form->EntryCount(); ++i) {
    FormControl* control = LiveControl(form, i);
    if (control == nullptr) return false;  // a control whose page never showed
    if (!control->IsSuccessful()) continue;
    SharedWideString value;
    if (!control->GetSubmitValue(form->Encoding(), &value)) return false;
    if ((parameters++ != 0 && !query.AppendChars(u"&", 1)) || !AppendEscaped(&query, form->EntryAt(i)->name) ||
        !query.AppendChars(u"=", 1) || !AppendEscaped(&query, value))
      return false;
  }
  SharedWideString url;
  if (form->Action().length != 0 && !url.FromChars(form->Action().Chars(), form->Action().length)) return false;
  if (parameters != 0) {
    bool hasQuery = false;
    for (uint32_t i = 0; i < url.length; ++i) hasQuery = hasQuery || url.Chars()[i] == u'?';
    if (!url.AppendChars(hasQuery ? u"&" : u"?", 1) || !url.Append(query)) return false;
  }
  return view_->OpenUrl(url, false);
}

bool FormCollection::QueueForm(HtmlForm* form) {
  if (formLog_ == nullptr) return false;
  FormRecordWriter* writer = formLog_->BeginFormRecord(form->Action(), static_cast<uint8_t>(form->Method()),
                                                       static_cast<uint8_t>(form->Encoding()));
  if (writer == nullptr) return false;
  bool ok = true;
  for (uint32_t i = 0; ok && i < form->EntryCount(); ++i) {
    FormControl* control = LiveControl(form, i);
    if (control == nullptr) {
      ok = false;  // a control whose page never showed
      break;
    }
    if (!control->IsSuccessful()) continue;
    SharedWideString value;
    ok = control->GetSubmitValue(form->Encoding(), &value) &&
         formLog_->AppendField(writer, form->EntryAt(i)->name, value);
  }
  if (ok) formLog_->EndFormRecord(writer);
  // Only a submission that is in the log file is announced; a whole one
  // that could not be written there (a full disk) is said to be lost.
  ViewApplication* application = view_->GetApplication();
  const bool kept = formLog_->Close(writer);
  if (ok && !kept) ShowFailedSave(application);
  if (!kept || !ok) return false;
  if (application != nullptr)
    application->ShowMessage(kStringInformation, kStringFormQueued, kMessageInformation);
  return true;
}

namespace {

ViewFormCollection* MakeForms(DocumentView* view) { return new (std::nothrow) FormCollection(view); }

}  // namespace

void InstallFormServices() {
  PageServiceFactory factory;
  factory.makeForms = MakeForms;
  InstallPageServiceFactory(factory);
}
