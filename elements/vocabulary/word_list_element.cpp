// The vocabulary list's own operations: its caption by language, adding,
// deleting and marking words, each change saved at once.
#include "elements/vocabulary/word_list_element.h"

#include "browser/host/view_application.h"
#include "browser/view/script_request.h"
#include "index/database/database.h"
#include "index/database/object_table.h"
#include "index/dbscript/database_record_set.h"
#include "index/dbscript/word_list_table.h"

namespace {

constexpr int32_t kMessageQuestion = 3;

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
  uint32_t id = kStringMyList;
  SharedWideString code;
  bool hasOther = false;
  const bool coded = GetLanguageCode(&code, &hasOther);
  if (coded && hasOther) {
    if (Equals(code, u"en")) id = kStringMyEnglishList;
    else if (Equals(code, u"es")) id = kStringMySpanishList;
    else if (Equals(code, u"ja")) id = kStringMyJapaneseList;
  }
  LoadText(id, &caption_);
  if (id == kStringMyList && hasOther && !code.IsEmpty()) {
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
  SaveDatabase();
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
      yes = application_->ShowFormattedMessage(static_cast<int32_t>(kCaptionVocabularyList), kStringAddQuestion,
                                               kMessageQuestion, &shown, 1);
    } else {
      // The dictionaries' search belongs to the look-up flow; until it
      // answers here, a word without a dictionary is one found nowhere.
      yes = application_->ShowFormattedMessage(kCaptionWordNotFound, kStringNotFoundAddAnyway, kMessageQuestion,
                                               &word.target, 1);
    }
  }
  if (!yes) return;
  const int32_t row = AppendRow(word);
  if (row < 0) return;
  SetStatusById(static_cast<int32_t>(kStringAdded));
  RefreshAt(RecordPosition::Of(row));
}

void WordListElement::AddTypedWord(const SharedWideString& text) {
  if (text.IsEmpty()) return;
  const int32_t row = FindRow(text);
  const int32_t formatted = Column(u"formatted");
  ObjectTable* table = Table();
  if (row >= 0 && (formatted < 0 || table->IsNull(row, formatted))) {
    SetStatusById(static_cast<int32_t>(kStringAlreadyInList));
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
  if (application_ == nullptr || !application_->ShowFormattedMessage(static_cast<int32_t>(kCaptionVocabularyList),
                                                                     kStringDeleteQuestion, kMessageQuestion, &word,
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
  if (topDeleted && list_ != nullptr) {
    // The list starts again from the first row and scrolls down to the new
    // first visible one.
    const int32_t index = source_->GetIndexOf(newTop);
    list_->SetRowSource(source_);
    if (index > 0) list_->ScrollBy(index, false);
  }
  SetStatusById(static_cast<int32_t>(kStringDeleted));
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

void WordListElement::OpenDictionaryEntry(const RecordPosition& position) {
  ObjectTable* table = Table();
  const int32_t dict = Column(u"dict");
  const int32_t orth = Column(u"orth");
  if (table == nullptr || dict < 0 || orth < 0 || !table->IsTextColumn(dict) || !table->IsTextColumn(orth)) return;
  RecordPosition at;
  if (!ResolveRow(position, &at) || !table->IsPresent(at.ordinal) || table->IsNull(at.ordinal, orth)) return;
  const SharedWideString* address = table->IsNull(at.ordinal, dict) ? nullptr : table->GetText(at.ordinal, dict);
  if (address == nullptr || address->IsEmpty()) {
    if (application_ != nullptr) {
      SharedWideString text;
      LoadText(kStringNoDictionary, &text);
      application_->ShowTimedMessage(text, kNoDictionaryMilliseconds);
    }
    return;
  }
  // Opening the entry in its dictionary comes with the look-up flow.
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

bool WordListElement::IsOwnCommand(int32_t command) const {
  return VocabularyList::IsOwnCommand(command) || (command >= 92 && command <= 97) || command == 99;
}

void WordListElement::ExecuteCommand(int32_t command, intptr_t arg) {
  switch (command) {
    case 92:
      AddWord();
      break;
    case 93:
    case 94:
    case 95:
      SetMark(RecordPosition::Of(RecordPosition::kPastEnd), command - 93);
      break;
    case 96:
      SetMark(RecordPosition::Of(RecordPosition::kPastEnd), kCycleMark);
      break;
    case 97:
      DeleteWord(RecordPosition::Of(RecordPosition::kPastEnd));
      break;
    case 99:
      ShowNextLanguage();
      break;
    default:
      VocabularyList::ExecuteCommand(command, arg);
      break;
  }
}
