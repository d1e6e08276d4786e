// ApplicationController: the owner of the reading screen behind the main
// window. It holds the window's preferences and view, the soft-key bars,
// the timer table and the queue of pending commands; it executes every
// command identifier (the dispatcher, command_dispatch.cpp) and offers the
// operations that commands, scripts, pages and dialogs call: window title
// and bars per view mode, full screen, message boxes, the open-file dialog,
// beaming, external programs, the clipboard and the selection menu.
//
// UI thread only, except PostCommand, which the audio driver's thread
// calls too (command_queue.cpp says how the two threads meet).
//
// The class is a map of its files: its operations below are grouped by the
// file that defines them, each group headed by that file's name (members
// defined here, inline, stand with the group of their concern). The data
// members close the class.
#pragma once

#include <cstdint>
#include <mutex>

#include "app/buttons/name_id_table.h"
#include "app/controller/cart_holder.h"
#include "app/controller/controller_bars.h"
#include "app/controller/controller_display_host.h"
#include "app/controller/controller_screens.h"
#include "app/controller/lookup_outcome.h"
#include "app/controller/playlist_source.h"
#include "app/controller/sound_list.h"
#include "app/controller/sound_player.h"
#include "app/pages/library_page_view.h"
#include "app/pages/annotations_page_view.h"
#include "app/frame/frame_view.h"
#include "app/preferences/preferences.h"
#include "audio/player/audio_player_listener.h"
#include "browser/loader/library_catalogue.h"
#include "foundation/containers/segmented_array.h"
#include "foundation/encoded_string/encoded_string.h"
#include "foundation/system/lifetime_guard.h"
#include "foundation/system/timer_table.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "layout/drawing/command_identifiers.h"
#include "layout/drawing/font_table.h"
#include "platform/types/geometry_types.h"
#include "platform/types/window_handle.h"

class AppEnvironment;
class ControllerViewLink;
class Preferences;
class TipPopup;
class TwoPanePopup;
class LookupResultSource;
class GlobalSettingsFile;
struct IndexEntryRef;
struct NMHDR;
class ViewSketchEditor;
class DocumentSource;
class DocumentView;
class IndexTable;
class Location;
struct TextRangeRef;

// A beaming program exists on the device.
bool IsBeamAvailable();

// The main window's private message whose handler arms the queue's timer
// on the UI thread (posted by a PostCommand from another thread).
constexpr uint32_t kArmPendingCommandsMessage = 0x8020;

class ApplicationController : public NameIdTable,
                              public TimerHandler,
                              public FontTable,
                              public PreferencesHost,
                              public AudioPlayerListener,
                              public LibraryListener {
  // ---- application_controller.cpp: life, the font table, the bars made,
  // the list pages laid out, the window title, full screen, the view area.
 public:
  explicit ApplicationController(const AppEnvironment* environment);
  ~ApplicationController() override;

  void SetDocumentView(AppFrameView* view) { view_ = view; }
  AppFrameView* GetDocumentView() const { return view_; }
  void SetPreferences(Preferences* preferences) { preferences_ = preferences; }
  Preferences* preferences() const { return preferences_; }
  void SetCommandListener(CommandListener* listener) { listener_ = listener; }
  // The main window: the timer table's owner and every dialog's owner.
  void SetMainWindow(HWND window);
  HWND mainWindow() const { return mainWindow_; }
  const AppEnvironment* environment() const { return environment_; }
  LifetimeAnchor* lifetimeAnchor() { return &anchor_; }
  // What the window's display manager is attached with.
  DisplayHost* displayHost() { return &displayHost_; }
  TimerTable* timerTable() { return &timers_; }

  // The font table (the drawing surface reads it).
  bool GetEntry(uint8_t id, FontTableEntry* out) const override;
  bool SetFontEntry(uint32_t index, uint32_t value, const EncodedString& name) override;
  void SetSurfaceClearType(bool) override {}
  void ApplyPreferencesToView() override;

  void CreateBars();
  void UpdateWindowTitle();
  void ShowLibraryTitle();
  // The library page in place of the document, the row of the book that
  // was shown selected; the annotations page likewise.
  void ShowLibrary();
  void ShowAnnotations();
  // 1 while the library page shows, 3 the annotations page, else 0.
  uint32_t GetActiveListPage() const;
  // Lays both pages out to the area the window gives them.
  void LayoutPages(const RECT& area);
  // The list pages laid out over the main window's client area, short of
  // the input panel while it shows: they leave room for the menu bar
  // themselves, so the view area (already short of it) would leave it twice.
  void LayoutPagesToWindow();
  // The focus to the page shown; true when one took it.
  bool FocusActivePage();
  // WM_NOTIFY of the main window: true when handled (`out` its answer).
  bool OnNotify(const NMHDR* header, LRESULT* out);
  // The catalogue the library page lists (not owned; null: none, the
  // page is empty). The controller listens to its storage changes.
  void SetCatalogue(LibraryCatalogue* catalogue);
  LibraryCatalogue* catalogue() { return catalogue_; }
  // The catalogue's books changed: the library page, when shown, scans
  // what is not yet scanned (a card put in) and makes its rows again.
  void CatalogueChanged();
  // LibraryListener: each storage change lists the page again.
  void OnDriveAdded(const SharedWideString&, const SharedWideString&) override { CatalogueChanged(); }
  void OnDriveRemoved(const SharedWideString&) override { CatalogueChanged(); }
  void OnMediaInserted(const SharedWideString&) override { CatalogueChanged(); }
  void OnMediaRemoved(const SharedWideString&) override { CatalogueChanged(); }
  bool IsFullScreen() const { return fullScreen_ != 0; }
  void ToggleFullScreen(bool store, bool repaint);
  void DismissTransientUi(bool keepFind);
  void SetViewArea(const RECT& area, bool force);
  const RECT& viewArea() const { return viewArea_; }
  void HideBars();
  void Exit();

  // ---- controller_pages.cpp: the list pages, made on first need.
 public:
  // The library page (owned; null when the program installed none, or
  // before the bars are made). Made when first asked for: nothing of it
  // shows on the first page, so a start does not pay for it.
  LibraryPageView* libraryPage();
  // The annotations page (owned; null when the program installed none, or
  // before the bars are made). Made when first asked for, as the library page.
  AnnotationsPageView* annotationsPage();

 private:
  struct PageStacking;
  void BeginPage(PageStacking* stacking) const;
  void SettlePage(const PageStacking& stacking, HWND childFloor, HWND windowFloor, HWND* topChild,
                  HWND* topWindow);
  void ReplayOnMadePage(bool annotations, bool laidToOwner);
  // Each page hidden, made or not.
  void HideLibraryPage();
  void HideAnnotationsPage();

  // ---- controller_bars.cpp: the soft-key bars per view mode.
 public:
  // The bars (each empty until CreateBars made it through the installed
  // factory).
  ControllerBarSlot& readingBar() { return readingBar_; }
  ControllerBarSlot& audioBar() { return audioBar_; }
  ControllerBarSlot& closeMenuBar() { return closeMenuBar_; }
  ControllerBarSlot& drawingBar() { return drawingBar_; }
  // WM_COMMAND of the main window: the shown list page, then each bar;
  // true when one took it (`*out` the window procedure's answer).
  bool OnCommand(WPARAM wParam, LPARAM lParam, LRESULT* out);
  // A document (or page) is shown in view mode `mode` (the kind of the
  // view's focused element): the bars, the title and the view area follow.
  void OnDocumentShown(uint32_t mode);
  // The reading, close/menu and audio bars and the pages' bars refreshed.
  void RefreshBars();
  // WM_INITMENUPOPUP of the main window: the bars fill the menu that opens
  // when it is theirs.
  void OnMenuOpening(HMENU menu);

  // ---- controller_drawing_mode.cpp: full screen left when the preference
  // asks for it (without storing); entering hides the reading bar, shows
  // the shell's Done button and the drawing bar bound to the editor;
  // leaving shows the reading bar (unless full screen is preferred), hides
  // the Done button and the drawing bar, and binds the editor.
 public:
  void EnterDrawingMode(ViewSketchEditor* target);
  void LeaveDrawingMode(ViewSketchEditor* target);

  // ---- controller_position_bar.cpp: the reading-position bar, held by the
  // window's view link (not owned, null: no bar).
 public:
  void SetPositionBarOwner(ControllerViewLink* owner) { barOwner_ = owner; }
  // Shows or hides the bar by the preference (the preferences call it when
  // they are applied to the view).
  void ApplyProgressBarSetting() override;
  // The height of the bar while it shows, 0 otherwise: what the docked
  // dialogs rise by.
  int32_t GetProgressBarItem() const;

  // ---- controller_messages.cpp: message boxes (kind 0 information, 1
  // warning, 2 error, 3 OK/Cancel), the message pop-ups (yellow tips over
  // the window's view; nothing shows without a view and a surface, or when
  // the pop-up cannot be made), the open-file dialog and the clipboard.
 public:
  // Tells the reader, once the first page is up, what start-up found that
  // the reader must hear of (a damaged form log set aside).
  void FirstPageShown();
  // The form log's file was damaged and set aside: the submissions queued
  // in it will not be sent, which FirstPageShown says.
  void NoteDamagedFormLog() { formLogDamaged_ = true; }
  bool MessageBox(int32_t captionId, const WCHAR* text, uint32_t kind);
  bool ShowMessage(int32_t captionId, uint32_t textId, uint32_t kind);
  // "%1" to "%9" replaced by the arguments.
  bool ShowFormattedMessage(int32_t captionId, uint32_t textId, uint32_t kind, const SharedWideString* args,
                            uint32_t count);
  // A tip with the text: mode 2 centred on the client area, else with a
  // corner at the point.
  void ShowTextPopup(const SharedWideString& text, int32_t mode, POINT point);
  // The wait message (style 128, centred on the view area) shown at once;
  // a later one replaces it. CloseWaitMessage takes it away.
  void ShowWaitMessage(uint32_t stringId);
  void ShowMessagePopup(const SharedWideString& text);
  void CloseWaitMessage();
  bool HasWaitMessage() const;
  // Shown, kept for the milliseconds (the UI thread sleeps), then closed.
  void ShowTimedMessage(uint32_t stringId, uint32_t milliseconds);
  void FlashMessage(const SharedWideString& text, uint32_t milliseconds);
  // The note dialog in plain-text mode (kind 0x8000); the text is replaced
  // only on OK.
  bool AskAnnotationText(SharedWideString* text);
  // A mark's note with its "Edit" and "Delete" links; centred on the view
  // area without a point. Nothing for a mark without a note.
  void ShowNotePopup(int32_t mark, const POINT* point);
  // Closes every pop-up open over the window (they delete themselves): the
  // window is closing.
  void CloseMessagePopups();
  // The chosen path (UTF-16) on OK.
  bool ShowOpenFileDialog(EncodedString* path);
  // Unicode text (format 13) on the clipboard; nothing for an empty text.
  bool CopyToClipboard(const SharedWideString& text);

 private:
  // A tip over the window's view, or null.
  TipPopup* NewTip();
  // The centre of the view's area in the surface.
  Point ViewCentre();
  void ShowTip(TipPopup* tip, Point anchor, bool centred);

  // ---- controller_dialogs.cpp: dialogs and sheets, each answering true on
  // OK, leaving and retaking full screen and the bars around them as the
  // dialogs will need; the display's orientation (codes 0-3).
 public:
  void OpenFindDialog();
  void FindNext();
  bool ShowOptions();
  bool ShowAbout();
  bool ShowGoToPage();
  bool ShowVolume();
  // The note dialog for a mark kind (2 note, 4 highlight, 16 modify, 32
  // link, 0x8000 plain text) and the text it edits; `annotationIndex` -1
  // for a new annotation. False without a view. `inputMode` is the input
  // mode of the dialog's edit control (17 Japanese, 9 other languages, 0
  // none), which the edit control's input context does nothing with here.
  bool AskText(uint32_t kind, SharedWideString* text, int32_t annotationIndex, uint32_t inputMode = 0);
  bool ShowBookProperties(const EncodedString& path);
  // The find dialog is shown over the view.
  bool HasFindDialog() const;
  // The display turned or the room at the bottom changed: the docked
  // dialogs follow, the find dialog closing when its orientation group is
  // left.
  void OnDisplayChanged();
  // The screens (owned, made on first use through the installed maker;
  // null without one: every screen then answers Cancel).
  ControllerScreens* screens();
  bool CanRotateDisplay() const;
  // A change that succeeds sets the orientation preference to 0.
  bool SetDisplayOrientation(int32_t orientation);
  // Tries the orientations after the current one in the rotation order.
  bool RotateToNextOrientation();

 private:
  bool FullScreenPreferred() const;
  void LeaveFullScreenForDialog();
  void ShowBarsAfterSheet();

  // ---- controller_annotations.cpp: annotations and bookmarks.
 public:
  // Kind 4 highlight (stored at once), 2 note, 16 modify (asked first).
  bool AnnotateSelection(uint32_t kind);
  // A new mark (index -1) over the range, or mark `index` changed; an
  // empty text deletes.
  // `markedText`: the words a new mark covers, kept with it (a highlight's
  // only text, under which the annotations page lists it).
  bool StoreAnnotation(uint32_t kind, const TextRange& range, const SharedWideString& text, int32_t index,
                       const SharedWideString& markedText = SharedWideString());
  bool EditAnnotationAtSelection(uint32_t kind);
  bool EditAnnotation(int32_t index);
  void DeleteHighlightInSelection();
  // A bookmark on the current page is deleted, else one is added.
  void ToggleBookmark();
  // The pending link request begun (53) and completed (54).
  void AddLink();
  void SetLinkTarget();
  // The colour word a new mark of this kind is stored with.
  uint32_t AnnotationColourWord(uint32_t kind) const;
  // Where the last selection was made (the link hint's anchor).
  POINT selectionPoint() const { return selectionPoint_; }

  // ---- playlist_export.cpp: "name#1;2,3" exports parts 1, 2 and 3 of the
  // named audio (the document's own without a name) as a playlist and
  // opens it; false, after the error's box, when it fails.
 public:
  void SetPlaylistSource(PlaylistSource* source) { playlistSource_ = source; }
  bool ExportPlaylist(const SharedWideString& request);
  bool ExportPlaylistAndRecord(const SharedWideString& request) {
    return ExportPlaylist(request) && StartVoiceRecorder();
  }

 private:
  void ShowCannotOpenSound(const SharedWideString& name);

  // ---- controller_cart.cpp: the named carts of the form log, and a page's
  // sound list.
 public:
  void SetCart(CartHolder* carts) { cart_ = carts; }
  // Adds (or updates) an item and confirms it with a box.
  bool AddCartItem(const SharedWideString& cart, const SharedWideString& text, const SharedWideString& identifier);
  // Removes an item; the view reloads.
  bool RemoveCartItem(const SharedWideString& cart, uint32_t index);
  // Empties the cart (the view reloads when it held items); true when the
  // cart exists.
  bool ClearCart(const SharedWideString& cart);
  // Only the "interactions" cart is submitted, through its page.
  bool SubmitInteractions(const SharedWideString& cart, const SharedWideString& title);
  // Refuses the system's files and books as the target (MayWriteCartTo).
  bool WriteCartXml(const SharedWideString& cart, const EncodedString& path);
  // The sound list of a page ("url|label;url|label", each address against
  // the document shown) handed to the player, track 0 selected and started
  // when `play`; true.
  bool PlaySoundList(const SharedWideString& text, bool play);
  // The sound list's player: stop (the list let go), pause, resume, volume.
  void StopAudio();
  void PauseAudio();
  void ResumeAudio();
  void SetAudioVolume(uint32_t volume);

  // ---- sound_player.cpp: the player of the sound list.
 public:
  // The player (not owned; null: none).
  void SetSoundPlayer(SoundPlayer* player) { sound_ = player; }
  // What opens the sound list's tracks (not owned; the loader's in the
  // program).
  void SetSoundOpener(SoundOpener* opener) { soundList_.SetOpener(opener); }
  const SoundList& soundList() const { return soundList_; }
  SoundList& soundList() { return soundList_; }
  SoundPlayer* soundPlayer() const { return sound_; }
  // The same list as PlaySoundList started at track `track` (track 0 when
  // the list lacks it) from `startSecond`, without opening track 0 first.
  bool PlaySoundListFrom(const SharedWideString& text, uint32_t track, int32_t startSecond);
  // The next track (after the last: the first) or the previous one
  // (before the first: the last), paused unless the player plays.
  void StepSound(bool forward);
  void ToggleSoundPause();
  // 1 to 0xFFFF to both channels; false for another value or no player.
  bool SetSoundVolume(uint32_t value);
  // Track `index` of the sound list selected without playing; false
  // without a player or for a track the list does not have.
  bool SelectSoundTrack(uint32_t index);

  // ---- voice_recorder.cpp.
 public:
  // After 400 ms, the shell's voice recorder over the main window.
  bool StartVoiceRecorder();

  // ---- controller_shell.cpp: programs and addresses through the shell.
 public:
  bool BeamFile(const EncodedString& path);
  bool OpenUrlInBrowser(const WCHAR* address);
  // A document named relative to the current document's folder; a name
  // that leaves that folder or names this program is refused.
  bool OpenInExternalProgram(const EncodedString& name);
  // A program name holding a folder, or this program, is refused.
  bool OpenInWordProcessor(const EncodedString& program, const EncodedString& file);
  // Refuses the system's own files and books (nothing written).
  bool MayWriteCartTo(const EncodedString& path) const;

 private:
  bool StartThroughShell(const WCHAR* file, const WCHAR* parameters, bool noCloseProcess);

  // ---- command_dispatch.cpp: the commands and the selection.
 public:
  // Hardware buttons, soft keys, scripts and the pending-command queue
  // hold plain identifiers: they name the type where they hand one on.
  void ExecuteCommand(CommandId command, bool fromQueue);
  // The view's finished selection: `rangeEmpty` for a tap on a word.
  void OnSelectionMade(bool rangeEmpty, const SharedWideString& text, POINT point);
  void ShowSelectionMenu(POINT point, const uint32_t (*items)[2], uint32_t count);
  bool GetSelectedWord(SharedWideString* word) const;

 private:
  void RunControllerCommand(CommandId command);
  void SetSelectionAction(uint32_t action, CommandId viewCommand);
  void OpenInternalAddress(const WCHAR* address, const NavigationRequestCode* request);

  // ---- controller_lookup.cpp: dictionary look-up of the selection.
 public:
  // Commands 45-47: the selected word (else the last looked-up one) looked
  // up in the default dictionary or the library's dictionaries, and the
  // outcome shown at the selection. 46 asks for translation dictionaries.
  void LookUpSelection(CommandId command);
  // False when no dictionary was a candidate (the tip offering one shown).
  bool ChooseDictionaryAndLookUp(const SharedWideString& word, uint32_t inputLanguage, uint32_t outputLanguage,
                                 const SharedWideString& defaultPath, Point anchor, CommandId command);
  // The selected word (else the last looked-up one) and its input
  // language (0 when unknown).
  bool GetSelectedWord(SharedWideString* word, uint32_t* language) const;
  // The languages of the selection about to be reported (OnSelectionMade):
  // they go with the last word.
  void SetSelectionLanguages(uint32_t inputLanguage, uint32_t outputLanguage);
  const SharedWideString& lastLookedUpWord() const { return lastWord_; }

 private:
  // One candidate dictionary and what its search found (lookup_dictionary.h).
  struct LookupDictionary;
  static constexpr uint32_t kMaxLookupDictionaries = 64;
  LibraryCatalogue* LookupCatalogue();
  void ShowNoDictionaryTip(Point anchor, CommandId command);
  void ShowLookupOutcome(LookupOutcome outcome, LookupDictionary* candidates, uint32_t count,
                         const SharedWideString& word, Point anchor);
  void LoadStringOrEmpty(uint32_t id, SharedWideString* out) const;
  static void ReadDefaultDictionary(GlobalSettingsFile* settings, SharedWideString* path);

 public:
  using LookupCandidate = LookupDictionary;

  // ---- controller_lookup_search.cpp: the candidates opened and searched.
 public:
  // After all candidates: when any result is exact, the approximate ones
  // (CJK readings that only begin like the word) are dropped.
  static void DropApproximateResults(LookupDictionary* candidates, uint32_t count);

 private:
  bool OpenDictionary(LookupDictionary* dictionary);
  void LookUpInDictionaryList(LookupDictionary* candidates, uint32_t count, const SharedWideString& word);

  // ---- controller_lookup_ideographs.cpp: the CJK look-up.
 public:
  // Each candidate opened and searched: a single CJK character grows along
  // the selection's text (LookUpIdeographs), any other word is searched as
  // it stands (LookUpInDictionaryList).
  void LookUpCandidates(LookupDictionary* candidates, uint32_t count, const SharedWideString& word);
  // `text`: the selection's text from the character on; the word grows
  // along it one character at a time, to at most 10, while the longer word
  // has entries of its own. Every length's entries are results, each once.
  void LookUpIdeographs(LookupDictionary* candidates, uint32_t count, const SharedWideString& word,
                        const SharedWideString& text);

  // ---- controller_result_panes.cpp.
 public:
  // A two-pane pop-up (not shown) with a row per result of each opened
  // candidate: the entry through its template, linked to the entry. Flags:
  // 1 no header rows and the list with the dictionaries' tabs (mode 4), 4
  // dictionaries named by title rather than path, 8 no header rows, 0x10
  // the linked entries' texts in parentheses. `matches` (or null) gets an
  // item per dictionary with rows: its first row, its result count, its
  // name. Null without a view or memory.
  TwoPanePopup* BuildResultPanes(LookupDictionary* candidates, uint32_t count, const SharedWideString& word,
                                 uint32_t flags, LookupResultSource* matches);

  // ---- controller_wordlist_lookup.cpp.
 public:
  // The vocabulary list's look-up of a word without a dictionary: the
  // library's dictionaries of that input language (0: any) whose output is
  // the user interface's language; a word found in one shows its entry, in
  // several their matches, at the selection. Answers how many dictionaries
  // hold it (0: nothing shown).
  int32_t LookUpForWordList(const SharedWideString& word, uint32_t inputLanguage);

  // ---- controller_lookup_entry.cpp: looked-up entries. Dictionary
  // addresses are address texts ("oeb:redirect?title=...", an escaped
  // path); a dictionary's default table holds the entries.
 public:
  // The flag of ShowLookupTip that hands the entry to the page.
  static constexpr uint32_t kLookupTipRecordSet = 1;
  // Entry `number` (its references followed) in a tip at the point, or
  // opened at its position when it has no text; with kLookupTipRecordSet
  // the page's global record set stands on it instead and the page's
  // `recordSetCall` runs. A shown entry joins the look-up history.
  bool ShowLookupTip(int32_t number, Point point, const SharedWideString& address, uint32_t flags,
                     const SharedWideString& recordSetCall);
  // The results ({record, entry} of the dictionary's default table) of a
  // word: one shown as a tip (opened at its page when `redirect`), several
  // as a match list; `redirect` names the dictionary by its database's name
  // (the title a redirect address carries). True when something was shown.
  bool LookUpWord(const TextRangeRef* results, uint32_t count, const SharedWideString& word,
                  const SharedWideString& address, Point point, bool redirect);
  // The entry's page opened at its position through "oeb:redirect?title="
  // and the escaped name of the dictionary's database (and the table's
  // name), else through `fallback`.
  bool OpenLookupResult(IndexTable* table, const IndexEntryRef& entry, const SharedWideString& dictionaryTitle,
                        const Location& fallback);
  // What a match list shows besides its entries.
  struct MatchListRequest {
    DocumentSource* source = nullptr;
    SharedWideString address;        // the dictionary's, for the entries' links
    SharedWideString word;           // for the manual-search link
    SharedWideString recordSetCall;  // carried by the entries' links
    bool searchLink = false;
    bool centred = false;
  };
  // "Multiple matches:" and a linked line per entry (headword and the
  // entries it links to), until the tip is full.
  bool BuildMatchList(IndexTable* table, const IndexEntryRef* entries, uint32_t count, const MatchListRequest& list,
                      Point anchor);
  // The index widget's inflection fall-back: entries of a table of the
  // view's document.
  bool BuildIndexMatchList(DocumentView* view, IndexTable* table, const IndexEntryRef* entries, uint32_t count,
                           const SharedWideString& recordSetCall, Point anchor);

 private:
  struct LookupEntrySource;
  bool OpenLookupAddress(const SharedWideString& address, LookupEntrySource* out);
  bool ShowLookupEntry(LookupEntrySource* dictionary, const IndexEntryRef& entry, Point point, uint32_t flags,
                       const SharedWideString& recordSetCall);
  void NoteLookedUpEntry(const SharedWideString& book, IndexTable* table, const IndexEntryRef& entry);
  static void AppendLinkedEntries(IndexTable* table, const IndexEntryRef& entry, SharedWideString* line);
  // "Matches in multiple dictionaries:" and per dictionary with results its
  // title (and count unless `titles`), a link to its results.
  void ShowMatchesPopup(LookupDictionary* candidates, uint32_t count, const SharedWideString& word, Point anchor,
                        bool titles);
  // One dictionary's results: its entry as a tip, or the match list with
  // the manual-search link.
  void ShowDictionaryResults(const LookupDictionary& dictionary, const SharedWideString& word, Point anchor);

  // ---- command_queue.cpp: the pending commands.
 public:
  // The audio player's events (any thread): queued as commands 110
  // (position), 116 (track ended: the next sound), 111 (track changing)
  // and 112 (playing changed); their arguments are not needed.
  void PositionChanged(AudioPlayer*, uint32_t, int32_t) override {
    PostCommand(ToUint(CommandId::kSoundPositionChanged));
  }
  void TrackEnded(AudioPlayer*) override { PostCommand(ToUint(CommandId::kNextSound)); }
  void TrackChanging(AudioPlayer*) override { PostCommand(ToUint(CommandId::kSoundTrackChanging)); }
  void PlayingChanged(bool) override { PostCommand(ToUint(CommandId::kSoundPlayingChanged)); }
  // Appends (any thread); -1 when it cannot be stored.
  int32_t PostCommand(uint32_t command);
  // The main window's handler of kArmPendingCommandsMessage.
  void ArmPendingCommands();
  // The timer's handler: runs every queued command in posting order.
  void OnTimer(TimerTable* table, TimerId id) override;
  bool PendingTimerArmed() const { return pendingTimer_ != kNoTimer; }

 private:
  bool TakePendingCommand(uint32_t* command);

  // ---- The data.
 private:
  const AppEnvironment* environment_;
  LifetimeAnchor anchor_;
  TimerTable timers_;
  AppFrameView* view_ = nullptr;
  Preferences* preferences_ = nullptr;
  CommandListener* listener_ = nullptr;
  bool formLogDamaged_ = false;
  HWND mainWindow_ = nullptr;
  RECT viewArea_{0, 0, 0, 0};
  uint8_t viewAreaLocked_ = 0;
  SharedWideString lastWord_;
  uint32_t lastInputLanguage_ = 0;   // the last word's languages
  uint32_t lastOutputLanguage_ = 0;
  ControllerBarSlot readingBar_;
  ControllerBarSlot audioBar_;
  ControllerBarSlot closeMenuBar_;
  ControllerBarSlot drawingBar_;
  ControllerDisplayHost displayHost_{this};
  LibraryCatalogue* catalogue_ = nullptr;
  // The list pages, made on first need once the bars are (controller_pages.cpp);
  // null until then, or when making failed (tried once, as at start).
  LibraryPageView* libraryPage_ = nullptr;
  AnnotationsPageView* annotationsPage_ = nullptr;
  bool pagesAllowed_ = false;  // CreateBars ran: the main window can own pages
  uint8_t startCaptionBar_ = 0;  // the caption-bar setting when CreateBars ran
  bool libraryPageTried_ = false;
  bool annotationsPageTried_ = false;
  // Where a page made late goes in the stacking order, so that it stacks as
  // a page made with the bars would: the top window when the bars were made,
  // and the annotations page's top child and top window (the library page's
  // sit just above them).
  HWND barsTopWindow_ = nullptr;
  HWND annotationsTopChild_ = nullptr;
  HWND annotationsTopWindow_ = nullptr;
  RECT pagesArea_{0, 0, 0, 0};  // the area the pages were last laid out to
  bool pagesLaidOut_ = false;
  bool barsRefreshed_ = false;  // RefreshBars ran: a page made later refreshes its bar
  // Hidden since the pages' last layout: a page made later lays itself out
  // over the main window's client area, as hiding it would have.
  bool libraryLaidToOwner_ = false;
  bool annotationsLaidToOwner_ = false;
  ControllerScreens* screens_ = nullptr;
  bool screensTried_ = false;
  int32_t dockedBarHeight_ = 0;  // the position bar's height the dialogs were docked above
  POINT selectionPoint_{0, 0};
  TipPopup* waitPopup_ = nullptr;  // deletes itself when closed: watched
  LifetimeGuard waitGuard_;
  SoundPlayer* sound_ = nullptr;
  ControllerViewLink* barOwner_ = nullptr;
  SoundList soundList_;
  CartHolder* cart_ = nullptr;
  PlaylistSource* playlistSource_ = nullptr;
  uint8_t fullScreen_ = 0;

  // The queue: identifiers appended by any thread, taken from `head_` on
  // the UI thread; `armed_` while a timer (or the message that arms it) is
  // on its way. Both under `queueLock_`.
  std::mutex queueLock_;
  SegmentedArray pending_{static_cast<int32_t>(sizeof(uint32_t))};
  uint32_t head_ = 0;
  bool armed_ = false;
  TimerId pendingTimer_ = kNoTimer;
  uint32_t uiThread_ = 0;
};
