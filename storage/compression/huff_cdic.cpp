// The HUFF/CDIC decoder: table validation at load and the decoding loops.
// A record's own stream is read through a 64-bit bit buffer refilled four
// bytes at a time; each code names a phrase slot checked at its first use. A
// compressed phrase is expanded once and kept; where a kept expansion may not
// be used, and inside expansions, the nesting is kept in an explicit stack of
// frames (input, length, bit position), so no call recursion is needed, and a
// work budget bounds a dictionary whose phrases expand to nothing but each
// other.
#include "storage/compression/huff_cdic.h"

#include <bit>
#include <cstring>

#include "foundation/streams/byte_order.h"
#include "platform/memory/allocator.h"
#include "storage/container/record_buffer.h"

namespace {

// Short copies move this many bytes at once (source and room permitting),
// up to kInlineCopy bytes; longer ones call memcpy.
constexpr uint32_t kWideCopy = 16;
constexpr uint32_t kInlineCopy = 64;

// True when [offset, offset + length) lies inside size bytes.
bool Inside(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

struct Frame {
  const uint8_t* data;
  uint32_t length;
  uint64_t bitPos;
};

// The 32 bits at bitPos, zeros past the end.
inline uint32_t PeekWindow(const Frame& f) {
  const uint64_t byte = f.bitPos >> 3;
  const uint32_t shift = static_cast<uint32_t>(f.bitPos & 7);
  uint64_t v = 0;
  if (byte + 8 <= f.length) {
    std::memcpy(&v, f.data + byte, 8);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  } else {
    for (uint64_t i = 0; i < 8; ++i) v = (v << 8) | (byte + i < f.length ? f.data[byte + i] : 0);
  }
  return static_cast<uint32_t>((v << shift) >> 32);
}

// The work budget of one stream: every code produces bytes or opens a
// phrase that does; a sound record needs far fewer steps than this.
uint64_t Budget(uint32_t capacity, uint32_t length) { return 32ull * capacity + 4096 + 8ull * length; }

// The bytes a copy of length bytes may read or write: whole moves, at
// least one.
inline uint32_t WholeMoves(uint32_t length) {
  return length == 0 ? kWideCopy : (length + kWideCopy - 1) & ~(kWideCopy - 1);
}

// Copies a phrase whose bytes are readable up to the next whole move:
// short ones in fixed-size moves of 16 bytes when the output has the room.
inline void CopyPhrase(uint8_t* to, uint32_t room, const uint8_t* from, uint32_t length) {
  if (length <= kWideCopy && room >= kWideCopy) {
    std::memcpy(to, from, kWideCopy);
  } else if (length <= kInlineCopy && WholeMoves(length) <= room) {
    for (uint32_t i = 0; i < length; i += kWideCopy) std::memcpy(to + i, from + i, kWideCopy);
  } else if (length != 0) {  // (no room at all may come as a null output)
    std::memcpy(to, from, length);
  }
}

}  // namespace

bool HuffCdicDecoder::Init(const uint8_t* huff, uint32_t huffSize, const uint8_t* const* cdic,
                           const uint32_t* cdicSizes, uint32_t count) {
  Reset();
  if (huff == nullptr || huffSize < 24 || std::memcmp(huff, "HUFF", 4) != 0 || count == 0) return false;
  const uint32_t cacheOffset = LoadU32BE(huff + 16);
  const uint32_t limitOffset = LoadU32BE(huff + 20);
  if (!Inside(cacheOffset, 256 * 4, huffSize) || !Inside(limitOffset, 32 * 8, huffSize)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    if (cdic[i] == nullptr || cdicSizes[i] < 16 || std::memcmp(cdic[i], "CDIC", 4) != 0) return false;
    if (LoadU32BE(cdic[i] + 4) > cdicSizes[i]) return false;
  }
  const uint32_t k = LoadU32BE(cdic[0] + 12);
  if (k > kMaxCodeBits) return false;
  areas_ = static_cast<PhraseArea*>(DeviceAlloc(sizeof(PhraseArea) * count));
  if (areas_ == nullptr) return false;
  areaCount_ = count;
  codeBits_ = k;
  // Slots are the 2^k offsets at the head of each phrase area, as many as
  // the record holds: at most one per two bytes of the file.
  uint64_t slots = 0;
  uint64_t areaBytes = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t size = cdicSizes[i] - LoadU32BE(cdic[i] + 4);
    const uint32_t inRecord = size / 2;
    areas_[i].data = cdic[i] + LoadU32BE(cdic[i] + 4);
    areas_[i].size = size;
    areas_[i].firstPhrase = static_cast<uint32_t>(slots);
    areas_[i].phraseCount = inRecord < (1u << k) ? inRecord : (1u << k);
    slots += areas_[i].phraseCount;
    areaBytes += size;
  }
  if (slots > 0) {
    if (slots > 0xFFFFFFFFull / sizeof(Phrase)) {
      Reset();
      return false;
    }
    // Zeroed: every slot unchecked. (Large zeroed blocks come as fresh
    // pages, touched only where a slot is used.)
    phrases_ = static_cast<Phrase*>(DeviceAllocZeroed(sizeof(Phrase) * slots));
    if (phrases_ == nullptr) {
      Reset();
      return false;
    }
  }
  for (uint32_t i = 0; i < 256; ++i) cache_[i] = LoadU32LE(huff + cacheOffset + 4 * i);
  lowest_[0] = highest_[0] = 0;
  for (uint32_t n = 1; n <= 32; ++n) {
    lowest_[n] = LoadU32LE(huff + limitOffset + 8 * (n - 1));
    highest_[n] = LoadU32LE(huff + limitOffset + 8 * (n - 1) + 4);
  }
  FillDirectTable();
  // Kept expansions: in proportion to the dictionary, never more than 64 MB.
  const uint64_t limit = (1ull << 20) + 8 * areaBytes;
  keptLimit_ = limit < (64ull << 20) ? static_cast<uint32_t>(limit) : (64u << 20);
  return true;
}

void HuffCdicDecoder::FillDirectTable() {
  // A code the top kDirectBits bits decide: its length came out at most
  // that many bits, so the bits after them never entered the decision.
  for (uint32_t top = 0; top < (1u << kDirectBits); ++top) {
    direct_[top] = {0, 0};
    uint32_t code = 0;
    uint32_t highest = 0;
    const uint32_t window = top << (32 - kDirectBits);
    const uint32_t n = CodeLength(window, &code, &highest, 0);
    const uint32_t entry = cache_[window >> 24];
    if ((n == 0 || n > kDirectBits) && (entry & 0x80) == 0 && (entry & 0x1F) != 0 &&
        (entry & 0x1F) <= kDirectBits) {
      // A longer code: every length up to kDirectBits was passed over on
      // these bits alone, so the search may start past them.
      direct_[top] = {0, kDirectBits + 1};
      continue;
    }
    if (n == 0 || n > kDirectBits) continue;
    const int64_t phrase = PhraseOf(code, highest);
    if (phrase < 0) continue;
    direct_[top] = {n, static_cast<uint32_t>(phrase)};
  }
}

void HuffCdicDecoder::Reset() {
  DeviceFree(areas_);
  areas_ = nullptr;
  areaCount_ = 0;
  codeBits_ = 0;
  DeviceFree(phrases_);
  phrases_ = nullptr;
  DeviceFree(scratch_);
  scratch_ = nullptr;
  while (block_ != nullptr) {
    uint8_t* before = nullptr;
    std::memcpy(&before, block_, sizeof(before));
    DeviceFree(block_);
    block_ = before;
  }
  blockUsed_ = 0;
  blockSize_ = 0;
  keptBytes_ = 0;
  keptLimit_ = 0;
  for (Direct& d : direct_) d = {0, 0};
}

uint32_t HuffCdicDecoder::CodeLength(uint32_t window, uint32_t* code, uint32_t* highest, uint32_t start) const {
  const uint32_t entry = cache_[window >> 24];
  uint32_t n = entry & 0x1F;
  if (n == 0) return 0;
  uint32_t c = window >> (32 - n);
  if (entry & 0x80) {
    *highest = entry >> 8;
  } else {
    if (start > n) {
      n = start;
      c = window >> (32 - n);
    }
    while (c < lowest_[n]) {
      if (++n > 32) return 0;
      c = window >> (32 - n);
    }
    *highest = highest_[n];
  }
  *code = c;
  return n;
}

void HuffCdicDecoder::CheckSlot(const PhraseArea& area, uint32_t slot, uint32_t number) const {
  Phrase& p = phrases_[number];
  p = {nullptr, 0, kPhraseBad, kNotTried, 0};
  const uint32_t offset = LoadU16BE(area.data + 2 * slot);
  if (!Inside(offset, 2, area.size)) return;
  const uint32_t word = LoadU16BE(area.data + offset);
  const uint32_t length = word & 0x7FFF;
  if (!Inside(offset + 2ull, length, area.size)) return;
  p.bytes = area.data + offset + 2;
  p.length = static_cast<uint16_t>(length);
  p.kind = (word & 0x8000) != 0 ? kPhrasePlain : kPhraseCompressed;
  // A plain phrase too near its record's end for whole 16-byte moves is
  // copied through the checked path.
  p.ready = p.kind == kPhrasePlain && Inside(offset + 2ull, WholeMoves(length), area.size) ? 1 : 0;
}

int64_t HuffCdicDecoder::PhraseOf(uint32_t code, uint32_t highest) const {
  const uint32_t index = highest - code;
  const uint32_t record = index >> codeBits_;
  if (record >= areaCount_) return -1;
  const PhraseArea& area = areas_[record];
  const uint32_t slot = index & ((1u << codeBits_) - 1);
  if (slot >= area.phraseCount) return -1;
  const uint32_t phrase = area.firstPhrase + slot;
  if (phrases_[phrase].kind == kPhraseUnchecked) CheckSlot(area, slot, phrase);
  if (phrases_[phrase].kind == kPhraseBad) return -1;
  return phrase;
}

HuffCdicResult HuffCdicDecoder::DecodeNested(const uint8_t* input, uint32_t length, uint32_t depth, Work* w) const {
  Frame stack[kMaxNesting + 1];
  int top = 0;
  stack[0] = {input, length, 0};
  while (top >= 0) {
    Frame& f = stack[top];
    const uint64_t bitsLeft = static_cast<uint64_t>(f.length) * 8 - f.bitPos;
    if (bitsLeft == 0) {
      --top;
      continue;
    }
    uint32_t code = 0;
    uint32_t highest = 0;
    const uint32_t n = CodeLength(PeekWindow(f), &code, &highest, 0);
    if (n == 0) return HuffCdicResult::kCorrupt;
    if (n > bitsLeft) {  // a partial code at the end of this stream
      --top;
      continue;
    }
    f.bitPos += n;
    if (++w->steps > w->budget) return HuffCdicResult::kCorrupt;
    const int64_t number = PhraseOf(code, highest);
    if (number < 0) return HuffCdicResult::kCorrupt;
    const Phrase& p = phrases_[number];
    if (p.kind == kPhrasePlain) {
      if (p.length > w->capacity - w->produced) return HuffCdicResult::kOutputFull;
      if (p.length != 0) std::memcpy(w->out + w->produced, p.bytes, p.length);
      w->produced += p.length;
    } else {
      if (depth + static_cast<uint32_t>(top) + 1 > kMaxNesting) return HuffCdicResult::kCorrupt;
      const uint8_t* codes = nullptr;
      uint32_t codesLength = 0;
      CodesOf(p, &codes, &codesLength);
      stack[++top] = {codes, codesLength, 0};
    }
  }
  return HuffCdicResult::kOk;
}

void HuffCdicDecoder::CodesOf(const Phrase& p, const uint8_t** codes, uint32_t* length) const {
  if (p.expansion != kKept) {
    *codes = p.bytes;
    *length = p.length;
    return;
  }
  KeptHead head;
  std::memcpy(&head, p.bytes - sizeof(KeptHead), sizeof(head));
  *codes = head.codes;
  *length = head.codesLength;
}

uint32_t HuffCdicDecoder::ReadySteps(const Phrase& p) const {
  if (p.expansion != kKept) return 0;
  KeptHead head;
  std::memcpy(&head, p.bytes - sizeof(KeptHead), sizeof(head));
  return head.steps;
}

uint8_t* HuffCdicDecoder::KeepRoom(uint32_t n) const {
  const uint32_t needed = n + kWideCopy;
  if (block_ == nullptr || blockSize_ - blockUsed_ < needed) {
    constexpr uint32_t kBlock = 1u << 16;
    const uint32_t size = sizeof(uint8_t*) + (needed > kBlock ? needed : kBlock);
    uint8_t* block = static_cast<uint8_t*>(DeviceAlloc(size));
    if (block == nullptr) return nullptr;
    std::memcpy(block, &block_, sizeof(block_));
    block_ = block;
    blockSize_ = size;
    blockUsed_ = sizeof(uint8_t*);
  }
  uint8_t* room = block_ + blockUsed_;
  blockUsed_ += n;
  return room;
}

void HuffCdicDecoder::Keep(uint32_t number) const {
  Phrase& p = phrases_[number];
  p.expansion = kNotKept;
  if (keptBytes_ >= keptLimit_) return;
  if (scratch_ == nullptr) {
    scratch_ = static_cast<uint8_t*>(DeviceAlloc(kMaxKeptExpansion));
    if (scratch_ == nullptr) return;
  }
  uint32_t room = keptLimit_ - keptBytes_;
  if (room > kMaxKeptExpansion) room = kMaxKeptExpansion;
  // Expanded as the record's stream opens it: at nesting 1, with its own
  // budget; any refusal leaves it to be decoded at each use.
  Work w{scratch_, room, 0, 0, Budget(room, p.length)};
  if (DecodeNested(p.bytes, p.length, 1, &w) != HuffCdicResult::kOk || w.steps > 0xFFFFFFFFull) return;
  uint8_t* kept = KeepRoom(static_cast<uint32_t>(sizeof(KeptHead)) + w.produced);
  if (kept == nullptr) return;
  const KeptHead head{p.bytes, p.length, static_cast<uint32_t>(w.steps)};
  std::memcpy(kept, &head, sizeof(head));
  kept += sizeof(head);
  std::memcpy(kept, scratch_, w.produced);
  keptBytes_ += w.produced;
  p.expansion = kKept;
  p.bytes = kept;
  p.length = w.produced;
  p.ready = 1;
}

HuffCdicResult HuffCdicDecoder::Decode(const uint8_t* input, uint32_t length, uint8_t* out, uint32_t capacity,
                                       uint32_t* produced) const {
  *produced = 0;
  if (!IsLoaded()) return HuffCdicResult::kCorrupt;
  const uint64_t budget = Budget(capacity, length);
  uint64_t steps = 0;
  uint32_t o = 0;
  HuffCdicResult result = HuffCdicResult::kOk;
  // The next bits, most significant first; `have` of them are valid, and
  // bits past the end of the input read as zeros.
  uint64_t bits = 0;
  uint32_t have = 0;
  const uint8_t* next = input;
  const uint8_t* const end = input + length;
  for (;;) {
    if (have < 32) {
      if (end - next >= 4) {
        bits |= static_cast<uint64_t>(LoadU32BE(next)) << (32 - have);
        next += 4;
        have += 32;
      } else {
        while (have <= 56 && next < end) {
          bits |= static_cast<uint64_t>(*next++) << (56 - have);
          have += 8;
        }
      }
    }
    // Fewer than 32 bits held means every remaining bit is held.
    if (have == 0) break;
    const uint32_t window = static_cast<uint32_t>(bits >> 32);
    const Direct& direct = direct_[window >> (32 - kDirectBits)];
    uint32_t n = direct.bits;
    uint32_t number = direct.phrase;
    if (n == 0) {
      uint32_t code = 0;
      uint32_t highest = 0;
      n = CodeLength(window, &code, &highest, direct.phrase);
      if (n == 0) {
        result = HuffCdicResult::kCorrupt;
        break;
      }
      if (n > have) break;  // a partial code at the end of the record
      bits <<= n;
      have -= n;
      if (++steps > budget) {
        result = HuffCdicResult::kCorrupt;
        break;
      }
      const int64_t found = PhraseOf(code, highest);
      if (found < 0) {
        result = HuffCdicResult::kCorrupt;
        break;
      }
      number = static_cast<uint32_t>(found);
    } else {
      if (n > have) break;
      bits <<= n;
      have -= n;
      if (++steps > budget) {
        result = HuffCdicResult::kCorrupt;
        break;
      }
    }
    const uint32_t room = capacity - o;
    const Phrase& p = phrases_[number];
    // The copy stands for the phrase's codes only where decoding them could
    // not have been refused: the output has the room and the budget the
    // steps.
    if (!p.ready) {
      if (p.kind == kPhrasePlain) {
        if (p.length > room) {
          result = HuffCdicResult::kOutputFull;
          break;
        }
        if (p.length != 0) std::memcpy(out + o, p.bytes, p.length);
        o += p.length;
        continue;
      }
      if (p.expansion == kNotTried) Keep(number);
    }
    if (p.ready) {
      const uint32_t readySteps = p.kind == kPhrasePlain ? 0 : ReadySteps(p);
      if (p.length <= room && steps + readySteps <= budget) {
        CopyPhrase(out + o, room, p.bytes, p.length);
        o += p.length;
        steps += readySteps;
        continue;
      }
    }
    if (p.kind == kPhrasePlain) {  // the room is short
      result = HuffCdicResult::kOutputFull;
      break;
    }
    const uint8_t* codes = nullptr;
    uint32_t codesLength = 0;
    CodesOf(p, &codes, &codesLength);
    Work w{out, capacity, o, steps, budget};
    result = DecodeNested(codes, codesLength, 1, &w);
    o = w.produced;
    steps = w.steps;
    if (result != HuffCdicResult::kOk) break;
  }
  *produced = o;
  return result;
}

bool DecompressHuffCdic(const uint8_t* input, uint32_t length, const HuffCdicDecoder& decoder,
                        RecordBuffer* output, uint32_t limit, uint32_t* outLength) {
  *outLength = 0;
  if (output == nullptr) return false;
  uint8_t* out = output->GetWritableData();
  if (out == nullptr) return false;
  uint32_t capacity = output->GetSize();
  if (limit < capacity) capacity = limit;
  return decoder.Decode(input, length, out, capacity, outLength) == HuffCdicResult::kOk;
}
