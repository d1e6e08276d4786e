// InteractionPageShape: the fixed text of the interactions page, made once
// a page from its string-table templates in the page's code page and cut
// where the labels go. A list link is its lead (the text up to the first
// drug, the link's field of zeros in it) and the drugs' labels, each with
// the text after it; a section's heading is its lead (the icon in it) and
// the drugs' and classes' labels, each with the text after it. Labels kept
// with the text after them (PageLabelCache's forms) make a link three
// copies and a section six (its text with the gap after it the last),
// where filling the templates took a copy for every piece of text and
// every value.
#pragma once

#include <cstdint>

#include "elements/generated/byte_arena.h"
#include "elements/generated/generated_page_writer.h"

class InteractionPageShape {
 public:
  InteractionPageShape() = default;
  InteractionPageShape(const InteractionPageShape&) = delete;
  InteractionPageShape& operator=(const InteractionPageShape&) = delete;

  // Reads and encodes the templates. False when memory runs out or a
  // template is not of the shape the page fills: a link of a link field
  // and two drugs, a heading of five values (the icon, a drug, its class,
  // the other drug and its class) with no link. Filled, a template of
  // another shape would fail the page all the same (a value left over or
  // missing, a link to nowhere, or the sections not where the links say).
  bool Make(const GeneratedPageWriter& writer, int32_t icon);

  // The lead's link field written for the target (at most
  // kMaxLinkTarget), in the shape's own copy of the lead.
  void SetLinkTarget(uint32_t target) { writer_->LinkField(target, linkBytes_ + linkField_); }
  // Where the link's field starts in its lead.
  uint32_t LinkFieldOffset() const { return linkField_; }

  PagePiece linkLead;
  PagePiece afterLinkDrug[2];
  PagePiece headLead;
  // After the first drug, its class, the second drug and its class.
  PagePiece afterHeadLabel[4];
  PagePiece gap;  // after each pair's text
  PagePiece listEnd;

 private:
  uint8_t* Join(const PagePiece& a, const PagePiece& b, const PagePiece& c);

  const GeneratedPageWriter* writer_ = nullptr;
  uint8_t* linkBytes_ = nullptr;  // linkLead's bytes
  uint32_t linkField_ = 0;        // where the field's digits start in them
  EncodedTemplate link_;
  EncodedTemplate head_;
  EncodedText gap_;
  EncodedText listEnd_;
  ByteArena arena_;
};
