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
#include "index/books/index_requests.h"
#include "index/tables/index_entry_reader.h"
#include "index/tables/index_table.h"
#include "index/words/word_search.h"
#include "layout/styles/link_action.h"
#include "storage/settings/global_settings_file.h"
#include "storage/sources/document_source.h"

namespace {

constexpr uint32_t kNoDictionaryString = 5097;
constexpr uint32_t kNoTranslationDictionaryString = 5096;
constexpr uint32_t kPurchaseString = 5093;
constexpr uint32_t kStoreAddressString = 5099;
constexpr uint32_t kSorryString = 5110;
constexpr uint32_t kNoMatchString = 5102;
constexpr uint32_t kChooseDictionaryString = 5103;
constexpr uint32_t kMatchesInSeveralString = 5100;
constexpr uint32_t kMultipleMatchesString = 5101;
constexpr uint32_t kBoldCentredStyle = 0x81;
constexpr uint32_t kPlainStyle = 0;
constexpr uint32_t kTranslationCommand = 46;
constexpr uint32_t kPrimaryLanguageMask = 0x3FF;
constexpr int32_t kLookupResultLink = 8;

}  // namespace

// The loader's own catalogue (the library it was bound to), else the one
// the controller was given.
LibraryCatalogue* ApplicationController::LookupCatalogue() {
  DocumentView* view = view_ != nullptr ? view_->PopupView() : nullptr;
  DocumentLoader* loader = view != nullptr ? view->GetLoader() : nullptr;
  LibraryCatalogue* library = loader != nullptr ? loader->GetCatalogue() : nullptr;
  return library != nullptr ? library : catalogue_;
}

void ApplicationController::LookUpSelection(uint32_t command) {
  SharedWideString word;
  if (view_ == nullptr || !view_->GetSelectedText(&word) || word.IsEmpty()) word.Assign(lastWord_);
  if (word.IsEmpty()) return;
  lastWord_.Assign(word);
  // The default dictionary the options sheet keeps (UTF-16 bytes).
  SharedWideString defaultPath;
  LibraryCatalogue* library = LookupCatalogue();
  GlobalSettingsFile* settings = library != nullptr ? library->SettingsFile() : nullptr;
  if (settings != nullptr) ReadDefaultDictionary(settings, &defaultPath);
  const Point anchor{selectionPoint_.x, selectionPoint_.y};
  ChooseDictionaryAndLookUp(word, 0, 0, defaultPath, anchor, command);
}

bool ApplicationController::ChooseDictionaryAndLookUp(const SharedWideString& word, uint32_t inputLanguage,
                                                      uint32_t outputLanguage, const SharedWideString& defaultPath,
                                                      Point anchor, uint32_t command) {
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
    const uint32_t ui = environment_ != nullptr ? static_cast<uint32_t>(environment_->GetUiLanguage()) : 0;
    if (dictionaries != nullptr &&
        dictionaries->FindDictionaries(inputLanguage & kPrimaryLanguageMask, ui & kPrimaryLanguageMask,
                                       (outputLanguage != 0 ? outputLanguage : ui) & kPrimaryLanguageMask,
                                       &indexes, command == kTranslationCommand ? u'.' : 0)) {
      for (uint32_t i = 0; i < indexes.Count() && count < kMaxLookupDictionaries; ++i) {
        if (dictionaries->GetPath(indexes[i], &candidates[count].path)) ++count;
      }
    }
  }
  if (count == 0) {
    ShowNoDictionaryTip(anchor, command);
    delete[] candidates;
    return false;
  }
  LookUpCandidates(candidates, count, word);
  uint32_t opened = 0;
  uint32_t withEntries = 0;
  uint32_t results = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (!candidates[i].opened) continue;
    ++opened;
    if (candidates[i].results.Count() > 0) ++withEntries;
    results += candidates[i].results.Count();
  }
  ShowLookupOutcome(ChooseLookupOutcome(opened, withEntries, results, opened == 1 && count == 1), candidates, count,
                    word, anchor);
  delete[] candidates;
  return true;
}

void ApplicationController::ShowNoDictionaryTip(Point anchor, uint32_t command) {
  TipPopup* tip = NewTip();
  if (tip == nullptr) return;
  SharedWideString text;
  LoadStringOrEmpty(command == kTranslationCommand ? kNoTranslationDictionaryString : kNoDictionaryString, &text);
  tip->Box().AppendRun(text, kBoldCentredStyle, nullptr);
  LoadStringOrEmpty(kPurchaseString, &text);
  tip->Box().AppendRun(text, kPlainStyle, nullptr);
  LoadStringOrEmpty(kStoreAddressString, &text);
  tip->Box().AppendRun(text, kBoldCentredStyle, nullptr);
  ShowTip(tip, anchor, false);
}

void ApplicationController::ShowLookupOutcome(LookupOutcome outcome, LookupDictionary* candidates, uint32_t count,
                                              const SharedWideString& word, Point anchor) {
  SharedWideString text;
  if (outcome == LookupOutcome::kSorry) {
    LoadStringOrEmpty(kSorryString, &text);
    ShowMessagePopup(text);
    return;
  }
  TipPopup* tip = NewTip();
  if (tip == nullptr) return;
  switch (outcome) {
    case LookupOutcome::kNoEntryOne: {
      LoadStringOrEmpty(kNoMatchString, &text);
      tip->Box().AppendRun(text, kPlainStyle, nullptr);
      tip->Box().AppendRun(u"\n", kPlainStyle, nullptr);
      TipPopup::AppendSearchLink(tip, candidates[0].path, word, SharedWideString());
      break;
    }
    case LookupOutcome::kNoEntryChoose: {
      LoadStringOrEmpty(kChooseDictionaryString, &text);
      tip->Box().AppendRun(text, kPlainStyle, nullptr);
      for (uint32_t i = 0; i < count; ++i) {
        if (!candidates[i].opened) continue;
        tip->Box().AppendRun(u"\n", kPlainStyle, nullptr);
        TipPopup::AppendSearchLink(tip, candidates[i].path, word, candidates[i].title);
      }
      break;
    }
    case LookupOutcome::kEntryTip: {
      for (uint32_t i = 0; i < count; ++i) {
        if (candidates[i].results.Count() == 0) continue;
        if (!ShowEntryInTip(tip, candidates[i], *candidates[i].results.At(0))) {
          delete tip;
          return;
        }
        break;
      }
      break;
    }
    case LookupOutcome::kMatchList:
    case LookupOutcome::kMatchesPopup: {
      // Several entries: one line per entry (one dictionary) or per
      // dictionary with its count.
      const bool several = outcome == LookupOutcome::kMatchesPopup;
      LoadStringOrEmpty(several ? kMatchesInSeveralString : kMultipleMatchesString, &text);
      tip->Box().AppendRun(text, kPlainStyle, nullptr);
      for (uint32_t i = 0; i < count; ++i) {
        const LookupDictionary& dictionary = candidates[i];
        if (dictionary.results.Count() == 0) continue;
        if (several) {
          SharedWideString line(u"\n");
          line.MakeWritable();
          line.Append(dictionary.title);
          line.Append(SharedWideString(u" ("));
          line.AppendUnsigned(dictionary.results.Count());
          line.Append(SharedWideString(u")"));
          tip->Box().AppendRun(line, kPlainStyle, nullptr);
          continue;
        }
        for (uint32_t k = 0; k < dictionary.results.Count(); ++k) {
          SharedWideString label;
          dictionary.table->GetLabel(*dictionary.results.At(k), &label);
          SharedWideString line(u"\n  ");
          line.MakeWritable();
          line.Append(label);
          // Each line links to its entry (the dictionary and the entry's
          // number); filling stops when the box is full.
          RefPtr<LinkAction> link;
          link.Adopt(new (std::nothrow) LinkAction());
          if (link.Get() != nullptr) {
            link->kind = kLookupResultLink;
            link->target = dictionary.path;
            link->number = dictionary.table->GetEntryNumber(*dictionary.results.At(k));
          }
          if (tip->Box().AppendRun(line, kPlainStyle, link.Get())) break;
        }
      }
      break;
    }
    case LookupOutcome::kSorry:
      break;
  }
  ShowTip(tip, anchor, false);
}

bool ApplicationController::ShowEntryInTip(TipPopup* tip, const LookupDictionary& dictionary,
                                           const IndexEntryRef& entry) {
  IndexEntryReader reader;
  if (!reader.Init(dictionary.table.Get())) return false;
  if (!TipPopup::BuildEntryText(tip, dictionary.source.Get(), dictionary.path, entry, &reader)) return false;
  DocumentView* view = view_ != nullptr ? view_->PopupView() : nullptr;
  ViewLookupHistory* history = view != nullptr ? view->GetLookupHistory() : nullptr;
  if (history != nullptr) {
    history->AddEntry(dictionary.path, static_cast<uint32_t>(dictionary.table->GetHeaderRecordNumber()),
                      static_cast<uint32_t>(dictionary.table->GetEntryNumber(entry)));
  }
  return true;
}

void ApplicationController::LoadStringOrEmpty(uint32_t id, SharedWideString* out) const {
  out->Clear();
  if (environment_ != nullptr) environment_->LoadString(id, out);
}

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
