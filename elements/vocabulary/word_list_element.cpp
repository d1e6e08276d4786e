// The vocabulary list's own operations: its caption by language, adding
// (a word without a dictionary looked up first), typing, deleting and
// marking words, each change saved at once, and opening a word's entry in
// its dictionary.
#include "elements/vocabulary/word_list_element.h"

#include <new>

#include "browser/addresses/location.h"
#include "browser/host/view_application.h"
#include "browser/loader/document_loader.h"
#include "browser/view/script_request.h"
#include "elements/log/failed_save.h"
#include "foundation/addresses/url.h"
#include "foundation/language/language_tag.h"
#include "foundation/language/string_ids.h"
#include "index/database/database.h"
#include "index/database/object_table.h"
#include "index/dbscript/database_record_set.h"
#include "index/dbscript/word_list_table.h"
#include "index/tables/index_entry_reader.h"
#include "index/tables/index_table.h"
#include "index/templates/entry_formatter.h"

namespace {

constexpr int32_t kMessageQuestion = 3;
// A dictionary address without a "$" part opens its default index.
constexpr char16_t kDefaultTable[] = u"$special_table=default";
// The tag whose first value is an entry's position in the book's text.
constexpr uint32_t kTextPositionTag = 1;

SharedWideString Wide(const char16_t* text) {
  uint32_t n = 0;
  while (text[n] != 0) ++n;
  SharedWideString out;
  out.FromChars(text, n);
  return out;
}

// The two characters from the fourth on ("wl_en" gives "en"); false when
// the name is shorter than five characters.
bool LanguageOfTableName(const SharedWideString& name, SharedWideString* code) {
  code->Clear();
  if (name.length < 5) return false;
  code->AssignSubstring(name, 3, 2);
  return true;
}

bool Equals(const SharedWideString& text, const char16_t* literal) {
  return text.CompareTo(Wide(literal)) == 0;
}

}  // namespace

WordListElement::WordListElement(DocumentView* view, ViewApplication* application, DrawingSurface* surface)
    : VocabularyList(view, application, surface) {}

WordListElement::~WordListElement() = default;

DatabaseRecordSet* WordListElement::Records() const { return dynamic_cast<DatabaseRecordSet*>(source_); }

ObjectTable* WordListElement::Table() const {
  DatabaseRecordSet* records = Records();
  return records != nullptr ? records->GetTable() : nullptr;
}

int32_t WordListElement::Column(const char16_t* name) const {
  ObjectTable* table = Table();
  return table != nullptr ? table->FindColumn(Wide(name)) : -1;
}

bool WordListElement::SaveDatabase() {
  DatabaseRecordSet* records = Records();
  Database* database = records != nullptr ? records->GetDatabase() : nullptr;
  if (database == nullptr || database->Path() == nullptr || IsDatabaseReadOnly(database)) return true;
  if (!database->Save()) return true;  // Save answers true on failure
  ++failedSaves_;
  return false;
}

// ---- Caption

bool WordListElement::GetLanguageCode(SharedWideString* code, bool* hasOther) const {
  code->Clear();
  *hasOther = false;
  if (source_ == nullptr) return false;
  SharedWideString name, next;
  if (!source_->GetSourceName(&name, false)) return false;
  *hasOther = source_->GetSourceName(&next, true);
  if (!LanguageOfTableName(name, code)) code->Assign(name);
  return name.length >= 5;
}

void WordListElement::UpdateCaption() {
  uint32_t id = kStringMyVocabularyList;
  SharedWideString code;
  bool hasOther = false;
  const bool coded = GetLanguageCode(&code, &hasOther);
  if (coded && hasOther) {
    if (Equals(code, u"en")) id = kStringMyEnglishVocabularyList;
    else if (Equals(code, u"es")) id = kStringMySpanishVocabularyList;
    else if (Equals(code, u"ja")) id = kStringMyJapaneseVocabularyList;
  }
  LoadText(id, &caption_);
  if (id == kStringMyVocabularyList && hasOther && !code.IsEmpty()) {
    caption_.AppendChars(u" (", 2);
    caption_.Append(code);
    caption_.AppendChars(u")", 1);
  }
}

// ---- Finding and adding rows

int32_t WordListElement::FindRow(const SharedWideString& text) const {
  ObjectTable* table = Table();
  const int32_t orth = Column(u"orth");
  if (table == nullptr || orth < 0 || !table->IsTextColumn(orth)) return -1;
  for (int32_t row = table->FirstRow(); row >= 0; row = table->NextRow(row)) {
    const SharedWideString* value = table->GetText(row, orth);
    if (value != nullptr && value->CompareTo(text) == 0) return row;
  }
  return -1;
}

RecordPosition WordListElement::FillRowFromRecords(const ViewLinkRequest& request, RecordSource* records) {
  DatabaseRecordSet* set = dynamic_cast<DatabaseRecordSet*>(records);
  ObjectTable* table = set != nullptr ? set->GetTable() : nullptr;
  const int32_t orth = table != nullptr ? table->FindColumn(Wide(u"orth")) : -1;
  if (orth >= 0 && table->IsTextColumn(orth)) {
    for (int32_t row = table->FirstRow(); row >= 0; row = table->NextRow(row)) {
      const SharedWideString* value = table->GetText(row, orth);
      if (value != nullptr && value->CompareTo(request.target) == 0) return RecordPosition::Of(row);
    }
  }
  return RecordPosition::Of(RecordPosition::kPastEnd);
}

int32_t WordListElement::FindWord(const ViewLinkRequest& request) { return FindRow(request.target); }

int32_t WordListElement::AppendRow(const ViewLinkRequest& request) {
  ObjectTable* table = Table();
  if (table == nullptr || request.target.IsEmpty()) return -1;
  const int32_t row = table->AppendEmptyRow();
  if (row < 0) return -1;
  auto setText = [&](const char16_t* name, const SharedWideString& text) {
    const int32_t column = Column(name);
    if (column >= 0 && table->IsTextColumn(column) && !text.IsEmpty()) table->SetText(row, column, text);
  };
  auto setNumber = [&](const char16_t* name, uint32_t value) {
    const int32_t column = Column(name);
    if (column >= 0 && table->IsNumericColumn(column)) table->SetNumber(row, column, value);
  };
  setText(u"orth", request.target);
  setText(u"dict", request.url);
  setNumber(u"icon", 0);
  if (request.title.CompareTo(request.target) != 0) setText(u"formatted", request.title);
  if (request.entry != -1 && request.entry != -2) setNumber(u"ent", static_cast<uint32_t>(request.entry));
  setText(u"shortid", request.fourth);
  if (!SaveDatabase()) {
    // Not in the file (a full disk): the row goes, and the user is told in
    // the database's own words instead of hearing that the word was added.
    table->DeleteRow(row);
    ShowFailedSave(application_);
    return -1;
  }
  return row;
}

int32_t WordListElement::FillRow(const ViewLinkRequest& request) { return AppendRow(request); }

void WordListElement::SetLinkRequest(const ViewLinkRequest& request) {
  pending_ = request;
  // Added once the page is on screen.
  if (application_ != nullptr) application_->PostCommand(92);
}

void WordListElement::AddWord() {
  ViewLinkRequest word = pending_;
  pending_ = ViewLinkRequest();
  if (word.target.IsEmpty() || Table() == nullptr) return;
  const SharedWideString& shown = word.title.IsEmpty() ? word.target : word.title;
  bool yes = false;
  if (application_ != nullptr) {
    if (!word.url.IsEmpty()) {
      yes = application_->ShowFormattedMessage(static_cast<int32_t>(kStringVocabularyList), kStringAddWordQuestion,
                                               kMessageQuestion, &shown, 1);
    } else {
      // A word without a dictionary is looked up first: found in a
      // dictionary, its entry (or the matches) shows and nothing is added
      // now; found nowhere, the user may add it anyway.
      if (application_->LookUpForWordList(word.target, ListLanguage()) > 0) return;
      yes = application_->ShowFormattedMessage(kStringWordNotFound, kStringWordNotFoundAddAnyway, kMessageQuestion,
                                               &word.target, 1);
    }
  }
  if (!yes) return;
  const int32_t row = AppendRow(word);
  if (row < 0) return;
  // A read-only list keeps the word for this visit only (its file is not
  // written): the user is told the list is read-only, not that the word was
  // added to it.
  DatabaseRecordSet* records = Records();
  const bool readOnly = records != nullptr && IsDatabaseReadOnly(records->GetDatabase());
  SetStatusById(static_cast<int32_t>(readOnly ? kStringWordListReadOnly : kStringWordAdded));
  RefreshAt(RecordPosition::Of(row));
}

uint32_t WordListElement::ListLanguage() const {
  SharedWideString code;
  bool hasOther = false;
  if (!GetLanguageCode(&code, &hasOther)) return 0;
  return LanguageTagToLcid(code.Chars(), code.length);
}

uint32_t WordListElement::InputMode() const {
  SharedWideString code;
  bool hasOther = false;
  if (!GetLanguageCode(&code, &hasOther)) return 0;
  return Equals(code, u"ja") ? kJapaneseInputMode : kOtherInputMode;
}

bool WordListElement::InLookupMode() const {
  DocumentView* current = application_ != nullptr ? application_->GetDocumentView() : nullptr;
  if (current == nullptr) current = view_;
  return current != nullptr && current->GetLocation().url.commandKind == kCommandLibrary;
}

void WordListElement::AskTypedWord() {
  if (application_ == nullptr) return;
  SharedWideString text;
  if (!application_->AskText(kTypedWordDialog, &text, InputMode())) return;
  AddTypedWord(text);
}

void WordListElement::AddTypedWord(const SharedWideString& text) {
  if (text.IsEmpty()) return;
  const int32_t row = FindRow(text);
  const int32_t formatted = Column(u"formatted");
  ObjectTable* table = Table();
  if (row >= 0 && (formatted < 0 || table->IsNull(row, formatted))) {
    SetStatusById(static_cast<int32_t>(kStringWordAlreadyInList));
    RefreshAt(RecordPosition::Of(row));
    return;
  }
  pending_ = ViewLinkRequest();
  pending_.target = text;
  AddWord();
}

// ---- Deleting and marking

void WordListElement::ShownWord(int32_t row, SharedWideString* word) const {
  word->Clear();
  ObjectTable* table = Table();
  if (table == nullptr) return;
  const int32_t formatted = Column(u"formatted");
  if (formatted >= 0 && table->IsTextColumn(formatted) && !table->IsNull(row, formatted)) {
    if (const SharedWideString* text = table->GetText(row, formatted)) word->Assign(*text);
  }
  if (!word->IsEmpty()) return;
  const int32_t orth = Column(u"orth");
  if (orth >= 0 && table->IsTextColumn(orth)) {
    if (const SharedWideString* text = table->GetText(row, orth)) word->Assign(*text);
  }
}

void WordListElement::DeleteWord(const RecordPosition& position) {
  RecordPosition at;
  ObjectTable* table = Table();
  if (table == nullptr || !ResolveRow(position, &at) || !table->IsPresent(at.ordinal)) return;
  const int32_t row = at.ordinal;
  SharedWideString word;
  ShownWord(row, &word);
  if (application_ == nullptr || !application_->ShowFormattedMessage(static_cast<int32_t>(kStringVocabularyList),
                                                                     kStringDeleteWordQuestion, kMessageQuestion, &word,
                                                                     1)) {
    return;
  }
  // The first visible row moves off the deleted one: to the next row, or
  // to the previous one at the end of the table.
  RecordPosition top = list_ != nullptr ? list_->TopPosition() : RecordPosition::Of(RecordPosition::kPastEnd);
  const bool topDeleted = !top.pastEnd && !top.beforeStart && top.ordinal == row;
  RecordPosition newTop = top;
  if (topDeleted && source_ != nullptr) {
    newTop = source_->Next(at);
    if (newTop.pastEnd) newTop = source_->Previous(at);
  }
  if (list_ != nullptr) list_->PrepareRemoval();  // the selection moves up when no row follows it
  table->DeleteRow(row);
  SaveDatabase();
  // The list stays where it was: only its top moves off the deleted row.
  if (topDeleted && list_ != nullptr) list_->MoveTopTo(newTop);
  SetStatusById(static_cast<int32_t>(kStringWordDeleted));
  RefreshAt(RecordPosition::Of(RecordPosition::kPastEnd));
}

void WordListElement::SetMark(const RecordPosition& position, int32_t mark) {
  RecordPosition at;
  ObjectTable* table = Table();
  const int32_t icon = Column(u"icon");
  if (table == nullptr || icon < 0 || !table->IsNumericColumn(icon) || !ResolveRow(position, &at) ||
      !table->IsPresent(at.ordinal)) {
    return;
  }
  const int32_t row = at.ordinal;
  if (mark == kCycleMark) {
    const uint32_t current = table->IsNull(row, icon) ? 0 : table->GetNumber(row, icon);
    mark = current == 0 ? 1 : (current == 1 ? 2 : 0);
  }
  table->SetNumber(row, icon, static_cast<uint32_t>(mark));
  SaveDatabase();
  if (list_ != nullptr && arranged_ != 0) list_->Redraw(nullptr);
}

const SharedWideString* WordListElement::RowText(int32_t row, const char16_t* name) const {
  ObjectTable* table = Table();
  const int32_t column = Column(name);
  if (table == nullptr || column < 0 || !table->IsTextColumn(column) || table->IsNull(row, column)) return nullptr;
  return table->GetText(row, column);
}

void WordListElement::ShowNoDictionary() {
  if (application_ == nullptr) return;
  SharedWideString text;
  LoadText(kStringWordWithoutDictionary, &text);
  application_->ShowTimedMessage(text, kNoDictionaryMilliseconds);
}

bool WordListElement::FindRowEntry(int32_t row, IndexTable* index, IndexEntryRef* entry) const {
  ObjectTable* table = Table();
  const SharedWideString* headword = RowText(row, u"orth");
  if (table == nullptr || headword == nullptr || headword->IsEmpty()) return false;
  const SharedWideString* formatted = RowText(row, u"formatted");
  IndexTable* naming = index->OpenNamingTable();
  EntryFormatter* formatter = new (std::nothrow) EntryFormatter();
  if (formatter == nullptr) {
    if (naming != nullptr) naming->Release();
    return false;
  }
  formatter->Bind(index, naming);
  // An entry matches when its headword (and, for a row that has one, its
  // formatted text) equals the row's.
  auto matches = [&](const IndexEntryRef& ref) {
    SharedWideString text;
    if (!formatter->GetHeadWord(&text, ref) || text.CompareTo(*headword) != 0) return false;
    if (formatted == nullptr || formatted->IsEmpty()) return true;
    return formatter->FormatEntry(&text, ref, nullptr, 0) && text.CompareTo(*formatted) == 0;
  };
  bool found = false;
  const int32_t ent = Column(u"ent");
  if (ent >= 0 && table->IsNumericColumn(ent) && !table->IsNull(row, ent)) {
    // The number comes from the word-list file, not from the dictionary:
    // only a number inside the table is read.
    const uint32_t number = table->GetNumber(row, ent);
    if (number < index->GetTotalEntries()) {
      const IndexEntryRef ref = index->MakeEntryRef(static_cast<int32_t>(number));
      if (!ref.IsSentinel() && matches(ref)) {
        *entry = ref;
        found = true;
      }
    }
  }
  if (!found) {
    // The dictionary changed since the word was stored: its entries of
    // the headword are tried in order.
    IndexEntryRef ref;
    if (index->LookupKey(headword->Chars(), headword->length, &ref, false)) {
      do {
        if (matches(ref)) {
          *entry = ref;
          found = true;
          break;
        }
      } while (index->StepWithinEqualKeys(&ref, true) == 0);
    }
  }
  delete formatter;
  if (naming != nullptr) naming->Release();
  return found;
}

void WordListElement::OpenDictionaryEntry(const RecordPosition& position) {
  ObjectTable* table = Table();
  const int32_t dict = Column(u"dict");
  const int32_t orth = Column(u"orth");
  if (table == nullptr || dict < 0 || orth < 0 || !table->IsTextColumn(dict) || !table->IsTextColumn(orth)) return;
  RecordPosition at;
  if (!ResolveRow(position, &at) || !table->IsPresent(at.ordinal) || table->IsNull(at.ordinal, orth)) return;
  const int32_t row = at.ordinal;
  const SharedWideString* stored = RowText(row, u"dict");
  if (stored == nullptr || stored->IsEmpty()) {
    ShowNoDictionary();
    return;
  }
  SharedWideString address;
  address.Assign(*stored);
  if (!HasDollar(address) && !address.AppendChars(kDefaultTable, sizeof kDefaultTable / sizeof kDefaultTable[0] - 1)) {
    return;
  }
  DocumentLoader* loader = view_ != nullptr ? view_->GetLoader() : nullptr;
  if (loader == nullptr) return;
  // Opened quietly (both load flags cleared): a dictionary that is gone
  // is this page's message, not the loader's.
  DocumentStream* stream = loader->OpenStreamByAddress(address, nullptr);
  if (stream == nullptr || stream->GetStreamKind() != kIndexTableStreamKind) {
    if (stream != nullptr) stream->Release();
    ShowNoDictionary();
    return;
  }
  IndexTable* index = static_cast<IndexTable*>(stream);
  IndexEntryRef entry;
  bool found = FindRowEntry(row, index, &entry);
  uint32_t textPosition = 0;
  const int32_t entryNumber = found ? index->GetEntryNumber(entry) : -1;
  if (found) {
    // The entry the found one names (or itself) gives the place in the
    // dictionary's text.
    IndexEntryReader reader;
    IndexEntryRef linked = entry;
    uint32_t span = 0;
    uint32_t perItem = 0;
    found = false;
    if (reader.Init(index)) {
      reader.FollowEntryLink(&linked);  // leaves the reader on the entry reached
      found = reader.SeekTag(kTextPositionTag, &span, &perItem) == 0 && span != 0 &&
              reader.ReadValues(&textPosition, 1, false) == 0;
    }
  }
  const int32_t tableId = index->GetHeaderRecordNumber();
  index->Release();
  if (!found || entryNumber < 0) {
    ShowNoDictionary();
    return;
  }
  if (!address.AppendChars(u"##-pos", 6) || !address.AppendUnsigned(textPosition) ||
      !address.AppendChars(u"-tableid", 8) || !address.AppendInt(tableId) || !address.AppendChars(u"-entry", 6) ||
      !address.AppendInt(entryNumber)) {
    return;
  }
  if (view_ != nullptr) view_->OpenUrl(address, true);
}

// ---- The next language

void WordListElement::ShowNextLanguage() {
  if (view_ == nullptr || source_ == nullptr) return;
  SharedWideString name;
  if (!source_->GetSourceName(&name, true) && !source_->GetSourceName(&name, false)) return;
  SharedWideString code;
  if (!LanguageOfTableName(name, &code)) return;
  ScriptRequest request;
  request.methodAtom = kShowListRequest;
  request.objectAtom = kShowListClass;
  if (request.arguments.Add(code, 0) < 0) return;
  // The view replaces this page: nothing of it is touched after the call.
  view_->ReloadWithRequest(request);
}

// ---- Commands

bool WordListElement::HandleOwnCode(int32_t code) {
  if (code == kDeleteCode) {
    DeleteWord(RecordPosition::Of(RecordPosition::kPastEnd));
    return true;
  }
  if (code == kCycleCode) {
    SetMark(RecordPosition::Of(RecordPosition::kPastEnd), kCycleMark);
    return true;
  }
  return false;
}

void WordListElement::ExecuteCommand(int32_t command, intptr_t arg) {
  switch (static_cast<CommandId>(command)) {
    case CommandId::kAddWord:
      if (!InLookupMode()) AddWord();
      break;
    case CommandId::kAddTypedWord:
      if (!InLookupMode()) AskTypedWord();
      break;
    case CommandId::kMarkWord0:
    case CommandId::kMarkWord1:
    case CommandId::kMarkWord2:
      SetMark(RecordPosition::Of(RecordPosition::kPastEnd), command - ToInt(CommandId::kMarkWord0));
      break;
    case CommandId::kCycleWordMark:
      SetMark(RecordPosition::Of(RecordPosition::kPastEnd), kCycleMark);
      break;
    case CommandId::kDeleteWord:
      DeleteWord(RecordPosition::Of(RecordPosition::kPastEnd));
      break;
    case CommandId::kNextLanguage:
      ShowNextLanguage();
      break;
    default:
      VocabularyList::ExecuteCommand(command, arg);
      break;
  }
}
