// The index widget's levels, opening of entries and fall-back searches
// (see index_widget.h).
#include <new>

#include "browser/host/view_application.h"
#include "browser/host/view_environment.h"
#include "browser/host/view_lookup_history.h"
#include "browser/host/view_preferences.h"
#include "browser/loader/document_loader.h"
#include "browser/view/document_view.h"
#include "browser/view/script_request.h"
#include "elements/index/index_text_compare.h"
#include "foundation/addresses/url.h"
#include "elements/index/index_widget.h"
#include "elements/popups/tip_popup.h"
#include "foundation/containers/segmented_array.h"
#include "foundation/language/string_ids.h"
#include "foundation/system/lifetime_guard.h"
#include "index/books/index_requests.h"
#include "index/spelling/spelling_lookup.h"
#include "index/tables/index_tag_value.h"
#include "index/templates/entry_formatter.h"
#include "index/words/word_search.h"
#include "layout/styles/link_action.h"
#include "storage/sources/document_source.h"

namespace {

constexpr uint32_t kTagPosition = 1;
constexpr uint32_t kTagReference = 22;
constexpr uint32_t kTagEntryReference = 25;
constexpr uint32_t kTagOtherBook = 41;
constexpr uint16_t kAtomQuery = 96;
constexpr uint16_t kAtomShowPosition = 75;
constexpr uint16_t kObjectView = 23;
constexpr uint32_t kMaxSpellings = 6;
// The link kind that shows a look-up result.
constexpr int32_t kLookupResultLink = 8;

bool AppendNumber(StyledStringList* list, uint32_t value) {
  WCHAR digits[12];
  uint32_t n = 0;
  do {
    digits[n++] = static_cast<WCHAR>(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  WCHAR text[12];
  for (uint32_t i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
  SharedWideString number;
  return number.FromChars(text, n) && list->Add(number, 1) >= 0;
}

}  // namespace

// ---- Levels.

bool IndexWidgetImpl::EnterLevel(const IndexEntryRef& entry, IndexEntryRef* direct, bool keepLayout) {
  *direct = IndexEntryRef::PastEnd();
  if (result_ != nullptr) {
    if (level_ >= levelCount_ - 1 || !IsEntryOfTable(LevelTable(level_), entry)) return false;
    result_->GetLinkValues(static_cast<uint32_t>(level_), entry, &position_);
    levels_[level_].chosen = entry;
    ++level_;
    return true;
  }
  if (!keyTable_ || !mainTable_ || !IsEntryOfTable(keyTable_.Get(), entry)) return false;
  if (!keyReader_.Init(keyTable_.Get()) || keyReader_.Attach(entry) != 0) return false;
  chosenKey_ = entry;
  keyReaderBound_ = 1;
  uint32_t values[5];
  uint32_t count = 0;
  ReadKeyList(values, 5, &count);
  if (count == 0) {
    level_ = 2;
    messageMode_ = 1;
    return true;
  }
  messageMode_ = 0;
  level_ = 2;
  if (!keepLayout) LayOut();
  tableLevels_[2].current = mainTable_->MakeEntryRef(static_cast<int32_t>(values[0]));
  if (count == 1) {
    // A key naming exactly one entry of the same label opens it at once.
    SharedWideString keyLabel;
    SharedWideString entryLabel;
    const IndexEntryRef only = mainTable_->MakeEntryRef(static_cast<int32_t>(values[0]));
    if (keyTable_->GetLabel(entry, &keyLabel) && mainTable_->GetLabel(only, &entryLabel) &&
        CompareSkippingPhoneticLetters(keyLabel, entryLabel, 0)) {
      *direct = only;
    }
  }
  return true;
}

bool IndexWidgetImpl::FollowEntry(const IndexEntryRef& entry, bool selectable) {
  if (!selectable) return false;
  IndexTable* table = CurrentTable();
  if (!IsLastLevel()) {
    IndexEntryRef direct = IndexEntryRef::PastEnd();
    if (!EnterLevel(entry, &direct, false)) return false;
    if (direct.IsSentinel()) {
      if (messageMode_ == 0) ResetLevelList(level_);
      LayOut();
      RedrawList();
      return false;
    }
    return OpenEntry(mainTable_.Get(), direct);
  }
  return OpenEntry(table, entry);
}

// What the history records of an opening, taken before the opening, which
// may delete the widget.
struct IndexWidgetImpl::HistoryNote {
  ViewLookupHistory* history = nullptr;
  SharedWideString book;
  uint32_t tableId = 0;
  uint32_t entry = 0;
  void Record() const {
    if (history != nullptr && !book.IsEmpty()) history->AddEntry(book, tableId, entry);
  }
};

namespace {

// Characters that start a fragment, a stream name or an escape in an
// address.
bool HoldsAddressMarks(const SharedWideString& path) {
  for (uint32_t i = 0; i < path.length; ++i) {
    const char16_t c = path.Chars()[i];
    if (c == u'#' || c == u'$' || c == u'%') return true;
  }
  return false;
}

}  // namespace

void IndexWidgetImpl::NoteForHistory(IndexTable* table, const IndexEntryRef& entry, HistoryNote* note) {
  DocumentView* main = application_ != nullptr ? application_->GetDocumentView() : nullptr;
  if (main == nullptr) main = view_;
  note->history = main != nullptr ? main->GetLookupHistory() : nullptr;
  if (note->history == nullptr) return;
  // The book as the history names it: a device path, which the history
  // list parses back as an address. A path whose name holds "#", "$" or
  // "%" would not read back so: it keeps the encoded address text.
  // The book is the table's: a list over another book's table names that
  // book.
  DocumentSource* other = OtherTableDocument(table);
  const Url& url = other != nullptr ? other->GetUrl() : view_->GetLocation().url;
  SharedWideString text;
  if (!url.GetText(&text, true)) text.Clear();
  SharedWideString path;
  if (url.IsExternalOrPath() && PercentDecode(text, &path) && !HoldsAddressMarks(path)) text = path;
  note->book = text;
  note->tableId = static_cast<uint32_t>(table->GetHeaderRecordNumber());
  note->entry = static_cast<uint32_t>(table->GetEntryNumber(entry));
}

bool IndexWidgetImpl::OpenEntry(IndexTable* table, const IndexEntryRef& chosen) {
  if (table == nullptr || view_ == nullptr || !IsEntryOfTable(table, chosen)) return false;
  IndexEntryRef entry = chosen;
  // A reference to another entry of the table is followed once.
  uint32_t referenced = 0;
  if (ReadFirstTagValue(table, entry, kTagEntryReference, &referenced) || ReadFirstTagValue(table, entry, kTagReference, &referenced)) {
    if (!IsEntryNumberOfTable(table, referenced)) return false;
    entry = table->MakeEntryRef(static_cast<int32_t>(referenced));
  }
  uint32_t position = 0;
  if (!ReadFirstTagValue(table, entry, kTagPosition, &position)) return false;
  HistoryNote note;
  NoteForHistory(table, chosen, &note);

  bool opened = false;
  uint32_t otherBook = 0;
  if (!recordSetName_.IsEmpty()) {
    opened = RunRecordSetScript(table, entry);
  } else if (ReadFirstTagValue(table, entry, kTagOtherBook, &otherBook)) {
    opened = OpenInOtherBook(table, otherBook, position);
  } else if (DocumentSource* document = OtherTableDocument(table); document != nullptr) {
    opened = OpenInTableDocument(document, position);
  } else {
    opened = GoToEntryPosition(position);
  }
  // The widget may be gone: only the note is used.
  if (opened) note.Record();
  return opened;
}

// Going to the position shows the reading text, which deletes this widget:
// nothing of it is touched after that, and the text it would remember on
// closing is spent on this opening.
bool IndexWidgetImpl::GoToEntryPosition(uint32_t position) {
  DocumentView* view = view_;
  const bool active = view->IsActiveView();
  LifetimeGuard alive(Anchor());
  forgetOnClose_ = active ? 1 : 0;
  const bool opened = view->GoToPosition(position);
  if (alive.IsWatching()) forgetOnClose_ = 0;
  if (opened && active) {
    ViewPreferences* preferences = view->GetPreferences();
    if (preferences != nullptr && preferences->LastQueryText() != nullptr) preferences->LastQueryText()->Clear();
  }
  return opened;
}

DocumentSource* IndexWidgetImpl::OtherTableDocument(IndexTable* table) {
  DocumentSource* source = table != nullptr ? table->GetSource() : nullptr;
  DocumentSource* shown = view_ != nullptr ? view_->GetDocumentSource() : nullptr;
  if (source == nullptr || shown == nullptr || source == shown) return nullptr;
  // Two sources over one file are one document.
  SharedWideString a, b;
  if (source->GetUrl().GetText(&a, true) && shown->GetUrl().GetText(&b, true) && a.length == b.length &&
      a.Compare(b.Chars(), b.length, false) == 0)
    return nullptr;
  return source;
}

// Opening the other book deletes this widget: only locals are used once it
// has begun.
bool IndexWidgetImpl::OpenInTableDocument(DocumentSource* document, uint32_t position) {
  RefPtr<LinkAction> link;
  link.Adopt(new (std::nothrow) LinkAction());
  if (link.Get() == nullptr || !document->GetUrl().GetText(&link->target, true)) return false;
  link->kind = TipPopup::kOpenAtPosition;
  link->number = static_cast<int32_t>(position);
  DocumentView* view = view_;
  const bool active = view->IsActiveView();
  LifetimeGuard alive(Anchor());
  forgetOnClose_ = active ? 1 : 0;
  const bool opened = view->PerformLinkAction(view, link.Get(), Point{0, 0}, nullptr);
  if (alive.IsWatching()) forgetOnClose_ = 0;
  if (opened && active) {
    ViewPreferences* preferences = view->GetPreferences();
    if (preferences != nullptr && preferences->LastQueryText() != nullptr) preferences->LastQueryText()->Clear();
  }
  return opened;
}

// The record set stands on the entry; then the page's script is called.
bool IndexWidgetImpl::RunRecordSetScript(IndexTable* table, const IndexEntryRef& entry) {
  const int32_t number = table->GetEntryNumber(entry);
  bool installed = false;
  if (result_ != nullptr && level_ == levelCount_ - 1) {
    installed = view_->InstallRecordSource(result_, queryText_, number);
  } else {
    installed = view_->SetGlobalRecordSource(table, queryText_, number);
  }
  if (!installed) return false;
  // The page's script may navigate away, deleting this widget.
  DocumentView* view = view_;
  const SharedWideString call = recordSetCall_;
  SharedWideString answer;
  view->DispatchWidgetEvent(nullptr, call, Point{0, 0}, &answer);
  return true;
}

// The entry's text is in another book: entry n of this book's own index
// names it (its label the location, its text the title).
bool IndexWidgetImpl::OpenInOtherBook(IndexTable* table, uint32_t entryNumber, uint32_t position) {
  IndexTablePtr own;
  own.Adopt(OpenIndexTableByNumber(view_->GetDocumentSource(), kDefaultIndexTableNumber));
  IndexTable* books = own ? own.Get() : table;
  if (!IsEntryNumberOfTable(books, entryNumber)) return false;
  const IndexEntryRef bookEntry = books->MakeEntryRef(static_cast<int32_t>(entryNumber));
  SharedWideString location;
  SharedWideString title;
  if (!books->GetLabel(bookEntry, &location)) return false;
  EntryFormatter formatter;
  formatter.Bind(books, nullptr);
  if (!formatter.FormatEntry(&title, bookEntry, nullptr, 0) || title.IsEmpty()) title = location;

  ScriptRequest request;
  request.methodAtom = kAtomShowPosition;
  request.objectAtom = kObjectView;
  if (!AppendNumber(&request.arguments, position)) return false;

  // An opening deletes this widget: only locals are used from here on.
  DocumentView* view = view_;
  ViewApplication* application = application_;
  DocumentLoader* loader = view->GetLoader();
  DocumentLoader::Flags saved{};
  if (loader != nullptr) saved = loader->SetFlags(false, false);
  bool opened = false;
  Location target;
  Url base;
  const bool haveBase = view->GetBaseUrl(&base);
  if (Location::Parse(&target, location, haveBase ? &base : nullptr)) {
    opened = view->OpenLocationWithRequest(&target, request);
  }
  if (!opened && !title.IsEmpty()) {
    SharedWideString redirect(u"oeb:redirect?title=");
    Location byTitle;
    if (redirect.MakeWritable() && redirect.Append(title) && Location::Parse(&byTitle, redirect, nullptr)) {
      opened = view->OpenLocationWithRequest(&byTitle, request);
    }
  }
  if (loader != nullptr) loader->RestoreFlags(saved);
  if (!opened && application != nullptr) {
    application->ShowFormattedMessage(-1, kStringAnswerInOtherBook, 0, &title, 1);
  }
  return opened;
}

// ---- Fall-backs.

IndexTable* IndexWidgetImpl::FallbackTable() const {
  if (result_ != nullptr) return result_->Table();
  return keyTable_ ? keyTable_.Get() : mainTable_.Get();
}

void IndexWidgetImpl::RunFallbacks(const SharedWideString& text) {
  IndexTable* table = FallbackTable();
  if ((flags_ & kWildcards) != 0 && BuildLikeQuery(text, table, queryText_) == Fallback::kHandled) return;
  if ((flags_ & kExactLabel) != 0 && SearchExactLabel(text, table) == Fallback::kHandled) return;
  if ((flags_ & kInflectionFallback) != 0 && SearchInflections(text, table) == Fallback::kHandled) return;
  if ((flags_ & kSpellingFallback) != 0 && SearchSpelling(text, table) == Fallback::kHandled) return;
  ShowNoMatch();
}

IndexWidgetImpl::Fallback IndexWidgetImpl::BuildLikeQuery(const SharedWideString& text, IndexTable* table,
                                                          const SharedWideString& ownQuery) {
  uint32_t before = 0;
  if (!FindWildcard(text, &before)) return Fallback::kPassOn;
  // A request that cannot be issued leaves the text to the next search.
  if (table == nullptr || view_ == nullptr) return Fallback::kPassOn;
  SharedWideString query;
  if (!BuildLikeQueryText(text, ownQuery, table->GetHeaderRecordNumber(), &query)) return Fallback::kPassOn;
  ScriptRequest request;
  request.methodAtom = kAtomQuery;
  request.objectAtom = kObjectView;
  SharedWideString title;
  ViewEnvironment* environment = view_->GetEnvironment();
  if (environment != nullptr) environment->LoadString(&title, kStringLexisifterList);
  if (request.arguments.Add(query, 0) < 0 || request.arguments.Add(title, 0) < 0 ||
      !AppendNumber(&request.arguments, static_cast<uint32_t>(sourceIndex_ < 0 ? 0 : sourceIndex_)) ||
      request.arguments.Add(recordSetName_, 0) < 0 ||
      !AppendNumber(&request.arguments, kNoTypingAbove | (flags_ & kNoUnderline))) {
    return Fallback::kPassOn;
  }
  // The new list replaces this widget; its text is spent on the query and
  // is not remembered for the list.
  DocumentView* view = view_;
  Location here = view->GetLocation();
  LifetimeGuard alive(Anchor());
  forgetOnClose_ = 1;
  const bool issued = view->OpenLocationWithRequest(&here, request);
  if (alive.IsWatching()) forgetOnClose_ = 0;
  return issued ? Fallback::kHandled : Fallback::kPassOn;
}

IndexWidgetImpl::Fallback IndexWidgetImpl::SearchExactLabel(const SharedWideString& text, IndexTable* table) {
  if (table == nullptr || IsLowerAsciiText(text)) return Fallback::kPassOn;
  IndexEntryRef ref{1, 0};
  table->LookupKey(text.Chars(), text.length, &ref, true);
  for (int32_t guard = 0; guard < 1000 && IsEntryOfTable(table, ref); ++guard) {
    SharedWideString label;
    if (table->GetLabel(ref, &label) && CompareSkippingPhoneticLetters(label, text, 0)) {
      ChooseOnly(table, ref);
      return Fallback::kHandled;
    }
    if (table->StepWithinEqualKeys(&ref, true) != 0) break;
  }
  return Fallback::kPassOn;
}

IndexWidgetImpl::Fallback IndexWidgetImpl::SearchInflections(const SharedWideString& text, IndexTable* table) {
  if (table == nullptr) return Fallback::kPassOn;
  // The table's own inflection search (its companion, when the book gave it
  // one) runs over the text.
  IndexRefList found;
  WordSearchFlags flags;
  flags.restrictCompounds = (flags_ & 0x2) != 0;
  if (!SearchText(table, text.Chars(), text.length, &found, flags) || found.Count() == 0) return Fallback::kPassOn;
  if (found.Count() == 1) {
    const IndexEntryRef entry = *found.At(0);
    if (!IsEntryOfTable(table, entry)) return Fallback::kPassOn;
    ChooseOnly(table, entry);
    return Fallback::kHandled;
  }
  IndexEntryRef shown[16];
  uint32_t count = 0;
  for (uint32_t i = 0; i < found.Count() && count < 16; ++i) {
    if (IsEntryOfTable(table, *found.At(i))) shown[count++] = *found.At(i);
  }
  Rect area{};
  view_->GetViewRect(&area);
  if (application_ != nullptr) {
    application_->BuildMatchList(view_, table, shown, count, recordSetCall_,
                                 Point{area.x + area.width / 2, area.y + area.height / 2});
  }
  return Fallback::kHandled;
}

IndexWidgetImpl::Fallback IndexWidgetImpl::SearchSpelling(const SharedWideString& text, IndexTable* table) {
  if (table == nullptr) return Fallback::kPassOn;
  SegmentedArray results;
  InitSpellingResults(&results);
  if (LookupWordWide(table, text.Chars(), text.length, &results, kMaxSpellings, true) != 0 || results.count == 0) {
    return Fallback::kPassOn;
  }
  IndexEntryRef matches[kMaxSpellings];
  uint32_t count = 0;
  for (uint32_t i = 0; i < results.count && count < kMaxSpellings; ++i) {
    const IndexEntryRef entry = SuggestionAt(results, i).entry;
    if (IsEntryOfTable(table, entry)) matches[count++] = entry;
  }
  if (count == 0) return Fallback::kPassOn;
  ShowTipText(kStringSpellCorrection, table, matches, count);
  return Fallback::kHandled;
}

void IndexWidgetImpl::ShowNoMatch() { ShowTipText(kStringSorryCantHelp, nullptr, nullptr, 0); }

// A pop-up at the centre of the view: a string, then one line per match.
void IndexWidgetImpl::ShowTipText(uint32_t stringId, IndexTable* linksTable, const IndexEntryRef* matches,
                                  uint32_t count) {
  if (view_ == nullptr || surface_ == nullptr) return;
  TipPopup* popup = new (std::nothrow) TipPopup(surface_, view_);
  if (popup == nullptr) return;
  SharedWideString text;
  ViewEnvironment* environment = view_->GetEnvironment();
  if (environment != nullptr) environment->LoadString(&text, stringId);
  popup->Box().AppendRun(text, count > 0 ? 2 : RichTextBox::kAlignCentre, nullptr);
  // Each match a link that shows its look-up result: the document, the
  // entry's number and the record-set call.
  SharedWideString document;
  if (count > 0 && !Location::GetText(view_->GetLocation(), &document)) document.Clear();
  for (uint32_t i = 0; i < count && linksTable != nullptr; ++i) {
    SharedWideString label;
    linksTable->GetLabel(matches[i], &label);
    RefPtr<LinkAction> link;
    link.Adopt(new (std::nothrow) LinkAction());
    if (link.Get() != nullptr) {
      link->kind = kLookupResultLink;
      link->target = document;
      link->number = linksTable->GetEntryNumber(matches[i]);
      link->title = recordSetCall_;
    }
    popup->Box().AppendRun(u"\n  ", 0, nullptr);
    popup->Box().AppendRun(label, 1, link.Get());
  }
  Rect area{};
  view_->GetViewRect(&area);
  popup->SetAnchor(Point{area.x + area.width / 2, area.y + area.height / 2}, true);
  popup->Show(true);
}

void IndexWidgetImpl::ChooseOnly(IndexTable* table, const IndexEntryRef& entry) {
  lines_.Clear();
  Line line{};
  line.entry = entry;
  line.selectable = 1;
  line.noTip = 1;
  lines_.Append(&line);
  levels_[level_].selected = 0;
  OpenEntry(table, entry);
}
