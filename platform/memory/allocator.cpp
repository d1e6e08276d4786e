// Allocation with injectable failure. In test builds the counters are
// process-wide atomics so worker threads may allocate; the failure schedule
// is set by tests only. Other builds allocate without counting.
#include "platform/memory/allocator.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#ifdef TESSALYN_TEST_HOOKS
#include <atomic>

#include "platform/memory/allocation_hooks.h"

namespace {
// Two separate checks guard allocations. In test builds, FailNthAllocation arms a countdown: each
// allocation takes one off, the call that finds it at 1 fails, and with andAllAfter it also
// latches every later call into failing. On every build, each thread keeps a chain of meters that
// DeviceMeterScope pushes and pops. Each allocating call asks MetersAllow before it allocates and
// adds the block's usable size with Count afterwards; DeviceFree takes that size back off.
std::atomic<long> g_countdown{0};     // 0 = no failure armed
std::atomic<bool> g_failAllAfter{false};
std::atomic<bool> g_failing{false};   // latched once the countdown hit 0 with failAllAfter
std::atomic<long> g_allocations{0};
std::atomic<long> g_injectedFailures{0};
std::atomic<size_t> g_largest{0};  // the largest block asked for since the reset

void NoteSize(size_t bytes) {
  size_t largest = g_largest.load(std::memory_order_relaxed);
  // On a lost race compare_exchange_weak reloads `largest`, and the loop retries only while
  // `bytes` is still bigger.
  while (bytes > largest && !g_largest.compare_exchange_weak(largest, bytes)) {
  }
}
}  // namespace

bool DeviceAllocationShouldFail() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_failing.load(std::memory_order_relaxed)) {
    g_injectedFailures.fetch_add(1, std::memory_order_relaxed);
    return true;
  }
  long current = g_countdown.load(std::memory_order_relaxed);
  while (current > 0) {
    // The compare-exchange stops two threads from taking the same count. With n = 3 the first two
    // calls move it 3→2 and 2→1 and succeed; the third finds 1 and fails.
    if (g_countdown.compare_exchange_weak(current, current - 1)) {
      if (current == 1) {
        // The latch is set before returning, so the next call already fails at the g_failing
        // check.
        if (g_failAllAfter.load()) g_failing.store(true);
        g_injectedFailures.fetch_add(1, std::memory_order_relaxed);
        return true;
      }
      return false;
    }
  }
  return false;
}
#define NOTE_SIZE(bytes) NoteSize(bytes)
#else
#define NOTE_SIZE(bytes) ((void)0)
#endif  // TESSALYN_TEST_HOOKS

namespace {

thread_local DeviceAllocationMeter* t_meter = nullptr;

// Whether `bytes` more fit every active meter; marks the one they do not.
bool MetersAllow(size_t bytes) {
  for (DeviceAllocationMeter* m = t_meter; m != nullptr; m = m->outer) {
    // A limit of 0 only counts and never refuses.
    if (m->limit == 0) continue;
    if (m->exceeded || m->held + static_cast<long long>(bytes) > static_cast<long long>(m->limit)) {
      // `exceeded` stays set, so once a meter has refused, all its later allocations fail too.
      m->exceeded = true;
      return false;
    }
  }
  return true;
}

void Count(void* block, long long sign) {
  if (block == nullptr) return;
  // The usable size can exceed the request. Counting it on both allocation and free makes `held`
  // return exactly to its earlier value.
  const long long size = static_cast<long long>(malloc_usable_size(block)) * sign;
  for (DeviceAllocationMeter* m = t_meter; m != nullptr; m = m->outer) m->held += size;
}

}  // namespace

DeviceMeterScope::DeviceMeterScope(DeviceAllocationMeter* meter) : meter_(meter) {
  // The scopes push and pop a chain, so they must end in the reverse order they began.
  meter_->outer = t_meter;
  t_meter = meter_;
}

DeviceMeterScope::~DeviceMeterScope() {
  t_meter = meter_->outer;
  meter_->outer = nullptr;
}

void* DeviceAlloc(size_t bytes) {
  NOTE_SIZE(bytes);
  if (DeviceAllocationShouldFail()) return nullptr;
  return DeviceAllocObject(bytes);
}

void* DeviceAllocObject(size_t bytes) {
  if (t_meter != nullptr && !MetersAllow(bytes)) return nullptr;
  // Zero bytes asks for one, so success always yields a distinct non-null block.
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (t_meter != nullptr) Count(block, 1);
  return block;
}

void* DeviceAllocZeroed(size_t bytes) {
  NOTE_SIZE(bytes);
  if (DeviceAllocationShouldFail()) return nullptr;
  if (t_meter != nullptr && !MetersAllow(bytes)) return nullptr;
  void* block = std::calloc(1, bytes == 0 ? 1 : bytes);
  if (t_meter != nullptr) Count(block, 1);
  return block;
}

void* DeviceRealloc(void* block, size_t bytes) {
  NOTE_SIZE(bytes);
  if (DeviceAllocationShouldFail()) return nullptr;
  if (t_meter == nullptr) return std::realloc(block, bytes == 0 ? 1 : bytes);
  const size_t old = block != nullptr ? malloc_usable_size(block) : 0;
  // The meters are asked only about growth; shrinking is always allowed.
  if (bytes > old && !MetersAllow(bytes - old)) return nullptr;
  void* grown = std::realloc(block, bytes == 0 ? 1 : bytes);
  if (grown == nullptr) return nullptr;
  // The old size is taken off only once realloc has succeeded, so on failure `held` is untouched
  // and the old block still counts.
  for (DeviceAllocationMeter* m = t_meter; m != nullptr; m = m->outer) m->held -= static_cast<long long>(old);
  Count(grown, 1);
  return grown;
}

void DeviceFree(void* block) {
  if (t_meter != nullptr) Count(block, -1);
  std::free(block);
}

void DevicePrefault(void* block, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  if (block == nullptr || bytes == 0) return;
  // The pages the block touches, whole: each lies in the mapping that holds
  // the block, and filling in a page keeps what it holds.
  static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = reinterpret_cast<uintptr_t>(block) & ~(page - 1);
  // With 4096-byte pages, a block at 0x1010 of 0x2000 bytes gives begin 0x1000 and end 0x4000:
  // three whole pages.
  const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes + page - 1) & ~(page - 1);
  (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)block;
  (void)bytes;
#endif
}

#ifdef TESSALYN_TEST_HOOKS
namespace devtest {

void FailNthAllocation(long n, bool andAllAfter) {
  g_failing.store(false);
  g_failAllAfter.store(andAllAfter);
  // n of 0 or less leaves nothing armed.
  g_countdown.store(n > 0 ? n : 0);
}

void StopFailingAllocations() {
  g_countdown.store(0);
  g_failing.store(false);
  g_failAllAfter.store(false);
}

long AllocationCount() { return g_allocations.load(); }
long InjectedAllocationFailures() { return g_injectedFailures.load(); }
size_t LargestAllocation() { return g_largest.load(); }
void ResetLargestAllocation() { g_largest.store(0); }

void ResetAllocations() {
  StopFailingAllocations();
  g_allocations.store(0);
  g_injectedFailures.store(0);
  g_largest.store(0);
}

}  // namespace devtest
#endif  // TESSALYN_TEST_HOOKS
