/*
 * Turns the calls a document view or a document host makes on the application into Events in one
 * ordered list, so tests can read back messages, commands and service calls in the order they
 * came. Message methods load the text through the test's environment when one was given, or else
 * straight from the localized string table, and record it as the user would read it. Record fills
 * the common fields and appends; RecordCall also sets the second and third texts and a point, and
 * several methods then change events.back(), which relies on that append. Most bool methods answer
 * `answer`, and Messages, Commands and Count select events by their `what` name.
 */
#include "tests/support/fake_view_application.h"

#include <cstdio>
#include <string>

#include "browser/addresses/location.h"
#include "foundation/language/localized_strings.h"

namespace {

// An empty string gives an empty result without touching Chars(); otherwise the WCHAR units are
// copied as char16_t.
std::u16string Text(const SharedWideString& text) {
  return text.length == 0 ? std::u16string() : std::u16string(reinterpret_cast<const char16_t*>(text.Chars()), text.length);
}

// Used only for the stderr echo: ASCII is kept and every other unit becomes '?', so u"café" prints
// as "caf?".
std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace

// A text set in `texts` wins over the string table, so a test can change what any id reads; an id
// found in neither leaves the string empty.
void FakeViewEnvironment::LoadString(SharedWideString* text, uint32_t stringId) {
  text->Clear();
  auto found = texts.find(stringId);
  if (found != texts.end()) {
    text->FromChars(reinterpret_cast<const WCHAR*>(found->second.data()), static_cast<uint32_t>(found->second.size()));
    return;
  }
  const WCHAR* stored = LoadLocalizedString(stringId);
  if (stored == nullptr) return;
  uint32_t n = 0;
  while (stored[n] != 0) ++n;
  text->FromChars(stored, n);
}

// Keys missing from the map read as 0; with the default map, key 5 reads 2.
int32_t FakeViewEnvironment::GetDefaultSetting(int32_t key) {
  auto found = settings.find(key);
  return found == settings.end() ? 0 : found->second;
}

// Returns whether FromChars succeeded, so a failed copy is reported to the caller.
bool FakeViewEnvironment::GetDatabaseFolder(SharedWideString* folder) {
  return folder->FromChars(reinterpret_cast<const WCHAR*>(databaseFolder.data()),
                           static_cast<uint32_t>(databaseFolder.size()));
}

bool FakeViewPreferences::SetFontSize(int32_t size) {
  // Both bounds are inclusive: with the defaults, 6 and 48 are accepted, while 5 or 49 return
  // false and leave textSize unchanged.
  if (size < minTextSize || size > maxTextSize) return false;
  textSize = size;
  return true;
}

// Going through the environment lets a test's `texts` reach the recorded messages; without an
// environment, an unknown id yields an empty string.
std::u16string FakeViewApplication::LoadText(uint32_t stringId) {
  SharedWideString text;
  if (environment_ != nullptr) {
    environment_->LoadString(&text, stringId);
  } else if (const WCHAR* stored = LoadLocalizedString(stringId)) {
    uint32_t n = 0;
    while (stored[n] != 0) ++n;
    text.FromChars(stored, n);
  }
  return Text(text);
}

// Every event is appended here, and only here, which is what lets the callers below adjust
// events.back() right after.
void FakeViewApplication::Record(const char* what, int32_t caption, int32_t kind, int32_t number,
                                 const SharedWideString& text) {
  Event event;
  event.what = what;
  event.caption = caption;
  event.kind = kind;
  event.number = number;
  event.text = Text(text);
  // Only events named "message" are echoed, and they are echoed before the event is appended.
  if (echo && event.what == "message") std::fprintf(stderr, "message: %s\n", Narrow(event.text).c_str());
  events.push_back(std::move(event));
}

// Covers MessageBox, ShowMessage and both ShowFormattedMessage overloads, since all of them record
// as "message"; the events are copied in order.
std::vector<FakeViewApplication::Event> FakeViewApplication::Messages() const {
  std::vector<Event> out;
  for (const Event& event : events)
    if (event.what == "message") out.push_back(event);
  return out;
}

// Matches by string content, so any literal works; e.g. PostCommand(3) then PostCommand(9) gives
// Commands("post") == {3, 9}.
std::vector<int32_t> FakeViewApplication::Commands(const char* what) const {
  std::vector<int32_t> out;
  for (const Event& event : events)
    if (event.what == what) out.push_back(event.number);
  return out;
}

int FakeViewApplication::Count(const char* what) const {
  int n = 0;
  for (const Event& event : events) n += event.what == what ? 1 : 0;
  return n;
}

bool FakeViewApplication::MessageBox(int32_t captionId, const SharedWideString& text, int32_t kind) {
  // There is no string id here, so the number is -1, which tells a raw message box apart from
  // ShowMessage.
  Record("message", captionId, kind, -1, text);
  return answer;
}

bool FakeViewApplication::ShowMessage(int32_t captionId, uint32_t stringId, int32_t kind) {
  // Record takes a SharedWideString, so the loaded text is copied back into one; the string id
  // goes in number.
  const std::u16string text = LoadText(stringId);
  SharedWideString shown;
  shown.FromChars(reinterpret_cast<const WCHAR*>(text.data()), static_cast<uint32_t>(text.size()));
  Record("message", captionId, kind, static_cast<int32_t>(stringId), shown);
  return answer;
}

bool FakeViewApplication::ShowFormattedMessage(int32_t captionId, uint32_t stringId, int32_t kind,
                                               const SharedWideString* arguments, uint32_t count) {
  const std::u16string format = LoadText(stringId);
  SharedWideString pattern;
  pattern.FromChars(reinterpret_cast<const WCHAR*>(format.data()), static_cast<uint32_t>(format.size()));
  SharedWideString shown;
  // If formatting fails, the unformatted pattern is recorded, so the test still sees the message.
  if (!pattern.FormatPositional(arguments, count, &shown)) shown = pattern;
  Record("message", captionId, kind, static_cast<int32_t>(stringId), shown);
  return answer;
}

void FakeViewApplication::ShowTextPopup(const SharedWideString& text, int32_t mode, Point point) {
  Record("tip", -1, mode, 0, text);
  // The point is not a Record parameter, so it is set on the event just appended.
  events.back().point = point;
}

void FakeViewApplication::ShowNotePopup(uint32_t mark, int32_t* word) {
  // The word output is zeroed before recording; the mark goes in number.
  if (word != nullptr) *word = 0;
  Record("note", -1, 0, static_cast<int32_t>(mark), SharedWideString());
}

void FakeViewApplication::ShowSavedLookup(const uint8_t*, uint32_t length) {
  // Only the length of the data is kept; its bytes are not read.
  Record("lookup", -1, 0, static_cast<int32_t>(length), SharedWideString());
}

void FakeViewApplication::ExecuteCommand(int32_t command, int32_t fromQueue) {
  // The queue flag goes in kind and the command in number.
  Record("execute", -1, fromQueue, command, SharedWideString());
}

void FakeViewApplication::PostCommand(int32_t command) { Record("post", -1, 0, command, SharedWideString()); }

void FakeViewApplication::ShowLibrary() { Record("library", -1, 0, 0, SharedWideString()); }

void FakeViewApplication::ShowAnnotations() { Record("annotations", -1, 0, 0, SharedWideString()); }

void FakeViewApplication::ApplyProgressBarSetting() { Record("progress", -1, 0, 0, SharedWideString()); }

void FakeViewApplication::OnDocumentShown(DocumentSource*, int32_t elementKind) {
  Record("shown", -1, 0, elementKind, SharedWideString());
}

void FakeViewApplication::OnSelectionMade(DocumentView*, uint32_t start, uint32_t, const SharedWideString& text,
                                          uint32_t, uint32_t, Point) {
  // Only the start and the text are kept; the end, the languages and the point are dropped.
  Record("selection", -1, 0, static_cast<int32_t>(start), text);
}

void FakeViewApplication::ResumeAudio() { Record("resume", -1, 0, 0, SharedWideString()); }

bool FakeViewApplication::OpenInWordProcessor(const SharedWideString& program, const SharedWideString& text) {
  // The program goes in the event text; the document text is kept apart in programText and is
  // overwritten by each call.
  programText = Text(text);
  Record("program", -1, 0, 0, program);
  return answer;
}

bool FakeViewApplication::OpenInSystemBrowser(const SharedWideString& address) {
  Record("system browser", -1, 0, 0, address);
  return answer;
}

bool FakeViewApplication::ShowFormattedMessage(int32_t captionId, uint32_t stringId, int32_t kind,
                                               const SharedWideString& argument) {
  // Forwards as a one-element argument array, so both overloads record and format the same way.
  return ShowFormattedMessage(captionId, stringId, kind, &argument, 1);
}

void FakeViewApplication::ShowWaitMessage(uint32_t stringId) {
  Record("wait", -1, 0, static_cast<int32_t>(stringId), SharedWideString());
}

void FakeViewApplication::CloseWaitMessage() { Record("wait-end", -1, 0, 0, SharedWideString()); }

void FakeViewApplication::OpenUrl(const Location& location) {
  SharedWideString text;
  // The location is recorded by its text form.
  Location::GetText(location, &text);
  Record("open", -1, 0, 0, text);
}

void FakeViewApplication::RecordCall(const char* what, int32_t number, const SharedWideString& text,
                                     const SharedWideString& second, const SharedWideString& third, Point point) {
  // Service calls always have caption -1 and kind 0; the other texts and the point are then filled
  // on the appended event.
  Record(what, -1, 0, number, text);
  events.back().second = Text(second);
  events.back().third = Text(third);
  events.back().point = point;
}

void FakeViewApplication::ShowTimedMessage(const SharedWideString& text, uint32_t milliseconds) {
  RecordCall("timed message", static_cast<int32_t>(milliseconds), text);
}

void FakeViewApplication::ShowAnnotationTip(int32_t mark, Point point) {
  RecordCall("annotation tip", mark, SharedWideString(), SharedWideString(), SharedWideString(), point);
}

bool FakeViewApplication::EditAnnotation(uint32_t mark) {
  RecordCall("edit annotation", static_cast<int32_t>(mark), SharedWideString());
  return answer;
}

void FakeViewApplication::ShowLookupTip(int32_t number, Point point, const SharedWideString& address,
                                        const SharedWideString& recordSetCall) {
  RecordCall("lookup tip", number, address, recordSetCall, SharedWideString(), point);
}

void FakeViewApplication::BuildMatchList(DocumentView*, IndexTable*, const IndexEntryRef*, uint32_t count,
                                         const SharedWideString& recordSetCall, Point anchor) {
  RecordCall("match list", static_cast<int32_t>(count), recordSetCall, SharedWideString(), SharedWideString(), anchor);
}

bool FakeViewApplication::LookUpRanges(const TextRangeRef*, uint32_t count, const SharedWideString& target,
                                       const SharedWideString& title, bool marked, Point point) {
  // `marked` picks the event name; the range count goes in number, and target and title go in text
  // and second.
  RecordCall(marked ? "look up marked" : "look up", static_cast<int32_t>(count), target, title, SharedWideString(),
             point);
  return answer;
}

bool FakeViewApplication::GetSelectedWord(SharedWideString* word, uint32_t* language) {
  // An empty selectedWord means nothing is selected: the call returns false and leaves word and
  // language untouched.
  if (selectedWord.empty()) return false;
  word->FromChars(reinterpret_cast<const WCHAR*>(selectedWord.data()), static_cast<uint32_t>(selectedWord.size()));
  *language = selectedLanguage;
  return true;
}

bool FakeViewApplication::PlayMusic(const SharedWideString& request, bool record) {
  RecordCall(record ? "play music and record" : "play music", 0, request);
  return answer;
}

bool FakeViewApplication::StartVoiceRecorder() {
  RecordCall("recorder", 0, SharedWideString());
  return answer;
}

bool FakeViewApplication::Dial(const SharedWideString& number) {
  RecordCall("dial", 0, number);
  return answer;
}

bool FakeViewApplication::StartPopupViewer(const SharedWideString& document, int32_t first, int32_t second) {
  SharedWideString a, b;
  // The numbers are turned into text so they fit the second and third text slots.
  a.AppendInt(first);
  b.AppendInt(second);
  RecordCall("popup viewer", 0, document, a, b);
  return answer;
}

bool FakeViewApplication::AddCartItem(const SharedWideString& cart, const SharedWideString& identifier,
                                      const SharedWideString& extra) {
  RecordCall("cart add", 0, cart, identifier, extra);
  return answer;
}

bool FakeViewApplication::RemoveCartItem(const SharedWideString& cart, int32_t identifier) {
  // The identifier is numeric, so it goes in number and the cart in text.
  RecordCall("cart remove", identifier, cart);
  return answer;
}

bool FakeViewApplication::ResetCart(const SharedWideString& cart) {
  RecordCall("cart reset", 0, cart);
  return answer;
}

bool FakeViewApplication::SubmitCart(const SharedWideString& cart, const SharedWideString& title) {
  RecordCall("cart submit", 0, cart, title);
  return answer;
}

bool FakeViewApplication::ExportCart(const SharedWideString& cart, const SharedWideString& path) {
  RecordCall("cart export", 0, cart, path);
  return answer;
}

bool FakeViewApplication::PlaySoundList(const SharedWideString& list) {
  RecordCall("audio play", 0, list);
  return answer;
}

void FakeViewApplication::StopAudio() { RecordCall("audio stop", 0, SharedWideString()); }

void FakeViewApplication::PauseAudio() { RecordCall("audio pause", 0, SharedWideString()); }

bool FakeViewApplication::SetAudioVolume(int32_t volume) {
  RecordCall("audio volume", volume, SharedWideString());
  return answer;
}

bool FakeViewApplication::SelectAudioTrack(int32_t track) {
  RecordCall("audio track", track, SharedWideString());
  return answer;
}

void FakeViewApplication::EnterDrawingMode(ViewSketchEditor* target) {
  // The target and the mode are kept before recording, so GetDocumentView-style checks see the
  // state as of the last call.
  drawingTarget = target;
  drawingMode = true;
  RecordCall("enter-drawing", 0, SharedWideString());
}

void FakeViewApplication::LeaveDrawingMode(ViewSketchEditor* target) {
  drawingTarget = target;
  drawingMode = false;
  RecordCall("leave-drawing", 0, SharedWideString());
}

void FakeViewApplication::ToggleAudioPause() { RecordCall("audio toggle", 0, SharedWideString()); }

bool FakeViewApplication::SeekAudio(int32_t seconds) {
  RecordCall("audio seek", seconds, SharedWideString());
  // The position is updated after recording, so GetAudioPosition then answers the sought second.
  audioPosition = seconds;
  return answer;
}

bool FakeViewApplication::PlayAudioTrack(int32_t track, int32_t startSecond) {
  RecordCall("audio start", track, SharedWideString());
  // The start second goes in caption; the track and position fields are updated so that the
  // GetAudio* getters answer as if the track were playing.
  events.back().caption = startSecond;
  audioTrack = track;
  audioPosition = startSecond;
  return answer;
}

bool FakeViewApplication::PlaySoundListFrom(const SharedWideString& list, int32_t track, int32_t startSecond) {
  RecordCall("audio play from", track, list);
  // Same layout as "audio start": the track in number and the start second in caption, with the
  // player fields updated.
  events.back().caption = startSecond;
  audioTrack = track;
  audioPosition = startSecond;
  return answer;
}

bool FakeViewApplication::GetAudioTrackName(int32_t track, SharedWideString* name) {
  *name = SharedWideString();
  if (track < 0 || static_cast<size_t>(track) >= trackNames.size()) return false;
  const std::u16string& text = trackNames[static_cast<size_t>(track)];
  return name->FromChars(reinterpret_cast<const WCHAR*>(text.data()), static_cast<uint32_t>(text.size()));
}

int32_t FakeViewApplication::LookUpForWordList(const SharedWideString& word, uint32_t inputLanguage) {
  // The input language goes in number; the result is wordListHits, not `answer`.
  RecordCall("word list look-up", static_cast<int32_t>(inputLanguage), word);
  return wordListHits;
}

bool FakeViewApplication::AskText(uint32_t kind, SharedWideString* text, uint32_t inputMode) {
  // The text is recorded as passed in, before it is replaced; the input mode goes in caption.
  RecordCall("ask text", static_cast<int32_t>(kind), *text);
  events.back().caption = static_cast<int32_t>(inputMode);
  // When refused, the text keeps its old value and the call returns false; otherwise it becomes
  // typedText.
  if (!answer) return false;
  return text->FromChars(reinterpret_cast<const WCHAR*>(typedText.data()), static_cast<uint32_t>(typedText.size()));
}
