// DocumentFrameView: the reading view of a window as the application frame
// drives it, over the browser window's document view, drawing surface and
// display manager (the window owns them; this only refers to them). The
// frame's calls (paint, keys, the stylus, navigation, the marks of the side
// file) become the view's. What the view does not offer yet answers as
// nothing there.
#pragma once

#include "app/frame/frame_view.h"
#include "browser/view/document_view.h"
#include "layout/display/display_manager.h"
#include "layout/drawing/drawing_surface.h"

class ApplicationController;
class Preferences;

// Nothing is owned: it keeps references to one window's view, surface and display manager, and
// most overrides forward to one of them.
class DocumentFrameView final : public AppFrameView {
 public:
  // The view, surface and display pointers become references here, so each must be non-null and
  // outlive this object. The controller and preferences stay pointers: Paint and OpenLastDocument
  // check preferences for null, but AttachWindow reads the controller's display host without a
  // check.
  DocumentFrameView(ApplicationController* controller, Preferences* preferences, DocumentView* view,
                    DrawingSurface* surface, DisplayManager* display)
      : controller_(controller), preferences_(preferences), view_(*view), surface_(*surface), display_(*display) {}
  ~DocumentFrameView() = default;
  // Copying is deleted because the reference members bind each instance to one window's objects.
  DocumentFrameView(const DocumentFrameView&) = delete;
  DocumentFrameView& operator=(const DocumentFrameView&) = delete;

  DocumentView& documentView() { return view_; }
  DrawingSurface& surface() { return surface_; }
  DisplayManager& displayManager() { return display_; }

  // Both answers are never null here, unlike the base class, whose defaults return null.
  DocumentView* PopupView() override { return &view_; }
  DrawingSurface* PopupSurface() override { return &surface_; }

  void AttachWindow(HWND window) override;
  void ElementCommand(CommandId command) override;
  void DisplayCommand(CommandId command) override;
  bool KeyCommand(const UiCommand& command) override;
  void StylusEvent(uint32_t message, POINT point, bool leftDown) override;
  void StylusCaptureLost() override;
  // The answer comes straight from the display manager, so it changes only as the manager starts
  // or stops scrolling.
  bool AutoScrolling() const override { return display_.IsAutoscrollActive(); }
  bool DisplayTimer(uintptr_t id) override;
  bool GetViewRect(Rect* out) override { return view_.GetViewRect(out); }
  bool StepViewPage() override { return view_.StepPage(kStepPage, -1); }
  // Both arguments are ignored and the view stays where it is.
  void ScrollViewToLine(int32_t, int32_t) override {}
  void Paint(HDC dc, const RECT& area) override;
  void Resize(int32_t width, int32_t height) override;
  void ArrangeElements(const Rect& area) override;

  bool OpenAddress(const EncodedString& address, const NavigationRequestCode* request) override;
  bool ReloadWithRequest(const NavigationRequestCode& request) override;
  bool ReloadDocument() override;
  // Back through the history to the page behind the document, or the
  // library: never an empty view.
  void CloseDocument() override { view_.CloseDocument(); }
  // CloseCurrentDocument differs from CloseDocument above, which goes back through the history
  // instead of showing nothing.
  void ShowNoDocument() override { view_.CloseCurrentDocument(); }
  void ChangeTextSize(int32_t delta) override { view_.ChangeTextSize(delta); }
  void GoForward() override { view_.GoForward(); }
  void GoToFirstPage() override { view_.GoToFirstPage(); }
  void GoToStartReading() override { view_.GoToStartReading(); }
  bool GoToToc() override { return view_.GoToToc(); }
  bool FollowGuideReference(const WCHAR* type) override;
  bool OpenLastDocument(const NavigationRequestCode& request) override;
  bool Start(bool doNotReopen, bool noBookNamed) override;
  void Reload(const EncodedString& path, bool force) override;
  void RefreshElements() override { view_.RefreshElements(); }

  bool HasDocument() const override;
  bool IsInternalPage() const override;
  bool HasSideFile() const override { return view_.HasSideFile(); }
  bool GetDocumentTitle(EncodedString* out) const override;
  bool GetDocumentPath(EncodedString* out) const override;
  bool GetBaseAddress(SharedWideString* out) const override;
  // The kind of the view's focused element (1 the reading text, 3 a
  // picture, 6 audio, ...); 1 while nothing has the focus.
  uint32_t ViewMode() const override;
  // The view's save is called with false on every call.
  void SaveViewState() override { view_.SaveViewState(false); }

  bool GetSelectedText(SharedWideString* out) const override;
  void CancelSelection() override { view_.CancelSelection(); }
  bool CurrentPageHasBookmark() const override;
  bool SelectionHasHighlight() const override;
  // This reads the same pending-selection state that CompleteLinkRequest checks first, so it stays
  // true from BeginLinkRequest until the request completes.
  bool LinkRequestPending() const override { return view_.HasPendingSelection(); }
  bool SelectionOffersImage() const override { return View().OfferToSelectedObjects(0); }
  bool OffersCommand(uint32_t command) const override;
  bool GetSelectionWithLanguages(SharedWideString* text, uint32_t* inputLanguage, uint32_t* outputLanguage,
                                 Rect* rect) const override;

  bool GetSelectionRange(TextRange* range, SharedWideString* text) const override;
  bool GetPageRange(TextRange* range) const override;
  bool GetLookupWord(SharedWideString* word) const override;
  int32_t FindMarkOfKind(const TextRange& range, uint32_t kinds) const override;
  bool GetMark(int32_t index, uint32_t* kind, SharedWideString* markedText, SharedWideString* note) const override;
  bool AddMark(const TextRange& range, uint32_t kind, uint32_t colour, const SharedWideString& note,
               const SharedWideString& markedText) override;
  bool AddBookmark(const SharedWideString& text) override { return view_.AddBookmark(text); }
  bool DeleteMark(int32_t index) override;
  void DeleteMarksInRange(uint32_t kinds, const TextRange& range) override;
  bool SetMarkNote(int32_t index, const SharedWideString& note) override;
  // A request begun here is finished by CompleteLinkRequest.
  bool BeginLinkRequest() override { return view_.BeginSelectionRequest(); }
  bool CompleteLinkRequest() override;
  void EditDrawingAtSelection() override { view_.EditDrawingAtSelection(-1); }
  void OpenSelectedImage() override { view_.OpenSelectedPicture(); }

  int32_t GetCurrentPageNumber() const override { return View().GetCurrentPageNumber(); }
  int32_t GetPageCount() const override { return View().GetPageCount(); }
  // The range check runs before the int32 cast, so a value above 0x7FFFFFFF is refused rather than
  // turned negative. For example, 0x80000000 answers false instead of asking the view about
  // -2147483648.
  bool IsCommandEnabled(uint32_t command) const override {
    return command <= 0x7FFFFFFFu && View().IsCommandEnabled(static_cast<int32_t>(command));
  }
  uint32_t GetGuideEntryCount() const override { return View().GetGuideEntryCount(); }
  // The text handed back is the entry's target, the same index n that OpenGuideEntry follows.
  bool GetGuideEntryText(uint32_t n, SharedWideString* text) const override {
    return View().GetGuideEntryTarget(n, text);
  }
  bool OpenGuideEntry(uint32_t n) override { return view_.GoToGuide(n); }
  uint32_t GetRecentLocationCount() const override;
  bool GetRecentLocationText(uint32_t n, SharedWideString* text) const override;
  bool OpenRecentLocation(uint32_t n) override;
  void PassBarCommand(uint32_t command, WPARAM wParam, LPARAM lParam) override;

  bool IsSpeaking() override { return view_.IsSpeaking(); }
  void StopSpeech() override { view_.StopSpeech(); }
  // Each unit spoken reports progress to the view with 0.
  void OnSpeechUnit() override { view_.OnSpeechProgress(0); }

  // Focus is kept by the drawing surface, not the view. RestoreFocus passes null and hands back
  // what this call set aside, so the two are called in pairs.
  void SaveAndClearFocus() override { surface_.SaveAndClearFocus(); }
  void RestoreFocus() override { surface_.RestoreFocus(nullptr); }
  // Every child of the surface gets the same kind value.
  void NotifyChildren(int32_t kind) override { surface_.Notify(kind); }

 private:
  // The document view's queries are not const; the frame's are.
  DocumentView& View() const { return const_cast<DocumentView&>(view_); }
  // Opens a parsed location, with the request when one is given; the
  // window's title follows a book shown.
  bool OpenParsedLocation(Location* location, const NavigationRequestCode* request);

  // The controller is read only when the window is attached, for the display host handed to the
  // display manager.
  ApplicationController* controller_;
  // Preferences may be null: Paint then fills with 0xFFFFFF, and OpenLastDocument answers false.
  Preferences* preferences_;
  // All navigation, selection and mark calls go to this one view. The const queries reach it
  // through View(), because the view's own queries are not const.
  DocumentView& view_;
  DrawingSurface& surface_;
  // The manager's screen image decides whether Paint fills the background, and its orientation
  // decides the size Resize arranges the elements in.
  DisplayManager& display_;
};
