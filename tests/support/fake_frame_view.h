// A recording fake of the reading view the application frame drives: it
// records every call in order as text ("element 66", "open oeb:library",
// "display 81", "key 11", ...) and answers what a test sets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/frame/frame_view.h"
#include "app/window/key_records.h"

namespace testbuild {

// Most overrides append a short line to calls and return a field a test sets; marks form a real
// list that the mark methods search, extend and erase.
class FakeFrameView final : public AppFrameView {
 public:
  // The pop-ups' view and surface: a test's real ones, or none.
  DocumentView* PopupView() override { return popupView; }
  DrawingSurface* PopupSurface() override { return popupSurface; }
  DocumentView* popupView = nullptr;
  DrawingSurface* popupSurface = nullptr;

  // Keeps the window in attachedWindow, then logs attach.
  void AttachWindow(HWND window) override {
    attachedWindow = window;
    Log("attach");
  }
  // Commands are logged by their numeric value from ToUint, as "element <n>" or "display <n>".
  void ElementCommand(CommandId command) override { Log("element " + std::to_string(ToUint(command))); }
  void DisplayCommand(CommandId command) override { Log("display " + std::to_string(ToUint(command))); }
  // Keeps the whole command in keys, logs the code CodeForContext gives for context 2, and always
  // reports the key handled.
  bool KeyCommand(const UiCommand& command) override {
    keys.push_back(command);
    Log("key " + std::to_string(ToUint(CodeForContext(command, 2))));
    return true;
  }
  // Logged as "stylus <message> <x>,<y>"; the flag is ignored.
  void StylusEvent(uint32_t message, POINT point, bool) override {
    Log("stylus " + std::to_string(message) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
  }
  bool AutoScrolling() const override { return autoScrolling; }
  // Only the id in displayTimer (1 unless set) is claimed; any other id returns false and logs
  // nothing.
  bool DisplayTimer(uintptr_t id) override {
    if (id != displayTimer) return false;
    Log("display timer");
    return true;
  }
  // Copies viewRect even when it is empty, but reports success only for a non-empty one.
  bool GetViewRect(Rect* out) override {
    *out = viewRect;
    return !viewRect.IsEmpty();
  }
  bool StepViewPage() override {
    Log("step page");
    // Each success uses one of pagesLeft: with 2, the calls return true, true, then false, and
    // pagesLeft never goes below 0; every call logs, failed ones too.
    return pagesLeft > 0 && pagesLeft-- > 0;
  }
  void ScrollViewToLine(int32_t offset, int32_t step) override {
    Log("scroll to " + std::to_string(offset) + " " + std::to_string(step));
  }
  // Counts paints without logging them.
  void Paint(HDC, const RECT&) override { ++paints; }
  void Resize(int32_t width, int32_t height) override {
    Log("resize " + std::to_string(width) + "x" + std::to_string(height));
  }
  // Kept apart from the calls: every change of the view area arranges.
  void ArrangeElements(const Rect& area) override { arrangements.push_back(area); }
  // Logs the address narrowed to ASCII, plus {code,command} when a request is given; oeb:library
  // always opens, any other address only while openSucceeds.
  bool OpenAddress(const EncodedString& address, const NavigationRequestCode* request) override {
    std::string text = "open " + Narrow(address);
    if (request != nullptr) text += " {" + std::to_string(request->code) + "," + std::to_string(request->command) + "}";
    Log(text);
    return openSucceeds || Narrow(address) == "oeb:library";
  }
  bool ReloadDocument() override {
    Log("reload document");
    return true;
  }
  bool ReloadWithRequest(const NavigationRequestCode& r) override {
    Log("reload {" + std::to_string(r.code) + "," + std::to_string(r.command) + "}");
    return true;
  }
  void CloseDocument() override { Log("close"); }
  // Unlike CloseDocument, which only logs, this also clears hasDocument.
  void ShowNoDocument() override {
    Log("close current");
    hasDocument = false;
  }
  void ChangeTextSize(int32_t delta) override { Log("size " + std::to_string(delta)); }
  void GoForward() override { Log("forward"); }
  void GoToFirstPage() override { Log("first page"); }
  void GoToStartReading() override { Log("start reading"); }
  bool GoToToc() override {
    Log("toc");
    return true;
  }
  // type must be non-null and null-terminated; each UTF-16 unit is cut to its low byte.
  bool FollowGuideReference(const WCHAR* type) override {
    std::string text = "guide ";
    for (const WCHAR* c = type; *c != 0; ++c) text += static_cast<char>(*c);
    Log(text);
    return guideFollows;
  }
  // Logs both flags as digits, e.g. "start 10" for doNotReopen true and noBookNamed false, then
  // runs onStart if set before answering startSucceeds.
  bool Start(bool doNotReopen, bool noBookNamed) override {
    Log(std::string("start ") + (doNotReopen ? "1" : "0") + (noBookNamed ? "1" : "0"));
    if (onStart) onStart();
    return startSucceeds;
  }
  void Reload(const EncodedString& path, bool force) override {
    Log("reload " + Narrow(path) + (force ? " forced" : ""));
  }
  void RefreshElements() override { Log("refresh"); }
  bool HasDocument() const override { return hasDocument; }
  bool IsInternalPage() const override { return internalPage; }
  bool HasSideFile() const override { return hasSideFile; }
  // Title, path and baseAddress stand for no value when empty: the getter returns false and leaves
  // out untouched.
  bool GetDocumentTitle(EncodedString* out) const override {
    if (title.empty()) return false;
    out->FromWide(title.c_str());
    return true;
  }
  bool GetDocumentPath(EncodedString* out) const override {
    if (path.empty()) return false;
    out->FromWide(path.c_str());
    return true;
  }
  bool GetBaseAddress(SharedWideString* out) const override {
    if (baseAddress.empty()) return false;
    return out->FromChars(baseAddress.data(), static_cast<uint32_t>(baseAddress.size()));
  }
  uint32_t ViewMode() const override { return viewMode; }
  void SaveViewState() override { Log("save state"); }
  // Clears out first, so a false return leaves it empty.
  bool GetSelectedText(SharedWideString* out) const override {
    out->Clear();
    if (selection.empty()) return false;
    out->FromChars(selection.data(), static_cast<uint32_t>(selection.size()));
    return true;
  }
  void CancelSelection() override { Log("cancel selection"); }
  bool CurrentPageHasBookmark() const override { return pageHasBookmark; }
  bool SelectionHasHighlight() const override { return selectionHasHighlight; }
  bool LinkRequestPending() const override { return linkPending; }
  bool SelectionOffersImage() const override { return offersImage; }
  // Offers exactly the command held in offeredCommand.
  bool OffersCommand(uint32_t command) const override { return command == offeredCommand; }
  // The selection with its languages and rectangle: the text of
  // `selection` while `selectionLanguages` says one is made.
  bool GetSelectionWithLanguages(SharedWideString* text, uint32_t* inputLanguage, uint32_t* outputLanguage,
                                 Rect* rect) const override {
    // Both the flag and a non-empty selection are needed; on false nothing is written.
    if (!selectionLanguages || selection.empty()) return false;
    text->FromChars(selection.data(), static_cast<uint32_t>(selection.size()));
    *inputLanguage = selectionInputLanguage;
    *outputLanguage = selectionOutputLanguage;
    *rect = selectionRect;
    return true;
  }

  // Marks: a list the controller reads and changes.
  struct Mark {
    TextRange range;
    uint32_t kind = 0;
    uint32_t colour = 0;
    std::u16string note;
    std::u16string markedText;
  };
  // Answers selectionRange whenever hasSelectionRange is set, even with no selection text, in
  // which case text is left cleared.
  bool GetSelectionRange(TextRange* range, SharedWideString* text) const override {
    if (!hasSelectionRange) return false;
    *range = selectionRange;
    text->Clear();
    if (!selection.empty()) text->FromChars(selection.data(), static_cast<uint32_t>(selection.size()));
    return true;
  }
  // Always succeeds; pageRange starts as 100 to 400.
  bool GetPageRange(TextRange* range) const override {
    *range = pageRange;
    return true;
  }
  bool GetLookupWord(SharedWideString* word) const override {
    word->Clear();
    if (lookupWord.empty()) return false;
    word->FromChars(lookupWord.data(), static_cast<uint32_t>(lookupWord.size()));
    return true;
  }
  // The first mark sharing a bit with kinds and lying wholly inside range wins; e.g. kinds 3 finds
  // a kind-2 mark at 150-160 within 100-400; -1 when none does.
  int32_t FindMarkOfKind(const TextRange& range, uint32_t kinds) const override {
    for (size_t i = 0; i < marks.size(); ++i) {
      const Mark& m = marks[i];
      if ((m.kind & kinds) != 0 && m.range.start >= range.start && m.range.end <= range.end)
        return static_cast<int32_t>(i);
    }
    return -1;
  }
  bool GetMark(int32_t index, uint32_t* kind, SharedWideString* markedText, SharedWideString* note) const override {
    if (index < 0 || static_cast<size_t>(index) >= marks.size()) return false;
    const Mark& m = marks[static_cast<size_t>(index)];
    *kind = m.kind;
    markedText->Clear();
    // The marked text comes from markedTextOfMarks, one value for all marks, while the note is the
    // mark's own.
    if (!markedTextOfMarks.empty()) markedText->FromChars(markedTextOfMarks.data(), static_cast<uint32_t>(markedTextOfMarks.size()));
    note->Clear();
    if (!m.note.empty()) note->FromChars(m.note.data(), static_cast<uint32_t>(m.note.size()));
    return true;
  }
  bool AddMark(const TextRange& range, uint32_t kind, uint32_t colour, const SharedWideString& note,
               const SharedWideString& markedText) override {
    // The new mark's index is the old size of marks; colour and texts are kept but only kind and
    // range are logged.
    Mark m{range, kind, colour, Text(note), Text(markedText)};
    marks.push_back(m);
    Log("add mark " + std::to_string(kind) + " " + std::to_string(range.start) + "-" + std::to_string(range.end));
    return true;
  }
  // A bookmark at the view's position: the page's start.
  bool AddBookmark(const SharedWideString& text) override {
    // An empty range at pageRange.start of kind 1 with no marked text; with the default pageRange
    // it spans 100-100.
    marks.push_back(Mark{TextRange{pageRange.start, pageRange.start}, 1, 0, Text(text), u""});
    Log("add bookmark");
    return true;
  }
  // An index out of range fails without logging; erasing moves every later mark down one index.
  bool DeleteMark(int32_t index) override {
    if (index < 0 || static_cast<size_t>(index) >= marks.size()) return false;
    marks.erase(marks.begin() + index);
    Log("delete mark " + std::to_string(index));
    return true;
  }
  void DeleteMarksInRange(uint32_t kinds, const TextRange& range) override {
    // Logged before erasing, so the line appears even when nothing matches.
    Log("delete marks " + std::to_string(kinds) + " " + std::to_string(range.start) + "-" + std::to_string(range.end));
    // Walks from the end so that erasing never skips the mark that moves into the freed slot.
    for (size_t i = marks.size(); i-- > 0;)
      if ((marks[i].kind & kinds) != 0 && marks[i].range.start >= range.start && marks[i].range.end <= range.end)
        marks.erase(marks.begin() + static_cast<ptrdiff_t>(i));
  }
  bool SetMarkNote(int32_t index, const SharedWideString& note) override {
    if (index < 0 || static_cast<size_t>(index) >= marks.size()) return false;
    marks[static_cast<size_t>(index)].note = Text(note);
    Log("note " + std::to_string(index));
    return true;
  }
  bool BeginLinkRequest() override {
    Log("begin link");
    linkPending = true;
    return true;
  }
  // Clears linkPending and returns linkStores, so a request can be begun and still fail to store.
  bool CompleteLinkRequest() override {
    Log("complete link");
    linkPending = false;
    return linkStores;
  }
  void EditDrawingAtSelection() override { Log("drawing"); }
  void OpenSelectedImage() override { Log("image mode"); }

  // What the soft-key bars ask: page, availability, guide, recent places.
  int32_t GetCurrentPageNumber() const override { return pageNumber; }
  int32_t GetPageCount() const override { return pageCount; }
  // A command is enabled unless it is listed in disabledCommands.
  bool IsCommandEnabled(uint32_t command) const override {
    for (uint32_t off : disabledCommands)
      if (off == command) return false;
    return true;
  }
  uint32_t GetGuideEntryCount() const override { return static_cast<uint32_t>(guideEntries.size()); }
  bool GetGuideEntryText(uint32_t n, SharedWideString* text) const override {
    if (n >= guideEntries.size()) return false;
    text->Clear();
    // An empty entry succeeds with text cleared and FromChars not called; others return what
    // FromChars returns.
    return guideEntries[n].empty() || text->FromChars(reinterpret_cast<const WCHAR*>(guideEntries[n].c_str()),
                                                      static_cast<uint32_t>(guideEntries[n].size()));
  }
  bool OpenGuideEntry(uint32_t n) override {
    Log("guide entry " + std::to_string(n));
    return true;
  }
  // The count is recentLocations, set apart from recentTexts; indexes at or past
  // recentTexts.size() fail in GetRecentLocationText even when the count covers them.
  uint32_t GetRecentLocationCount() const override { return recentLocations; }
  bool GetRecentLocationText(uint32_t n, SharedWideString* text) const override {
    if (n >= recentTexts.size()) return false;
    text->Clear();
    return text->FromChars(reinterpret_cast<const WCHAR*>(recentTexts[n].c_str()),
                           static_cast<uint32_t>(recentTexts[n].size()));
  }
  bool OpenRecentLocation(uint32_t n) override {
    Log("recent " + std::to_string(n));
    return true;
  }
  void PassBarCommand(uint32_t command, WPARAM, LPARAM) override { Log("bar command " + std::to_string(command)); }

  // An empty string gives an empty result without reading Chars().
  static std::u16string Text(const SharedWideString& s) {
    return s.IsEmpty() ? std::u16string() : std::u16string(s.Chars(), s.length);
  }
  void Log(const std::string& text) { calls.push_back(text); }
  // Reads the bytes as ByteLength()/2 UTF-16 units, dropping an odd last byte, and writes '?' for
  // every unit at or above 128.
  static std::string Narrow(const EncodedString& s) {
    std::string out;
    const auto* chars = reinterpret_cast<const char16_t*>(s.UnsignedBytes());
    for (uint32_t i = 0; i < s.ByteLength() / 2; ++i) out += chars[i] < 128 ? static_cast<char>(chars[i]) : '?';
    return out;
  }

  // One text line per logged call, in call order.
  std::vector<std::string> calls;
  std::vector<UiCommand> keys;
  std::function<void()> onStart;
  int paints = 0;
  bool autoScrolling = false;
  HWND attachedWindow = nullptr;
  uintptr_t displayTimer = 1;
  Rect viewRect;
  std::vector<Rect> arrangements;
  // How many more calls of StepViewPage succeed.
  int pagesLeft = 0;
  bool openSucceeds = true;
  bool guideFollows = false;
  bool startSucceeds = true;
  bool hasDocument = false;
  bool internalPage = false;
  bool hasSideFile = false;
  bool pageHasBookmark = false;
  bool selectionHasHighlight = false;
  bool linkPending = false;
  bool offersImage = false;
  uint32_t offeredCommand = 0xFFFFFFFF;
  uint32_t viewMode = 1;
  bool hasSelectionRange = false;
  TextRange selectionRange;
  TextRange pageRange{100, 400};
  std::u16string lookupWord;
  std::u16string markedTextOfMarks;
  std::vector<Mark> marks;
  bool linkStores = true;
  std::u16string title;
  std::u16string path;
  std::u16string baseAddress;
  std::u16string selection;
  bool selectionLanguages = false;
  uint32_t selectionInputLanguage = 0;
  uint32_t selectionOutputLanguage = 0;
  Rect selectionRect;
  int32_t pageNumber = 0;
  int32_t pageCount = 0;
  std::vector<uint32_t> disabledCommands;
  std::vector<std::u16string> guideEntries;
  uint32_t recentLocations = 0;
  std::vector<std::u16string> recentTexts;  // texts of the first recent places
};

// The listener that notes every executed command.
class RecordingCommandListener final : public CommandListener {
 public:
  // Appends each command id in the order AfterCommand is called.
  void AfterCommand(uint32_t command) override { commands.push_back(command); }
  std::vector<uint32_t> commands;
};

}  // namespace testbuild
