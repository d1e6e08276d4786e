// The internal icon addresses resolved to icon numbers.
#include "browser/loader/icon_picture_loader.h"

#include "browser/addresses/location.h"

namespace {
// Icon resource identifiers are 16-bit; 0 names none.
constexpr int32_t kLastIconNumber = 0xFFFF;
}  // namespace

IconPictureLoader* IconPictureLoader::Instance() {
  static IconPictureLoader loader;
  return &loader;
}

bool IconPictureLoader::Resolve(const SharedWideString& address, const SharedWideString& /*base*/,
                                int32_t /*recordIndex*/, PictureAddress* out) {
  // A command address replaces any base, and an icon has no records.
  Location location;
  if (!Location::Parse(&location, address, nullptr)) return false;
  if (location.url.state != kUrlCommand || location.url.commandKind != kCommandIconLibrary) return false;
  int32_t number = -1;
  SharedWideString name;
  if (!SplitStreamFragment(location.fragment, &number, &name) || number < 1 || number > kLastIconNumber)
    return false;
  out->text = address;
  out->fragment = location.fragment;
  out->internalIcon = true;
  out->iconNumber = static_cast<uint32_t>(number);
  return true;
}

bool IconPictureLoader::OpenStream(const PictureAddress& /*address*/, DocumentStreamPtr* /*out*/) { return false; }
