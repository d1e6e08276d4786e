// Fuzz target: random markup through the parser and the tag-to-layout
// builder, as a page is filled: every element handed to the builder, the
// open records and their styles kept in step, the store's kinds matching
// its order, and the document's blocks all given back.
//
// Byte 0 chooses the options: bits 0-2 the document's block size (1, 2, 3,
// 5, 7, 64, 512, 4096 characters), bit 3 whether rules are shown, bits 4-5
// the screen (240x320, 176x220, 480x640, 640x480). Records 1 and 2 of the
// book are GIF pictures; the rest is the markup, one character per byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "layout/builder/layout_builder.h"
#include "layout/items/layout_item_store.h"
#include "layout/markup/element_record_stack.h"
#include "layout/markup/markup_parser.h"
#include "layout/objects/log_mark.h"
#include "layout/objects/picture_loading.h"
#include "layout/styles/element_style_records.h"
#include "storage/sources/document_source.h"
#include "tests/support/fake_document.h"
#include "tests/support/picture_builder.h"
#include "fuzz/per_input.h"

namespace {

// Bits 0-2 of the options byte pick the block size here: an options byte of 0x05 gives blocks of
// 64 characters.
constexpr uint32_t kBlockSizes[8] = {1, 2, 3, 5, 7, 64, 512, 4096};
// The markup is cut to this many blocks, so with 1-character blocks only 256 characters are kept,
// and with 4096-character blocks 1,048,576.
constexpr size_t kMaxBlocks = 256;
// Bounds the element loop, so markup that never reaches its end still finishes.
constexpr uint32_t kMaxElements = 100000;
// Bits 4-5 pick the screen: options 0x30 give index 3, 640x480.
constexpr Size kScreens[4] = {{240, 320}, {176, 220}, {480, 640}, {640, 480}};

// Serves a fixed byte vector as a document stream; the pictures are read through it.
class Stream : public DocumentStream {
 public:
  explicit Stream(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  uint32_t GetLength() override { return static_cast<uint32_t>(bytes_.size()); }
  bool ReadRaw(uint32_t offset, void* buffer, uint32_t count) override {
    // Written as count > size - offset so that offset + count cannot overflow; a partly available
    // range is refused whole, and a zero-length read at the very end succeeds.
    if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
    for (uint32_t i = 0; i < count; ++i) static_cast<uint8_t*>(buffer)[i] = bytes_[offset + i];
    return true;
  }

 private:
  std::vector<uint8_t> bytes_;
};

// Every pixel takes palette index 1; the pixel count is computed in size_t so a large width times
// height cannot overflow int.
std::vector<uint8_t> Gif(uint16_t width, uint16_t height) {
  picture::GifImage image;
  image.width = width;
  image.height = height;
  image.minCodeSize = 2;
  image.indices.assign(static_cast<size_t>(width) * height, 1);
  return picture::SimpleGif(image, {0, 0, 0, 255, 255, 255, 0, 0, 0, 9, 9, 9});
}

class Source : public DocumentSource {
 public:
  void SetUrl(const Url&) override {}
  // Only indexes 1 and 2 give a stream; any other index leaves the output empty. Index 2 is a
  // picture with zero height.
  void OpenStreamByIndex(DocumentStreamPtr* out, int32_t index) override {
    if (index == 1) out->Adopt(new Stream(Gif(100, 80)));
    if (index == 2) out->Adopt(new Stream(Gif(3, 0)));
  }
};

class Loader : public PictureAddressLoader {
 public:
  // Copies the address as the picture's text and succeeds only when the address is non-empty.
  bool Resolve(const SharedWideString& address, const SharedWideString&, int32_t, PictureAddress* out) override {
    out->text = address;
    return address.length != 0;
  }
  // Ignores the address and always opens a 7x5 picture.
  bool OpenStream(const PictureAddress&, DocumentStreamPtr* out) override {
    out->Adopt(new Stream(Gif(7, 5)));
    return true;
  }
};

class Host : public LayoutBuilderHost {
 public:
  int32_t MeasureSpace() override { return 4; }
  bool ShowsRules() override { return showsRules; }
  Size ScreenSize() override { return screen; }
  bool showsRules = true;
  Size screen;
};

class Log : public OfflineLog {
 public:
  void Append(const SharedWideString&) override {}
};

// Recounts each entry's kind and compares the totals with the store's own per-kind counts; an
// out-of-range kind traps before it can index the array.
void CheckStore(LayoutItemStore& store) {
  uint32_t counts[kLayoutKindCount] = {};
  for (uint32_t i = 0; i < store.Count(); ++i) {
    const uint32_t kind = store.Entry(i).kind;
    if (kind >= kLayoutKindCount) __builtin_trap();
    ++counts[kind];
  }
  for (uint32_t kind = 0; kind < kLayoutKindCount; ++kind)
    if (counts[kind] != store.KindCount(kind)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::ForgetJournals();
  if (size == 0) return 0;
  const uint8_t options = data[0];
  std::u16string text;
  // Each byte becomes one UTF-16 unit, so the markup is read as Latin-1.
  for (size_t i = 1; i < size; ++i) text.push_back(data[i]);
  const uint32_t blockSize = kBlockSizes[options & 7];
  if (text.size() > kMaxBlocks * blockSize) text.resize(kMaxBlocks * blockSize);
  FakeDocument document(text, blockSize, 1);
  {
    // Everything in this scope is destroyed before the document's outstanding blocks are checked
    // below.
    MarkupParser parser;
    parser.AttachSource(&document, 0);
    if (!parser.Restart(0, false)) return 0;
    Host host;
    host.showsRules = (options & 0x08) != 0;
    host.screen = kScreens[(options >> 4) & 3];
    Source* source = new Source;
    Loader loader;
    Log log;
    DefaultStyle defaults;
    ElementStyle base;
    base.kind = kStyleBlock;
    LayoutBuilderContext context;
    context.stream = &parser;
    context.host = &host;
    context.defaults = &defaults;
    context.baseStyle = &base;
    context.offlineLog = &log;
    context.source = source;
    context.pictureLoader = &loader;
    ElementRecordStack records;
    ElementStyleRecords styles;
    LayoutItemStore store;
    LayoutPageBuilder page;
    page.records = &records;
    page.styles = &styles;
    page.store = &store;
    for (uint32_t n = 0; n < kMaxElements; ++n) {
      // Taken before Next, so the builder is given the position where this element starts.
      const uint32_t position = parser.GetPosition();
      int32_t kind = parser.Next();
      while (kind == kElementAgain) kind = parser.Next();
      // A builder failure ends the run early, but the store is still checked.
      if (!ReadLayoutItems(context, &page, position)) break;
      // Hands the parser's blocks back after each element, so blocks do not pile up over a long
      // document.
      parser.ReleaseChunks();
      // Each open element record must have exactly one style record.
      if (records.RecordCount() != styles.Count()) __builtin_trap();
      // The end is tested only after the builder has seen it, so the closing step is built too.
      if (kind == kElementEnd) break;
    }
    parser.ReleaseChunks();
    CheckStore(store);
    store.Clear();
    source->Release();
  }
  // Once the parser and the builder are gone, every block must have been given back with no failed
  // releases.
  if (document.Outstanding() != 0 || document.releaseErrors != 0) __builtin_trap();
  return 0;
}
