// The controller's operations on looked-up entries: one entry shown as a
// tip (or handed to the page as its record set, or opened at its position),
// the words of a link looked up in its dictionary, an entry's page opened
// through the dictionary's title, and the lists of several matches.
#include <new>

#include "app/controller/application_controller.h"
#include "app/controller/lookup_dictionary.h"
#include "app/environment/app_environment.h"
#include "browser/addresses/location.h"
#include "browser/host/view_lookup_history.h"
#include "browser/loader/document_loader.h"
#include "browser/pages/index_request_values.h"
#include "browser/view/document_view.h"
#include "browser/view/script_request.h"
#include "elements/popups/tip_popup.h"
#include "foundation/addresses/url.h"
#include "foundation/language/string_ids.h"
#include "index/books/index_requests.h"
#include "index/tables/index_entry_reader.h"
#include "index/tables/index_table.h"
#include "index/tables/index_tag_value.h"
#include "layout/styles/link_action.h"
#include "storage/documents/document.h"
#include "storage/sources/document_source.h"

namespace {

constexpr uint32_t kPlainStyle = 0;
constexpr int32_t kLookupResultLink = 8;
constexpr uint32_t kTagPosition = 1;
constexpr uint32_t kTagReference = 22;
constexpr uint32_t kTagEntryReference = 25;
constexpr uint32_t kTagLinkedEntries = 40;
// A chain of redirections longer than this is a loop.
constexpr uint32_t kMaxRedirections = 8;
// Linked entries named on one line of a match list at most.
constexpr uint32_t kMaxLinkedEntries = 16;
constexpr uint16_t kAtomShowPosition = 75;
constexpr uint16_t kObjectView = 23;

// True only for a real entry of the table. A null table or a sentinel reference is rejected, and
// the table's number for the entry must fall in [0, total entries). For example, with 100 entries,
// numbers 0 to 99 pass and -1 or 100 fail.
bool IsEntryOf(IndexTable* table, const IndexEntryRef& entry) {
  if (table == nullptr || entry.IsSentinel()) return false;
  const int32_t number = table->GetEntryNumber(entry);
  return number >= 0 && static_cast<uint32_t>(number) < table->GetTotalEntries();
}

// The entry a chain of references (tag 25, else tag 22) ends at; false when
// a reference leaves the table or the chain does not end.
bool FollowRedirections(IndexTable* table, IndexEntryRef* entry) {
  // At most nine references are followed (hops 0 through 8). Tag 25 is tried before tag 22, so an
  // entry that carries both follows tag 25.
  for (uint32_t hops = 0; hops <= kMaxRedirections; ++hops) {
    uint32_t next = 0;
    if (!ReadFirstTagValue(table, *entry, kTagEntryReference, &next) &&
        !ReadFirstTagValue(table, *entry, kTagReference, &next)) {
      // This entry has no reference tag, so the chain ends here and *entry already names it.
      return true;
    }
    // A reference number at or past the table's total entries has no entry to follow.
    if (next >= table->GetTotalEntries()) return false;
    const IndexEntryRef target = table->MakeEntryRef(static_cast<int32_t>(next));
    if (target == *entry) return true;  // a reference to itself ends the chain
    *entry = target;
  }
  // Nine references have been followed and the last entry still redirects, so this is taken as a
  // loop. *entry is left at that last entry.
  return false;
}

// The address of a device path, as the loader takes it.
bool AddressOfPath(const SharedWideString& path, SharedWideString* address) {
  *address = path;
  // The path copy is made writable and then escaped in place. The result is false when either step
  // fails.
  return address->MakeWritable() && address->UrlEscape(true, false);
}

// The book a location names, as a device path (the look-up history names
// its books so).
void BookPathOf(const Location& location, SharedWideString* path) {
  const Url& url = location.url;
  // If the url cannot give its address as text, the path is left empty. For an external or path
  // address the text is also percent-decoded, and a failed decoding empties it too.
  // NoteLookedUpEntry records nothing for an empty path.
  if (!url.GetText(path, true) || (url.IsExternalOrPath() && !PercentDecode(*path, path))) path->Clear();
}

// Adds the value as decimal text, as one argument of the request. The result is false when the
// text cannot be built or the add returns a negative index.
bool AppendNumberArgument(ScriptRequest* request, uint32_t value) {
  SharedWideString number;
  return number.AppendUnsigned(value) && request->arguments.Add(number, 1) >= 0;
}

// A link that shows entry `number` of the dictionary at `address`; the
// record-set call travels as its title.
LinkAction* NewEntryLink(const SharedWideString& address, int32_t number, const SharedWideString& recordSetCall) {
  // A failed allocation gives null rather than throwing. BuildMatchList adopts the returned link,
  // and with null its line simply carries no link.
  LinkAction* link = new (std::nothrow) LinkAction();
  if (link == nullptr) return nullptr;
  link->kind = kLookupResultLink;
  link->target = address;
  link->number = number;
  link->title = recordSetCall;
  return link;
}

}  // namespace

// ---- Opening a dictionary by its address.

struct ApplicationController::LookupEntrySource {
  // The parsed address the dictionary was loaded from. ShowLookupEntry reopens the entry's page
  // from a copy of it, and OpenLookupResult gets it as its fallback.
  Location location;
  SharedWideString address;  // the text it was opened from
  SharedWideString book;     // the device path it resolved to
  SharedWideString title;
  SharedWideString storeName;  // the book database's name, which redirects name
  // The loaded document and its default index table. OpenLookupAddress sets the table only after
  // the source has loaded.
  DocumentSourcePtr source;
  IndexTablePtr table;
};

// Parses the address, loads it through the pop-up view's loader and opens the default index table.
// The result is true only when every step works and a table exists. The fields are filled in
// order, so after a failure the earlier ones stay set.
bool ApplicationController::OpenLookupAddress(const SharedWideString& address, LookupEntrySource* out) {
  DocumentView* view = view_ != nullptr ? view_->PopupView() : nullptr;
  DocumentLoader* loader = view != nullptr ? view->GetLoader() : nullptr;
  if (loader == nullptr || address.IsEmpty() || !Location::Parse(&out->location, address, nullptr)) return false;
  out->address = address;
  // The loader's flags are changed for this one load and restored right after, whether or not the
  // load succeeded.
  const DocumentLoader::Flags saved = loader->SetFlags(false, false);
  out->source.Adopt(loader->Load(&out->location, nullptr));
  loader->RestoreFlags(saved);
  if (!out->source) return false;
  BookPathOf(out->location, &out->book);
  // A missing or empty title falls back to the device path.
  if (!out->source->GetTitle(&out->title) || out->title.IsEmpty()) out->title = out->book;
  Document* document = out->source->GetDocument();
  // storeName is cleared rather than left stale when there is no document or it gives no store
  // name. LookUpWord passes it to OpenLookupResult, which finds the dictionary again by it.
  if (document == nullptr || !document->GetStoreName(&out->storeName)) out->storeName.Clear();
  out->table.Adopt(OpenIndexTableByNumber(out->source.Get(), kDefaultIndexTableNumber));
  return bool(out->table);
}

// ---- One entry.

bool ApplicationController::ShowLookupTip(int32_t number, Point point, const SharedWideString& address,
                                          uint32_t flags, const SharedWideString& recordSetCall) {
  // Negative numbers are rejected before the dictionary is opened. Numbers that are too large are
  // rejected after it, so entry 50 of a 50-entry table fails.
  LookupEntrySource dictionary;
  if (number < 0 || !OpenLookupAddress(address, &dictionary)) return false;
  if (static_cast<uint32_t>(number) >= dictionary.table->GetTotalEntries()) return false;
  return ShowLookupEntry(&dictionary, dictionary.table->MakeEntryRef(number), point, flags, recordSetCall);
}

// Shows one entry, after following its redirections, in one of three ways. It becomes the page's
// record set when flags asks for that. Otherwise it is a tip holding the entry's text, or, when no
// text can be built, the dictionary opened at the entry's position. Only the last two note the
// entry in the look-up history.
bool ApplicationController::ShowLookupEntry(LookupEntrySource* dictionary, const IndexEntryRef& chosen, Point point,
                                            uint32_t flags, const SharedWideString& recordSetCall) {
  IndexTable* table = dictionary->table.Get();
  DocumentView* view = view_ != nullptr ? view_->PopupView() : nullptr;
  // A pop-up view is required even for the record-set path, and the chosen entry must belong to
  // the dictionary's table.
  if (view == nullptr || !IsEntryOf(table, chosen)) return false;
  IndexEntryRef entry = chosen;
  if (!FollowRedirections(table, &entry)) return false;
  // This is the number of the entry the chain ended at, not of the one chosen. The record set and
  // the history both see this entry.
  const int32_t number = table->GetEntryNumber(entry);

  if ((flags & kLookupTipRecordSet) != 0) {
    // The page takes the entry as its record set; its own script shows it.
    if (!view->SetGlobalRecordSource(table, SharedWideString(), number)) return false;
    // The script call is dispatched only when one was given, and its answer is ignored. True is
    // returned as soon as the record source is set.
    if (!recordSetCall.IsEmpty()) {
      SharedWideString answer;
      view->DispatchWidgetEvent(nullptr, recordSetCall, point, &answer);
    }
    return true;
  }

  bool shown = false;
  // Any failure here (no tip, no reader, no text) goes to the fallback branch, which deletes the
  // unshown tip. A tip handed to ShowTip is not deleted here.
  TipPopup* tip = NewTip();
  IndexEntryReader reader;
  if (tip != nullptr && reader.Init(table) &&
      TipPopup::BuildEntryText(tip, dictionary->source.Get(), dictionary->address, entry, &reader)) {
    ShowTip(tip, point, false);
    shown = true;
  } else {
    delete tip;
    // No text: the entry's page, when it has a position.
    uint32_t position = 0;
    ScriptRequest request;
    request.methodAtom = kAtomShowPosition;
    request.objectAtom = kObjectView;
    // Only the low 31 bits of the position tag go into the request, so the argument stays within 0
    // to 0x7FFFFFFF. Without a position tag nothing is opened and false is returned.
    if (ReadFirstTagValue(table, entry, kTagPosition, &position) &&
        AppendNumberArgument(&request, position & 0x7FFFFFFF)) {
      // A copy is passed, so whatever the opening does to the location it gets,
      // dictionary->location stays as it was.
      Location target = dictionary->location;
      shown = view->OpenLocationWithRequest(&target, request);
    }
  }
  // The history records the entry reached after redirection, not the one chosen.
  if (shown) NoteLookedUpEntry(dictionary->book, table, entry);
  return shown;
}

// Records the book, its table's header record number and the entry number in the pop-up view's
// look-up history. Nothing is recorded without a view, a history or a book path.
void ApplicationController::NoteLookedUpEntry(const SharedWideString& book, IndexTable* table,
                                              const IndexEntryRef& entry) {
  DocumentView* view = view_ != nullptr ? view_->PopupView() : nullptr;
  ViewLookupHistory* history = view != nullptr ? view->GetLookupHistory() : nullptr;
  if (history == nullptr || book.IsEmpty()) return;
  history->AddEntry(book, static_cast<uint32_t>(table->GetHeaderRecordNumber()),
                    static_cast<uint32_t>(table->GetEntryNumber(entry)));
}

// ---- The words of a link.

bool ApplicationController::LookUpWord(const TextRangeRef* results, uint32_t count, const SharedWideString& word,
                                       const SharedWideString& address, Point point, bool redirect) {
  SharedWideString opened = address;
  // With redirect set, the address is first turned into a word-list link, and that link is what
  // gets opened.
  if (redirect && !WordListLinkUrl(address, SharedWideString(), &opened)) return false;
  LookupEntrySource dictionary;
  if (!OpenLookupAddress(opened, &dictionary)) return false;
  IndexTable* table = dictionary.table.Get();
  // The results name entries of the dictionary's table: {record, entry}.
  IndexEntryRef* entries = results != nullptr && count != 0 ? new (std::nothrow) IndexEntryRef[count] : nullptr;
  // Null results or a zero count allocate nothing, so the look-up returns false and shows nothing.
  if (entries == nullptr) return false;
  uint32_t kept = 0;
  // Results are kept in order, each only if it belongs to the table and is not already kept. For
  // example, results {3,7}, {3,7}, {3,9} keep two entries.
  for (uint32_t i = 0; i < count; ++i) {
    const IndexEntryRef entry{results[i].start, results[i].end};
    bool repeated = false;
    for (uint32_t k = 0; k < kept && !repeated; ++k) repeated = entries[k] == entry;
    if (IsEntryOf(table, entry) && !repeated) entries[kept++] = entry;
  }
  bool shown = false;
  // One valid entry is handled in one of two ways. With redirect, its page is opened through the
  // dictionary's store name; without it, the entry is shown as a tip at the point. Several entries
  // become a match list, centred in the view for redirect and at the point otherwise, with the
  // search link only when not redirecting. No valid entry returns false.
  if (kept == 1 && redirect) {
    shown = OpenLookupResult(table, entries[0], dictionary.storeName, dictionary.location);
  } else if (kept == 1) {
    shown = ShowLookupEntry(&dictionary, entries[0], point, 0, SharedWideString());
  } else if (kept > 1) {
    MatchListRequest list;
    list.source = dictionary.source.Get();
    list.address = dictionary.address;
    list.word = word;
    list.searchLink = !redirect;
    list.centred = redirect;
    shown = BuildMatchList(table, entries, kept, list, redirect ? ViewCentre() : point);
  }
  delete[] entries;
  return shown;
}

// Opens the page of an entry at its position. It follows the redirect chain, reads the position
// tag and builds a show-position request. The dictionary is looked for first by title and table
// name, and the fallback location is used when that fails or there is no title. Without a position
// tag the result is false.
bool ApplicationController::OpenLookupResult(IndexTable* table, const IndexEntryRef& chosen,
                                             const SharedWideString& dictionaryTitle, const Location& fallback) {
  DocumentView* view = view_ != nullptr ? view_->PopupView() : nullptr;
  if (view == nullptr || !IsEntryOf(table, chosen)) return false;
  IndexEntryRef entry = chosen;
  uint32_t position = 0;
  if (!FollowRedirections(table, &entry) || !ReadFirstTagValue(table, entry, kTagPosition, &position)) return false;
  ScriptRequest request;
  request.methodAtom = kAtomShowPosition;
  request.objectAtom = kObjectView;
  if (!AppendNumberArgument(&request, position & 0x7FFFFFFF)) return false;
  // The dictionary found again by its title (escaped: a title may hold
  // "&", "$" or "#"), and the table by its name.
  SharedWideString name;
  // A table without a name still gets a link, built with an empty name.
  if (!table->GetName(&name)) name.Clear();
  SharedWideString address;
  Location location;
  DocumentLoader* loader = view->GetLoader();
  DocumentLoader::Flags saved{};
  // saved is read only when a loader exists, which is the only case where it was set. The changed
  // flags cover both opening attempts and are restored after the second.
  if (loader != nullptr) saved = loader->SetFlags(false, false);
  bool opened = false;
  if (!dictionaryTitle.IsEmpty() && WordListLinkUrl(dictionaryTitle, name, &address) &&
      Location::Parse(&location, address, nullptr)) {
    opened = view->OpenLocationWithRequest(&location, request);
  }
  // The fallback is tried only when its url text is not empty. A copy is passed, so fallback
  // itself stays as given.
  if (!opened && !fallback.url.text.IsEmpty()) {
    // A title the library does not know: the book itself.
    Location book = fallback;
    opened = view->OpenLocationWithRequest(&book, request);
  }
  if (loader != nullptr) loader->RestoreFlags(saved);
  // The history names the book by the fallback's device path, even when the title link is what
  // opened it.
  if (opened) {
    SharedWideString path;
    BookPathOf(fallback, &path);
    NoteLookedUpEntry(path, table, entry);
  }
  return opened;
}

// ---- Several matches.

bool ApplicationController::BuildMatchList(IndexTable* table, const IndexEntryRef* entries, uint32_t count,
                                           const MatchListRequest& list, Point anchor) {
  // Builds a tip whose first run is the multiple-matches string, followed by one line per valid
  // entry. Each line holds two spaces, the entry's label and its linked entries in brackets, and
  // the whole line links to that entry. Entries that fail IsEntryOf or have no label are skipped.
  TipPopup* tip = NewTip();
  // With a null table the tip is never shown, so it is deleted here.
  if (tip == nullptr || table == nullptr) {
    delete tip;
    return false;
  }
  SharedWideString text;
  LoadStringOrEmpty(kStringMultipleMatches, &text);
  tip->Box().AppendRun(text, kPlainStyle, nullptr);
  // A null entries array gives a list with only the heading.
  for (uint32_t i = 0; entries != nullptr && i < count; ++i) {
    const IndexEntryRef entry = entries[i];
    if (!IsEntryOf(table, entry)) continue;
    SharedWideString line(u"\n  ");
    SharedWideString label;
    if (!line.MakeWritable() || !table->GetLabel(entry, &label) || !line.Append(label)) continue;
    AppendLinkedEntries(table, entry, &line);
    RefPtr<LinkAction> link;
    // The link carries the entry number and the list's address, with recordSetCall as its title. A
    // failed allocation leaves the line without a link.
    link.Adopt(NewEntryLink(list.address, table->GetEntryNumber(entry), list.recordSetCall));
    // Filling stops when the box is full.
    if (tip->Box().AppendRun(line, kPlainStyle, link.Get())) break;
  }
  // The search link follows the entries only when it is asked for and there is a word to search.
  // It is still requested after the loop stops on a full box.
  if (list.searchLink && !list.word.IsEmpty()) {
    tip->Box().AppendRun(u"\n", kPlainStyle, nullptr);
    TipPopup::AppendSearchLink(tip, list.address, list.word, SharedWideString());
  }
  // The result is true once the tip is shown, whether or not any entry line was added.
  ShowTip(tip, anchor, list.centred);
  return true;
}

// " (" + the labels of the entries tag 40 names, joined by ", " + ")".
void ApplicationController::AppendLinkedEntries(IndexTable* table, const IndexEntryRef& entry,
                                                SharedWideString* line) {
  // Nothing is appended when the reader cannot start, the entry has no tag 40 or the tag holds no
  // values.
  IndexEntryReader reader;
  uint32_t span = 0;
  uint32_t perItem = 0;
  if (!reader.Init(table) || reader.Attach(entry) != 0 || reader.SeekTag(kTagLinkedEntries, &span, &perItem) != 0 ||
      span == 0) {
    return;
  }
  uint32_t shown = 0;
  // At most kMaxLinkedEntries values are read. Values outside the table or without a label are
  // skipped but still count toward that limit. For example, values {5, 900, 7} in a 100-entry
  // table with labels A and B for 5 and 7 give " (A, B)".
  for (uint32_t i = 0; i < kMaxLinkedEntries; ++i) {
    uint32_t number = 0;
    if (reader.ReadValues(&number, 1, true) != 0) break;
    if (number >= table->GetTotalEntries()) continue;
    SharedWideString label;
    if (!table->GetLabel(table->MakeEntryRef(static_cast<int32_t>(number)), &label) || label.IsEmpty()) continue;
    // The first shown label opens the bracket and later ones get a comma before them, so the
    // closing bracket is added only when some label was added.
    line->Append(SharedWideString(shown == 0 ? u" (" : u", "));
    line->Append(label);
    ++shown;
  }
  if (shown != 0) line->Append(SharedWideString(u")"));
}

// Builds a match list for the view's own document. The view's location text becomes the address
// every entry link points at, the call becomes the links' title, and the list is centred. The
// result is false when the location gives no text.
bool ApplicationController::BuildIndexMatchList(DocumentView* view, IndexTable* table, const IndexEntryRef* entries,
                                                uint32_t count, const SharedWideString& recordSetCall, Point anchor) {
  if (view == nullptr || table == nullptr || entries == nullptr) return false;
  MatchListRequest request;
  request.source = view->GetDocumentSource();
  if (!Location::GetText(view->GetLocation(), &request.address)) return false;
  request.recordSetCall = recordSetCall;
  request.centred = true;
  return BuildMatchList(table, entries, count, request, anchor);
}

// Shows a dictionary's results without loading it again. Its path is escaped into an address, and
// the source and table it already holds are copied in. One result is shown as an entry tip; any
// other count becomes a match list with a search link for the word.
void ApplicationController::ShowDictionaryResults(const LookupDictionary& dictionary, const SharedWideString& word,
                                                  Point anchor) {
  LookupEntrySource opened;
  if (!dictionary.table || !AddressOfPath(dictionary.path, &opened.address) ||
      !Location::Parse(&opened.location, opened.address, nullptr)) {
    return;
  }
  opened.book = dictionary.path;
  opened.title = dictionary.title;
  opened.source = dictionary.source;
  opened.table = dictionary.table;
  const uint32_t found = dictionary.results.Count();
  // With zero results the match-list branch still runs. The list then holds only the heading and,
  // for a non-empty word, the search link.
  if (found == 1) {
    ShowLookupEntry(&opened, *dictionary.results.At(0), anchor, 0, SharedWideString());
    return;
  }
  IndexEntryRef* entries = new (std::nothrow) IndexEntryRef[found];
  if (entries == nullptr) return;
  // The results are copied into a plain array because BuildMatchList takes one.
  for (uint32_t i = 0; i < found; ++i) entries[i] = *dictionary.results.At(i);
  MatchListRequest list;
  list.source = dictionary.source.Get();
  list.address = opened.address;
  list.word = word;
  list.searchLink = true;
  BuildMatchList(dictionary.table.Get(), entries, found, list, anchor);
  delete[] entries;
}

// Adds one line per candidate dictionary with results: its title and, unless titles is set, the
// result count in brackets, such as "Name (3)". Dictionaries without results are left out, and
// filling stops once the box is full.
void ApplicationController::ShowMatchesPopup(LookupDictionary* candidates, uint32_t count,
                                             const SharedWideString& word, Point anchor, bool titles) {
  TipPopup* tip = NewTip();
  if (tip == nullptr) return;
  SharedWideString text;
  LoadStringOrEmpty(kStringMatchesInSeveralDictionaries, &text);
  tip->Box().AppendRun(text, kPlainStyle, nullptr);
  for (uint32_t i = 0; i < count; ++i) {
    const LookupDictionary& dictionary = candidates[i];
    const uint32_t found = dictionary.results.Count();
    if (found == 0) continue;
    SharedWideString line(u"\n");
    if (!line.MakeWritable() || !line.Append(dictionary.title)) continue;
    if (!titles) {
      line.Append(SharedWideString(u" ("));
      line.AppendUnsigned(found);
      line.Append(SharedWideString(u")"));
    }
    // A kind-9 link to the dictionary's results ({record, entry} each),
    // the word as its title.
    TextRangeRef* ranges = new (std::nothrow) TextRangeRef[found];
    SharedWideString address;
    RefPtr<LinkAction> link;
    // Without ranges or an escaped address the line is added without a link. A link whose range
    // list cannot be set is dropped the same way.
    if (ranges != nullptr && AddressOfPath(dictionary.path, &address)) {
      for (uint32_t k = 0; k < found; ++k) {
        ranges[k].start = dictionary.results.At(k)->record;
        ranges[k].end = dictionary.results.At(k)->entry;
        ranges[k].length = static_cast<int32_t>(word.length);
        // source holds the candidate's index i, the same number the search stores in its ranges.
        ranges[k].source = static_cast<int32_t>(i);
      }
      link.Adopt(new (std::nothrow) LinkAction());
      if (link.Get() != nullptr && !link->SetRangeList(ranges, 0, found, address, word, false)) link.Clear();
    }
    delete[] ranges;
    if (tip->Box().AppendRun(line, kPlainStyle, link.Get())) break;
  }
  // The tip is shown even when no dictionary added a line.
  ShowTip(tip, anchor, false);
}
