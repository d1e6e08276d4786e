// TipPopup::BuildEntryText: a dictionary entry's text ranges read from the
// dictionary's document through the markup parser and appended to the tip
// as runs: bold and italic follow the B and I tags, block tags and BR
// become line breaks, white space one space; a run is appended whenever the
// style changes, at the end of a range and every 257 characters. A range
// outside the document appends nothing.
#include <new>

#include "elements/popups/tip_popup.h"
#include "browser/host/view_environment.h"
#include "browser/view/document_view.h"
#include "foundation/language/string_ids.h"
#include "index/tables/index_entry_reader.h"
#include "layout/markup/keyword_tag_properties.h"
#include "layout/markup/markup_parser.h"
#include "layout/styles/link_action.h"
#include "storage/documents/document.h"
#include "storage/sources/document_source.h"

namespace {

constexpr uint32_t kTextTag = 8;       // ranges shown without "More"
constexpr uint32_t kRangesTag = 6;     // ranges followed by "More"
constexpr uint32_t kPositionTag = 1;   // the entry's position
constexpr uint32_t kItalicTag = 16;
constexpr uint32_t kBoldTag = 18;
constexpr uint32_t kLineBreakTag = 32;
// The document's one text section.
constexpr uint32_t kTextSection = 0;
// A parser that delivers nothing for this many calls in a row is stuck.
constexpr uint32_t kMaxIdleCalls = 1u << 16;

// Collects the text of the ranges and appends it in runs.
class EntryRuns {
 public:
  explicit EntryRuns(RichTextBox* box) : box_(box) {}

  bool AtLineStart() const { return atLineStart_; }
  // False once the box refused a run.
  bool Add(const WCHAR* chars, uint32_t n) {
    for (uint32_t i = 0; i < n && !refused_; ++i) {
      if (!buffer_.AppendChars(chars + i, 1)) return false;
      atLineStart_ = chars[i] == u'\n';
      if (buffer_.length >= TipPopup::kMaxRunLength) Flush();
    }
    return !refused_;
  }
  bool Add(const SharedWideString& text) { return Add(text.Chars(), text.length); }
  void Break() {
    if (!atLineStart_) Add(u"\n", 1);
  }
  void Space() {
    if (!atLineStart_) Add(u" ", 1);
  }
  void SetStyle(uint32_t style) {
    if (style == style_) return;
    Flush();
    style_ = style;
  }
  void Flush() {
    if (buffer_.length == 0 || refused_) return;
    refused_ = box_->AppendRun(buffer_, style_, nullptr);
    appended_ = appended_ || !refused_;
    buffer_.Clear();
  }
  bool Refused() const { return refused_; }
  bool Appended() const { return appended_; }

 private:
  RichTextBox* box_;
  SharedWideString buffer_;
  uint32_t style_ = 0;
  bool atLineStart_ = true;
  bool refused_ = false;
  bool appended_ = false;
};

// Reads one range [start, start + length) of the document into the runs.
void ReadRange(MarkupParser* parser, bool first, uint32_t start, uint32_t length, int32_t* bold, int32_t* italic,
               EntryRuns* runs) {
  const uint64_t end = uint64_t{start} + length;
  // The first range starts the parser inside a body; later ones move it on,
  // so that the elements open at the end of one range (a B crossing into
  // the next) still close in the next.
  if (first) {
    if (!parser->Restart(start, false)) return;
  } else {
    parser->Seek(start);
  }
  uint32_t idle = 0;
  while (!runs->Refused()) {
    const int32_t kind = parser->Next();
    if (kind == kElementEnd) break;
    if (parser->GetPosition() > end) break;
    if (kind == kElementAgain) {
      if (++idle > kMaxIdleCalls) break;
      continue;
    }
    idle = 0;
    if (kind == kElementText || kind == kElementBreak) {
      runs->Add(parser->GetText());
    } else if (kind == kElementSpace) {
      runs->Space();
    } else if (kind == kElementTag) {
      bool closing = false, selfContained = false;
      const uint32_t tag = parser->GetTag(&closing, &selfContained);
      if (tag == kBoldTag || tag == kItalicTag) {
        int32_t* level = tag == kBoldTag ? bold : italic;
        *level += closing ? -1 : 1;
        if (*level < 0) *level = 0;
        runs->SetStyle((*bold > 0 ? RichTextBox::kBold : 0u) | (*italic > 0 ? RichTextBox::kItalic : 0u));
      } else if (tag == kLineBreakTag || IsBlockOrListClass(tag)) {
        runs->Break();
      }
    }
  }
  runs->Flush();
}

RefPtr<LinkAction> OpenAtPosition(const SharedWideString& location, int32_t position) {
  RefPtr<LinkAction> link;
  link.Adopt(new (std::nothrow) LinkAction());
  if (link.Get() == nullptr) return link;
  link->kind = TipPopup::kOpenAtPosition;
  link->target = location;
  link->number = position;
  return link;
}

}  // namespace

bool TipPopup::BuildEntryText(TipPopup* popup, DocumentSource* provider, const SharedWideString& location,
                              const IndexEntryRef& entry, IndexEntryReader* reader) {
  if (popup == nullptr || provider == nullptr || reader == nullptr || reader->Attach(entry) != 0) return false;
  uint32_t span = 0, perItem = 0;
  const bool textOnly = reader->SeekTag(kTextTag, &span, &perItem) == 0 && span != 0;
  if (!textOnly) {
    reader->Rewind();
    if (reader->SeekTag(kRangesTag, &span, &perItem) != 0 || span == 0) return false;
  }
  // The values: pairs of a start and a length in the dictionary's text.
  Document* document = provider->GetDocument();
  if (document == nullptr) return false;
  MarkupParser* parser = new (std::nothrow) MarkupParser();
  if (parser == nullptr) return false;
  parser->AttachSource(document, kTextSection);
  const uint32_t textLength = document->GetTextLength();
  EntryRuns runs(&popup->Box());
  int32_t bold = 0, italic = 0;
  bool first = true;
  while (!runs.Refused()) {
    uint32_t pair[2] = {0, 0};
    if (reader->ReadValues(pair, 2, true) != 0) break;
    // A range outside the dictionary's text appends nothing.
    if (pair[0] >= textLength || pair[1] > textLength - pair[0]) continue;
    ReadRange(parser, first, pair[0], pair[1], &bold, &italic, &runs);
    first = false;
  }
  if (!runs.Refused()) {
    runs.Break();
    runs.Flush();
  }
  delete parser;
  // The entry's position: the "More" link and the title's link lead there.
  int32_t position = -1;
  uint32_t value = 0;
  reader->Rewind();
  if (reader->SeekTag(kPositionTag, &span, &perItem) == 0 && span != 0 && reader->ReadValues(&value, 1, false) == 0) {
    position = static_cast<int32_t>(value & 0x7FFFFFFF);
  }
  if (!textOnly && position >= 0) {
    // The spaces are kept with "More": a box filled to its capacity drops
    // plain runs, and without them the link would run into the last word.
    popup->Box().AppendRun(u"  ", RichTextBox::kKeep, nullptr);
    SharedWideString more;
    ViewEnvironment* environment = popup->Environment();
    if (environment != nullptr) environment->LoadString(&more, kStringMore);
    RefPtr<LinkAction> link = OpenAtPosition(location, position);
    if (link.Get() != nullptr) popup->Box().AppendRun(more, kMoreStyle, link.Get());
  }
  AppendSourceTitle(popup, document, location, position >= 0 ? position : 0);
  return runs.Appended();
}
