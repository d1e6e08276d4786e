// ByteArena: bytes handed out of a few large blocks and freed together. A
// generated page's encoded labels and template pieces, several hundred of
// them, cost a handful of allocations instead of one each among the page's
// own records.
#pragma once

#include <cstdint>

class ByteArena {
 public:
  ByteArena() = default;
  ~ByteArena();
  ByteArena(const ByteArena&) = delete;
  ByteArena& operator=(const ByteArena&) = delete;

  // Room for n bytes (n at most kMaxTake); null when memory runs out.
  uint8_t* Take(uint32_t n) {
    if (n > left_) return TakeBlock(n);
    uint8_t* out = free_;
    free_ += n;
    left_ -= n;
    return out;
  }

  static constexpr uint32_t kMaxTake = 0x3FFFFFFFu;

 private:
  struct Block {
    Block* next;
  };
  uint8_t* TakeBlock(uint32_t n);
  static constexpr uint32_t kBlockBytes = 32768;
  Block* blocks_ = nullptr;
  uint8_t* free_ = nullptr;
  uint32_t left_ = 0;
};
