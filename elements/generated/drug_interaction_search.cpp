// The drug-interaction search over a book's drug, class and text indexes.
// Every entry number read from the book is checked against its index; one
// outside it stops the search with the error flag.
#include "elements/generated/drug_interaction_search.h"

#include <cstring>
#include <new>

#include "elements/log/cart.h"
#include "index/tables/index_entry_reader.h"
#include "index/tables/index_table.h"

DrugInteractionSearch::DrugInteractionSearch() {
  drugList_.Init();
  found_.Init();
  scratch_ = new (std::nothrow) uint8_t[kIndexScratchBytes];
  if (scratch_ == nullptr) return;
  drugs_ = new (std::nothrow) IndexTable(scratch_);
  classes_ = new (std::nothrow) IndexTable(scratch_);
  texts_ = new (std::nothrow) IndexTable(scratch_);
}

DrugInteractionSearch::~DrugInteractionSearch() {
  Clear();
  for (IndexTable* table : {drugs_, classes_, texts_}) {
    if (table != nullptr) table->Release();
  }
  delete[] scratch_;
  delete[] foundIndex_;
}

void DrugInteractionSearch::Clear() {
  for (IndexTable* table : {drugs_, classes_, texts_}) {
    if (table != nullptr) table->Close();
  }
  drugList_.Clear();
}

int32_t DrugInteractionSearch::RunQuery(PalmDatabase* store, uint32_t drugIndexRecord, uint32_t classIndexRecord,
                                        uint32_t interactionIndexRecord) {
  if (!IsReady() || store == nullptr) return 1;
  if (drugs_->Open(store, drugIndexRecord) != 0) return 1;
  if (classes_->Open(store, classIndexRecord) != 0) return 1;
  if (texts_->Open(store, interactionIndexRecord) != 0) return 1;
  return 0;
}

bool DrugInteractionSearch::EntryRef(IndexTable* table, uint32_t number, IndexEntryRef* ref) const {
  if (number >= table->GetTotalEntries() || number > 0x7FFFFFFFu) return false;
  *ref = table->MakeEntryRef(static_cast<int32_t>(number));
  return !ref->IsSentinel();
}

bool DrugInteractionSearch::ReadTagValues(IndexEntryReader* reader, const IndexEntryRef& ref, uint32_t tag,
                                          Values* out) {
  out->Clear();
  if (reader->Attach(ref) != 0) return false;
  uint32_t span = 0;
  uint32_t perItem = 0;
  if (reader->SeekTag(tag, &span, &perItem) != 0 || span == 0) return true;
  uint32_t value = 0;
  // Each value takes at least one byte of the span: that bounds the walk.
  for (uint32_t n = 0; n < span && reader->ReadValues(&value, 1, true) == 0; ++n) {
    if (out->Append(value) < 0) return false;
  }
  return true;
}

namespace {

uint32_t MixSide(const IndexEntryRef& drug, const IndexEntryRef& drugClass) {
  uint64_t h = static_cast<uint32_t>(drug.record) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<uint32_t>(drug.entry) + 0x7F4A7C15ull + (h << 6) + (h >> 2);
  h ^= static_cast<uint32_t>(drugClass.record) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
  h ^= static_cast<uint32_t>(drugClass.entry) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
  return static_cast<uint32_t>(h ^ (h >> 29) ^ (h >> 47));
}

// The same for an item and its mirror (the two sides swapped), as both
// count as one interaction.
uint32_t PairHash(const FoundInteraction& item) {
  const uint32_t first = MixSide(item.firstDrug, item.firstClass);
  const uint32_t second = MixSide(item.secondDrug, item.secondClass);
  const uint32_t low = first < second ? first : second;
  const uint32_t high = first < second ? second : first;
  uint32_t h = low * 0x85EBCA6Bu ^ high;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  return h;
}

bool SamePair(const FoundInteraction& known, const FoundInteraction& item) {
  const bool same = known.firstDrug == item.firstDrug && known.secondDrug == item.secondDrug &&
                    known.firstClass == item.firstClass && known.secondClass == item.secondClass;
  const bool mirror = known.firstDrug == item.secondDrug && known.secondDrug == item.firstDrug &&
                      known.firstClass == item.secondClass && known.secondClass == item.firstClass;
  return same || mirror;
}

}  // namespace

uint32_t DrugInteractionSearch::FindSlot(const FoundInteraction& item, uint32_t hash) const {
  const uint32_t mask = foundIndexSize_ - 1;
  uint32_t slot = hash & mask;
  while (foundIndex_[slot] != 0 && !SamePair(*found_.At(foundIndex_[slot] - 1), item)) slot = (slot + 1) & mask;
  return slot;
}

bool DrugInteractionSearch::GrowFoundIndex() {
  const uint32_t size = foundIndexSize_ == 0 ? 64 : foundIndexSize_ * 2;
  if (size == 0 || size > 0x40000000u) return false;
  uint32_t* grown = new (std::nothrow) uint32_t[size]();
  if (grown == nullptr) return false;
  uint32_t* old = foundIndex_;
  foundIndex_ = grown;
  foundIndexSize_ = size;
  delete[] old;
  for (uint32_t i = 0; i < found_.Count(); ++i) {
    const FoundInteraction& known = *found_.At(i);
    foundIndex_[FindSlot(known, PairHash(known))] = i + 1;
  }
  return true;
}

int32_t DrugInteractionSearch::IsPairKnown(const FoundInteraction& item) {
  if ((found_.Count() + 1) * 2 > foundIndexSize_ && !GrowFoundIndex()) return -1;
  const uint32_t slot = FindSlot(item, PairHash(item));
  if (foundIndex_[slot] != 0) return 0;
  if (found_.Append(item) < 0) return -1;
  foundIndex_[slot] = found_.Count();
  return 1;
}

namespace {

// Plain values in one block, grown by doubling: the search walks these
// lists for every pair, so they are kept contiguous.
template <class T>
class PlainList {
 public:
  PlainList() = default;
  ~PlainList() { delete[] items_; }
  PlainList(const PlainList&) = delete;
  PlainList& operator=(const PlainList&) = delete;

  // False when the list cannot grow.
  bool Append(const T& item) {
    if (count_ == capacity_) {
      const uint32_t grown = capacity_ == 0 ? 32 : 2 * capacity_;
      if (grown > kMaxItems) return false;
      T* items = new (std::nothrow) T[grown];
      if (items == nullptr) return false;
      for (uint32_t i = 0; i < count_; ++i) items[i] = items_[i];
      delete[] items_;
      items_ = items;
      capacity_ = grown;
    }
    items_[count_++] = item;
    return true;
  }
  uint32_t Count() const { return count_; }
  const T* Items() const { return items_; }

 private:
  static constexpr uint32_t kMaxItems = 0x08000000u;
  T* items_ = nullptr;
  uint32_t count_ = 0;
  uint32_t capacity_ = 0;
};

}  // namespace

// What the pairs read of the book, read once a search: each cart item's
// classes (their numbers and entries), and for each class the classes it
// interacts with, each with its text's entry. A pair is then a walk over
// these lists instead of reading four entries again: at 200 drugs the
// pairs read each drug 400 times and each of its classes 200 times.
class DrugInteractionSearch::ItemLists {
 public:
  struct Class {
    uint32_t number;  // in the class index
    IndexEntryRef ref;
    uint32_t firstPair;  // in pairClasses and pairTexts
    uint32_t pairCount;  // interacting classes that have a text
  };
  struct Item {
    uint32_t firstClass;  // in classes
    uint32_t classCount;
  };
  PlainList<Item> items;  // one a cart item, in cart order
  PlainList<Class> classes;
  PlainList<uint32_t> pairClasses;
  // A text number outside the text index is kept as a sentinel: it is an
  // error only when an interaction names it, as it was when each pair read
  // its entries.
  PlainList<IndexEntryRef> pairTexts;
};

// Every item's lists, with the checks a pair made as it read them: an entry
// that cannot be read or a class number outside the class index fails.
// Each item is the first of some pair once there are two, so every one of
// these reads was made by the pairs too, and fails the search as they did.
bool DrugInteractionSearch::ReadItemLists(IndexEntryReader* drugReader, IndexEntryReader* classReader,
                                          ItemLists* lists) const {
  Values ownClasses, interacting, texts;
  ownClasses.Init();
  interacting.Init();
  texts.Init();
  for (uint32_t i = 0; i < drugList_.Count(); ++i) {
    if (!ReadTagValues(drugReader, *drugList_.At(i), kDrugClassesTag, &ownClasses)) return false;
    if (!lists->items.Append(ItemLists::Item{lists->classes.Count(), ownClasses.Count()})) return false;
    for (uint32_t x = 0; x < ownClasses.Count(); ++x) {
      ItemLists::Class drugClass{*ownClasses.At(x), {}, lists->pairClasses.Count(), 0};
      if (!EntryRef(classes_, drugClass.number, &drugClass.ref)) return false;
      if (!ReadTagValues(classReader, drugClass.ref, kInteractingClassesTag, &interacting)) return false;
      if (!ReadTagValues(classReader, drugClass.ref, kInteractionTextsTag, &texts)) return false;
      for (uint32_t k = 0; k < interacting.Count() && k < texts.Count(); ++k) {
        IndexEntryRef text;
        if (!EntryRef(texts_, *texts.At(k), &text)) text = IndexEntryRef::PastEnd();
        if (!lists->pairClasses.Append(*interacting.At(k)) || !lists->pairTexts.Append(text)) return false;
        ++drugClass.pairCount;
      }
      if (!lists->classes.Append(drugClass)) return false;
    }
  }
  return true;
}

// The interactions of item i's classes with item j's, in the order of i's
// classes, then j's, then i's class's list.
bool DrugInteractionSearch::ExaminePair(const ItemLists& lists, uint32_t i, uint32_t j) {
  const IndexEntryRef a = *drugList_.At(i);
  const IndexEntryRef b = *drugList_.At(j);
  const ItemLists::Item& itemA = lists.items.Items()[i];
  const ItemLists::Item& itemB = lists.items.Items()[j];
  const ItemLists::Class* const classesA = lists.classes.Items() + itemA.firstClass;
  const ItemLists::Class* const classesB = lists.classes.Items() + itemB.firstClass;
  for (uint32_t x = 0; x < itemA.classCount; ++x) {
    const ItemLists::Class& classA = classesA[x];
    const uint32_t* const others = lists.pairClasses.Items() + classA.firstPair;
    const IndexEntryRef* const texts = lists.pairTexts.Items() + classA.firstPair;
    for (uint32_t y = 0; y < itemB.classCount; ++y) {
      const ItemLists::Class& classB = classesB[y];
      for (uint32_t k = 0; k < classA.pairCount; ++k) {
        if (others[k] != classB.number) continue;
        if (texts[k].IsSentinel()) return false;
        const FoundInteraction item{a, b, classA.ref, classB.ref, texts[k]};
        if (IsPairKnown(item) < 0) return false;
      }
    }
  }
  return true;
}

bool DrugInteractionSearch::Run(bool* error) {
  bool failed = false;
  // The found list outlives Clear, for the page written after it, but a
  // run lists only what it finds: nothing of an earlier run's cart.
  found_.Clear();
  if (foundIndex_ != nullptr) std::memset(foundIndex_, 0, foundIndexSize_ * sizeof(uint32_t));
  IndexEntryReader drugReader;
  IndexEntryReader classReader;
  if (!IsReady() || cart_ == nullptr || !drugReader.Init(drugs_) || !classReader.Init(classes_) ||
      !drugReader.IsReady() || !classReader.IsReady()) {
    return false;
  }
  drugList_.Clear();
  for (uint32_t i = 0; i < cart_->Count() && !failed; ++i) {
    const SharedWideString& text = cart_->TextAt(i);
    IndexEntryRef ref;
    if (text.length == 0 || !drugs_->LookupKey(text.Chars(), text.length, &ref, false) || ref.IsSentinel() ||
        drugList_.Append(ref) < 0) {
      failed = true;
    }
  }
  const uint32_t count = drugList_.Count();
  // One item makes no pair and reads nothing.
  ItemLists lists;
  if (count >= 2 && !failed && !ReadItemLists(&drugReader, &classReader, &lists)) failed = true;
  for (uint32_t i = 0; i < count && !failed; ++i) {
    for (uint32_t j = 0; j < count && !failed; ++j) {
      if (i != j && !ExaminePair(lists, i, j)) failed = true;
    }
  }
  if (failed && error != nullptr) *error = true;
  return !failed && found_.Count() > 0;
}
