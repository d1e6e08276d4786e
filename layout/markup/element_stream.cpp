// The operations that every element stream shares: attribute look-up by id
// and skipping an element with its content.
#include "layout/markup/element_stream.h"

#include "layout/markup/attribute_value.h"

TokenSource::~TokenSource() = default;

// Attributes are scanned in order and the first match is copied, so a repeated id gives its first
// value; null slots are passed over.
bool TokenSource::GetAttributeText(uint32_t attributeId, SharedWideString* text) {
  uint32_t count = GetAttributeCount();
  for (uint32_t n = 0; n < count; ++n) {
    const MarkupAttribute* attribute = GetAttribute(n);
    if (attribute != nullptr && attribute->id == attributeId) {
      *text = attribute->value;
      return true;
    }
  }
  text->Clear();
  return false;
}

bool TokenSource::GetAttributeValue(uint32_t attributeId, uint32_t* value) {
  SharedWideString text;
  if (!GetAttributeText(attributeId, &text)) return false;
  return ParseAttributeValue(attributeId, text.Chars(), text.length, value);
}

uint32_t ElementStream::SkipElement() {
  bool closing = false, selfContained = false;
  uint32_t id = GetTag(&closing, &selfContained);
  // Returns at once unless the current element is an opening tag with content.
  if (GetKind() != kElementTag || closing || selfContained) return id;
  uint32_t depth = 1;
  for (;;) {
    int32_t kind = Next();
    if (kind == kElementEnd) return 0;
    if (kind != kElementTag) continue;
    bool c = false, s = false;
    // Only tags with the same id move the depth, and self-contained ones of that id never do: for
    // <b><b></b></b> the depth goes 1, 2, 1, 0, ending at the second closing.
    if (GetTag(&c, &s) != id || s) continue;
    if (c) {
      if (--depth == 0) return id;
    } else {
      ++depth;
    }
  }
}

bool ElementStream::PassOverText(uint32_t /*limit*/) { return false; }

bool ElementStream::LostText() { return false; }
