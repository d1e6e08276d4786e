// The device allocator's failure injection, which every rollback test uses.
#include <gtest/gtest.h>

#include "platform/memory/allocator.h"
#include "platform/testing/allocation.h"

// AllocationFailure(3) fails only the third allocation made while it lives. Here a is the first,
// the DeviceNew for b the second, c the third and so gets null, and d the fourth, which succeeds
// again. So one DeviceNew counts as one allocation, like one DeviceAlloc.
TEST(Allocator, FailsExactlyTheNthAllocation) {
  devtest::AllocationFailure fail(3);
  void* a = DeviceAlloc(8);
  int* b = DeviceNew<int>(5);
  void* c = DeviceAlloc(8);
  void* d = DeviceAlloc(8);
  EXPECT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(*b, 5);
  EXPECT_EQ(c, nullptr);
  EXPECT_NE(d, nullptr);
  DeviceFree(a);
  delete b;
  DeviceFree(d);
}

TEST(Allocator, FailAllAfterAndReallocKeepsOldBlock) {
  char* p = static_cast<char*>(DeviceAlloc(4));
  ASSERT_NE(p, nullptr);
  p[0] = 'x';
  {
    // The true flag makes every allocation from the first one on fail, not just that one, until
    // the scope closes. Realloc, plain alloc and DeviceNewArray all answer null.
    devtest::AllocationFailure fail(1, true);
    EXPECT_EQ(DeviceRealloc(p, 1000), nullptr);
    EXPECT_EQ(DeviceAlloc(1), nullptr);
    EXPECT_EQ(DeviceNewArray<int>(3), nullptr);
  }
  // A failed DeviceRealloc leaves the old block and its bytes in place, so p is still valid and is
  // freed here.
  EXPECT_EQ(p[0], 'x');
  DeviceFree(p);
}

TEST(Allocator, PrefaultKeepsWhatTheBlockAndItsNeighboursHold) {
  // Blocks that share pages with others, a block of many pages, and ranges
  // that begin and end inside pages: backing their pages changes no byte.
  for (size_t size : {size_t{1}, size_t{100}, size_t{5000}, size_t{300000}}) {
    SCOPED_TRACE(size);
    unsigned char* before = static_cast<unsigned char*>(DeviceAlloc(64));
    unsigned char* block = static_cast<unsigned char*>(DeviceAlloc(size));
    unsigned char* after = static_cast<unsigned char*>(DeviceAlloc(64));
    ASSERT_TRUE(before != nullptr && block != nullptr && after != nullptr);
    for (size_t i = 0; i < 64; ++i) before[i] = after[i] = static_cast<unsigned char>(i + 1);
    for (size_t i = 0; i < size; ++i) block[i] = static_cast<unsigned char>(i * 7);
    // Prefault a range that starts inside the block and runs to its end (for size 100: from byte
    // 33, 67 bytes), then the whole block.
    DevicePrefault(block + size / 3, size - size / 3);
    DevicePrefault(block, size);
    for (size_t i = 0; i < size; ++i) ASSERT_EQ(block[i], static_cast<unsigned char>(i * 7)) << i;
    for (size_t i = 0; i < 64; ++i) ASSERT_TRUE(before[i] == i + 1 && after[i] == i + 1) << i;
    DeviceFree(after);
    DeviceFree(block);
    DeviceFree(before);
  }
  // A null start with a length must return without a fault.
  DevicePrefault(nullptr, 4096);
}
