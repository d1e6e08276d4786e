// The HUFF/CDIC decoder: table validation at load and the decoding loops.
// A record's own stream is read through a 64-bit bit buffer. Most of it goes
// through fast runs: the buffer refilled eight bytes at a time without a
// branch, then up to four look-ups of the fast tables, each taking the
// codes the window's top eleven bits settle and copying their bytes in one
// 8-byte move; a longer code is found from the code limits moved to the
// window's top. What a fast run cannot take (a first use, a phrase not
// ready, the last bytes of the stream or of the room) goes the checked way,
// one code at a time, refilled four bytes at a time; each code names a
// phrase slot checked at its first use. A
// compressed phrase is expanded once and kept; where a kept expansion may not
// be used, and inside expansions, the nesting is kept in an explicit stack of
// frames (input, length, bit position), so no call recursion is needed, and a
// work budget bounds a dictionary whose phrases expand to nothing but each
// other.
#include "storage/compression/huff_cdic.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "foundation/streams/byte_order.h"
#include "platform/memory/allocator.h"
#include "storage/container/record_buffer.h"

namespace {

// The work budget allows this many steps per byte of room.
constexpr uint32_t kStepsPerByte = 32;

// Short copies move this many bytes at once (source and room permitting),
// up to kInlineCopy bytes; longer ones call memcpy.
constexpr uint32_t kWideCopy = 16;
constexpr uint32_t kInlineCopy = 64;

// The phrase slots whose pages are backed when the dictionary loads, at
// most; and the kept expansions' pages, backed this many bytes at a time
// while the free room comes within kKeptAhead of the last backed.
constexpr size_t kPrefaultedSlotBytes = 256 * 1024;
constexpr uint32_t kKeptChunk = 16 * 1024;
constexpr uint32_t kKeptAhead = 4 * 1024;

// The room a round of fast look-ups needs to take them unchecked: three
// built entries (kFastText bytes each) and a 16-byte move.
constexpr uint32_t kRoundRoom = 64;

// True when [offset, offset + length) lies inside size bytes.
bool Inside(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

struct Frame {
  const uint8_t* data;
  uint32_t length;
  uint32_t readable;  // bytes from data that lie in the record: length or more
  uint64_t bitPos;
};

inline uint64_t LoadU64BE(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  return v;
}

// The 32 bits at bitPos, zeros past the end. A phrase's codes are a few
// bytes inside its record: the eight bytes are read at once wherever the
// record holds them, and the bytes past the codes masked off.
inline uint32_t PeekWindow(const Frame& f) {
  const uint64_t byte = f.bitPos >> 3;
  const uint32_t shift = static_cast<uint32_t>(f.bitPos & 7);
  uint64_t v = 0;
  if (byte + 8 <= f.readable) {
    v = LoadU64BE(f.data + byte);
    if (byte + 8 > f.length) v &= ~uint64_t{0} << (64 - 8 * (f.length - byte));  // (called with a byte left)
  } else {
    for (uint64_t i = 0; i < 8 && byte + i < f.length; ++i) v |= static_cast<uint64_t>(f.data[byte + i]) << (56 - 8 * i);
  }
  return static_cast<uint32_t>((v << shift) >> 32);
}

// The work budget of one stream: every code produces bytes or opens a
// phrase that does; a sound record needs far fewer steps than this.
uint64_t Budget(uint32_t capacity, uint32_t length) {
  return static_cast<uint64_t>(kStepsPerByte) * capacity + 4096 + 8ull * length;
}

// The bytes a copy of length bytes may read or write: whole moves, at
// least one.
inline uint32_t WholeMoves(uint32_t length) {
  return length == 0 ? kWideCopy : (length + kWideCopy - 1) & ~(kWideCopy - 1);
}

// One 16-byte move, read whole before it is written: a kept expansion
// being made copies the one before it, whose last move may reach into it.
inline void Move16(uint8_t* to, const uint8_t* from) {
  uint8_t bytes[kWideCopy];
  std::memcpy(bytes, from, kWideCopy);
  std::memcpy(to, bytes, kWideCopy);
}

// Copies a phrase whose bytes are readable up to the next whole move:
// short ones in fixed-size moves of 16 bytes when the output has the room.
inline void CopyPhrase(uint8_t* to, uint32_t room, const uint8_t* from, uint32_t length) {
  if (length <= kWideCopy && room >= kWideCopy) {
    Move16(to, from);
  } else if (length <= kInlineCopy && WholeMoves(length) <= room) {
    for (uint32_t i = 0; i < length; i += kWideCopy) Move16(to + i, from + i);
  } else if (length != 0) {  // (no room at all may come as a null output)
    std::memcpy(to, from, length);
  }
}

// Copies a phrase of the fast runs: its bytes readable, and the room
// writable, in whole 16-byte moves.
inline void CopyWhole(uint8_t* to, const uint8_t* from, uint32_t length) {
  if (length > kInlineCopy) {
    std::memcpy(to, from, length);
    return;
  }
  for (uint32_t i = 0; i < length; i += kWideCopy) std::memcpy(to + i, from + i, kWideCopy);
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
  // Every record but the last full: a phrase's number is its index.
  denseSlots_ = true;
  for (uint32_t i = 0; i + 1 < count; ++i)
    if (areas_[i].phraseCount != (1u << k)) denseSlots_ = false;
  slotCount_ = slots <= 0xFFFFFFFFull ? static_cast<uint32_t>(slots) : 0;
  // Every fast entry untried (a word of zero). The tables are written whole
  // before long (the fast ones by a book's first records), their pages
  // backed at once.
  fastWords_ = static_cast<uint16_t*>(DeviceAlloc(sizeof(uint16_t) * kDirectSize));
  fastText_ = static_cast<uint64_t*>(DeviceAlloc(sizeof(uint64_t) * kDirectSize));  // read only once built
  direct_ = static_cast<Direct*>(DeviceAlloc(sizeof(Direct) * kDirectSize));        // filled whole below
  if (fastWords_ == nullptr || fastText_ == nullptr || direct_ == nullptr) {
    Reset();
    return false;
  }
  DevicePrefault(fastWords_, sizeof(uint16_t) * kDirectSize);
  DevicePrefault(fastText_, sizeof(uint64_t) * kDirectSize);
  DevicePrefault(direct_, sizeof(Direct) * kDirectSize);
  std::memset(fastWords_, 0, sizeof(uint16_t) * kDirectSize);
  if (slots > 0) {
    if (slots > 0xFFFFFFFFull / sizeof(Phrase)) {
      Reset();
      return false;
    }
    // Zeroed: every slot unchecked. Reading a book on writes the slots of
    // the phrases its codes name, most of them: the pages of a dictionary
    // of usual size are backed at once (those of a larger one as touched).
    phrases_ = static_cast<Phrase*>(DeviceAllocZeroed(sizeof(Phrase) * slots));
    if (phrases_ == nullptr) {
      Reset();
      return false;
    }
    DevicePrefault(phrases_, std::min<size_t>(sizeof(Phrase) * slots, kPrefaultedSlotBytes));
  }
  for (uint32_t i = 0; i < 256; ++i) cache_[i] = LoadU32LE(huff + cacheOffset + 4 * i);
  lowest_[0] = highest_[0] = 0;
  for (uint32_t n = 1; n <= 32; ++n) {
    lowest_[n] = LoadU32LE(huff + limitOffset + 8 * (n - 1));
    highest_[n] = LoadU32LE(huff + limitOffset + 8 * (n - 1) + 4);
    lowestWindow_[n] = static_cast<uint64_t>(lowest_[n]) << (32 - n);
  }
  lowestWindow_[33] = 0;  // no window is below it: the search ends there
  FillDirectTable();
  SettleDirectTable();
  // Kept expansions: in proportion to the dictionary, never more than 64 MB.
  const uint64_t limit = (1ull << 20) + 8 * areaBytes;
  keptLimit_ = limit < (64ull << 20) ? static_cast<uint32_t>(limit) : (64u << 20);
  return true;
}

void HuffCdicDecoder::FillDirectTable() {
  // A code the top kDirectBits bits decide: its length came out at most
  // that many bits, so the bits after them never entered the decision. Its
  // phrase index is checked where it is used.
  for (uint32_t top = 0; top < kDirectSize; ++top) {
    direct_[top] = {0, 0, 0};
    uint32_t code = 0;
    uint32_t highest = 0;
    const uint32_t window = top << (32 - kDirectBits);
    const uint32_t n = CodeLength(window, &code, &highest, 0);
    const uint32_t entry = cache_[window >> 24];
    if ((n == 0 || n > kDirectBits) && (entry & 0x80) == 0 && (entry & 0x1F) != 0 &&
        (entry & 0x1F) <= kDirectBits) {
      // A longer code: every length up to kDirectBits was passed over on
      // these bits alone, so the search may start past them.
      direct_[top] = {0, 0, kDirectBits + 1};
      continue;
    }
    const uint32_t index = highest - code;
    if (n == 0 || n > kDirectBits || index >= (1u << kDirectPhraseBits)) continue;
    direct_[top] = {n, 0, index};
  }
}

void HuffCdicDecoder::SettleDirectTable() {
  // A code of n bits covers an aligned block of 2^(kDirectBits - n)
  // entries; when they all agree, its bits alone decide it.
  for (uint32_t n = 1; n <= kDirectBits; ++n) {
    const uint32_t block = 1u << (kDirectBits - n);
    for (uint32_t start = 0; start < kDirectSize; start += block) {
      const Direct& first = direct_[start];
      if (first.bits != n) continue;
      uint32_t i = start + 1;
      while (i < start + block && direct_[i].bits == n && direct_[i].phrase == first.phrase) ++i;
      if (i < start + block) continue;
      for (i = start; i < start + block; ++i) direct_[i].settled = 1;
    }
  }
}

void HuffCdicDecoder::BuildFast(uint32_t top) const {
  uint16_t& word = fastWords_[top];
  const Direct& head = direct_[top];
  if (head.bits == 0) {
    word = FastWord(0, kFastNone, 0);
    if (head.phrase == kDirectBits + 1) {
      // A longer code: the fast runs start its search past the lengths
      // whose lowest code lies above every window with these top bits.
      const uint64_t highestWindow =
          static_cast<uint64_t>(top) << (32 - kDirectBits) | ((1u << (32 - kDirectBits)) - 1);
      uint32_t start = kDirectBits + 1;
      while (start <= 32 && highestWindow < lowestWindow_[start]) ++start;
      word = FastWord(0, kFastLongCode, start);
    }
    return;
  }
  const int64_t firstNumber = PhraseAt(head.phrase);
  if (firstNumber >= 0) {
    const Phrase& first = phrases_[firstNumber];
    if (first.kind == kPhraseCompressed && first.expansion == kNotTried) return;  // not settled yet
  }
  word = FastWord(0, kFastNone, 0);
  uint8_t text[kFastText] = {};
  uint32_t length = 0;
  uint32_t steps = 0;
  uint32_t used = 0;
  uint32_t codes = 0;
  // Codes after the first begin where the window's known bits run short:
  // only a settled code (known from its own bits) may follow.
  for (;;) {
    const Direct& d = direct_[(top << used) & (kDirectSize - 1)];
    if (d.bits == 0 || used + d.bits > kDirectBits || (used != 0 && d.settled == 0)) break;
    const int64_t number = PhraseAt(d.phrase);
    if (number < 0) break;
    const Phrase& p = phrases_[number];
    if (p.kind != kPhrasePlain && p.ready != kReadyLight) break;
    const uint32_t phraseSteps = 1 + ReadySteps(p);
    if (p.length > kFastText - length || phraseSteps > kMaxFastSteps - steps) break;
    if (p.length != 0) std::memcpy(text + length, BytesOf(static_cast<uint32_t>(number), p), p.length);
    length += p.length;
    steps += phraseSteps;
    used += d.bits;
    ++codes;
  }
  if (codes == 0) return;
  std::memcpy(&fastText_[top], text, kFastText);
  word = FastWord(used, length, steps);
}

void HuffCdicDecoder::Reset() {
  DeviceFree(areas_);
  areas_ = nullptr;
  areaCount_ = 0;
  codeBits_ = 0;
  denseSlots_ = false;
  slotCount_ = 0;
  DeviceFree(phrases_);
  phrases_ = nullptr;
  DeviceFree(fastWords_);
  fastWords_ = nullptr;
  DeviceFree(fastText_);
  fastText_ = nullptr;
  DeviceFree(direct_);
  direct_ = nullptr;
  DeviceFree(kept_);
  kept_ = nullptr;
  keptUsed_ = 0;
  keptBytes_ = 0;
  keptBacked_ = 0;
  keptLimit_ = 0;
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
      if (start > 32) return 0;  // no length fits these bits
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
  p = {0, 0, kNotReady, kPhraseBad, kNotTried};
  const uint32_t offset = LoadU16BE(area.data + 2 * slot);
  if (!Inside(offset, 2, area.size)) return;
  const uint32_t word = LoadU16BE(area.data + offset);
  const uint32_t length = word & 0x7FFF;
  if (!Inside(offset + 2ull, length, area.size)) return;
  p.at = offset + 2;
  p.length = static_cast<uint16_t>(length);
  p.kind = (word & 0x8000) != 0 ? kPhrasePlain : kPhraseCompressed;
  // A plain phrase too near its record's end for whole 16-byte moves is
  // copied through the checked path.
  p.ready = p.kind == kPhrasePlain && Inside(offset + 2ull, WholeMoves(length), area.size) ? kReadyLight : kNotReady;
}

int64_t HuffCdicDecoder::PhraseAt(uint32_t index) const {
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

HuffCdicResult HuffCdicDecoder::DecodeNested(const uint8_t* input, uint32_t length, uint32_t readable,
                                             uint32_t depth, Work* w) const {
  Frame stack[kMaxNesting + 1];
  int top = 0;
  stack[0] = {input, length, readable, 0};
  while (top >= 0) {
    Frame& f = stack[top];
    const uint64_t bitsLeft = static_cast<uint64_t>(f.length) * 8 - f.bitPos;
    if (bitsLeft == 0) {
      --top;
      continue;
    }
    const uint32_t window = PeekWindow(f);
    const Direct& direct = direct_[window >> (32 - kDirectBits)];
    uint32_t n = direct.bits;
    uint32_t index = direct.phrase;
    if (n == 0) {
      uint32_t code = 0;
      uint32_t highest = 0;
      n = CodeLength(window, &code, &highest, SearchStart(window >> (32 - kDirectBits)));
      if (n == 0) return HuffCdicResult::kCorrupt;
      index = highest - code;
    }
    if (n > bitsLeft) {  // a partial code at the end of this stream
      --top;
      continue;
    }
    f.bitPos += n;
    if (++w->steps > w->budget) return HuffCdicResult::kCorrupt;
    const int64_t number = PhraseAt(index);
    if (number < 0) return HuffCdicResult::kCorrupt;
    const Phrase& p = phrases_[number];
    const uint32_t room = w->capacity - w->produced;
    if (p.kind == kPhrasePlain) {
      if (p.length > room) return HuffCdicResult::kOutputFull;
      const uint8_t* const bytes = BytesOf(static_cast<uint32_t>(number), p);
      if (p.ready != kNotReady)
        CopyPhrase(w->out + w->produced, room, bytes, p.length);
      else if (p.length != 0)
        std::memcpy(w->out + w->produced, bytes, p.length);
      w->produced += p.length;
      continue;
    }
    // The nesting the phrase's own stream would have.
    const uint32_t level = depth + static_cast<uint32_t>(top) + 1;
    if (level > kMaxNesting) return HuffCdicResult::kCorrupt;
    if (p.expansion == kKept) {
      // Its kept bytes, where decoding its codes here could not be refused.
      const uint32_t below = KeptDepth(p);
      const uint32_t keptSteps = ReadySteps(p);
      if (level + below <= kMaxNesting && p.length <= room && w->steps + keptSteps <= w->budget) {
        CopyPhrase(w->out + w->produced, room, kept_ + p.at, p.length);
        w->produced += p.length;
        w->steps += keptSteps;
        if (level + below > w->deepest) w->deepest = level + below;
        continue;
      }
    }
    if (level > w->deepest) w->deepest = level;
    const uint8_t* codes = nullptr;
    uint32_t codesLength = 0;
    uint32_t codesReadable = 0;
    CodesOf(static_cast<uint32_t>(number), p, &codes, &codesLength, &codesReadable);
    stack[++top] = {codes, codesLength, codesReadable, 0};
  }
  return HuffCdicResult::kOk;
}

const HuffCdicDecoder::PhraseArea& HuffCdicDecoder::AreaOf(uint32_t number) const {
  if (denseSlots_) return areas_[number >> codeBits_];
  // The last area whose first phrase is at most `number` (an empty area
  // shares its first phrase with the one after it).
  uint32_t low = 0;
  uint32_t high = areaCount_;
  while (high - low > 1) {
    const uint32_t middle = low + (high - low) / 2;
    if (areas_[middle].firstPhrase <= number)
      low = middle;
    else
      high = middle;
  }
  return areas_[low];
}

const uint8_t* HuffCdicDecoder::BytesOf(uint32_t number, const Phrase& p) const {
  return p.expansion == kKept ? kept_ + p.at : AreaOf(number).data + p.at;
}

void HuffCdicDecoder::CodesOf(uint32_t number, const Phrase& p, const uint8_t** codes, uint32_t* length,
                              uint32_t* readable) const {
  const PhraseArea& area = AreaOf(number);
  uint32_t offset = p.at;
  *length = p.length;
  if (p.expansion == kKept) {
    // A kept phrase's slot holds its expansion: its codes are read again
    // from the slot's offset, checked when the slot was.
    offset = LoadU16BE(area.data + 2 * (number - area.firstPhrase)) + 2;
    *length = LoadU16BE(area.data + offset - 2) & 0x7FFF;
  }
  *codes = area.data + offset;
  *readable = area.size - offset;
}

uint32_t HuffCdicDecoder::ReadySteps(const Phrase& p) const {
  if (p.expansion != kKept) return 0;
  uint32_t steps;
  std::memcpy(&steps, kept_ + p.at - sizeof(steps), sizeof(steps));
  return steps;
}

void HuffCdicDecoder::Keep(uint32_t number) const {
  Phrase& p = phrases_[number];
  const uint8_t* codes = nullptr;
  uint32_t codesLength = 0;
  uint32_t codesReadable = 0;
  CodesOf(number, p, &codes, &codesLength, &codesReadable);
  p.expansion = kNotKept;
  if (keptUsed_ + kKeptHead >= keptLimit_) return;
  if (kept_ == nullptr) {
    // One block for every kept expansion, taken once at its limit and never
    // moved: only the pages written, and a few ahead of them, are ever
    // touched. The slack lets a copy read the last one in whole moves.
    kept_ = static_cast<uint8_t*>(DeviceAlloc(static_cast<size_t>(keptLimit_) + kWideCopy));
    if (kept_ == nullptr) return;
  }
  if (keptUsed_ + kKeptAhead > keptBacked_ && keptBacked_ < keptLimit_) {
    // The pages ahead of the free room, a few at once.
    const uint32_t chunk = keptLimit_ - keptBacked_ < kKeptChunk ? keptLimit_ - keptBacked_ : kKeptChunk;
    DevicePrefault(kept_ + keptBacked_, chunk);
    keptBacked_ += chunk;
  }
  uint32_t room = keptLimit_ - keptUsed_ - kKeptHead;
  if (room > kMaxKeptExpansion) room = kMaxKeptExpansion;
  // Expanded as the record's stream opens it: at nesting 1, with its own
  // budget, straight into the block's free room (the codes it reads are
  // all in the records); any refusal leaves it to be decoded at each use.
  // The phrases inside it that were kept before are copied.
  uint8_t* const at = kept_ + keptUsed_ + kKeptHead;
  Work w{at, room, 0, 0, Budget(room, codesLength), 1};
  if (DecodeNested(codes, codesLength, codesReadable, 1, &w) != HuffCdicResult::kOk || w.steps > 0xFFFFFFFFull)
    return;
  const uint32_t steps = static_cast<uint32_t>(w.steps);
  at[-static_cast<int>(kKeptHead)] = static_cast<uint8_t>(w.deepest - 1);
  std::memcpy(at - sizeof(steps), &steps, sizeof(steps));
  p.expansion = kKept;
  p.at = keptUsed_ + kKeptHead;
  p.length = static_cast<uint16_t>(w.produced);
  p.ready = w.steps <= static_cast<uint64_t>(kStepsPerByte) * w.produced ? kReadyLight : kReady;
  keptUsed_ += kKeptHead + w.produced;
  keptBytes_ += w.produced;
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
  // Fast runs: whole 8-byte refills while eight bytes are left, then up to
  // four look-ups (4 x 12 bits of the 56 held at least); any look-up the
  // run cannot take leaves the stream where it was, for the checked way.
  auto runFast = [&]() {
    // The tables in locals: the copies into the output could otherwise
    // alias the members, which would then be read again after each one.
    const uint16_t* const words = fastWords_;
    const uint64_t* const texts = fastText_;
    const Phrase* const phrases = phrases_;
    const PhraseArea* const areas = areas_;
    const uint8_t* const keptBase = kept_;
    const uint32_t areaShift = codeBits_;
    // (Dense slots only: a phrase's number is then its index, its area its
    // index's record.)
    const uint32_t slotLimit = denseSlots_ ? slotCount_ : 0;
    uint8_t* op = out + o;
    uint8_t* const opEnd = out + capacity;
    uint8_t* const opLast = opEnd - kWideCopy;  // (called with that much room)
    const uint8_t* const lastRefill = end - 8;   // (called with eight bytes left)
    // One round: up to four look-ups after a refill. False when a look-up
    // cannot be taken here. With kRoundRoom bytes of room (kRoomy) the
    // look-ups need no check of their own: a built entry writes kFastText
    // bytes and moves on at most that many, a longer phrase checks its
    // room and ends the round.
    static_assert(kRoundRoom >= 3 * kFastText + kWideCopy, "a round fits its room");
    auto round = [&]<bool kRoomy>() -> bool {
      for (int i = 0; i < 4; ++i) {
        if constexpr (!kRoomy) {
          if (op > opLast) return false;
        }
        const uint32_t top = static_cast<uint32_t>(bits >> (64 - kDirectBits));
        const uint32_t word = words[top];
        const uint32_t used = word & 0xF;
        if (used != 0) {
          bits <<= used;
          have -= used;
          steps += word >> 8;
          std::memcpy(op, &texts[top], kFastText);
          op += (word >> 4) & 0xF;
          continue;
        }
        if ((word & 0xFF) == FastWord(0, kFastLongCode, 0)) {
          // A code longer than the table's bits, held whole (after a
          // refill when fewer than 32 bits are held): its length from the
          // code limits at the window's top.
          if (have < 32) {
            if (next > lastRefill) return false;
            bits |= LoadU64BE(next) >> have;
            next += (63 - have) >> 3;
            have |= 56;
          }
          const uint32_t window = static_cast<uint32_t>(bits >> 32);
          uint32_t n = word >> 8;
          while (window < lowestWindow_[n]) ++n;
          if (n > 32) return false;
          const uint32_t index = highest_[n] - (window >> (32 - n));
          if (index >= slotLimit) return false;
          const Phrase& p = phrases[index];
          if (p.ready != kReadyLight) return false;
          const uint8_t* bytes;
          uint64_t codeSteps = 1;
          if (p.expansion != kKept) {
            bytes = areas[index >> areaShift].data + p.at;
          } else {
            bytes = keptBase + p.at;
            uint32_t keptSteps;
            std::memcpy(&keptSteps, bytes - sizeof(keptSteps), sizeof(keptSteps));
            codeSteps += keptSteps;
          }
          const uint32_t length = p.length;
          if (length <= kWideCopy) {
            std::memcpy(op, bytes, kWideCopy);
          } else {
            if (WholeMoves(length) > static_cast<size_t>(opEnd - op)) return false;
            CopyWhole(op, bytes, length);
          }
          bits <<= n;
          have -= n;
          steps += codeSteps;
          op += length;
          return true;  // refill before the next look-up
        }
        return false;
      }
      return true;
    };
    while (next <= lastRefill) {
      bits |= LoadU64BE(next) >> have;
      next += (63 - have) >> 3;
      have |= 56;
      const bool taken = opEnd - op >= kRoundRoom ? round.template operator()<true>() : round.template operator()<false>();
      if (!taken) break;
    }
    o = static_cast<uint32_t>(op - out);
  };
  for (;;) {
    // A fast run counts no step against the budget: each code it takes uses
    // at least one bit and stands for at most kStepsPerByte steps per byte
    // it writes, so steps + bits left + kStepsPerByte x room, at most the
    // budget when the run starts, never grows.
    if (end - next >= 8 && capacity - o >= kWideCopy &&
        steps + have + 8ull * static_cast<uint64_t>(end - next) + static_cast<uint64_t>(kStepsPerByte) * (capacity - o) <=
            budget) {
      runFast();
    }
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
    const uint32_t top = window >> (32 - kDirectBits);
    if (fastWords_[top] == kFastUntried) BuildFast(top);
    const Direct& direct = direct_[top];
    uint32_t n = direct.bits;
    uint32_t index = direct.phrase;
    if (n == 0) {
      uint32_t code = 0;
      uint32_t highest = 0;
      n = CodeLength(window, &code, &highest, SearchStart(top));
      if (n == 0) {
        result = HuffCdicResult::kCorrupt;
        break;
      }
      index = highest - code;
    }
    if (n > have) break;  // a partial code at the end of the record
    bits <<= n;
    have -= n;
    if (++steps > budget) {
      result = HuffCdicResult::kCorrupt;
      break;
    }
    const int64_t found = PhraseAt(index);
    if (found < 0) {
      result = HuffCdicResult::kCorrupt;
      break;
    }
    const uint32_t number = static_cast<uint32_t>(found);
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
        if (p.length != 0) std::memcpy(out + o, BytesOf(number, p), p.length);
        o += p.length;
        continue;
      }
      if (p.expansion == kNotTried) Keep(number);
    }
    if (p.ready) {
      const uint32_t readySteps = p.kind == kPhrasePlain ? 0 : ReadySteps(p);
      if (p.length <= room && steps + readySteps <= budget) {
        CopyPhrase(out + o, room, BytesOf(number, p), p.length);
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
    uint32_t codesReadable = 0;
    CodesOf(number, p, &codes, &codesLength, &codesReadable);
    Work w{out, capacity, o, steps, budget, 1};
    result = DecodeNested(codes, codesLength, codesReadable, 1, &w);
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
