// FakeDocument: blocks of in-memory UTF-16 text, each a fresh copy.
#include "tests/support/fake_document.h"

#include <algorithm>
#include <cstring>

namespace {

// Written into a buffer sized once (no sequence gives more UTF-16 units than
// it has bytes): the tests convert documents of megabytes, and a push_back
// per unit cost them seconds under the sanitizers.
std::u16string Utf8ToUtf16(const std::string& s) {
  // An n-byte sequence gives at most n units (four bytes give a surrogate pair), so writes through
  // to never pass the end and the string is trimmed afterwards; nothing is validated, and a stray
  // continuation byte becomes one unit of its own value.
  std::u16string out(s.size(), u'\0');
  char16_t* to = out.data();
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = c;
    size_t n = 1;
    if (c >= 0xF0) {
      n = 4;
      cp = c & 0x07;
    } else if (c >= 0xE0) {
      n = 3;
      cp = c & 0x0F;
    } else if (c >= 0xC0) {
      n = 2;
      cp = c & 0x1F;
    }
    // A sequence cut off at the end uses only the bytes left; e.g. a lone 0xE2 last gives n 1 and
    // the unit 0x02.
    if (i + n > s.size()) n = s.size() - i;
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    // Above the BMP: e.g. U+1F600 less 0x10000 is 0xF600, giving 0xD83D and 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      *to++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *to++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      *to++ = static_cast<char16_t>(cp);
    }
    i += n;
  }
  out.resize(static_cast<size_t>(to - out.data()));
  return out;
}

}  // namespace

// Zero block size or scale becomes 1, so the divisions in ReadBlock and PositionDistance never
// divide by zero.
FakeDocument::FakeDocument(std::u16string text, uint32_t blockSize, uint32_t positionScale)
    : text_(std::move(text)), blockSize_(blockSize == 0 ? 1 : blockSize), scale_(positionScale == 0 ? 1 : positionScale) {}

std::unique_ptr<FakeDocument> FakeDocument::FromUtf8(const std::string& text, uint32_t blockSize,
                                                     uint32_t positionScale) {
  return std::make_unique<FakeDocument>(Utf8ToUtf16(text), blockSize, positionScale);
}

// Positions are character indexes times scale_; each read hands out a block-aligned copy under the
// lowest unused nonzero id, alive until ReleaseBlock. E.g. block size 4, scale 2, position 11
// gives index 5, first 4, start 8, and at most 4 characters.
bool FakeDocument::ReadBlock(uint32_t position, TextBlock* block, uint32_t, bool raw) {
  ++readCount;
  // Once failReadFrom is set, the read with that count and every later read fails; failed reads
  // still advance readCount.
  if (failReadFrom != 0 && readCount >= failReadFrom) return false;
  uint32_t index = position / scale_;
  if (index >= text_.size()) return false;
  uint32_t first = index - index % blockSize_;
  uint32_t length = std::min<uint32_t>(blockSize_, static_cast<uint32_t>(text_.size()) - first);
  uint16_t id = 1;
  while (blocks_.count(id) != 0) ++id;
  auto copy = std::make_unique<char16_t[]>(length);
  std::memcpy(copy.get(), text_.data() + first, length * sizeof(char16_t));
  block->start = first * scale_;
  block->data = copy.get();
  block->length = length;
  block->scanStart = block->start;
  block->scanOffset = 0;
  block->sourceLength = length * scale_;
  block->raw = raw ? 1 : 0;
  block->blockId = id;
  blocks_[id] = std::move(copy);
  // maxOutstanding keeps the largest number of unreleased blocks seen at once.
  maxOutstanding = std::max(maxOutstanding, blocks_.size());
  return true;
}

void FakeDocument::ReleaseBlock(uint16_t blockId) {
  // An unknown or already released id is counted in releaseErrors, not rejected.
  if (blocks_.erase(blockId) == 0) ++releaseErrors;
}

uint32_t FakeDocument::AdvancePosition(uint32_t position, uint32_t count, uint32_t) {
  // count characters are count·scale_ position units; the last argument is ignored.
  return position + count * scale_;
}

uint32_t FakeDocument::PositionDistance(uint32_t from, uint32_t to, uint32_t) {
  // A backward pair gives 0, and a gap that is not a multiple of scale_ is rounded down.
  return to >= from ? (to - from) / scale_ : 0;
}

uint32_t FakeDocument::GetPropertyCount(int32_t kind) {
  return static_cast<uint32_t>(std::count_if(properties.begin(), properties.end(),
                                             [kind](const Property& p) { return p.kind == kind; }));
}

// n counts only properties of the given kind, from 0; false when fewer than n+1 exist, leaving out
// untouched.
bool FakeDocument::GetProperty(int32_t kind, uint32_t n, DocumentProperty* out) {
  for (const Property& p : properties) {
    if (p.kind != kind) continue;
    if (n-- != 0) continue;
    out->kind = p.kind;
    out->name.FromChars(p.name.data(), static_cast<uint32_t>(p.name.size()));
    out->value.FromChars(p.value.data(), static_cast<uint32_t>(p.value.size()));
    return true;
  }
  return false;
}

bool FakeDocument::GetShortName(SharedWideString* name) {
  if (!hasShortName) return false;
  return name->FromChars(shortName.data(), static_cast<uint32_t>(shortName.size()));
}
