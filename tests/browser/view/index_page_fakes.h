// Recording fakes of the index page elements: each keeps what the view gave
// it (tables, query result and record source held by a reference of its
// own, released when it dies) and the maker counts the elements alive, so a
// test sees that every element not kept was destroyed and every reference
// given back.
#pragma once

#include <string>
#include <vector>

#include "browser/pages/index_page_elements.h"
#include "browser/view/document_view.h"
#include "layout/elements/command_event.h"
#include "index/query/index_query_result.h"
#include "index/records/record_source.h"
#include "index/tables/index_table.h"

namespace indexpages {

// A zero-length shared string gives an empty string without calling Chars(). Otherwise exactly
// `length` characters are copied.
inline std::u16string Text(const SharedWideString& text) {
  return text.length == 0 ? std::u16string() : std::u16string(text.Chars(), text.length);
}

// What every fake element needs of the tree and the page.
template <typename Base>
class FakeElement : public Base {
 public:
  // Each element counts itself into the maker's `alive` on construction and out on destruction.
  // The counter must outlive every element, which is why the fixtures reset the view before their
  // maker goes.
  explicit FakeElement(int* alive) : alive_(alive) { ++*alive_; }
  ~FakeElement() override { --*alive_; }
  // The tree calls below are answered with fixed values: no source index, state loads and saves
  // that succeed without reading or writing, no hit, layer 0.
  int32_t GetSourceIndex() override { return -1; }
  bool LoadState(const MediaPoint&, ByteStream*) override { return true; }
  bool SaveState(MediaPoint*, ByteStream*) override { return true; }
  bool HitTest(Point) override { return false; }
  // The remaining area is left as it was. Only the rectangle and the number of calls are recorded,
  // which the word-list layout test checks.
  void Arrange(Rect* remaining, const Rect& rect) override {
    (void)remaining;
    arranged = rect;
    ++arranges;
  }
  int32_t GetLayer() override { return 0; }
  // The keys the view passed on, in order.
  bool HandleCommand(const CommandEvent& event) override {
    commands.push_back(event.command);
    return true;
  }
  // Stays -2 until a subclass's SetAnchorPosition stores a position.
  int32_t anchor = -2;
  std::vector<int32_t> commands;
  Rect arranged{};  // the last rectangle laid out in
  int arranges = 0;

 private:
  int* alive_;
};

class FakeIndexWidget : public FakeElement<IndexWidget> {
 public:
  using FakeElement::FakeElement;
  // Gives back the reference SetRecordSource took on the query result.
  ~FakeIndexWidget() override {
    if (result != nullptr) result->Release();
  }
  void SetIndexTable(IndexTable* t) override { table.Assign(t); }
  void SetTables(IndexTable* t, IndexTable* key, uint32_t word) override {
    table.Assign(t);
    keyTable.Assign(key);
    // The entry word is kept as signed so that -1 can mean never set. StateOf reads it only when a
    // key table is held.
    entryWord = static_cast<int32_t>(word);
  }
  // Records the tables through SetTables first, then the entry selected.
  void SetTablesAndSelect(IndexTable* t, IndexTable* key, uint32_t word, int32_t entry) override {
    SetTables(t, key, word);
    selected = entry;
  }
  void SetRecordSource(IndexQueryResult* r, const SharedWideString* entryTemplate,
                       const SharedWideString& q) override {
    // The new result is referenced before the old one is released, so passing the same result
    // again never frees it between the two steps.
    if (r != nullptr) r->AddRef();
    if (result != nullptr) result->Release();
    result = r;
    // A null template leaves the earlier one in place. The query text is always replaced, and an
    // empty one becomes an empty string.
    if (entryTemplate != nullptr) this->entryTemplate = Text(*entryTemplate);
    sourceQuery = Text(q);
  }
  void SetRecordSetName(const SharedWideString& name) override { recordSetName = Text(name); }
  void SetQueryText(const SharedWideString& text) override { queryText = Text(text); }
  void SetModes(bool ideo, uint32_t f) override {
    ideogram = ideo;
    flags = f;
  }
  void SetBullet(int32_t code, int32_t flag) override {
    bulletCode = code;
    bulletFlag = flag;
  }
  void SetEntryTemplate(const SharedWideString& text) override { entryTemplate = Text(text); }
  void SetKeyTemplate(const SharedWideString& text) override { keyTemplate = Text(text); }
  void SetAnchorPosition(int32_t position) override { anchor = position; }
  // Input is marked enabled on every call. The argument only sets `composition`.
  void EnableInput(bool c) override {
    inputEnabled = true;
    composition = c;
  }

  IndexTablePtr table;
  IndexTablePtr keyTable;
  // -1 marks an entry word or selection the view never set.
  int32_t entryWord = -1;
  int32_t selected = -1;
  IndexQueryResult* result = nullptr;  // counted
  std::u16string sourceQuery, recordSetName, queryText, entryTemplate, keyTemplate;
  bool ideogram = false;
  uint32_t flags = 0;
  int32_t bulletCode = -1;
  int32_t bulletFlag = -1;
  bool inputEnabled = false;
  bool composition = false;
};

class FakeVocabularyList : public FakeElement<VocabularyListElement> {
 public:
  // The maker passes 4 for word lists and 5 for the search history. The tests tell the two apart
  // by GetKind.
  FakeVocabularyList(int* alive, int32_t kind) : FakeElement(alive), kind_(kind) {}
  ~FakeVocabularyList() override {
    if (source != nullptr) source->Release();
  }
  int32_t GetKind() override { return kind_; }
  // Same reference order as the index widget. `start` keeps only the ordinal of the position given
  // with the source.
  void SetRecordSource(RecordSource* s, const RecordPosition& position) override {
    if (s != nullptr) s->AddRef();
    if (source != nullptr) source->Release();
    source = s;
    start = position.GetOrdinal();
  }
  void SetCaptionById(int32_t id) override { caption = id; }
  void SetLinkRequest(const ViewLinkRequest&) override { ++linkRequests; }
  // Ignores the request and the source. It returns the row the maker seeded,
  // RecordPosition::kPastEnd unless a test set wordListKnownRow.
  RecordPosition FillRowFromRecords(const ViewLinkRequest&, RecordSource*) override {
    return RecordPosition::Of(knownRow);
  }
  // A negative knownRow means the word is not in the list, reported as -1. A test sets knownRow to
  // make a word count as found.
  int32_t FindWord(const ViewLinkRequest& request) override {
    lastUrl = Text(request.url);
    return knownRow >= 0 ? knownRow : -1;
  }
  // Counts each fill. It returns row 0 when no row is known, which is why an add refreshes from
  // row 0.
  int32_t FillRow(const ViewLinkRequest& request) override {
    lastUrl = Text(request.url);
    lastWord = Text(request.target);
    ++filled;
    return knownRow >= 0 ? knownRow : 0;
  }
  void RefreshRows(int32_t first, int32_t) override { refreshed = first; }
  bool IsEmpty() override { return empty; }
  void GetTitle(SharedWideString* title) override { *title = SharedWideString(u"Word list"); }

  RecordSource* source = nullptr;  // counted
  int32_t start = 0;
  // -7 until the view sets a caption, so a test can see that SetCaptionById was called, for
  // example with -1, 5114 or 5115.
  int32_t caption = -7;
  int linkRequests = 0;
  int filled = 0;
  int32_t refreshed = -1;
  std::u16string lastUrl;  // the link back to the word's dictionary, as last given
  std::u16string lastWord;  // the headword of the row last filled
  int32_t knownRow = RecordPosition::kPastEnd;  // where FillRowFromRecords finds the word
  bool empty = true;

 private:
  int32_t kind_;
};

class FakeImageView : public FakeElement<ImageViewElement> {
 public:
  FakeImageView(int* alive, bool refuses) : FakeElement(alive), refuses_(refuses) {}
  // Records whether an image came. It returns the flag the maker was given when it made this
  // element, set from imageRefused.
  bool SetImage(InlineImage* image) override {
    hadImage = image != nullptr;
    return refuses_;
  }
  void SetBackground(Color c) override { background = c; }
  void SetAnchorPosition(int32_t position) override { anchor = position; }
  bool hadImage = false;
  Color background;

 private:
  bool refuses_;
};

class FakeMediaPlayer : public FakeElement<MediaPlayerElement> {
 public:
  FakeMediaPlayer(int* alive, bool available) : FakeElement(alive), available_(available) {}
  bool IsAvailable() override { return available_; }
  void SetSource(const SharedWideString& address) override { source = Text(address); }
  void SetAnchorPosition(int32_t position) override { anchor = position; }
  // Always clears the text and reports false.
  bool SendCommand(SharedWideString* text) override {
    *text = SharedWideString();
    return false;
  }
  std::u16string source;

 private:
  bool available_;
};

// The maker installs itself while it lives and removes itself when it dies, so a test's maker is
// the one the view uses. Copies are deleted because a copy would uninstall the original on its
// destruction.
class FakeIndexPageMaker final : public IndexPageElementMaker {
 public:
  FakeIndexPageMaker() { InstallIndexPageElementMaker(this); }
  ~FakeIndexPageMaker() { InstallIndexPageElementMaker(nullptr); }
  FakeIndexPageMaker(const FakeIndexPageMaker&) = delete;
  FakeIndexPageMaker& operator=(const FakeIndexPageMaker&) = delete;

  // Every Make returns null under refuseAll. Otherwise it returns a new element owned by the
  // caller, and last* remembers it for the test without owning it. A last* pointer is left
  // dangling once its element is destroyed.
  IndexWidget* MakeIndexWidget(DocumentView*, ViewApplication*, DrawingSurface*) override {
    if (refuseAll) return nullptr;
    lastWidget = new FakeIndexWidget(&alive);
    return lastWidget;
  }
  VocabularyListElement* MakeWordList(DocumentView*, ViewApplication*, DrawingSurface*) override {
    if (refuseAll) return nullptr;
    lastList = new FakeVocabularyList(&alive, 4);
    // Only word lists take the seeded known row; the search history keeps the default.
    lastList->knownRow = wordListKnownRow;
    return lastList;
  }
  VocabularyListElement* MakeSearchHistory(DocumentView*, ViewApplication*, DrawingSurface*) override {
    if (refuseAll) return nullptr;
    lastList = new FakeVocabularyList(&alive, 5);
    return lastList;
  }
  ImageViewElement* MakeImageView(DrawingSurface*, ViewApplication*) override {
    if (refuseAll) return nullptr;
    lastImage = new FakeImageView(&alive, imageRefused);
    return lastImage;
  }
  MediaPlayerElement* MakeMediaPlayer(DrawingSurface*, DocumentView*) override {
    if (refuseAll) return nullptr;
    lastPlayer = new FakeMediaPlayer(&alive, playerAvailable);
    return lastPlayer;
  }
  // The history is referenced before it is handed out, so the caller holds a reference of its own.
  // The maker's pointer is borrowed, not counted.
  RecordSource* OpenLookupHistory(DocumentView*) override {
    if (history == nullptr) return nullptr;
    history->AddRef();
    return history;
  }

  int alive = 0;
  bool refuseAll = false;
  bool imageRefused = false;
  bool playerAvailable = true;
  int32_t wordListKnownRow = RecordPosition::kPastEnd;
  RecordSource* history = nullptr;  // not owned
  FakeIndexWidget* lastWidget = nullptr;
  FakeVocabularyList* lastList = nullptr;
  FakeImageView* lastImage = nullptr;
  FakeMediaPlayer* lastPlayer = nullptr;
};

}  // namespace indexpages
