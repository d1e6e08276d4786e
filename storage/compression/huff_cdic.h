// HUFF/CDIC: the Huffman code over a phrase dictionary with which books of
// compression "DH" keep their text records. The HUFF record holds the code's
// tables, the CDIC records the phrases; a phrase is either plain bytes or
// itself a stream of codes, expanded before the outer stream goes on.
//
// HUFF record (big-endian unless marked LE):
//   0 "HUFF"; 4 header length; 8, 12 offsets of big-endian table copies
//   (unused); 16 offset of the cache table, 256 x u32 LE; 20 offset of the
//   code-limit table, 32 x (u32 LE lowest code, u32 LE highest code), one
//   pair per code length 1..32.
// Cache entry (indexed by the next 8 bits): bits 0-4 the code length; bit 7
// set: the length is final and bits 8-31 hold the highest code of it; clear:
// a lower bound, raised while the code is below the lowest of its length.
// The phrase index is highest - code; its CDIC record index >> k, its slot
// index % 2^k.
// CDIC record: 0 "CDIC"; 4 header length H (the phrase area starts there);
// 8 phrase count (unused); 12 code bits k. At H: u16 offsets of the phrases
// from H; at a phrase: u16 (bit 15 set plain, clear compressed; bits 0-14 its
// length), then its bytes.
//
// The tables are used in place (pointers into the held records), converted
// only for the small cache and limit tables. Every phrase slot is read once,
// the first time a code names it: its offset and length checked against its
// record, so later uses look the phrase up without further checks. A
// compressed phrase is expanded once per book, the first time the record's own
// stream meets it, and kept in one block that never moves: later uses copy its
// bytes. Codes of up to eleven bits are found through one table of the
// window's top bits, and a second table, filled as codes are first met, holds
// for those bits the bytes of every whole code they settle (often a word and
// its space), so that one look-up takes several codes at once. The tables are
// sized by the pages they touch: a book's text is read through once per
// process, and on that path each page first touched costs as much as thousands
// of instructions, so a twelfth bit (twice the pages) or 16-byte slots cost
// more than the codes they would speed up; the pages that reading a book soon
// writes (the tables, the slots of a dictionary of usual size, the kept
// expansions a little ahead of their free room) are backed by the system a
// block at a time, which costs a fraction of a fault per page. Everything read
// from the file is checked: a code length of 0, a length raised past 32, a
// phrase index past the CDIC records, a phrase offset or length outside its
// record, output past the limit, nesting deeper than 31 phrases and a runaway
// amount of decoding work all refuse the record. A kept expansion is used, in
// a record or inside another phrase, only where decoding its codes again could
// not have been refused (output room, work budget, nesting); otherwise its
// codes are decoded as they stand, so the outcome of a record never depends on
// what was kept before.
#pragma once

#include <cstdint>

class RecordBuffer;

enum class HuffCdicResult : int32_t {
  kOk = 0,
  kCorrupt = 1,
  kOutputFull = 2,
};

class HuffCdicDecoder {
 public:
  static constexpr uint32_t kMaxCodeBits = 16;  // phrases per CDIC record: 2^k
  static constexpr uint32_t kMaxNesting = 31;   // phrases inside phrases
  // A compressed phrase expanding to more than this is never kept.
  static constexpr uint32_t kMaxKeptExpansion = (1u << 16) - 1;

  HuffCdicDecoder() = default;
  ~HuffCdicDecoder() { Reset(); }
  HuffCdicDecoder(const HuffCdicDecoder&) = delete;
  HuffCdicDecoder& operator=(const HuffCdicDecoder&) = delete;

  // Takes the HUFF record and count CDIC records (count >= 1). The records
  // must stay valid until Reset. False (nothing kept) when a tag, an offset
  // or k is bad, or memory runs out.
  bool Init(const uint8_t* huff, uint32_t huffSize, const uint8_t* const* cdic, const uint32_t* cdicSizes,
            uint32_t count);
  void Reset();
  bool IsLoaded() const { return areas_ != nullptr; }
  uint32_t CodeBits() const { return codeBits_; }
  // Bytes of kept expansions (for tests and benchmarks).
  uint32_t KeptExpansionBytes() const { return keptBytes_; }

  // Decodes one record into out (capacity bytes); *produced is the bytes
  // written, also on failure. A trailing code whose bits are not all there
  // ends the stream it is in. Bytes of out past *produced may be written.
  HuffCdicResult Decode(const uint8_t* input, uint32_t length, uint8_t* out, uint32_t capacity,
                        uint32_t* produced) const;

 private:
  struct PhraseArea {
    const uint8_t* data;   // the phrase area: slot offsets, then phrases
    uint32_t size;
    uint32_t firstPhrase;  // in phrases_
    uint32_t phraseCount;  // slots whose two offset bytes lie in the record
  };

  // A slot is checked the first time a code names it.
  enum PhraseKind : uint8_t { kPhraseUnchecked = 0, kPhrasePlain = 1, kPhraseCompressed = 2, kPhraseBad = 3 };
  enum Expansion : uint8_t { kNotTried = 0, kKept = 1, kNotKept = 2 };
  enum Ready : uint8_t { kNotReady = 0, kReady = 1, kReadyLight = 2 };

  // One phrase slot as it was checked (all zeros: not yet), in 8 bytes:
  // its pages are most of the memory a book's decoding touches, and a page
  // first touched costs far more than reading a slot. `at`: where its
  // `length` bytes begin, the plain text or the codes in its record's
  // phrase area; once a compressed phrase is kept, its expansion in kept_
  // instead (its codes are then read again from the slot's offset).
  // `ready`: a use may copy the bytes when no check refuses it (they are
  // readable up to the next 16-byte boundary); clear, the phrase goes
  // through the checks. kReadyLight: besides, the copy stands for no more
  // steps per byte than the work budget allows for a byte of room, so fast
  // runs need not check it.
  struct Phrase {
    uint32_t at;
    uint16_t length;
    uint8_t ready;  // a byte of its own: the fast runs test it
    uint8_t kind : 4;
    uint8_t expansion : 4;
  };
  static_assert(sizeof(Phrase) == 8, "slots stay small");

  // The codes of up to kDirectBits bits, by the window's top bits: the
  // code's length and its dictionary index (checked where it is used);
  // for a longer code, length 0 and the length its search may start from
  // (0: from the cache entry's).
  // `settled`: every window that begins with the code's bits gives this
  // entry, so the code is known from its own bits even where the bits
  // after it are not.
  // Four bytes an entry, taken from the heap with the other tables: its
  // pages are touched only by a book that has them, and a code whose index
  // does not fit its bits is left to the length search (bits 0).
  static constexpr uint32_t kDirectBits = 11;
  static constexpr uint32_t kDirectSize = 1u << kDirectBits;
  static constexpr uint32_t kDirectPhraseBits = 26;
  struct Direct {
    uint32_t bits : 5;
    uint32_t settled : 1;
    uint32_t phrase : kDirectPhraseBits;
  };
  static_assert(sizeof(Direct) == 4, "direct entries stay small");

  // What the window's top kDirectBits bits decode to at once, in two
  // tables indexed alike (a word of zeros: not tried yet): a 16-bit word
  // saying what to do, and kFastText bytes of text. Built (bits 0-3 of the
  // word nonzero): the whole codes those bits settle take that many bits
  // and make the first `length` (bits 4-7) bytes of the text, standing for
  // the steps in bits 8-15 (codes, and what kept expansions stand for);
  // each phrase in them is kReadyLight and the window's bits are all in the
  // stream, so such a run can neither overrun the room it is given nor the
  // work budget (see Decode). Otherwise bits 0-3 are zero and bits 4-7 the
  // state: kFastLongCode, the bits begin a code longer than kDirectBits,
  // whose length search may start at bits 8-15; kFastNone, the checked way
  // takes them (a phrase longer than the text, rare). Filled the first time
  // the bits are met by a code whose phrase is settled. Every window of a
  // book's text reads the word and most read the text: together 20 KB,
  // they leave room in the first-level data cache for the phrase slots and
  // the output, where one table of 16-byte entries (32 KB) filled it alone.
  enum FastState : uint8_t {
    kFastUntried = 0,
    kFastLongCode = 1,
    kFastNone = 2,
  };
  static constexpr uint32_t kFastText = 8;
  static constexpr uint32_t kMaxFastSteps = 0xFF;
  static constexpr uint16_t FastWord(uint32_t bits, uint32_t lengthOrState, uint32_t stepsOrStart) {
    return static_cast<uint16_t>(bits | lengthOrState << 4 | stepsOrStart << 8);
  }

  struct Work {
    uint8_t* out;
    uint32_t capacity;
    uint32_t produced;
    uint64_t steps;
    uint64_t budget;
    uint32_t deepest;  // the deepest nesting its phrases reached
  };

  // Decodes the codes of a stream whose own nesting is `depth` (0 for a
  // record, 1 for a phrase the record opens), phrases inside it opened in
  // turn on an explicit stack. `readable`: the bytes from input that lie in
  // its record (length or more), which the bit window may read ahead into.
  HuffCdicResult DecodeNested(const uint8_t* input, uint32_t length, uint32_t readable, uint32_t depth,
                              Work* w) const;
  // The length of the code at the window's top and the code itself; 0 when
  // the tables give no length (a cache entry of length 0, or one raised
  // past 32). A lower bound's search starts at `start` when that is
  // higher (lengths the direct table knows are passed over).
  uint32_t CodeLength(uint32_t window, uint32_t* code, uint32_t* highest, uint32_t start) const;
  // Where the length search of a code beginning with the direct table's
  // bits `top` may start (0: from the cache entry's length).
  uint32_t SearchStart(uint32_t top) const {
    const uint32_t word = fastWords_[top];
    return (word & 0xFF) == FastWord(0, kFastLongCode, 0) ? word >> 8 : direct_[top].phrase;
  }
  // The number of the phrase of dictionary index `index` (highest code of
  // its length - code), or -1 when the index lies outside the phrase slots
  // or the slot's phrase outside its record.
  int64_t PhraseAt(uint32_t index) const;
  // Reads and checks slot `slot` of an area into phrase `number`.
  void CheckSlot(const PhraseArea& area, uint32_t slot, uint32_t number) const;
  void FillDirectTable();
  // Marks the direct entries whose code is known from its own bits.
  void SettleDirectTable();
  // Fills the fast entry of the window's top bits `top`, when its first
  // code's phrase is settled (a compressed one kept or refused).
  void BuildFast(uint32_t top) const;
  // Expands a compressed phrase once and keeps it; a refusal leaves it
  // unkept, to be decoded at each use.
  void Keep(uint32_t phrase) const;
  // The area that holds phrase `number`.
  const PhraseArea& AreaOf(uint32_t number) const;
  // Where phrase `number`'s `length` bytes are.
  const uint8_t* BytesOf(uint32_t number, const Phrase& p) const;
  // The codes of compressed phrase `number`, kept or not, and the bytes
  // readable from them to the end of their record.
  void CodesOf(uint32_t number, const Phrase& p, const uint8_t** codes, uint32_t* length, uint32_t* readable) const;
  // The steps a ready phrase's copy stands for: 0 for plain text.
  uint32_t ReadySteps(const Phrase& p) const;
  // How many levels of phrases a kept expansion opened below its own.
  uint32_t KeptDepth(const Phrase& p) const { return kept_[p.at - kKeptHead]; }

  uint32_t cache_[256] = {};
  uint32_t lowest_[33] = {};   // by code length 1..32
  uint32_t highest_[33] = {};
  Direct* direct_ = nullptr;  // kDirectSize entries
  // lowest_[n] moved to the top of a 32-bit window (by length, 33: none):
  // a window below it holds a code longer than n.
  uint64_t lowestWindow_[34] = {};
  mutable uint16_t* fastWords_ = nullptr;  // kDirectSize of each
  mutable uint64_t* fastText_ = nullptr;
  PhraseArea* areas_ = nullptr;
  uint32_t areaCount_ = 0;
  uint32_t codeBits_ = 0;
  // Every CDIC record but the last holds all 2^k slots: phrase number =
  // index, below slotCount_.
  bool denseSlots_ = false;
  uint32_t slotCount_ = 0;
  Phrase* phrases_ = nullptr;
  // Filled as records are decoded (the decoder belongs to one book and one
  // thread), hence mutable.
  // Kept expansions, each behind its head of kKeptHead bytes: the levels of
  // phrases it opened below its own (u8), then its steps (u32); in one block of
  // keptLimit_ bytes (and a move's slack) taken at the first one: it never
  // moves, and only the pages written or backed ahead of them are touched.
  mutable uint8_t* kept_ = nullptr;
  static constexpr uint32_t kKeptHead = 5;
  mutable uint32_t keptUsed_ = 0;   // with the heads
  mutable uint32_t keptBytes_ = 0;  // the expansions alone
  mutable uint32_t keptBacked_ = 0;  // bytes from kept_ whose pages were backed at once
  uint32_t keptLimit_ = 0;
};

// Decodes into the writable bytes of output, at most min(limit, its size)
// bytes. False on any refusal; *outLength is the length written.
bool DecompressHuffCdic(const uint8_t* input, uint32_t length, const HuffCdicDecoder& decoder,
                        RecordBuffer* output, uint32_t limit, uint32_t* outLength);
