// The vocabulary list's look-up of a word that names no dictionary: before
// the word is offered for adding, the library's dictionaries of the list's
// language whose output is the user interface's language are searched, and
// what they hold is shown as a look-up of the selection shows it. Also the
// two services of the list that the window's view link forwards here.
#include <new>

#include "app/controller/application_controller.h"
#include "app/controller/controller_view_link.h"
#include "app/controller/lookup_dictionary.h"
#include "app/controller/lookup_outcome.h"
#include "app/environment/app_environment.h"
#include "browser/loader/book_entry.h"
#include "browser/loader/book_entry_list.h"
#include "browser/loader/library_catalogue.h"

namespace {

constexpr uint32_t kLanguageMask = 0x3FF;

}  // namespace

int32_t ApplicationController::LookUpForWordList(const SharedWideString& word, uint32_t inputLanguage) {
  if (word.IsEmpty()) return 0;
  LibraryCatalogue* library = LookupCatalogue();
  if (library == nullptr) return 0;
  library->ScanAllLocations();
  const BookEntryList* dictionaries = library->DictionaryList();
  if (dictionaries == nullptr) return 0;
  const uint32_t ui =
      (environment_ != nullptr ? static_cast<uint32_t>(environment_->GetUiLanguage()) : 0) & kLanguageMask;
  const uint32_t input = inputLanguage & kLanguageMask;
  SegmentedTypedArray<uint32_t> indexes;
  if (!dictionaries->FindDictionaries(input, input, ui, &indexes, 0)) return 0;
  LookupDictionary* candidates = new (std::nothrow) LookupDictionary[kMaxLookupDictionaries];
  if (candidates == nullptr) return 0;
  uint32_t count = 0;
  for (uint32_t i = 0; i < indexes.Count() && count < kMaxLookupDictionaries; ++i) {
    // Only the dictionaries that answer in the user's own language.
    const BookEntry* entry = dictionaries->GetValid(indexes[i]);
    if (entry == nullptr || (entry->OutputLanguage() & kLanguageMask) != ui) continue;
    if (dictionaries->GetPath(indexes[i], &candidates[count].path)) ++count;
  }
  if (count > 0) LookUpInDictionaryList(candidates, count, word);
  const LookupDictionary::Counts found = LookupDictionary::Count(candidates, count);
  // Found nowhere: nothing is shown, the list asks whether to add it anyway.
  if (found.withEntries > 0) {
    const Point anchor{selectionPoint_.x, selectionPoint_.y};
    ShowLookupOutcome(
        ChooseLookupOutcome(found.opened, found.withEntries, found.results, found.opened == 1 && count == 1),
        candidates, count, word, anchor);
  }
  delete[] candidates;
  return static_cast<int32_t>(found.withEntries);
}

// ---- The word list's services, as the window's view link passes them on.

int32_t ControllerViewLink::LookUpForWordList(const SharedWideString& word, uint32_t inputLanguage) {
  return controller_->LookUpForWordList(word, inputLanguage);
}

bool ControllerViewLink::AskText(uint32_t kind, SharedWideString* text, uint32_t inputMode) {
  return controller_->AskText(kind, text, -1, inputMode);
}
