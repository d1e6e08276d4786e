// The program's own window set with the page elements' writer installed as
// the loader's cart-page maker, as the reader does at start, and what the
// generated-page tests read off the page shown: its book type, its text,
// the words laid out and its link areas.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/loader/cart_pages.h"
#include "browser/view/document_view.h"
#include "elements/generated/cart_page_writer.h"
#include "layout/items/layout_item_store.h"
#include "layout/lines/line_records.h"
#include "layout/pages/layout_context.h"
#include "layout/shapes/shape_area.h"
#include "layout/styles/link_action.h"
#include "platform/testing/ui.h"
#include "storage/documents/document.h"
#include "storage/sources/document_source.h"
#include "tests/app/real_frame_fixture.h"

namespace generatedpages {

inline SharedWideString Wide(const std::u16string& text) {
  SharedWideString s;
  s.FromChars(text.data(), static_cast<uint32_t>(text.size()));
  return s;
}

inline std::u16string Text(const SharedWideString& s) {
  return s.IsEmpty() ? u"" : std::u16string(s.Chars(), s.length);
}

inline std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

class GeneratedPageFixture : public apptest::RealFrameFixture {
 protected:
  void SetUp() override {
    InstallCartPageMaker(&maker);
    apptest::RealFrameFixture::SetUp();
  }
  void TearDown() override {
    apptest::RealFrameFixture::TearDown();
    InstallCartPageMaker(nullptr);
  }

  // Message boxes other than the confirmations of added items.
  std::vector<std::u16string> Complaints() {
    std::vector<std::u16string> texts;
    for (const auto& box : devtest::MessageBoxJournal())
      if (box.caption != u"Confirmation") texts.push_back(box.text);
    return texts;
  }
  uint32_t ShownBookType() {
    DocumentSource* source = documentView().GetDocumentSource();
    return source != nullptr && source->GetDocument() != nullptr ? source->GetDocument()->GetBookType() : 0;
  }
  LaidOutPage* ShownPage() {
    return documentView().GetLayout() != nullptr ? documentView().GetLayout()->GetCurrentPage() : nullptr;
  }
  // The whole text of the document shown (the generated page's markup).
  std::u16string DocumentText() {
    std::u16string text;
    DocumentSource* source = documentView().GetDocumentSource();
    Document* document = source != nullptr ? source->GetDocument() : nullptr;
    if (document == nullptr) return text;
    uint32_t position = 0;
    TextBlock block;
    while (document->ReadBlock(position, &block, 0, false) && block.length != 0) {
      text.append(block.Units(), block.length);
      position += 2 * block.length;  // positions count the UTF-16 text's bytes
      document->ReleaseBlock(block.blockId);
    }
    return text;
  }
  // The text items laid out on the page shown, run together (spaces are no
  // items; an entity ends an item).
  std::u16string PageWords() {
    std::u16string text;
    LaidOutPage* page = ShownPage();
    if (page == nullptr) return text;
    for (LayoutCursor at = LayoutCursor::Begin(&page->store); !at.AtEnd(); at.Next()) {
      if (at.KindAt() == kTextItem) text.append(TextAt(at)->text.Chars(), TextAt(at)->text.length);
    }
    return text;
  }
  // The link areas of the page shown whose action is of the kind, in page
  // order.
  std::vector<const ShapeArea*> LinkAreas(int32_t kind) {
    std::vector<const ShapeArea*> areas;
    LayoutContext* layout = documentView().GetLayout();
    for (int32_t i = 0; layout != nullptr && i < documentView().LinkAreaCount(); ++i) {
      const ShapeArea* area = layout->LinkArea(i);
      if (area != nullptr && area->link.Get() != nullptr && area->link->kind == kind) areas.push_back(area);
    }
    return areas;
  }

  GeneratedCartPageMaker maker{nullptr};
};

}  // namespace generatedpages
