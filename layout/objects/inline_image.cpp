// InlineImage: the head of the picture decoded for its size, the bytes
// lent by the stream, drawing through the surface, and the tappable rule.
#include "layout/objects/inline_image.h"

#include <new>

#include "layout/drawing/drawing_surface.h"
#include "layout/styles/link_action.h"
#include "platform/memory/allocator.h"
#include "storage/pictures/image_decoder.h"

// Gives null without trying when device allocation is set to fail, and also when the nothrow
// allocation fails; a new picture has only the needs-decode flag set and no stream.
InlineImage* InlineImage::Create() {
  if (DeviceAllocationShouldFail()) return nullptr;
  return new (std::nothrow) InlineImage();
}

// A lock still held at destruction is given back first: the copy is freed, or the stream's memory
// is returned. Then the counted link is released.
InlineImage::~InlineImage() {
  if (locked_ != nullptr) UnlockData();
  if (link_ != nullptr) link_->Release();
}

bool InlineImage::Load(DocumentStream* stream) {
  stream_.Assign(stream);
  return Decode();
}

// The bytes are locked only while the head is decoded. For example, flags 0x08 with a GIF become
// (0x08 & 0xF0) | 2 = 0x02: the format bits and the needs-decode bit are cleared, then GIF (2) or,
// for any other decodable kind, BMP (1) is set.
bool InlineImage::Decode() {
  const uint8_t* data = nullptr;
  uint32_t length = 0;
  if (!LockData(&data, &length)) {
    stream_.Reset();
    return false;
  }
  ImageDecoder decoder;
  bool known = data != nullptr && (decoder.Load(data, length, true) || decoder.IsDecodable());
  if (known) {
    size_ = Size{decoder.Width(), decoder.Height()};
    flags_ = static_cast<uint8_t>((flags_ & ~(kFormatMask | kNeedsDecode)) |
                                  (decoder.Kind() == kImageKindGif ? kFormatGif : kFormatBmp));
  }
  UnlockData();
  // The stream is reset only after UnlockData: that call still needs stream_ to hand the lent
  // memory back.
  if (!known) stream_.Reset();
  return known;
}

// Locking twice is not counted. A second call returns the bytes already held, and one UnlockData
// ends the lock. The stream's own memory is used when it has any. Otherwise the copy is sized by
// GetLength, but lockedLength_ is the number of bytes actually read, which may be fewer.
bool InlineImage::LockData(const uint8_t** data, uint32_t* length) {
  *data = nullptr;
  *length = 0;
  DocumentStream* stream = stream_.Get();
  if (stream == nullptr) return false;
  if (locked_ == nullptr) {
    const uint8_t* memory = nullptr;
    uint32_t size = 0;
    if (stream->GetMemory(&memory, &size) && memory != nullptr) {
      locked_ = memory;
      lockedLength_ = size;
    } else {
      // No memory of its own: a copy, as long as the stream says it is.
      size = stream->GetLength();
      if (size == 0) return false;
      copy_ = DeviceNewArray<uint8_t>(size);
      if (copy_ == nullptr) return false;
      uint32_t read = 0;
      // Reading nothing counts as failure. The copy is freed so that no buffer outlives a failed
      // lock.
      if (!stream->ReadAt(0, copy_, size, &read) || read == 0) {
        delete[] copy_;
        copy_ = nullptr;
        return false;
      }
      locked_ = copy_;
      lockedLength_ = read;
    }
  }
  *data = locked_;
  *length = lockedLength_;
  return true;
}

// A copy is freed. Otherwise the stream gets back the same pointer and length it lent.
void InlineImage::UnlockData() {
  if (locked_ == nullptr) return;
  if (copy_ != nullptr) {
    delete[] copy_;
    copy_ = nullptr;
  } else if (stream_.Get() != nullptr) {
    stream_->ReleaseMemory(locked_, lockedLength_);
  }
  locked_ = nullptr;
  lockedLength_ = 0;
}

void InlineImage::SetAddress(const SharedWideString& address, const SharedWideString& fragment) {
  address_ = address;
  fragment_ = fragment;
}

// Compares over the picture's own length, then requires the asked-for address to end at that
// point. For example, an own address "a.gif" does not match "a.gifx".
bool InlineImage::MatchesUrl(const WCHAR* address) {
  if (address_.length == 0) return false;
  if (address == nullptr) return true;
  const WCHAR* own = address_.Chars();
  uint32_t i = 0;
  for (; i < address_.length; ++i)
    if (address[i] != own[i]) return false;
  return address[i] == 0;
}

bool InlineImage::Draw(DrawingSurface* surface, const Rect& box, const Rect* clip) {
  const uint8_t* data = nullptr;
  uint32_t length = 0;
  if (!LockData(&data, &length)) return false;
  // A null clip means the box itself is the clip.
  bool drawn = surface->DrawPicture(box, clip != nullptr ? *clip : box, data, length);
  UnlockData();
  return drawn;
}

// The size is reported as last decoded. With a stream, the answer is true at once. Without one, it
// is true only when LockData can lend bytes, and that lock is dropped again straight away.
bool InlineImage::GetSize(Size* size, bool* scalable, bool* secondFlag) {
  *size = size_;
  *scalable = true;
  *secondFlag = true;
  if (stream_.Get() != nullptr) return true;
  const uint8_t* data = nullptr;
  uint32_t length = 0;
  bool held = LockData(&data, &length);
  if (held) UnlockData();
  return held;
}

void InlineImage::SetLink(const Size& placedSize, LinkAction* link) {
  // The new link is counted before the old one is released. This keeps passing the same link again
  // from freeing it.
  if (link != nullptr) link->AddRef();
  if (link_ != nullptr) link_->Release();
  link_ = link;
  SetPlacedSize(placedSize);
}

void InlineImage::SetPlacedSize(const Size& placedSize) {
  placedSize_ = placedSize;
  // Either dimension shown smaller is enough. For example, 200x100 placed at 200x80 is tappable
  // unless a link is set.
  bool smaller = placedSize.width < size_.width || placedSize.height < size_.height;
  if (link_ == nullptr && smaller) {
    flags_ |= kTappable;
  } else {
    flags_ &= static_cast<uint8_t>(~kTappable);
  }
}

void InlineImage::SetBox(const Rect& placed, uint8_t alignment) {
  placed_ = placed;
  // The low six bits are kept, and the alignment's two bits go to bits 6-7. For example, alignment
  // 3 sets 0xC0.
  flags_ = static_cast<uint8_t>((flags_ & 0x3F) | ((alignment & 0x03) << 6));
  // The line layout shrinks a picture wider than its line after the
  // builder set its link: the box drawn is the size it is shown at.
  SetPlacedSize(Size{placed.width, placed.height});
}
