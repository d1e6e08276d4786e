// The search half of a dictionary look-up: each candidate dictionary opened
// through the loader and its default table searched for the word.
#include "app/controller/application_controller.h"
#include "app/controller/lookup_dictionary.h"
#include "browser/addresses/location.h"
#include "browser/loader/document_loader.h"
#include "browser/view/document_view.h"
#include "foundation/addresses/url.h"
#include "index/books/index_requests.h"
#include "index/tables/index_table.h"
#include "index/words/word_search.h"
#include "storage/sources/document_source.h"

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
  return true;
}

void ApplicationController::LookUpInDictionaryList(LookupDictionary* candidates, uint32_t count,
                                                   const SharedWideString& word) {
  for (uint32_t i = 0; i < count; ++i) {
    LookupDictionary& dictionary = candidates[i];
    dictionary.opened = OpenDictionary(&dictionary);
    if (!dictionary.opened || !dictionary.table) continue;
    WordSearchFlags flags;
    IndexRefList found;
    if (!SearchText(dictionary.table.Get(), word.Chars(), word.length, &found, flags)) continue;
    for (uint32_t k = 0; k < found.Count(); ++k) {
      // Only entries of the table are kept: a damaged index gives none.
      const IndexEntryRef entry = *found.At(k);
      const int32_t number = dictionary.table->GetEntryNumber(entry);
      if (number >= 0 && static_cast<uint32_t>(number) < dictionary.table->GetTotalEntries()) {
        dictionary.results.Append(entry);
      }
    }
  }
}
