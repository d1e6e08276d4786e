// The look-up of a single CJK character: written without spaces, the word
// it begins is not known from the selection, so per dictionary the word
// grows one character at a time along the text that follows it while the
// longer word is still a word of the dictionary; every length's entries are
// results, each entry once.
#include <algorithm>

#include "app/controller/application_controller.h"
#include "app/controller/lookup_dictionary.h"
#include "browser/view/document_view.h"
#include "foundation/characters/char_class.h"

namespace {

// The grown word never passes this many characters.
constexpr uint32_t kMaxGrownWord = 10;

bool SameEntry(const TextRangeRef& a, const TextRangeRef& b) { return a.start == b.start && a.end == b.end; }

}  // namespace

void ApplicationController::LookUpCandidates(LookupDictionary* candidates, uint32_t count,
                                             const SharedWideString& word) {
  if (word.length != 1 || !IsCjkChar(word.Chars()[0])) {
    LookUpInDictionaryList(candidates, count, word);
    return;
  }
  // The selection's text as far as the view extends it (a word a unit);
  // without a selection the character stands alone.
  SharedWideString text;
  DocumentView* view = view_ != nullptr ? view_->PopupView() : nullptr;
  if (view == nullptr || !view->GetSelectionTextByUnit(&text, static_cast<int32_t>(kMaxGrownWord))) text.Clear();
  LookUpIdeographs(candidates, count, word, text);
}

void ApplicationController::LookUpIdeographs(LookupDictionary* candidates, uint32_t count,
                                             const SharedWideString& word, const SharedWideString& text) {
  if (word.IsEmpty()) return;
  // The characters the word may grow into: the text when it begins with
  // the word, at most the longest word's worth.
  const WCHAR* chars = word.Chars();
  uint32_t available = word.length;
  if (text.length > word.length && std::equal(word.Chars(), word.Chars() + word.length, text.Chars())) {
    chars = text.Chars();
    available = text.length < kMaxGrownWord ? text.length : kMaxGrownWord;
  }
  for (uint32_t i = 0; i < count; ++i) {
    LookupDictionary& dictionary = candidates[i];
    dictionary.opened = OpenDictionary(&dictionary);
    if (!dictionary.opened || !dictionary.table) continue;
    const int32_t number = static_cast<int32_t>(i);
    TextRangeList found;
    dictionary.Search(chars, word.length, number, &found);
    // A longer word counts only by its own entries: a reading that merely
    // begins with its ideographs would let any text grow it.
    for (uint32_t length = word.length + 1; length <= available; ++length) {
      TextRangeList longer;
      dictionary.Search(chars, length, number, &longer);
      bool known = false;
      for (uint32_t k = 0; k < longer.Count(); ++k) {
        const TextRangeRef& range = *longer.At(k);
        if (dictionary.IsApproximate(range)) continue;
        if (found.Append(range) < 0) break;
        known = true;
      }
      if (!known) break;
    }
    // One result per entry, in the order found.
    for (uint32_t k = 0; k < found.Count(); ++k) {
      const TextRangeRef& range = *found.At(k);
      bool seen = false;
      for (uint32_t j = 0; j < dictionary.ranges.Count() && !seen; ++j) seen = SameEntry(*dictionary.ranges.At(j), range);
      if (!seen && !dictionary.AddResult(range)) break;
    }
  }
  DropApproximateResults(candidates, count);
}
