// The interactions page's templates, encoded once a page and cut where
// the labels go.
#include "elements/generated/interaction_page_shape.h"

#include "foundation/language/string_ids.h"

#include <cstring>

namespace {

constexpr uint32_t kLinkValues = 3;
constexpr uint32_t kHeadValues = 5;

const WCHAR* Chars(const SharedWideString& text) { return text.length == 0 ? u"" : text.Chars(); }

// The template's encoded bytes from placeholder i's value to the next
// one's (or to its end).
PagePiece After(const EncodedTemplate& page, uint32_t i) {
  const uint32_t end = i + 1 < page.count ? page.hole[i + 1] : page.bytes.Length();
  return PagePiece{page.bytes.Bytes() + page.hole[i], end - page.hole[i]};
}

bool Load(const GeneratedPageWriter& writer, uint32_t stringId, EncodedTemplate* out) {
  SharedWideString text;
  writer.LoadText(stringId, &text);
  PageTemplate parsed;
  parsed.Parse(Chars(text), text.length);
  return writer.EncodeTemplate(parsed, out);
}

bool Load(const GeneratedPageWriter& writer, uint32_t stringId, EncodedText* out) {
  SharedWideString text;
  writer.LoadText(stringId, &text);
  return writer.Encode(Chars(text), text.length, out);
}

}  // namespace

// The pieces one after the other in the shape's memory, followed by
// kEncodedSlack bytes of zeros; null when memory runs out.
uint8_t* InteractionPageShape::Join(const PagePiece& a, const PagePiece& b, const PagePiece& c) {
  const uint64_t length = static_cast<uint64_t>(a.length) + b.length + c.length;
  uint8_t* out = length <= ByteArena::kMaxTake - kEncodedSlack
                     ? arena_.Take(static_cast<uint32_t>(length) + kEncodedSlack)
                     : nullptr;
  if (out == nullptr) return nullptr;
  uint8_t* at = out;
  const PagePiece* pieces[] = {&a, &b, &c};
  for (const PagePiece* piece : pieces) {
    if (piece->length != 0) std::memcpy(at, piece->bytes, piece->length);
    at += piece->length;
  }
  std::memset(at, 0, kEncodedSlack);
  return out;
}

bool InteractionPageShape::Make(const GeneratedPageWriter& writer, int32_t icon) {
  if (!Load(writer, kStringInteractionPairLink, &link_) || !Load(writer, kStringInteractionPairHead, &head_) ||
      !Load(writer, kStringInteractionPairGap, &gap_) || !Load(writer, kStringInteractionListEnd, &listEnd_)) {
    return false;
  }
  if (link_.count != kLinkValues || !link_.href[0] || link_.href[1] || link_.href[2] || head_.count != kHeadValues) {
    return false;
  }
  for (uint32_t i = 0; i < kHeadValues; ++i) {
    if (head_.href[i]) return false;
  }
  // A link's pieces lie in the encoded template as they are, its field's
  // zeros where the link placeholder stood; its lead is copied, so that
  // each link's field is written into it.
  writer_ = &writer;
  linkField_ = link_.hole[0];
  linkBytes_ = Join(PagePiece{link_.bytes.Bytes(), link_.hole[1]}, PagePiece{}, PagePiece{});
  linkLead = PagePiece{linkBytes_, link_.hole[1]};
  afterLinkDrug[0] = After(link_, 1);
  afterLinkDrug[1] = After(link_, 2);
  // The heading's lead takes the icon's number between its two pieces.
  uint8_t digits[24];
  const PagePiece iconDigits{digits, writer.EncodeNumber(icon, digits)};
  const PagePiece before{head_.bytes.Bytes(), head_.hole[0]};
  const PagePiece after = After(head_, 0);
  headLead = PagePiece{Join(before, iconDigits, after), before.length + iconDigits.length + after.length};
  if (linkBytes_ == nullptr || headLead.bytes == nullptr) return false;
  for (uint32_t i = 0; i < 4; ++i) afterHeadLabel[i] = After(head_, i + 1);
  gap = PagePiece{gap_.Bytes(), gap_.Length()};
  listEnd = PagePiece{listEnd_.Bytes(), listEnd_.Length()};
  return true;
}
