// SharedWideString: the buffer record, construction, assignment, storage and
// copying out. Editing, search, numbers and URL text live in the
// shared_wide_string_*.cpp files beside this one.
#include "foundation/wide_string/shared_wide_string.h"

#include <cassert>
#include <cstring>
#include <utility>

#include "platform/memory/allocator.h"

namespace {

// The size is computed in size_t, so a count near UINT32_MAX is not cut to 32 bits before it is
// doubled.
WCHAR* AllocUnits(uint32_t count) {
  return static_cast<WCHAR*>(DeviceAlloc(static_cast<size_t>(count) * sizeof(WCHAR)));
}

// With count 0 memcpy is skipped, so a null source or destination is allowed when there is nothing
// to copy.
void CopyUnits(WCHAR* dst, const WCHAR* src, uint32_t count) {
  if (count != 0) std::memcpy(dst, src, static_cast<size_t>(count) * sizeof(WCHAR));
}

}  // namespace

// ---- SharedWideBuffer

SharedWideBuffer* SharedWideBuffer::CreateOwned(uint32_t capacity) {
  SharedWideBuffer* buffer = DeviceNew<SharedWideBuffer>();
  if (buffer == nullptr) return nullptr;
  // When the character array cannot be had, the half-built record is deleted, so callers see only
  // null or a complete record.
  buffer->data = AllocUnits(capacity);
  if (buffer->data == nullptr) {
    delete buffer;
    return nullptr;
  }
  buffer->refcount = 1;
  buffer->ownsData = 1;
  buffer->capacity = capacity;
  return buffer;
}

// Capacity 0 and ownsData 0 make IsUniqueOwner false, so Reserve copies the characters into an
// owned buffer before any write.
SharedWideBuffer* SharedWideBuffer::CreateAttached(const WCHAR* chars) {
  SharedWideBuffer* buffer = DeviceNew<SharedWideBuffer>();
  if (buffer == nullptr) return nullptr;
  buffer->refcount = 1;
  buffer->ownsData = 0;
  // Never written through: ownsData 0 keeps every writer away.
  buffer->data = const_cast<WCHAR*>(chars);
  buffer->capacity = 0;
  return buffer;
}

void SharedWideBuffer::Destroy(SharedWideBuffer* buffer) {
  if (buffer->ownsData) DeviceFree(buffer->data);
  delete buffer;
}


uint32_t WideStrLen(const WCHAR* text) {
  if (text == nullptr) return 0;
  uint32_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// ---- Construction and assignment

SharedWideString::SharedWideString(const WCHAR* text) { FromChars(text, WideStrLen(text)); }


// Releases the old buffer before installing the new one; a caller that shares a buffer must count
// its new reference first, or the release could destroy it.
void SharedWideString::TakeBuffer(SharedWideBuffer* fresh, uint32_t newOffset, uint32_t newLength) {
  ReleaseBuffer(buffer);
  buffer = fresh;
  offset = newOffset;
  length = newLength;
}

// The new buffer is filled before TakeBuffer runs, so on failure the string keeps its old value; n
// = 0 gives the bufferless empty string instead of a zero-unit allocation.
bool SharedWideString::FromChars(const WCHAR* units, uint32_t n) {
  if (n == 0) {
    Clear();
    return true;
  }
  SharedWideBuffer* fresh = SharedWideBuffer::CreateOwned(n);
  if (fresh == nullptr) return false;
  CopyUnits(fresh->data, units, n);
  TakeBuffer(fresh, 0, n);
  return true;
}

// Each byte is widened unchanged, e.g. 0xE9 becomes U+00E9.
bool SharedWideString::FromBytes(const uint8_t* bytes, uint32_t n) {
  if (n == 0) {
    Clear();
    return true;
  }
  SharedWideBuffer* fresh = SharedWideBuffer::CreateOwned(n);
  if (fresh == nullptr) return false;
  for (uint32_t i = 0; i < n; ++i) fresh->data[i] = bytes[i];
  TakeBuffer(fresh, 0, n);
  return true;
}

bool SharedWideString::FromLatin1(const uint8_t* bytes, uint32_t n) { return FromBytes(bytes, n); }


// No characters are copied: with other.offset 3 and start 2 the view begins at offset 5 of the
// same buffer.
void SharedWideString::AssignSubstring(const SharedWideString& other, uint32_t start, uint32_t count) {
  if (count == 0) {
    Clear();
    return;
  }
  assert(other.buffer != nullptr && start <= other.length && count <= other.length - start);
  SharedWideBuffer* shared = other.buffer;
  uint32_t newOffset = other.offset + start;
  ++shared->refcount;  // before the release: other may be this string
  TakeBuffer(shared, newOffset, count);
}

void SharedWideString::AssignFrom(const SharedWideString& other, uint32_t start) {
  assert(start <= other.length);
  AssignSubstring(other, start, other.length - start);
}

// Length 10 and n 3 give start 7, the last three characters.
void SharedWideString::AssignRight(const SharedWideString& other, uint32_t n) {
  assert(n <= other.length);
  AssignSubstring(other, other.length - n, n);
}

// The order of the two bounds does not matter: (7, 2) gives start 2 and count 5.
void SharedWideString::AssignBetween(const SharedWideString& other, uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  AssignSubstring(other, a, b - a);
}

bool SharedWideString::AttachExternal(const WCHAR* chars, uint32_t n) {
  if (n == 0) {
    Clear();
    return true;
  }
  SharedWideBuffer* fresh = SharedWideBuffer::CreateAttached(chars);
  if (fresh == nullptr) return false;
  TakeBuffer(fresh, 0, n);
  return true;
}


// ---- Storage

bool SharedWideString::Reserve(uint32_t n) {
  // The room asked for is never below the current length. A unique owner whose buffer already
  // holds offset + size keeps it; otherwise the text moves to offset 0 of an array of exactly size
  // units, e.g. offset 4, length 6, capacity 8, Reserve(6) gives a new 6-unit array.
  uint32_t size = n > length ? n : length;
  if (IsUniqueOwner()) {
    if (buffer->capacity >= static_cast<uint64_t>(offset) + size) return true;
    WCHAR* data = AllocUnits(size);
    if (data == nullptr) return false;
    CopyUnits(data, buffer->data + offset, length);
    DeviceFree(buffer->data);
    buffer->data = data;
    buffer->capacity = size;
    offset = 0;
    return true;
  }
  // An empty bufferless string needs no storage for size 0; every other shared or attached string
  // gets a private copy, and TakeBuffer drops its reference to the old buffer.
  if (size == 0 && buffer == nullptr) return true;
  SharedWideBuffer* fresh = SharedWideBuffer::CreateOwned(size);
  if (fresh == nullptr) return false;
  CopyUnits(fresh->data, Chars(), length);
  TakeBuffer(fresh, 0, length);
  return true;
}

bool SharedWideString::ReserveForAppend(uint32_t extra) {
  // Counted in 64 bits so that a total above UINT32_MAX fails instead of wrapping.
  uint64_t needed = static_cast<uint64_t>(length) + extra;
  if (needed > UINT32_MAX) return false;
  if (IsUniqueOwner() && buffer->capacity < offset + needed) {
    // Grow by a quarter beyond the need so that appending piece by piece
    // does not copy the text again for every piece.
    uint64_t roomy = needed + needed / 4 + 8;
    if (roomy <= UINT32_MAX) return Reserve(static_cast<uint32_t>(roomy));
  }
  return Reserve(static_cast<uint32_t>(needed));
}

bool SharedWideString::MakeWritable() {
  if (Reserve(0)) return true;
  Clear();
  return false;
}

WCHAR* SharedWideString::WritePointer(uint32_t start, uint32_t n) {
  if (n == 0) return nullptr;
  assert(IsUniqueOwner() && buffer->capacity >= static_cast<uint64_t>(offset) + start + n);
  // The length is only raised, never lowered, so writing inside the text keeps what follows.
  if (length < start + n) length = start + n;
  return buffer->data + offset + start;
}

bool SharedWideString::GetWriteBuffer(WCHAR** out, uint32_t start, uint32_t n) {
  // start + n is summed in 64 bits, so a range past UINT32_MAX fails rather than wrapping to a
  // small reservation.
  uint64_t end = static_cast<uint64_t>(start) + n;
  if (end > UINT32_MAX || !Reserve(static_cast<uint32_t>(end))) return false;
  *out = WritePointer(start, n);
  return true;
}

WCHAR* SharedWideString::Duplicate(bool terminate) const {
  WCHAR* copy = AllocUnits(length + (terminate ? 1 : 0));
  if (copy == nullptr) return nullptr;
  CopyUnits(copy, Chars(), length);
  if (terminate) copy[length] = 0;
  return copy;
}

namespace {

// How many characters CopyTo... writes into a buffer of the given capacity,
// and whether the zero follows: everything when it fits; otherwise nothing
// for capacity 0, and capacity - 2 characters (none for capacity 1) and the
// zero for the rest.
struct CopyPlan {
  uint32_t chars;
  bool zero;
  bool complete;
};

CopyPlan PlanCopy(uint32_t length, uint32_t capacity, bool terminate) {
  // Length 5 with terminate fits capacity 6 exactly. At capacity 4 it does not: two characters and
  // a zero at index 2 are written, and the answer is false. The zero is written in that case even
  // when terminate is false.
  if (static_cast<uint64_t>(length) + (terminate ? 1 : 0) <= capacity) return {length, terminate, true};
  if (capacity == 0) return {0, false, false};
  return {capacity >= 2 ? capacity - 2 : 0, true, false};
}

}  // namespace

bool SharedWideString::CopyToBuffer(WCHAR* dst, uint32_t capacity, bool terminate) const {
  CopyPlan plan = PlanCopy(length, capacity, terminate);
  CopyUnits(dst, Chars(), plan.chars);
  if (plan.zero) dst[plan.chars] = 0;
  return plan.complete;
}

bool SharedWideString::CopyToNarrow(char* dst, uint32_t capacity, bool terminate) const {
  CopyPlan plan = PlanCopy(length, capacity, terminate);
  const WCHAR* chars = Chars();
  // Only the low byte is kept, so U+0141 is stored as 0x41.
  for (uint32_t i = 0; i < plan.chars; ++i) dst[i] = static_cast<char>(chars[i] & 0xFF);
  if (plan.zero) dst[plan.chars] = 0;
  return plan.complete;
}
