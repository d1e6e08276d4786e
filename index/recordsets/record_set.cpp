// The index record set and its field objects (see record_set.h), and the
// query result's slot that makes a record set.
#include "index/recordsets/record_set.h"

#include "foundation/language/language_tag.h"
#include "index/tables/index_entry_reader.h"
#include "index/tables/index_table.h"
#include "index/templates/entry_formatter.h"
#include "platform/memory/allocator.h"
#include "script/builtins/builtin_arguments.h"
#include "script/values/atoms.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"
#include "storage/sources/document_source.h"

namespace {

// The naming table's tag of field items {value mode, table relative to the
// record base, tag}.
constexpr uint32_t kNamingItemTag = 11;
// Tag whose first value EntryText reads as the offset of the length-prefixed format text.
constexpr uint32_t kFormatTag = 5;
// Tag that LinkText reads in number mode when no field is given; its value becomes the number
// after "##-pos".
constexpr uint32_t kPositionTag = 1;
// Mode ReadField uses for every key-table field, whose value is an entry number in that key table;
// entry fields take their mode from the code's sub kind instead.
constexpr int32_t kValueModeNumber = 3;
constexpr int32_t kDescriptorNamingField = 2;

// Names that ResolveMember binds to the record set itself before trying fields, so a field named
// like one of these is reached only through Fields(name), not as a plain member.
bool IsRecordSetAtom(int32_t atom) {
  switch (atom) {
    case kAtom_language:
    case kAtom_gramgrp:
    case kAtom_orth:
    case kAtom_format:
    case kAtom_Formatted:
    case kAtom_MoveNext:
    case kAtom_MovePrevious:
    case kAtom_BOF:
    case kAtom_EOF:
    case kAtom_MoveFirst:
    case kAtom_anchor:
    case kAtom_url:
    case kAtom_FindFirst:
    case kAtom_FindNext:
    case kAtom_MoveRandom:
    case kAtom_Infl:
    case kAtom_Fields:
      return true;
    default:
      return false;
  }
}

// Stores the code and hands back the same status pointer, so a caller can set and return it in one
// statement.
int32_t* Fail(int32_t* status, int32_t code) {
  *status = code;
  return status;
}

// The null answer for absent values: whatever result held is released, then replaced by an object
// made with no native pointer.
int32_t* ResultNull(int32_t* status, ScriptValueStore* store, ScriptValueHandle* result) {
  store->Release(result);
  return store->NewObject(status, nullptr, result);
}

// The lengths must agree before Compare runs, so "or" or "orthx" never equal "orth"; the literal's
// length is counted up to its terminating zero.
bool IsText(const SharedWideString& s, const char16_t* literal) {
  uint32_t n = 0;
  while (literal[n] != 0) ++n;
  return s.length == n && s.Compare(literal, n, false) == 0;
}

// A property reads as "[Object RecordSetProperty]" when a value is wanted;
// read as an operand it stays a member reference (kScriptCannotGet), so
// that its anchor and url can follow it.
int32_t* PropertyValue(int32_t* status, ScriptValueStore* store, ScriptValueHandle* result, int32_t wantedType) {
  if (wantedType == kScriptTypeAny) return Fail(status, kScriptCannotGet);
  return ResultString(status, store, SharedWideString(u"[Object RecordSetProperty]"), result);
}

// The record set whose Formatted call is compiling a template, for the
// template compiler's field resolution.
RecordSet* gFormattingRecordSet = nullptr;

// Callback for the template compiler; it answers false outside a Formatted call, because
// gFormattingRecordSet is set only while one runs.
bool ResolveTemplateField(const WCHAR* name, uint32_t length, FieldDescriptor* out) {
  return gFormattingRecordSet != nullptr && gFormattingRecordSet->ResolveKeyField(name, length, out);
}

// A negative key table number is refused before the cast to unsigned; the label is that of entry
// `number` in the key table.
bool ReadTemplateKeyLabel(int32_t keyTable, uint32_t number, SharedWideString* out) {
  return gFormattingRecordSet != nullptr && keyTable >= 0 &&
         gFormattingRecordSet->KeyTableLabel(static_cast<uint32_t>(keyTable), number, out);
}

}  // namespace

// ---- RecordSet

RecordSet::RecordSet(IndexQueryResult* result, const QueryPosition& position)
    : result_(result), position_(position) {
  // Installs the template callbacks, which reach this object only through gFormattingRecordSet.
  InstallRecordSetFieldResolver();
  // The record set keeps a reference on the query result for its whole life; the destructor
  // releases it last.
  result_->AddRef();
  IndexTable* table = result_->Table();
  // Without a table, naming_ stays null and values_ unbound; ResolveField then fails, Formatted
  // answers nothing and Fields fails.
  if (table != nullptr) {
    naming_ = table->OpenNamingTable();
    values_.Bind(table);
  }
}

RecordSet::~RecordSet() {
  keyTables_.Destroy();
  keyNames_.Destroy();
  if (naming_ != nullptr) naming_->Release();
  result_->Release();
}

// The name is cleared first, so a caller that ignores the answer, such as ResolveField, sees an
// empty name when there is no table.
bool RecordSet::GetTableName(SharedWideString* name) const {
  name->Clear();
  IndexTable* table = result_->Table();
  return table != nullptr && !table->GetName(name);
}

// -1 when there is no record or table and the entry is -1 as well, -2 for any other entry in that
// state; otherwise the table numbers the entry.
int32_t RecordSet::GetEntryNumber() const {
  const IndexEntryRef& e = position_.entry;
  IndexTable* table = result_->Table();
  if (e.record == -1 || table == nullptr) return e.entry == -1 ? -1 : -2;
  return table->GetEntryNumber(e);
}

// Looks key up in the naming table, seeks its tag-11 items of three values each, and answers the
// low bytes of item[2] (tag) and item[0] (sub kind) from the first item whose table offset matches
// tableIdentifier; an empty span or another item width fails.
bool RecordSet::NamingItem(const SharedWideString& key, int32_t tableIdentifier, uint32_t* tag, uint32_t* subKind) {
  if (naming_ == nullptr || key.IsEmpty()) return false;
  IndexEntryRef ref;
  IndexEntryReader reader;
  uint32_t span = 0;
  uint32_t perItem = 0;
  if (!naming_->LookupKey(key.Chars(), key.length, &ref, false) || !reader.Init(naming_) ||
      reader.Attach(ref) != 0 || reader.SeekTag(kNamingItemTag, &span, &perItem) != 0 || span == 0 || perItem != 3)
    return false;
  uint32_t item[3];
  while (reader.ReadValues(item, 3, true) == 0) {
    // item[1] is relative to the naming table's record base and widened to 64 bits before adding;
    // e.g. item[1] 4 with base 10 matches table identifier 14.
    if (static_cast<int64_t>(item[1]) + naming_->GetRecordBase() == tableIdentifier) {
      *tag = item[2] & 0xFF;
      *subKind = item[0] & 0xFF;
      return true;
    }
  }
  return false;
}

// Answers the slot of a key table already opened under this name, or opens the stream
// "key_table=<name>" from the document source and appends it; the slot becomes the top byte of a
// field code.
int32_t RecordSet::FindKeyTable(const SharedWideString& name) {
  for (uint32_t i = 0; i < keyNames_.Count(); ++i) {
    const SharedWideString& known = keyNames_[i];
    if (known.length == name.length && known.CompareTo(name) == 0) return static_cast<int32_t>(i);
  }
  if (keyTables_.Count() >= 255) return -1;  // the number must fit the field code
  DocumentSource* source = result_->GetDocumentSource();
  if (source == nullptr) return -1;
  SharedWideString descriptor;
  static const char16_t kKeyTable[] = u"key_table=";
  DocumentStreamPtr stream;
  if (descriptor.AppendChars(kKeyTable, 10) && descriptor.Append(name))
    source->OpenStreamByName(&stream, descriptor.Chars(), descriptor.length);
  // Released on every path after the open attempt, whether or not a stream came back.
  source->Release();
  // A stream of another kind under that name is not taken as a key table, and no slot is used.
  if (!stream || stream->GetStreamKind() != kIndexTableStreamKind) return -1;
  const uint32_t n = keyTables_.Count();
  // Both arrays grow together so slot n names the same table in each; a failed reserve stores
  // nothing.
  if (!keyTables_.Reserve(n + 1) || !keyNames_.Reserve(n + 1)) return -1;
  keyTables_.At(n)->Assign(stream.Get());
  keyNames_.At(n)->Assign(name);
  return static_cast<int32_t>(n);
}

// Field code layout: tag in bits 0-7, sub kind in 8-15, source from bit 16, key-table slot in
// 24-31. The current table's own naming items win; only a name with none of them is tried as a key
// table.
bool RecordSet::ResolveField(const SharedWideString& name, uint32_t* code) {
  IndexTable* table = result_->Table();
  if (naming_ == nullptr || table == nullptr) return false;
  uint32_t tag = 0;
  uint32_t sub = 0;
  // Naming items record tables by header record number, so this table's own number selects its
  // items.
  if (NamingItem(name, table->GetHeaderRecordNumber(), &tag, &sub)) {
    *code = tag | sub << 8 | kFieldSourceEntry << 16;
    return true;
  }
  const int32_t key = FindKeyTable(name);
  if (key < 0) return false;
  SharedWideString tableName;
  GetTableName(&tableName);
  IndexTable* keyTable = static_cast<IndexTable*>(keyTables_[static_cast<uint32_t>(key)].Get());
  // The reverse lookup: this table's name in the naming table, matched against the key table's
  // header record number; e.g. tag 7, sub 2, slot 3 gives 0x03000207 plus the key-table source in
  // bits 16-23.
  if (!NamingItem(tableName, keyTable->GetHeaderRecordNumber(), &tag, &sub)) return false;
  *code = tag | sub << 8 | kFieldSourceKeyTable << 16 | static_cast<uint32_t>(key) << 24;
  return true;
}

// For the template compiler: only names that resolve to key-table fields succeed, so a name the
// current table's naming items also list fails even when a key table of that name opened.
bool RecordSet::ResolveKeyField(const WCHAR* name, uint32_t length, FieldDescriptor* out) {
  SharedWideString text;
  if (!text.FromChars(name, length)) return false;
  uint32_t code = 0;
  const int32_t key = FindKeyTable(text);
  if (key < 0 || !ResolveField(text, &code) || FieldSource(code) != kFieldSourceKeyTable) return false;
  *out = FieldDescriptor();
  out->tag = static_cast<int32_t>(FieldTag(code));
  out->valueMode = 0;
  out->type = static_cast<int32_t>(kFieldSourceKeyTable);
  out->topByte = key;
  return true;
}

// Answers 0 on success and 1 on failure; done tells that item lies past the field's values, which
// callers turn into null. A key-table field's value is an entry number that is then replaced by
// that entry's label in the key table.
int32_t RecordSet::ReadField(uint32_t code, const IndexEntryRef& entry, uint32_t item, SharedWideString* text,
                             uint32_t* number, bool* done) {
  text->Clear();
  *number = 0;
  *done = false;
  if (entry.record == -1 || result_->Table() == nullptr) return 1;
  uint32_t second = 0;
  const bool keyTable = FieldSource(code) == kFieldSourceKeyTable;
  const int32_t mode = keyTable ? kValueModeNumber : static_cast<int32_t>(FieldSubKind(code));
  // values_ is shared by every read, so the entry is set on each call rather than taken from the
  // current position.
  values_.SetEntry(entry);
  if (values_.GetValue(static_cast<int32_t>(FieldTag(code)), -1, mode, kDescriptorNamingField, 0, item, text,
                       number, &second, nullptr, done) != 0)
    return 1;
  if (*done || !keyTable) return 0;
  return KeyTableLabel(FieldKeyTable(code), *number, text) ? 0 : 1;
}

// Numbers above 0x7FFFFFFF are refused so the cast to a signed entry number cannot turn negative;
// a record of -1 from MakeEntryRef means the number lies outside the key table.
bool RecordSet::KeyTableLabel(uint32_t key, uint32_t number, SharedWideString* text) {
  text->Clear();
  if (key >= keyTables_.Count() || number > 0x7FFFFFFFu) return false;
  IndexTable* table = static_cast<IndexTable*>(keyTables_[key].Get());
  const IndexEntryRef ref = table->MakeEntryRef(static_cast<int32_t>(number));
  return ref.record != -1 && table->GetLabel(ref, text);
}

// Counts the items under the code's tag only; source, sub kind and key-table slot play no part.
uint32_t RecordSet::CountFieldValues(uint32_t code, const IndexEntryRef& entry) {
  return result_->CountTagItems(FieldTag(code), entry);
}

// Builds "##-pos<position>-tableid<header record>-entry<entry number>", adding "-sub<tag>" for a
// field and ".<item>" for a non-negative item, after the table's URL when url is set; e.g.
// position 120, header record 4, entry 37, tag 9, item 2 give "##-pos120-tableid4-entry37-sub9.2".
bool RecordSet::LinkText(const IndexEntryRef& entry, bool hasField, uint32_t code, int32_t item, bool url,
                         SharedWideString* out) {
  out->Clear();
  IndexTable* table = result_->Table();
  if (entry.record == -1 || table == nullptr) return false;
  SharedWideString text;
  uint32_t position = 0;
  bool done = false;
  if (hasField) {
    // A negative item reads the field's first value, yet the item suffix is still left out of the
    // link.
    if (ReadField(code, entry, item < 0 ? 0 : static_cast<uint32_t>(item), &text, &position, &done) != 0 || done)
      return false;
  } else {
    uint32_t second = 0;
    values_.SetEntry(entry);
    if (values_.GetValue(kPositionTag, -1, kValueModeNumber, kDescriptorNamingField, 0, 0, &text, &position, &second,
                         nullptr, &done) != 0 ||
        done)
      return false;
  }
  // GetTableUrl fills out first so the anchor is appended to the URL.
  if (url && !result_->GetTableUrl(out)) return false;
  static const char16_t kPos[] = u"##-pos";
  static const char16_t kTable[] = u"-tableid";
  static const char16_t kEntry[] = u"-entry";
  static const char16_t kSub[] = u"-sub";
  bool ok = out->AppendChars(kPos, 6) && out->AppendUnsigned(position) && out->AppendChars(kTable, 8) &&
            out->AppendInt(table->GetHeaderRecordNumber()) && out->AppendChars(kEntry, 6) &&
            out->AppendInt(table->GetEntryNumber(entry));
  if (ok && hasField) ok = out->AppendChars(kSub, 4) && out->AppendUnsigned(FieldTag(code));
  if (ok && item >= 0) ok = out->AppendChars(u".", 1) && out->AppendInt(item);
  return ok;
}

int32_t* RecordSet::ResolveMember(int32_t* status, const ScriptNameToken& name, ScriptMemberRef* ref, uint8_t) {
  *status = kScriptOk;
  if (name.IsIndex()) return Fail(status, kScriptMemberUnknown);
  // memberCode still holds the previous link of the chain, so anchor and url rebind only when they
  // follow a field member, as in rs.word.anchor.
  if (ref->memberCode == kFieldMember && (name.atom == kAtom_anchor || name.atom == kAtom_url)) {
    ref->memberCode = name.atom == kAtom_anchor ? kFieldAnchor : kFieldUrl;
    return status;
  }
  // Past this point a name must be read on the record set directly, not on one of its members.
  if (!ref->IsSelf()) return Fail(status, kScriptMemberUnknown);
  if (IsRecordSetAtom(name.atom)) {
    ref->owner = this;
    ref->memberCode = name.atom;
    return status;
  }
  uint32_t code = 0;
  if (!ResolveField(name.text, &code)) return Fail(status, kScriptMemberUnknown);
  ref->owner = this;
  ref->memberCode = kFieldMember;
  ref->subCode = static_cast<int32_t>(code);
  return status;
}

// Reads the field's first value at the current position: null past its values, the property
// placeholder for properties, text otherwise.
int32_t* RecordSet::FieldValue(int32_t* status, uint32_t code, ScriptValueStore* store, ScriptValueHandle* result,
                               int32_t wantedType) {
  const uint32_t sub = FieldSubKind(code);
  if (FieldSource(code) == kFieldSourceEntry && sub != 0 && !FieldIsProperty(code)) return status;  // no value
  SharedWideString text;
  uint32_t number = 0;
  bool done = false;
  if (ReadField(code, position_.entry, 0, &text, &number, &done) != 0)
    return Fail(status, kScriptUnhandledException);
  // No value for this entry reads as null rather than as an error.
  if (done) return ResultNull(status, store, result);
  if (FieldSource(code) == kFieldSourceEntry && FieldIsProperty(code)) return PropertyValue(status, store, result, wantedType);
  return ResultString(status, store, text, result);
}

// orth is the entry's label from the query result; format is the text whose offset tag 5 holds.
int32_t* RecordSet::EntryText(int32_t* status, int32_t atom, ScriptValueStore* store, ScriptValueHandle* result) {
  const IndexEntryRef& entry = position_.entry;
  IndexTable* table = result_->Table();
  if (entry.record == -1 || table == nullptr) return Fail(status, kScriptUnhandledException);
  SharedWideString text;
  if (atom == kAtom_orth) {
    if (!result_->GetEntryLabel(entry, &text)) return Fail(status, kScriptUnhandledException);
    return ResultString(status, store, text, result);
  }
  // format: the text that tag 5 refers to.
  IndexEntryReader reader;
  uint32_t span = 0;
  uint32_t perItem = 0;
  if (!reader.Init(table) || reader.Attach(entry) != 0) return Fail(status, kScriptUnhandledException);
  uint32_t at = 0;
  // A missing tag, an empty span or an unreadable offset means the entry has no format: null, not
  // an error.
  if (reader.SeekTag(kFormatTag, &span, &perItem) != 0 || span == 0 || reader.ReadValues(&at, 1, false) != 0)
    return ResultNull(status, store, result);
  if (!table->ReadLengthPrefixedText(at, &text)) return Fail(status, kScriptUnhandledException);
  // An empty format text also reads as null.
  if (text.IsEmpty()) return ResultNull(status, store, result);
  return ResultString(status, store, text, result);
}

int32_t* RecordSet::GetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                                   ScriptValueHandle* result, int32_t wantedType) {
  *status = kScriptOk;
  if (ref.IsSelf()) return ResultString(status, store, SharedWideString(u"[Object RecordSet]"), result);
  const uint32_t code = static_cast<uint32_t>(ref.subCode);
  switch (ref.memberCode) {
    case kFieldMember:
      return FieldValue(status, code, store, result, wantedType);
    case kFieldAnchor:
    case kFieldUrl: {
      // Links exist only for entry fields that are properties; item -1 gives a link with no item
      // suffix.
      if (FieldSource(code) != kFieldSourceEntry || !FieldIsProperty(code)) return Fail(status, kScriptMemberUnknown);
      SharedWideString link;
      if (!LinkText(position_.entry, true, code, -1, ref.memberCode == kFieldUrl, &link))
        return Fail(status, kScriptUnhandledException);
      return ResultString(status, store, link, result);
    }
    case kAtom_language: {
      // The table's own language, not the code page read as a locale.
      IndexTable* table = result_->Table();
      uint32_t length = 0;
      // The language is cut to 16 bits for the lookup; when no tag is found the answer is an empty
      // string, not null.
      const WCHAR* tag = table != nullptr ? LcidToLanguageTag(static_cast<uint16_t>(table->GetLanguage()), &length)
                                          : nullptr;
      SharedWideString text;
      if (tag != nullptr && length != 0 && !text.FromChars(tag, length)) return Fail(status, kScriptNoMemory);
      return ResultString(status, store, text, result);
    }
    case kAtom_orth:
    case kAtom_format:
      return EntryText(status, ref.memberCode, store, result);
    case kAtom_gramgrp:
      // gramgrp always reads as null.
      return ResultNull(status, store, result);
    case kAtom_BOF:
      return ResultBoolean(status, store, position_.entry == IndexEntryRef::BeforeStart(), result);
    case kAtom_EOF:
      return ResultBoolean(status, store, position_.entry == IndexEntryRef::PastEnd(), result);
    case kAtom_anchor:
    case kAtom_url: {
      SharedWideString link;
      // Without a field the position comes from tag 1 and the link has no -sub or item part.
      if (!LinkText(position_.entry, false, 0, -1, ref.memberCode == kAtom_url, &link))
        return Fail(status, kScriptUnhandledException);
      return ResultString(status, store, link, result);
    }
    default:
      return Fail(status, kScriptCannotGet);
  }
}

// The field keeps a handle on this record set, which its destructor releases; if the field cannot
// be allocated the handle is released here.
int32_t* RecordSet::MakeField(int32_t* status, uint32_t code, ScriptOperandStack* stack, ScriptValueHandle* result) {
  ScriptValueStore* store = CallStore(stack);
  ScriptValueHandle self = kScriptEmptyHandle;
  if (*store->NewObject(status, this, &self) != kScriptOk) return status;
  RecordSetField* field = DeviceNew<RecordSetField>(this, store, self, code, position_.entry);
  if (field == nullptr) {
    store->Release(&self);
    return Fail(status, kScriptInvalidType);
  }
  // Any failure to hand the field out is reported as kScriptInvalidType, whatever code
  // ResultFreshObject set.
  if (*ResultFreshObject(status, store, field, result) != kScriptOk) *status = kScriptInvalidType;
  return status;
}

// The first switch checks each method's argument count and rejects unknown members; the second
// runs the method against position_.
int32_t* RecordSet::Invoke(int32_t* status, const ScriptMemberRef& ref, uint32_t argumentCount,
                           ScriptOperandStack* stack, ScriptValueHandle* result) {
  *status = kScriptOk;
  const int32_t method = ref.memberCode;
  switch (method) {
    case kAtom_Formatted:
    case kAtom_MoveNext:
    case kAtom_MovePrevious:
    case kAtom_MoveFirst:
    case kAtom_MoveRandom:
      if (argumentCount != 0) return Fail(status, kScriptInvalidType);
      break;
    case kAtom_FindFirst:
    case kAtom_FindNext:
      if (argumentCount < 2) return Fail(status, kScriptInvalidType);
      break;
    case kAtom_Infl:
    case kAtom_Fields:
      if (argumentCount < 1) return Fail(status, kScriptInvalidType);
      break;
    default:
      return Fail(status, kScriptInvalidType);
  }
  QueryPosition& p = position_;
  switch (method) {
    case kAtom_Formatted: {
      // Without a naming table the call succeeds and leaves the result untouched.
      if (naming_ == nullptr) return status;
      if (p.entry.record == -1) return Fail(status, kScriptUnhandledException);
      EntryFormatter* formatter = DeviceNew<EntryFormatter>();
      if (formatter == nullptr) return Fail(status, kScriptNoMemory);
      formatter->Bind(result_->Table(), naming_);
      SharedWideString text;
      // The previous value is saved and restored around FormatEntry, so a nested Formatted on
      // another record set leaves the outer call's callbacks pointing at the right set.
      RecordSet* outer = gFormattingRecordSet;
      gFormattingRecordSet = this;
      const bool ok = formatter->FormatEntry(&text, p.entry, nullptr, 0);
      gFormattingRecordSet = outer;
      delete formatter;
      if (!ok) return Fail(status, kScriptUnhandledException);
      return ResultString(status, CallStore(stack), text, result);
    }
    case kAtom_MoveNext:
      // From before the start the first entry is fetched; past the end the position stays;
      // otherwise one step forward.
      if (p.entry == IndexEntryRef::BeforeStart()) result_->GetEntryAt(&p);
      else if (p.entry != IndexEntryRef::PastEnd()) result_->StepForward(&p);
      return status;
    case kAtom_MovePrevious:
      // From past the end the walk starts again with every node there
      // (however the end was reached), so that the step gives the last
      // entry; before the start stays before the start.
      if (p.entry == IndexEntryRef::PastEnd()) result_->ResolvePosition(-2, &p);
      if (p.entry != IndexEntryRef::BeforeStart()) result_->StepBackward(&p);
      return status;
    case kAtom_MoveFirst:
      result_->GetEntryAt(&p);
      return status;
    case kAtom_MoveRandom:
      result_->GetRandomEntry(&p);
      return status;
    case kAtom_FindFirst:
    case kAtom_FindNext: {
      SharedWideString field;
      SharedWideString text;
      if (*ArgumentToString(status, stack, argumentCount, 0, &field) != kScriptOk ||
          *ArgumentToString(status, stack, argumentCount, 1, &text) != kScriptOk)
        return status;
      // Only the orth field can be searched; the first argument names the field, the second is the
      // key text.
      if (!IsText(field, u"orth")) return Fail(status, kScriptNotImplemented);
      // FindKey gets the position to move, and whether this is a first or a further search; the
      // script gets only the found flag.
      const bool found = result_->FindKey(text, method == kAtom_FindFirst, &p);
      return ResultBoolean(status, CallStore(stack), found, result);
    }
    case kAtom_Infl: {
      // The current entry's head word in the named form; empty when no
      // rule of the entry's classes gives that form.
      SharedWideString form;
      if (*ArgumentToString(status, stack, argumentCount, 0, &form) != kScriptOk) return status;
      SharedWideString text;
      // A failed lookup is not reported: the text stays empty.
      result_->GetInflectedForm(form, p.entry, &text);
      return ResultString(status, CallStore(stack), text, result);
    }
    case kAtom_Fields: {
      if (naming_ == nullptr) return Fail(status, kScriptInvalidType);
      SharedWideString name;
      if (*ArgumentToString(status, stack, argumentCount, 0, &name) != kScriptOk) return status;
      uint32_t code = 0;
      // An unknown field name reads as null rather than failing the call.
      if (!ResolveField(name, &code)) return ResultNull(status, CallStore(stack), result);
      return MakeField(status, code, stack, result);
    }
    default:
      return Fail(status, kScriptInvalidType);
  }
}

// Deletes the record set when the store reports its release, so it must not be used after that
// event.
void RecordSet::NotifyStore(int32_t event, ScriptValueStore*) {
  if (event == kScriptStoreReleased) delete this;
}

// ---- RecordSetField

RecordSetField::RecordSetField(RecordSet* owner, ScriptValueStore* store, ScriptValueHandle ownerValue,
                               uint32_t code, const IndexEntryRef& entry)
    : owner_(owner), store_(store), ownerValue_(ownerValue), code_(code), entry_(entry) {}

// Releases the handle on the record set that MakeField took for this field.
RecordSetField::~RecordSetField() { store_->Release(&ownerValue_); }

int32_t* RecordSetField::ResolveMember(int32_t* status, const ScriptNameToken& name, ScriptMemberRef* ref, uint8_t) {
  *status = kScriptOk;
  // An index selects a value item, keeping the low 28 bits; Value is item 0 and Count is kCount.
  if (name.IsIndex() && ref->IsSelf()) {
    ref->owner = this;
    ref->memberCode = name.Index() & 0x0FFFFFFF;
    return status;
  }
  if (ref->IsSelf() && (name.atom == kAtom_Value || name.atom == kAtom_Count)) {
    ref->owner = this;
    ref->memberCode = name.atom == kAtom_Value ? 0 : kCount;
    return status;
  }
  // Only an item code below kAnchorBase takes anchor or url, so a code is never offset twice; e.g.
  // field[2].url becomes 2 + kUrlBase, and GetMemberValue subtracts it again.
  if (ref->memberCode >= 0 && ref->memberCode < kAnchorBase && !ref->IsSelf() &&
      (name.atom == kAtom_anchor || name.atom == kAtom_url)) {
    ref->memberCode += name.atom == kAtom_anchor ? kAnchorBase : kUrlBase;
    return status;
  }
  return Fail(status, kScriptMemberUnknown);
}

// A field has no methods.
int32_t* RecordSetField::Invoke(int32_t* status, const ScriptMemberRef&, uint32_t, ScriptOperandStack*,
                                ScriptValueHandle*) {
  return Fail(status, kScriptMemberUnknown);
}

int32_t* RecordSetField::GetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                                        ScriptValueHandle* result, int32_t wantedType) {
  *status = kScriptOk;
  if (ref.IsSelf()) return ResultString(status, store, SharedWideString(u"[Object RecordSetField]"), result);
  if (ref.memberCode == kCount)
    return ResultInteger(status, store, static_cast<int32_t>(owner_->CountFieldValues(code_, entry_)), result);
  const bool property = FieldSource(code_) == kFieldSourceEntry && FieldIsProperty(code_);
  // Codes from kUrlBase up are url links and those from kAnchorBase below it are anchors; the item
  // is recovered by subtracting the base.
  if (ref.memberCode >= kAnchorBase) {
    if (!property) return Fail(status, kScriptMemberUnknown);
    const bool url = ref.memberCode >= kUrlBase;
    const int32_t item = ref.memberCode - (url ? kUrlBase : kAnchorBase);
    SharedWideString link;
    if (!owner_->LinkText(entry_, true, code_, item, url, &link)) return Fail(status, kScriptUnhandledException);
    return ResultString(status, store, link, result);
  }
  // The same no-value rule as FieldValue: entry fields with a nonzero sub kind that are not
  // properties leave the result untouched.
  if (FieldSource(code_) == kFieldSourceEntry && FieldSubKind(code_) != 0 && !property) return status;
  SharedWideString text;
  uint32_t number = 0;
  bool done = false;
  // memberCode is the item number that ResolveMember took from the index, 0 for Value.
  if (owner_->ReadField(code_, entry_, static_cast<uint32_t>(ref.memberCode), &text, &number, &done) != 0)
    return Fail(status, kScriptUnhandledException);
  if (done) return ResultNull(status, store, result);
  if (property) return PropertyValue(status, store, result, wantedType);
  return ResultString(status, store, text, result);
}

void RecordSetField::NotifyStore(int32_t event, ScriptValueStore*) {
  if (event == kScriptStoreReleased) delete this;
}

// ---- The query result's slot

int32_t IndexQueryResult::CreateRecordSet(RecordPosition position, ScriptValueStore* store,
                                          ScriptValueHandle* value) {
  // Answers 0 on success and 1 on failure; the before-start position is built by hand, any other
  // ordinal is resolved by the query result.
  QueryPosition p;
  const int32_t ordinal = position.GetOrdinal();
  if (ordinal == RecordPosition::kBeforeStart) {
    InitPosition(&p);
    p.entry = IndexEntryRef::BeforeStart();
    p.entryNumber = -1;
  } else {
    ResolvePosition(ordinal, &p);
  }
  RecordSet* set = DeviceNew<RecordSet>(this, p);
  if (set == nullptr) return 1;
  int32_t status = kScriptOk;
  // Whatever value held before is released before the new object goes in.
  store->Release(value);
  if (*store->NewObject(&status, set, value) != kScriptOk) {
    // The store did not take the set, so it is deleted here.
    delete set;
    return 1;
  }
  return 0;
}

// Both callbacks go through gFormattingRecordSet, so the same pair serves every record set.
void InstallRecordSetFieldResolver() {
  RecordTemplate::SetFieldResolver(ResolveTemplateField);
  EntryValueReader::SetKeyTableLabelReader(ReadTemplateKeyLabel);
}
