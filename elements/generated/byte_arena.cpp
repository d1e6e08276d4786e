// Bytes handed out of a few large blocks and freed together.
#include "elements/generated/byte_arena.h"

#include <new>

// Each block starts with its Block header, so deleting it as the byte array it was made as frees
// the whole block.
ByteArena::~ByteArena() {
  while (blocks_ != nullptr) {
    Block* next = blocks_->next;
    delete[] reinterpret_cast<uint8_t*>(blocks_);
    blocks_ = next;
  }
}

uint8_t* ByteArena::TakeBlock(uint32_t n) {
  // A request above kBlockBytes gets a block of exactly its size: n = 40000 leaves left_ at 0.
  const uint32_t size = n > kBlockBytes ? n : kBlockBytes;
  uint8_t* block = new (std::nothrow) uint8_t[sizeof(Block) + size];
  if (block == nullptr) return nullptr;
  // The new block heads the chain, and any room left in the previous block goes unused.
  blocks_ = new (block) Block{blocks_};
  free_ = block + sizeof(Block) + n;
  left_ = size - n;
  return block + sizeof(Block);
}
