// The integer Vorbis decoder (libvorbisidec, with the libogg it needs)
// opened at run time: the reader links neither, and opens them the first
// time a source decodes Ogg Vorbis. A start that plays no sound then never
// loads them, which spares it their loading and symbol binding.
#pragma once

#include <tremor/ivorbisfile.h>

// The decoder's functions that OggVorbisSource calls, by their names
// without the "ov_", and the page search of its Ogg library (loaded with
// it) by their names without the "ogg_".
struct VorbisLibrary {
  decltype(&::ov_open_callbacks) open_callbacks;
  decltype(&::ov_clear) clear;
  decltype(&::ov_info) info;
  decltype(&::ov_streams) streams;
  decltype(&::ov_pcm_total) pcm_total;
  decltype(&::ov_pcm_tell) pcm_tell;
  decltype(&::ov_pcm_seek) pcm_seek;
  decltype(&::ov_read) read;
  decltype(&::ogg_sync_init) sync_init;
  decltype(&::ogg_sync_clear) sync_clear;
  decltype(&::ogg_sync_buffer) sync_buffer;
  decltype(&::ogg_sync_wrote) sync_wrote;
  decltype(&::ogg_sync_pageseek) sync_pageseek;
  decltype(&::ogg_page_bos) page_bos;
  decltype(&::ogg_page_eos) page_eos;
  decltype(&::ogg_page_serialno) page_serialno;
};

// Opens the library once and binds every function; later calls answer the
// same table. Null when the library or one of its functions cannot be had:
// then no source decodes. The library stays loaded until the process ends.
const VorbisLibrary* LoadVorbis();
