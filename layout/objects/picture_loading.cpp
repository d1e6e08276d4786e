// Loading pictures by record and by address.
#include "layout/objects/picture_loading.h"

#include "layout/objects/icon_image.h"
#include "storage/sources/document_source.h"

namespace {

// "$" and the decimal record index.
bool RecordFragment(int32_t recordIndex, SharedWideString* out) {
  // Twelve places hold the ten digits of the largest 32-bit value. Digits are collected least
  // significant first and then reversed. For example, 42 gives '2','4', then "$42" with length 3.
  WCHAR digits[12];
  uint32_t n = 0;
  uint32_t value = static_cast<uint32_t>(recordIndex);
  do {
    digits[n++] = static_cast<WCHAR>(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  WCHAR text[13];
  text[0] = u'$';
  for (uint32_t i = 0; i < n; ++i) text[1 + i] = digits[n - 1 - i];
  // n + 1 characters are passed, the "$" and the digits, with no terminator.
  return out->FromChars(text, n + 1);
}

// The source's address (as the loader keeps it) with "#" and the record's
// fragment: opening it shows the picture on its own. A source without an
// address gives the fragment alone.
bool SourceAddressOf(DocumentSource* source, const SharedWideString& fragment, SharedWideString* out) {
  SharedWideString address;
  // Failing to get the address, or an empty address, is not an error: the fragment alone is the
  // result.
  if (!source->GetUrl().GetText(&address, true) || address.IsEmpty()) {
    out->Assign(fragment);
    return true;
  }
  static constexpr WCHAR kHash[1] = {u'#'};
  // The address, then "#", then the fragment, for example "X#$7". It fails if any of the three
  // steps fails.
  return out->FromChars(address.Chars(), address.length) && out->AppendChars(kHash, 1) && out->Append(fragment);
}

}  // namespace

// The flags are not used. A null source or a negative index gives null before any stream is
// opened.
InlineImage* LoadInlineImage(DocumentSource* source, int32_t recordIndex, uint32_t /*flags*/) {
  if (source == nullptr || recordIndex < 0) return nullptr;
  DocumentStreamPtr stream;
  source->OpenStreamByIndex(&stream, recordIndex);
  if (stream.Get() == nullptr) return nullptr;
  InlineImage* image = InlineImage::Create();
  if (image == nullptr) return nullptr;
  SharedWideString fragment;
  SharedWideString address;
  // The fragment is built only once the bytes decode as GIF or BMP. On any failure, Release drops
  // the picture's reference.
  if (!image->Load(stream.Get()) || !RecordFragment(recordIndex, &fragment) ||
      !SourceAddressOf(source, fragment, &address)) {
    image->Release();
    return nullptr;
  }
  image->SetAddress(address, fragment);
  return image;
}

InlineObject* LoadPictureByAddress(PictureAddressLoader* loader, const SharedWideString& address,
                                   const SharedWideString& base, int32_t recordIndex) {
  if (loader == nullptr) return nullptr;
  PictureAddress resolved;
  if (!loader->Resolve(address, base, recordIndex, &resolved)) return nullptr;
  // An internal icon address is answered without opening any stream.
  if (resolved.internalIcon) return IconImage::Create(resolved.iconNumber);
  DocumentStreamPtr stream;
  if (!loader->OpenStream(resolved, &stream) || stream.Get() == nullptr) return nullptr;
  InlineImage* image = InlineImage::Create();
  if (image == nullptr) return nullptr;
  if (!image->Load(stream.Get())) {
    image->Release();
    return nullptr;
  }
  // The address kept is the resolved text, which already holds the fragment.
  image->SetAddress(resolved.text, resolved.fragment);
  return image;
}
