// ReaderMediaPlayer: construction, the player's commands and reports, the
// texts of its panel, and its "AVSM" state. Layout and painting are in
// media_player_paint.cpp.
#include "elements/media/media_player_element.h"

#include <new>

#include "browser/host/view_application.h"
#include "browser/view/document_view.h"
#include "layout/drawing/command_identifiers.h"
#include "layout/elements/command_event.h"
#include "layout/objects/inline_image.h"
#include "platform/text/code_page_conversion.h"
#include "storage/side_file/book_parameter_file.h"
#include "storage/sources/document_source.h"

namespace {

// The tag is compared byte by byte in LoadState, so these four bytes must stay in this order for
// saved chunks to load again.
constexpr uint8_t kStateTag[4] = {'A', 'V', 'S', 'M'};
constexpr uint32_t kStateVersion = 1;
// The fixed head is the four tag bytes plus the two 32-bit words, version and n (4 + 2 x 4 = 12).
constexpr uint32_t kStateHeadBytes = 12;
// The element context whose codes the player reads from a key's record.
constexpr uint32_t kCodeContext = 8;
constexpr int32_t kTogglePauseCode = ToInt(ElementKeyCode::kActivate);
constexpr int32_t kRunCommandCode = ToInt(ElementKeyCode::kRunCommand);
constexpr int32_t kNoCommand = ToInt(CommandId::kNone);
constexpr int32_t kBackCommand = ToInt(CommandId::kBack);
constexpr int32_t kPositionReport = ToInt(CommandId::kSoundPositionChanged);
constexpr int32_t kTrackReport = ToInt(CommandId::kSoundTrackChanging);

}  // namespace

// Members are built before this body runs, so SetTimeFormatter, which formats the bar's current
// value at once, can already call FormatTimes through `this` and reach the view's application.
ReaderMediaPlayer::ReaderMediaPlayer(DrawingSurface* surface, DocumentView* view, TimerTable* timers)
    : view_(view), surface_(surface), panel_(surface, timers) {
  panel_.SetParent(this);
  panel_.SetSeekListener(this);
  panel_.SetCornerRadius(10, false);
  panel_.SetMargin(8, false);
  panel_.SetTimeFormatter(&ReaderMediaPlayer::FormatPanelTime, this, false);
}

// Show(false) stops the audio only when the player was shown, because it returns early when the
// state does not change.
ReaderMediaPlayer::~ReaderMediaPlayer() {
  Show(false);
  ReleasePicture();
  // The panel is a member: it leaves the element before it goes.
  panel_.SetParent(nullptr);
}

ViewApplication* ReaderMediaPlayer::Application() { return view_ != nullptr ? view_->GetApplication() : nullptr; }

void ReaderMediaPlayer::SetSource(const SharedWideString& address) {
  address_ = address;
  // Without a view or an application the address is still stored, so SaveState can write it later.
  if (ViewApplication* application = Application()) application->PlaySoundList(address_);
}

bool ReaderMediaPlayer::SendCommand(SharedWideString* text) {
  *text = SharedWideString();
  // The text is cleared first, so a missing application or a failed lookup gives an empty name and
  // false; otherwise it is the name of the current track.
  ViewApplication* application = Application();
  return application != nullptr && application->GetAudioTrackName(application->GetAudioTrack(), text);
}

// ---- Texts.

void ReaderMediaPlayer::FormatTitle(SharedWideString* out) {
  *out = SharedWideString();
  SharedWideString author;
  if (view_ != nullptr && view_->GetSideFile() != nullptr) {
    uint32_t count = 0;
    const WCHAR* text = view_->GetSideFile()->GetAuthor(&count);
    // A failed conversion leaves the author empty rather than partly filled.
    if (text != nullptr && count != 0 && !author.FromChars(text, count)) author = SharedWideString();
  }
  SharedWideString title;
  DocumentSource* source = view_ != nullptr ? view_->GetDocumentSource() : nullptr;
  if (source == nullptr || !source->GetTitle(&title)) title = SharedWideString();
  // Example: author "A" and title "T" give "A - T"; with only the title it is "T", with no
  // separator.
  out->Append(author);
  if (author.length != 0 && title.length != 0) {
    SharedWideString separator;
    separator.FromChars(u" - ", 3);
    out->Append(separator);
  }
  out->Append(title);
}

void ReaderMediaPlayer::FormatTimes(SharedWideString* out) {
  ViewApplication* application = Application();
  const int32_t position = application != nullptr ? application->GetAudioPosition() : 0;
  // Without an application the duration is -1, so the formatter gets no valid duration.
  const int32_t duration = application != nullptr ? application->GetAudioDuration() : -1;
  EncodedString text;
  formatter_.Format(&text, duration, position);
  // The formatter's bytes are two-byte units, so their count is half the byte length; any failure
  // leaves an empty text.
  if (!text.IsOk() || !out->FromChars(text.Chars(), text.ByteLength() / 2)) *out = SharedWideString();
}

bool ReaderMediaPlayer::FormatPanelTime(void* context, SharedWideString* text, int32_t, int32_t) {
  // The value and range the panel passes are ignored: the text always comes from the player's own
  // position and duration.
  static_cast<ReaderMediaPlayer*>(context)->FormatTimes(text);
  // Always true, so the time label is replaced even when FormatTimes produced an empty text.
  return true;
}

// ---- Commands.

bool ReaderMediaPlayer::HandleCommand(const CommandEvent& event) {
  // A hidden player consumes no keys, so they reach other handlers.
  if (shown_ == 0) return false;
  switch (ElementCode(event, kCodeContext)) {
    case kTogglePauseCode:
      if (ViewApplication* application = Application()) application->ToggleAudioPause();
      return true;
    case kRunCommandCode: {
      // The command arrives in lParam; kNoCommand runs nothing, but the key is still reported as
      // handled.
      const int32_t command = static_cast<int32_t>(event.lParam);
      if (command != kNoCommand) ExecuteCommand(command, 0);
      return true;
    }
    default:
      return false;
  }
}

void ReaderMediaPlayer::ExecuteCommand(int32_t command, intptr_t arg) {
  switch (command) {
    case kBackCommand:
      // The argument is passed on to the view unchanged.
      if (view_ != nullptr) view_->ExecuteActionCommand(arg);
      break;
    case kPositionReport:
      UpdatePosition(true);
      break;
    case kTrackReport: {
      SharedWideString name;
      SendCommand(&name);
      // Redraws come only when shown and arranged; otherwise only the stored text changes.
      panel_.SetSecondLine(name, shown_ != 0 && arranged_ != 0);
      // The new track may have another picture, so it is loaded again and fitted to the current
      // picture area before only that area is repainted.
      LoadPicture();
      PlacePicture();
      if (shown_ != 0 && arranged_ != 0 && !pictureArea_.IsEmpty()) Redraw(&pictureArea_);
      break;
    }
    default:
      break;
  }
}

bool ReaderMediaPlayer::IsCommandEnabled(int32_t command) {
  // Commands outside this list are reported as disabled while the player is the focused element.
  switch (static_cast<CommandId>(command)) {
    case CommandId::kLibrary:
    case CommandId::kProperties:
    case CommandId::kCloseDocument:
    case CommandId::kHelp:
    case CommandId::kOptions:
    case CommandId::kAbout:
    case CommandId::kEbookStore:
    case CommandId::kExit:
    case CommandId::kTextLarger:
    case CommandId::kTextSmaller:
    case CommandId::kTableOfContents:
    case CommandId::kToggleFullScreen:
    case CommandId::kNextOrientation:
    case CommandId::kReserved83:
    case CommandId::kEbookStoreUserPage:
    case CommandId::kPositionChanged:
    case CommandId::kElementCommand89:
    case CommandId::kSoundPositionChanged:
    case CommandId::kSoundTrackChanging:
    case CommandId::kSoundPlayingChanged:
    case CommandId::kDefaultTextSize:
    case CommandId::kNextSound:
    case CommandId::kToggleSoundPause:
    case CommandId::kPreviousSound:
      return true;
    default:
      return false;
  }
}

void ReaderMediaPlayer::OnSeek(SeekBar*) {
  ViewApplication* application = Application();
  if (application == nullptr) return;
  const int32_t duration = application->GetAudioDuration();
  // Without a positive duration there is nothing to scale to, so the bar's movement is ignored.
  if (duration <= 0) return;
  // Example: duration 200000 with the bar at its midpoint gives about 100000, clamped into
  // 0..duration before the seek.
  const int32_t position = panel_.ScaledPosition(duration);
  application->SeekAudio(position < 0 ? 0 : (position > duration ? duration : position));
}

bool ReaderMediaPlayer::Show(bool visible) {
  const uint8_t wanted = visible ? 1 : 0;
  // Repeated calls with the same state do nothing and still succeed.
  if (wanted == shown_) return true;
  shown_ = wanted;
  if (visible) {
    LoadPicture();
    // Layout does nothing until Arrange has given bounds; Arrange then lays out again.
    Layout();
    return true;
  }
  // Cleared so Painted() reports false until the next paint after showing again.
  painted_ = 0;
  if (ViewApplication* application = Application()) application->StopAudio();
  return true;
}

void ReaderMediaPlayer::Refresh() { Layout(); }

// ---- State.

bool ReaderMediaPlayer::SaveState(MediaPoint* extra, ByteStream* stream) {
  ViewApplication* application = Application();
  extra->track = application != nullptr ? application->GetAudioTrack() : 0;
  extra->position = application != nullptr ? application->GetAudioPosition() : 0;
  int bytes = 0;
  // The first conversion only measures the UTF-8 length; an empty address skips it and writes n =
  // 0.
  if (address_.length != 0) {
    bytes = WideCharToMultiByte(CP_UTF8, 0, address_.Chars(), static_cast<int>(address_.length), nullptr, 0, nullptr,
                                nullptr);
    if (bytes <= 0) return false;
  }
  const uint32_t n = static_cast<uint32_t>(bytes);
  // At least one byte is allocated so an empty address still gets a buffer to delete.
  char* text = new (std::nothrow) char[n == 0 ? 1 : n];
  if (text == nullptr) return false;
  if (n != 0) {
    WideCharToMultiByte(CP_UTF8, 0, address_.Chars(), static_cast<int>(address_.length), text, bytes, nullptr,
                        nullptr);
  }
  const uint32_t head[2] = {kStateVersion, n};
  const bool written = stream->WriteBytes(kStateTag, 4) && stream->WriteU32BE(head, 2) &&
                       (n == 0 || stream->WriteBytes(text, n)) && stream->PadWrite(4);
  delete[] text;
  // The stream's own flag is checked too, so an error it recorded during these writes also fails
  // the save.
  return written && stream->ok;
}

bool ReaderMediaPlayer::LoadState(const MediaPoint& extra, ByteStream* stream) {
  // Too short a stream fails before anything is read.
  if (stream->Remaining() < kStateHeadBytes) return false;
  uint8_t tag[4];
  uint32_t head[2];
  if (!stream->ReadBytes(tag, 4) || !stream->ReadU32BE(head, 2)) return false;
  if (tag[0] != kStateTag[0] || tag[1] != kStateTag[1] || tag[2] != kStateTag[2] || tag[3] != kStateTag[3])
    return false;
  const uint32_t n = head[1];
  // A length longer than what remains is rejected before the buffer is allocated.
  if (head[0] != kStateVersion || n > stream->Remaining()) return false;
  char* text = new (std::nothrow) char[n == 0 ? 1 : n];
  if (text == nullptr) return false;
  bool ok = n == 0 || stream->ReadBytes(text, n);
  SharedWideString address;
  if (ok && n != 0) {
    // The bytes come from a side file: a conversion that fails is damage.
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, static_cast<int>(n), nullptr, 0);
    ok = units > 0;
    // The second conversion must yield exactly the measured count, or the chunk counts as damaged.
    WCHAR* wide = ok ? new (std::nothrow) WCHAR[static_cast<uint32_t>(units)] : nullptr;
    ok = wide != nullptr &&
         MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, static_cast<int>(n), wide, units) == units &&
         address.FromChars(wide, static_cast<uint32_t>(units));
    delete[] wide;
  }
  delete[] text;
  if (!ok) return false;
  // The padding up to a multiple of four (the last chunk may lack it).
  const uint32_t pad = (4 - n % 4) % 4;
  // Example: n = 5 skips 3 bytes, n = 8 skips none; the skip is clamped to what remains.
  stream->Skip(pad <= stream->Remaining() ? pad : stream->Remaining());
  // The address changes only after the whole chunk has been read, so a failed load leaves the old
  // address and playback as they were.
  address_ = address;
  // The list plays from the pair's track and second at once: starting its
  // first track before would be heard.
  if (ViewApplication* application = Application())
    application->PlaySoundListFrom(address_, extra.track, extra.position);
  return true;
}
