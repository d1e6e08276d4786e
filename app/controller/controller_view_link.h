// The window's controller as the document view asks for it
// (ViewApplication), and as documents and the loader reach it through
// their DocumentHost (DocumentHostApplication): messages, commands run now or queued, the library and
// annotation pages, the reports of what is shown and selected, audio and
// outside programs. Thin forwarders to ApplicationController; they stand
// apart from it because the controller's own members of the same names take
// other types (ExecuteCommand's flag, GetDocumentView's frame view), and
// one class holding both would make their calls ambiguous.
#pragma once

#include "browser/bar/view_bar_host.h"
#include "browser/host/view_application.h"
#include "script/interpreter/error_reporter.h"
#include "storage/documents/document_host.h"

class ApplicationController;
class DrawingSurface;
class PositionBar;
class ViewPreferences;

class ControllerViewLink final : public ViewApplication, public DocumentHostApplication, public ScriptErrorReporter {
 public:
  ControllerViewLink(ApplicationController* controller, ViewEnvironment* environment)
      : controller_(controller), environment_(environment), barHost_(this, nullptr, environment) {}
  // The owner lets the bar go (SetBarSurface with null) while the surface
  // it is docked in still lives; what is left is released here.
  ~ControllerViewLink();
  ControllerViewLink(const ControllerViewLink&) = delete;
  ControllerViewLink& operator=(const ControllerViewLink&) = delete;

  // The document view of the window (not owned).
  void SetDocumentView(DocumentView* view) { view_ = view; }

  bool MessageBox(int32_t captionId, const SharedWideString& text, int32_t kind) override;
  // The script errors of the window's pages: their texts from the string
  // table, shown in the controller's message boxes.
  void LoadString(SharedWideString* text, int32_t stringId) override;
  bool ShowMessage(int32_t captionId, uint32_t stringId, int32_t kind) override;
  bool ShowFormattedMessage(int32_t captionId, uint32_t stringId, int32_t kind, const SharedWideString* arguments,
                            uint32_t count) override;
  bool ShowFormattedMessage(int32_t captionId, uint32_t stringId, int32_t kind,
                            const SharedWideString& argument) override;
  // The controller's wait message (a document streaming its store).
  void ShowWaitMessage(uint32_t stringId) override;
  void CloseWaitMessage() override;
  // A document's address opens in the window's view.
  void OpenUrl(const Location& location) override;
  // A tip (a script's alert and display_tip), a mark's note (centred: the
  // view gives no point; the word is left as the caller set it), and the
  // saved look-up results reopened in a two-pane pop-up.
  void ShowTextPopup(const SharedWideString& text, int32_t mode, Point point) override;
  void ShowNotePopup(uint32_t mark, int32_t* word) override;
  void ShowSavedLookup(const uint8_t* data, uint32_t length) override;

  void ExecuteCommand(int32_t command, int32_t fromQueue) override;
  void PostCommand(int32_t command) override;
  bool HasFindDialog() override;

  void ShowLibrary() override;
  void ShowAnnotations() override;
  int32_t GetActiveListPage() override;
  DocumentView* GetDocumentView() override { return view_; }
  // ---- The reading-position bar (controller_position_bar.cpp): made once
  // a reading view shows a document, docked at the bottom of the window's
  // drawing surface, shown while the preference asks for it.
  // The window's surface and the preferences the bar paints with; a null
  // surface lets the bar go (before the surface itself goes).
  void SetBarSurface(DrawingSurface* surface, ViewPreferences* preferences);
  // A reading view (mode 1) of a document keeps the bar, made on the first
  // call and shown by the preference; anything else lets it go.
  void UpdatePositionBar(DocumentSource* source, int32_t viewMode);
  // Shows or hides the bar by the preference and has its band repainted;
  // the view calls it whenever what it shows changed (a page turned), so
  // the soft-key bars are refreshed too.
  void ApplyProgressBarSetting() override;
  // The height of the bar's band while it shows; 0 when hidden or none.
  int32_t GetProgressBarItem() const;
  PositionBar* positionBar() const { return positionBar_; }
  // A document shown: the window's title and bars follow it, in the view
  // mode of the kind of the view's focused element.
  void OnDocumentShown(DocumentSource* source, int32_t elementKind) override;
  void OnSelectionMade(DocumentView* view, uint32_t start, uint32_t end, const SharedWideString& text,
                       uint32_t firstLanguage, uint32_t secondLanguage, Point point) override;

  void ResumeAudio() override;
  bool OpenInWordProcessor(const SharedWideString& program, const SharedWideString& text) override;
  bool OpenInSystemBrowser(const SharedWideString& address) override;
  // ---- Services of page scripts.
  // A script's flash_message, and display_bookmark_tip's note at the point.
  void ShowTimedMessage(const SharedWideString& text, uint32_t milliseconds) override;
  void ShowAnnotationTip(int32_t mark, Point point) override;
  // A look-up link's entry in a tip (the page's record set when the link
  // carries a record-set call).
  void ShowLookupTip(int32_t number, Point point, const SharedWideString& address,
                     const SharedWideString& recordSetCall) override;
  // An edit field over the surface's window (an InputControl).
  ViewEditField* CreateEditField(DrawingSurface* surface, uint16_t id, const Rect& rect) override;
  // The index widget's entries of several inflections, in the controller's
  // match list.
  void BuildMatchList(DocumentView* view, IndexTable* table, const IndexEntryRef* entries, uint32_t count,
                      const SharedWideString& recordSetCall, Point anchor) override;
  // A link's ranges looked up in its dictionary (by title when marked).
  bool LookUpRanges(const TextRangeRef* ranges, uint32_t count, const SharedWideString& target,
                    const SharedWideString& title, bool marked, Point point) override;
  bool EditAnnotation(uint32_t mark) override;
  // The selected word (else the last looked-up one) and its language.
  bool GetSelectedWord(SharedWideString* word, uint32_t* language) override;
  bool PlayMusic(const SharedWideString& request, bool record) override;
  bool StartVoiceRecorder() override;
  // The device has no telephone here: nothing is dialled.
  bool Dial(const SharedWideString&) override { return false; }
  // The document opens in its registered program; the two numbers (a
  // window place of the device's viewer) have no meaning here.
  bool StartPopupViewer(const SharedWideString& document, int32_t first, int32_t second) override;
  bool AddCartItem(const SharedWideString& cart, const SharedWideString& identifier,
                   const SharedWideString& extra) override;
  bool RemoveCartItem(const SharedWideString& cart, int32_t identifier) override;
  bool ResetCart(const SharedWideString& cart) override;
  bool SubmitCart(const SharedWideString& cart, const SharedWideString& title) override;
  bool ExportCart(const SharedWideString& cart, const SharedWideString& path) override;
  bool PlaySoundList(const SharedWideString& list) override;
  void StopAudio() override;
  void PauseAudio() override;
  bool SetAudioVolume(int32_t volume) override;
  // The sound list's track n selected without playing; false for a track
  // the list does not have.
  bool SelectAudioTrack(int32_t track) override;
  // ---- Drawing mode: the controller's.
  void EnterDrawingMode(ViewSketchEditor* target) override;
  void LeaveDrawingMode(ViewSketchEditor* target) override;

  // ---- The sound list's player for the audio page
  // (controller_view_link_audio.cpp); without a player: track 0, position
  // 0, duration -1, and nothing done.
  int32_t GetAudioTrack() override;
  int32_t GetAudioPosition() override;
  int32_t GetAudioDuration() override;
  void ToggleAudioPause() override;
  bool SeekAudio(int32_t seconds) override;
  bool PlayAudioTrack(int32_t track, int32_t startSecond) override;
  bool PlaySoundListFrom(const SharedWideString& list, int32_t track, int32_t startSecond) override;
  bool GetAudioTrackName(int32_t track, SharedWideString* name) override;
  TimerTable* GetAudioTimerTable() override;
  ViewEnvironment* GetEnvironment() override { return environment_; }

 private:
  void ReleasePositionBar();
  bool ProgressBarPreferred() const;

  ApplicationController* controller_;
  ViewEnvironment* environment_;
  DocumentView* view_ = nullptr;
  DrawingSurface* surface_ = nullptr;
  ViewBarHost barHost_;
  PositionBar* positionBar_ = nullptr;  // one counted reference

 public:
  // The vocabulary list's look-up and typed word: the controller's
  // (controller_wordlist_lookup.cpp).
  int32_t LookUpForWordList(const SharedWideString& word, uint32_t inputLanguage) override;
  bool AskText(uint32_t kind, SharedWideString* text, uint32_t inputMode) override;
};
