// Fuzz target: untrusted Ogg Vorbis files through the Ogg source as the
// player uses it (format, reads of 1,024 bytes, the duration, seeks) and
// through the resampling source to the device's 44,100 Hz stereo. Reads are
// capped, so that a file that decodes for ever would show as a slow input.
// Seeks land at the start, the middle, the end and two places taken from
// the file's last bytes, each followed by reads, also after a read or a seek
// that failed: the source must never hand the decoder a state that a failure
// left behind.
//
// The Ogg library drops every page whose checksum fails, so most mutations
// of a seed would only remove pages: the target's own mutator sets the
// checksum of each whole page after the fuzzer's change (three times in
// four), so that changed pages reach the chain check, the seeks and the
// decoder.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/sources/ogg_vorbis_source.h"
#include "audio/sources/resampling_source.h"
#include "tests/support/file_document_stream.h"
#include "fuzz/per_input.h"

namespace {

constexpr int kMaxReads = 4000;

// The Ogg page checksum: CRC-32 of polynomial 0x04C11DB7, not reflected,
// starting at 0, over the page with its checksum field zeroed.
uint32_t OggChecksum(const uint8_t* page, size_t length) {
  uint32_t crc = 0;
  for (size_t i = 0; i < length; ++i) {
    crc ^= static_cast<uint32_t>(i >= 22 && i < 26 ? 0 : page[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// Sets the checksum of every page that lies whole in the data.
void SetOggChecksums(uint8_t* data, size_t size) {
  size_t at = 0;
  while (at + 27 <= size) {
    if (data[at] != 'O' || data[at + 1] != 'g' || data[at + 2] != 'g' || data[at + 3] != 'S') {
      ++at;
      continue;
    }
    const size_t segments = data[at + 26];
    size_t length = 27 + segments;
    if (at + length > size) break;
    for (size_t i = 0; i < segments; ++i) length += data[at + 27 + i];
    if (at + length > size) break;
    const uint32_t crc = OggChecksum(data + at, length);
    for (int i = 0; i < 4; ++i) data[at + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    at += length;
  }
}

void ReadSome(AudioSource* source, int reads) {
  uint8_t buffer[1024];
  for (int i = 0; i < reads; ++i) {
    uint32_t got = 0;
    bool ok = source->GetPcmReader()->Read(buffer, sizeof buffer, &got);
    if (got > sizeof buffer) __builtin_trap();
    if (!ok || got == 0) break;
  }
}

}  // namespace

// libFuzzer's own mutation; absent from the replayer, which never mutates.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize) __attribute__((weak));

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  if (LLVMFuzzerMutate == nullptr) return size;
  size = LLVMFuzzerMutate(data, size, maxSize);
  if (seed % 4 != 0) SetOggChecksums(data, size);
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::ForgetJournals();
  if (size > (1u << 20)) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  auto* source = new OggVorbisSource(new MemoryDocumentStream(bytes));
  PcmFormat format;
  bool hasFormat = source->GetFormat(&format);
  if (hasFormat && (format.channels == 0 || format.rate == 0)) __builtin_trap();
  int32_t duration = source->GetDuration();
  if (!hasFormat && duration != -1) __builtin_trap();
  ReadSome(source, kMaxReads);
  source->Seek(0);
  source->Seek(duration > 0 ? duration / 2 : 1);
  source->GetPosition();
  ReadSome(source, 16);
  source->Seek(duration + 1);
  const int32_t span = duration > 0 ? duration + 1 : 2;
  const int32_t targets[] = {size > 0 ? data[size - 1] % span : 0, duration, 0, size > 1 ? data[size - 2] % span : 1,
                             duration > 0 ? duration / 4 : 0};
  for (int32_t target : targets) {
    source->Seek(target);
    ReadSome(source, 24);
    source->GetPosition();
  }

  source->AddRef();
  auto* resampling = new ResamplingSource(source);
  PcmFormat device;
  device.rate = 44100;
  device.channels = hasFormat && format.channels == 1 ? 1 : 2;
  if (resampling->Configure(device)) {
    resampling->Seek(0);
    ReadSome(resampling, kMaxReads / 4);
  }
  resampling->Release();
  source->Release();
  return 0;
}
