// PageItemBuilder: one element at a time into the page being built.
#include "layout/pages/page_item_builder.h"

#include "layout/drawing/drawing_surface.h"
#include "layout/items/layout_item_store.h"
#include "layout/markup/element_stream.h"

namespace {

// What the builder reads an element into: the frame's records and styles,
// the pair's item store and the builder's word texts.
LayoutPageBuilder PageOf(FlowPair* pair, PageTextArena* texts) {
  LayoutPageBuilder page;
  page.records = &pair->frame->records;
  page.styles = &pair->frame->styles;
  page.store = pair->store;
  page.texts = texts;
  return page;
}

}  // namespace

bool PageItemBuilder::ReadLayoutItems(LayoutContext* context, FlowPair* pair, uint32_t position) {
  context_ = context;
  // Set in place rather than on a copy: copying the settings per element
  // costs more than the element often does.
  ElementStream* const stream = context->Stream();
  settings.stream = stream;
  settings.host = this;
  // Every other element of prose is a space: its mark (the width of a space
  // in the font selected now) is appended here as the builder would append
  // it, without the builder's way through the general element reader.
  if (stream == nullptr) return false;
  const int32_t kind = stream->GetKind();
  if (kind == kElementSpace && settings.defaults != nullptr && settings.baseStyle != nullptr && pair->store != nullptr) {
    LayoutMark mark;
    mark.code = kMarkSpace;
    mark.value = PageItemBuilder::MeasureSpace();
    mark.flags = 0;
    const bool ok = pair->store->AppendMark(mark, position, false);
    pair->store->endPosition = stream->GetPosition();
    return ok;
  }
  LayoutPageBuilder page = PageOf(pair, &texts_);
  settings.measuresControlsOnly = !context->BuildsShownPage();
  const bool ok = ReadLayoutItemsOfKind(settings, &page, position, kind);
  if (page.applyStyle) pair->applyStyle = true;
  return ok;
}

bool PageItemBuilder::SkimLayoutItems(LayoutContext* context, FlowPair* pair, uint32_t position) {
  ElementStream* const stream = context->Stream();
  if (stream == nullptr) return false;
  // Text, spaces and breaks only make items: most elements end here.
  const int32_t kind = stream->GetKind();
  if (kind != kElementTag && kind != kElementEnd) return true;
  context_ = context;
  settings.stream = stream;
  settings.host = this;
  LayoutPageBuilder page = PageOf(pair, &texts_);
  settings.measuresControlsOnly = !context->BuildsShownPage();
  const bool ok = SkimLayoutItemsOfKind(settings, &page, position, kind);
  if (page.applyStyle) pair->applyStyle = true;
  return ok;
}

bool PageItemBuilder::OpenFirstPage(ElementStream* stream, PageFrame* frame) {
  if (!frame->records.Push(*stream)) return false;
  static const ElementStyle kPlain;
  return frame->styles.Append(settings.baseStyle != nullptr ? *settings.baseStyle : kPlain);
}

int32_t PageItemBuilder::MeasureSpace() {
  DrawingSurface* surface = context_ != nullptr ? context_->Font().surface : nullptr;
  if (surface == nullptr) return 1;
  Size size{};
  return surface->MeasureSpace(&size) && size.width > 0 ? size.width : 1;
}

bool PageItemBuilder::ShowsRules() { return context_ == nullptr || context_->ShowsRules(); }
