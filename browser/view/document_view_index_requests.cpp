// Request kinds that show lists (see document_view_index_requests.h).
#include "browser/view/document_view_index_requests.h"

#include <new>

#include "browser/host/view_environment.h"
#include "browser/pages/index_page_elements.h"
#include "browser/pages/index_request_values.h"
#include "browser/view/document_view.h"
#include "foundation/language/language_tag.h"
#include "foundation/language/string_ids.h"
#include "index/books/index_requests.h"
#include "index/database/database.h"
#include "index/dbscript/database_record_set.h"
#include "index/dbscript/word_list_table.h"
#include "layout/markup/keyword_tables.h"
#include "storage/documents/document.h"

namespace {

// The method atoms of the request kinds this file tells apart. A request's methodAtom picks which
// argument layout applies below.
constexpr uint16_t kAtomFilteredIndexSearch = 72;
constexpr uint16_t kAtomCondIndexSearch = 79;
constexpr uint16_t kAtomIdeogramSearch = 130;
constexpr uint16_t kAtomSqlBulletSearch = 97;
constexpr uint16_t kAtomDisplayWordList = 109;
constexpr uint16_t kAtomAddEntryToWordList = 112;
// kNone marks a role that a kind lacks. It is above any count, so every "role < count" test for it
// fails and Argument returns null.
constexpr uint32_t kNone = 0xFFFFFFFFu;

// Argument i as text whatever its kind; null when absent.
const SharedWideString* Argument(const ScriptRequest& request, uint32_t i) {
  return i < request.Count() ? &request.arguments[i].text : nullptr;
}

const SharedWideString* NonEmpty(const SharedWideString* text) {
  return text != nullptr && !text->IsEmpty() ? text : nullptr;
}

// Only an exact, case-sensitive match of the whole text passes, with each ASCII byte widened to
// one WCHAR. So "true" matches, but "True" fails and "truer" fails because i ends at 4 while the
// length is 5.
bool EqualsAscii(const SharedWideString& text, const char* ascii) {
  uint32_t i = 0;
  for (; ascii[i] != '\0'; ++i) {
    if (i >= text.length || text.Chars()[i] != static_cast<WCHAR>(ascii[i])) return false;
  }
  return i == text.length;
}

// Where a made list stands in the text: a number is a text position, a name
// an anchor; absent or empty, the start of the current page.
int32_t AnchorOf(DocumentView* view, const ScriptRequest& request, uint32_t i) {
  // Order matters here. A numeric argument is taken as a text position before it is tried as an
  // anchor name, so "12" means position 12, not an anchor called 12.
  const SharedWideString* text = NonEmpty(Argument(request, i));
  if (text == nullptr) return static_cast<int32_t>(view->CurrentPagePosition());
  uint32_t position = 0;
  if (request.GetNumber(i, &position)) return static_cast<int32_t>(position);
  return view->GetAnchorPosition(text);
}

// The argument positions of one index-search kind (kNone: no such role).
struct IndexRoles {
  uint32_t subTable, condition, entryTemplate, keyTemplate, query, anchor, recordSet, flags;
};

// Example: a filtered search with 3 arguments gets subTable 1, entryTemplate 2 and keyTemplate 3,
// and every later role is past the count, so it counts as absent. Either of these two kinds with
// fewer than 2 arguments falls through to the plain layout at the end.
IndexRoles RolesOf(uint16_t kind, uint32_t count) {
  if ((kind == kAtomFilteredIndexSearch || kind == kAtomCondIndexSearch) && count >= 2) {
    if (kind == kAtomFilteredIndexSearch) return {1, kNone, 2, 3, 4, 5, 6, 7};
    return {1, 2, kNone, 3, 4, 5, 6, 7};
  }
  // The ideogram kind has no sub-table, condition, key template or query. Every other atom,
  // including one not listed here, uses the last layout, with the query at 2.
  if (kind == kAtomIdeogramSearch) return {kNone, kNone, 1, kNone, kNone, 2, 3, 4};
  return {kNone, kNone, 1, kNone, 2, 3, 4, 5};
}

}  // namespace

PageElement* ExecuteIndexSearchRequest(DocumentView* view, const ScriptRequest& request, SharedWideString* fragment) {
  DocumentSource* source = view->GetDocumentSource();
  Document* document = source != nullptr ? source->GetDocument() : nullptr;
  const uint32_t count = request.Count();
  const IndexRoles roles = RolesOf(request.methodAtom, count);

  // When there are no arguments, the default table stays. A table name that cannot be found
  // rejects the whole request instead of falling back to the default.
  int32_t table = kDefaultIndexTableNumber;
  if (count > 0 && !FindIndexTableNumber(document, request.arguments[0].text, &table)) return nullptr;
  int32_t subTable = kDefaultIndexTableNumber;
  // FindSubTable fills entryWord together with the sub-table number. Both keep their defaults when
  // the kind has no sub-table role.
  int32_t entryWord = 0;
  if (roles.subTable < count &&
      !FindSubTable(document, request.arguments[roles.subTable].text, table, &subTable, &entryWord)) {
    return nullptr;
  }
  uint32_t flags = 0;
  // Flags are optional, but a flags argument that is present must read as a number, or the request
  // fails.
  if (roles.flags < count && !request.GetNumber(roles.flags, &flags)) return nullptr;

  // Empty text arguments are passed as null, just like absent ones, so an empty condition and no
  // condition reach the widget alike.
  PageElement* element = view->CreateIndexWidget(
      static_cast<uint32_t>(table), fragment, flags, request.methodAtom == kAtomIdeogramSearch,
      NonEmpty(Argument(request, roles.recordSet)), static_cast<uint32_t>(subTable),
      static_cast<uint32_t>(entryWord), NonEmpty(Argument(request, roles.query)),
      NonEmpty(Argument(request, roles.condition)), NonEmpty(Argument(request, roles.entryTemplate)),
      NonEmpty(Argument(request, roles.keyTemplate)), -1);
  // The anchor is set only when an element was made. Its argument position depends on the kind, as
  // laid out by RolesOf.
  if (element != nullptr) static_cast<IndexWidget*>(element)->SetAnchorPosition(AnchorOf(view, request, roles.anchor));
  return element;
}

PageElement* ExecuteQueryRequest(DocumentView* view, const ScriptRequest& request, SharedWideString* fragment) {
  const uint32_t count = request.Count();
  SharedWideString query;
  const SharedWideString* entryTemplate = nullptr;
  int32_t bulletCode = -1;
  int32_t bulletFlag = 0;
  // These are the defaults for the plain kind: query at 0, entry template at 1, anchor at 2,
  // record set at 3 and flags at 4. The bullet kind moves the anchor and record set to 5 and 6 and
  // reads no flags.
  uint32_t anchor = 2;
  uint32_t recordSet = 3;
  uint32_t flags = 0;
  if (request.methodAtom == kAtomSqlBulletSearch) {
    // The bullet kind needs at least the bullet, its flag, the query and the condition.
    if (count < 4) return nullptr;
    // A bullet is a number or the name of one.
    uint32_t value = 0;
    int32_t bullet = -1;
    if (request.GetNumber(0, &value)) {
      bullet = static_cast<int32_t>(value);
    } else {
      uint16_t atom = 0;
      const SharedWideString& name = request.arguments[0].text;
      // A name that is not a script keyword leaves bullet at -1, and that value is still handed to
      // BulletCodeFor.
      if (LookupScriptKeyword(name.Chars(), name.length, &atom)) bullet = atom;
    }
    bulletCode = BulletCodeFor(bullet);
    bulletFlag = EqualsAscii(request.arguments[1].text, "true") ? 1 : 0;
    query = request.arguments[2].text;
    const SharedWideString& condition = request.arguments[3].text;
    // A non-empty condition is joined onto the query after a fixed 14-character separator, and a
    // failed append rejects the request. An empty condition leaves the query as given.
    if (!condition.IsEmpty() && (!query.AppendChars(u" __qvr_bwhere ", 14) || !query.Append(condition))) {
      return nullptr;
    }
    // An entry template argument that is present must be text. When GetText returns null, the
    // request fails rather than dropping the template.
    if (count > 4 && (entryTemplate = request.GetText(4)) == nullptr) return nullptr;
    anchor = 5;
    recordSet = 6;
  } else {
    const SharedWideString* text = request.GetText(0);
    if (text == nullptr) return nullptr;
    query = *text;
    if (count > 1 && (entryTemplate = request.GetText(1)) == nullptr) return nullptr;
    if (count > 4 && !request.GetNumber(4, &flags)) return nullptr;
  }
  PageElement* element = view->OpenQueryResult(query, NonEmpty(entryTemplate), bulletCode, bulletFlag, fragment,
                                               NonEmpty(Argument(request, recordSet)), flags);
  if (element != nullptr) static_cast<IndexWidget*>(element)->SetAnchorPosition(AnchorOf(view, request, anchor));
  return element;
}

PageElement* ExecuteWordListRequest(DocumentView* view, const ScriptRequest& request, SharedWideString* fragment) {
  DocumentSource* source = view->GetDocumentSource();
  // Only a database source holds word lists; any other kind of source answers null.
  if (source == nullptr || source->GetSourceKind() != DocumentSource::kObjectDatabaseKind) return nullptr;
  Database* database = static_cast<Database*>(source);
  const bool display = request.methodAtom == kAtomDisplayWordList;

  // What an addition carries: the word, where it came from, the entry.
  ViewLinkRequest link;
  if (!display) {
    if (const SharedWideString* word = Argument(request, 0)) link.target = *word;
    // Only the add-entry kind reads an entry number (4), a shown form (5) and a further text (6).
    // The shown form is kept only when it differs from the word.
    if (request.methodAtom == kAtomAddEntryToWordList) {
      uint32_t entry = 0;
      if (request.Count() > 4) {
        if (!request.GetNumber(4, &entry)) return nullptr;
        link.entry = static_cast<int32_t>(entry);
      }
      const SharedWideString* shown = Argument(request, 5);
      if (shown != nullptr && shown->CompareTo(link.target) != 0) link.title = *shown;
      if (const SharedWideString* fourth = Argument(request, 6)) link.fourth = *fourth;
    }
    const SharedWideString* title = NonEmpty(Argument(request, 2));
    const SharedWideString* table = Argument(request, 3);
    // A dictionary title without a table argument still builds a link, using an empty table. A
    // link that cannot be built rejects the request.
    if (title != nullptr && !WordListLinkUrl(*title, table != nullptr ? *table : SharedWideString(), &link.url)) {
      return nullptr;
    }
  }

  uint32_t language = 0;
  // The display kind reads its tag from argument 0, and additions read theirs from argument 1.
  // Only the low ten bits of the locale identifier are kept. Display without a tag falls back to
  // the interface language, and a result of 0 fails.
  const SharedWideString* tag = NonEmpty(Argument(request, display ? 0 : 1));
  if (tag != nullptr) {
    language = LanguageTagToLcid(tag->Chars(), tag->length) & 0x3FF;
  } else if (display && view->GetEnvironment() != nullptr) {
    language = view->GetEnvironment()->GetUiLanguage() & 0x3FF;
  }
  if (language == 0) return nullptr;
  link.language = static_cast<int32_t>(language);

  const int32_t table = OpenWordListTable(database, language, true);
  if (table < 0) return nullptr;
  // Once the record set is made, it is released at the end on every path, after
  // CreateWordListElement and the row search have used it.
  DatabaseRecordSet* records = new (std::nothrow) DatabaseRecordSet(database, table);
  if (records == nullptr) return nullptr;
  PageElement* element = view->CreateWordListElement(DocumentView::kElementWordList, records, fragment, language,
                                                     -1, RecordPosition::Of(RecordPosition::kPastEnd), nullptr);
  if (element != nullptr && !display) {
    VocabularyListElement* list = static_cast<VocabularyListElement*>(element);
    // When the word is not found, the row is past the end and the list is handed the link so it
    // adds the word itself. When the word is found, the caption says so and the list is
    // repositioned to that row.
    const RecordPosition row = list->FillRowFromRecords(link, records);
    if (row.GetOrdinal() == RecordPosition::kPastEnd) {
      list->SetLinkRequest(link);  // the list adds the word
    } else {
      list->SetCaptionById(kStringWordAlreadyInList);
      list->SetRecordSource(records, row);
    }
    // This caption is set last, so it replaces whichever caption was set above.
    if (IsDatabaseReadOnly(database)) list->SetCaptionById(kStringWordListReadOnly);
  }
  records->Release();
  return element;
}

PageElement* ExecuteSearchHistoryRequest(DocumentView* view, SharedWideString* fragment) {
  IndexPageElementMaker* maker = GetIndexPageElementMaker();
  // The search history takes no arguments. Its records come from the lookup history the maker
  // opens, which is released here once the element is made.
  RecordSource* history = maker != nullptr ? maker->OpenLookupHistory(view) : nullptr;
  if (history == nullptr) return nullptr;
  PageElement* element = view->CreateWordListElement(DocumentView::kElementSearchHistory, history, fragment, 0, -1,
                                                     RecordPosition::Of(RecordPosition::kPastEnd), nullptr);
  history->Release();
  return element;
}

PageElement* ExecuteAudioRequest(DocumentView* view, const ScriptRequest& request, SharedWideString* fragment) {
  IndexPageElementMaker* maker = GetIndexPageElementMaker();
  MediaPlayerElement* player = maker != nullptr ? maker->MakeMediaPlayer(view->Surface(), view) : nullptr;
  if (player == nullptr) return nullptr;
  if (!player->IsAvailable()) {
    delete player;
    return nullptr;
  }
  // Without argument 0, the player gets no source. An anchor is looked up only when there are
  // exactly two arguments.
  if (const SharedWideString* address = Argument(request, 0)) player->SetSource(*address);
  DocumentView::SetAudioFragment(fragment);
  if (request.Count() == 2) player->SetAnchorPosition(view->GetAnchorPosition(Argument(request, 1)));
  return player;
}
