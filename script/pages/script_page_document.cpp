// The page document and its source (see script_page_document.h).
#include "script/pages/script_page_document.h"

#include "layout/guide/book_guide.h"
#include "layout/markup/markup_parser.h"
#include "platform/memory/allocator.h"
#include "script/pages/page_template.h"
#include "script/pages/page_title.h"
#include "script/pages/script_page_host.h"
#include "script/pages/script_page_search.h"

namespace {

// Document property kind of a book's named links.
constexpr int32_t kLinkPropertyKind = 0;
// Property kind answered by the book (its named targets).
constexpr int32_t kBookPropertyKind = 7;
// The page's own lists: its guide entries and its title.
constexpr int32_t kGuideKind = 2;
constexpr int32_t kTitleKind = 3;
// The kind whose count is unknown to the page (as to any document).
constexpr int32_t kUncountedKind = 4;
constexpr uint32_t kUnknownLength = 0xFFFFFFFFu;
// The longest named script of the book that a page hands out.
constexpr uint32_t kMaxBookScriptCharacters = 1u << 20;

}  // namespace

// ---- The document

ScriptPageDocument::~ScriptPageDocument() { Close(); }

void ScriptPageDocument::Close() {
  // A page whose run ended here writes nothing more: what it wrote is the
  // whole page for whoever still holds it (a search).
  if (host_ != nullptr) finished_ = 1;
  delete host_;
  host_ = nullptr;
}

bool ScriptPageDocument::Resume() {
  bool ended = true;
  host_->RunStep(&ended);
  // Only the new pieces add to the length: a page that pauses after each
  // line would else count all it wrote so far at every step.
  const uint32_t had = pieces_.Count();
  bool ok = host_->TakeOutput(&pieces_);
  for (uint32_t i = had; i < pieces_.Count(); ++i) produced_ += pieces_.At(i)->length;
  if (ended) {
    delete host_;
    host_ = nullptr;
    finished_ = 1;
  }
  return ok;
}

bool ScriptPageDocument::Attach(ScriptPageHost* host, Document* book, bool finished) {
  book_ = book;
  host_ = host;
  bool ok = true;
  if (host_ != nullptr) {
    if (host_->FramesetName().length > 0 && book_ != nullptr) {
      DocumentProperty link;
      const SharedWideString& name = host_->FramesetName();
      if (book_->FindProperty(name.Chars(), name.length, kLinkPropertyKind, &link, 0)) {
        framesetPosition_ = link.position;
      }
    }
    ok = host_->TakeOutput(&pieces_);
    for (uint32_t i = 0; i < pieces_.Count(); ++i) produced_ += pieces_.At(i)->length;
    if (finished) {
      delete host_;
      host_ = nullptr;
    }
  }
  finished_ = finished || host_ == nullptr ? 1 : 0;
  return ok;
}

bool ScriptPageDocument::ReadBlock(uint32_t position, TextBlock* block, uint32_t section,
                                   bool raw) {
  if (section != 0) {
    // The book's own blocks: their ids are the book's, never 0.
    return book_ != nullptr && book_->ReadBlock(position, block, section, raw);
  }
  // The reader waits here for text the script has yet to write.
  if (position >= produced_ && host_ != nullptr) host_->BeginWait();
  while (position >= produced_ && host_ != nullptr) {
    const uint32_t before = produced_;
    if (!Resume()) return false;
    if (produced_ == before && host_ != nullptr && !host_->Running()) break;
  }
  if (position >= produced_) return false;
  // The piece that holds the position; the search goes on from the last
  // block when the position lies at or after its start.
  uint32_t index = 0;
  uint32_t start = 0;
  if (position >= lastBlockStart_ && lastPiece_ < pieces_.Count()) {
    index = lastPiece_;
    start = lastBlockStart_;
  }
  while (index < pieces_.Count() && position >= start + pieces_.At(index)->length) {
    start += pieces_.At(index)->length;
    ++index;
  }
  if (index >= pieces_.Count()) return false;
  const SharedWideString& piece = *pieces_.At(index);
  lastPiece_ = index;
  lastBlockStart_ = start;
  *block = TextBlock();
  block->start = start;
  block->scanStart = start;
  block->data = piece.Chars();
  block->length = piece.length;
  // Positions of the page are plain sums of characters, so the block
  // covers as many positions as the piece has characters.
  block->sourceLength = piece.length;
  block->raw = raw ? 1 : 0;
  block->blockId = 0;  // the pieces stay with the document
  return true;
}

void ScriptPageDocument::ReleaseBlock(uint16_t blockId) {
  if (blockId != 0 && book_ != nullptr) book_->ReleaseBlock(blockId);
}

uint32_t ScriptPageDocument::AdvancePosition(uint32_t position, uint32_t count,
                                             uint32_t section) {
  if (section != 0 && book_ != nullptr) return book_->AdvancePosition(position, count, section);
  return position + count;
}

uint32_t ScriptPageDocument::PositionDistance(uint32_t from, uint32_t to, uint32_t section) {
  if (section != 0 && book_ != nullptr) return book_->PositionDistance(from, to, section);
  return to - from;
}

uint32_t ScriptPageDocument::GetTextLength() {
  return host_ != nullptr ? kUnknownLength : produced_;
}

uint32_t ScriptPageDocument::GetLanguage() {
  return book_ != nullptr ? book_->GetLanguage() : 0;
}

bool ScriptPageDocument::FindProperty(const WCHAR* name, uint32_t length, int32_t kind,
                                      DocumentProperty* out, int32_t context) {
  if (kind == kBookPropertyKind && book_ != nullptr) {
    if (!book_->FindProperty(name, length, kind, out, context)) return false;
    // The book gives where a named script lies in its own text, which is
    // not the page's: the page hands out the script's text itself, so that
    // nobody reads it from the page's positions.
    if (out->text.IsEmpty() && out->value.IsEmpty() && out->position >= 0 && out->length >= out->position &&
        !ReadDocumentText(book_, 0, static_cast<uint32_t>(out->position), static_cast<uint32_t>(out->length),
                          kMaxBookScriptCharacters, &out->text)) {
      out->text.Clear();
      out->position = -1;  // read as no script
    }
    return true;
  }
  return Document::FindProperty(name, length, kind, out, context);
}

int32_t ScriptPageDocument::GetGuideState() {
  if (guideState_ < 0) {
    bool markup = false;
    ParseGuideFragment(this, &markup);
    guideState_ = markup ? 2 : 1;
  }
  return guideState_;
}

void ScriptPageDocument::EnsureGuide() {
  if (guideBuilt_ != 0) return;
  guideBuilt_ = 1;
  BuildGuideList(this, &guide_, nullptr, nullptr, true);
  ReadPageTitle(this, &title_);
}

bool ScriptPageDocument::HasPropertyList(int32_t kind) { return kind == kGuideKind || kind == kTitleKind; }

uint32_t ScriptPageDocument::GetPropertyCount(int32_t kind) {
  switch (kind) {
    case kGuideKind:
      EnsureGuide();
      return guide_.Count();
    case kTitleKind: return 1;
    case kUncountedKind: return 0xFFFFFFFFu;
    default: return 0;
  }
}

bool ScriptPageDocument::GetProperty(int32_t kind, uint32_t n, DocumentProperty* out) {
  if (out == nullptr || (kind != kGuideKind && kind != kTitleKind)) return false;
  EnsureGuide();
  if (kind == kGuideKind) {
    if (n >= guide_.Count()) return false;
    *out = guide_[n];
    return true;
  }
  if (n != 0 || title_.IsEmpty()) return false;
  *out = DocumentProperty();
  out->kind = kTitleKind;
  static const WCHAR kTitle[] = {'T', 'i', 't', 'l', 'e'};
  out->name.FromChars(kTitle, 5);
  out->value = title_;
  return true;
}

uint32_t ScriptPageDocument::GetBookType() {
  return book_ != nullptr ? book_->GetBookType() : Document::GetBookType();
}

const uint8_t* ScriptPageDocument::GetExtraHeaderData(uint32_t* length) {
  if (book_ != nullptr) return book_->GetExtraHeaderData(length);
  *length = 0;
  return nullptr;
}

int32_t ScriptPageDocument::LookupIndexEntry(uint32_t, EntryListIterator* entries, bool* changed,
                                             uint32_t previous, uint32_t* range) {
  if (book_ == nullptr || framesetPosition_ < 0) return -1;
  return book_->LookupIndexEntry(static_cast<uint32_t>(framesetPosition_), entries, changed,
                                 previous, range);
}

// ---- The source

ScriptPageProvider::ScriptPageProvider(ScriptPageDocument* page, DocumentSource* book,
                                       ScriptPageLayoutMaker* layouts)
    : page_(page), book_(book), layouts_(layouts) {}

ScriptPageProvider::~ScriptPageProvider() {
  // The script's run ends with its source, whose book and window it uses; a
  // searcher may hold the page a little longer.
  if (page_ != nullptr) {
    page_->Close();
    page_->Release();
  }
}

bool ScriptPageProvider::HasEmbeddedStreams() {
  return book_.Get() != nullptr && book_->HasEmbeddedStreams();
}

void ScriptPageProvider::OpenStreamByName(DocumentStreamPtr* out, const WCHAR* name,
                                          uint32_t length) {
  if (book_.Get() != nullptr) book_->OpenStreamByName(out, name, length);
}

void ScriptPageProvider::OpenStreamByIndex(DocumentStreamPtr* out, int32_t index) {
  if (book_.Get() != nullptr) book_->OpenStreamByIndex(out, index);
}

bool ScriptPageProvider::CreateParser(ElementStream** parser, LayoutContext** layout,
                                      uint32_t argument) {
  *parser = nullptr;
  if (layout != nullptr) *layout = nullptr;
  // Without a layout maker (a page read outside the program) a plain
  // markup parser.
  ElementStream* markup = layouts_ != nullptr ? layouts_->CreateReader() : DeviceNew<MarkupParser>();
  if (markup == nullptr) return false;
  markup->AttachSource(page_, argument);
  if (layout != nullptr) {
    *layout = layouts_ != nullptr ? layouts_->CreateLayout(markup, page_) : nullptr;
    if (*layout == nullptr) {
      delete markup;
      return false;
    }
  }
  *parser = markup;
  return true;
}

void ScriptPageProvider::DestroyParser(ElementStream* parser, LayoutContext* layout) {
  if (layout != nullptr && layouts_ != nullptr) layouts_->DestroyLayout(layout);
  delete parser;
}

TextSearcher* ScriptPageProvider::CreateTextSearch() {
  return page_ != nullptr ? DeviceNew<ScriptPageTextSearcher>(page_) : nullptr;
}

DocumentStream* ScriptPageProvider::OpenSpecialTable(int32_t kind, uint32_t argument) {
  return book_.Get() != nullptr ? book_->OpenSpecialTable(kind, argument) : nullptr;
}

DocumentStream* ScriptPageProvider::OpenTableAtRecord(uint32_t record) {
  return book_.Get() != nullptr ? book_->OpenTableAtRecord(record) : nullptr;
}

DocumentStream* ScriptPageProvider::OpenNamedTable(const WCHAR* name, uint32_t length,
                                                   uint32_t argument) {
  return book_.Get() != nullptr ? book_->OpenNamedTable(name, length, argument) : nullptr;
}

const uint8_t* ScriptPageProvider::GetBookExtraHeaderData(uint32_t* length) {
  if (book_.Get() == nullptr) {
    *length = 0;
    return nullptr;
  }
  return book_->GetExtraHeaderData(length);
}
