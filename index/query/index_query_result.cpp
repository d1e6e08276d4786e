// IndexQueryResult: binding, the tree builders, walking by position and the
// RecordSource operations. The evaluation of nodes is query_evaluation.cpp;
// comparisons with a text (like, anagram, equal) are query_comparison.cpp.
#include "index/query/index_query_result.h"

#include <cstring>

#include "foundation/system/random_generator.h"
#include "index/query/entry_list.h"
#include "index/query/query_search.h"
#include "index/search/key_collation.h"
#include "index/tables/index_entry_reader.h"
#include "index/tables/index_table.h"
#include "platform/memory/allocator.h"
#include "storage/sources/document_source.h"

// The first output of a fresh generator seeds randomState_, and GetRandomEntry carries that state
// on from draw to draw.
IndexQueryResult::IndexQueryResult() {
  RandomGenerator generator;
  randomState_ = generator.Next();
}

// Each node was built with placement new in a DeviceAlloc block, so its destructor runs explicitly
// before the block is freed. The shared lists own their bytes, and both tables held a reference
// that is dropped here.
IndexQueryResult::~IndexQueryResult() {
  for (uint32_t i = 0; i < nodeCount_; ++i) {
    nodes_[i]->~QueryNode();
    DeviceFree(nodes_[i]);
  }
  DeviceFree(nodes_);
  for (uint32_t i = 0; i < sharedListCount_; ++i) DeviceFree(sharedLists_[i].bytes);
  DeviceFree(sharedLists_);
  DeviceFree(soundLengths_);
  if (followingTable_ != nullptr) followingTable_->Release();
  if (table_ != nullptr) table_->Release();
}

// The result deletes itself when the last reference goes. It answers 1 then and 0 while references
// remain.
int32_t IndexQueryResult::Release() {
  if (--referenceCount_ > 0) return 0;
  delete this;
  return 1;
}

// The new result gains its reference before the old one loses its own, so a result that only the
// old one kept alive is not freed in between. Assigning the held result again changes nothing.
void IndexQueryResultPtr::Assign(IndexQueryResult* result) {
  if (result == result_) return;
  if (result != nullptr) result->AddRef();
  IndexQueryResult* old = result_;
  result_ = result;
  if (old != nullptr) old->Release();
}

// Adopt takes over a reference the caller already holds. Assign adds one and it is dropped at
// once, so the count ends where it was.
void IndexQueryResultPtr::Adopt(IndexQueryResult* result) {
  Assign(result);
  if (result != nullptr) result->Release();
}

// ---- Binding

void IndexQueryResult::SetTable(IndexTable* table) {
  // AddRef comes before Release so that setting the same table again does not free it between the
  // two calls.
  if (table != nullptr) table->AddRef();
  if (table_ != nullptr) table_->Release();
  table_ = table;
  entryCount_ = 0;
  // With no table, or a closed one, entryCount_ stays 0, and the walks then answer past the end at
  // once.
  if (table_ == nullptr || !table_->IsOpen()) return;
  // The entries the records really hold (the header's total is not trusted).
  entryCount_ = CountTableEntries(table_);
}

uint32_t IndexQueryResult::GetCodePage() const { return table_ != nullptr ? table_->GetCodePage() : 0; }

bool IndexQueryResult::GetTableUrl(SharedWideString* out) {
  out->Clear();
  if (table_ == nullptr) return false;
  DocumentSource* source = table_->GetSource();
  if (source == nullptr) return false;
  return source->GetUrl().GetText(out, true);
}

DocumentSource* IndexQueryResult::GetDocumentSource() {
  DocumentSource* source = table_ != nullptr ? table_->GetSource() : nullptr;
  if (source != nullptr) source->AddRef();
  return source;
}

// ---- Builders

QueryNode* IndexQueryResult::NewNode(int32_t kind) {
  // The node block comes from DeviceAlloc and the node is constructed in place; the destructor and
  // RemoveLastNode undo both steps.
  void* block = DeviceAlloc(sizeof(QueryNode));
  if (block == nullptr) return nullptr;
  QueryNode* node = new (block) QueryNode();
  node->kind = kind;
  // The node array grows to 16 first and then doubles. When growing fails, the new node is
  // destroyed and freed and nodes_ is left as it was.
  if (nodeCount_ == nodeCapacity_) {
    const uint32_t capacity = nodeCapacity_ < 8 ? 16 : nodeCapacity_ * 2;
    void* grown = DeviceRealloc(nodes_, sizeof(QueryNode*) * capacity);
    if (grown == nullptr) {
      node->~QueryNode();
      DeviceFree(block);
      return nullptr;
    }
    nodes_ = static_cast<QueryNode**>(grown);
    nodeCapacity_ = capacity;
  }
  // Subtree sizes and heights are fixed when a node is added: a leaf is 1,
  // an operator one more than its two operands (0 when it has none: a
  // malformed tree).
  if (kind >= kQueryKeyInTable) {
    node->size = 1;
    node->height = 1;
  } else if (kind <= kQueryRestrictedIntersection) {
    // In postfix order the right operand's subtree fills the last `right` slots, so the left
    // operand's root sits just before them. For leaves A, B and then an operator: right = 1,
    // leftIndex = 2 - 1 - 1 = 0, left = 1, size = 3, height = 2.
    const uint32_t right = nodeCount_ >= 1 ? nodes_[nodeCount_ - 1]->size : 0;
    const uint32_t leftIndex = right != 0 && nodeCount_ > right ? nodeCount_ - 1 - right : 0;
    const uint32_t left = right != 0 && nodeCount_ > right ? nodes_[leftIndex]->size : 0;
    node->size = right != 0 && left != 0 ? 1 + right + left : 0;
    if (node->size != 0) {
      const uint32_t rightHeight = nodes_[nodeCount_ - 1]->height;
      const uint32_t leftHeight = nodes_[leftIndex]->height;
      node->height = 1 + (rightHeight > leftHeight ? rightHeight : leftHeight);
    }
  }
  // treeHeight_ is the largest height of any node added; RemoveLastNode does not lower it.
  if (node->height > treeHeight_) treeHeight_ = node->height;
  nodes_[nodeCount_++] = node;
  return node;
}

void IndexQueryResult::RemoveLastNode() {
  // Taking a node off an empty stack does nothing.
  if (nodeCount_ == 0) return;
  QueryNode* node = nodes_[--nodeCount_];
  node->~QueryNode();
  DeviceFree(node);
}

// Builders answer 0 on success and 1 on failure. A negative tag is refused before any node is
// made.
int32_t IndexQueryResult::AddEntryNode(int32_t tag, bool negate) {
  if (tag < 0) return 1;
  QueryNode* node = NewNode(negate ? kQueryNotNull : kQueryNull);
  if (node == nullptr) return 1;
  node->tag = tag;
  return 0;
}

int32_t IndexQueryResult::AddTableNode(IndexTable* table, bool negate) {
  QueryNode* node = NewNode(negate ? kQueryNotInList : kQueryInList);
  if (node == nullptr) return 1;
  if (table != nullptr) table->AddRef();
  node->table = table;
  // A parameter of 1 marks this as a parameter node: CountNegatedNodes counts it, and
  // ParameterNode finds it when GetLinkValues supplies its list later.
  node->parameter = 1;
  return 0;
}

int32_t IndexQueryResult::SetLinkRange(QueryNode* node, IndexTable* table, const IndexEntryRef& entry,
                                       int32_t tag) {
  // The node's old list is cleared first. An entry with record -1 then leaves the node with an
  // empty list and counts as success.
  node->ClearList();
  if (entry.record == -1) return 0;
  if (table == nullptr || tag < 0) return 1;
  IndexEntryReader reader;
  if (!reader.Init(table) || reader.Attach(entry) != 0) return 1;
  uint32_t span = 0;
  uint32_t perItem = 0;
  if (reader.SeekTag(static_cast<uint32_t>(tag), &span, &perItem) != 0 || span == 0) return 1;
  // The list is read in place: its record stays locked while the node
  // points into it.
  uint32_t entrySize = 0;
  const uint8_t* entryBytes = table->CurrentEntryRecordBytes(&entrySize);
  const uint8_t* bytes = reader.ValueBytes();
  // The value bytes must lie inside the current entry record, so offset + span <= entrySize. The
  // check is written as a subtraction so that the sum cannot overflow.
  if (entryBytes == nullptr || bytes < entryBytes || span > entrySize ||
      static_cast<uint32_t>(bytes - entryBytes) > entrySize - span)
    return 1;
  const uint32_t offset = static_cast<uint32_t>(bytes - entryBytes);
  const uint32_t record = static_cast<uint32_t>(entry.record);
  // The locked bytes must be as long as the record that was just read. Otherwise the lock is
  // undone, so a failure leaves nothing locked.
  if (table->LockEntryRecord(record) < 0) return 1;
  uint32_t size = 0;
  const uint8_t* locked = table->LockedRecordBytes(record, &size);
  if (locked == nullptr || size != entrySize) {
    table->UnlockEntryRecord(record);
    return 1;
  }
  // The locked record, the store generation, the offset and the span are kept so that the list can
  // be found again in the same record.
  node->lockedRecord = static_cast<int32_t>(record);
  node->lockGeneration = table->StoreGeneration();
  node->listOffset = offset;
  node->listSpan = span;
  node->listEntries = entryCount_;
  node->list = locked + offset;
  // listLength is the sound prefix of the span, so it is never above span.
  node->listLength = CachedSoundLength(table, record, offset, node->list, span);
  return 0;
}

namespace {

// The builders' caches stay small, so that a linear search is cheap and a
// result that supplies lists again and again (parameter nodes) does not
// grow: once full, the oldest answers are overwritten in turn.
constexpr uint32_t kCacheItems = 128;

// The slot for one more item of a builder's cache, or null when memory ran
// out (the caller then simply does not keep the answer).
template <typename T>
T* CacheSlot(T** items, uint32_t* count, uint32_t* capacity) {
  // Below capacity, slots are handed out in order. Once capacity reaches 128, count keeps rising
  // and the slot is count % 128, so a count of 130 overwrites slot 2. For this reason readers take
  // min(count, capacity) items.
  if (*count < *capacity) return &(*items)[(*count)++];
  if (*capacity >= kCacheItems) {
    T* slot = &(*items)[*count % kCacheItems];
    ++*count;
    return slot;
  }
  // The cache grows through 16, 32, 64 and 128. A failed realloc answers null and leaves the items
  // and capacity unchanged.
  const uint32_t grown = *capacity < 16 ? 16 : *capacity * 2;
  void* block = DeviceRealloc(*items, sizeof(T) * grown);
  if (block == nullptr) return nullptr;
  *items = static_cast<T*>(block);
  *capacity = grown;
  return &(*items)[(*count)++];
}

}  // namespace

int32_t IndexQueryResult::AddSharedLinkNode(IndexTable* table, const IndexEntryRef& first, int32_t firstTag,
                                            const IndexEntryRef& second, int32_t secondTag) {
  // Both lists are read as list nodes would read them (their sound parts),
  // then the two nodes give way to one holding what they share. A failure
  // leaves the nodes that adding the lists one by one would have left.
  if (AddLinkNode(table, first, firstTag, false) != 0) return 1;
  if (AddLinkNode(table, second, secondTag, false) != 0) {
    AddOperator(kQueryIntersection);
    return 1;
  }
  // These are the two list nodes just added. Each is keyed by (locked record, list offset), and a
  // cached join matches in either order because intersection is symmetric.
  const QueryNode* a = nodes_[nodeCount_ - 2];
  const QueryNode* b = nodes_[nodeCount_ - 1];
  // A cached join from another store generation or table is passed over, since its records may
  // hold other bytes.
  const uint32_t generation = table->StoreGeneration();
  const uint32_t aKey[2] = {static_cast<uint32_t>(a->lockedRecord), a->listOffset};
  const uint32_t bKey[2] = {static_cast<uint32_t>(b->lockedRecord), b->listOffset};
  const SharedList* shared = nullptr;
  for (uint32_t i = 0; i < sharedListCount_ && shared == nullptr; ++i) {
    const SharedList& l = sharedLists_[i];
    if (l.table != table || l.generation != generation) continue;
    const bool same = l.first[0] == aKey[0] && l.first[1] == aKey[1] && l.second[0] == bKey[0] &&
                      l.second[1] == bKey[1];
    const bool swapped = l.first[0] == bKey[0] && l.first[1] == bKey[1] && l.second[0] == aKey[0] &&
                         l.second[1] == aKey[1];
    if (same || swapped) shared = &l;
  }
  // Growing is tried only when no cached join matched. If it fails, shared stays null and the
  // fallback below joins the lists in the walk.
  if (shared == nullptr && sharedListCount_ == sharedListCapacity_) {
    const uint32_t grown = sharedListCapacity_ < 8 ? 16 : sharedListCapacity_ * 2;
    void* block = DeviceRealloc(sharedLists_, sizeof(SharedList) * grown);
    if (block != nullptr) {
      sharedLists_ = static_cast<SharedList*>(block);
      sharedListCapacity_ = grown;
    }
  }
  if (shared == nullptr && sharedListCount_ < sharedListCapacity_) {
    // IntersectLists needs room for the shorter list only. At least one byte is allocated, so an
    // empty join still gets its own block.
    const uint32_t room = a->listLength < b->listLength ? a->listLength : b->listLength;
    uint8_t* owned = static_cast<uint8_t*>(DeviceAlloc(room == 0 ? 1 : room));
    if (owned != nullptr) {
      const uint32_t length = IntersectLists(a->list, a->listLength, b->list, b->listLength, owned);
      // The cache owns the joined bytes, and the destructor frees them. Unlike CacheSlot's caches,
      // this array is never capped at 128.
      sharedLists_[sharedListCount_] = {table, generation, {aKey[0], aKey[1]}, {bKey[0], bKey[1]}, owned, length};
      shared = &sharedLists_[sharedListCount_++];
    }
  }
  if (shared == nullptr) {
    // No memory for the joined list: the two lists stay, joined in the
    // walk (the same entries).
    return AddOperator(kQueryIntersection);
  }
  // The two list nodes give way to one in-list node that reads the cache-owned bytes.
  RemoveLastNode();
  RemoveLastNode();
  // Not a locked record's list: nothing to lock again when the store is
  // mapped anew, nothing to unlock.
  QueryNode* node = NewNode(kQueryInList);
  // If this node cannot be made, both list nodes are already gone and the builder answers 1.
  if (node == nullptr) return 1;
  node->list = shared->bytes;
  node->listLength = shared->length;
  // The joined list is already sound, so its span and its sound length are the same.
  node->listSpan = shared->length;
  node->listEntries = entryCount_;
  return 0;
}

// The sound length is looked up first in this result's cache, then in the table's ListLengths, and
// only then computed. Every key includes entryCount_, because the cut depends on the entry count.
uint32_t IndexQueryResult::CachedSoundLength(const IndexTable* table, uint32_t record, uint32_t offset,
                                             const uint8_t* list, uint32_t span) {
  const uint32_t generation = table->StoreGeneration();
  // After the cache wraps, count keeps rising past capacity, so only min(count, capacity) slots
  // hold answers.
  const uint32_t held = soundLengthCount_ < soundLengthCapacity_ ? soundLengthCount_ : soundLengthCapacity_;
  for (uint32_t i = 0; i < held; ++i) {
    const SoundLength& s = soundLengths_[i];
    if (s.table == table && s.generation == generation && s.record == record && s.offset == offset &&
        s.span == span && s.entries == entryCount_)
      return s.length;
  }
  // Then the table's own, which outlives this query: a spelling look-up
  // names the same n-gram lists as the look-ups before it.
  uint32_t length = 0;
  ListLengthCache& kept = table->ListLengths();
  if (!kept.Find(generation, record, offset, span, entryCount_, &length)) {
    length = SoundListLength(list, span, entryCount_);
    kept.Keep(generation, record, offset, span, entryCount_, length);
  }
  // The answer is kept in both caches. If no slot is free, it is simply returned.
  if (SoundLength* slot = CacheSlot(&soundLengths_, &soundLengthCount_, &soundLengthCapacity_))
    *slot = {table, generation, record, offset, span, entryCount_, length};
  return length;
}

bool IndexQueryResult::FindNgramList(IndexTable* following, const uint8_t* key, uint32_t keyLength,
                                     IndexEntryRef* entry, uint32_t* size, int32_t* tag) {
  constexpr int32_t kListTagPrimary = 37;
  constexpr int32_t kListTagSecondary = 39;
  // A key longer than the cache's key bytes is answered as not found, without searching.
  if (keyLength > NgramListCache::kKeyBytes) return false;
  NgramListCache& kept = following->NgramLists();
  const uint32_t generation = following->StoreGeneration();
  NgramListCache::Answer answer;
  // Cached answers, found or not, are returned without a search, so keySearches counts only real
  // look-ups.
  if (kept.Find(generation, key, keyLength, &answer)) {
    *entry = answer.entry;
    *size = answer.size;
    *tag = answer.tag;
    return answer.found;
  }
  ++counters_.keySearches;
  IndexEntryReader reader;
  IndexEntryRef ref;
  // If the key is not found or the reader cannot attach, answer keeps the values it was
  // constructed with, and that answer is cached like any other.
  if (reader.Init(following) &&
      following->FindKey(key, keyLength, &ref, false, static_cast<int32_t>(following->GetCodePage()), true, true,
                         false, 0) &&
      reader.Attach(ref) == 0) {
    uint32_t span = 0;
    uint32_t perItem = 0;
    uint32_t listSize = 0;
    int32_t listTag = -1;
    // The last list tag of the entry names the list: 1 and 2 for one held
    // in the entry, 37 and 39 for one in its own bytes.
    for (uint32_t t = reader.NextTag(&span, &perItem); t != kTagWalkEnd; t = reader.NextTag(&span, &perItem)) {
      // A tag with an empty span is skipped, so it never replaces a list named by an earlier tag.
      if (span == 0) continue;
      if (t == 1) {
        listTag = kListTagPrimary;
        listSize = 0;
      } else if (t == static_cast<uint32_t>(kListTagPrimary)) {
        listTag = kListTagPrimary;
        listSize = span;
      } else if (t == 2) {
        listTag = kListTagSecondary;
        listSize = 0;
      } else if (t == static_cast<uint32_t>(kListTagSecondary)) {
        listTag = kListTagSecondary;
        listSize = span;
      }
    }
    // Only the last list tag of the walk counts. For tags 1 then 37, the answer is tag 37 with
    // that tag's span as its size.
    answer.found = listTag >= 0;
    answer.tag = listTag;
    answer.size = listSize;
    answer.entry = ref;
  }
  kept.Keep(generation, key, keyLength, answer);
  *entry = answer.entry;
  *size = answer.size;
  *tag = answer.tag;
  return answer.found;
}

int32_t IndexQueryResult::AddLinkNode(IndexTable* table, const IndexEntryRef& entry, int32_t tag, bool negate) {
  QueryNode* node = NewNode(negate ? kQueryNotInList : kQueryInList);
  if (node == nullptr) return 1;
  // The table reference is taken before SetLinkRange. On failure the node is removed, so the stack
  // is as it was before the call.
  if (table != nullptr) table->AddRef();
  node->table = table;
  if (SetLinkRange(node, table, entry, tag) != 0) {
    RemoveLastNode();
    return 1;
  }
  return 0;
}

int32_t IndexQueryResult::AddAllNode(IndexTable* table, bool negate) {
  if (table == nullptr) return 1;
  QueryNode* node = NewNode(negate ? kQueryKeyNotInTable : kQueryKeyInTable);
  if (node == nullptr) return 1;
  table->AddRef();
  node->table = table;
  // Each all-node counts its own table's entries, which may differ from entryCount_ of the bound
  // table.
  node->tableEntries = CountTableEntries(table);
  return 0;
}

int32_t IndexQueryResult::AddConstantNode(bool negate) {
  return NewNode(negate ? kQueryNone : kQueryAll) != nullptr ? 0 : 1;
}

int32_t IndexQueryResult::AddRangeNode(const uint8_t* text, uint32_t length, bool negate) {
  QueryNode* node = NewNode(negate ? kQueryNotEqual : kQueryEqual);
  if (node == nullptr) return 1;
  if (!node->pattern.pattern.SetPatternBytes(text, length, &length, 1)) return 1;
  // empty = 0 marks the node as holding a pattern.
  node->pattern.empty = 0;
  return 0;
}

int32_t IndexQueryResult::AddOperator(int32_t op) {
  // "Not" adds no node: it marks the subtree of the last node for negation and does nothing on an
  // empty stack.
  if (op == kQueryNot) {
    if (nodeCount_ != 0) NegateSubtree(static_cast<int32_t>(nodeCount_) - 1);
    return 0;
  }
  // Only kinds 0 to 3 are accepted as binary operators, and kinds 2 and 3 set restrictedOperator_.
  if (op < 0 || op > 3) return 1;
  if (NewNode(op) == nullptr) return 1;
  if (op == kQueryRestrictedIntersection || op == kQueryRestrictedChoice) restrictedOperator_ = 1;
  return 0;
}

uint32_t IndexQueryResult::SubtreeSize(int32_t node) const {
  if (node < 0 || static_cast<uint32_t>(node) >= nodeCount_) return 0;
  return nodes_[node]->size;
}

void IndexQueryResult::NegateSubtree(int32_t node) {
  if (node < 0 || static_cast<uint32_t>(node) >= nodeCount_) return;
  // The flag is toggled, so two "not"s over the same subtree cancel out. negationsPending_ makes
  // SettleNegations run only when a flag was set.
  nodes_[node]->negatePending ^= 1;
  negationsPending_ = 1;
}

// One pass from the root down (postfix order read backwards reaches every
// operator before its operands): a node whose pending flag is set flips to
// its twin, union and intersection hand the flag on to both operands, and
// the restricted operators (kinds 2 and 3) and malformed operators hand
// nothing on. That is "not" by De Morgan's rules, each node visited once
// however many "not"s were stacked over it.
void IndexQueryResult::SettleNegations() const {
  if (negationsPending_ == 0) return;
  negationsPending_ = 0;
  // Operands sit at lower indices than their operator, so a flag handed down here is reached later
  // in this same backward loop.
  for (uint32_t i = nodeCount_; i-- > 0;) {
    QueryNode* n = nodes_[i];
    ++counters_.nodesNegated;
    if (n->negatePending == 0) continue;
    n->negatePending = 0;
    if (n->kind == kQueryUnion || n->kind == kQueryIntersection) {
      n->kind = n->kind == kQueryUnion ? kQueryIntersection : kQueryUnion;
      // A malformed operator with size 0 still flips its own kind but has no operands to hand the
      // flag to.
      if (n->size == 0) continue;
      // The right operand's root is at i - 1 and the left one's at i - 1 - size(right). For A, B,
      // op at indices 0, 1, 2: right = 1 and left = 1 - 1 = 0.
      const uint32_t right = i - 1;
      nodes_[right]->negatePending ^= 1;
      nodes_[right - nodes_[right]->size]->negatePending ^= 1;
    } else if (n->kind >= kQueryKeyInTable && n->kind <= kQueryNone) {
      // Twins pair up as 5/6, 7/8, ..., 17/18.
      n->kind = (n->kind % 2 == 1) ? n->kind + 1 : n->kind - 1;
    }
  }
}

// ---- Walking

bool IndexQueryResult::TreeIsTrivial() const {
  // Negations are settled first, so the root's kind is final. An empty tree, or a
  // restricted-choice root under restrictedEvaluation_, is walked by entry numbers alone.
  SettleNegations();
  const uint32_t n = nodeCount_;
  if (n == 0) return true;
  return nodes_[n - 1]->kind == kQueryRestrictedChoice && restrictedEvaluation_ != 0;
}

void IndexQueryResult::InitPosition(QueryPosition* position) {
  SettleNegations();
  // If the states cannot be sized, the position is placed past the end, with entry number -2.
  if (!position->Resize(nodeCount_)) {
    position->entry = IndexEntryRef::PastEnd();
    position->entryNumber = -2;
    return;
  }
  // Every node state is reset, and the walk stands on entry 0.
  for (uint32_t i = 0; i < position->StateCount(); ++i) position->States()[i] = QueryNodeState();
  position->entry = {1, 0};
  position->entryNumber = 0;
}

bool IndexQueryResult::HasValue(QueryPosition* position) {
  InitPosition(position);
  return position->HasStates();
}

void IndexQueryResult::FinishPosition(QueryPosition* position, int32_t answer) {
  // Answers are normalised: anything at or above entryCount_ or below -2 becomes -2, meaning past
  // the end. With 10 entries, an answer of 10 becomes -2.
  if (answer >= 0 && static_cast<uint32_t>(answer) >= entryCount_) answer = -2;
  if (answer < -2) answer = -2;
  position->entryNumber = answer;
  if (answer == -1) position->entry = IndexEntryRef::BeforeStart();
  else if (answer < 0 || table_ == nullptr) position->entry = IndexEntryRef::PastEnd();
  else position->entry = table_->MakeEntryRef(answer);
  // If the table gives a ref with record -1 for a number, the entry number follows that ref: -1
  // before the start, otherwise -2.
  if (position->entry.record == -1) position->entryNumber = position->entry.entry == -1 ? -1 : -2;
}

void IndexQueryResult::ResolvePosition(int32_t entryNumber, QueryPosition* position) {
  InitPosition(position);
  if (table_ == nullptr || entryCount_ == 0) {
    FinishPosition(position, -2);
    return;
  }
  // A trivial tree maps numbers straight to entries, and -1 stands for the first entry.
  if (TreeIsTrivial()) {
    FinishPosition(position, entryNumber == -1 ? 0 : entryNumber);
    return;
  }
  if (!position->HasStates()) {
    FinishPosition(position, -2);
    return;
  }
  if (entryNumber == -2) {
    // Past the end, every node with it, so that a backward walk starts from
    // the last entries.
    for (uint32_t i = 0; i < position->StateCount(); ++i) {
      // listCursor is set to each node's list length, the end of its list, so that StepBackward
      // reads the last value first.
      position->States()[i].current = -2;
      position->States()[i].listCursor = nodes_[i]->listLength;
    }
    FinishPosition(position, -2);
    return;
  }
  const int32_t root = static_cast<int32_t>(nodeCount_) - 1;
  // Any negative number other than -2 is sought as -1.
  FinishPosition(position, Evaluate(position, root, kQuerySeek, nullptr, entryNumber < 0 ? -1 : entryNumber));
}

void IndexQueryResult::GetEntryAt(QueryPosition* position) { ResolvePosition(0, position); }

void IndexQueryResult::StepForward(QueryPosition* position) {
  if (table_ == nullptr) {
    FinishPosition(position, -2);
    return;
  }
  const int32_t current = position->entryNumber;
  if (TreeIsTrivial()) {
    // Past the end stays past the end. Otherwise the number rises by one, and FinishPosition turns
    // entryCount_ into -2.
    FinishPosition(position, current == -2 ? -2 : current + 1);
    return;
  }
  // A position prepared before nodes were added has the wrong number of states and is placed past
  // the end.
  if (!position->HasStates() || position->StateCount() != nodeCount_) {
    FinishPosition(position, -2);
    return;
  }
  const int32_t root = static_cast<int32_t>(nodeCount_) - 1;
  FinishPosition(position, Evaluate(position, root, kQueryNext, nullptr, 0));
}

void IndexQueryResult::StepBackward(QueryPosition* position) {
  if (table_ == nullptr) {
    FinishPosition(position, -1);
    return;
  }
  const int32_t current = position->entryNumber;
  if (TreeIsTrivial()) {
    // Stepping back from past the end gives the last entry, and stepping back from 0 gives -1,
    // before the start.
    int32_t previous = current == -2 ? static_cast<int32_t>(entryCount_) - 1 : current - 1;
    FinishPosition(position, previous < 0 ? -1 : previous);
    return;
  }
  if (!position->HasStates() || position->StateCount() != nodeCount_) {
    FinishPosition(position, -1);
    return;
  }
  const int32_t root = static_cast<int32_t>(nodeCount_) - 1;
  const int32_t answer = Evaluate(position, root, kQueryPrevious, nullptr, 0);
  // Any negative answer of a backward walk means before the start.
  FinishPosition(position, answer < 0 ? -1 : answer);
}

namespace {

// The text in the table's stored key form, for comparing with labels.
bool StoredKey(IndexTable* table, const SharedWideString& text, uint8_t* out, uint32_t* length) {
  IndexEntryRef ignored;
  (void)ignored;
  // Text for a table without UTF-16 keys must fit in bytes: a character above 0xFF answers false,
  // and the text is cut at the scratch size.
  const int32_t cp = static_cast<int32_t>(table->GetCodePage());
  const uint8_t* stored = nullptr;
  uint32_t storedLength = 0;
  uint8_t bytes[kIndexScratchBytes];
  uint32_t n = 0;
  if (table->Header().collation.utf16Keys) {
    table->PrepareKey(reinterpret_cast<const uint8_t*>(text.Chars()), text.length, 65002, &stored,
                      &storedLength, nullptr);
  } else {
    for (uint32_t i = 0; i < text.length && n < sizeof(bytes); ++i) {
      const WCHAR c = text.Chars()[i];
      if (c > 0xFF) return false;
      bytes[n++] = static_cast<uint8_t>(c);
    }
    table->PrepareKey(bytes, n, cp, &stored, &storedLength, nullptr);
  }
  // The prepared key is clipped to the scratch buffer that out must hold.
  if (storedLength > kIndexScratchBytes) storedLength = kIndexScratchBytes;
  std::memcpy(out, stored, storedLength);
  *length = storedLength;
  return true;
}

}  // namespace

bool IndexQueryResult::FindKey(const SharedWideString& text, bool fromStart, QueryPosition* position) {
  if (table_ == nullptr || entryCount_ == 0) {
    FinishPosition(position, -2);
    return false;
  }
  // A search from the start is done when asked for, or when the position stands on no entry.
  bool start = fromStart || position->entry.record == -1;
  if (!start) {
    // Compared under the table's collation: with folded case or ignorable
    // characters the raw order of the texts is not the order of the keys.
    uint8_t key[kIndexScratchBytes];
    uint32_t keyLength = 0;
    const uint8_t* label = nullptr;
    uint32_t labelLength = 0;
    if (StoredKey(table_, text, key, &keyLength) &&
        table_->GetLabelData(position->entry.record, position->entry.entry, &label, &labelLength)) {
      const int32_t order = table_->CompareKeys(label, labelLength, key, keyLength, 0);
      // If the current label already sorts after the text, no later entry can match, so the answer
      // is past the end.
      if (order > 0) {
        FinishPosition(position, -2);
        return false;
      }
      // An equal label moves on to the next entry, so that repeated calls find further entries
      // with the same text. A smaller label falls back to a full look-up.
      if (order == 0) StepForward(position);
      else start = true;
    } else {
      start = true;
    }
  }
  if (start) {
    IndexEntryRef ref;
    if (!table_->LookupKey(text.Chars(), text.length, &ref, false)) {
      FinishPosition(position, -2);
      return false;
    }
    ResolvePosition(table_->GetEntryNumber(ref), position);
  }
  SharedWideString label;
  // Only an entry whose label equals the text exactly counts as found. Anything else places the
  // position past the end and answers false.
  if (position->entry.record == -1 || !table_->GetLabel(position->entry, &label) || label.CompareTo(text) != 0) {
    FinishPosition(position, -2);
    return false;
  }
  return true;
}

void IndexQueryResult::GetRandomEntry(QueryPosition* position) {
  if (table_ == nullptr || entryCount_ == 0) {
    FinishPosition(position, -2);
    return;
  }
  // The generator keeps its whole state; only the entry is taken modulo n.
  RandomGenerator generator;
  generator.SetState(randomState_);
  randomState_ = generator.Next();
  // The drawn number lies in [0, entryCount_). For example, a state of 23 with 10 entries draws 3.
  const int32_t drawn = static_cast<int32_t>(randomState_ % entryCount_);
  ResolvePosition(drawn, position);
  // When the drawn number resolves to no entry, the walk's first entry is taken instead.
  if (position->entry.record == -1) GetEntryAt(position);
}

bool IndexQueryResult::GetEntryLabel(const IndexEntryRef& entry, SharedWideString* out) {
  out->Clear();
  if (table_ == nullptr || entry.record == -1) return false;
  return table_->GetLabel(entry, out);
}

uint32_t IndexQueryResult::CountTagItems(uint32_t tag, const IndexEntryRef& entry) {
  // Tag 255, a missing table and an entry with record -1 all answer 0, as does any failed step
  // below.
  if (table_ == nullptr || tag == 255 || entry.record == -1) return 0;
  IndexEntryReader reader;
  if (!reader.Init(table_)) return 0;
  IndexEntryRef ref = entry;
  if (reader.Attach(ref) != 0) return 0;
  // The entry's link is followed before the tag is sought, so items are counted on the entry it
  // leads to.
  reader.FollowEntryLink(&ref);
  uint32_t span = 0;
  uint32_t perItem = 0;
  if (reader.SeekTag(tag, &span, &perItem) != 0) return 0;
  return reader.CountItems();
}

// ---- Parameter nodes

uint32_t IndexQueryResult::CountNegatedNodes() const {
  uint32_t n = 0;
  // Each node adds its parameter value; AddTableNode sets that value to 1.
  for (uint32_t i = 0; i < nodeCount_; ++i) n += nodes_[i]->parameter;
  return n;
}

namespace {

// Answers the n-th node, counting from 0 in node order, that has a nonzero parameter. index names
// its slot, which is also its state slot in a position.
QueryNode* ParameterNode(QueryNode** nodes, uint32_t count, uint32_t n, uint32_t* index) {
  for (uint32_t i = 0; i < count; ++i) {
    if (nodes[i]->parameter == 0) continue;
    if (n-- == 0) {
      *index = i;
      return nodes[i];
    }
  }
  return nullptr;
}

}  // namespace

IndexTable* IndexQueryResult::GetLinkedTable(uint32_t n) {
  uint32_t index = 0;
  QueryNode* node = ParameterNode(nodes_, nodeCount_, n, &index);
  if (node == nullptr || node->table == nullptr) return nullptr;
  // The table is returned with a reference added, which the caller must release.
  node->table->AddRef();
  return node->table;
}

int32_t IndexQueryResult::GetLinkValues(uint32_t n, const IndexEntryRef& entry, QueryPosition* position) {
  // A position without states supplies nothing and answers 0.
  if (!position->HasStates()) return 0;
  uint32_t index = 0;
  QueryNode* node = ParameterNode(nodes_, nodeCount_, n, &index);
  if (node == nullptr) return 1;
  if (table_ == nullptr || node->table == nullptr) return 1;
  // The tag of the list comes from the node table's record map, looked up by this table's header
  // record number.
  const int32_t tag = node->table->LookupRecordMap(static_cast<uint32_t>(table_->GetHeaderRecordNumber()));
  if (SetLinkRange(node, node->table, entry, tag) != 0) return 1;
  // listSupplied marks in the position that this node's list is now set.
  if (index < position->StateCount()) position->States()[index].listSupplied = 1;
  return 0;
}

void IndexQueryResult::ClearLinkValues(uint32_t n, QueryPosition* position) {
  uint32_t index = 0;
  QueryNode* node = ParameterNode(nodes_, nodeCount_, n, &index);
  if (node == nullptr) return;
  node->ClearList();
  // The node's list is cleared, and the state's listSupplied flag is reset when the position has
  // that state.
  if (position->HasStates() && index < position->StateCount()) position->States()[index].listSupplied = 0;
}

// ---- RecordSource

RecordPosition IndexQueryResult::Resolved(int32_t ordinal, QueryPosition* position) {
  // Each RecordSource call resolves a fresh walk from an ordinal, so no walk state is kept from
  // one call to the next.
  ResolvePosition(ordinal, position);
  return RecordPosition::Of(position->entryNumber);
}

RecordPosition IndexQueryResult::Previous(RecordPosition position) {
  // Positions before the start or past the end are returned unchanged.
  if (position.pastEnd || position.beforeStart) return position;
  QueryPosition walk;
  ResolvePosition(position.ordinal, &walk);
  // An ordinal that resolves to no entry is answered as it resolved, without a step.
  if (walk.entryNumber < 0) return RecordPosition::Of(walk.entryNumber);
  StepBackward(&walk);
  return RecordPosition::Of(walk.entryNumber);
}

RecordPosition IndexQueryResult::Next(RecordPosition position) {
  if (position.pastEnd) return position;
  QueryPosition walk;
  // From before the start, the next position is the walk's first entry.
  if (position.beforeStart) return Resolved(0, &walk);
  ResolvePosition(position.ordinal, &walk);
  if (walk.entryNumber < 0) return RecordPosition::Of(walk.entryNumber);
  StepForward(&walk);
  return RecordPosition::Of(walk.entryNumber);
}

void IndexQueryResult::GetText(RecordPosition position, SharedWideString* text) {
  text->Clear();
  if (position.pastEnd || position.beforeStart) return;
  QueryPosition walk;
  ResolvePosition(position.ordinal, &walk);
  GetEntryLabel(walk.entry, text);
}

void IndexQueryResult::GetFormattedText(RecordPosition position, SharedWideString* text) {
  // Formatted text is the same as the entry's label text.
  GetText(position, text);
}
