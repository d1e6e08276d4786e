// The encoding of a Palm Doc's text. The format has no field for it, and
// such files were read in the device's code page; made on a desktop today
// from a text file, a Palm Doc usually holds UTF-8. Its text is judged as a
// text file without a byte-order mark is, within its first megabyte (or up
// to its first byte above 127, when that comes later): UTF-8 holding a byte
// above 127, perhaps with a few code-page characters mixed in (a Latin-1
// word pasted into a UTF-8 file), which then read as 1252 characters.
#pragma once

#include <cstdint>

class PalmDatabase;
struct BookHeader;

// True when the text records of a book without a native header read as
// UTF-8, code-page characters mixed in or not (uncompressed or PalmDOC
// records only; anything unreadable says no).
bool PalmDocTextLooksLikeUtf8(PalmDatabase* store, const BookHeader& header);

// The continuation bytes still missing from a UTF-8 character cut by the
// end of `text` (0 when it ends on a whole character or on bytes that are
// not UTF-8). A Palm Doc cuts its records by size, so a character may
// begin at the end of one record and end at the start of the next.
uint32_t Utf8BytesMissingAtEnd(const uint8_t* text, uint32_t length);

// The continuation bytes at the start of `text`, text record `record` of a
// UTF-8 Palm Doc, that the record before took to complete the character cut
// at its end (what Utf8BytesMissingAtEnd asked of them). They belong to
// that character; a continuation byte that no character took is a 1252
// character of its own.
uint32_t Utf8BytesTakenByRecordBefore(PalmDatabase* store, const BookHeader& header, uint32_t record,
                                      const uint8_t* text, uint32_t length);

// Decodes text record `record` (1-based) of a book without a native header
// into out (capacity bytes); *length is its text length. False when the
// record is missing, damaged or longer than capacity.
bool DecodePalmDocRecord(PalmDatabase* store, const BookHeader& header, uint32_t record, uint8_t* out,
                         uint32_t capacity, uint32_t* length);
