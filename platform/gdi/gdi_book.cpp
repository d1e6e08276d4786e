// The book of live graphics handles with per-kind counts and, in test
// builds, the journal of graphics calls and the injected creation failures.
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/gdi_object.h"

#ifdef TESSALYN_TEST_HOOKS
#include "platform/gdi/gdi_hooks.h"
#endif

namespace {

// A live handle: its kind, and the reset epoch it was counted in (objects
// leaked by an earlier test are not counted again when they go).
struct Entry {
  // Read by LiveHandleKind and LiveSelection, which turn away device contexts, icons and image
  // lists where a GDI object is asked for.
  GdiKind kind;
  // Whether this registration raised the per-kind counts; UnregisterGdiHandle lowers liveCount
  // only when both this flag and the caller's flag are set.
  bool counted;
  // The book's epoch at registration. Once ResetGdiBook raises the epoch, removing an older handle
  // leaves liveCount alone. For example, a handle registered in epoch 3 and deleted after a reset
  // to epoch 4 keeps the count at 0.
  uint32_t epoch;
};

// Every field is guarded by lock. live maps each handle's address to its entry, and every liveness
// check in this file answers from it alone.
struct Book {
  std::mutex lock;
  std::unordered_map<const void*, Entry> live;
  uint32_t epoch = 0;
  // liveCount holds the counted handles of each kind still registered in this epoch. createdCount
  // holds the counted registrations since the last reset and is never lowered.
  int liveCount[kGdiKindCount] = {};
  int createdCount[kGdiKindCount] = {};
};

Book& TheBook() {
  static Book* book = new Book;  // outlives every static object that frees handles
  return *book;
}

#ifdef TESSALYN_TEST_HOOKS
// Lines appended by Journal and read, counted or cleared by the devtest calls. Its lock is
// separate from the book's, and the two are never held together.
struct JournalLines {
  std::mutex lock;
  std::vector<std::string> lines;
};

JournalLines& TheJournal() {
  static JournalLines* journal = new JournalLines;
  return *journal;
}

// Checked with a relaxed load before any formatting, so a disabled journal costs one load and
// takes no lock.
std::atomic<bool> journalOn{false};

// One switch per GdiFailure value. Once a sticky countdown fires, failing stays set and every
// later check fails until the switch is rearmed or reset.
struct FailureSwitch {
  int countdown = 0;  // 0: off; n: the n-th next creation fails
  bool sticky = false;
  bool failing = false;
};

std::mutex failureLock;
// Indexed by static_cast<int>(GdiFailure), so every GdiFailure value must fall in 0..2.
FailureSwitch failures[3];
#endif  // TESSALYN_TEST_HOOKS

}  // namespace

// The object's own address is its handle. Stock pens and brushes pass counted = false, which keeps
// them out of the per-kind counts.
GdiObject::GdiObject(GdiKind kind, bool counted) : kind(kind), counted(counted) {
  RegisterGdiHandle(this, kind, counted);
}

// This is what makes a deleted object's handle stop being live, so DeleteObject's delete is also
// its unregistration.
GdiObject::~GdiObject() { UnregisterGdiHandle(this, kind, counted); }

void RegisterGdiHandle(const void* handle, GdiKind kind, bool counted) {
  Book& book = TheBook();
  std::lock_guard<std::mutex> guard(book.lock);
  // If the map cannot grow, the handle is missing from live and later lookups reject it, but the
  // counts below are still raised.
  try {
    book.live[handle] = Entry{kind, counted, book.epoch};
  } catch (...) {
    // Without room in the book the handle is simply not validated later.
  }
  if (counted) {
    ++book.liveCount[static_cast<int>(kind)];
    ++book.createdCount[static_cast<int>(kind)];
  }
}

void UnregisterGdiHandle(const void* handle, GdiKind kind, bool counted) {
  Book& book = TheBook();
  std::lock_guard<std::mutex> guard(book.lock);
  auto found = book.live.find(handle);
  // A handle that was never registered, was already removed, or failed to insert returns here with
  // the counts untouched.
  if (found == book.live.end()) return;
  const Entry entry = found->second;
  book.live.erase(found);
  // The > 0 test keeps a count from going below zero.
  if (counted && entry.counted && entry.epoch == book.epoch && book.liveCount[static_cast<int>(kind)] > 0) {
    --book.liveCount[static_cast<int>(kind)];
  }
}

bool IsLiveGdiHandle(const void* handle) {
  if (!handle) return false;
  Book& book = TheBook();
  std::lock_guard<std::mutex> guard(book.lock);
  return book.live.count(handle) != 0;
}

// *kind is written only when true is returned, so callers must not read it otherwise.
bool LiveHandleKind(const void* handle, GdiKind* kind) {
  if (!handle) return false;
  Book& book = TheBook();
  std::lock_guard<std::mutex> guard(book.lock);
  auto found = book.live.find(handle);
  if (found == book.live.end()) return false;
  *kind = found->second.kind;
  return true;
}

GdiObject* LiveGdiObject(HGDIOBJ handle) {
  GdiKind kind;
  if (!LiveHandleKind(handle, &kind)) return nullptr;
  // Device contexts, icons and image lists share the book but are not
  // GDI objects.
  if (kind == GdiKind::DeviceContext || kind == GdiKind::Icon || kind == GdiKind::ImageList) return nullptr;
  return handle;
}

// A live object of another kind yields nullptr, the same as a dead handle.
GdiObject* LiveGdiObject(HGDIOBJ handle, GdiKind kind) {
  GdiObject* object = LiveGdiObject(handle);
  return object && object->kind == kind ? object : nullptr;
}

DeviceContext* LiveDeviceContext(HDC dc) {
  GdiKind kind;
  if (!LiveHandleKind(dc, &kind) || kind != GdiKind::DeviceContext) return nullptr;
  return dc;
}

// Both handles are checked under one hold of the lock. Each output stays null unless its own check
// passes.
void LiveSelection(HDC dc, HGDIOBJ object, DeviceContext** liveDc, GdiObject** liveObject) {
  *liveDc = nullptr;
  *liveObject = nullptr;
  Book& book = TheBook();
  std::lock_guard<std::mutex> guard(book.lock);
  if (dc != nullptr) {
    auto found = book.live.find(dc);
    if (found != book.live.end() && found->second.kind == GdiKind::DeviceContext) *liveDc = dc;
  }
  if (object != nullptr) {
    auto found = book.live.find(object);
    if (found != book.live.end()) {
      const GdiKind kind = found->second.kind;
      if (kind != GdiKind::DeviceContext && kind != GdiKind::Icon && kind != GdiKind::ImageList) *liveObject = object;
    }
  }
}

#ifdef TESSALYN_TEST_HOOKS
namespace gdi_internal {

bool JournalOn() { return journalOn.load(std::memory_order_relaxed); }

void Journal(const char* format, ...) {
  if (!JournalOn()) return;
  char line[256];
  va_list args;
  va_start(args, format);
  // Lines longer than 255 characters are truncated.
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  auto& journal = TheJournal();
  std::lock_guard<std::mutex> guard(journal.lock);
  try {
    journal.lines.emplace_back(line);
  } catch (...) {
  }
}

}  // namespace gdi_internal

namespace devtest {

int LiveGdiObjects(GdiKind kind) {
  Book& book = TheBook();
  std::lock_guard<std::mutex> guard(book.lock);
  return book.liveCount[static_cast<int>(kind)];
}

int CreatedGdiObjects(GdiKind kind) {
  Book& book = TheBook();
  std::lock_guard<std::mutex> guard(book.lock);
  return book.createdCount[static_cast<int>(kind)];
}

void SetGdiJournal(bool on) { journalOn.store(on); }

std::vector<std::string> GdiJournal() {
  auto& journal = TheJournal();
  std::lock_guard<std::mutex> guard(journal.lock);
  // Returns a copy, so the caller can iterate without holding the lock.
  return journal.lines;
}

void ClearGdiJournal() {
  auto& journal = TheJournal();
  std::lock_guard<std::mutex> guard(journal.lock);
  journal.lines.clear();
}

int GdiJournalCount(const std::string& call) {
  auto& journal = TheJournal();
  std::lock_guard<std::mutex> guard(journal.lock);
  int count = 0;
  for (const std::string& line : journal.lines) {
    // The call name must be followed directly by '(': "Create" does not match
    // "CreateSolidBrush(...)".
    if (line.size() > call.size() && line.compare(0, call.size(), call) == 0 && line[call.size()] == '(') ++count;
  }
  return count;
}

void FailGdiCreation(GdiFailure what, int nth, bool sticky) {
  std::lock_guard<std::mutex> guard(failureLock);
  FailureSwitch& sw = failures[static_cast<int>(what)];
  // nth <= 0 turns the switch off. Rearming also clears a latched failure.
  sw.countdown = nth > 0 ? nth : 0;
  sw.sticky = sticky;
  sw.failing = false;
}

// With nth = 2 and not sticky: the first call takes the countdown 2→1 and returns false, the
// second 1→0 and returns true, and the third finds 0 and returns false. If sticky, the third and
// every later call return true.
bool ShouldFailGdiCreation(GdiFailure what) {
  std::lock_guard<std::mutex> guard(failureLock);
  FailureSwitch& sw = failures[static_cast<int>(what)];
  if (sw.failing) return true;
  if (sw.countdown == 0) return false;
  if (--sw.countdown > 0) return false;
  if (sw.sticky) sw.failing = true;
  return true;
}

// Part of ResetGdi: the book's counts, the journal and
// the failures.
void ResetGdiBook() {
  {
    Book& book = TheBook();
    std::lock_guard<std::mutex> guard(book.lock);
    for (int i = 0; i < kGdiKindCount; ++i) {
      book.liveCount[i] = 0;
      book.createdCount[i] = 0;
    }
    // Raising the epoch under the same lock that zeroes the counts makes every handle already live
    // count as earlier, so deleting it later cannot lower the fresh counts.
    ++book.epoch;
  }
  SetGdiJournal(false);
  ClearGdiJournal();
  std::lock_guard<std::mutex> guard(failureLock);
  for (auto& sw : failures) sw = FailureSwitch{};
}

}  // namespace devtest
#endif  // TESSALYN_TEST_HOOKS
