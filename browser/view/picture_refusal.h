// Why a picture opened on its own could not be shown: a picture of a kind
// the reader does not decode (a BMP of more than 8 bits per pixel or of an
// unknown compression, bytes that are neither GIF nor BMP) is said to be
// so, rather than blamed on the memory.
#pragma once

#include <cstdint>

class DocumentSource;

// True when the head of the source's stream `record` shows a picture of a
// kind that is not decoded; false when it is a GIF or a BMP the decoder
// takes, or the stream cannot be read (the cause is then another).
bool PictureKindNotDecoded(DocumentSource* source, int32_t record);
