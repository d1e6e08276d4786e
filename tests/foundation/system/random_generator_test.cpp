// The generator: the seeding mix, the step between draws, the stored state,
// and seeding from the device's tick count. Expected values were computed
// independently.
#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>

#include "foundation/system/random_generator.h"
#include "platform/testing/clock.h"

TEST(RandomGenerator, MixStepValues) {
  const struct {
    uint32_t in, out;
  } cases[] = {{1, 0}, {0, 0x95A9u}, {0x12345678u, 0x54639379u}, {0xFFFFFFFFu, 0x95A9u}};
  for (const auto& c : cases) EXPECT_EQ(RandomMix(c.in), c.out) << std::hex << c.in;
}

TEST(RandomGenerator, SetStateIsNotMixedAndNextAdvancesAndStores) {
  RandomGenerator g;
  g.SetState(0x12345678u);
  EXPECT_EQ(g.State(), 0x12345678u);
  const uint32_t expected[] = {0xD4249895u, 0xBA785F95u, 0xCC9FD220u};
  for (uint32_t e : expected) {
    EXPECT_EQ(g.Next(), e);
    EXPECT_EQ(g.State(), e);
  }
}

TEST(RandomGenerator, SeedsFromTickCountMixedOnce) {
  devtest::SetTickCount(0x12345678u);
  RandomGenerator g;
  EXPECT_EQ(g.State(), 0x54639379u);
  RandomGenerator same;
  EXPECT_EQ(same.Next(), g.Next());  // same tick, same sequence
  devtest::AdvanceClock(1);
  RandomGenerator later;
  EXPECT_EQ(later.State(), RandomMix(0x12345679u));
}

// Draws never settle: from any state, including the ones the seeding mix
// sends everything to (its fixed point 0x17DB56F3, and 0), a long run of
// draws holds no state twice. Stepping by the seeding mix instead reached
// its fixed point within eleven draws from every one of these.
TEST(RandomGenerator, DrawsNeverSettleOnAFixedPoint) {
  for (uint32_t seed : {0u, 1u, 0x17DB56F3u, 0x95A9u, 0x12345678u, 0xFFFFFFFFu}) {
    RandomGenerator g;
    g.SetState(seed);
    std::unordered_set<uint32_t> seen;
    for (int i = 0; i < 100000; ++i) ASSERT_TRUE(seen.insert(g.Next()).second) << std::hex << seed << " draw " << i;
  }
}
