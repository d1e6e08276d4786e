// The search half of a dictionary look-up: each candidate dictionary opened
// through the loader with its default, naming and look-up-key tables, and
// the default table searched for the word: through the keys and their
// inflections, or, for Chinese, Japanese and Korean, through the readings
// of the look-up-key table, where a reading that only begins with the
// word's ideographs gives an approximate result.
#include "app/controller/application_controller.h"
#include "app/controller/lookup_dictionary.h"
#include "browser/addresses/location.h"
#include "browser/loader/document_loader.h"
#include "browser/view/document_view.h"
#include "foundation/addresses/url.h"
#include "index/books/index_requests.h"
#include "index/tables/index_table.h"
#include "index/words/word_entries.h"
#include "index/words/word_search.h"
#include "storage/sources/document_source.h"

namespace {

constexpr uint32_t kPrimaryLanguageMask = 0x3FF;
constexpr uint32_t kChinese = 0x04;
constexpr uint32_t kJapanese = 0x11;
constexpr uint32_t kKorean = 0x12;

bool IsCjkLanguage(uint32_t language) {
  language &= kPrimaryLanguageMask;
  return language == kChinese || language == kJapanese || language == kKorean;
}

// The table a "special_table=" request names, when the answer is an index
// table; counted, or null.
IndexTable* OpenSpecialTable(DocumentSource* source, const char16_t* request) {
  SharedWideString name(request);
  DocumentStreamPtr stream;
  source->OpenStreamByName(&stream, name.Chars(), name.length);
  if (!stream || stream->GetStreamKind() != kIndexTableStreamKind) return nullptr;
  return static_cast<IndexTable*>(stream.Detach());
}

}  // namespace

bool ApplicationController::OpenDictionary(LookupDictionary* dictionary) {
  DocumentView* view = view_ != nullptr ? view_->PopupView() : nullptr;
  DocumentLoader* loader = view != nullptr ? view->GetLoader() : nullptr;
  if (loader == nullptr) return false;
  SharedWideString address;
  Location location;
  address.Assign(dictionary->path);
  if (!address.MakeWritable() || !address.UrlEscape(true, false) || !Location::Parse(&location, address, nullptr)) {
    return false;
  }
  const DocumentLoader::Flags saved = loader->SetFlags(false, false);
  dictionary->source.Adopt(loader->Load(&location, nullptr));
  loader->RestoreFlags(saved);
  if (!dictionary->source) {
    dictionary->path.Clear();
    return false;
  }
  if (!dictionary->source->GetTitle(&dictionary->title) || dictionary->title.IsEmpty()) {
    dictionary->title = dictionary->path;
  }
  dictionary->table.Adopt(OpenIndexTableByNumber(dictionary->source.Get(), kDefaultIndexTableNumber));
  if (dictionary->table) {
    dictionary->naming.Adopt(OpenSpecialTable(dictionary->source.Get(), u"special_table=naming"));
    dictionary->lookupKeys.Adopt(OpenSpecialTable(dictionary->source.Get(), u"special_table=lookup_key"));
    dictionary->cjk = IsCjkLanguage(dictionary->table->GetLanguage());
  }
  return true;
}

bool ApplicationController::LookupDictionary::Search(const WCHAR* word, uint32_t length, int32_t number,
                                                     TextRangeList* found) {
  IndexTable* table = this->table.Get();
  if (table == nullptr || length == 0) return false;
  const uint32_t before = found->Count();
  if (cjk) {
    // FindWordEntries consumes a reference to each extra table.
    IndexTable* keys = lookupKeys.Get();
    IndexTable* names = naming.Get();
    if (keys != nullptr) keys->AddRef();
    if (names != nullptr) names->AddRef();
    bool any = false;
    FindWordEntries(table, word, length, found, keys, names, number, &any, true);
  } else {
    IndexRefList hits;
    WordSearchFlags flags;
    if (SearchText(table, word, length, &hits, flags)) {
      for (uint32_t k = 0; k < hits.Count(); ++k) {
        TextRangeRef range;
        range.start = hits.At(k)->record;
        range.end = hits.At(k)->entry;
        range.length = static_cast<int32_t>(length);
        range.source = number;
        if (found->Append(range) < 0) break;
      }
    }
  }
  // Only entries of the table are kept: a damaged index gives none.
  uint32_t kept = before;
  for (uint32_t k = before; k < found->Count(); ++k) {
    const TextRangeRef range = *found->At(k);
    const int32_t entry = table->GetEntryNumber(IndexEntryRef{range.start, range.end});
    if (entry >= 0 && static_cast<uint32_t>(entry) < table->GetTotalEntries()) *found->At(kept++) = range;
  }
  found->count = kept;
  return kept > before;
}

void ApplicationController::LookUpInDictionaryList(LookupDictionary* candidates, uint32_t count,
                                                   const SharedWideString& word) {
  for (uint32_t i = 0; i < count; ++i) {
    LookupDictionary& dictionary = candidates[i];
    dictionary.opened = OpenDictionary(&dictionary);
    if (!dictionary.opened || !dictionary.table) continue;
    TextRangeList found;
    dictionary.Search(word.Chars(), word.length, static_cast<int32_t>(i), &found);
    for (uint32_t k = 0; k < found.Count(); ++k) {
      if (!dictionary.AddResult(*found.At(k))) break;
    }
  }
  DropApproximateResults(candidates, count);
}

void ApplicationController::DropApproximateResults(LookupDictionary* candidates, uint32_t count) {
  bool approximate = false;
  bool exact = false;
  for (uint32_t i = 0; i < count; ++i) {
    for (uint32_t k = 0; k < candidates[i].ranges.Count(); ++k) {
      if (candidates[i].IsApproximate(*candidates[i].ranges.At(k))) {
        approximate = true;
      } else {
        exact = true;
      }
    }
  }
  // Approximate results stand only while nothing better was found.
  if (!approximate || !exact) return;
  for (uint32_t i = 0; i < count; ++i) {
    LookupDictionary& dictionary = candidates[i];
    uint32_t kept = 0;
    for (uint32_t k = 0; k < dictionary.ranges.Count(); ++k) {
      if (dictionary.IsApproximate(*dictionary.ranges.At(k))) continue;
      *dictionary.ranges.At(kept) = *dictionary.ranges.At(k);
      *dictionary.results.At(kept) = *dictionary.results.At(k);
      ++kept;
    }
    dictionary.ranges.count = kept;
    dictionary.results.count = kept;
  }
}
