// DrugInteractionSearch: looks each item of a cart up as a drug in a
// drug-interaction book (three indexes: drugs with their classes, classes
// with the classes they interact with and the text of each interaction,
// and the texts) and collects every interaction between two items of the
// cart, each unordered pair of drugs with the same two classes once, in the
// order first found. The interactions page lists the found items.
#pragma once

#include <cstdint>

#include "browser/loader/cart_pages.h"
#include "foundation/containers/segmented_array_typed.h"
#include "index/tables/index_entry_ref.h"

class IndexEntryReader;
class IndexTable;

// Tags of the book's entries.
constexpr uint32_t kDrugClassesTag = 40;
constexpr uint32_t kInteractingClassesTag = 23;
constexpr uint32_t kInteractionTextsTag = 37;

struct FoundInteraction {
  IndexEntryRef firstDrug;
  IndexEntryRef secondDrug;
  IndexEntryRef firstClass;
  IndexEntryRef secondClass;
  IndexEntryRef text;
};

class DrugInteractionSearch : public InteractionSearch {
 public:
  DrugInteractionSearch();
  ~DrugInteractionSearch() override;
  DrugInteractionSearch(const DrugInteractionSearch&) = delete;
  DrugInteractionSearch& operator=(const DrugInteractionSearch&) = delete;

  // False when memory ran out at construction.
  bool IsReady() const { return drugs_ != nullptr && classes_ != nullptr && texts_ != nullptr; }

  void SetCart(Cart* cart) override { cart_ = cart; }
  int32_t RunQuery(PalmDatabase* store, uint32_t drugIndexRecord, uint32_t classIndexRecord,
                   uint32_t interactionIndexRecord) override;
  bool Run(bool* error) override;
  void Clear() override;

  // Drops an item already known in either order, else appends it; 1 when
  // it appended, 0 when dropped, -1 when the list could not grow.
  int32_t IsPairKnown(const FoundInteraction& item);

  uint32_t FoundCount() const { return found_.Count(); }
  const FoundInteraction& FoundAt(uint32_t i) const { return *found_.At(i); }
  IndexTable* DrugIndex() const { return drugs_; }
  IndexTable* ClassIndex() const { return classes_; }
  IndexTable* TextIndex() const { return texts_; }

 private:
  using Values = SegmentedTypedArray<uint32_t, false>;

  // Every value of a tag of the entry numbered n in the reader's table;
  // false when the entry cannot be read or the list cannot grow. A missing
  // tag gives no values.
  static bool ReadTagValues(IndexEntryReader* reader, const IndexEntryRef& ref, uint32_t tag, Values* out);
  bool EntryRef(IndexTable* table, uint32_t number, IndexEntryRef* ref) const;
  // Each item's classes and their interacting classes and texts, read once
  // a search (drug_interaction_search.cpp).
  class ItemLists;
  bool ReadItemLists(IndexEntryReader* drugReader, IndexEntryReader* classReader, ItemLists* lists) const;
  bool ExaminePair(const ItemLists& lists, uint32_t i, uint32_t j);
  // The slot of the found-items index that holds an item equal to the
  // given one in either order, or the empty slot where it would go.
  uint32_t FindSlot(const FoundInteraction& item, uint32_t hash) const;
  // Doubles the found-items index (or makes its first one); false when
  // memory ran out.
  bool GrowFoundIndex();

  uint8_t* scratch_ = nullptr;  // shared by the three tables
  IndexTable* drugs_ = nullptr;
  IndexTable* classes_ = nullptr;
  IndexTable* texts_ = nullptr;
  SegmentedTypedArray<IndexEntryRef, false> drugList_;
  SegmentedTypedArray<FoundInteraction, false> found_;
  // Open-addressed hash index over found_ (entries are item number + 1, 0
  // is empty; the size is a power of two kept at least twice the count),
  // so that a new item is checked against the known ones in constant time
  // rather than against each of them.
  uint32_t* foundIndex_ = nullptr;
  uint32_t foundIndexSize_ = 0;
  Cart* cart_ = nullptr;
};
