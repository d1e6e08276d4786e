// Ogg Vorbis decoding over a DocumentStream (see ogg_vorbis_source.h).
#include "audio/sources/ogg_vorbis_source.h"

#include <cstdio>

#include "audio/sources/ogg_chain_extent.h"
#include "audio/sources/vorbis_library.h"
#include "platform/memory/allocator.h"

// The decoder's ov_read gives 16-bit samples in host order and takes no byte
// order; the build targets little-endian hosts only, which the format the
// source announces (little-endian) relies on.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the PCM path assumes a little-endian host");

namespace {

// The decoder's table, for the calls made on a decoder that is open: one
// opened only once the library was loaded.
const VorbisLibrary& Vorbis() { return *LoadVorbis(); }

bool SameFormat(const vorbis_info* info, const PcmFormat& format) {
  return info && info->channels >= 0 && static_cast<uint32_t>(info->channels) == format.channels &&
         info->rate > 0 && static_cast<uint32_t>(info->rate) == format.rate;
}

}  // namespace

OggVorbisSource::OggVorbisSource(DocumentStream* stream) {
  stream_.Adopt(stream);
  if (!stream || !OpenDecoder()) return;
  vorbis_info* info = Vorbis().info(decoder_, -1);
  format_.channels = static_cast<uint32_t>(info->channels);
  format_.rate = static_cast<uint32_t>(info->rate);
  format_.bytesPerSample = 2;
  format_.isSigned = true;
  format_.bigEndian = false;
  currentLink_ = 0;
  // Only the links that keep the first's format play. Positions are kept
  // in samples: the decoder's time calls divide by the rate of every link,
  // which a damaged later link may give as 0.
  long links = Vorbis().streams(decoder_);
  for (long i = 0; i < links; ++i) {
    if (!SameFormat(Vorbis().info(decoder_, static_cast<int>(i)), format_)) break;
    ogg_int64_t samples = Vorbis().pcm_total(decoder_, static_cast<int>(i));
    if (samples < 0) break;
    playableSamples_ += samples;
  }
}

OggVorbisSource::~OggVorbisSource() { CloseDecoder(); }

bool OggVorbisSource::OpenDecoder() {
  readPosition_ = 0;
  // Without the decoder's library no stream decodes, as if each refused.
  if (LoadVorbis() == nullptr) return false;
  if (!streamEndKnown_) {
    streamEnd_ = OggChainExtent(stream_.Get(), Vorbis());
    streamEndKnown_ = true;
  }
  auto* decoder = static_cast<OggVorbis_File*>(DeviceAllocZeroed(sizeof(OggVorbis_File)));
  if (!decoder) return false;
  ov_callbacks callbacks = {&OggVorbisSource::ReadCallback, &OggVorbisSource::SeekCallback,
                            &OggVorbisSource::CloseCallback, &OggVorbisSource::TellCallback};
  // On failure the decoder clears what it made itself.
  if (Vorbis().open_callbacks(this, decoder, nullptr, 0, callbacks) != 0) {
    DeviceFree(decoder);
    return false;
  }
  vorbis_info* info = Vorbis().info(decoder, -1);
  if (!info || info->channels <= 0 || info->rate <= 0) {
    Vorbis().clear(decoder);
    DeviceFree(decoder);
    return false;
  }
  decoder_ = decoder;
  return true;
}

void OggVorbisSource::CloseDecoder() {
  if (!decoder_) return;
  Vorbis().clear(decoder_);
  DeviceFree(decoder_);
  decoder_ = nullptr;
}

void OggVorbisSource::Fail(int64_t samples) {
  failedAt_ = samples < 0 ? 0 : static_cast<int32_t>(samples / format_.rate);
  failed_ = true;
  ended_ = true;
}

bool OggVorbisSource::GetFormat(PcmFormat* format) {
  if (!decoder_) return false;
  *format = format_;
  return true;
}

bool OggVorbisSource::Read(uint8_t* buffer, uint32_t bytes, uint32_t* read) {
  *read = 0;
  if (!decoder_ || ended_ || failed_) return false;
  const uint32_t frameBytes = format_.channels * 2;
  uint32_t filled = 0;
  bool failed = false;
  while (bytes - filled >= frameBytes) {
    int link = 0;
    uint32_t ask = bytes - filled;
    if (ask > 0x7FFFFFFF) ask = 0x7FFFFFFF;
    ogg_int64_t before = Vorbis().pcm_tell(decoder_);
    long got = Vorbis().read(decoder_, reinterpret_cast<char*>(buffer + filled), static_cast<int>(ask), &link);
    if (got < 0) {
      failed = true;
      Fail(before);
      break;
    }
    if (got == 0) break;
    // A lost page does not always come back as the decoder's hole: the
    // position then leaps past the samples given. Either way the track
    // ends at the damage.
    if (link == currentLink_ && Vorbis().pcm_tell(decoder_) != before + got / static_cast<long>(frameBytes)) {
      failed = true;
      Fail(before);
      break;
    }
    if (link != currentLink_) {
      if (!SameFormat(Vorbis().info(decoder_, link), format_)) {
        // The next link would play at the wrong speed or as noise.
        ended_ = true;
        break;
      }
      currentLink_ = link;
    }
    if (static_cast<uint64_t>(got) > ask) {  // never, but stay inside the buffer
      failed = true;
      ended_ = true;
      break;
    }
    filled += static_cast<uint32_t>(got);
  }
  *read = filled;
  return filled > 0 && !failed;
}

bool OggVorbisSource::IsValid() { return stream_ && stream_->IsValid() != 0; }

int32_t OggVorbisSource::GetDuration() {
  if (!decoder_) return -1;
  return static_cast<int32_t>(playableSamples_ / format_.rate);
}

int32_t OggVorbisSource::GetPosition() {
  if (!decoder_) return 0;
  if (failed_) return failedAt_;
  ogg_int64_t samples = Vorbis().pcm_tell(decoder_);
  return samples < 0 ? 0 : static_cast<int32_t>(samples / format_.rate);
}

bool OggVorbisSource::Seek(int32_t seconds) {
  if (!decoder_ || seconds < 0) return false;
  int64_t target = static_cast<int64_t>(seconds) * format_.rate;
  if (target > playableSamples_) return false;
  if (failed_) {
    // The failed state is dropped whole: the decoder starts again from the
    // stream's first page, as when the source was made.
    CloseDecoder();
    if (!OpenDecoder() || !SameFormat(Vorbis().info(decoder_, -1), format_)) {
      CloseDecoder();
      return false;
    }
    failed_ = false;
  }
  const ogg_int64_t before = Vorbis().pcm_tell(decoder_);
  if (Vorbis().pcm_seek(decoder_, target) != 0) {
    Fail(before);
    return false;
  }
  ended_ = false;
  currentLink_ = 0;
  vorbis_info* info = Vorbis().info(decoder_, -1);
  if (!SameFormat(info, format_)) ended_ = true;
  return true;
}

size_t OggVorbisSource::ReadCallback(void* buffer, size_t size, size_t count, void* source) {
  auto* self = static_cast<OggVorbisSource*>(source);
  if (!self || !self->stream_ || size == 0 || count == 0) return 0;
  if (count > 0xFFFFFFFFu / size) count = 0xFFFFFFFFu / size;
  uint32_t want = static_cast<uint32_t>(size * count);
  // Nothing past the chained part reaches the decoder.
  if (self->readPosition_ >= self->streamEnd_) return 0;
  if (want > self->streamEnd_ - self->readPosition_) want = self->streamEnd_ - self->readPosition_;
  uint32_t got = 0;
  if (!self->stream_->ReadAt(self->readPosition_, buffer, want, &got)) return 0;
  if (got > want) got = want;
  self->readPosition_ += got;
  return got / size;
}

int OggVorbisSource::SeekCallback(void* source, int64_t offset, int whence) {
  auto* self = static_cast<OggVorbisSource*>(source);
  if (!self || !self->stream_ || self->stream_->IsValid() == 0) return -1;
  // The stream's end, as the decoder sees it, is that of its chained part.
  const uint32_t size = self->streamEnd_;
  int64_t base = 0;
  switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = self->readPosition_; break;
    case SEEK_END: base = size; break;
    default: return -1;
  }
  // Offsets come from the decoder's arithmetic on file data: keep them from
  // overflowing before clamping.
  if (offset > INT64_C(0x100000000) ) offset = INT64_C(0x100000000);
  if (offset < -INT64_C(0x100000000)) offset = -INT64_C(0x100000000);
  int64_t position = base + offset;
  if (position < 0) position = 0;
  if (position > size) position = size;
  self->readPosition_ = static_cast<uint32_t>(position);
  return 0;
}

int OggVorbisSource::CloseCallback(void*) { return 0; }

long OggVorbisSource::TellCallback(void* source) {
  auto* self = static_cast<OggVorbisSource*>(source);
  return self ? static_cast<long>(self->readPosition_) : -1;
}
