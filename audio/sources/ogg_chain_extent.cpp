// The chained part of an Ogg stream (see ogg_chain_extent.h).
#include "audio/sources/ogg_chain_extent.h"

#include "audio/sources/vorbis_library.h"

namespace {

constexpr uint32_t kChunkBytes = 8192;

// What the walk knows of the link it is in.
struct ChainState {
  bool inLink = false;  // between a link's first page and its last
  int serial = 0;
};

// True when `page` may follow what came before in a plain chain; the state
// then takes it into account.
bool FitsChain(const VorbisLibrary& ogg, ogg_page* page, ChainState* state) {
  const bool first = ogg.page_bos(page) != 0;
  const bool last = ogg.page_eos(page) != 0;
  const int serial = ogg.page_serialno(page);
  if (!state->inLink) {
    if (!first) return false;  // a link that begins without its first page
    state->inLink = true;
    state->serial = serial;
  } else if (first || serial != state->serial) {
    return false;  // a link beginning inside another, or interleaved pages
  }
  if (last) state->inLink = false;
  return true;
}

}  // namespace

uint32_t OggChainExtent(DocumentStream* stream, const VorbisLibrary& ogg) {
  uint32_t size = 0;
  if (stream == nullptr || !stream->GetSize(&size)) return 0;
  ogg_sync_state sync;
  ogg.sync_init(&sync);
  ChainState state;
  uint32_t fed = 0;       // bytes handed to the page search
  uint32_t consumed = 0;  // bytes the search has passed: pages and skipped runs
  uint32_t extent = size;
  bool done = false;
  while (!done) {
    ogg_page page;
    const long step = ogg.sync_pageseek(&sync, &page);
    if (step > 0) {
      if (!FitsChain(ogg, &page, &state)) {
        extent = consumed;
        done = true;
      }
      consumed += static_cast<uint32_t>(step);
    } else if (step < 0) {
      consumed += static_cast<uint32_t>(-step);  // bytes that are no page
    } else {
      // The search needs more bytes: feed the next chunk, or stop at the end.
      if (fed >= size) break;
      const uint32_t want = size - fed < kChunkBytes ? size - fed : kChunkBytes;
      char* buffer = ogg.sync_buffer(&sync, static_cast<long>(want));
      uint32_t got = 0;
      if (buffer == nullptr || !stream->ReadAt(fed, buffer, want, &got) || got == 0 || got > want) break;
      ogg.sync_wrote(&sync, static_cast<long>(got));
      fed += got;
    }
  }
  ogg.sync_clear(&sync);
  return extent;
}
