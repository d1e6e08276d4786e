// The one allocator through which the system's own code allocates. Every call
// answers null on failure (never throws). In test builds the n-th allocation
// can be made to fail (allocation_hooks.h) to check that failures roll back
// cleanly; elsewhere nothing is counted.
//
// Raw buffers: DeviceAlloc / DeviceRealloc / DeviceFree.
// Objects:     DeviceNew<T>(args...) and DeviceNewArray<T>(n), released with
//              plain delete / delete[] (they are non-throwing new underneath).
#pragma once

#include <cstddef>
#include <new>
#include <utility>

// True when an injected failure says this allocation must fail; counts the
// allocation otherwise. Called by every entry point below. Without the test
// hooks no allocation is counted and none is made to fail.
#ifdef TESSALYN_TEST_HOOKS
bool DeviceAllocationShouldFail();
#else
constexpr bool DeviceAllocationShouldFail() { return false; }
#endif

void* DeviceAlloc(size_t bytes);
void* DeviceAllocZeroed(size_t bytes);
// Like realloc: on failure the old block stays valid and null is returned.
void* DeviceRealloc(void* block, size_t bytes);
void DeviceFree(void* block);
// Asks the system to back the pages of [block, block + bytes) now, in one
// call, for a block whose pages are about to be written: a page backed with
// the others costs a fraction of one that faults at its first touch (on a
// virtual machine, several microseconds each). Advisory: the contents stay
// as they are, and nothing happens where the system cannot.
void DevicePrefault(void* block, size_t bytes);

// A bound on the memory one stretch of work may take (a script run: a
// book's script could otherwise fill the heap long before its instruction
// budget stops it). While a meter is active on the thread, every block the
// calls above hand out counts its size against it and every block they
// free counts its size back, so `held` is what the stretch holds now; an
// allocation that would take it past `limit` fails (null) and marks the
// meter `exceeded`. Blocks made by DeviceNew count only for classes that
// allocate through DeviceAllocObject (the script objects do). Meters nest:
// a block counts in every active one.
struct DeviceAllocationMeter {
  size_t limit = 0;  // 0: no limit, only counting
  long long held = 0;
  bool exceeded = false;
  DeviceAllocationMeter* outer = nullptr;  // the meter active before this one
};

// Makes `meter` the thread's innermost active meter for its lifetime.
class DeviceMeterScope {
 public:
  explicit DeviceMeterScope(DeviceAllocationMeter* meter);
  ~DeviceMeterScope();
  DeviceMeterScope(const DeviceMeterScope&) = delete;
  DeviceMeterScope& operator=(const DeviceMeterScope&) = delete;

 private:
  DeviceAllocationMeter* meter_;
};

// For a class's own operator new under DeviceNew (which has already asked
// DeviceAllocationShouldFail): a block counted by the active meters, freed
// with DeviceFree.
void* DeviceAllocObject(size_t bytes);

template <class T, class... Args>
T* DeviceNew(Args&&... args) {
  if (DeviceAllocationShouldFail()) return nullptr;
  return new (std::nothrow) T(std::forward<Args>(args)...);
}

template <class T>
T* DeviceNewArray(size_t count) {
  if (DeviceAllocationShouldFail()) return nullptr;
  return new (std::nothrow) T[count];
}
