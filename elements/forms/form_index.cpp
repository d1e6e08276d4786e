// FormCollection: forms and controls that the book's main index defines,
// for books that carry their forms as index data. A form entry is keyed by
// the form's name: tag 6 its text range, tag 11 triples (attribute kind,
// text position, length) of its texts, tag 7 pairs (flag kind, value). An
// entry keyed by a text position in decimal links (tag 21) to its form; an
// entry keyed "form.control" defines a control. Index data is untrusted:
// an empty name, a kind out of range or a position outside the book's text
// gives no form and no control.
#include <new>

#include "elements/controls/form_hidden_field.h"
#include "elements/forms/form_collection.h"
#include "elements/forms/html_form.h"
#include "index/books/index_requests.h"
#include "index/tables/index_entry_reader.h"
#include "index/tables/index_table.h"
#include "storage/documents/document.h"
#include "storage/sources/document_source.h"

namespace {

constexpr uint32_t kTagTextRange = 6;
constexpr uint32_t kTagFlags = 7;
constexpr uint32_t kTagAttributes = 11;
constexpr uint32_t kTagFormLink = 21;

constexpr uint32_t kAttributeAction = 0;
constexpr uint32_t kAttributeEncoding = 1;
constexpr uint32_t kAttributeMethod = 2;
constexpr uint32_t kAttributeSubmitScript = 8;
constexpr uint32_t kFlagAutoSubmit = 7;
constexpr uint32_t kFlagPersistent = 9;

// Keywords compare without regard to ASCII case.
bool IsWord(const SharedWideString& text, const char16_t* word) {
  uint32_t n = 0;
  while (word[n] != 0) ++n;
  if (text.length != n) return false;
  for (uint32_t i = 0; i < n; ++i) {
    WCHAR c = text.Chars()[i];
    if (c >= u'a' && c <= u'z') c = static_cast<WCHAR>(c - 32);
    if (c != word[i]) return false;
  }
  return true;
}

// As METHOD reads: "POST" is post, anything else get.
int32_t ParseMethod(const SharedWideString& text) {
  return IsWord(text, u"POST") ? kFormMethodPost : kFormMethodGet;
}

// As ENCTYPE reads: an unknown word counts as URL-encoded.
int32_t ParseEncoding(const SharedWideString& text) {
  if (IsWord(text, u"XML")) return kFormEncodingXml;
  if (IsWord(text, u"MULTIPART/FORM-DATA")) return kFormEncodingMultipart;
  return kFormEncodingUrl;
}

// Moves the reader to a tag that has values; false when it has none.
bool SeekValues(IndexEntryReader& reader, uint32_t tag) {
  uint32_t span = 0, perItem = 0;
  return reader.Rewind() == 0 && reader.SeekTag(tag, &span, &perItem) == 0 && span != 0;
}

// Reads the form entry's tags; false when a text cannot be read.
bool ReadFormDefinition(IndexTable* index, IndexEntryReader& reader, IndexFormDefinition* out) {
  if (SeekValues(reader, kTagTextRange)) {
    uint32_t range[2] = {};
    if (reader.ReadValues(range, 2, true) != 0) return false;
    out->textStart = range[0];
    out->textEnd = range[1];
  }
  if (SeekValues(reader, kTagAttributes)) {
    const uint32_t items = reader.CountItems();
    for (uint32_t i = 0; i < items; ++i) {
      uint32_t triple[3] = {};
      if (reader.ReadValues(triple, 3, true) != 0) break;
      SharedWideString text;
      if (triple[0] != kAttributeAction && triple[0] != kAttributeEncoding && triple[0] != kAttributeMethod &&
          triple[0] != kAttributeSubmitScript)
        continue;
      if (!index->ReadStoredText(triple[1], triple[2], &text)) return false;
      if (triple[0] == kAttributeAction) out->action = static_cast<SharedWideString&&>(text);
      if (triple[0] == kAttributeEncoding) out->encoding = ParseEncoding(text);
      if (triple[0] == kAttributeMethod) out->method = ParseMethod(text);
      if (triple[0] == kAttributeSubmitScript) out->submitScript = static_cast<SharedWideString&&>(text);
    }
  }
  if (SeekValues(reader, kTagFlags)) {
    const uint32_t items = reader.CountItems();
    for (uint32_t i = 0; i < items; ++i) {
      uint32_t pair[2] = {};
      if (reader.ReadValues(pair, 2, true) != 0) break;
      if (pair[0] == kFlagAutoSubmit) out->autoSubmit = pair[1] != 0;
      if (pair[0] == kFlagPersistent) out->persistent = pair[1] != 0;
    }
  }
  return true;
}

}  // namespace

IndexTable* FormCollection::Index() {
  if (!indexOpened_ && source_ != nullptr) {
    indexOpened_ = true;
    index_ = OpenIndexTableByNumber(source_, kDefaultIndexTableNumber);
  }
  return index_;
}

void FormCollection::ReleaseIndex() {
  if (index_ != nullptr) index_->Release();
  index_ = nullptr;
  indexOpened_ = false;
}

bool FormCollection::FindIndexKey(const SharedWideString& key, IndexEntryRef* entry) {
  IndexTable* index = Index();
  if (index == nullptr || key.length == 0 || !index->LookupKey(key.Chars(), key.length, entry, true)) return false;
  // The look-up answers the nearest entry when the key is missing.
  SharedWideString label;
  return !entry->IsSentinel() && index->GetLabel(*entry, &label) && label.length == key.length &&
         label.CompareTo(key) == 0;
}

bool FormCollection::InBookText(uint32_t position) {
  Document* document = source_ != nullptr ? source_->GetDocument() : nullptr;
  return document != nullptr && position <= document->GetTextLength();
}

HtmlForm* FormCollection::FormFromIndex(const IndexEntryRef& at, bool followLink) {
  IndexTable* index = Index();
  IndexEntryReader reader;
  if (index == nullptr || !reader.Init(index)) return nullptr;
  IndexEntryRef entry = at;
  if (followLink && !reader.FollowLink(&entry, kTagFormLink)) return nullptr;
  IndexFormDefinition definition;
  if (!index->GetLabel(entry, &definition.name) || definition.name.length == 0) return nullptr;
  if (HtmlForm* known = FindFormByName(definition.name); known != nullptr) return known;
  if (reader.Attach(entry) != 0 || !ReadFormDefinition(index, reader, &definition)) return nullptr;
  if (definition.textStart > definition.textEnd || !InBookText(definition.textEnd)) return nullptr;
  HtmlForm* form = new (std::nothrow) HtmlForm(this, -1);
  if (form == nullptr) return nullptr;
  if (!form->InitFromIndex(definition)) {
    delete form;
    return nullptr;
  }
  return AddForm(form);
}

HtmlForm* FormCollection::FormFromIndexKey(const SharedWideString& name, bool* keyExists) {
  IndexEntryRef entry;
  *keyExists = FindIndexKey(name, &entry);
  return *keyExists ? FormFromIndex(entry, false) : nullptr;
}

FormControl* FormCollection::ControlFromIndex(HtmlForm* form, const SharedWideString& name, int32_t key) {
  if (form == nullptr || form->Name().length == 0 || name.length == 0 || Index() == nullptr) return nullptr;
  SharedWideString indexKey;
  if (!indexKey.FromChars(form->Name().Chars(), form->Name().length) || !indexKey.AppendChars(u".", 1) ||
      !indexKey.Append(name))
    return nullptr;
  IndexEntryRef entry;
  if (!FindIndexKey(indexKey, &entry)) return nullptr;
  FormHiddenField* field = new (std::nothrow) FormHiddenField(source_, kControlHidden);
  if (field == nullptr) return nullptr;
  if (!field->LoadFromIndex(index_, entry) ||
      (field->IndexKey() != -1 && !InBookText(static_cast<uint32_t>(field->IndexKey())))) {
    field->Release();
    return nullptr;
  }
  SharedWideString ownName;
  if (!ownName.FromChars(name.Chars(), name.length) ||
      !form->RegisterControl(field, ownName, key != -1 ? key : field->IndexKey(), true)) {
    field->Release();
    return nullptr;
  }
  return field;  // the entry's reference
}
