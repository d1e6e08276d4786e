// The index widget's saved state, the chunk "INDX": little-endian words on
// every host. A chunk comes from a side file, so it is untrusted: it is
// read whole into a scratch state and checked (level in range, selections
// not below -1, entry references inside their tables, label code pages
// the widget converts, every length inside the bytes left) before anything
// of it replaces the widget's state.
#include <new>

#include "elements/index/index_widget.h"

namespace {

constexpr uint32_t kTag = 0x58444E49;  // "INDX" as a little-endian word
// Code page number that labels stored as UTF-16 carry.
constexpr uint32_t kUtf16CodePage = 65002;
// The only other label code page accepted: one byte per character.
constexpr uint32_t kLatinCodePage = 1252;
// Tag plus level, count, header length and flags: five words.
constexpr uint32_t kResultFixed = 20;
// Per level: two references (four words), selection, code page and byte length, seven words.
constexpr uint32_t kResultRecord = 28;
// Tag plus the seventeen words of the table-mode fixed part.
constexpr uint32_t kTableFixed = 72;
// More levels than any query's parameter nodes allow.
constexpr uint32_t kMaxLevels = 64;

bool WriteWord(ByteStream* stream, uint32_t value) { return stream->WriteU32Native(&value, 1); }
bool WriteInt(ByteStream* stream, int32_t value) { return WriteWord(stream, static_cast<uint32_t>(value)); }
bool WriteRef(ByteStream* stream, const IndexEntryRef& ref) {
  return WriteInt(stream, ref.record) && WriteInt(stream, ref.entry);
}
// Only the code units are written. The length was already written in the fixed part, which is what
// tells the reader how many to take.
bool WriteUtf16(ByteStream* stream, const SharedWideString& text) {
  if (text.length == 0) return true;
  stream->AppendRaw16(reinterpret_cast<const uint16_t*>(text.Chars()), text.length);
  return true;
}

bool ReadWord(ByteStream* stream, uint32_t* value) { return stream->ReadU32Native(value, 1); }
bool ReadInt(ByteStream* stream, int32_t* value) {
  uint32_t word = 0;
  if (!ReadWord(stream, &word)) return false;
  *value = static_cast<int32_t>(word);
  return true;
}
bool ReadRef(ByteStream* stream, IndexEntryRef* ref) { return ReadInt(stream, &ref->record) && ReadInt(stream, &ref->entry); }

// n characters of UTF-16 when that many bytes remain.
bool ReadUtf16(ByteStream* stream, uint64_t characters, SharedWideString* out) {
  // The output is emptied first, so a failed read never leaves old text in it.
  out->Clear();
  // Checked before any allocation, so a length that cannot fit never reaches new. The 64-bit
  // product cannot wrap.
  if (characters * 2 > stream->Remaining()) return false;
  if (characters == 0) return true;
  const uint32_t n = static_cast<uint32_t>(characters);
  // A failed allocation fails the load instead of throwing.
  uint16_t* units = new (std::nothrow) uint16_t[n];
  if (units == nullptr) return false;
  const bool ok = stream->ReadRaw16(units, n) && out->FromChars(reinterpret_cast<const WCHAR*>(units), n);
  delete[] units;
  return ok;
}

// A label's bytes in its code page.
bool ReadLabel(ByteStream* stream, uint32_t codePage, uint64_t bytes, SharedWideString* out) {
  out->Clear();
  if (bytes > stream->Remaining()) return false;
  // A UTF-16 label needs an even byte count: 6 bytes become 3 characters, while 7 fail.
  if (codePage == kUtf16CodePage) return bytes % 2 == 0 && ReadUtf16(stream, bytes / 2, out);
  // Any code page other than the two known ones fails.
  if (codePage != kLatinCodePage) return false;
  if (bytes == 0) return true;
  uint8_t* raw = new (std::nothrow) uint8_t[bytes];
  if (raw == nullptr) return false;
  const bool ok = stream->ReadBytes(raw, static_cast<uint32_t>(bytes)) && out->FromLatin1(raw, static_cast<uint32_t>(bytes));
  delete[] raw;
  return ok;
}

bool IsKnownCodePage(uint32_t codePage) { return codePage == kUtf16CodePage || codePage == kLatinCodePage; }

}  // namespace

// Result mode writes the tag, four words (level, level count, header length in characters, flags),
// then per level seven words, then the source index and the raw UTF-16 of the header and labels,
// in that order. LoadState reads them back in the same order.
bool IndexWidgetImpl::SaveState(MediaPoint* /*extra*/, ByteStream* stream) {
  bool ok = WriteWord(stream, kTag);
  if (result_ != nullptr) {
    ok = ok && WriteInt(stream, level_) && WriteInt(stream, levelCount_) && WriteWord(stream, headerText_.length) &&
         WriteWord(stream, flags_);
    for (int32_t i = 0; ok && i < levelCount_; ++i) {
      const Level& level = levels_[i];
      ok = WriteRef(stream, level.current) && WriteRef(stream, level.chosen) && WriteInt(stream, level.selected) &&
           WriteWord(stream, kUtf16CodePage) && WriteWord(stream, level.label.length * 2);
    }
    ok = ok && WriteInt(stream, sourceIndex_) && WriteUtf16(stream, headerText_);
    for (int32_t i = 0; ok && i < levelCount_; ++i) ok = WriteUtf16(stream, levels_[i].label);
  } else {
    // Without a result the widget saves two table levels. The first is level 1 when a key table
    // exists, otherwise level 0. The second is always level 2.
    const Level& first = tableLevels_[keyTable_ ? 1 : 0];
    const Level& second = tableLevels_[2];
    ok = ok && WriteWord(stream, kUtf16CodePage) && WriteWord(stream, first.label.length * 2) &&
         WriteWord(stream, kUtf16CodePage) && WriteWord(stream, second.label.length * 2) &&
         WriteWord(stream, headerText_.length) && WriteWord(stream, keyTemplate_.length) && WriteInt(stream, level_) &&
         WriteWord(stream, flags_) && WriteInt(stream, first.selected) && WriteRef(stream, first.current) &&
         WriteInt(stream, second.selected) && WriteRef(stream, second.current) && WriteRef(stream, chosenKey_) &&
         WriteInt(stream, sourceIndex_) && WriteUtf16(stream, first.label) && WriteUtf16(stream, second.label) &&
         WriteUtf16(stream, headerText_) && WriteUtf16(stream, keyTemplate_);
    SharedWideString extra = extraText_;
    // The extra text's byte count goes as a variable-length number right before its characters,
    // not in the fixed part.
    ok = ok && stream->WriteVarUInt(extra.length * 2) && WriteUtf16(stream, extra);
  }
  ok = ok && stream->PadWrite(4);
  return ok && AppendStateBuffer(stream);
}

bool IndexWidgetImpl::LoadState(const MediaPoint& /*extra*/, ByteStream* stream) {
  uint32_t tag = 0;
  if (!ReadWord(stream, &tag) || tag != kTag) return false;

  if (result_ != nullptr) {
    // Four words, 16 bytes, must remain past the tag, so the four unchecked reads below cannot run
    // short.
    if (stream->Remaining() < kResultFixed - 4) return false;
    int32_t level = 0;
    uint32_t count = 0;
    uint32_t headerLength = 0;
    uint32_t flags = 0;
    ReadInt(stream, &level);
    ReadWord(stream, &count);
    ReadWord(stream, &headerLength);
    ReadWord(stream, &flags);
    // The chunk must describe exactly as many levels as the widget has now, and never more than
    // the scratch arrays hold.
    if (count != static_cast<uint32_t>(levelCount_) || count > kMaxLevels) return false;
    if (level < 0 || level >= levelCount_) return false;
    // Each level record is 28 bytes, plus 4 for the source index. With 3 levels, 88 bytes must
    // remain before the loop, so its reads need no checks. The 64-bit product cannot wrap.
    if (static_cast<uint64_t>(count) * kResultRecord + 4 > stream->Remaining()) return false;
    Level loaded[kMaxLevels];
    uint32_t codePages[kMaxLevels];
    uint32_t lengths[kMaxLevels];
    for (uint32_t i = 0; i < count; ++i) {
      ReadRef(stream, &loaded[i].current);
      ReadRef(stream, &loaded[i].chosen);
      ReadInt(stream, &loaded[i].selected);
      ReadWord(stream, &codePages[i]);
      ReadWord(stream, &lengths[i]);
      // Validation happens per record, before anything is written to the widget. A selection of -1
      // is the lowest accepted value.
      if (loaded[i].selected < -1 || !IsKnownCodePage(codePages[i])) return false;
      IndexTable* table = LevelTable(static_cast<int32_t>(i));
      // The start reference {1, 0} for current and the past-end reference for chosen are accepted
      // without a table lookup. Every other reference must name an entry of that level's table.
      if (!(loaded[i].current == IndexEntryRef{1, 0}) && !IsEntryOfTable(table, loaded[i].current)) return false;
      if (!(loaded[i].chosen == IndexEntryRef::PastEnd()) && !IsEntryOfTable(table, loaded[i].chosen)) return false;
    }
    int32_t source = -1;
    ReadInt(stream, &source);
    SharedWideString header;
    // The header length counts characters, so twice that many bytes must remain. ReadUtf16 checks
    // this.
    if (!ReadUtf16(stream, headerLength, &header)) return false;
    for (uint32_t i = 0; i < count; ++i) {
      if (!ReadLabel(stream, codePages[i], lengths[i], &loaded[i].label)) return false;
    }
    // Every level below the restored one must have a real chosen entry, since those choices are
    // replayed below. The past-end reference allowed earlier fails here.
    for (int32_t i = 0; i < level; ++i) {
      if (!IsEntryOfTable(LevelTable(i), loaded[i].chosen)) return false;
    }
    // Everything checked: the state is the chunk's.
    flags_ = flags;
    sourceIndex_ = source;
    headerText_ = header;
    for (uint32_t i = 0; i < count; ++i) levels_[i] = loaded[i];
    level_ = level;
    // Replaying each chosen entry from level 0 upward rebuilds position_ for the restored level.
    for (int32_t i = 0; i < level_; ++i) result_->GetLinkValues(static_cast<uint32_t>(i), levels_[i].chosen, &position_);
    messageMode_ = 0;
    restored_ = 1;
    WriteEditText(Current().label);
    return true;
  }

  // The table-mode fixed part is 17 words, 68 bytes after the tag. That covers every read down to
  // the source index.
  if (stream->Remaining() < kTableFixed - 4) return false;
  uint32_t cp1 = 0, len1 = 0, cp2 = 0, len2 = 0, headerLength = 0, keyLength = 0, flags = 0;
  int32_t level = 0, source = -1;
  Level first;
  Level second;
  IndexEntryRef chosenKey;
  ReadWord(stream, &cp1);
  ReadWord(stream, &len1);
  ReadWord(stream, &cp2);
  ReadWord(stream, &len2);
  ReadWord(stream, &headerLength);
  ReadWord(stream, &keyLength);
  ReadInt(stream, &level);
  ReadWord(stream, &flags);
  ReadInt(stream, &first.selected);
  ReadRef(stream, &first.current);
  ReadInt(stream, &second.selected);
  ReadRef(stream, &second.current);
  ReadRef(stream, &chosenKey);
  ReadInt(stream, &source);
  const bool withKey = static_cast<bool>(keyTable_);
  // With a key table the level must be 1 or 2. Without one it must be 0.
  if (withKey ? (level != 1 && level != 2) : level != 0) return false;
  if (first.selected < -1 || second.selected < -1) return false;
  if (!IsKnownCodePage(cp1) || !IsKnownCodePage(cp2)) return false;
  IndexTable* firstTable = withKey ? keyTable_.Get() : mainTable_.Get();
  const IndexEntryRef start{1, 0};
  // As in result mode, the start reference {1, 0} skips the table check. The second level always
  // refers to the main table.
  if (!(first.current == start) && !IsEntryOfTable(firstTable, first.current)) return false;
  if (!(second.current == start) && !IsEntryOfTable(mainTable_.Get(), second.current)) return false;
  // A chosen key is only checked, and only used, when the state was saved at level 2.
  if (level == 2 && !IsEntryOfTable(keyTable_.Get(), chosenKey)) return false;
  // Summed in 64 bits so that huge lengths cannot wrap to a small total. For example, len1 6, len2
  // 4, header 5 characters and key 0 need 20 bytes.
  const uint64_t strings = static_cast<uint64_t>(len1) + len2 + 2ull * headerLength + 2ull * keyLength;
  if (strings > stream->Remaining()) return false;
  SharedWideString header;
  SharedWideString keyTemplate;
  if (!ReadLabel(stream, cp1, len1, &first.label) || !ReadLabel(stream, cp2, len2, &second.label) ||
      !ReadUtf16(stream, headerLength, &header) || !ReadUtf16(stream, keyLength, &keyTemplate)) {
    return false;
  }
  uint32_t extraBytes = 0;
  SharedWideString extra;
  // The extra text is stored as a byte count, so an odd count fails the load. A count of 8 reads 4
  // characters.
  if (!stream->ReadVarUInt(&extraBytes) || extraBytes % 2 != 0 || !ReadUtf16(stream, extraBytes / 2, &extra)) return false;

  flags_ = flags;
  sourceIndex_ = source;
  headerText_ = header;
  keyTemplate_ = keyTemplate;
  extraText_ = extra;
  tableLevels_[withKey ? 1 : 0] = first;
  tableLevels_[2] = second;
  // The level starts at 1 or 0. Level 2 is reached only through the branches below.
  level_ = withKey ? 1 : 0;
  if (level == 2 && entryGiven_ == 0) {
    // The key entry is chosen again; a key that opens its entry at once
    // leaves the widget at the key level.
    IndexEntryRef direct = IndexEntryRef::PastEnd();
    const Level kept = second;
    if (EnterLevel(chosenKey, &direct, true) && !direct.IsSentinel()) {
      level_ = 1;
      keyReaderBound_ = 0;
    } else {
      // The second level goes back to the loaded copy, whatever EnterLevel left in it.
      tableLevels_[2] = kept;
    }
  } else if (level == 2) {
    level_ = 2;
  }
  restored_ = 1;
  // The page shows the widget before it hands it its state (Back): the
  // field, made empty then, takes the kept text.
  WriteEditText(Current().label);
  return true;
}
