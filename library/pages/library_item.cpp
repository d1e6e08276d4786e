// The library's rows: texts, comparison and icon (see library_item.h).
#include "library/pages/library_item.h"

#include <cstring>

#include "browser/loader/book_entry.h"
#include "foundation/language/string_ids.h"
#include "foundation/system/window_utilities.h"
#include "library/pages/relative_date.h"
#include "platform/text/name_stand_ins.h"

int32_t ListItem::Compare(const ListItem& other, int32_t key, bool ascending) const {
  EncodedString mine;
  EncodedString theirs;
  GetText(&mine, key);
  other.GetText(&theirs, key);
  mine.SelectAll();
  theirs.SelectAll();
  const int32_t result = mine.Compare(theirs, false, false);
  return ascending ? result : -result;
}

namespace {

// Walks a stored title as it is shown: "&amp;" reads as "&".
class ShownText {
 public:
  explicit ShownText(const SharedWideString& text) : chars_(text.Chars()), length_(text.length) {}
  bool AtEnd() const { return index_ >= length_; }
  WCHAR Next() {
    const WCHAR unit = chars_[index_++];
    if (unit == u'&' && IsAmpEntity()) index_ += 4;
    return unit;
  }

 private:
  bool IsAmpEntity() const {
    return index_ + 4 <= length_ && chars_[index_] == u'a' && chars_[index_ + 1] == u'm' &&
           chars_[index_ + 2] == u'p' && chars_[index_ + 3] == u';';
  }
  const WCHAR* chars_;
  uint32_t length_;
  uint32_t index_ = 0;
};

// A unit as the list shows it (a file name's stand-ins and case marks read
// as the characters they stand for), with ASCII letters folded.
WCHAR FoldAscii(WCHAR unit) {
  unit = static_cast<WCHAR>(devicefs::ShownCharacter(unit));
  return unit >= u'A' && unit <= u'Z' ? static_cast<WCHAR>(unit + 32) : unit;
}

// Whether any of the four UTF-16 units packed in `units` is an '&' (a
// unit made zero by the exclusive or, found without a branch per unit).
bool HoldsAmpersand(uint64_t units) {
  constexpr uint64_t kAmpersands = 0x0026002600260026ull;
  constexpr uint64_t kOnes = 0x0001000100010001ull;
  constexpr uint64_t kHighBits = 0x8000800080008000ull;
  const uint64_t t = units ^ kAmpersands;
  return ((t - kOnes) & ~t & kHighBits) != 0;
}

// The whole shown texts compared unit by unit ("&amp;" read as "&"): what
// the quick look at their first difference below cannot settle.
[[gnu::noinline]] int32_t CompareShownWhole(const SharedWideString& a, const SharedWideString& b) {
  ShownText left(a);
  ShownText right(b);
  while (!left.AtEnd() && !right.AtEnd()) {
    const WCHAR x = FoldAscii(left.Next());
    const WCHAR y = FoldAscii(right.Next());
    if (x != y) return x < y ? -1 : 1;
  }
  if (left.AtEnd() && right.AtEnd()) return 0;
  return left.AtEnd() ? -1 : 1;
}

// Shown texts compared with ASCII letters folded, as the list's text
// comparison does.
int32_t CompareShown(const SharedWideString& a, const SharedWideString& b) {
  // Up to the first '&' or difference the texts read as they are stored
  // (a library sorts thousands of titles this way).
  const WCHAR* x = a.Chars();
  const WCHAR* y = b.Chars();
  const uint32_t common = a.length < b.length ? a.length : b.length;
  uint32_t same = 0;
  // Four units at a time while they are the same and none is an '&'.
  while (same + 4 <= common) {
    uint64_t p;
    uint64_t q;
    std::memcpy(&p, x + same, sizeof p);
    std::memcpy(&q, y + same, sizeof q);
    if (p != q || HoldsAmpersand(p)) break;
    same += 4;
  }
  while (same < common && x[same] == y[same] && x[same] != u'&') ++same;
  if (same == common) {
    // One text begins the other, with no '&' in the part they share: the
    // longer shows at least one character more.
    if (a.length == b.length) return 0;
    return a.length < b.length ? -1 : 1;
  }
  WCHAR p = x[same];
  WCHAR q = y[same];
  if (p != u'&' && q != u'&') {
    // An ASCII unit shows as itself.
    if (p < 0x80 && q < 0x80) {
      p = p >= u'A' && p <= u'Z' ? static_cast<WCHAR>(p + 32) : p;
      q = q >= u'A' && q <= u'Z' ? static_cast<WCHAR>(q + 32) : q;
    } else {
      p = FoldAscii(p);
      q = FoldAscii(q);
    }
    if (p != q) return p < q ? -1 : 1;
  }
  return CompareShownWhole(a, b);
}

void AppendShown(const SharedWideString& text, EncodedString* out) {
  // Without an '&' or a surrogate every unit goes as it is: in one piece
  // (a library fills thousands of rows).
  bool plain = true;
  for (uint32_t i = 0; i < text.length && plain; ++i) {
    const WCHAR unit = text.Chars()[i];
    plain = unit != u'&' && (unit < 0xD800 || unit > 0xDFFF);
  }
  if (plain) {
    out->AppendBytes(text.Chars(), text.length * 2, 65002);
    return;
  }
  ShownText walk(text);
  while (!walk.AtEnd()) out->AppendUnit(walk.Next());
}

int32_t CompareNumbers(uint32_t a, uint32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

void LibraryItem::GetText(EncodedString* out, int32_t key) const {
  out->Clear();
  out->MarkUtf16();
  if (entry_ == nullptr) return;
  switch (key) {
    case kLibraryKeyTitle:
      AppendShown(entry_->Title(), out);
      break;
    case kLibraryKeySize:
      out->FormatByteSize(entry_->FileSize());
      break;
    case kLibraryKeyAuthor:
      AppendShown(entry_->Author(), out);
      break;
    case kLibraryKeyAdded:
      if (entry_->AddedTime() != 0) FormatUnixDate(entry_->AddedTime(), out);
      break;
    case kLibraryKeyLastRead:
      if (entry_->LastReadTime() != 0) FormatRelativeDate(entry_->LastReadTime(), out);
      break;
    default:
      break;
  }
}

void LibraryItem::PrepareSortKey(int32_t key) {
  sortKeyFor_ = -1;
  if (entry_ == nullptr || (key != kLibraryKeyTitle && key != kLibraryKeyAuthor)) return;
  ShownText walk(key == kLibraryKeyTitle ? entry_->Title() : entry_->Author());
  for (uint64_t& word : sortKey_) {
    word = 0;
    for (uint32_t k = 0; k < 4; ++k) {
      WCHAR unit = walk.AtEnd() ? 0 : walk.Next();
      // An ASCII unit shows as itself.
      unit = unit >= 0x80 ? FoldAscii(unit) : unit >= u'A' && unit <= u'Z' ? static_cast<WCHAR>(unit + 32) : unit;
      word = (word << 16) | unit;
    }
  }
  sortKeyFor_ = key;
}

int32_t LibraryItem::Compare(const ListItem& other, int32_t key, bool ascending) const {
  const auto& item = static_cast<const LibraryItem&>(other);
  const BookEntry* theirs = item.entry_;
  if (theirs == nullptr || entry_ == nullptr) return 0;
  // The packed units settle every pair that differs in them: a text that
  // ends there reads as 0, below any unit the other shows. Equal keys
  // leave the whole texts to decide.
  if (sortKeyFor_ == key && item.sortKeyFor_ == key) {
    for (uint32_t w = 0; w < kSortKeyWords; ++w) {
      if (sortKey_[w] == item.sortKey_[w]) continue;
      const int32_t result = sortKey_[w] < item.sortKey_[w] ? -1 : 1;
      return ascending ? result : -result;
    }
  }
  int32_t result = 0;
  switch (key) {
    case kLibraryKeyTitle:
      result = CompareShown(entry_->Title(), theirs->Title());
      return ascending ? result : -result;
    case kLibraryKeyAuthor:
      result = CompareShown(entry_->Author(), theirs->Author());
      return ascending ? result : -result;
    case kLibraryKeySize:
      return CompareNumbers(entry_->FileSize(), theirs->FileSize());
    case kLibraryKeyAdded:
      return CompareNumbers(entry_->AddedTime(), theirs->AddedTime());
    case kLibraryKeyLastRead:
      return CompareNumbers(entry_->LastReadTime(), theirs->LastReadTime());
    case kLibraryKeyRating:
      return CompareNumbers(entry_->Rating(), theirs->Rating());
    default:
      return 0;
  }
}

void LibraryItem::UpdateIcon() {
  if (entry_ == nullptr) return;
  const int32_t kind = entry_->Kind();
  int32_t icon = kIconBook;
  if (kind >= 256 && kind <= 511) icon = kIconNews;
  if (kind == kBookKindHtml) icon = kIconHtml;
  if (kind == kBookKindText) icon = kIconText;
  if (kind == 3) icon = kIconPalmDoc;
  if (entry_->LastReadTime() == 0 && (icon == kIconBook || icon == kIconNews)) icon += 2;
  if (!entry_->Openable()) icon = kIconFailedBook;
  icon_ = icon;
}

uint32_t CategoryOfKind(int32_t kind) {
  if (kind == 4) return 8;
  if (kind >= 1 && kind <= 255) return 1;
  if (kind >= 256 && kind <= 511) return 2;
  if (kind >= 512 && kind <= 767) return 4;
  return 0;
}

uint32_t FileTypeOfKind(int32_t kind) {
  switch (kind) {
    case 3:
      return 4;
    case kBookKindText:
      return 2;
    case kBookKindHtml:
      return 1;
    default:
      return 8;
  }
}

const WCHAR* CategoryName(uint32_t type, bool plural) {
  switch (type) {
    case 2:
      return u"eNews";
    case 4:
      return plural ? u"eDocs" : u"eDoc";
    case 8:
      return u"eAudio";
    default:
      return plural ? u"eBooks" : u"eBook";
  }
}

uint32_t FileTypeNameId(uint32_t type) {
  switch (type) {
    case 1:
      return kStringHtmlFile;
    case 2:
      return kStringTextFile;
    case 4:
      return kStringPalmDocFile;
    default:
      return kStringCorvellineFile;
  }
}
