// A tiny pseudo-random generator: one 32-bit state, stepped on every draw.
// The script engine's Math.random, the document loader, generated pages'
// identifiers and the index code's random entries draw from it. Each owner
// keeps its own generator; nothing is shared.
#pragma once

#include <cstdint>

// The xor-rotate mix that seeds a generator from the tick count: y = x ^ 1;
// x = y ^ rotl(y, 3); x ^= rotl(x, 5); answer x ^ rotl(x, 7). Maps 1 to 0
// and 0 to 0x95A9. It is no step for drawing: without its constant it is a
// linear map whose eleventh power is zero on 32 bits, so mixing again and
// again lands every state on one fixed point (0x17DB56F3) within eleven
// draws.
uint32_t RandomMix(uint32_t x);

// The step between draws: a one-to-one map of the 32-bit states (an odd
// constant added, then xor-shifts and odd multiplications), so a state never
// falls onto another's path and a draw does not repeat the one before.
uint32_t RandomStep(uint32_t x);

class RandomGenerator {
 public:
  // Seeds from the device's millisecond tick count, mixed once.
  RandomGenerator();
  RandomGenerator(const RandomGenerator&) = default;
  RandomGenerator& operator=(const RandomGenerator&) = default;

  // Sets the state as given, not mixed.
  void SetState(uint32_t value) { state_ = value; }
  uint32_t State() const { return state_; }
  // Steps the state (RandomStep) and answers the new state.
  uint32_t Next();

 private:
  uint32_t state_ = 0;
};
