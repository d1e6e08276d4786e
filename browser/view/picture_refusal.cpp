// The kind of a picture that could not be shown (see picture_refusal.h),
// read from the first bytes of its stream.
#include "browser/view/picture_refusal.h"

#include "storage/sources/document_source.h"
#include "storage/sources/document_stream.h"

namespace {

uint32_t U16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8); }
uint32_t U32(const uint8_t* p) { return U16(p) | (U16(p + 2) << 16); }

}  // namespace

bool PictureKindNotDecoded(DocumentSource* source, int32_t record) {
  if (source == nullptr || record < 0) return false;
  DocumentStreamPtr stream;
  source->OpenStreamByIndex(&stream, record);
  if (stream.Get() == nullptr) return false;
  // The file header (14 bytes) and the bitmap header's size, width,
  // height, planes, bit count and compression.
  uint8_t head[34] = {};
  uint32_t read = 0;
  if (!stream->ReadAt(0, head, sizeof head, &read) || read < 4) return false;
  if (head[0] == 'G' && head[1] == 'I' && head[2] == 'F' && head[3] == '8') return false;
  if (head[0] != 'B' || head[1] != 'M') return true;  // neither GIF nor BMP
  if (read < 30) return false;                       // too short to say: a damaged BMP
  const uint32_t headerSize = U32(head + 14);
  uint32_t bitCount = 0;
  uint32_t compression = 0;
  if (headerSize == 12) {
    bitCount = U16(head + 24);  // the old header: 16-bit width and height
  } else if (headerSize >= 40 && read >= 34) {
    bitCount = U16(head + 28);
    compression = U32(head + 30);
  } else {
    return false;
  }
  // Palette pictures of 1 to 8 bits, plain or run-length encoded.
  return bitCount > 8 || compression > 2;
}
