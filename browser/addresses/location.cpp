// Locations, relative resolution, fragment forms, query arguments and the
// location list (see location.h).
#include "browser/addresses/location.h"

#include "platform/memory/allocator.h"
#include "foundation/encoded_string/encoded_string.h"
#include "index/database/database.h"

namespace {

// Compares the ASCII text against the units starting at from, widening each byte through unsigned
// char so bytes above 127 map to the same code unit values. It is false as soon as the text runs
// out before the ASCII string does, and an empty ASCII string always matches.
bool StartsWith(const SharedWideString& text, uint32_t from, const char* ascii) {
  const WCHAR* units = text.Chars();
  for (uint32_t i = 0; ascii[i] != '\0'; ++i) {
    if (from + i >= text.length || units[from + i] != static_cast<WCHAR>(static_cast<unsigned char>(ascii[i])))
      return false;
  }
  return true;
}

// Appends one unit at a time. A failed append returns false at once and leaves the units already
// appended in out.
bool AppendAscii(SharedWideString* out, const char* ascii) {
  for (; *ascii != '\0'; ++ascii) {
    const WCHAR unit = static_cast<WCHAR>(static_cast<unsigned char>(*ascii));
    if (!out->AppendChars(&unit, 1)) return false;
  }
  return true;
}

bool IsSeparator(WCHAR c) { return c == '\\' || c == '/'; }

// The index just after the last separator of text[0, end), 0 when none.
uint32_t AfterLastSeparator(const SharedWideString& text, uint32_t end) {
  const WCHAR* units = text.Chars();
  while (end > 0 && !IsSeparator(units[end - 1])) --end;
  return end;
}

// The position just after the last ".prc" of the text, or 0 when none.
uint32_t AfterLastPrc(const SharedWideString& text) {
  const WCHAR* units = text.Chars();
  // The uint32_t loop stops at 4, so a text shorter than ".prc" never indexes below zero. The
  // match is case-sensitive: for "\d\book.prc\ch1" it returns 10, just after the 'c'.
  for (uint32_t i = text.length; i >= 4; --i) {
    if (units[i - 4] == '.' && units[i - 3] == 'p' && units[i - 2] == 'r' && units[i - 1] == 'c') return i;
  }
  return 0;
}

// The query argument table.
struct QueryName {
  const char* name;
  int32_t code;
};
constexpr QueryName kQueryNames[] = {{"name", kQueryName},       {"cat", kQueryCategory},
                                     {"title", kQueryTitle},     {"action", kQueryAction},
                                     {"subpath", kQuerySubpath}, {"param", kQueryParam}};

// Only an exact, case-sensitive match counts. For example, "nam" (n = 3) fails because row.name[3]
// is not '\0', and "names" fails because i stops at 4, not 5.
int32_t QueryCode(const WCHAR* units, uint32_t n) {
  for (const QueryName& row : kQueryNames) {
    uint32_t i = 0;
    while (row.name[i] != '\0' && i < n && units[i] == static_cast<WCHAR>(row.name[i])) ++i;
    if (row.name[i] == '\0' && i == n) return row.code;
  }
  return kQueryUnknown;
}

// The argument text of an address: after its first "?" up to the next "#"
// or "$". False without a "?".
bool QueryRange(const SharedWideString& text, uint32_t* start, uint32_t* end) {
  // A missing '?' shows up as an index at or beyond length. For "page?name=a#x", start is 5 and
  // end is 11, where the '#' stands.
  uint32_t question = text.IndexOfChar('?');
  if (question >= text.length) return false;
  const WCHAR* units = text.Chars();
  uint32_t stop = question + 1;
  while (stop < text.length && units[stop] != '#' && units[stop] != '$') ++stop;
  *start = question + 1;
  *end = stop;
  return true;
}

// Calls visit(code, value start, value end) for each argument; stops when a
// piece has no "=" or visit answers false.
template <class Visit>
void ForEachArgument(const SharedWideString& text, Visit visit) {
  uint32_t start = 0, end = 0;
  if (!QueryRange(text, &start, &end)) return;
  const WCHAR* units = text.Chars();
  uint32_t piece = start;
  // Only the first '=' of a piece splits it, so a value may itself hold '='. Repeated names are
  // each visited in order. An empty piece, as between the two '&' of "a=1&&b=2", has no '=' and
  // ends the walk there.
  while (piece < end) {
    uint32_t pieceEnd = piece;
    while (pieceEnd < end && units[pieceEnd] != '&') ++pieceEnd;
    uint32_t equals = piece;
    while (equals < pieceEnd && units[equals] != '=') ++equals;
    if (equals >= pieceEnd) return;
    if (!visit(QueryCode(units + piece, equals - piece), equals + 1, pieceEnd)) return;
    // A trailing '&' moves piece onto end, which ends the loop without a visit.
    piece = pieceEnd + 1;
  }
}

}  // namespace

// ---- Fragment and query helpers

bool SplitFragment(const SharedWideString& text, SharedWideString* out) {
  // The result is true only when the fragment text is not empty.
  out->AssignFrom(text, FragmentStart(text));
  return !out->IsEmpty();
}

bool FragmentFromHash(const SharedWideString& text, SharedWideString* out) {
  // Unlike SplitFragment, the fragment here starts at the first '#' and keeps that '#'.
  out->AssignFrom(text, text.IndexOfChar('#'));
  return !out->IsEmpty();
}

bool HasHash(const SharedWideString& text) { return text.IndexOfChar('#') < text.length; }

bool HasDoubleHash(const SharedWideString& text) {
  const uint32_t hash = text.IndexOfChar('#');
  // Only the first '#' is checked, so "a#b##" gives false.
  return hash + 1 < text.length && text.Chars()[hash + 1] == '#';
}

bool HasDollar(const SharedWideString& text) { return text.IndexOfChar('$') < text.length; }

bool SplitStreamFragment(const SharedWideString& fragment, int32_t* number, SharedWideString* name) {
  *number = -1;
  name->Clear();
  const uint32_t dollar = fragment.IndexOfChar('$');
  if (dollar >= fragment.length) return false;
  SharedWideString rest;
  rest.AssignFrom(fragment, dollar + 1);
  uint32_t value = 0;
  // A number beyond the signed range cannot be a stream number: it is a name.
  if (rest.ParseUnsigned(10, &value) && value <= 0x7FFFFFFFu) {
    *number = static_cast<int32_t>(value);
  } else {
    *name = rest;
  }
  return true;
}

bool SplitQuery(const SharedWideString& text, SharedWideString* out, bool keepMark) {
  const uint32_t question = text.IndexOfChar('?');
  if (question >= text.length) {
    out->Clear();
    return false;
  }
  // keepMark decides whether the '?' is kept. For "a?b=1", it gives "?b=1" with keepMark and "b=1"
  // without.
  out->AssignFrom(text, keepMark ? question : question + 1);
  return true;
}

void StripQuery(SharedWideString* text) {
  const uint32_t question = text->IndexOfChar('?');
  // Shortening the length also drops anything after the '?', including any fragment. A text
  // without '?' is left unchanged.
  if (question < text->length) text->length = question;
}

bool ParseQueryArguments(const SharedWideString& text, SegmentedTypedArray<int32_t>* codes,
                         SegmentedTypedArray<SharedWideString>* values) {
  bool any = false;
  ForEachArgument(text, [&](int32_t code, uint32_t from, uint32_t to) {
    SharedWideString value;
    value.AssignBetween(text, from, to);
    if (codes->Append(code) < 0) return false;
    if (values->Append(value) < 0) {
      // Taking the code back off keeps the two arrays the same length, with each code at its
      // value's index. Arguments appended before the failure stay.
      codes->count -= 1;
      return false;
    }
    any = true;
    return true;
  });
  return any;
}

bool FindQueryArgument(const SharedWideString& text, int32_t code, SharedWideString* value) {
  bool found = false;
  ForEachArgument(text, [&](int32_t argument, uint32_t from, uint32_t to) {
    // Arguments with other codes are passed over. The first match fills value and stops the walk,
    // and value is left untouched when nothing matches.
    if (argument != code) return true;
    value->AssignBetween(text, from, to);
    found = true;
    return false;
  });
  return found;
}

bool GetSideFileListKind(const Url& url, int32_t* kind) {
  *kind = kSideFileListOther;
  // 5 is the length of "?cat=". The result is true for any bookmarks command with a category, even
  // when no prefix below matches and kind stays kSideFileListOther; the first matching prefix
  // wins.
  if (url.commandKind != kCommandBookmarks || !StartsWith(url.text, 0, "?cat=")) return false;
  constexpr struct {
    const char* prefix;
    int32_t kind;
  } kPrefixes[] = {{"QVR_all_", kSideFileListAll},
                   {"QVR_bookmarks_", kSideFileListBookmarks},
                   {"QVR_audiomarks_", kSideFileListAudiomarks},
                   {"QVR_annotations_", kSideFileListAnnotations},
                   {"QVR_highlights_", kSideFileListHighlights}};
  for (const auto& row : kPrefixes) {
    if (StartsWith(url.text, 5, row.prefix)) {
      *kind = row.kind;
      break;
    }
  }
  return true;
}

// ---- Location

bool Location::Parse(Location* location, const SharedWideString& text, const Url* base) {
  // Without a base, the fragment is split off before the address is parsed, and *location changes
  // only when parsing succeeds.
  if (base != nullptr) return ParseRelative(location, text, *base);
  Location parsed;
  SplitFragment(text, &parsed.fragment);
  if (!parsed.url.Parse(text, true)) return false;
  *location = parsed;
  return true;
}

bool Location::ParseRelative(Location* location, const SharedWideString& text, const Url& base) {
  Location result;
  result.url = base;
  Location rel;
  if (!Parse(&rel, text, nullptr)) return false;
  // The text is first parsed on its own. If the text is absolute against the base's state, it
  // replaces the base address whole; otherwise the base must be external or a path.
  if (Url::IsAbsoluteAgainst(rel.url, base.state)) {
    result.url = rel.url;
  } else {
    if (!base.IsExternalOrPath()) return false;
    // A relative address never keeps the base's command kind. An empty relative text keeps the
    // base address and takes only the relative fragment.
    result.url.commandKind = kCommandNone;
    SharedWideString relQuery;
    if (rel.url.text.length != 0 && rel.url.text.Chars()[0] == '?') {
      // A query alone names the base's own page with another query: the
      // base's path (and its book) stays whole.
      SharedWideString page = base.text;
      StripQuery(&page);
      if (!SplitQuery(rel.url.text, &relQuery, true) || !page.Append(relQuery)) return false;
      result.url.text = page;
    } else if (!rel.url.text.IsEmpty()) {
      SharedWideString basePath, relPath;
      if (!base.GetText(&basePath, false) || !rel.url.GetText(&relPath, false)) return false;
      // When both sides name a ".prc" file, the base is cut just after its own ".prc". For
      // example, base "\d\a.prc\x\y" with relative "b.prc\z" gives basePath "\d\a.prc", folder
      // "\d\" and the result "\d\b.prc\z".
      if (AfterLastPrc(rel.url.text) != 0 && AfterLastPrc(basePath) != 0) basePath.length = AfterLastPrc(basePath);
      // The base's folder, then one folder up for each leading "..".
      uint32_t folderEnd = AfterLastSeparator(basePath, basePath.length);
      uint32_t relStart = 0;
      const WCHAR* relUnits = relPath.Chars();
      // Each "..\" or "../" uses 3 units. For example, with basePath "\a\b\c.htm" the folder end
      // is 5 (after "\a\b\"), and one ".." moves it to 3, giving "\a\" followed by the rest.
      while (relStart + 2 < relPath.length && relUnits[relStart] == '.' && relUnits[relStart + 1] == '.' &&
             IsSeparator(relUnits[relStart + 2])) {
        relStart += 3;
        // Past the root there is nothing to climb: stay there.
        if (folderEnd > 1) folderEnd = AfterLastSeparator(basePath, folderEnd - 1);
      }
      SharedWideString combined;
      combined.AssignSubstring(basePath, 0, folderEnd);
      if (!combined.MakeWritable()) return false;
      // A base without any separator has folder end 0, so the relative path is joined as "\" plus
      // the path.
      if ((combined.IsEmpty() || !IsSeparator(combined.Chars()[combined.length - 1])) &&
          !AppendAscii(&combined, "\\")) {
        return false;
      }
      if (!combined.AppendRange(relPath, relStart, relPath.length - relStart)) return false;
      // Every '/' becomes '\' (count -1) before percent-encoding. The query is appended after that
      // step, so it is not encoded.
      if (!combined.ReplaceChar('/', '\\', -1) || !PercentEncodeStrict(&combined)) return false;
      SharedWideString query;
      if (SplitQuery(rel.url.text, &query, true) && !combined.Append(query)) return false;
      result.url.text = combined;
      // The combined path is a new address: any book path length of the base
      // no longer describes it.
      if (result.url.state == kUrlBookInnerPath) result.url.state = kUrlPath;
      result.url.bookPathLength = 0;
    }
  }
  // The fragment always comes from the relative text, even when that text was absolute; the base's
  // fragment is never kept.
  result.fragment = rel.fragment;
  *location = result;
  return true;
}

bool Location::GetText(const Location& location, SharedWideString* out) {
  SharedWideString text;
  // The fragment is appended straight after the address text produced with flag true, and out is
  // cleared on any failure.
  if (!location.url.GetText(&text, true) || !text.Append(location.fragment)) {
    out->Clear();
    return false;
  }
  *out = text;
  return true;
}

bool Location::FromText(const SharedWideString& text, const Url* base, SharedWideString* out) {
  Location location;
  // Parsing and writing back in one step turns any accepted text into its written form, resolved
  // against base when one is given.
  if (!Parse(&location, text, base) || !GetText(location, out)) {
    out->Clear();
    return false;
  }
  return true;
}

int Location::Compare(const Location& a, const Location& b) {
  const int byUrl = Url::Compare(a.url, b.url);
  // Addresses decide first; the fragment only breaks ties.
  return byUrl != 0 ? byUrl : a.fragment.CompareTo(b.fragment);
}

bool Location::ApplyDatabaseName(Location* location, const SharedWideString& name) {
  SharedWideString identifier;
  MakeIdentifier(name, &identifier);
  SharedWideString text;
  if (!AppendAscii(&text, "?name=") || !text.Append(identifier)) return false;
  // The text and state are set even when the identifier is empty and the result is false. The
  // command kind and book path length are not touched.
  location->url.text = text;
  location->url.state = kUrlDatabaseCommand;
  return !identifier.IsEmpty();
}

bool Location::MakeCategoryAddress(Location* target, const Location& source, EncodedString* name,
                                   EncodedString* category) {
  SharedWideString nameText, categoryText;
  bool fromPath = false;
  // The name comes from the first of these that applies: the target's own name argument
  // (percent-decoded), the source's path text, or the name argument of a bookmarks source.
  if (FindQueryArgument(target->url.text, kQueryName, &nameText)) {
    if (!PercentDecode(nameText, &nameText)) return false;
  } else if (source.url.IsExternalOrPath()) {
    if (!source.url.GetText(&nameText, false)) return false;
    fromPath = true;
  } else if (source.url.commandKind == kCommandBookmarks) {
    FindQueryArgument(source.url.text, kQueryName, &nameText);
  }
  if (nameText.IsEmpty()) return false;
  const bool hasCategory = FindQueryArgument(target->url.text, kQueryCategory, &categoryText);
  if (!nameText.ToEncodedString(name)) return false;
  if (categoryText.IsEmpty()) {
    category->Clear();
  } else if (!categoryText.ToEncodedString(category)) {
    return false;
  }
  // Only a name taken from a path rewrites the target. It becomes "?cat=<category>&name=<encoded>"
  // or "?name=<encoded>", with the category text copied as found. For example, target "?cat=x"
  // with source path "\d\b.prc" gives "?cat=x&name=" followed by the encoded path.
  if (fromPath) {
    SharedWideString encodedName = nameText;
    SharedWideString text;
    if (!encodedName.MakeWritable() || !PercentEncodeStrict(&encodedName)) return false;
    bool ok = hasCategory ? AppendAscii(&text, "?cat=") && text.Append(categoryText) && AppendAscii(&text, "&")
                          : AppendAscii(&text, "?");
    ok = ok && AppendAscii(&text, "name=") && text.Append(encodedName);
    if (!ok) return false;
    target->url.text = text;
    target->url.state = kUrlCommand;
    target->url.commandKind = kCommandBookmarks;
    target->url.bookPathLength = 0;
  }
  return true;
}

bool Location::SetPositionFragment(uint32_t n) {
  SharedWideString text;
  // For n = 42 this gives "$42", which SplitStreamFragment reads back as number 42. The fragment
  // is unchanged on failure.
  if (!AppendAscii(&text, "$") || !text.AppendUnsigned(n)) return false;
  fragment = text;
  return true;
}

bool Location::SetEntryFragment(const SharedWideString& name) {
  SharedWideString bare = name;
  StripQuery(&bare);
  SharedWideString text;
  if (!AppendAscii(&text, "$eo=") || !text.Append(bare)) return false;
  fragment = text;
  return true;
}

bool Location::SetPosFragment(uint32_t n) {
  SharedWideString text;
  // For n = 7 this gives "##-pos7". GetPosFromFragment skips the empty word before the '-', then
  // reads "pos7" as 7.
  if (!AppendAscii(&text, "##-pos") || !text.AppendUnsigned(n)) return false;
  fragment = text;
  return true;
}

int32_t Location::GetPosFromFragment(const SharedWideString& fragment) {
  if (!StartsWith(fragment, 0, "##")) return -1;
  const WCHAR* units = fragment.Chars();
  uint32_t word = 2;
  // The "<=" also visits the empty word after a final '-'. Words are split on '-', and the first
  // word beginning with "pos" decides: "##-position" gives -1 rather than a search further on.
  while (word <= fragment.length) {
    uint32_t end = word;
    while (end < fragment.length && units[end] != '-') ++end;
    if (end - word >= 3 && units[word] == 'p' && units[word + 1] == 'o' && units[word + 2] == 's') {
      uint32_t value = 0;
      if (!ParseUnsignedUnits(units + word + 3, end - word - 3, 10, &value) || value > 0x7FFFFFFFu) return -1;
      return static_cast<int32_t>(value);
    }
    word = end + 1;
  }
  return -1;
}

// ---- LocationList

bool LocationList::EnsureBlock(uint32_t block) {
  if (block >= blockSlots_) {
    // The table doubles from 4 until it passes block. For example, block 9 with no table gives 4,
    // then 8, then 16 slots. Old block pointers are copied and new slots are null.
    uint32_t slots = blockSlots_ == 0 ? 4 : blockSlots_ * 2;
    while (slots <= block) slots *= 2;
    Location** table = DeviceNewArray<Location*>(slots);
    if (table == nullptr) return false;
    for (uint32_t i = 0; i < slots; ++i) table[i] = i < blockSlots_ ? blocks_[i] : nullptr;
    delete[] blocks_;
    blocks_ = table;
    blockSlots_ = slots;
  }
  if (blocks_[block] == nullptr) {
    // Blocks are made only when first needed, each holding kBlockItems locations.
    blocks_[block] = DeviceNewArray<Location>(kBlockItems);
    if (blocks_[block] == nullptr) return false;
  }
  return true;
}

Location* LocationList::At(uint32_t i) {
  // Reaching past count raises count to i + 1. The slots in between are the default Locations that
  // fresh blocks, Clear and RemoveAt leave there.
  if (i >= 0x7FFFFFFFu) return nullptr;
  // Every block up to i's, so that the items below the new count exist.
  for (uint32_t b = count_ / kBlockItems; b <= i / kBlockItems; ++b) {
    if (!EnsureBlock(b)) return nullptr;
  }
  if (i >= count_) count_ = i + 1;
  return &Get(i);
}

int32_t LocationList::Append(const Location& location) {
  const uint32_t index = count_;
  Location* slot = At(index);
  // -1 means the table or a block could not be allocated; count is then unchanged.
  if (slot == nullptr) return -1;
  *slot = location;
  return static_cast<int32_t>(index);
}

void LocationList::RemoveAt(uint32_t i) {
  if (i >= count_) return;
  for (uint32_t j = i; j + 1 < count_; ++j) Get(j) = Get(j + 1);
  // The vacated last slot is reset so that slots at and above count hold default Locations for At
  // to expose later.
  Get(count_ - 1) = Location();
  --count_;
}

void LocationList::Clear() {
  for (uint32_t i = 0; i < count_; ++i) Get(i) = Location();
  count_ = 0;
}

void LocationList::Shrink() {
  // This is the number of blocks count needs, rounded up: a count of 0 frees every block. The
  // table of block pointers itself is kept.
  const uint32_t keep = (count_ + kBlockItems - 1) / kBlockItems;
  for (uint32_t b = keep; b < blockSlots_; ++b) {
    delete[] blocks_[b];
    blocks_[b] = nullptr;
  }
}

void LocationList::Free() {
  // Unlike Shrink, this also releases the table, leaving the list as if newly made.
  for (uint32_t b = 0; b < blockSlots_; ++b) delete[] blocks_[b];
  delete[] blocks_;
  blocks_ = nullptr;
  blockSlots_ = 0;
  count_ = 0;
}
