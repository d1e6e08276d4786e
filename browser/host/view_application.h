// ViewApplication: what the document view asks of the application: message
// boxes, commands run now or queued, the library and annotation pages, the
// reading-position bar, the reports of what is shown and selected, pop-ups,
// audio and outside programs. The application's ApplicationController
// implements it; tests use a recording fake. Named apart from that class so
// that one program holds both.
#pragma once

#include <cstdint>

#include "foundation/geometry/rect.h"
#include "foundation/wide_string/shared_wide_string.h"

class DocumentSource;
class DocumentView;
class DrawingSurface;
class IndexTable;
class TimerTable;
class ViewEditField;
struct IndexEntryRef;
class ViewEnvironment;
class ViewSketchEditor;
struct TextRangeRef;

class ViewApplication {
 public:
  // ---- Messages (kind 2 is the error kind, 3 an OK/Cancel question, 4 the
  // same with Cancel the default button; caption -1 the application's own).
  // True when the user answers OK.
  virtual bool MessageBox(int32_t captionId, const SharedWideString& text, int32_t kind) = 0;
  // A message of the string table.
  virtual bool ShowMessage(int32_t captionId, uint32_t stringId, int32_t kind) = 0;
  // A message of the string table with "%1", "%2", ... filled in order.
  virtual bool ShowFormattedMessage(int32_t captionId, uint32_t stringId, int32_t kind,
                                    const SharedWideString* arguments, uint32_t count) = 0;
  // A tip at a point of the surface (mode 2 centres it).
  virtual void ShowTextPopup(const SharedWideString& text, int32_t mode, Point point) = 0;
  // A mark's note in a pop-up; *word receives the pop-up's answer.
  virtual void ShowNotePopup(uint32_t mark, int32_t* word) = 0;
  // Saved look-up results (a state stream's trailer) in a pop-up.
  virtual void ShowSavedLookup(const uint8_t* data, uint32_t length) = 0;

  // ---- Commands.
  virtual void ExecuteCommand(int32_t command, int32_t fromQueue) = 0;
  virtual void PostCommand(int32_t command) = 0;
  virtual bool HasFindDialog() = 0;

  // ---- Pages and views.
  virtual void ShowLibrary() = 0;
  virtual void ShowAnnotations() = 0;
  // 1 while the library page is shown, 3 while the annotations page is,
  // else 0.
  virtual int32_t GetActiveListPage() = 0;
  // The application's current document view; null when none.
  virtual DocumentView* GetDocumentView() = 0;
  virtual void ApplyProgressBarSetting() = 0;
  virtual void OnDocumentShown(DocumentSource* source, int32_t elementKind) = 0;
  virtual void OnSelectionMade(DocumentView* view, uint32_t start, uint32_t end, const SharedWideString& text,
                               uint32_t firstLanguage, uint32_t secondLanguage, Point point) = 0;

  // ---- Audio and outside programs.
  virtual void ResumeAudio() = 0;
  virtual bool OpenInWordProcessor(const SharedWideString& program, const SharedWideString& text) = 0;
  // An "http:" address in the system's web browser.
  virtual bool OpenInSystemBrowser(const SharedWideString& address) = 0;

  // ---- Services of page scripts. Paths, programs and documents named by a
  // book's script arrive unchanged: the application refuses what it must.
  // A text shown for `milliseconds`, then taken away.
  virtual void ShowTimedMessage(const SharedWideString& text, uint32_t milliseconds) = 0;
  // The note of annotation `mark` in a tip at the point.
  virtual void ShowAnnotationTip(int32_t mark, Point point) = 0;
  // The note editor over annotation `mark`.
  virtual bool EditAnnotation(uint32_t mark) = 0;
  // Entry `number` of the dictionary at `address` (a look-up link's
  // target) in a tip at the point. A non-empty `recordSetCall` asks for the
  // entry as the page's global record set instead, then that script call.
  virtual void ShowLookupTip(int32_t number, Point point, const SharedWideString& address,
                             const SharedWideString& recordSetCall) = 0;
  // The ranges of a link (entries of the dictionary at `target`) and its
  // title looked up as words, shown at the point; `marked` (the last flag
  // of a marked list) asks for the dictionary by its title and the entry's
  // page rather than a tip.
  virtual bool LookUpRanges(const TextRangeRef* ranges, uint32_t count, const SharedWideString& target,
                            const SharedWideString& title, bool marked, Point point) = 0;
  // The selected word and its language code; false when nothing is selected.
  virtual bool GetSelectedWord(SharedWideString* word, uint32_t* language) = 0;
  // The book's audio written as a playlist and opened (then the voice
  // recorder when `record`).
  virtual bool PlayMusic(const SharedWideString& request, bool record) = 0;
  virtual bool StartVoiceRecorder() = 0;
  virtual bool Dial(const SharedWideString& number) = 0;
  // The document opened in the program registered for it, with two numbers.
  virtual bool StartPopupViewer(const SharedWideString& document, int32_t first, int32_t second) = 0;
  // The named carts (an empty name: the default cart).
  virtual bool AddCartItem(const SharedWideString& cart, const SharedWideString& identifier,
                           const SharedWideString& extra) = 0;
  virtual bool RemoveCartItem(const SharedWideString& cart, int32_t identifier) = 0;
  virtual bool ResetCart(const SharedWideString& cart) = 0;
  virtual bool SubmitCart(const SharedWideString& cart, const SharedWideString& title) = 0;
  virtual bool ExportCart(const SharedWideString& cart, const SharedWideString& path) = 0;
  // The page's sound list (";"-separated addresses) played from its first.
  virtual bool PlaySoundList(const SharedWideString& list) = 0;
  virtual void StopAudio() = 0;
  virtual void PauseAudio() = 0;
  virtual bool SetAudioVolume(int32_t volume) = 0;
  // Selects track n of the audio player without starting it.
  virtual bool SelectAudioTrack(int32_t track) = 0;

  // ---- Drawing mode, while the drawing editor `target` has a drawing open:
  // the drawing bar bound to it and shown, the reading bar hidden, the
  // shell's Done button shown; leaving undoes that.
  virtual void EnterDrawingMode(ViewSketchEditor* target) = 0;
  virtual void LeaveDrawingMode(ViewSketchEditor* target) = 0;

  // ---- The sound list's player as the audio page shows and drives it.
  // The current track, the position played in seconds, and the track's
  // duration in seconds (-1 when unknown or nothing is open).
  virtual int32_t GetAudioTrack() = 0;
  virtual int32_t GetAudioPosition() = 0;
  virtual int32_t GetAudioDuration() = 0;
  virtual void ToggleAudioPause() = 0;
  virtual bool SeekAudio(int32_t seconds) = 0;
  // Track n selected and started at `startSecond` (0: its beginning).
  virtual bool PlayAudioTrack(int32_t track, int32_t startSecond) = 0;
  // The sound list (as PlaySoundList takes it) started at track n from
  // `startSecond`, without starting its first track before (track 0 when
  // the list lacks n).
  virtual bool PlaySoundListFrom(const SharedWideString& list, int32_t track, int32_t startSecond) = 0;
  // The name of track n: its label in the sound list, else the last
  // component of its address; false for a track the list lacks.
  virtual bool GetAudioTrackName(int32_t track, SharedWideString* name) = 0;
  // The window's timer table, on which the audio page's labels scroll
  // (null: they do not).
  virtual TimerTable* GetAudioTimerTable() = 0;

  // Several entries of an index table that a typed word may mean, offered
  // in a list anchored at the point; choosing one runs the record-set call
  // (when not empty) or opens the entry.
  virtual void BuildMatchList(DocumentView* /*view*/, IndexTable* /*table*/, const IndexEntryRef* /*entries*/,
                              uint32_t /*count*/, const SharedWideString& /*recordSetCall*/, Point /*anchor*/) {}

  // An edit field over the view's window with that control identifier, or
  // null where the application makes none; owned by the caller.
  virtual ViewEditField* CreateEditField(DrawingSurface* /*surface*/, uint16_t /*id*/, const Rect& /*rect*/) {
    return nullptr;
  }

  // A word of the vocabulary list that names no dictionary, looked up in the
  // installed dictionaries of that input language (a language identifier;
  // 0: any) whose output is the user interface's language: found in one,
  // its entry shows; in several, their matches. Answers how many
  // dictionaries hold it (0: none, and nothing is shown).
  virtual int32_t LookUpForWordList(const SharedWideString& /*word*/, uint32_t /*inputLanguage*/) { return 0; }
  // The application's text-input dialog of that kind (0x8000: a plain
  // text) over the text, its edit control in the input mode (17 Japanese,
  // 9 other languages, 0 none); true on OK.
  virtual bool AskText(uint32_t /*kind*/, SharedWideString* /*text*/, uint32_t /*inputMode*/) { return false; }

  // ---- Its environment (may be null).
  virtual ViewEnvironment* GetEnvironment() = 0;

 protected:
  ~ViewApplication() = default;
};
