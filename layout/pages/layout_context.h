// LayoutContext: the pager of one shown document. It holds the document's
// element stream, knows where pages begin, keeps what it learned about page
// starts in a small cache of page frames (the first page's frame beside
// them), lays out at most two pages at a time, answers page numbers (exact
// for the first page, carried along for pages reached by stepping,
// estimated for the rest) and moves forwards and backwards by lines and by
// pages, to a page number or to a text position.
//
// Pages are filled column by column, line by line (layout/lines/); the
// items come from the tag-to-layout builder, reached through
// LayoutItemBuilder so that the pager does not depend on how markup
// becomes items.
#pragma once

#include <cstdint>

#include "foundation/geometry/rect.h"
#include "foundation/system/random_generator.h"
#include "layout/lines/line_layout.h"
#include "layout/markup/element_stream.h"
#include "layout/pages/page_frame.h"
#include "layout/position/page_state_chunk.h"
#include "layout/render/page_renderer.h"
#include "layout/tables/table_flow.h"
#include "layout/widetables/wide_tables.h"

class BookParameterFile;
class DisplayManager;
class SharedWideString;
class Document;
class LogHostStore;
class DrawingSurface;
class FormControlServices;
class InlineObject;
class LayoutContext;
struct DefaultStyle;
struct ElementStyle;

// The pair a page is built in: the frame being filled and its item store.
struct FlowPair {
  PageFrame* frame = nullptr;
  LayoutItemStore* store = nullptr;
  bool applyStyle = false;  // the builder asks for the frame's style to be applied
};

class LayoutItemBuilder {
 public:
  virtual ~LayoutItemBuilder() = default;
  // Turns the element stream's current element, which began at `position`,
  // into items at the end of the pair's store; false ends the flow.
  virtual bool ReadLayoutItems(LayoutContext* context, FlowPair* pair, uint32_t position) = 0;
  // The same open elements, stream state and style flag as ReadLayoutItems
  // leaves, for a reading that drops the items (a replay towards a saved
  // state): a builder may leave out what only the items need. By default
  // the items are made too.
  virtual bool SkimLayoutItems(LayoutContext* context, FlowPair* pair, uint32_t position) {
    return ReadLayoutItems(context, pair, position);
  }
  // The open elements of the first page, whose BODY the stream has just
  // opened: its record (and its style, for a builder that keeps them).
  virtual bool OpenFirstPage(ElementStream* stream, PageFrame* frame) { return frame->records.Push(*stream); }
  // True for a builder that leaves the store's end position at the
  // stream's position after every element it reads, so the pager need not
  // ask the stream again.
  bool setsEndPosition = false;
  // True for a builder whose SkimLayoutItems changes nothing for text,
  // spaces and breaks, so that a skimming reader need not call it for them.
  bool skimsOnlyTags = false;
};

// Told of the pager's page changes (the reading text control redraws).
class RedrawSink {
 public:
  virtual ~RedrawSink() = default;
  virtual void Started() {}
  virtual void PageChanged() {}
  virtual void PageShown(bool /*shownBefore*/) {}
  virtual void PageHiding() {}
};

// Chooses the font a document starts in from the reader's default font and
// the document's encoding information (a book's extra header data; null
// and 0 for a document without any).
class BaseFontSelector {
 public:
  virtual uint8_t SelectBaseFont(uint8_t font, const uint8_t* encoding, uint32_t length) = 0;

 protected:
  ~BaseFontSelector() = default;
};

// What every document starts with, from the reader's settings: the base
// font size and font, the default alignment and the text style whose
// colours are the defaults.
struct BaseStyleRecord {
  int32_t fontSize = 12;  // pixels
  uint8_t font = 1;
  int32_t alignment = 0;
  TextStyle text;
  BaseFontSelector* fontSelector = nullptr;  // null: the font as given
};

// Steps of StepPage.
enum PageStep : int32_t {
  kStepLineBack3 = -3,
  kStepPageBack = -2,
  kStepLineBack = -1,
  kStepLine = 1,
  kStepPage = 2,
  kStepLine3 = 3,
};

class LayoutContext {
 public:
  static constexpr uint32_t kMaxCachedFrames = 8;
  static constexpr uint32_t kMaxColumns = 4;
  // Page starts of the walk from the first page kept at most (beside the
  // cache) to lay pages out from.
  static constexpr uint32_t kMaxWalkMarks = 256;

  LayoutContext();
  virtual ~LayoutContext();
  LayoutContext(const LayoutContext&) = delete;
  LayoutContext& operator=(const LayoutContext&) = delete;

  // ---- Set-up.
  void AttachParser(ElementStream* stream, Document* document, LayoutItemBuilder* builder);
  void Detach();
  void SetSurface(DrawingSurface* surface) { font_.surface = surface; }
  // The base font size (pixels, kept at least 1), the default font and the
  // style and paragraph format a document starts with; the style's
  // language becomes the document's (it decides hyphenation).
  //
  // The context keeps the record's size, font (through its font selector,
  // with the document's encoding information), colours and alignment; the
  // style it stores has no size step, face or colours of its own, so that
  // it carries only what the document itself sets.
  void SetBaseStyle(const BaseStyleRecord& record);
  void SetBaseStyle(int32_t fontSize, uint8_t fontId, const TextStyle& style);
  // Binds the book's side file (null: none). A side file written for
  // another version of the document (its stamp differs from the
  // document's own, as stored or byte-swapped) loses its saved positions
  // and bookmarks and takes the document's stamp.
  void AttachAnnotations(BookParameterFile* store);
  BookParameterFile* Annotations() const { return annotations_; }
  // Binds the offline form log (null: none) that the document's LOGHOST
  // tags are collected into; while log hosts are collected, its entries
  // are deleted first.
  void SetFormStore(LogHostStore* log);
  LogHostStore* FormStore() const { return formLog_; }
  // The forms whose controls order a page's link areas (null: none).
  void SetFormControls(FormControlServices* forms) { formControls_ = forms; }
  // Whether the reading now lays out a page to be shown (paging, a jump):
  // its form controls are then the forms' own. Every other reading (the
  // walk that learns where pages start, probes for a page back, a replay
  // to a page's start) only measures them, so that it changes no form.
  bool BuildsShownPage() const { return buildsShownPage_; }
  // Whether the LOGHOST tags that follow the opening BODY are still
  // collected (on by default).
  void SetCollectLogHosts(bool collect) { collectLogHosts_ = collect; }
  // The document's own stamp; -1 for a document without one (the document
  // view answers its document's).
  virtual int32_t GetDocumentStamp() { return -1; }
  // Whether HR draws a rule; a context that shows books whose rules are to
  // be dropped answers false.
  virtual bool ShowsRules() { return true; }
  // The stamp Start chose: the document's own, or a random one for a
  // document without one.
  int32_t DocumentStamp() const { return documentStamp_; }
  // The pictures of the wide-table scroll marks that Start loads: the
  // table mark, the left mark and the right mark (null when one could not
  // be loaded; without all three no table scrolls).
  static constexpr uint32_t kScrollMarkCount = 3;
  InlineObject* ScrollMarkPicture(uint32_t i) const { return i < kScrollMarkCount ? scrollMarks_[i] : nullptr; }
  bool HasScrollMarkPictures() const;
  void SetLineSpacing(int32_t quarters) { lineSpacing_ = quarters; }
  void SetPageRect(const Rect& rect);
  void SetColumnCount(int32_t n);  // kept between 1 and 4
  void SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom, bool kept);
  void Relayout();
  bool Start();
  void SetRedrawSink(RedrawSink* sink) { sink_ = sink != nullptr ? sink : &noSink_; }

  // ---- Navigation; each answers true on success. The page shown is
  // hidden first; on success the sink hears PageChanged, on failure the
  // page is shown again.
  bool GoToPage(uint32_t n);
  // linkIndex: the current link of the page reached (kKeepLinkIndex: none
  // given, the page starts without one).
  static constexpr int32_t kKeepLinkIndex = 255;
  bool StepPage(uint32_t position, int32_t step, int32_t linkIndex = kKeepLinkIndex);
  bool StartPageAt(uint32_t position);
  bool GoToPosition(uint32_t position);
  // A jump to a position (the position bar, Find, a link, a bookmark): the
  // page of the walk from the first page that holds it, so that the page
  // shown is one paging shows too and carries its number. False when the
  // walk cannot be learned that far (the caller starts a page there).
  bool GoToWalkPageAt(uint32_t position);
  // GoToWalkPageAt, or where the walk is too far to learn while the reader
  // waits, a page at the position (`startThere`: starting at it, else at
  // the next place an element can begin) with an estimated number. Such a
  // page, and every page stepped to from it, awaits the walk: once the
  // walk has been learned past its start (MoveOntoLearnedWalk), the walk's
  // page holding that start is shown in its place with its number.
  bool JumpToPosition(uint32_t position, bool startThere);
  // The page shown awaits the walk and the walk has been learned past its
  // start: the walk's page holding that start is shown instead (a page
  // that starts where a page of the walk does, and is not cut short, just
  // takes its number). True when the page shown changed.
  bool MoveOntoLearnedWalk();
  // The page shown carries an estimated number until the walk reaches it.
  bool AwaitsWalk() const { return awaitsWalk_; }
  // The page shown, restored from a saved place, made a page of the walk:
  // a place saved in another layout (another text size, the screen turned)
  // starts where no page of this layout's walk does and carries the number
  // it had there. A page that starts where a page of the walk does keeps
  // its state (link, table offsets) and takes the walk's number; another is
  // left for the walk's page holding its start. False when the walk cannot
  // be learned that far (the page stays as restored).
  bool ShowRestoredPageOnWalk();
  // Whether the page shown, restored from a place saved with the number
  // `saved`, has that number on this layout's walk (the number of the walk
  // page holding its start): a place saved under this layout has, one saved
  // under another layout was numbered by another walk. True when the walk
  // cannot be learned that far (nothing tells them apart).
  bool RestoredNumberFitsWalk(int32_t saved);
  // The page shown, kept where it starts through a new page size (a bar
  // docked or the input panel raised changes the height only), numbered
  // on this layout's walk: the number of the walk page starting there, or
  // of the one holding its start. It carried the number the old layout's
  // walk gave it. False when the walk cannot be learned that far (the
  // number stays).
  bool NumberKeptPageOnWalk();
  // A signature of what decides where pages break: the page's size (the
  // screen's turn with it), columns, margins, base font and size, line
  // spacing. A place saved with another signature was a page of another
  // walk; one with this signature is a page of this one. Never 0 nor all
  // ones (which callers keep for "not known" and "another").
  uint32_t LayoutSignature() const;
  // Pages forwards until the current page reaches the range's start.
  bool AdvanceToPosition(uint32_t start, uint32_t end);
  // Moves on from the page `step` pages after the current one: to the
  // first page that starts at or after that page's first line whose top
  // lies at least `offset` below the page rectangle's top, or one page on
  // when no later line is that low.
  bool ScrollToLine(int32_t offset, int32_t step);

  // ---- Queries.
  uint32_t GetCurrentPosition();
  uint32_t GetPagePosition(int32_t step);
  int32_t GetCurrentPageNumber();
  int32_t GetPageCount();
  int32_t GetCurrentPageLength();
  uint32_t GetFirstPagePosition() const { return firstKnown_ ? first_.start : kNoPosition; }
  uint32_t GetDocumentLength() const;
  // The replay marks kept for saving page states (see below): how many,
  // and the bytes their states take.
  uint32_t ReplayMarkCount() const { return replayMarkCount_; }
  uint32_t ReplayMarkBytes() const { return replayStates_.Size() + kMaxReplayMarks * sizeof(ReplayMark); }
  // At most this many marks are kept (between 8 and kMaxReplayMarks): the
  // memory they may take. Marks beyond it are thinned at once.
  void SetReplayMarkLimit(uint32_t count);
  // Reads on from the last replay mark (or the first page) towards the
  // current page's start, at most `budget` bytes of text, and keeps marks
  // on the way, so that a save after a jump far into the book need not
  // read from the first page. A slice of idle time: true while the marks
  // still lie more than a mark's spacing behind the page.
  bool ReadReplayMarksAhead(uint32_t budget);
  // The marks lie more than a mark's spacing behind the current page.
  bool ReplayMarksLagBehind();
  // A save reads at most this many bytes of text from the last replay mark
  // before the page (or the first page) to give the page's exact state;
  // beyond it the page is saved by its position alone (see
  // saveReplayBudget_). Tests set a small one to reach that case with a
  // small book, the save benchmark a large one to time long replays.
  void SetSaveReplayBudget(uint32_t bytes) { saveReplayBudget_ = bytes; }
  // The budget keeps every save within twice the cost of a save at the
  // first page, with margin. bench_save_cost's saves after short jumps
  // (medians): 64, 128, 192 and 256 KB replayed from the first page cost
  // 0.69, 0.81, 0.98 and 1.08 ms against 0.52 ms at the first page, 1.3x,
  // 1.5x, 1.9x and 2.1x (a skimming replay reads about 2.3 ms a megabyte).
  // The small books of the exact-state tests (all under 100 KB) stay
  // within it, and so does nearly every page read on from a mark.
  static constexpr uint32_t kSaveReplayBudget = 128 * 1024;
  // Whether replays skim (the builder's SkimLayoutItems) or make every item
  // as the pager does; the same states either way. On by default; off only
  // to compare the two.
  void SetReplaySkims(bool on) { replaySkims_ = on; }
  // The page starts of the walk from the first page kept to lay out from.
  uint32_t WalkMarkCount() const { return walkMarkCount_; }
  // ---- The numbers of the walk's pages (page_index.cpp).
  // Walks on from the last page start learned, at most `pages` pages (a
  // slice of a longer walk). True while pages remain to be learned.
  bool LearnPagesAhead(uint32_t pages);
  // Learns the walk up to a position (the reader waits): false when it
  // cannot be walked there.
  bool LearnPagesUpTo(uint32_t position);
  // Learns the whole walk; true when its end was reached.
  bool LearnAllPages();
  // Every page's number is known: the walk reached the end of the text.
  bool PageNumbersKnown() const { return walkComplete_; }
  // Page starts learned so far.
  uint32_t LearnedPageCount() const { return walkStartCount_; }
  // The number of the page that starts at `start` in the walk from the
  // first page; -1 when no learned page starts there.
  int32_t WalkNumberOf(uint32_t start) const;
  // The number of the learned page that holds `position` (the last one
  // starting at or before it); -1 when the walk does not cover it.
  int32_t WalkPageHolding(uint32_t position) const;
  // The walk is learned past `position` (or to its end).
  bool WalkCovers(uint32_t position) const;
  // The bytes the walk's frames and starts take (the marks, the head).
  uint32_t WalkMemoryBytes() const;
  int32_t EstimateCharsPerPage() const;
  int32_t EstimatePageNumber(uint32_t position) const;
  uint32_t EstimatePagePosition(uint32_t n) const;
  bool CanStep(int32_t step);
  virtual bool SameUnit(uint32_t a, uint32_t b);
  const LayoutPosition& LastPage() const { return lastPage_; }

  // ---- Geometry.
  void GetContentRect(Rect* out) const { *out = inner_; }
  const Rect& PageRect() const { return pageRect_; }
  const Rect& Column(uint32_t i) const { return columns_[i < kMaxColumns ? i : 0]; }
  uint32_t ColumnCount() const { return columnCount_; }
  int32_t GetColumnGap(uint32_t count) const;
  int32_t FindColumn(const Point& point, Rect* out) const;

  // ---- Page buffers and memory.
  // The buffer of the current page when it holds a laid-out page (nothing
  // is built); null otherwise.
  LaidOutPage* ShownPage();
  // The laid-out current page (built when needed); null when it cannot be.
  LaidOutPage* GetCurrentPage();
  bool ReleaseMemory();
  void Invalidate(uint32_t mode);
  void ReleasePageBuffer(LaidOutPage* page);
  void DropOtherPageBuffers(uint32_t key);
  // Releases every buffer and resets every cached frame but the one at
  // key (and the current one when key is not cached: *currentReset 0).
  void KeepOnlyFrame(uint32_t key, int32_t* currentReset);
  // The buffer of the page at a position gets a state (0 never shown, 1
  // shown, 2 hidden); the old state, or -1 when no buffer shows it.
  int32_t SetPageState(uint32_t position, uint8_t state);
  // The page height that shows the whole current page at width w.
  void FitPageHeight(const Size& size, Size* out);

  // ---- Frames.
  PageFrame* FindFrame(uint32_t position, int32_t step, uint32_t* answer = nullptr);
  PageFrame* CurrentFrame() { return FindFrame(currentKey_, 0); }
  void SetCurrentFrame(const PageFrame* frame) { currentKey_ = frame->start; }
  bool AddFrame(PageFrame& frame);
  bool EnsureFrame(LayoutPosition* key, bool resync);
  uint32_t CachedFrameCount() const { return cacheCount_; }
  const PageFrame* CachedFrame(uint32_t i) const { return i < cacheCount_ ? cache_[i] : nullptr; }

  // ---- Page building.
  bool FindFirstPage();
  bool BuildPageAt(uint32_t position, bool probe);
  // Lays out the page after the current one ahead of time (both frames
  // known); false when it is not known or cannot be built.
  bool PrepareNextPage();
  bool BuildPage(LaidOutPage* page, PageFrame* next, bool* more, bool probe);
  bool FindPreviousLine(const PageFrame& frame, PageFrame** out, bool* crossed);
  // Counted tokens read on after the first page was found, for the
  // LOGHOST tags that follow it (each LOGHOST gives the small budget
  // again).
  static constexpr int32_t kFirstPageBudget = 100;
  static constexpr int32_t kLogHostBudget = 8;
  bool FindPreviousPage(const PageFrame& target, PageFrame** out);
  // Where a position falls on a laid-out page, in 1/256 of its columns'
  // height; false when the store is empty or the position is not on it.
  bool PageFraction(LayoutItemStore* store, uint32_t position, int32_t* out);
  LaidOutPage* PageBuffer(uint32_t i) { return &pages_[i & 1]; }
  LaidOutPage* FindPageBuffer(uint32_t start);

  // ---- Painting (layout/render/). The context's own renderer draws its
  // pages onto its surface; the wide tables of the shown page scroll
  // inside their viewports.
  PageRenderer& Renderer() { return renderer_; }
  // The wide tables of the shown page: their states are the current
  // frame's, the marks the pictures Start loaded, the room the page's
  // margins and columns.
  WideTables& Tables();
  // The display manager whose page image a paint may copy (null: none).
  void SetDisplayManager(DisplayManager* display) { display_ = display; }
  // The page at a position (kNoPosition: the current one); false when
  // there is none or painting stopped early.
  bool PaintPage(uint32_t flags, uint32_t position) { return renderer_.PaintPage(flags, position); }
  // Lays the current page out when needed, then copies the display
  // manager's image of it or paints it; on success the page is shown.
  bool PaintCurrentPage(uint32_t flags);
  bool NeedsRepaint(bool obscured);
  void RepaintObjects() { renderer_.RepaintObjects(); }
  // Lays the next page out ahead of time (no off-screen image is granted
  // in this system, so nothing is painted ahead).
  bool PrerenderNextPage();
  // The next paint draws the page instead of copying its image.
  void InvalidatePageImage();
  // After each paint of a page, inside its drawing pass: the focus frame
  // of the current link and the selection's highlight drawn again.
  void PaintFocusAndSelection(LaidOutPage* page);
  // Calls the visitor with each object placed on the current page, a
  // reference held during the call; stops when the context is destroyed,
  // the current page changes or loses its items during a call. Nothing
  // when the current page cannot be laid out.
  using PageObjectVisitor = void (*)(LayoutContext* context, InlineObject* object, void* argument);
  void ForEachPageObject(PageObjectVisitor visitor, void* argument);
  void ForEachObject(PageObjectVisitor visitor, void* argument) { ForEachPageObject(visitor, argument); }

  // ---- Wide tables of the shown page (layout/widetables/).
  // which: a table position, WideTables::kAllSelected (-1) or
  // kSelectedOrAll (-2). Live: scrolled on the screen at once. True when
  // an offset changed; `out` (may be null) the changed viewports.
  bool ScrollTables(Point delta, bool live, Rect* out, int64_t which);
  // The scrolled table under the point: its position, and whether it is
  // selected.
  bool FindTableAt(Point point, uint32_t* position);
  // Every table's next drag starts from its offsets in use.
  void ResetTableScroll();
  void ToggleTableSelection(int64_t position);
  // After a scroll the link areas and the highlight area are stale: both
  // are emptied (the areas are built again at the next paint).
  void ClearHighlight();

  // ---- Reading position and current link (layout/position/).
  // The stamp that ties a saved page state to this document, for a caller
  // that knows it better than GetDocumentStamp; Start then keeps it.
  void SetDocumentStamp(uint32_t stamp) {
    documentStamp_ = static_cast<int32_t>(stamp);
    stampSetByCaller_ = true;
  }
  // What the styles of restored open elements are derived from (not owned;
  // null: plain defaults).
  void SetStyleBase(const DefaultStyle* defaults, const ElementStyle* base) {
    styleDefaults_ = defaults;
    styleBase_ = base;
  }
  // The current page's state as an "EBVS" chunk, and its position record.
  // False when there is no current page or the stream ran out of memory.
  bool SaveState(LayoutPosition* out, ByteStream* stream);
  // The state of a place inside the current page, after its start (the
  // place read, which another layout's page began at): a chunk of the
  // stream's state there, and a position record of the place under the
  // page's number. No page of this layout begins there: the place comes
  // back as the walk page holding it. A place outside the page saves the
  // page (SaveState).
  bool SavePlaceState(uint32_t place, LayoutPosition* out, ByteStream* stream);
  // Shows the page of a saved state again: a cached page at the position,
  // else the chunk's state (a page that starts inside a table starts inside
  // it again), else a page laid out from the position record.
  bool RestoreState(const LayoutPosition& position, ByteStream* stream);
  // The current link: the index of a link area of the shown page, -1 none.
  int32_t GetPageFirstLink();
  int32_t GetCurrentLinkIndex() { return GetPageFirstLink(); }
  // Clamps n to the last area (once the areas are built; -1 stays), and
  // moves the focus frame from the old area to the new one on a painted
  // page; with reveal the areas' controls take and drop the focus.
  void SetCurrentLink(int32_t n, bool remember, bool reveal);
  void RestoreRememberedLink();

  // ---- Link areas of the shown page (layout/selection/): built once
  // after the page's first paint, in page order, kept until the page
  // buffer goes or ClearLinkAreas.
  // The shown page's areas, built when they can be; false without a
  // shown page.
  bool GetLinkAreas(ShapeAreaArray** out);
  // Builds the shown page's areas when not built; false without a painted
  // shown page or on lack of memory (the list then empty).
  bool BuildLinkAreas();
  // The first area (in list order) whose shape, grown by the tolerance,
  // holds the point: its index and the area (may be null); -1 for none.
  int32_t GetLinkAreaAt(Point point, int32_t tolerance, const ShapeArea** area = nullptr);
  const ShapeArea* LinkArea(int32_t n);
  // The area a form control owns; -1 for none.
  int32_t FindLinkAreaOfElement(const InlineObject* element);
  // Areas that carry an action, and the first after / last before n that
  // carries one (-1 none).
  int32_t CountLinks();
  int32_t NextLinkIndex(int32_t n);
  int32_t PreviousLinkIndex(int32_t n);
  // How many link areas the shown page has (0 until they are built).
  int32_t LinkAreaCount() const;
  void ClearLinkAreas();
  // Appends to the shown page's areas one whose action runs a script, or
  // shows a tip (the script display_tip("text",number)). False without a
  // shown page or on lack of memory.
  bool AddScriptArea(const Rect& rect, const char* script);
  bool AddTipArea(const Rect& rect, const SharedWideString& text, int32_t number);

  // ---- The selection of the shown page (layout/selection/). Without a
  // shown page each does nothing and answers false or empty.
  PageSelection* Selection();
  bool HasNoSelection();
  // The word under the point becomes the anchor or the focus; the
  // highlight is redrawn.
  bool SelectAt(Point point, bool anchor);
  // The caret becomes the anchor or the focus; with redraw the highlight
  // follows at once.
  void SetSelectionEnd(bool anchor, bool redraw);
  bool MoveCaret(int32_t direction);
  // Builds the selection's area; with redraw draws the change at once.
  bool RebuildHighlight(bool redraw);
  // Nothing selected, the highlight erased, the caret at the page start.
  void ClearSelectionHighlight();
  void FlashSelection();
  bool GetHighlightBounds(Rect* out);
  bool GetHighlightAnchorPoint(Point* out);
  void GetSelectionRange(uint32_t* start, uint32_t* end);
  // Limited to the first 50 words unless GetLookupKind() is 2.
  bool GetSelectedText(SharedWideString* out, uint16_t* language);
  bool GetSelectionTextByUnit(SharedWideString* out, uint32_t units);
  // The first words of the shown page.
  bool GetLookupWord(SharedWideString* out);
  // True at the first object inside the selection that takes the address
  // (null: any object with an address); `found`, when given, receives that
  // object's own address.
  bool OfferToSelectedObjects(const WCHAR* address, SharedWideString* found = nullptr);
  // The kind of look-up the document offers (2: a selection is copied
  // whole); the view's document answers, 0 by default.
  virtual int32_t GetLookupKind() { return 0; }

  ElementStream* Stream() const { return stream_; }
  const TextFont& Font() const { return font_; }
  const TextStyle& BaseStyle() const { return baseStyle_; }
  Color BaseTextColor() const { return baseTextColor_; }
  Color BaseBackground() const { return baseBackground_; }
  int32_t DefaultAlignment() const { return defaultAlignment_; }
  int32_t BaseFontSize() const { return font_.baseSize; }

 protected:
  // Prepares a frame at a position: the stream restarted there.
  virtual bool LayOutPageAt(LayoutPosition* key, PageFrame* frame, bool resync);

 private:
  class Feed;
  friend class Feed;

  // The index entry that holds a position (a dictionary entry, for
  // instance): where it starts and ends, whether its flag bit 0 marks it
  // as a unit of its own, and what tells it from another entry.
  struct UnitEntry {
    bool found = false;
    bool separate = false;  // flag bit 0: paging never crosses its ends
    uint32_t start = 0;
    uint32_t end = 0;
    bool changed = true;  // another entry than the one of `previous`
  };
  UnitEntry UnitEntryAt(uint32_t position, uint32_t previous = kNoPosition);
  // The lowest start of the page that ends at p: no unit boundary lies
  // between them.
  uint32_t PreviousPageLowerBound(uint32_t p);

  void ComputeColumns();
  bool NextToken(uint32_t* position);
  // The next element, past the stream's "again" answers.
  bool NextElement();
  // With skim, through the builder's SkimLayoutItems: the items may be
  // missing, the state after them is the same.
  bool ReadItems(FlowPair* pair, bool skim = false);
  bool SaveStreamState(PageFrame* frame);
  bool RestoreStreamState(PageFrame* frame);
  // Leaves the stream at the start, cleared, between builds.
  void ParkStream();
  uint32_t NextStamp() { return stamp_++; }
  LaidOutPage* PickPageBuffer();
  bool FlowPage(FlowPair* pair, FlowSpace* space, LayoutCursor* cursor, bool* more, bool probe);
  bool FlowBlock(FlowPair* pair, FlowSpace* space, LayoutCursor* cursor, bool atTop, bool probe);
  bool FinishPage(FlowPair* pair, LayoutCursor* cursor);
  bool PrepareFrameAt(uint32_t position, bool resync, PageFrame* frame);
  // The page before a target, laid out in `page` from `accepted`, becomes
  // a cached frame linked to the target both ways.
  bool AcceptPreviousPage(const PageFrame& target, LaidOutPage* page, PageFrame* accepted, PageFrame** out);
  // The page that ends exactly at the target's start and fills the screen,
  // starting at a line laid out from `from`.
  bool FillPageBefore(const PageFrame& target, LaidOutPage* page, const PageFrame* from, PageFrame** out);

  // ---- The walk from the first page (page_walk.cpp).
  // Pages walked at most to reach a page back or a page number from a
  // page of the walk; farther away a page back lays out from a start found
  // kBackStartPages pages back, and a page number is estimated.
  static constexpr uint32_t kMaxWalkPages = 128;
  static constexpr uint32_t kBackStartPages = 3;
  static constexpr uint32_t kMaxGoToWalkPages = 4096;
  // Estimated pages learned at most while the reader waits (for a page
  // back from, or a jump to, a page the walk has not reached yet).
  static constexpr uint32_t kMaxLearnPages = 4096;
  // Where a page starting at `start` must end: its unit's end (the next
  // anchor, or the end of a separate index entry); kNoPosition for none.
  uint32_t UnitEnd(uint32_t start);
  // The stream has reached the limit of the page being built.
  bool LimitReached() const;
  // Lays out the page of a frame that is no cached frame in `page`; `next`
  // becomes the frame after it, more false when the text ends there.
  bool BuildWalkPage(LaidOutPage* page, PageFrame* frame, PageFrame* next, bool* more);
  // The form controls a reading that was only measuring left in a page to
  // be shown (read ahead into a page start, or the page a walk found)
  // become the forms' own, or give way to the control the form has there.
  void TakeMeasuredControls(LayoutItemStore* store);
  // A copy of the page start to walk from towards p, not before low.
  bool WalkOrigin(uint32_t p, uint32_t low, PageFrame* out);
  void NoteWalkMark(const PageFrame& frame);
  void ForgetWalkMarks();
  // The marks and the page starts learned: the walk of another layout.
  void ForgetWalk();
  void ForgetPageIndex();
  bool AppendWalkStart(uint32_t start);
  bool SeedPageIndex();
  // A walked frame just laid out: its start is the next one of the list
  // when its number follows the last one's.
  void LearnWalkedPage(const PageFrame& frame);
  // The walk's last page was laid out: the list is complete.
  void LearnWalkEnd(const PageFrame& last);
  // The frame's number, taken from the walk once the walk has reached it:
  // the page it starts, or else the page holding its start.
  int32_t KnownPageNumber(PageFrame* frame);
  // Page n of the walk, cached; false when it is too far to walk.
  bool WalkToPage(uint32_t n, PageFrame** out);
  PageFrame* NewCacheSlot();
  PageFrame* CurrentFrameNoStamp();
  void RemeasureFrame(PageFrame* frame);
  bool MakeCurrent(PageFrame* frame);

  template <class Step>
  bool Navigate(Step step);
  bool GoToPageNow(uint32_t n);
  bool StepPageNow(uint32_t position, int32_t step);
  bool StartPageAtNow(uint32_t position);
  bool GoToPositionNow(uint32_t position);
  bool GoToWalkPageAtNow(uint32_t position);
  bool MoveOntoLearnedWalkNow();
  // Shows page n (1 and up) of the walk, learned that far already.
  bool ShowWalkPage(int32_t n);
  // A frame at a position, moved on to where an element can begin unless
  // that lies far beyond it.
  bool PrepareFrameNear(LayoutPosition* key, PageFrame* frame);
  // A replay from the first page towards a page start: the item's format,
  // style or colour carries on to the page (page_start_replay.cpp).
  void PassOverItem(const LayoutCursor& at, PageFrame* frame);
  void PassOverReadItems(PageFrame* frame);
  // Passes over the items read before `start` and keeps the rest, a run of
  // text that holds the start cut there; false when memory runs out.
  bool KeepItemsFrom(uint32_t start, PageFrame* frame);
  bool ScrollToLineNow(int32_t offset, int32_t step);

  RedrawSink noSink_;
  RedrawSink* sink_ = &noSink_;
  ElementStream* stream_ = nullptr;
  Document* document_ = nullptr;
  LayoutItemBuilder* builder_ = nullptr;
  BookParameterFile* annotations_ = nullptr;
  LogHostStore* formLog_ = nullptr;
  FormControlServices* formControls_ = nullptr;
  bool buildsShownPage_ = false;
  bool walkingPage_ = false;  // BuildWalkPage is laying out its page
  bool collectLogHosts_ = true;
  int32_t documentStamp_ = -1;
  InlineObject* scrollMarks_[kScrollMarkCount] = {};  // counted references
  RandomGenerator random_;
  TextFont font_;
  int32_t lineSpacing_ = 0;
  TextStyle baseStyle_;
  Color baseTextColor_;
  Color baseBackground_;
  int32_t defaultAlignment_ = 0;
  ParagraphFormat baseFormat_;

  Rect pageRect_;
  Rect inner_;
  Rect columns_[kMaxColumns];
  uint8_t columnCount_ = 1;
  int32_t marginTop_ = 0;
  int32_t marginLeft_ = 0;
  int32_t marginRight_ = 0;
  int32_t marginBottom_ = 0;
  uint8_t marginMode_ = 0;  // 0 none, 1 from BODY or set, 2 set and kept

  uint32_t currentKey_ = 0;
  PageFrame first_;
  bool firstKnown_ = false;
  LayoutPosition lastPage_;
  PageFrame* cache_[kMaxCachedFrames] = {};
  uint32_t cacheCount_ = 0;
  uint32_t stamp_ = 0;
  LaidOutPage pages_[2];
  bool lastPageEndedAtBreak_ = false;  // the page built last ended at a page break
  uint32_t pageLimit_ = kNoPosition;   // of the page being built
  // Copies of page starts of the walk from the first page, in text order,
  // at least walkMarkSpacing_ apart (it doubles when the list is full).
  PageFrame* walkMarks_[kMaxWalkMarks] = {};
  uint32_t walkMarkCount_ = 0;
  uint32_t walkMarkSpacing_ = 0;
  // The page starts of the walk from the first page: page n starts at
  // walkStarts_[n - 1]; complete when the walk reached the text's end.
  // The head is the frame of the last start, which the walk goes on from.
  uint32_t* walkStarts_ = nullptr;
  uint32_t walkStartCount_ = 0;
  uint32_t walkStartCapacity_ = 0;
  bool walkComplete_ = false;
  // The page shown was reached by a jump the walk could not follow yet
  // (JumpToPosition), or stepped to from such a page.
  bool awaitsWalk_ = false;
  // The position jumped to and the start of the page shown for it: while
  // that page is shown, the walk's page holding the position replaces it.
  uint32_t awaitedPlace_ = 0;
  uint32_t awaitedStart_ = 0;
  PageFrame* walkHead_ = nullptr;
  bool stampSetByCaller_ = false;
  const DefaultStyle* styleDefaults_ = nullptr;
  const ElementStyle* styleBase_ = nullptr;
  int32_t rememberedLink_ = -1;
  PageRenderer renderer_{this};
  WideTables tables_;
  InlineObjectMark markPictures_[kScrollMarkCount];
  DisplayManager* display_ = nullptr;
  bool* alive_ = nullptr;  // cleared by the destructor during a visit

  // Replay marks: states that the reading from the first page passes
  // through, noted by the replay of a save and by the pages laid out
  // forwards from the first one, in order, at least kReplayMarkSpacing bytes
  // apart. Each is the stream position it was reached at and, in
  // replayStates_ from its offset on, the stream state as a blob and the
  // open elements as a saved state holds them (their styles are derived
  // again when it is used; nothing else of the reading's frame matters to
  // a saved state). Saving the state of a page far into the document reads
  // on from the last mark before the page instead of from the first page.
  // New marks are noted kReplayMarkSpacing apart, near where the reading is; a
  // full list keeps its newest quarter as it is and every other mark of
  // the older ones, so that a save near the page read last reads at most
  // one spacing whatever the page number, and the list's memory stays
  // bounded (older stretches thin out as the reading goes on). Forgotten
  // with the first page's state, when the base style changes, and when
  // memory is short; a new page geometry keeps them.
  struct ReplayMark {
    uint32_t reached;
    uint32_t offset;  // in replayStates_
  };
  static constexpr uint32_t kMaxReplayMarks = 1024;
  static constexpr uint32_t kReplayMarkSpacing = 512;
  // A replay far behind its page notes marks a share of the way apart (see
  // NextReplayMarkAt).
  static constexpr uint32_t kReplayMarkShare = 64;
  ReplayMark replayMarks_[kMaxReplayMarks] = {};
  uint32_t replayMarkCount_ = 0;
  uint32_t replayMarkLimit_ = kMaxReplayMarks;
  ByteStream replayStates_;
  // The page being built reads on from a state of the reading from the
  // first page: its reading notes replay marks too.
  bool notingReplayMarks_ = false;
  bool replaySkims_ = true;
  // The state the last save replayed to, kept for the next save of the same
  // page start (adding a mark saves the page's state, then the view's state
  // is saved with it): the start and a frame holding its stream state and
  // open elements. Dropped with the marks, since whatever changes what a
  // replay gives (the text, the first page, the base style) drops them.
  uint32_t savedStartAt_ = kNoPosition;
  PageFrame* savedStart_ = nullptr;
  // A save's replay reads on from a mark, or from the first page; after a
  // jump far into the book nothing before the page was read, and a replay
  // from the first page would read the whole text before it (some 50 ms
  // for 20 MB) in the save itself. Such a save writes the page without the
  // reading's state instead: reopened, the page is laid out from its
  // position as the jump laid it out, which is the page the reader saw.
  // The view's idle reading brings the marks up to the page, after which
  // its saves are exact again.
  uint32_t saveReplayBudget_ = kSaveReplayBudget;

  bool ReplayToStart(uint32_t start, PageFrame* out);
  bool StartFromLastMarkBefore(uint32_t start, PageFrame* out);
  uint32_t MarksBefore(uint32_t start) const;
  uint32_t ReplayStartBefore(uint32_t start) const;
  bool ReadOnNotingMarks(uint32_t end, PageFrame* frame);
  bool SkimOnNotingMarks(uint32_t end, PageFrame* frame);
  uint64_t NextReplayMarkAt(uint32_t end) const;
  void NoteReplayMark(const PageFrame& frame) { NoteReplayMarkAt(frame, stream_->GetPosition()); }
  void NoteReplayMarkAt(const PageFrame& frame, uint32_t reached);
  bool LoadReplayMark(uint32_t i, PageFrame* out);
  bool ThinReplayMarks();
  void ForgetReplayMarks();
  void ForgetSavedStart();
  bool BuildPageLinkAreas(LaidOutPage* page);
  void PaintLinkFocus(LaidOutPage* page, int32_t n);
  void ShowLinkFocus(bool show, const ShapeArea* area);
  bool ReplayOpenTable(PageFrame* frame);
  bool TakeOpenTable(PageFrame* frame, bool* taken);
};
