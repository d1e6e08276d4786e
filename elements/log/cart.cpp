// The cart's items and its XML file.
#include "elements/log/cart.h"

#include <new>

#include "foundation/files/file_mode.h"
#include "foundation/files/file_stream.h"
#include "platform/files/files.h"
#include "platform/memory/allocator.h"

namespace {

// An empty source gives an empty string without calling FromChars. Otherwise the result of
// FromChars, which fails when memory runs out, is returned.
bool CopyText(const SharedWideString& from, SharedWideString* to) {
  if (from.length == 0) {
    *to = SharedWideString();
    return true;
  }
  return to->FromChars(from.Chars(), from.length);
}

bool SameText(const SharedWideString& a, const SharedWideString& b) {
  if (a.length != b.length) return false;
  for (uint32_t i = 0; i < a.length; ++i)
    if (a.Chars()[i] != b.Chars()[i]) return false;
  return true;
}

// Collects the file's bytes as UTF-16 little-endian and writes them out in
// blocks, remembering any short write.
class XmlWriter {
 public:
  explicit XmlWriter(FileStream* file) : file_(file) {}
  ~XmlWriter() { Flush(); }
  // Each character goes out as two bytes, low byte first. The buffer is flushed when fewer than
  // two bytes of room remain, so a character is never split between blocks.
  void Put(const char16_t* chars, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
      if (used_ + 2 > sizeof buffer_) Flush();
      buffer_[used_++] = static_cast<uint8_t>(chars[i]);
      buffer_[used_++] = static_cast<uint8_t>(chars[i] >> 8);
    }
  }
  void Put(const char16_t* text) {
    uint32_t n = 0;
    while (text[n] != 0) ++n;
    Put(text, n);
  }
  void Put(const SharedWideString& text) {
    if (text.length != 0) Put(reinterpret_cast<const char16_t*>(text.Chars()), text.length);
  }
  // ok_ never turns true again after a short write, so the last Flush also reports earlier
  // failures. The destructor's flush after that finds nothing left to write.
  bool Flush() {
    if (used_ != 0 && file_->Write(buffer_, used_) != used_) ok_ = false;
    used_ = 0;
    return ok_;
  }

 private:
  FileStream* file_;
  uint8_t buffer_[4096];
  uint32_t used_ = 0;
  bool ok_ = true;
};

}  // namespace

Cart::Cart(const SharedWideString& name) : name_(name) { items_.Init(); }

Cart::~Cart() { Clear(); }

bool Cart::AddItem(const SharedWideString& text, const SharedWideString& identifier) {
  // Room for one more item is reserved before anything changes, so running out of memory there
  // returns false with the cart untouched.
  if (!items_.Reserve(items_.Count() + 1)) return false;
  for (uint32_t i = 0; i < items_.Count(); ++i) {
    Item* item = *items_.At(i);
    if (!SameText(item->text, text)) continue;
    const bool hadNone = item->identifier.length == 0;
    SharedWideString copy;
    // The identifier is copied before the item's own is replaced, so a failed copy leaves the item
    // as it was.
    if (!CopyText(identifier, &copy)) return false;
    item->identifier = copy;
    // This is false only when an item without an identifier receives a nonempty one. Replacing one
    // identifier with another, or with an empty one, returns true.
    return !(hadNone && identifier.length != 0);
  }
  Item* item = new (std::nothrow) Item;
  if (item == nullptr) return false;
  // On any failure the new item is deleted together with whatever strings it already holds.
  if (!CopyText(text, &item->text) || !CopyText(identifier, &item->identifier) || items_.Append(item) < 0) {
    delete item;
    return false;
  }
  return true;
}

bool Cart::RemoveItem(uint32_t index) {
  const uint32_t count = items_.Count();
  if (index >= count) return false;
  delete *items_.At(index);
  // The later items move down one place to keep their order, and the count is then lowered
  // directly.
  for (uint32_t i = index; i + 1 < count; ++i) *items_.At(i) = *items_.At(i + 1);
  items_.count = count - 1;
  return true;
}

void Cart::Clear() {
  // Each item is owned by the array, so every item is deleted before the array is emptied.
  for (uint32_t i = 0; i < items_.Count(); ++i) delete *items_.At(i);
  items_.Clear();
}

bool Cart::WriteXml(const WCHAR* path) const {
  if (path == nullptr) return false;
  uint32_t length = 0;
  while (path[length] != 0) ++length;
  SharedWideString side;
  // The side path is the path with ".new" and a terminating zero appended, the zero coming from
  // the one-character append of u"", so that Chars() can be passed on as a terminated string.
  if (!side.FromChars(path, length) || !side.AppendChars(u".new", 4) || !side.AppendChars(u"", 1)) return false;
  const WCHAR* sidePath = side.Chars();
  // Create-always truncates any side file left over from an earlier attempt.
  FileStream* file = FileStream::CreateAndOpen(sidePath, kFileModeWrite | kFileModeCreateAlways, 0);
  if (file == nullptr) return false;
  bool ok;
  {
    XmlWriter out(file);
    // The byte order mark U+FEFF comes first, then the declaration and the opening cart tag.
    out.Put(u"\uFEFF<?xml version=\"1.0\" ?>\r\n<cart name=\"");
    out.Put(name_);
    out.Put(u"\">\r\n");
    for (uint32_t i = 0; i < items_.Count(); ++i) {
      const Item* item = *items_.At(i);
      if (item->identifier.length != 0) {
        out.Put(u"<item id=\"");
        out.Put(item->identifier);
        out.Put(u"\">");
      } else {
        out.Put(u"<item>");
      }
      out.Put(item->text);
      out.Put(u"</item>\r\n");
    }
    out.Put(u"</cart>");
    ok = out.Flush();
  }
  // The file is closed and deleted even after a failed write, and a failed close also fails the
  // save.
  ok = file->Close() && ok;
  delete file;
  // The side file replaces the target only when every write and the close succeeded. On any
  // failure it is deleted and the earlier file stays as it was.
  ok = ok && MoveFileExW(sidePath, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
  if (!ok) DeleteFileW(sidePath);
  return ok;
}
