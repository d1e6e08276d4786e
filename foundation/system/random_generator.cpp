// The generator's seeding mix and its step; see random_generator.h.
#include "foundation/system/random_generator.h"

#include "platform/time/tick_count.h"

namespace {

// n must lie from 1 to 31, as for the 3, 5 and 7 used here; 0 would shift by 32.
uint32_t RotateLeft(uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

}  // namespace

uint32_t RandomMix(uint32_t x) {
  const uint32_t y = x ^ 1u;
  x = y ^ RotateLeft(y, 3);
  x ^= RotateLeft(x, 5);
  return x ^ RotateLeft(x, 7);
}

uint32_t RandomStep(uint32_t x) {
  x += 0x9E3779B9u;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  return x ^ (x >> 16);
}

// The tick count is mixed once; every later draw only steps.
RandomGenerator::RandomGenerator() : state_(RandomMix(GetTickCount())) {}

uint32_t RandomGenerator::Next() {
  state_ = RandomStep(state_);
  return state_;
}
