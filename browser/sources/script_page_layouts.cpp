// Layout contexts of script pages (see script_page_layouts.h).
#include "browser/sources/script_page_layouts.h"

#include "browser/sources/body_element_stream.h"
#include "browser/sources/book_layout_context.h"
#include "layout/pages/layout_context.h"

namespace {

// Each script page gets a book layout context with no book, so it answers identifier -1 and keeps
// the current layout with rules shown; the maker keeps no state, so one shared instance serves
// every page.
class PlainPageLayouts final : public ScriptPageLayoutMaker {
 public:
  ElementStream* CreateReader() override { return BodyElementStream::Create(); }
  LayoutContext* CreateLayout(ElementStream* parser, Document* page) override {
    BookLayoutContext* context = BookLayoutContext::Create(nullptr);
    // Null when memory runs out; no parser is attached then.
    if (context == nullptr) return nullptr;
    // The parser feeds the context's own builder, which lives exactly as long as the context.
    context->AttachParser(parser, page, context->Builder());
    return context;
  }
  void DestroyLayout(LayoutContext* layout) override {
    layout->Detach();
    delete layout;
  }
};

PlainPageLayouts g_layouts;

}  // namespace

ScriptPageLayoutMaker* ScriptPageLayouts() { return &g_layouts; }
