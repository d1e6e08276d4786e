// OggVorbisSource: decodes an Ogg Vorbis stream read from a DocumentStream
// into 16-bit PCM with the integer decoder (Debian's libvorbisidec). The
// decoder reads through four callbacks that go through the stream's
// read-at operation, so a stream of records inside a book plays as well as
// a file.
//
// A chained file plays only as long as its links keep the format of the
// first: the device was opened for that format, so a link with another rate
// or channel count ends the stream, and the duration counts only the links
// that play. A damaged page (the decoder's "hole") ends the stream there.
// Whatever the stream holds, a source never reads outside it.
//
// The decoder is given only the part of the stream that is a plain chain
// of links (ogg_chain_extent.h): to it, the stream ends before the first
// page that breaks the chain, which a seek would otherwise turn into a
// negative copy inside the Ogg library.
//
// A read or a seek that the decoder failed leaves its state unfit for any
// further call (a crafted file then drives the Ogg library into copying a
// negative length): from then on reads answer false and the position stays
// where the failure found it, and the next seek opens the decoder afresh
// over the stream before it seeks.
#pragma once

#include <cstdint>

#include "audio/sources/audio_source.h"
#include "storage/sources/document_stream.h"

struct OggVorbis_File;

class OggVorbisSource final : public CountedAudioSource {
 public:
  // Takes over the caller's reference to `stream` and opens the decoder over
  // it; a stream the decoder refuses leaves the source without a decoder.
  explicit OggVorbisSource(DocumentStream* stream);
  ~OggVorbisSource() override;

  bool GetFormat(PcmFormat* format) override;
  bool Read(uint8_t* buffer, uint32_t bytes, uint32_t* read) override;

  bool IsValid() override;
  int32_t GetDuration() override;
  int32_t GetPosition() override;
  bool Seek(int32_t seconds) override;

  bool HasDecoder() const { return decoder_ != nullptr; }
  // True between a failed read or seek and the next seek.
  bool Failed() const { return failed_; }
  uint32_t ReadPosition() const { return readPosition_; }

  // The decoder's callbacks; `source` is the OggVorbisSource.
  static size_t ReadCallback(void* buffer, size_t size, size_t count, void* source);
  static int SeekCallback(void* source, int64_t offset, int whence);
  static int CloseCallback(void* source);
  static long TellCallback(void* source);

 private:
  OggVorbis_File* decoder_ = nullptr;  // null when the decoder did not open
  uint32_t readPosition_ = 0;
  DocumentStreamPtr stream_;
  uint32_t streamEnd_ = 0;       // the end of the stream's chained part
  bool streamEndKnown_ = false;  // found on the first opening
  PcmFormat format_;             // of the first link
  int64_t playableSamples_ = 0;  // of the links that keep the first's format
  int currentLink_ = 0;
  bool ended_ = false;           // a foreign link or a damaged page was met
  bool failed_ = false;          // the decoder failed: never called on that state
  int32_t failedAt_ = 0;         // the position, in seconds, when it failed

  // Opens the decoder over the stream from its start; false (no decoder)
  // when it refuses the stream.
  bool OpenDecoder();
  void CloseDecoder();
  // A read or seek failed: the decoder's state is not used again; the
  // position stays at `samples`, the last one the decoder stood on.
  void Fail(int64_t samples);
};
