// TwoPanePopup: writing its content as the "LTTS" chunk and reading it
// back. Every number is an explicit little-endian word; every length read
// is checked against the bytes left before anything is allocated for it.
#include <new>

#include "elements/popups/two_pane_popup.h"
#include "platform/memory/allocator.h"

namespace {

// The smallest row: five words and no text.
constexpr uint32_t kSmallestRow = 20;
// The head is six words: anchor x and y, the centred flag, the flags, and the title and footer
// lengths in characters. ReadContent refuses fewer bytes than this before reading any of them.
constexpr uint32_t kHeadBytes = 24;

// The words are written in the order given, and the first failed write returns false. The stream
// may then already hold the words before it.
bool WriteWords(ByteStream* stream, std::initializer_list<uint32_t> words) {
  for (uint32_t w : words) {
    if (!stream->WriteU32Native(&w, 1)) return false;
  }
  return true;
}

// Empty text writes nothing and succeeds. Otherwise the UTF-16 units go out raw, length times 2
// bytes with no terminator, and success is read from the stream's ok flag.
bool WriteChars(ByteStream* stream, const SharedWideString& text) {
  if (text.length == 0) return true;
  stream->AppendRaw16(reinterpret_cast<const uint16_t*>(text.Chars()), text.length);
  return stream->ok;
}

// Reads `length` characters when that many bytes are left; false (nothing
// allocated) otherwise.
bool ReadChars(ByteStream* stream, uint32_t length, SharedWideString* out) {
  // Cleared first, so a false return leaves `out` empty rather than holding earlier text.
  out->Clear();
  // The product is taken in 64 bits. A length of 0x80000000 would wrap to 0 in 32 bits and pass;
  // widened, it is 0x100000000 and fails.
  if (uint64_t{length} * 2 > stream->Remaining()) return false;
  if (length == 0) return true;
  auto* chars = static_cast<uint16_t*>(DeviceAlloc(sizeof(uint16_t) * length));
  if (chars == nullptr) return false;
  const bool read = stream->ReadRaw16(chars, length) && out->FromChars(reinterpret_cast<const WCHAR*>(chars), length);
  // The temporary buffer is freed whether the read and conversion succeeded or not.
  DeviceFree(chars);
  return read;
}

}  // namespace

bool TwoPanePopup::WriteState(ByteStream* stream) {
  for (int i = 0; i < 3; ++i) {
    if (!stream->WriteBytes(kTag, 4)) return false;
  }
  // The head is the six words ReadContent reads into head[], then the title and footer characters,
  // padded to a 4-byte boundary.
  if (!WriteWords(stream, {static_cast<uint32_t>(anchorPoint_.x), static_cast<uint32_t>(anchorPoint_.y),
                           centred_ ? 1u : 0u, flags_, titleText_.length, footerText_.length}) ||
      !WriteChars(stream, titleText_) || !WriteChars(stream, footerText_) || !stream->PadWrite(4)) {
    return false;
  }
  // Without a result list the count is 0, and only the two trailing row words follow it.
  const uint32_t count = results_ != nullptr ? results_->Count() : 0;
  if (!WriteWords(stream, {count})) return false;
  for (uint32_t i = 0; i < count; ++i) {
    const ResultEntry* row = results_->RowAt(static_cast<int32_t>(i));
    const LinkAction* link = row->link.Get();
    // A row without a link writes this empty text as its url, so its url length word is 0.
    const SharedWideString empty;
    const SharedWideString& url = link != nullptr ? link->target : empty;
    // 0xFFFFFFFF marks a row without a link; ReadContent makes a LinkAction only for other values.
    const uint32_t position = link != nullptr ? static_cast<uint32_t>(link->number) : 0xFFFFFFFFu;
    // The first word packs `second` into the high 16 bits and `kind` into the low 16: second 3 and
    // kind 7 give 0x00030007.
    if (!WriteWords(stream, {static_cast<uint32_t>(row->second) << 16 | row->kind, position, url.length,
                             row->text.length, row->shortText.length}) ||
        !WriteChars(stream, url) || !WriteChars(stream, row->text) || !WriteChars(stream, row->shortText) ||
        !stream->PadWrite(4)) {
      return false;
    }
  }
  // The rows go out unsigned: -1 becomes 0xFFFFFFFF and reads back as -1.
  return WriteWords(stream, {static_cast<uint32_t>(CurrentRow()), static_cast<uint32_t>(HighlightedRow())});
}

bool TwoPanePopup::ReadContent(ByteStream* stream) {
  if (stream->Remaining() < kHeadBytes) return false;
  uint32_t head[6];
  if (!stream->ReadU32Native(head, 6)) return false;
  SharedWideString title, footer;
  // Both lengths come from the stream; ReadChars checks each against the bytes left before
  // allocating.
  if (!ReadChars(stream, head[4], &title) || !ReadChars(stream, head[5], &footer)) return false;
  // Skips the pad the writer adds after the footer, so the count is read from a 4-byte boundary.
  stream->AlignRead(4);
  uint32_t count = 0;
  // With 100 bytes left after the count, any count above 5 is refused, since each row takes at
  // least kSmallestRow bytes.
  if (!stream->ReadU32Native(&count, 1)) return false;
  // A count the bytes left cannot hold is damage, not a reason to run on.
  if (count > stream->Remaining() / kSmallestRow) return false;
  // The list is built apart from the popup and installed only once every row and both trailing
  // words have been read. Any failure releases it and leaves the popup's members as they were.
  ResultRecordList* results = new (std::nothrow) ResultRecordList();
  if (results == nullptr) return false;
  bool ok = true;
  for (uint32_t i = 0; i < count && ok; ++i) {
    uint32_t words[5];
    ok = stream->ReadU32Native(words, 5);
    if (!ok) break;
    // The three lengths are summed in 64 bits so they cannot wrap. The sum is checked before any
    // of the three texts is allocated.
    const uint64_t textBytes = (uint64_t{words[2]} + words[3] + words[4]) * 2;
    ok = textBytes <= stream->Remaining();
    if (!ok) break;
    SharedWideString url;
    ResultEntry row;
    ok = ReadChars(stream, words[2], &url) && ReadChars(stream, words[3], &row.text) &&
         ReadChars(stream, words[4], &row.shortText);
    if (!ok) break;
    stream->AlignRead(4);
    row.kind = static_cast<uint16_t>(words[0] & 0xFFFF);
    row.second = static_cast<uint16_t>(words[0] >> 16);
    // The score is not in the chunk, so every row read back starts at 0.
    row.score = 0;
    if (words[1] != 0xFFFFFFFFu) {
      LinkAction* link = new (std::nothrow) LinkAction();
      ok = link != nullptr;
      if (!ok) break;
      link->kind = kLookupLinkKind;
      link->target = url;
      link->number = static_cast<int32_t>(words[1]);
      row.link.Adopt(link);
    }
    // A negative index from AddEntry counts as failure and ends the loop.
    ok = results->AddEntry(row) >= 0;
  }
  uint32_t rows[2] = {0, 0};
  if (ok) ok = stream->ReadU32Native(rows, 2);
  if (!ok) {
    results->Release();
    return false;
  }
  // The head words go back to signed coordinates: 0xFFFFFFFE becomes -2.
  anchorPoint_ = Point{static_cast<int32_t>(head[0]), static_cast<int32_t>(head[1])};
  // Any nonzero word counts as centred.
  centred_ = head[2] != 0 ? 1 : 0;
  flags_ = head[3];
  SetTitle(title);
  SetFooter(footer);
  SetResults(results);
  // The reference taken by `new` is released once the list has been handed to SetResults.
  results->Release();
  const int32_t current = static_cast<int32_t>(rows[0]);
  const int32_t highlighted = static_cast<int32_t>(rows[1]);
  // A stored row outside 0 to count-1 becomes -1. With count 4, a stored 4 or 0xFFFFFFFF gives -1,
  // and a stored 2 stays 2.
  SetRows(current >= 0 && static_cast<uint32_t>(current) < count ? current : -1,
          highlighted >= 0 && static_cast<uint32_t>(highlighted) < count ? highlighted : -1);
  return true;
}
