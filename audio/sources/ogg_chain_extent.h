// How much of an Ogg stream the decoder is given: the part that is a plain
// chain of links. The decoder plays links one after another, each from its
// first page (flagged "beginning of stream") to its last (flagged "end of
// stream"); it does not expect a link to begin inside another. A page that
// would do so (a first page of a new serial number before the open link's
// last page, a page of another serial inside a link, a page of a link after
// its last one, a link that begins without its first page) ends what the
// decoder sees: the stream is shown to it as ending just before that page.
// Given such a page, its seek leaves the Ogg library's stream state
// inconsistent, and the next read copies a negative length.
//
// Only pages whose checksum holds count, found as the library itself finds
// them (its own page search), so the decision is taken on the same pages
// the decoder would meet.
#pragma once

#include <cstdint>

#include "storage/sources/document_stream.h"

struct VorbisLibrary;

// The byte length of the chained part of `stream` (its whole size when
// every page fits); 0 when the size cannot be had.
uint32_t OggChainExtent(DocumentStream* stream, const VorbisLibrary& library);
