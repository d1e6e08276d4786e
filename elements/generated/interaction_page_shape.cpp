// The interactions page's templates, encoded once a page and cut where
// the labels go.
#include "elements/generated/interaction_page_shape.h"

#include <cstring>

namespace {

constexpr uint32_t kPairGap = 5263;
constexpr uint32_t kPairLink = 5459;
constexpr uint32_t kListEnd = 5460;
constexpr uint32_t kPairHead = 5461;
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

bool InteractionPageShape::Make(const GeneratedPageWriter& writer, int32_t icon) {
  if (!Load(writer, kPairLink, &link_) || !Load(writer, kPairHead, &head_) || !Load(writer, kPairGap, &gap_) ||
      !Load(writer, kListEnd, &listEnd_)) {
    return false;
  }
  if (link_.count != kLinkValues || !link_.href[0] || link_.href[1] || link_.href[2] || head_.count != kHeadValues) {
    return false;
  }
  for (uint32_t i = 0; i < kHeadValues; ++i) {
    if (head_.href[i]) return false;
  }
  // A link's pieces lie in the encoded template as they are: its field's
  // zeros where the link placeholder stood.
  linkLead = PagePiece{link_.bytes.Bytes(), link_.hole[1]};
  linkField = link_.hole[0];
  afterLinkDrug[0] = After(link_, 1);
  afterLinkDrug[1] = After(link_, 2);
  // The heading's lead takes the icon's number between its two pieces.
  uint8_t digits[24];
  const uint32_t iconBytes = writer.EncodeNumber(icon, digits);
  const uint8_t* const bytes = head_.bytes.Bytes();
  const uint32_t before = head_.hole[0];
  const PagePiece after = After(head_, 0);
  uint8_t* lead = arena_.Take(before + iconBytes + after.length + kEncodedSlack);
  if (lead == nullptr) return false;
  std::memcpy(lead, bytes, before);
  std::memcpy(lead + before, digits, iconBytes);
  std::memcpy(lead + before + iconBytes, after.bytes, after.length);
  std::memset(lead + before + iconBytes + after.length, 0, kEncodedSlack);
  headLead = PagePiece{lead, before + iconBytes + after.length};
  for (uint32_t i = 0; i < 4; ++i) afterHeadLabel[i] = After(head_, i + 1);
  gap = PagePiece{gap_.Bytes(), gap_.Length()};
  listEnd = PagePiece{listEnd_.Bytes(), listEnd_.Length()};
  return true;
}
