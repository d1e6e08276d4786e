// The controller's dictionary look-up of a selected word: the candidate
// dictionaries chosen from the library, each opened through the loader and
// searched, and the outcome shown as a tip at the selection.
#include <new>

#include "app/controller/application_controller.h"
#include "app/controller/lookup_dictionary.h"
#include "app/controller/lookup_outcome.h"
#include "app/environment/app_environment.h"
#include "browser/addresses/location.h"
#include "browser/host/view_lookup_history.h"
#include "browser/loader/book_entry_list.h"
#include "browser/loader/document_loader.h"
#include "browser/view/document_view.h"
#include "elements/popups/tip_popup.h"
#include "foundation/addresses/url.h"
#include "foundation/language/string_ids.h"
#include "index/books/index_requests.h"
#include "index/tables/index_entry_reader.h"
#include "index/tables/index_table.h"
#include "index/words/word_search.h"
#include "layout/styles/link_action.h"
#include "storage/settings/global_settings_file.h"
#include "storage/sources/document_source.h"

namespace {

// The mask keeps a language identifier's low ten bits, its primary language: 0x0409 becomes 0x09,
// so sublanguages match each other.
constexpr uint32_t kBoldCentredStyle = 0x81;
constexpr uint32_t kPlainStyle = 0;
constexpr uint32_t kPrimaryLanguageMask = 0x3FF;

}  // namespace

// The loader's own catalogue (the library it was bound to), else the one
// the controller was given.
LibraryCatalogue* ApplicationController::LookupCatalogue() {
  // Each link of the chain may be missing; any null along it falls back to the controller's own
  // catalogue.
  DocumentView* view = view_ != nullptr ? view_->PopupView() : nullptr;
  DocumentLoader* loader = view != nullptr ? view->GetLoader() : nullptr;
  LibraryCatalogue* library = loader != nullptr ? loader->GetCatalogue() : nullptr;
  return library != nullptr ? library : catalogue_;
}

// The fallbacks reset the languages and the rectangle, so plain selected text is looked up with no
// languages and anchored at the selection point.
void ApplicationController::LookUpSelection(CommandId command) {
  // The view's selection with its languages and rectangle, else its text,
  // else the last looked-up word with its languages.
  SharedWideString word;
  uint32_t input = 0;
  uint32_t output = 0;
  Rect rect{};
  if (view_ == nullptr || !view_->GetSelectionWithLanguages(&word, &input, &output, &rect) || word.IsEmpty()) {
    input = output = 0;
    rect = Rect{};
    if (view_ == nullptr || !view_->GetSelectedText(&word) || word.IsEmpty()) {
      word.Assign(lastWord_);
      input = lastInputLanguage_;
      output = lastOutputLanguage_;
    }
  }
  // With nothing selected and no earlier word, nothing is shown at all.
  if (word.IsEmpty()) return;
  // Remembered so that a later look-up with no selection repeats this word with these languages.
  lastWord_.Assign(word);
  lastInputLanguage_ = input;
  lastOutputLanguage_ = output;
  // The default dictionary the options sheet keeps (UTF-16 bytes).
  SharedWideString defaultPath;
  LibraryCatalogue* library = LookupCatalogue();
  GlobalSettingsFile* settings = library != nullptr ? library->SettingsFile() : nullptr;
  if (settings != nullptr) ReadDefaultDictionary(settings, &defaultPath);
  // Below the selection: its rectangle's bottom edge, else where it was made.
  const Point anchor = rect.IsEmpty() ? Point{selectionPoint_.x, selectionPoint_.y}
                                      : Point{rect.x + rect.width / 2, rect.y + rect.height};
  ChooseDictionaryAndLookUp(word, input, output, defaultPath, anchor, command);
}

void ApplicationController::SetSelectionLanguages(uint32_t inputLanguage, uint32_t outputLanguage) {
  lastInputLanguage_ = inputLanguage;
  lastOutputLanguage_ = outputLanguage;
}

// Same order of fallbacks as the look-up, but nothing is remembered here, and plain selected text
// reports language 0.
bool ApplicationController::GetSelectedWord(SharedWideString* word, uint32_t* language) const {
  *language = 0;
  word->Clear();
  uint32_t output = 0;
  Rect rect{};
  if (view_ != nullptr && view_->GetSelectionWithLanguages(word, language, &output, &rect) && !word->IsEmpty()) {
    return true;
  }
  *language = 0;
  if (view_ != nullptr && view_->GetSelectedText(word) && !word->IsEmpty()) return true;
  word->Assign(lastWord_);
  *language = lastInputLanguage_;
  return !word->IsEmpty();
}

bool ApplicationController::ChooseDictionaryAndLookUp(const SharedWideString& word, uint32_t inputLanguage,
                                                      uint32_t outputLanguage, const SharedWideString& defaultPath,
                                                      Point anchor, CommandId command) {
  // A default dictionary from the settings is the only candidate tried: the library is then
  // neither scanned nor asked.
  LookupDictionary* candidates = new (std::nothrow) LookupDictionary[kMaxLookupDictionaries];
  if (candidates == nullptr) return false;
  uint32_t count = 0;
  if (!defaultPath.IsEmpty()) {
    candidates[0].path = defaultPath;
    count = 1;
  } else if (LibraryCatalogue* library = LookupCatalogue()) {
    library->ScanAllLocations();
    const BookEntryList* dictionaries = library->DictionaryList();
    SegmentedTypedArray<uint32_t> indexes;
    // The UI language stands in for a missing output language (0), and is passed to the search as
    // well.
    const uint32_t ui = environment_ != nullptr ? static_cast<uint32_t>(environment_->GetUiLanguage()) : 0;
    // The translation command passes '.' to the search, every other command 0.
    if (dictionaries != nullptr &&
        dictionaries->FindDictionaries(inputLanguage & kPrimaryLanguageMask, ui & kPrimaryLanguageMask,
                                       (outputLanguage != 0 ? outputLanguage : ui) & kPrimaryLanguageMask,
                                       &indexes, command == CommandId::kLookupTranslation ? u'.' : 0)) {
      // At most kMaxLookupDictionaries are taken; an index whose path cannot be read is skipped
      // without using up a slot.
      for (uint32_t i = 0; i < indexes.Count() && count < kMaxLookupDictionaries; ++i) {
        if (dictionaries->GetPath(indexes[i], &candidates[count].path)) ++count;
      }
    }
  }
  // No candidate at all gives the no-dictionary tip and false; the array is freed on both paths.
  if (count == 0) {
    ShowNoDictionaryTip(anchor, command);
    delete[] candidates;
    return false;
  }
  LookUpCandidates(candidates, count, word);
  const LookupDictionary::Counts found = LookupDictionary::Count(candidates, count);
  // The last argument is true only when exactly one candidate was found and it opened.
  ShowLookupOutcome(ChooseLookupOutcome(found.opened, found.withEntries, found.results, found.opened == 1 && count == 1),
                    candidates, count, word, anchor);
  delete[] candidates;
  return true;
}

void ApplicationController::ShowNoDictionaryTip(Point anchor, CommandId command) {
  TipPopup* tip = NewTip();
  if (tip == nullptr) return;
  SharedWideString text;
  LoadStringOrEmpty(command == CommandId::kLookupTranslation ? kStringTranslationDictionaryQuestion
                                                            : kStringDictionaryQuestion,
                    &text);
  tip->Box().AppendRun(text, kBoldCentredStyle, nullptr);
  LoadStringOrEmpty(kStringDictionaryPurchase, &text);
  tip->Box().AppendRun(text, kPlainStyle, nullptr);
  LoadStringOrEmpty(kStringDictionaryStoreAddress, &text);
  tip->Box().AppendRun(text, kBoldCentredStyle, nullptr);
  ShowTip(tip, anchor, false);
}

// Entry tip and match list both show the first candidate that has results; if none has any,
// nothing is shown.
void ApplicationController::ShowLookupOutcome(LookupOutcome outcome, LookupDictionary* candidates, uint32_t count,
                                              const SharedWideString& word, Point anchor) {
  SharedWideString text;
  switch (outcome) {
    case LookupOutcome::kSorry:
      LoadStringOrEmpty(kStringSorryCantHelp, &text);
      ShowMessagePopup(text);
      return;
    case LookupOutcome::kEntryTip:
    case LookupOutcome::kMatchList:
      for (uint32_t i = 0; i < count; ++i) {
        if (candidates[i].results.Count() == 0) continue;
        ShowDictionaryResults(candidates[i], word, anchor);
        return;
      }
      return;
    case LookupOutcome::kMatchesPopup:
      ShowMatchesPopup(candidates, count, word, anchor, false);
      return;
    case LookupOutcome::kNoEntryOne:
    case LookupOutcome::kNoEntryChoose:
      break;
  }
  // Only the two no-entry outcomes reach here, each as a tip.
  TipPopup* tip = NewTip();
  if (tip == nullptr) return;
  if (outcome == LookupOutcome::kNoEntryOne) {
    LoadStringOrEmpty(kStringNoMatchingEntry, &text);
    tip->Box().AppendRun(text, kPlainStyle, nullptr);
    tip->Box().AppendRun(u"\n", kPlainStyle, nullptr);
    // The single search link goes to the first candidate, with an empty title.
    TipPopup::AppendSearchLink(tip, candidates[0].path, word, SharedWideString());
  } else {
    LoadStringOrEmpty(kStringChooseDictionary, &text);
    tip->Box().AppendRun(text, kPlainStyle, nullptr);
    // One line per opened candidate, each a search link under that dictionary's title; unopened
    // ones are left out.
    for (uint32_t i = 0; i < count; ++i) {
      if (!candidates[i].opened) continue;
      tip->Box().AppendRun(u"\n", kPlainStyle, nullptr);
      TipPopup::AppendSearchLink(tip, candidates[i].path, word, candidates[i].title);
    }
  }
  ShowTip(tip, anchor, false);
}

// Cleared first, so a missing environment or a failed load leaves an empty string rather than an
// old one.
void ApplicationController::LoadStringOrEmpty(uint32_t id, SharedWideString* out) const {
  out->Clear();
  if (environment_ != nullptr) environment_->LoadString(id, out);
}

// Low byte first: bytes 41 00 42 00 00 00 give two units, 0x0041 and 0x0042, then the zero ends
// the text. Fewer than two bytes leave the path empty, an odd last byte is ignored, and a failed
// append keeps what was read so far.
void ApplicationController::ReadDefaultDictionary(GlobalSettingsFile* settings, SharedWideString* path) {
  path->Clear();
  uint32_t length = 0;
  const uint8_t* bytes = settings->GetText64(&length);
  if (bytes == nullptr || length < 2) return;
  // UTF-16 units in the settings' byte order, up to the first zero.
  SharedWideString text;
  if (!text.MakeWritable()) return;
  for (uint32_t i = 0; i + 1 < length; i += 2) {
    const WCHAR c = static_cast<WCHAR>(bytes[i] | (bytes[i + 1] << 8));
    if (c == 0 || !text.AppendChars(&c, 1)) break;
  }
  path->Assign(text);
}
