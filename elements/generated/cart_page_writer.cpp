// The cart page and the interactions page, template by template.
#include "elements/generated/cart_page_writer.h"

#include <new>

#include "browser/host/view_environment.h"
#include "elements/generated/drug_interaction_search.h"
#include "elements/log/cart.h"
#include "index/tables/index_table.h"
#include "storage/container/palm_database.h"

namespace {

constexpr uint32_t kPageStart = 5262;
constexpr uint32_t kPairGap = 5263;
constexpr uint32_t kNoInteractions = 5264;
constexpr uint32_t kPageButtons = 5447;
constexpr uint32_t kPageEnd = 5448;
constexpr uint32_t kItemCount = 5449;
constexpr uint32_t kEmptyCart = 5450;
constexpr uint32_t kComputeText = 5451;
constexpr uint32_t kComputeButton = 5452;
constexpr uint32_t kCartItem = 5453;
constexpr uint32_t kDeleteAllText = 5454;
constexpr uint32_t kDeleteAllButton = 5455;
constexpr uint32_t kDeleteTip = 5456;
constexpr uint32_t kPairCount = 5457;
constexpr uint32_t kListStart = 5458;
constexpr uint32_t kPairLink = 5459;
constexpr uint32_t kListEnd = 5460;
constexpr uint32_t kPairHead = 5461;
constexpr int32_t kRemoveIcon = 235;
constexpr int32_t kInteractionIcon = 236;

const char kCartFile[] = "CorvellineAutogenCart.qvg";
const char kInteractionFile[] = "CorvellineAutogenInteract.qvg";

// The title's UTF-16 big-endian bytes for the header, in a block the
// caller frees; null for an empty title or when memory runs out.
uint8_t* TitleBytes(const SharedWideString& title, uint32_t* length) {
  *length = 0;
  if (title.length == 0 || title.length > 0x7FFF) return nullptr;
  uint8_t* bytes = new (std::nothrow) uint8_t[title.length * 2];
  if (bytes == nullptr) return nullptr;
  for (uint32_t i = 0; i < title.length; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(title.Chars()[i] >> 8);
    bytes[2 * i + 1] = static_cast<uint8_t>(title.Chars()[i]);
  }
  *length = title.length * 2;
  return bytes;
}

const WCHAR* Chars(const SharedWideString& text) { return text.length == 0 ? u"" : text.Chars(); }

// A non-negative number's decimal digits as text; the units written.
uint32_t DecimalUnits(uint32_t value, WCHAR* out) {
  WCHAR reversed[10];
  uint32_t n = 0;
  do {
    reversed[n++] = static_cast<WCHAR>(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (uint32_t i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
  return n;
}

// Bytes handed out of a few large blocks and freed together: a page's
// encoded labels, several hundred of them, cost a handful of allocations
// instead of one each among the page's own records.
class ByteArena {
 public:
  ByteArena() = default;
  ~ByteArena() {
    while (blocks_ != nullptr) {
      Block* next = blocks_->next;
      delete[] reinterpret_cast<uint8_t*>(blocks_);
      blocks_ = next;
    }
  }
  ByteArena(const ByteArena&) = delete;
  ByteArena& operator=(const ByteArena&) = delete;

  // Room for n bytes (n at most kMaxTake); null when memory runs out.
  uint8_t* Take(uint32_t n) {
    if (n > left_) {
      const uint32_t size = n > kBlockBytes ? n : kBlockBytes;
      uint8_t* block = new (std::nothrow) uint8_t[sizeof(Block) + size];
      if (block == nullptr) return nullptr;
      blocks_ = new (block) Block{blocks_};
      free_ = block + sizeof(Block);
      left_ = size;
    }
    uint8_t* out = free_;
    free_ += n;
    left_ -= n;
    return out;
  }

  static constexpr uint32_t kMaxTake = 0x3FFFFFFFu;

 private:
  struct Block {
    Block* next;
  };
  static constexpr uint32_t kBlockBytes = 32768;
  Block* blocks_ = nullptr;
  uint8_t* free_ = nullptr;
  uint32_t left_ = 0;
};

// UTF-16 units kept from one label to the next: a label is decoded and
// escaped here and then encoded into the page's bytes, with no allocation
// of its own.
class UnitBuffer {
 public:
  UnitBuffer() = default;
  ~UnitBuffer() { delete[] units_; }
  UnitBuffer(const UnitBuffer&) = delete;
  UnitBuffer& operator=(const UnitBuffer&) = delete;

  // Room for n units (never a null block, even for none); null when memory
  // runs out.
  WCHAR* Room(uint64_t n) {
    if (n > size_ || units_ == nullptr) {
      if (n > kMaxUnits) return nullptr;
      const uint64_t size = n > kFirstUnits ? n : kFirstUnits;
      delete[] units_;
      units_ = new (std::nothrow) WCHAR[size];
      size_ = units_ == nullptr ? 0 : size;
    }
    return units_;
  }

 private:
  static constexpr uint64_t kFirstUnits = 1024;
  static constexpr uint64_t kMaxUnits = 0x0FFFFFFFu;
  WCHAR* units_ = nullptr;
  uint64_t size_ = 0;
};

// The labels of one index, each read once a page and kept encoded in the
// page's code page, followed by the slack a fill may read past them: a
// page names the cart's few drugs and their classes again and again, and
// many pairs share an interaction text, so each use is a copy of bytes.
// Labels are markup-escaped unless the index holds markup already (the
// texts). Indexes larger than the cache read a label each time it is
// named, into the same memory.
class LabelCache {
 public:
  LabelCache(IndexTable* table, bool escape, const GeneratedPageWriter& writer)
      : table_(table), escape_(escape), asciiIsItself_(table->LabelAsciiIsItself()), writer_(writer) {
    const uint32_t total = table->GetTotalEntries();
    if (total != 0 && total <= kMaxCachedEntries) {
      labels_ = new (std::nothrow) Label[total]();
      if (labels_ != nullptr) size_ = total;
    }
  }
  ~LabelCache() { delete[] labels_; }
  LabelCache(const LabelCache&) = delete;
  LabelCache& operator=(const LabelCache&) = delete;

  // A label's bytes, valid while the cache lives, followed by
  // kEncodedSlack readable bytes.
  struct Label {
    const uint8_t* bytes;  // null until read
    uint32_t length;
  };

  // The label's bytes, kept in the cache; an entry the cache cannot hold is
  // read again each time (into the cache's memory all the same). *ok
  // becomes false when the label cannot be read.
  Label Get(const IndexEntryRef& ref, bool* ok) {
    const int32_t n = table_->GetEntryNumber(ref);
    if (n < 0 || static_cast<uint32_t>(n) >= size_) return Load(ref, nullptr, ok);
    const Label& label = labels_[n];
    if (label.bytes == nullptr) return Load(ref, &labels_[n], ok);
    return label;
  }

 private:
  // The first use of a label, and a label the cache cannot hold, out of
  // line: the buffers they use would otherwise make every use save and
  // restore registers for them. `kept` is the label's place in the cache.
  [[gnu::noinline]] Label Load(const IndexEntryRef& ref, Label* kept, bool* ok) {
    static const uint8_t kNone[kEncodedSlack] = {};
    const WCHAR* units = nullptr;
    uint32_t count = 0;
    uint8_t* bytes = nullptr;
    const uint8_t* raw = nullptr;
    uint32_t length = 0;
    if (!table_->GetLabelBytes(ref, &raw, &length)) {
      *ok = false;
      return Label{kNone, 0};
    }
    Label label{nullptr, 0};
    if (asciiIsItself_ && IsPlainAscii(raw, length)) {
      // Most labels: taken as they stand, with nothing to decode or escape.
      const uint64_t room = writer_.EncodedRoom(length) + kEncodedSlack;
      if (room <= ByteArena::kMaxTake) bytes = arena_.Take(static_cast<uint32_t>(room));
      if (bytes != nullptr) label = Label{bytes, writer_.EncodeAsciiInto(raw, length, bytes)};
    } else if (Read(raw, length, &units, &count)) {
      const uint64_t room = writer_.EncodedRoom(count) + kEncodedSlack;
      if (room <= ByteArena::kMaxTake) bytes = arena_.Take(static_cast<uint32_t>(room));
      if (bytes != nullptr) label = Label{bytes, writer_.EncodeInto(units, count, bytes)};
    }
    if (bytes == nullptr) {
      *ok = false;
      return Label{kNone, 0};
    }
    if (kept != nullptr) *kept = label;
    return label;
  }

  // Bytes below 0x80 only, and, where the cache escapes, none that markup
  // escapes.
  bool IsPlainAscii(const uint8_t* bytes, uint32_t length) const {
    uint8_t high = 0;
    for (uint32_t i = 0; i < length; ++i) high |= bytes[i];
    if ((high & 0x80) != 0) return false;
    if (!escape_) return true;
    bool special = false;
    for (uint32_t i = 0; i < length; ++i) special |= bytes[i] == '&' || bytes[i] == '<' || bytes[i] == '>';
    return !special;
  }

  // The label's bytes decoded, and escaped when the cache escapes, in one
  // of the cache's buffers (valid until the next read).
  bool Read(const uint8_t* raw, uint32_t length, const WCHAR** units, uint32_t* count) {
    WCHAR* decoded = decoded_.Room(length);
    if (decoded == nullptr || !table_->DecodeLabelBytes(raw, length, decoded, count)) return false;
    *units = decoded;
    if (!escape_) return true;
    // Most labels hold nothing to escape.
    bool plain = true;
    for (uint32_t i = 0; i < *count && plain; ++i) {
      plain = decoded[i] != u'&' && decoded[i] != u'<' && decoded[i] != u'>';
    }
    if (plain) return true;
    WCHAR* escaped = escaped_.Room(static_cast<uint64_t>(*count) * kMarkupEscapeGrowth);
    if (escaped == nullptr) return false;
    *count = EscapeMarkupUnits(decoded, *count, escaped);
    *units = escaped;
    return true;
  }

  static constexpr uint32_t kMaxCachedEntries = 8192;
  IndexTable* table_;
  bool escape_;
  bool asciiIsItself_;
  const GeneratedPageWriter& writer_;
  ByteArena arena_;
  UnitBuffer decoded_;
  UnitBuffer escaped_;
  Label* labels_ = nullptr;
  uint32_t size_ = 0;
};

}  // namespace

CartPageWriter::CartPageWriter(ViewEnvironment* environment) : environment_(environment), writer_(environment) {}

bool CartPageWriter::OpenPage(const char* fileName, const SharedWideString& title) {
  // The page lives in memory; the path names it in the data folder.
  SharedWideString path;
  if (environment_ == nullptr || !environment_->GetDataFolder(&path)) path.Clear();
  WCHAR name[40];
  uint32_t n = 0;
  if (path.length == 0 || path.Chars()[path.length - 1] != u'\\') name[n++] = u'\\';
  for (const char* c = fileName; *c != '\0' && n + 1 < 40; ++c) name[n++] = static_cast<WCHAR>(*c);
  name[n] = 0;
  // The terminating zero goes into the text too: the path is handed on as
  // a terminated string.
  SharedWideString file;
  if (!file.FromChars(name, n + 1) || !path.Append(file)) return false;
  const uint32_t titleBytes = title.length <= 0x7FFF ? title.length * 2 : 0;
  return !writer_.Open(path.Chars(), titleBytes, kGeneratedUtf16);
}

int32_t CartPageWriter::FinishPage(uint32_t pageType, const SharedWideString& title) {
  uint32_t length = 0;
  uint8_t* bytes = TitleBytes(title, &length);
  if (title.length != 0 && bytes == nullptr) {
    writer_.Finish(pageType, kGeneratedUtf16, -1, nullptr, 0);
    delete writer_.Close();
    return 1;
  }
  const bool failed = writer_.Finish(pageType, kGeneratedUtf16, -1, bytes, length);
  delete[] bytes;
  return failed ? 1 : 0;
}

int32_t CartPageWriter::WriteCartPage(Cart* cart, const SharedWideString& title) {
  if (cart == nullptr || !OpenPage(kCartFile, title)) return 1;
  GeneratedPageWriter& w = writer_;
  SharedWideString name, scriptTitle, text;
  if (!EscapeScriptString(cart->Name(), false, &name) || !EscapeScriptString(title, true, &scriptTitle)) {
    delete w.Close();
    return 1;
  }
  w.WriteString(kPageStart);
  const PlaceholderValue count = PlaceholderValue::Number(static_cast<int32_t>(cart->Count()));
  w.FillString(kItemCount, &count, 1);
  if (cart->Count() != 0) {
    // The button texts come from the string table like the templates.
    SharedWideString compute, deleteAll;
    w.LoadText(kComputeText, &compute);
    w.LoadText(kDeleteAllText, &deleteAll);
    const PlaceholderValue submit[] = {PlaceholderValue::Text(name), PlaceholderValue::Text(scriptTitle),
                                       PlaceholderValue::Text(compute)};
    w.FillString(kComputeButton, submit, 3);
    for (uint32_t i = 0; i < cart->Count() && !w.Failed(); ++i) {
      if (!EscapeMarkupText(cart->TextAt(i), &text)) break;
      const PlaceholderValue item[] = {PlaceholderValue::Text(name), PlaceholderValue::Number(static_cast<int32_t>(i)),
                                       PlaceholderValue::Number(kRemoveIcon), PlaceholderValue::Text(text)};
      w.FillString(kCartItem, item, 4);
    }
    const PlaceholderValue reset[] = {PlaceholderValue::Text(name), PlaceholderValue::Text(deleteAll)};
    w.FillString(kDeleteAllButton, reset, 2);
    const PlaceholderValue icon = PlaceholderValue::Number(kRemoveIcon);
    w.FillString(kDeleteTip, &icon, 1);
  } else {
    w.WriteString(kEmptyCart);
  }
  w.WriteString(kPageButtons);
  w.WriteString(kPageEnd);
  return FinishPage(kCartPageType, title);
}

int32_t CartPageWriter::WriteInteractionPage(InteractionSearch* search, const SharedWideString& title) {
  DrugInteractionSearch* found = static_cast<DrugInteractionSearch*>(search);
  if (found == nullptr || !OpenPage(kInteractionFile, title)) return 1;
  GeneratedPageWriter& w = writer_;
  bool ok = true;
  w.WriteString(kPageStart);
  const uint32_t pairs = found->FoundCount();
  if (pairs != 0) {
    const PlaceholderValue count = PlaceholderValue::Number(static_cast<int32_t>(pairs));
    w.FillString(kPairCount, &count, 1);
    w.WriteString(kListStart);
    // What is written once a pair is encoded once a page: the templates'
    // pieces, the gap, and each label the first time it is named.
    SharedWideString linkText, headText, gapText;
    w.LoadText(kPairLink, &linkText);
    w.LoadText(kPairHead, &headText);
    w.LoadText(kPairGap, &gapText);
    PageTemplate linkParsed, headParsed;
    linkParsed.Parse(Chars(linkText), linkText.length);
    headParsed.Parse(Chars(headText), headText.length);
    EncodedTemplate link, head;
    EncodedText gap, iconText;
    WCHAR iconDigits[10];  // the same icon for every pair
    const uint32_t iconLength = DecimalUnits(kInteractionIcon, iconDigits);
    ok = w.EncodeTemplate(linkParsed, &link) && w.EncodeTemplate(headParsed, &head) &&
         w.Encode(Chars(gapText), gapText.length, &gap) && w.Encode(iconDigits, iconLength, &iconText);
    SharedWideString listEndText;
    w.LoadText(kListEnd, &listEndText);
    EncodedText listEnd;
    ok = ok && w.Encode(Chars(listEndText), listEndText.length, &listEnd);
    const PlaceholderValue icon = PlaceholderValue::Encoded(iconText);
    LabelCache drugs(found->DrugIndex(), true, w);
    LabelCache classes(found->ClassIndex(), true, w);
    LabelCache texts(found->TextIndex(), false, w);
    // Each pair's labels, looked up once for its link and its section, and
    // where its section starts. The list's links have fields of fixed size,
    // so every section's start is known before the first link is written:
    // a link's field is written with its target at once, and the page has
    // no fix-ups to keep and patch.
    struct PairLabels {
      LabelCache::Label firstDrug, secondDrug, firstClass, secondClass, text;
      int32_t section;  // bytes from the first section's start to this pair's
    };
    PairLabels* labels = ok ? new (std::nothrow) PairLabels[pairs] : nullptr;
    ok = labels != nullptr;
    uint64_t listBytes = 0;
    uint64_t sectionBytes = 0;
    for (uint32_t i = 0; i < pairs && ok; ++i) {
      const FoundInteraction& item = found->FoundAt(i);
      PairLabels& pair = labels[i];
      pair.firstDrug = drugs.Get(item.firstDrug, &ok);
      pair.secondDrug = drugs.Get(item.secondDrug, &ok);
      pair.firstClass = classes.Get(item.firstClass, &ok);
      pair.secondClass = classes.Get(item.secondClass, &ok);
      pair.text = texts.Get(item.text, &ok);  // the book's own markup, as it stands
      listBytes += link.bytes.Length() + pair.firstDrug.length + pair.secondDrug.length;
      pair.section = sectionBytes > static_cast<uint64_t>(kMaxLinkTarget) ? kMaxLinkTarget + 1
                                                                           : static_cast<int32_t>(sectionBytes);
      sectionBytes += static_cast<uint64_t>(head.bytes.Length()) + iconText.Length() + pair.firstDrug.length +
                      pair.firstClass.length + pair.secondDrug.length + pair.secondClass.length + pair.text.length +
                      gap.Length();
    }
    const uint64_t firstSection = static_cast<uint64_t>(w.Position()) + listBytes + listEnd.Length();
    for (uint32_t i = 0; i < pairs && ok && !w.Failed(); ++i) {
      const PairLabels& pair = labels[i];
      const uint64_t target = firstSection + static_cast<uint32_t>(pair.section);
      const PlaceholderValue values[] = {
          PlaceholderValue::Target(target > static_cast<uint64_t>(kMaxLinkTarget) ? kMaxLinkTarget + 1
                                                                                  : static_cast<int32_t>(target)),
          PlaceholderValue::Padded(pair.firstDrug.bytes, pair.firstDrug.length),
          PlaceholderValue::Padded(pair.secondDrug.bytes, pair.secondDrug.length)};
      w.FillTemplate(link, values, 3);
    }
    w.WriteText(listEnd.Bytes(), listEnd.Length());
    for (uint32_t i = 0; i < pairs && ok && !w.Failed(); ++i) {
      const PairLabels& pair = labels[i];
      // Where the pair's link leads: a section that starts elsewhere would
      // make every link after it wrong, so the page fails instead.
      if (static_cast<uint64_t>(w.Position()) != firstSection + static_cast<uint32_t>(pair.section)) {
        ok = false;
        break;
      }
      const PlaceholderValue values[] = {icon,
                                         PlaceholderValue::Padded(pair.firstDrug.bytes, pair.firstDrug.length),
                                         PlaceholderValue::Padded(pair.firstClass.bytes, pair.firstClass.length),
                                         PlaceholderValue::Padded(pair.secondDrug.bytes, pair.secondDrug.length),
                                         PlaceholderValue::Padded(pair.secondClass.bytes, pair.secondClass.length)};
      w.FillTemplate(head, values, 5);
      w.WriteText(pair.text.bytes, pair.text.length);
      w.WriteText(gap.Bytes(), gap.Length());
    }
    delete[] labels;
  } else {
    w.WriteString(kNoInteractions);
  }
  if (!ok) {
    delete w.Close();
    return 1;
  }
  w.WriteString(kPageButtons);
  w.WriteString(kPageEnd);
  return FinishPage(kInteractionPageType, title);
}

InteractionPageWriter* GeneratedCartPageMaker::CreatePageWriter() {
  return new (std::nothrow) CartPageWriter(environment_);
}

InteractionSearch* GeneratedCartPageMaker::CreateInteractionSearch() {
  DrugInteractionSearch* search = new (std::nothrow) DrugInteractionSearch();
  if (search != nullptr && !search->IsReady()) {
    delete search;
    return nullptr;
  }
  return search;
}

void InstallGeneratedCartPages() {
  static GeneratedCartPageMaker maker;
  InstallCartPageMaker(&maker);
}
