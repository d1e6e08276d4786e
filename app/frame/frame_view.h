// What the application frame asks of the reading view of its window: the
// navigation, document and selection operations of the browser's document
// view, and the display commands of the window's drawing surface and its
// display manager. The program's document frame view
// (document_frame_view.h) implements them over the browser's view; the
// tests use recording fakes.
#pragma once

#include <cstdint>

#include "foundation/encoded_string/encoded_string.h"
#include "foundation/geometry/rect.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "layout/drawing/command_identifiers.h"
#include "platform/types/gdi_handles.h"
#include "platform/types/geometry_types.h"
#include "platform/types/window_handle.h"

class DocumentView;
class DrawingSurface;
struct UiCommand;

// Two text positions of the document, start and end.
struct TextRange {
  int32_t start = 0;
  int32_t end = 0;
};

// The navigation request a page runs once it is loaded: {code, command}.
struct NavigationRequestCode {
  uint32_t code = 0;
  uint32_t command = 0;
};

class AppFrameView {
 public:
  // ---- The window: the view's drawing surface draws into it, and its
  // display manager is attached with the client size (read unrotated).
  virtual void AttachWindow(HWND window) = 0;

  // ---- Commands handed to the view's elements and the display.
  virtual void ElementCommand(CommandId command) = 0;
  // Display commands 74-82 (orientation and automatic scrolling).
  virtual void DisplayCommand(CommandId command) = 0;
  // A key's element command record, for the surface's command operation;
  // true when an element (or the display manager) took it.
  virtual bool KeyCommand(const UiCommand& command) = 0;
  // The stylus: WM_LBUTTONDOWN, WM_LBUTTONUP or WM_MOUSEMOVE at a point.
  virtual void StylusEvent(uint32_t message, POINT point, bool leftDown) = 0;
  // The window lost the stylus capture to another window or to none (a
  // modal box disabled it in the middle of a stroke): the element that
  // held the capture lets go of it.
  virtual void StylusCaptureLost() {}
  // Whether automatic scrolling runs (the display manager active in full
  // screen).
  virtual bool AutoScrolling() const = 0;
  // A timer of the main window fired: true when it was the display
  // manager's (its automatic-scroll tick), which has then run.
  virtual bool DisplayTimer(uintptr_t id) = 0;
  // For automatic scrolling: the page's rectangle in the window (false
  // without a page), one page forward shown (false at the end), and the
  // page shown from the line `offset` pixels down.
  virtual bool GetViewRect(Rect* out) = 0;
  virtual bool StepViewPage() = 0;
  virtual void ScrollViewToLine(int32_t offset, int32_t step) = 0;
  // Paints the window's update rectangle into the device context.
  virtual void Paint(HDC dc, const RECT& area) = 0;
  // The window's client area changed size.
  virtual void Resize(int32_t width, int32_t height) = 0;
  // The view area changed (a new window size, or the display manager's
  // logical size after a turn of the page): the surface's children are laid
  // out again within it.
  virtual void ArrangeElements(const Rect& area) { (void)area; }

  // ---- Navigation. An address is UTF-16 text ("oeb:library", a path).
  virtual bool OpenAddress(const EncodedString& address, const NavigationRequestCode* request) = 0;
  // Loads the document shown again and shows it, running the request (code
  // 0: none, the document simply shown again where it was).
  virtual bool ReloadWithRequest(const NavigationRequestCode& request) = 0;
  // Loads the document shown again (a generated page is written anew) and
  // shows it where it was; true when nothing is shown.
  virtual bool ReloadDocument() = 0;
  virtual void CloseDocument() = 0;
  // Closes the document shown (its reading state saved) and shows none:
  // the library page stands in its place.
  virtual void ShowNoDocument() {}
  virtual void ChangeTextSize(int32_t delta) = 0;
  virtual void GoForward() = 0;
  virtual void GoToFirstPage() = 0;
  virtual void GoToStartReading() = 0;
  virtual bool GoToToc() = 0;
  // Follows the document guide's reference of this type ("find": the
  // book's own search page); false when there is none to follow.
  virtual bool FollowGuideReference(const WCHAR* type) = 0;
  // Opens the book the preferences keep as the last one (its saved
  // address), running the request once it is loaded; false when there is
  // none or it does not open.
  virtual bool OpenLastDocument(const NavigationRequestCode& request) {
    (void)request;
    return false;
  }
  // Binds the host objects and, unless asked not to, reopens the last book.
  virtual bool Start(bool doNotReopen, bool noBookNamed) = 0;
  // Reloads a document shown from this path (or under this folder).
  virtual void Reload(const EncodedString& path, bool force) = 0;
  virtual void RefreshElements() = 0;

  // ---- The document shown.
  virtual bool HasDocument() const = 0;
  virtual bool IsInternalPage() const = 0;
  virtual bool HasSideFile() const = 0;
  // The document's title, and its file path (UTF-16); false without one.
  virtual bool GetDocumentTitle(EncodedString* out) const = 0;
  virtual bool GetDocumentPath(EncodedString* out) const = 0;
  // The full address of the document shown (what its relative addresses
  // are resolved against); false without a document.
  virtual bool GetBaseAddress(SharedWideString* out) const = 0;
  // 1 reading, 2 and 3 pages of their own, 6 audio, 7 full-screen pages.
  virtual uint32_t ViewMode() const = 0;
  // Saves the reading position and view state into the side file.
  virtual void SaveViewState() = 0;

  // ---- The selection.
  virtual bool GetSelectedText(SharedWideString* out) const = 0;
  virtual void CancelSelection() = 0;
  virtual bool CurrentPageHasBookmark() const = 0;
  virtual bool SelectionHasHighlight() const = 0;
  virtual bool LinkRequestPending() const = 0;
  virtual bool SelectionOffersImage() const = 0;
  // Whether the focused element offers a command (look-ups 46 and 47).
  virtual bool OffersCommand(uint32_t command) const = 0;
  // The selected text with the languages of its text (input and output
  // codes of the book or its markup; 0 when unknown) and its rectangle on
  // the surface; false when nothing is selected.
  virtual bool GetSelectionWithLanguages(SharedWideString* text, uint32_t* inputLanguage, uint32_t* outputLanguage,
                                         Rect* rect) const {
    (void)text;
    (void)inputLanguage;
    (void)outputLanguage;
    (void)rect;
    return false;
  }

  // ---- The side file's marks of the document shown. Kinds: 1 bookmark,
  // 2 note, 4 highlight, 8 drawing, 16 modify, 32 link. A range is a pair
  // of text positions [start, end).
  // The selection's range and text; false when nothing is selected.
  virtual bool GetSelectionRange(TextRange* range, SharedWideString* text) const = 0;
  // The current page's range; false without a layout.
  virtual bool GetPageRange(TextRange* range) const = 0;
  // The word at the selection for a look-up (empty without a layout).
  virtual bool GetLookupWord(SharedWideString* word) const = 0;
  // The index of the first mark of `kinds` (any of the bits) inside the
  // range, or -1.
  virtual int32_t FindMarkOfKind(const TextRange& range, uint32_t kinds) const = 0;
  // The marked text and the note of mark `index`, and its kind.
  virtual bool GetMark(int32_t index, uint32_t* kind, SharedWideString* markedText,
                       SharedWideString* note) const = 0;
  // Adds a mark of `kind` over the range with its colour word, its note and
  // the marked text kept with it (each may be empty).
  virtual bool AddMark(const TextRange& range, uint32_t kind, uint32_t colour, const SharedWideString& note,
                       const SharedWideString& markedText) = 0;
  // Adds a bookmark at the view's position with the text as its note.
  virtual bool AddBookmark(const SharedWideString& text) = 0;
  virtual bool DeleteMark(int32_t index) = 0;
  virtual void DeleteMarksInRange(uint32_t kinds, const TextRange& range) = 0;
  // Replaces the note of mark `index` in the side file and tells the
  // view's listener that the mark changed.
  virtual bool SetMarkNote(int32_t index, const SharedWideString& note) = 0;
  // The pending link request: begun on the selection (53), completed on
  // the selection that is its target (54: true when the link was stored).
  virtual bool BeginLinkRequest() = 0;
  virtual bool CompleteLinkRequest() = 0;
  // Opens the drawing editor on the mark of the selected word (52).
  virtual void EditDrawingAtSelection() = 0;
  // Image mode (48): the first picture of the selection that has an
  // address is shown on its own.
  virtual void OpenSelectedImage() = 0;

  // ---- What the soft-key bars ask of the view.
  // The page shown (from 1) and the page count; 0 without a paginated
  // document.
  virtual int32_t GetCurrentPageNumber() const { return 0; }
  virtual int32_t GetPageCount() const { return 0; }
  // Whether command `command` (0-119) can run now.
  virtual bool IsCommandEnabled(uint32_t command) const {
    (void)command;
    return true;
  }
  // The document guide's entries: their count, entry n's target text, and
  // entry n followed.
  virtual uint32_t GetGuideEntryCount() const { return 0; }
  virtual bool GetGuideEntryText(uint32_t n, SharedWideString* text) const {
    (void)n;
    (void)text;
    return false;
  }
  virtual bool OpenGuideEntry(uint32_t n) {
    (void)n;
    return false;
  }
  // The loader's recent locations: their count and location n opened.
  virtual uint32_t GetRecentLocationCount() const { return 0; }
  virtual bool GetRecentLocationText(uint32_t n, SharedWideString* text) const {
    (void)n;
    (void)text;
    return false;
  }
  virtual bool OpenRecentLocation(uint32_t n) {
    (void)n;
    return false;
  }
  // A bar command handed on to the view's command slot with its arguments.
  virtual void PassBarCommand(uint32_t command, WPARAM wParam, LPARAM lParam) {
    (void)command;
    (void)wParam;
    (void)lParam;
  }

  // ---- Reading aloud: whether the view's speech reader is speaking, a
  // stop, and one unit spoken by the plug-in (its message to the window).
  virtual bool IsSpeaking() { return false; }
  virtual void StopSpeech() {}
  virtual void OnSpeechUnit() {}

  // ---- The page elements of the window's drawing surface: the focused one
  // set aside while the window has no focus (a message box, another
  // program) and given back when it returns; a notification to every child
  // (0 or 1: the transient windows are dismissed, sparing the Find dialog).
  virtual void SaveAndClearFocus() {}
  virtual void RestoreFocus() {}
  virtual void NotifyChildren(int32_t kind) { (void)kind; }

  // ---- What the controller's pop-ups are built over: the window's
  // document view and its drawing surface (null where there are none).
  virtual DocumentView* PopupView() { return nullptr; }
  virtual DrawingSurface* PopupSurface() { return nullptr; }

 protected:
  ~AppFrameView() = default;
};

// Told the identifier of every executed command (the main view's listener).
class CommandListener {
 public:
  virtual void AfterCommand(uint32_t command) = 0;

 protected:
  ~CommandListener() = default;
};

// The library catalogue's storage events, which the document loader
// forwards (a card inserted or removed, a drive added or removed).
class StorageEventSink {
 public:
  virtual void CatalogueAdd(const EncodedString& folder) = 0;
  virtual void CatalogueRemove(const EncodedString& folder) = 0;
  virtual void CatalogueOpen(const EncodedString& folder) = 0;
  virtual void CatalogueFind(const EncodedString& folder, const EncodedString& displayName) = 0;

 protected:
  ~StorageEventSink() = default;
};
