// BookParameterFile: the marks ("BKMK" records): adding one at its place in
// the record order, deleting it with everything it links to, and its
// fields.
#include <initializer_list>

#include "foundation/encoded_string/text_escape.h"
#include "storage/side_file/book_parameter_file.h"
#include "storage/side_file/side_file_layout.h"

using namespace sidefile;

// Adds a mark and returns its record id, or kNoRecordId on any failure. Its place in the record
// order comes from start, viewPosition, viewExtra and kind only, so end and extra do not affect
// where the record is put.
uint32_t BookParameterFile::AddBookmark(uint32_t start, uint32_t end, uint32_t viewPosition, uint32_t viewExtra,
                                        uint32_t extra, uint32_t kind) {
  MarkOrderKey key;
  key.tag = kMarkTag;
  key.start = start;
  key.viewPosition = viewPosition;
  key.viewExtra = viewExtra;
  key.kind = kind;
  uint16_t index = 0;
  // FindMarkPlace gives the record index at which a mark with this key sorts; if it fails, nothing
  // is written.
  if (!FindMarkPlace(key, &index)) return kNoRecordId;
  // The header always sorts first; 0xFFFF is a full container (and would
  // read as "behind the header").
  if (index == 0 || index == kInsertBehindHeader) return kNoRecordId;
  uint32_t id = kNoRecordId;
  // On success the new record of kMarkLength bytes sits at that index and stays held as the
  // current record, which HeldRecordData then exposes.
  if (WriteRecord(&id, kMarkLength, kMarkTag, index) != RecordResult::kOk) return kNoRecordId;
  uint32_t length = 0;
  uint8_t* data = HeldRecordData(&length);
  // If the held bytes are missing or not the expected size, the new record is released and
  // deleted, so no half-filled mark is left in the file.
  if (!data || length != kMarkLength) {
    ReleaseCurrent();
    DeleteRecord(id, kMarkTag);
    return kNoRecordId;
  }
  // The six words go in big-endian from offset 0 in 4-byte steps: start at 0, end at 4, and so on
  // up to kind at 20.
  const uint32_t words[] = {start, end, viewPosition, viewExtra, extra, kind};
  uint32_t offset = 0;
  for (uint32_t word : words) {
    StoreU32BE(data + offset, word);
    offset += 4;
  }
  // Every word after the six written ones is set to kNoRecordId, so any field kept there reads as
  // "no record" until it is set.
  for (; offset < kMarkLength; offset += 4) StoreU32BE(data + offset, kNoRecordId);
  ReleaseCurrent();
  return id;
}

// Deletes each linked kDataTag record whose link word can be read, then the mark itself. Only the
// mark's own deletion decides the result; failed link reads are skipped.
RecordResult BookParameterFile::DeleteBookmark(uint32_t mark) {
  for (uint32_t offset : {kMarkTextLink, kMarkNoteLink, kMarkViewStateLink, kMarkStateLink, kMarkExcerptLink,
                          kMarkTitleLink}) {
    uint32_t link = kNoRecordId;
    if (GetInt32(mark, offset, &link, kMarkTag) == RecordResult::kOk) DeleteRecord(link, sidefile::kDataTag);
  }
  return DeleteRecord(mark, kMarkTag);
}

// A kKindProtected mark is never deleted. A kKindLinked mark also deletes its target mark, with
// the target's links, before deleting itself. The target's own target is not followed.
void BookParameterFile::DeleteMark(uint32_t mark) {
  uint32_t kind = GetBookmarkKind(mark);
  if (kind == kKindProtected) return;
  if (kind == kKindLinked) {
    uint32_t target = GetBookmarkTarget(mark);
    if (target != kNoRecordId) DeleteBookmark(target);
  }
  DeleteBookmark(mark);
}

bool BookParameterFile::IsKind4000Mark(uint32_t mark) { return GetBookmarkKind(mark) == kKindProtected; }

RecordResult BookParameterFile::GetBookmarkRange(uint32_t mark, uint32_t* start, uint32_t* end,
                                                 uint32_t* viewPosition, uint32_t* viewExtra, uint32_t* extra) {
  // Reads five consecutive words from kMarkStart. The outputs are written only after all five
  // reads succeed, so on kFailed the caller's variables are untouched.
  uint32_t words[5];
  for (uint32_t i = 0; i < 5; ++i)
    if (GetInt32(mark, kMarkStart + 4 * i, &words[i], kMarkTag) != RecordResult::kOk) return RecordResult::kFailed;
  *start = words[0];
  *end = words[1];
  *viewPosition = words[2];
  *viewExtra = words[3];
  *extra = words[4];
  return RecordResult::kOk;
}

RecordResult BookParameterFile::SetBookmarkExtra(uint32_t mark, uint32_t extra) {
  return SetInt32(mark, kMarkExtra, extra, kMarkTag);
}

uint32_t BookParameterFile::GetBookmarkKind(uint32_t mark) {
  // A failed read leaves 0, so an unreadable mark reports kind 0. DeleteMark then treats it as
  // neither protected nor linked.
  uint32_t kind = 0;
  GetInt32(mark, kMarkKind, &kind, kMarkTag);
  return kind;
}

RecordResult BookParameterFile::SetBookmarkKind(uint32_t mark, uint32_t kind) {
  return SetInt32(mark, kMarkKind, kind, kMarkTag);
}

uint32_t BookParameterFile::GetBookmarkTarget(uint32_t mark) {
  // A failed read answers kNoRecordId, which DeleteMark takes as "no target".
  uint32_t target = kNoRecordId;
  GetInt32(mark, kMarkTarget, &target, kMarkTag);
  return target;
}

RecordResult BookParameterFile::SetBookmarkTarget(uint32_t mark, uint32_t target) {
  return SetInt32(mark, kMarkTarget, target, kMarkTag);
}

// Each text getter returns the characters of the linked kDataTag record and sets count. Each
// setter writes through the link word named by its offset.
const WCHAR* BookParameterFile::GetBookmarkText(uint32_t mark, uint32_t* count) {
  return GetLinkedWideString(mark, kMarkTextLink, kMarkTag, count, sidefile::kDataTag);
}
RecordResult BookParameterFile::SetBookmarkText(uint32_t mark, const WCHAR* text, uint32_t count) {
  return SetLinkedWideString(mark, kMarkTextLink, kMarkTag, text, count, sidefile::kDataTag);
}
const WCHAR* BookParameterFile::GetBookmarkNote(uint32_t mark, uint32_t* count) {
  return GetLinkedWideString(mark, kMarkNoteLink, kMarkTag, count, sidefile::kDataTag);
}
RecordResult BookParameterFile::SetBookmarkNote(uint32_t mark, const WCHAR* text, uint32_t count) {
  return SetLinkedWideString(mark, kMarkNoteLink, kMarkTag, text, count, sidefile::kDataTag);
}
const WCHAR* BookParameterFile::GetBookmarkExcerpt(uint32_t mark, uint32_t* count) {
  return GetLinkedWideString(mark, kMarkExcerptLink, kMarkTag, count, sidefile::kDataTag);
}
RecordResult BookParameterFile::SetBookmarkTitle(uint32_t mark, const WCHAR* text, uint32_t count) {
  return SetLinkedWideString(mark, kMarkTitleLink, kMarkTag, text, count, sidefile::kDataTag);
}

RecordResult BookParameterFile::GetBookmarkTitle(uint32_t mark, EncodedString* title) {
  uint32_t count = 0;
  const WCHAR* text = GetLinkedWideString(mark, kMarkTitleLink, kMarkTag, &count, sidefile::kDataTag);
  // A missing or empty title falls through to the excerpt.
  if (text && count != 0) {
    EncodedString result;
    result.FromWide(text, static_cast<int32_t>(count));
    if (!result.IsOk()) return RecordResult::kFailed;
    title->MoveFrom(result);
    return RecordResult::kOk;
  }
  text = GetLinkedWideString(mark, kMarkExcerptLink, kMarkTag, &count, sidefile::kDataTag);
  if (!text || count == 0) return RecordResult::kFailed;
  EncodedString excerpt;
  excerpt.FromWide(text, static_cast<int32_t>(count));
  EncodedString encoded;
  // The excerpt is converted and then URL-encoded. Any failed step returns kFailed without
  // touching title.
  if (!excerpt.IsOk() || !UrlEncode(excerpt, &encoded, true) || !encoded.IsOk()) return RecordResult::kFailed;
  title->MoveFrom(encoded);
  return RecordResult::kOk;
}

// The view state and state are raw bytes in linked kDataTag records, written from a ByteStream.
const uint8_t* BookParameterFile::GetBookmarkViewState(uint32_t mark, uint32_t* length) {
  return GetLinkedData(mark, kMarkViewStateLink, kMarkTag, length, sidefile::kDataTag);
}
RecordResult BookParameterFile::SetBookmarkViewState(uint32_t mark, ByteStream& state) {
  return SetLinkedBlob(mark, kMarkViewStateLink, kMarkTag, state, sidefile::kDataTag);
}
const uint8_t* BookParameterFile::GetBookmarkState(uint32_t mark, uint32_t* length) {
  return GetLinkedData(mark, kMarkStateLink, kMarkTag, length, sidefile::kDataTag);
}
RecordResult BookParameterFile::SetBookmarkState(uint32_t mark, ByteStream& state) {
  return SetLinkedBlob(mark, kMarkStateLink, kMarkTag, state, sidefile::kDataTag);
}
