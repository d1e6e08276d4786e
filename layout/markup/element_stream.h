// TokenSource and ElementStream: the interface of a stream of markup
// elements (text runs, white space, tags with their attributes and closing
// tags) that the layout engine pulls one at a time. The markup parser and
// the plain-text token reader implement it.
#pragma once

#include <cstdint>

#include "foundation/wide_string/shared_wide_string.h"

class ByteStream;
class Document;
class MarkupTokenizer;

// Kinds answered by ElementStream::Next.
enum ElementKind : int32_t {
  kElementEnd = 0,    // end of the document
  kElementText = 1,
  kElementTag = 2,    // opening or closing
  kElementSpace = 3,
  kElementAgain = 4,  // nothing to deliver yet: call again
  kElementBreak = 5,  // a zero-width non-joiner: a break opportunity without a character
};

// One attribute of the current tag.
struct MarkupAttribute {
  SharedWideString value;  // quotes stripped, character references decoded
  uint32_t id = 0;         // markup id of the name
  uint8_t complete = 0;    // the value was read, or another name followed
};

class TokenSource {
 public:
  virtual ~TokenSource();
  // Source position of the current element.
  virtual uint32_t GetPosition() = 0;
  // Tag id of the current element and its closing and self-contained marks.
  virtual uint32_t GetTag(bool* closing, bool* selfContained) = 0;
  virtual uint32_t GetAttributeCount() = 0;
  // Attribute n of the current tag; null past the count.
  virtual const MarkupAttribute* GetAttribute(uint32_t n) = 0;
  // The value text of the first attribute with that id; false (and an empty
  // text) when the current tag has none.
  virtual bool GetAttributeText(uint32_t attributeId, SharedWideString* text);
  // That value parsed by ParseAttributeValue; false when there is none or it
  // is not valid.
  virtual bool GetAttributeValue(uint32_t attributeId, uint32_t* value);
};

class ElementStream : public TokenSource {
 public:
  virtual bool Restart(uint32_t position, bool resynchronise) = 0;
  virtual void Seek(uint32_t position) = 0;
  virtual void SeekBack(uint32_t position) = 0;
  virtual void AttachSource(Document* document, uint32_t argument) = 0;
  virtual void ReleaseChunks() = 0;
  virtual int32_t Next() = 0;
  // The last answer of Next.
  virtual int32_t GetKind() = 0;
  // The text of the current text, white-space or break element.
  virtual const SharedWideString& GetText() = 0;
  // From an opening, non-self-contained tag, reads on to its matching
  // closing tag; the tag id when reached (at once for a closing or
  // self-contained tag), 0 when the document ends first.
  virtual uint32_t SkipElement();
  // For a reader that keeps tags only (a replay of the text to a saved
  // state): passes over the text, white space and breaks up to the next
  // tag, unread, when that tag begins before `limit` and nothing of the
  // stream's state could change on the way; the elements passed over are
  // those Next would have delivered, and the stream stands as it would
  // after the last of them. True when it moved (the current element is
  // then none: kElementAgain); false, with nothing consumed, when it did
  // not. The current element's text is dropped either way. The default
  // passes over nothing.
  virtual bool PassOverText(uint32_t limit);
  // Whether, since the last restart (or state loaded), the stream lost
  // anything of the text: an element or attribute dropped for lack of
  // memory, or the end answered before the text's end (memory short, or a
  // block that could not be read). What it delivered since is then not what
  // a whole reading delivers, and no state of it stands for that reading.
  // The default loses nothing.
  virtual bool LostText();
  virtual MarkupTokenizer* GetTokenizer() = 0;
  virtual uint32_t GetSourceArgument() = 0;
  virtual bool SaveState(ByteStream* stream) = 0;
  virtual bool LoadState(ByteStream* stream) = 0;
};
