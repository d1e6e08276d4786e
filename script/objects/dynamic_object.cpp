// ScriptDynamicObject: members made at run time, the plain script object and
// the callable Object constructor (see dynamic_object.h).
#include "script/objects/dynamic_object.h"

#include <atomic>
#include <new>
#include <utility>

#include "platform/memory/allocator.h"
#include "script/frames/operand_stack.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"

namespace {

// The first heap capacity, used when the count is still zero and n does not fit inline; doubling
// from it, n = 5 gives 2, 4 and then 8.
constexpr uint32_t kFirstMemberCapacity = 2;

// Name stamps are never reused: a 64-bit count of name changes.
uint64_t NextNameStamp() {
  // Relaxed order is enough because only distinct values matter; the first stamp given is 1, so 0
  // is never a stamp.
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
// From this many members on, names are found through the hash index.
constexpr uint32_t kIndexedMembers = 8;

}  // namespace

ScriptDynamicObject::ScriptDynamicObject() : nameStamp_(NextNameStamp()) {}

// ownedByStore_ makes NotifyStore recycle or delete the object when the store releases it.
ScriptDynamicObject::ScriptDynamicObject(ScriptValueStore* store) : ScriptDynamicObject() {
  store_ = store;
  ownedByStore_ = 1;
  SetResolvesByNames(typeid(ScriptDynamicObject));
  SetReadsWithoutEffects();
}

// The callable Object constructor never resolves by names, whatever its type says.
bool ScriptDynamicObject::ResolvesByNames() const {
  return callable_ == 0 && IsOfNamesType();
}

bool ScriptDynamicObject::IsPlainByNames() const {
  // The class and the flags it reads are settled once the object is built,
  // before anything asks: the answer is kept.
  if (plainByNames_ == 0) {
    // 1 means plain, 2 means not, and 0 means not yet asked; ConstructCallable resets it to 0
    // after setting callable_, so the next question is answered afresh and gives 2.
    plainByNames_ = ResolvesByNames() && *namesType_ == typeid(ScriptDynamicObject) ? 1 : 2;
  }
  return plainByNames_ == 1;
}

// Made with no store; store_ is set later by NotifyStore on attach or by the first SetMemberValue.
ScriptDynamicObject* ScriptDynamicObject::ConstructCallable(ScriptStringWrapper wrapString) {
  ScriptDynamicObject* object = DeviceNew<ScriptDynamicObject>(nullptr);
  if (object == nullptr) return nullptr;
  object->callable_ = 1;
  object->plainByNames_ = 0;
  object->wrapString_ = wrapString;
  return object;
}

ScriptDynamicObject::~ScriptDynamicObject() {
  ReleaseMembers();
}

// A first request that fits uses the inline array with no allocation. A larger one doubles from
// the current capacity, or from 2, and fails before the byte size could pass INT32_MAX. Members
// are moved into the new array and the old ones destroyed; only a heap array is freed.
bool ScriptDynamicObject::ReserveMembers(uint32_t n) {
  if (n <= memberCapacity_) return true;
  if (members_ == nullptr && n <= kInlineMembers) {
    members_ = reinterpret_cast<ScriptMember*>(inlineMembers_);
    memberCapacity_ = kInlineMembers;
    return true;
  }
  uint32_t capacity = memberCapacity_ == 0 ? kFirstMemberCapacity : memberCapacity_;
  while (capacity < n) {
    if (capacity > (static_cast<uint32_t>(INT32_MAX) / sizeof(ScriptMember)) / 2) return false;
    capacity *= 2;
  }
  auto* fresh = static_cast<ScriptMember*>(DeviceAlloc(sizeof(ScriptMember) * capacity));
  if (fresh == nullptr) return false;
  for (uint32_t i = 0; i < memberCount_; ++i) {
    new (&fresh[i]) ScriptMember(std::move(members_[i]));
    members_[i].~ScriptMember();
  }
  if (!MembersInline()) DeviceFree(members_);
  members_ = fresh;
  memberCapacity_ = capacity;
  return true;
}

int32_t ScriptDynamicObject::GetKind() { return kScriptObjectKindDynamic; }

// An empty name is never found. From 8 members on, the hash index is built on the first look-up
// that needs it; if building fails, the linear scan below answers instead.
int32_t ScriptDynamicObject::FindMember(const SharedWideString& name) const {
  if (name.length == 0) return -1;
  if (memberCount_ >= kIndexedMembers &&
      (index_.Ready() || index_.Build(members_, memberCount_))) {
    return index_.Find(members_, name);
  }
  for (uint32_t i = 0; i < memberCount_; ++i) {
    const SharedWideString& candidate = members_[i].name;
    if (candidate.length == name.length && candidate.CompareTo(name) == 0) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

// An existing member is returned unless renew is set. With renew, the old entry's name is cleared
// so it can no longer be found, and a new entry is appended, so the member moves to the end with a
// new value. Each addition takes a new name stamp and clears sharedLayout_. The index is updated
// only if it is already built; otherwise it is built later from the array.
int32_t ScriptDynamicObject::AddMember(const SharedWideString& name, bool renew) {
  if (name.length == 0) return -1;
  int32_t existing = FindMember(name);
  if (existing >= 0 && !renew) return existing;
  if (memberCount_ >= static_cast<uint32_t>(INT32_MAX)) return -1;
  // Room first, so that a failure changes nothing.
  if (!ReserveMembers(memberCount_ + 1)) return -1;
  if (existing >= 0) members_[existing].name.Clear();
  ScriptMember* member = new (&members_[memberCount_]) ScriptMember;
  member->name.Assign(name);
  int32_t position = static_cast<int32_t>(memberCount_++);
  nameStamp_ = NextNameStamp();
  sharedLayout_ = 0;
  if (index_.Ready()) {
    if (existing >= 0) {
      index_.Move(name, existing, position);
    } else {
      index_.Add(name, position);
    }
  }
  return position;
}

void ScriptDynamicObject::ReleaseMembers() {
  // The arrays are emptied before any value is released: a release may run
  // other objects' destructors, and this object must look empty by then.
  // Members held inline are moved out first, for the same reason.
  ScriptMember* members = members_;
  uint32_t count = memberCount_;
  // Inline members are moved to this local array so their values can be released after the object
  // already looks empty.
  ScriptMember moved[kInlineMembers];
  if (MembersInline()) {
    for (uint32_t i = 0; i < count; ++i) {
      moved[i] = std::move(members[i]);
      members[i].~ScriptMember();
    }
    members = nullptr;
  }
  members_ = nullptr;
  memberCount_ = 0;
  memberCapacity_ = 0;
  // A new stamp marks the change of layout, as AddMember does.
  nameStamp_ = NextNameStamp();
  sharedLayout_ = 0;
  index_.Free();
  if (members == nullptr) {
    // Values are released only with a store; without one, the moved members are simply destroyed
    // at the end of the function.
    if (store_ != nullptr) {
      for (uint32_t i = 0; i < count; ++i) store_->Release(&moved[i].value);
    }
    return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (store_ != nullptr) store_->Release(&members[i].value);
    members[i].~ScriptMember();
  }
  DeviceFree(members);
}

// Only a self reference, a look-up on this object, is answered. The callable object answers only
// the construct sub-code, with memberCode -1. Otherwise the name is looked up, and with create a
// missing member is added, giving a reference whose memberCode is the member's index.
int32_t* ScriptDynamicObject::ResolveMember(int32_t* status, const ScriptNameToken& name,
                                            ScriptMemberRef* ref, uint8_t create) {
  if (!ref->IsSelf()) {
    *status = kScriptMemberUnknown;
    return status;
  }
  if (callable_ != 0) {
    if (name.atom != kScriptSubCodeConstruct) {
      *status = kScriptMemberUnknown;
      return status;
    }
    ref->owner = this;
    ref->memberCode = -1;
    ref->subCode = kScriptSubCodeConstruct;
    *status = kScriptOk;
    return status;
  }
  int32_t index = FindMember(name.text);
  if (index < 0) {
    if (create == 0) {
      *status = kScriptMemberUnknown;
      return status;
    }
    index = AddMember(name.text, false);
    if (index < 0) {
      *status = kScriptNoMemory;
      return status;
    }
    // An empty value makes GetMemberValue answer kScriptCannotGet until the member is set; with
    // membersStartUndefined_, the member is left as it was made.
    if (membersStartUndefined_ == 0) members_[index].value = kScriptEmptyHandle;
  }
  ref->owner = this;
  ref->memberCode = index;
  ref->subCode = 0;
  ref->resolved = 1;
  *status = kScriptOk;
  return status;
}

// The index is a position in the array; an entry left by a renewed member still enumerates, with
// its cleared name.
int32_t* ScriptDynamicObject::EnumerateMember(int32_t* status, int32_t index, ScriptMemberRef* ref,
                                              SharedWideString* name) {
  if (index < 0 || static_cast<uint32_t>(index) >= memberCount_) {
    *status = kScriptMemberUnknown;
    return status;
  }
  name->Assign(members_[index].name);
  ref->owner = this;
  ref->memberCode = index;
  ref->subCode = 0;
  ref->resolved = 1;
  *status = kScriptOk;
  return status;
}

// Casting memberCode to unsigned makes a negative code fail the bound check. The new value is
// copied before the old one is released, so setting a member to its own value keeps it alive.
int32_t* ScriptDynamicObject::SetMemberValue(int32_t* status, const ScriptMemberRef& ref,
                                             ScriptValueStore* store, ScriptValueHandle value) {
  if (ref.subCode != 0 || static_cast<uint32_t>(ref.memberCode) >= memberCount_ ||
      store == nullptr) {
    *status = kScriptBadMemberCode;
    return status;
  }
  if (store_ == nullptr) store_ = store;
  ScriptValueHandle* member = &members_[ref.memberCode].value;
  ScriptValueHandle old = *member;
  store->CopyValue(value, member);
  store->Release(&old);
  *status = kScriptOk;
  return status;
}

int32_t* ScriptDynamicObject::GetMemberValue(int32_t* status, const ScriptMemberRef& ref,
                                             ScriptValueStore* store, ScriptValueHandle* result,
                                             int32_t) {
  if (ref.subCode != 0 || static_cast<uint32_t>(ref.memberCode) >= memberCount_ ||
      store == nullptr) {
    *status = kScriptBadMemberCode;
    return status;
  }
  ScriptValueHandle member = members_[ref.memberCode].value;
  if (ScriptHandleType(member) == kScriptTypeEmpty) {
    *status = kScriptCannotGet;
    return status;
  }
  // The copy is taken before the old result goes: releasing it may free the
  // last value holding this very object.
  ScriptValueHandle old = *result;
  store->CopyValue(member, result);
  *status = kScriptOk;
  store->Release(&old);
  return status;
}

// Only the callable object takes a call, with memberCode -1 and sub-code 0 or construct, and at
// most one argument. An object argument is returned as it is, a string goes through wrapString_,
// booleans and numbers give kScriptNotImplemented, and anything else, no argument included, gives
// a new plain object.
int32_t* ScriptDynamicObject::Invoke(int32_t* status, const ScriptMemberRef& ref,
                                     uint32_t argumentCount, ScriptOperandStack* stack,
                                     ScriptValueHandle* result) {
  if (callable_ == 0 || ref.memberCode != -1 ||
      (ref.subCode != 0 && ref.subCode != kScriptSubCodeConstruct)) {
    *status = kScriptInvalidType;
    return status;
  }
  if (argumentCount > 1) {
    *status = kScriptBadParameterCount;
    return status;
  }
  // The store is taken from the stack when it has one; otherwise the object's own store is used.
  ScriptValueStore* store = stack != nullptr && stack->GetStore() != nullptr ? stack->GetStore()
                                                                             : store_;
  if (store == nullptr) {
    *status = kScriptBadHeapState;
    return status;
  }
  // The argument as an operand: a member reference is replaced by the
  // member's value; a member without value leaves the reference itself.
  ScriptValueHandle argument = kScriptUndefinedHandle;
  if (argumentCount == 1) {
    if (stack == nullptr || stack->Depth() < 1) {
      *status = kScriptStackUnderflow;
      return status;
    }
    ScriptValueHandle operand = stack->Argument(argumentCount, 0);
    argument = kScriptEmptyHandle;
    // kScriptCannotGet means the operand is not a readable reference, so the operand itself is
    // used, as the comment above says.
    if (*store->GetReferencedValue(status, operand, &argument) == kScriptCannotGet) {
      store->CopyValue(operand, &argument);
    } else if (*status != kScriptOk) {
      return status;
    }
  }
  *status = kScriptOk;
  switch (ScriptHandleType(argument)) {
    case kScriptTypeObject:
      store->MoveValue(&argument, result);
      return status;
    case kScriptTypeString:
      if (wrapString_ == nullptr) {
        *status = kScriptNotImplemented;
      } else {
        wrapString_(status, store, argument, result);
      }
      break;
    case kScriptTypeBoolean:
    case kScriptTypeNumber:
      *status = kScriptNotImplemented;
      break;
    default: {
      ScriptValueHandle fresh = kScriptEmptyHandle;
      if (*store->NewPlainObject(status, &fresh) == kScriptOk) store->MoveValue(&fresh, result);
      break;
    }
  }
  int32_t outcome = *status;
  store->Release(&argument);
  *status = outcome;
  return status;
}

// On release, a store-owned object is either handed back to the store for reuse, which returns
// before the delete, or it deletes itself; the caller must not touch it after this.
void ScriptDynamicObject::NotifyStore(int32_t event, ScriptValueStore* store) {
  if (event == kScriptStoreAttached) {
    store_ = store;
  } else if (event == kScriptStoreReleased && ownedByStore_ != 0) {
    if (recyclable_ != 0 && store != nullptr && store->RecyclePlainObject(this)) return;
    delete this;
  }
}

// False tells the caller that the values were not visited, because the object is not a
// store-owned, recyclable, plain one.
bool ScriptDynamicObject::VisitHeldValues(HeldValueVisitor visit, void* data) {
  if (ownedByStore_ == 0 || callable_ != 0 || recyclable_ == 0) return false;
  for (uint32_t i = 0; i < memberCount_; ++i) visit(data, members_[i].value);
  return true;
}

void ScriptDynamicObject::DropHeldValues() {
  if (ownedByStore_ != 0 && callable_ == 0 && recyclable_ != 0) ReleaseMembers();
}

// membersStartUndefined_ goes back to 0, so a reused object gives new members an empty value, as a
// fresh one does.
void ScriptDynamicObject::ResetForReuse() {
  ReleaseMembers();
  membersStartUndefined_ = 0;
}
