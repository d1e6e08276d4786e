// DocumentView: one loaded document shown in one window or frame. It holds
// the current source and the location it was opened under, the layout
// context and parser while the text is shown, the book's side file, the
// reading text control that draws the pages, the focused page element, the
// back/forward history and the pending link. It is at once a script host
// object, the view's node in the element tree, a listener of page events,
// and the view the reading text control asks about the shown page.
//
// The class is a map of its files: its operations are grouped below by the
// file that defines them, each group headed by that file's name, save the
// script host's table and the browser view's hooks, whose order is their
// slots' (each run of them headed by its file instead). The data closes
// the class.
#pragma once

#include <cstdint>

#include "browser/addresses/location.h"
#include "browser/view/history_entry.h"
#include "browser/view/script_request.h"
#include "browser/view/view_event_listener.h"
#include "browser/view/view_state_record.h"
#include "foundation/containers/segmented_array_typed.h"
#include "foundation/geometry/rect.h"
#include "foundation/streams/byte_stream.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "layout/drawing/command_identifiers.h"
#include "layout/elements/ui_container.h"
#include "layout/pages/layout_context.h"
#include "layout/reading/reading_text_control.h"
#include "layout/reading/reading_view.h"
#include "layout/styles/element_style.h"
#include "script/host/script_host_object.h"
#include "storage/sources/document_source.h"

struct ScriptContext;
class CompiledScript;
class BookParameterFile;
class DocumentLoader;
class DrawingSurface;
class ElementStream;
class IndexQueryResult;
class InlineObject;
class IndexTable;
class LayoutContext;
class LinkAction;
class FormLog;
class PageElement;
class RecordSource;
class SpeechPlugin;
class TextSearcher;
class ViewApplication;
class ViewEnvironment;
class ViewFormCollection;
class ViewLookupHistory;
class ViewPreferences;
class ViewSketchEditor;
struct DocumentProperty;
struct RecordPosition;

// The text range of a page or a selection.
struct ViewTextRange {
  uint32_t start = 0;
  uint32_t end = 0;
};

// What a word-list addition carries (the word, the dictionary it came
// from, the entry).
struct ViewLinkRequest {
  SharedWideString target;
  SharedWideString title;
  SharedWideString url;
  int32_t language = 0;
  int32_t entry = -1;
  SharedWideString fourth;
};

class DocumentView : public ScriptHostObject,
                     public UIContainer,
                     public ViewEventListener,
                     public ReadingView {
 public:
  // ---- Constants of the view.
  static constexpr int32_t kKind = 2;
  static constexpr int32_t kInitialBoundsCorner = -10000;
  static constexpr uint32_t kHistoryBlockItems = 4;
  static constexpr uint32_t kMaxHistory = 8;
  static constexpr int32_t kEmbeddingNone = -1;
  // historyRecording.
  static constexpr int32_t kRecordNormally = 0;
  static constexpr int32_t kRecordSuppressed = 1;
  static constexpr int32_t kRecordOnce = 2;
  // linkState.
  static constexpr int32_t kLinkNone = 0;
  static constexpr int32_t kLinkFromMark = 1;
  static constexpr int32_t kLinkFromSelection = 2;
  // The kinds of the focused element.
  static constexpr int32_t kElementReadingText = 1;
  static constexpr int32_t kElementIndexWidget = 2;
  static constexpr int32_t kElementImageView = 3;
  static constexpr int32_t kElementWordList = 4;
  static constexpr int32_t kElementSearchHistory = 5;
  static constexpr int32_t kElementMediaPlayer = 6;
  // The setting key of one text-size step.
  static constexpr int32_t kSettingTextSizeStep = 5;

  // ---- The script host's table, slots 9 to 62 in this order (the order of
  // the declarations gives it): each run headed by the file that defines it.
 public:
  // (defined here)
  virtual ViewEnvironment* GetEnvironment() { return environment_; }
  virtual DocumentSource* GetDocumentSource() { return source_.Get(); }
  // script_host_events.cpp
  virtual bool DispatchWidgetEvent(ScriptObject* source, const SharedWideString& script, Point point,
                                   SharedWideString* result);
  // document_view_open.cpp
  virtual bool OpenLocationWithRequest(Location* location, const ScriptRequest& request);
  // document_view.cpp
  virtual bool OpenUrlInTarget(const SharedWideString& text, const SharedWideString& target, const Rect& rect);
  // document_view_open.cpp
  virtual bool OpenUrl(const SharedWideString& text, bool absolute);
  // document_view.cpp
  virtual void CloseWindow();
  // document_view_repaint.cpp
  virtual bool ChangeTextSize(int32_t step);
  // (defined here)
  virtual DocumentView* FindTargetView(const SharedWideString& target) {
    (void)target;
    return this;
  }
  virtual DocumentView* CreateTargetView(const SharedWideString& target, const Rect& rect) {
    (void)target;
    (void)rect;
    return nullptr;
  }
  virtual int32_t OpenSync(const SharedWideString& text) {
    (void)text;
    return 0;
  }
  // document_view_activation.cpp
  virtual bool StartExternalApp(const SharedWideString& name, const SharedWideString& text);
  // document_view_start.cpp
  virtual bool ReloadWithRequest(const ScriptRequest& request);
  // (defined here)
  // Places the windows of the set (a plain view has none to place).
  virtual void Rearrange(bool /*vertical*/, bool /*skipUnnamed*/) {}
  // document_view_pages.cpp
  virtual bool GoToPage(int32_t n);
  // `count` is what the speech reader and scripts pass (1 from every
  // caller here); the view moves by `step` alone.
  virtual bool GoToPageRelative(int32_t step, int32_t count, int32_t last);
  virtual bool GoToFirstPage();
  virtual bool GoToLastPage();
  // document_view_guide.cpp
  virtual bool GoToToc();
  virtual bool GoToGuideStart();
  virtual bool GoToGuide(uint32_t n);
  // document_view_history.cpp
  virtual bool CloseDocument();
  // (defined here)
  virtual int32_t Reserved1() { return 0; }
  // document_view_random_entry.cpp
  virtual bool GoToRandomEntry(const SharedWideString* name);
  // document_view_pages.cpp
  virtual bool GoToPosition(uint32_t position);
  // document_view_guide.cpp
  virtual bool GoToFragment(const SharedWideString& text);
  // document_view_index_lists.cpp
  virtual bool AddToWordList(const ScriptRequest& request);
  // document_view_marks_nav.cpp
  virtual bool OpenMark(uint32_t mark, int32_t* popupWord);
  // document_view_marks.cpp
  virtual bool AddBookmark(const SharedWideString& text);
  // (defined here)
  virtual int32_t Reserved2() { return 0; }
  // document_view_marks_nav.cpp
  virtual bool PreviousBookmark();
  virtual bool GoToBookmark(const SharedWideString* bookPath, uint32_t mark, bool record);
  virtual bool NextBookmark();
  virtual bool DeleteBookmark(uint32_t mark);
  // document_view_history.cpp
  virtual bool GoBack(bool fallBackToStart);
  virtual bool GoForward();
  virtual void SetCheckpoint();
  virtual bool GoToCheckpoint();
  // (defined here)
  virtual int32_t GetHistoryIndex() { return historyIndex_; }
  // document_view_history.cpp
  virtual void ClearHistory();
  // document_view_index.cpp
  virtual bool SetIndexQuery(const SharedWideString& text);
  // With `entry`, also the position of the index entry the source stands
  // on (the entry that holds the page's start).
  virtual RecordSource* OpenRecordSource(const SharedWideString& table, int32_t extra, RecordPosition* entry = nullptr);
  // document_view_tables.cpp
  virtual bool SelectTableAt(int32_t x, Point point);
  virtual bool ScrollTable(int32_t step);
  // script_host_names.cpp
  virtual int32_t LoadNamedScript(const SharedWideString& name, CompiledScript* script);
  // (defined here)
  virtual ViewApplication* GetApplication() { return controller_; }
  // The window's look-up history (a browser view's); null for other views.
  virtual ViewLookupHistory* GetLookupHistory() { return nullptr; }
  virtual ScriptContext* GetScriptContext() { return nullptr; }
  virtual ViewFormCollection* GetFormCollection() { return forms_; }
  // document_view_guide.cpp
  virtual bool GoToStartReading();
  // document_view.cpp
  virtual bool TestPagePoint(Point point);
  // (defined here)
  virtual DocumentView* AsDocumentView(DocumentView* view) { return view; }
  // document_view.cpp
  virtual void CloseView();
  // document_view_start.cpp
  virtual bool Start(bool restarting);
  // document_view_activation.cpp
  virtual void OnSelectionChanged(Point point);

  // ---- The hooks a browser view overrides (after the table, in this order).
 protected:
  // document_view_state.cpp
  // The child indexes from the window's frame set down to this view, the
  // last item its current link index. A view without frames answers the
  // link index alone.
  virtual bool GetFramePath(SegmentedTypedArray<int32_t>* path);
  // (defined here)
  // A restored frame path for the frame set (the browser view keeps it).
  virtual void SetPendingFocusPath(const SegmentedTypedArray<int32_t>& path) { (void)path; }
  // Resets the window's script context as a document closes; answers
  // whether there was one to reset (the browser view has one).
  virtual bool ResetScriptContext() { return false; }
  virtual void ReinstallScriptObjects() {}
  // A mark was added (added) or removed or changed: the main view tells its annotation listener.
  virtual void OnMarkChanged(uint32_t mark, bool added) { (void)mark; (void)added; }

  // ---- document_view.cpp: construction, wiring, the element operations, what
  // the reading text control asks of the view, the focused element.
 public:
  DocumentView();
  ~DocumentView() override;
  void SetFormLog(FormLog* log);
  void SetLoader(DocumentLoader* loader) { loader_ = loader; }
  void SetPreferences(ViewPreferences* preferences);
  void SetSurface(DrawingSurface* surface);
  void SetController(ViewApplication* controller);
  // The view was made for a frame of a frame set.
  void SetFrameView(bool frame) { isFrameView_ = frame ? 1 : 0; }
  // Set: the view leaves the form collection alone as documents come and go.
  void SetKeepForms(bool keep) { keepForms_ = keep ? 1 : 0; }
  // Script host base.
  ScriptAppEnvironment* GetAppEnvironment(int32_t memberCode, int32_t subCode) override;
  ScriptDocumentContext* GetDocumentContext() override { return nullptr; }
  bool Show(bool visible) override;
  bool HitTest(Point point) override;
  bool OnPointerDown(Point point) override;
  bool OnPointerMove(bool buttonDown, Point point) override;
  bool OnPointerUp(Point point) override;
  bool Activate(bool on, intptr_t arg) override;
  bool HandleCommand(const CommandEvent& event) override;
  void Paint(const Rect& rect, uint32_t flags) override;
  void Broadcast(intptr_t value) override;
  void ExecuteCommand(int32_t command, intptr_t arg) override;
  void Arrange(Rect* remaining, const Rect& rect) override;
  bool Intersects(const Rect& rect) override;
  bool GetBounds(Rect* out) override;
  int32_t GetLayer() override { return 0; }
  void OnNavigationStarting() override {}
  void OnDocumentClosed() override {}
  void OnDocumentShown() override;
  void OnPositionChanged(bool final) override;
  intptr_t OnListenerEvent4(intptr_t argument) override { return argument; }
  intptr_t OnNavigationFinished(intptr_t notify, bool changed) override {
    (void)changed;
    return notify;
  }
  bool HasLayout() override { return layout_ != nullptr; }
  bool GetViewRect(Rect* out) override;
  bool GetContentRect(Rect* out) override;
  int32_t LocationKind() override;
  uint32_t CurrentPagePosition() override;
  bool AllowsSelection() override;
  bool TapHalvesTurnPages() override;
  bool TapAboveTogglesFullScreen() override;
  int32_t HorizontalMargin() override;
  int32_t PreferredColumns() override;
  bool HoldsPageSteps() override;
  bool StepPage(int32_t step, int32_t linkIndex) override;
  bool CanStep(int32_t step) override;
  DrawingSurface* Surface() override { return surface_; }
  void Repaint() override { Invalidate(false); }
  void ToggleFullScreen() override;
  void ExecuteControllerCommand(int32_t command) override;

 protected:
  // The reading text with a layout context has the focus.
  bool ReadingTextFocused() const;
  bool TextHasFocus() const { return focusedElement_ == static_cast<const UIElement*>(&text_); }
  // The focused element as a page element (the reading text or the
  // document element); null without one.
  PageElement* FocusedPageElement();
  // Sets the focused element and places it under the view.
  void FocusElement(UIElement* element);
  void DestroyDocumentElement();
  void ClearHistoryEntries();
  // Laying text out measures it on the surface, which needs a drawing pass
  // (nested passes are counted by the surface).
  class DrawPass {
   public:
    explicit DrawPass(DrawingSurface* surface);
    ~DrawPass();
    DrawPass(const DrawPass&) = delete;
    DrawPass& operator=(const DrawPass&) = delete;

   private:
    DrawingSurface* surface_;
  };
  // Page events of the layout, passed on as the view's position changes.
  class ViewRedrawSink final : public RedrawSink {
   public:
    explicit ViewRedrawSink(DocumentView* view) : view_(view) {}
    void PageChanged() override { view_->OnPositionChanged(false); }

   private:
    DocumentView* view_;
  };

  // ---- document_view_queries.cpp: page range, numbers, position, search, the
  // data services.
 public:
  bool GetPageRange(ViewTextRange* range);
  int32_t GetCurrentPageNumber();
  int32_t GetPageCount();
  int32_t GetCurrentPosition();
  bool IsDocumentPaginated();
  // The kind of the focused page element (the reading text, the document's
  // own element); 0 while nothing has the focus.
  int32_t FocusedElementKind() {
    PageElement* focused = FocusedPageElement();
    return focused != nullptr ? focused->GetKind() : 0;
  }
  TextSearcher* CreateTextSearch();
  bool IsActiveView() override;
  bool GetBaseUrl(Url* out);
  // sql_execute and OpenDatabase: the loader's services, over the shown
  // document.
  ScriptDataServices* GetDataServices() override;
  DocumentSource* GetDataDocument() override;

  // ---- document_view_open.cpp: opening addresses and showing sources.
 public:
  bool OpenLocation(Location* location);
  bool PerformNavigation(DocumentSource* source, const SharedWideString& fragment, bool countOpen);
  bool PerformRequestNavigation(DocumentSource* source, const ScriptRequest& request, bool full);
  bool ShowLoadedSource(DocumentSource* source, const SharedWideString& fragment);
  bool ReportLoadFailure(const Location& location, const ScriptRequest* request, bool messageShown, bool goBack);

 protected:
  // The library and annotation pages; *messageShown when the user was
  // told why the page cannot be shown.
  bool ShowSpecialPage(const Location& location, bool* messageShown);
  DocumentSource* LoadLocation(Location* location, bool* reported);

  // ---- document_view_start.cpp: the first document, reopening and reloading.
 public:
  bool ReloadCurrent();
  bool ReopenLastBook();
  bool Reload(const SharedWideString& path, bool force);

  // ---- document_view_switch.cpp: switching and closing documents, the layout's
  // style and spacing.
 public:
  bool SwitchDocument(DocumentSource* source, bool* changed, int32_t embedding);
  void CloseCurrentDocument();
  bool ShowReadingText(bool documentChanged, bool* repaint);
  void FinishNavigation(bool notify, bool changed, bool repaint, bool restore);
  bool IsTextShown();
  static void SetAudioFragment(SharedWideString* fragment);
  static bool IsAudioFragment(const SharedWideString& fragment);
  // The reader's base style (text size, colours) and, into the style
  // defaults the layout builds from, the link colour and whether links are
  // underlined.
  bool GetBaseStyle(BaseStyleRecord* out) override;
  int32_t VerticalMargin() override;
  int32_t LineSpacing() override;
  bool HasSideFile() const { return sideFile_ != nullptr; }
  BookParameterFile* GetSideFile() { return sideFile_; }

 protected:
  void OpenSideFile(DocumentSource* source);
  void ConnectLayout();
  void ApplyPreferencesToLayout();
  bool ApplyPositionAnchor(const SharedWideString& anchor);

  // ---- document_view_saved_state.cpp: the side file's reading state, and the
  // reading ahead for saves.
 public:
  void SaveViewState(bool final);
  // The book side of SaveViewState: positions and form values.
  void SaveBookState(bool final);
  bool SaveFormState(ByteStream* stream, bool final);
  bool RestoreViewState();
  // A trailer at the end of a state stream: a big-endian length N, the
  // bytes "LTTS" three times, then N bytes. *offset receives the first
  // byte after the markers; the read position is kept.
  static bool FindTrailer(ByteStream* stream, uint32_t* offset);
  // After a move far past the layout's replay marks (a jump by position),
  // the marks are read on towards the page in slices of idle time (a timer
  // of the main window, whose messages come after any input), so that a
  // later save of the reading state reads at most a mark's spacing and
  // never from the first page. Started by every page change that leaves
  // the marks behind; stopped when they have caught up and when the book
  // is closed.
  static constexpr uint32_t kReadAheadSliceBytes = 32 * 1024;
  static constexpr uint32_t kReadAheadPeriodMs = 10;
  void WatchReplayMarks();
  void StopReplayMarks();
  // One slice (what the timer runs): true while more remains.
  bool ReadAheadForSaves();
  bool ReadsAheadForSaves() const;

  // ---- document_view_state.cpp: capturing and restoring history entries.
 public:
  bool SaveReadingState(ByteStream* stream) override;
  bool LoadReadingState(ByteStream* stream) override;
  bool CaptureState(HistoryEntry* entry, bool fromLayout);
  bool RestoreFrameState(HistoryEntry* entry);
  bool RestoreHistoryEntry(HistoryEntry* entry, bool full);
  void RestoreReadingPosition();

  // ---- document_view_element_state.cpp: the focused element's own state.
 public:
  bool ApplyFocusedElementSettings(const ByteStream& state);
  void ResetFocusedElementState();

 protected:
  // A page step as a key of a list element.
  void PassKeyToPageElement(int32_t key);

  // ---- document_view_pages.cpp: page moves and history recording.
 public:
  // GoToPage without a step of history: the later moves of one go-to-page
  // bar, whose first move recorded the page the reader left, so that Back
  // returns there and not to each page the thumb passed over.
  bool GoToPageWithoutHistory(int32_t n);
  bool GoToTextPosition(uint32_t position);
  // The page that paging from the first page shows holding `position` (a
  // link's target, a match found), with its number; GoToPosition starts
  // the page at the position itself (an entry opened from an index, a
  // guide entry).
  virtual bool GoToWalkPageOf(uint32_t position);
  // A match found, [start, end): the walk's page holding its start, with
  // the match selected on it as a dragged selection is (the selection of
  // the page left cleared first). False when nothing could be selected.
  bool ShowFoundText(uint32_t start, uint32_t end);
  // The bottom (in the view's coordinates) of the line of the page shown
  // that holds `position`, of its last line when `position` lies past the
  // page's end; -1 when the page begins after it.
  int32_t TextLineBottom(uint32_t position);
  void ShowRange(const ViewTextRange& range);
  bool RecordHistory(bool* added);
  // The book's page count, the walk learned to its end first (the Go to
  // page dialog's count; document_view_pages.cpp). Past
  // kPageCountWholePages pages it stops after kPageCountWaitMs: `whole` is
  // then false, and the count is the pages learned so far.
  int32_t LearnPageCount(bool* whole = nullptr);
  static constexpr uint32_t kPageCountWholePages = 4096;
  static constexpr uint32_t kPageCountWaitMs = 1000;
  static constexpr uint32_t kPageCountSlicePages = 16;
  // The number of the page of the walk that holds `position`, the walk
  // learned that far first as the roads to a page learn it; the estimate
  // where it cannot be learned (farther than the reader would wait for).
  int32_t LearnPageNumberAt(uint32_t position);

  // ==== Learning the page numbers ahead (document_view_pages_ahead.cpp).
  // The walk from the first page is learned in idle time, a slice of pages
  // every period, so that a page's number is the walk's and the page count
  // is known before any road asks. A slice ends early once it has taken
  // kPageWalkSliceMs, so that a key pressed meanwhile waits at most about
  // one page's layout; the timer's message comes only when no input is
  // queued. Only while the book's text is what the active view shows.
  static constexpr uint32_t kPageWalkSlicePages = 8;
  static constexpr uint32_t kPageWalkSliceMs = 4;
  static constexpr uint32_t kPageWalkPeriodMs = 10;
  void WatchPageNumbers();
  void StopPageNumbers();
  // One slice (what the timer runs): true while more remains.
  bool LearnPageNumbersAhead();
  bool LearnsPageNumbersAhead() const;

 protected:
  // The shared preparation of page moves; false when nothing has the focus.
  bool PrepareNavigation(bool record, bool* repaint, bool* elementClosed);
  // The common ending of a page move.
  void FinishPageMove(bool moved, bool repaint, bool elementClosed);
  // The place a relayout (a text size, a turn) keeps, read before it, and
  // the page the relayout then shows noted as holding it.
  uint32_t PlaceToKeep();
  void NoteKeptPage(uint32_t place);
  // GoToPage, recording a step of history or not.
  bool MoveToPage(int32_t n, bool recordHistory);
  // GoToPosition (the page starts at the position) and GoToWalkPageOf (the
  // walk's page holding it): one road, the page chosen by `walkPage`.
  bool ShowPageAt(uint32_t position, bool walkPage);

  // ---- document_view_history.cpp: the back/forward history.
 public:
  bool RecordCurrentBeforeStep();
  int32_t FindInHistory(const Location& location);
  // Command 23 from the focused element: back through the history, else
  // to where the page falls back to (the library, the last book).
  void ExecuteActionCommand(intptr_t arg) override;

  // ---- The layouts places were saved under (document_view_history.cpp).
  // A bookmark's or a book's reading state in its side file keeps no
  // layout: the one each was saved under in this run is kept here, by the
  // book's path and the mark (kReadingState: the book's reading state).
 public:
  static constexpr uint32_t kReadingState = 0xFFFFFFFFu;
  // The layout a place of the book was saved under; 0 when not known.
  uint32_t SavedPlaceLayout(const EncodedString& book, uint32_t mark) const;
  // As the run ends: the reading states this run saved under another layout
  // than the last one saved (the one the next run starts in, the settings
  // being kept) lose their page number in their side files: a reading state
  // without a number (-1) is of another layout, moved onto this layout's
  // walk when restored; one with a number is shown as saved.
  void ForgetNumbersOfOtherLayouts();
  // A place whose layout is not this one's, though not known (a reading
  // state read without its number).
  static constexpr uint32_t kAnotherLayout = 0xFFFFFFFFu;

 private:
  void NoteSavedPlaceLayout(const EncodedString& book, uint32_t mark, uint32_t layout);
  // After a place was restored: one saved under another layout (another
  // text size, the screen turned) is a page of another walk, shown with
  // the number it had there; it is shown as the page of this layout's walk
  // that holds it, so that paging back and on shows the pages and numbers
  // paging from the first page shows. One saved under this layout, or
  // under one not known, is shown as saved unless its number is not the one
  // this layout's walk gives it.
  void KeepPlaceOnThisLayout(const HistoryEntry& entry);

  // ---- document_view_guide.cpp: the book's guide and anchors.
 public:
  int32_t GetAnchorPosition(const SharedWideString* name);
  uint32_t GetGuideEntryCount();
  bool GetGuideEntryTarget(uint32_t n, SharedWideString* text);
  bool GetDocumentTitle(SharedWideString* title);
  bool RunGuideEntryAction(const DocumentProperty& entry);

  // ---- document_view_requests.cpp.
 public:
  bool ExecuteRequest(const ScriptRequest& request, bool documentChanged, bool* repaint, bool* restorePosition,
                      bool relayout);

  // ---- document_view_tables.cpp.
 public:
  // Passes two words to the layout while the reading text has the focus.
  bool PassToLayout(int32_t first, int32_t second);

  // ---- document_view_repaint.cpp: repaint holds, commands, text size.
 public:
  void HoldRepaint();
  void ReleaseRepaint();
  void Invalidate(bool full);
  void RefreshElements();
  void OnLayoutChanged() override;
  // Sends notification 4 to one object of the page and releases it.
  static void NotifyPageObject(LayoutContext* layout, InlineObject* object, void* view);
  void Redraw(const Rect* rect) override;
  // The command-availability table.
  bool IsCommandEnabled(int32_t command) override;
  void GetViewState(ViewStateRecord* record);

  // ---- document_view_links.cpp: link areas and the selection (answer -1, 0 or
  // false unless the reading text with a layout has the focus).
 public:
  // The first link area whose shape, grown by the tolerance, holds the
  // point (tolerance 0: the shape itself).
  bool GetLinkAreaAt(const ShapeArea** area, int32_t* index, Point point, int32_t tolerance) override;
  int32_t LinkAreaCount() override;
  int32_t GetCurrentLinkIndex() override;
  bool PageEndsWithBreakMark() override;
  PageSelection* Selection() override;
  SelectionHighlight* Highlight() override;
  void SelectionMade(Point point) override;
  WideTables* Tables() override;
  int32_t FindLinkAreaOfElement(const void* element) override;
  int32_t CountLinks();
  int32_t NextLinkIndex(int32_t n);
  int32_t PreviousLinkIndex(int32_t n);
  bool GetSelection(ViewTextRange* range, SharedWideString* text, uint32_t* firstLanguage,
                    uint32_t* secondLanguage, Rect* onScreen);
  bool GetSelectionBounds(Rect* out);
  bool GetSelectionTextByUnit(SharedWideString* text, int32_t unit);
  void CancelSelection();
  // value: the address (a WCHAR text) an object of the selection must
  // match, 0 for any object that has an address.
  bool OfferToSelectedObjects(intptr_t value);
  // Image mode: opens the first picture of the selection that has an
  // address on its own; false when there is none.
  bool OpenSelectedPicture();

 protected:
  bool HasDictionariesForSelection();

  // ---- document_view_activation.cpp: the current link and its activation.
 public:
  void SetCurrentLink(int32_t index) override;
  void ActivateLinkArea(const ShapeArea* area, Point point) override;
  const ShapeArea* LinkAreaAt(int32_t index) override;
  void ActivateCurrentLink() override;
  void MoveToTarget(bool next) override;
  bool HandleMoveCommand(int32_t command, bool noCurrentLink) override;
  void GetLookupWord(SharedWideString* text);

  // ---- document_view_links_made.cpp: links made by the reader.
 public:
  bool BeginLinkFromMark(uint32_t mark);
  bool BeginSelectionRequest();
  bool SaveSelectionState();
  bool CompleteSelectionRequest(bool returnToSource, int32_t* resultMark);
  bool HasPendingSelection() const { return linkState_ != kLinkNone; }
  bool IsLinkTargetPending() const { return linkTargetPending_ != 0; }

  // ---- document_view_marks.cpp: marks of the side file.
 public:
  bool AddMark(Rect* out, const ViewTextRange& range, uint32_t kind, uint32_t extra, const SharedWideString* text,
               const SharedWideString* note, int32_t target, const SharedWideString* title);
  bool AddMarkRecord(const ViewTextRange& range, const SharedWideString* note, const SharedWideString* text,
                     uint32_t extra, uint32_t kind, int32_t target, const SharedWideString* title, uint32_t* mark);
  int32_t AddMarkWithText(const ViewTextRange& range, uint32_t kind, uint32_t extra, const SharedWideString& text);
  void DeleteMarksInRange(uint32_t kindMask, const ViewTextRange& range, int32_t exceptMark);
  void DeleteMarksOfKinds(BookParameterFile* sideFile, uint32_t kindMask, const ViewTextRange& range,
                          int32_t exceptMark);
  void DeleteMarkRecord(uint32_t mark);
  int32_t FindMarkOfKind(const ViewTextRange& range, uint32_t kind);
  // The first mark of the range with any of the bits of `kindMask`, or -1.
  int32_t FindMarkOfKinds(const ViewTextRange& range, uint32_t kindMask);
  // Replaces a mark's note; the listener is told the mark changed and the
  // page drawn again. False without a side file or when the write fails.
  bool SetMarkNote(uint32_t mark, const SharedWideString& note);
  uint32_t CollectMarkKinds(const ViewTextRange& range);
  bool GetMarkText(uint32_t kind, const ViewTextRange& range, SharedWideString* text, int32_t* target,
                   SharedWideString* title);
  bool EditDrawingAtSelection(int32_t selectionWord);
  void RefreshMarks();

 protected:
  // A mark of the view's side file was deleted: the drawing editor and the
  // listener are told.
  void MarkDeleted(uint32_t mark);

  // ---- document_view_fragment.cpp.
 public:
  bool OpenFragment(const SharedWideString& fragment, bool documentChanged, bool* repaint, bool relayout);

  // ---- document_view_index.cpp: dictionary and index queries.
 public:
  PageElement* CreateIndexWidget(uint32_t table, SharedWideString* fragment, uint32_t flags, bool ideogram,
                                 const SharedWideString* recordSetName, uint32_t subTable, uint32_t entryWord,
                                 const SharedWideString* query, const SharedWideString* condition,
                                 const SharedWideString* entryTemplate, const SharedWideString* keyTemplate,
                                 int32_t selectedEntry);
  PageElement* OpenQueryResult(const SharedWideString& query, const SharedWideString* entryTemplate,
                               int32_t bulletCode, int32_t bulletFlag, SharedWideString* fragment,
                               const SharedWideString* recordSetName, uint32_t flags);
  PageElement* CreateSqlIndexWidget(IndexQueryResult* result, const SharedWideString& query,
                                    SharedWideString* fragment, int32_t bulletCode, int32_t bulletFlag,
                                    const SharedWideString* entryTemplate, const SharedWideString* recordSetName,
                                    uint32_t flags);
  bool ApplySavedQuery(PageElement* widget, uint32_t flags, uint32_t codePageKey);

  // ---- document_view_index_lists.cpp.
 public:
  PageElement* CreateWordListElement(int32_t kind, RecordSource* source, SharedWideString* fragment,
                                     uint32_t language, int32_t captionId, const RecordPosition& start,
                                     const ViewLinkRequest* request);
  bool IsWordListEmpty();

  // ---- document_view_index_objects.cpp: objects, pictures and sounds shown as the page.
 protected:
  // The object a "$" fragment names (a record number or a name), made
  // into the page element and the element to focus.
  bool OpenObjectFragment(const SharedWideString& fragment, int32_t record, const SharedWideString& name,
                          UIElement** element, bool* repaint);
  // A GIF or BMP file shown as a document: its one stream is a picture,
  // shown as "$0" shows it.
  bool IsPictureFile() const;
  // An Ogg file shown as a document: its one stream is the sound, played on
  // the audio page (the element and the element to focus).
  bool IsAudioFile() const;
  // With `resume`, the player waits for the saved position to start it.
  bool OpenAudioFile(UIElement** element, bool* repaint, bool resume = false);

  // ---- document_view_index_recordsets.cpp: page and record-set hooks.
 public:
  // The set stands on the record of that ordinal (an index's entry number).
  bool SetGlobalRecordSource(IndexTable* table, const SharedWideString& query, int32_t ordinal = 0);
  bool InstallRecordSource(RecordSource* source, const SharedWideString& query, int32_t ordinal = 0);
  void ClearGlobalRecordSet();

  // ---- document_view_speech.cpp: reading aloud.
 public:
  void SpeakText(const SharedWideString& text);
  void SpeakPage(bool continuing, uint32_t position);
  void StopSpeech();
  void OnSpeechProgress(intptr_t report);
  bool IsSpeaking();
  void StopAndFreeSpeech();
  void SetSpeechParameter(int32_t value) { speechParameter_ = value; }
  // Commands 85 and 86: the page read aloud from the selection (else the
  // page's start), or from the page's start.
  void ReadAloud(bool fromStart) override;

  // ---- script_host_names.cpp: the script object's members.
 public:
  // Script object operations answered by the reader's script host.
  int32_t GetKind() override { return kKind; }
  int32_t* ResolveMember(int32_t* status, const ScriptNameToken& name, ScriptMemberRef* ref,
                         uint8_t create) override;
  int32_t* SetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                          ScriptValueHandle value) override;
  int32_t* GetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                          ScriptValueHandle* result, int32_t wantedType) override;

 protected:
  // The language of the selected text, else of the shown book; 0 when
  // neither is known.
  uint32_t SelectionLanguage();

  // ---- script_host_invoke.cpp: script requests (the script host).
 public:
  int32_t* Invoke(int32_t* status, const ScriptMemberRef& ref, uint32_t argumentCount,
                  ScriptOperandStack* stack, ScriptValueHandle* result) override;
  // Carries out one reader method; the method's result (0 when the row does
  // nothing). *result may receive a script value of the store.
  int32_t InvokeScriptMethod(const ScriptRequest& request, Point point, ScriptValueStore* store,
                             ScriptValueHandle* result);
  // The request as the script call that makes it: document.goto_page(3).
  static bool DescribeRequest(const ScriptRequest& request, SharedWideString* text);
  Point GetEventPoint() const { return eventPoint_; }
  int32_t GetHistoryRecording() const { return historyRecording_; }
  int32_t GetSpeechParameter() const { return speechParameter_; }

 protected:
  // The request as script text, for the failure message.
  void AppendRequestText(const ScriptRequest& request, SharedWideString* text);

  // ---- script_host_links.cpp: link actions.
 public:
  // Carries out a link's action on this view (the application's current
  // one) for the origin view that showed the link.
  bool PerformLinkAction(DocumentView* origin, LinkAction* action, Point point, SharedWideString* result);

  // ---- State seen by tests, the browser view and the tools (defined here).
 public:
  const Location& GetLocation() const { return location_; }
  LayoutContext* GetLayout() const { return layout_; }
  UIElement* GetFocusedElement() const { return focusedElement_; }
  PageElement* GetDocumentElement() const { return documentElement_; }
  ReadingTextControl* GetTextControl() { return &text_; }
  uint32_t GetHistoryCount() const { return history_.Count(); }
  const HistoryEntry* GetHistoryEntry(uint32_t i) const { return i < history_.Count() ? *history_.At(i) : nullptr; }
  int32_t GetEmbedding() const { return embedding_; }
  int32_t GetRepaintHold() const { return repaintHold_; }
  bool IsRepaintDue() const { return repaintDue_ != 0; }
  // Invalidations that reached the surface (not held), and whether the
  // last one covered the whole view.
  uint32_t GetInvalidationCount() const { return invalidations_; }
  bool WasLastInvalidationFull() const { return lastInvalidationFull_ != 0; }
  const Rect& GetViewBounds() const { return bounds_; }
  ViewPreferences* GetPreferences() const { return preferences_; }
  DocumentLoader* GetLoader() const { return loader_; }
  FormLog* GetFormLog() const { return formLog_; }
  bool IsFrameView() const { return isFrameView_ != 0; }

  // ---- The data.
 protected:
  // The script host's helpers reach the fields below.
  friend class ScriptHostCalls;

  // Fields, in the order of the data model.
  Point eventPoint_{0, 0};
  ViewPreferences* preferences_ = nullptr;     // not owned
  ViewApplication* controller_ = nullptr;      // not owned
  FormLog* formLog_ = nullptr;          // not owned
  DocumentLoader* loader_ = nullptr;           // not owned
  DrawingSurface* surface_ = nullptr;          // not owned: the parent element
  int32_t speechParameter_ = 0;
  Rect bounds_{kInitialBoundsCorner, kInitialBoundsCorner, 0, 0};
  UIElement* focusedElement_ = nullptr;
  DocumentSourcePtr source_;
  Location location_;
  LayoutContext* layout_ = nullptr;            // owned while shown (made by the source)
  ElementStream* parser_ = nullptr;            // owned while shown (made by the source)
  BookParameterFile* sideFile_ = nullptr;      // counted
  ViewFormCollection* forms_ = nullptr;        // owned
  ViewEnvironment* environment_ = nullptr;
  PageElement* documentElement_ = nullptr;     // owned
  uint8_t announcePending_ = 0;
  uint8_t shownReportPending_ = 0;
  int32_t repaintHold_ = 0;
  uint8_t repaintDue_ = 0;
  uint8_t repaintFull_ = 0;
  SegmentedTypedArray<HistoryEntry*> history_;  // owned entries, blocks of 4
  struct PlaceLayout {
    EncodedString book;
    uint32_t mark = 0;
    uint32_t layout = 0;
  };
  SegmentedTypedArray<PlaceLayout> placeLayouts_;
  uint32_t lastSavedLayout_ = 0;  // of the reading state saved last
  int32_t historyIndex_ = 0;
  uint8_t checkpointFlag_ = 0;
  int32_t historyRecording_ = kRecordNormally;
  ReadingTextControl text_;
  ViewSketchEditor* sketchEditor_ = nullptr;    // owned; made at the first start
  HistoryEntry linkTarget_;
  SharedWideString linkTargetTitle_;
  HistoryEntry linkSource_;
  ViewTextRange linkSourceRange_;
  int32_t linkSourceMark_ = -1;
  SharedWideString linkSourceText_;
  int32_t linkState_ = kLinkNone;
  uint8_t linkTargetPending_ = 0;
  int32_t embedding_ = kEmbeddingNone;
  uint8_t isFrameView_ = 0;

  // Fields the later parts add.
  ViewRedrawSink redrawSink_{this};
  LayoutPosition savedPosition_;          // of the last reading state saved
  LayoutPosition restorePosition_;        // of the reading state being restored
  // A place restored from a saved state keeps being shown as the walk page
  // holding its start while the view is arranged before the page is first
  // painted or the reader moves on (at start-up the bars dock after the
  // place was restored, and the walk depends on the page's size).
  bool settleOnArrange_ = false;
  uint32_t restoredStart_ = 0;
  // The page was laid out again for a new size (a bar docked or closed):
  // the bars were refreshed before it was, while its number and the count
  // were estimates, so they follow the page once it is painted.
  bool barsAfterPaint_ = false;
  // The place read, kept over relayouts while the page they chose is shown
  // (see PlaceToKeep); kNoPosition once the reader moves on.
  uint32_t keptPlace_ = kNoPosition;
  uint32_t keptPageStart_ = kNoPosition;
  uint8_t layoutStarted_ = 0;             // the layout's first page is built
  // The opening of a location already told the reader why it failed (a
  // picture of a kind not decoded): its failure is not reported again.
  bool openingMessageShown_ = false;
  uint32_t invalidations_ = 0;
  uint8_t lastInvalidationFull_ = 0;
  DefaultStyle styleDefaults_;            // what the layout builds styles from
  ElementStyle styleBase_;
  uint8_t keepForms_ = 0;                 // the forms flag of switching
  SpeechPlugin* speech_ = nullptr;        // owned; made on first use
  class ViewIdleWork* readAhead_ = nullptr;  // owned; made on first use
  class ViewIdleWork* pagesAhead_ = nullptr;  // owned; made on first use
  uint8_t learningAhead_ = 0;             // inside a slice of the idle walk
  uint16_t speechCodePage_ = 0;           // 0: the document's
  SharedWideString speechText_;           // collected text of the sentence
};
