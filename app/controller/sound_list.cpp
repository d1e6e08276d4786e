// The sound list of a page and its tracks opened through the loader.
#include "app/controller/sound_list.h"

#include "browser/addresses/location.h"
#include "browser/loader/document_loader.h"
#include "browser/sources/ogg_audio_maker.h"
#include "browser/sources/ogg_stream.h"
#include "foundation/encoded_string/encoded_string.h"

namespace {

// An item's address against the document's: a relative one is combined
// with it, an absolute one stands alone.
class BaseAddress final : public LinkBaseAddress {
 public:
  explicit BaseAddress(const SharedWideString& text) {
    Location location;
    hasBase_ = !text.IsEmpty() && Location::Parse(&location, text, nullptr);
    if (hasBase_) base_ = location.url;
  }
  bool ParseRelative(const SharedWideString& address, SharedWideString* fullText) override {
    return Location::FromText(address, hasBase_ ? &base_ : nullptr, fullText);
  }

 private:
  Url base_;
  bool hasBase_ = false;
};

// Where the last component of an address begins: after its last slash or
// backslash, or their escaped forms "%2F" and "%5C" (a combined path keeps
// its separators escaped).
uint32_t LastComponentStart(const WCHAR* chars, uint32_t length) {
  uint32_t start = 0;
  for (uint32_t i = 0; i < length; ++i) {
    if (chars[i] == u'/' || chars[i] == u'\\') {
      start = i + 1;
    } else if (chars[i] == u'%' && i + 2 < length) {
      const WCHAR high = chars[i + 1];
      const WCHAR low = static_cast<WCHAR>(chars[i + 2] | 0x20);
      if ((high == u'2' && low == u'f') || (high == u'5' && low == u'c')) start = i + 3;
    }
  }
  return start;
}

}  // namespace

AudioSource* LoaderSoundOpener::OpenSound(const SharedWideString& address) {
  if (loader_ == nullptr) return nullptr;
  DocumentStream* stream = loader_->OpenStreamByText(address, nullptr);
  if (stream == nullptr) return nullptr;
  RefPtr<RefCounted> audio;
  // The program's maker (InstallOggSourceMaker) wraps each source in an
  // OggAudioHolder; the holder keeps its own reference.
  if (!IsOggStream(stream, &audio) || audio.Get() == nullptr) return nullptr;
  AudioSource* source = static_cast<OggAudioHolder*>(audio.Get())->Source();
  if (source != nullptr) source->AddRef();
  return source;
}

bool SoundList::Set(const SharedWideString& text, const SharedWideString& base) {
  BaseAddress resolver(base);
  return links_.Parse(text, &resolver);
}

bool SoundList::GetTrackName(uint32_t index, SharedWideString* name) const {
  *name = SharedWideString();
  if (index >= links_.Count()) return false;
  const SharedWideString label = links_.Label(index);
  if (!label.IsEmpty()) {
    *name = label;
    return true;
  }
  const SharedWideString address = links_.Address(index);
  const uint32_t start = LastComponentStart(address.Chars(), address.length);
  if (start == address.length) return true;
  return name->FromChars(address.Chars() + start, address.length - start);
}

void SoundList::GetTitle(uint32_t index, EncodedString* title) {
  title->FromWide(u"");
  SharedWideString name;
  if (GetTrackName(index, &name) && !name.IsEmpty()) name.ToEncodedString(title);
}

void SoundList::OpenTrack(AudioSource** source, uint32_t index) {
  *source = nullptr;
  if (opener_ == nullptr || index >= links_.Count()) return;
  *source = opener_->OpenSound(links_.Address(index));
}
