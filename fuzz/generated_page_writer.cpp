// Fuzz target: the generated page writer driven by a fuzzed program of
// writes, templates with placeholders, anchors and link references, in
// UTF-16 or UTF-8. The writer must never write outside a record; a page
// it finishes must be whole: record 0 counts the text records and the
// bytes written, every text record but the last holds 4096 bytes of
// text (in UTF-8 plus a trailing entry that completes a cut character and
// counts its bytes), and a failed page is closed.
//
// Input: byte 0 chooses the code page (bit 0: UTF-8); then operations,
// each an opcode byte and its operands:
//   0 n, 2n bytes        UTF-16 text (big-endian units, any surrogates)
//   1 n, n bytes, c, c values   a template (Latin-1) and its values, each
//                        a kind byte (0 number: one signed byte; 1 text:
//                        a length and Latin-1 bytes)
//   2 k                  SetAnchor(k)
//   3 k, 4 bytes         AddReference(k, a big-endian position)
//   4 i                  a page template of the string table
//   5 n                  n times 256 characters of filler
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elements/generated/generated_page_writer.h"
#include "platform/testing/files.h"
#include "resources/tessalyn_resources.h"
#include "storage/container/palm_database.h"
#include "fuzz/temp_in_memory.h"
#include "fuzz/per_input.h"

namespace {

constexpr uint32_t kStrings[] = {5262, 5263, 5264, 5447, 5448, 5449, 5450, 5451, 5452, 5453,
                                 5454, 5455, 5456, 5457, 5458, 5459, 5460, 5461};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::u16string Latin1(size_t n) {
    std::u16string out;
    while (n-- != 0 && at_ < size_) out.push_back(static_cast<char16_t>(data_[at_++]));
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// `characters`: the positions written, which count bytes of text.
void CheckPage(PalmDatabase* db, bool utf8, uint32_t characters) {
  if (db == nullptr || db->GetRecordCount() < 2) __builtin_trap();
  RecordBuffer* header = db->LockRecord(0, false);
  if (header == nullptr || header->GetSize() < 224) __builtin_trap();
  const uint8_t* h = header->GetData();
  const uint32_t length = static_cast<uint32_t>(h[4]) << 24 | h[5] << 16 | h[6] << 8 | h[7];
  const uint32_t records = static_cast<uint32_t>(h[8] << 8 | h[9]);
  const uint32_t perRecord = static_cast<uint32_t>(h[10] << 8 | h[11]);
  db->ReleaseRecord(header, false);
  if (length != characters || records + 1 != db->GetRecordCount() || perRecord != 4096u)
    __builtin_trap();
  uint64_t textBytes = 0;
  for (uint16_t r = 1; r < db->GetRecordCount(); ++r) {
    RecordBuffer* buffer = db->LockRecord(r, false);
    if (buffer == nullptr) __builtin_trap();
    uint32_t size = buffer->GetSize();
    const bool last = r + 1 == db->GetRecordCount();
    if (utf8 && size > 4096) {
      // The trailing entry: the rest of a cut character and its count.
      const uint32_t trail = buffer->GetData()[size - 1] & 0x0F;
      if (trail == 0 || trail > 3 || size != 4096 + trail + 1) __builtin_trap();
      size = 4096;
    }
    db->ReleaseRecord(buffer, false);
    if (size > 4096 || (!last && size != 4096) || (size == 0 && db->GetRecordCount() > 2)) __builtin_trap();
    textBytes += size;
  }
  if (textBytes != characters) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::ForgetJournals();
  static bool ready = [] {
    fuzzsupport::UseTempInMemory();
    devtest::UseFreshDeviceRoot();
    InstallTessalynResources();
    return true;
  }();
  (void)ready;
  if (size > (1u << 16)) return 0;
  Reader in(data, size);
  const bool utf8 = (in.Byte() & 1) != 0;
  const int32_t codePage = utf8 ? kGeneratedUtf8 : kGeneratedUtf16;
  GeneratedPageWriter writer(nullptr);
  const std::u16string title = u"Page";
  if (writer.Open(u"\\page.qvg", static_cast<uint32_t>(title.size() * 2), codePage)) return 0;
  for (int op = 0; op < 512 && in.More() && !writer.Failed(); ++op) {
    switch (in.Byte() % 6) {
      case 0: {
        std::u16string text;
        for (uint32_t n = in.Byte(); n != 0 && in.More(); --n) {
          const uint8_t high = in.Byte();
          text.push_back(static_cast<char16_t>(high << 8 | in.Byte()));
        }
        writer.WriteWide(text.data(), static_cast<uint32_t>(text.size()));
        break;
      }
      case 1: {
        const std::u16string tmpl = in.Latin1(in.Byte());
        std::vector<std::u16string> texts(kMaxPlaceholderValues + 1);
        PlaceholderValue values[kMaxPlaceholderValues + 1];
        const uint32_t count = in.Byte() % (kMaxPlaceholderValues + 2);
        for (uint32_t v = 0; v < count; ++v) {
          if (in.Byte() % 2 == 0) {
            values[v] = PlaceholderValue::Number(static_cast<int8_t>(in.Byte()));
          } else {
            texts[v] = in.Latin1(in.Byte() % 32);
            values[v] = PlaceholderValue::Text(texts[v].data(), static_cast<uint32_t>(texts[v].size()));
          }
        }
        writer.FillPlaceholders(tmpl.data(), static_cast<uint32_t>(tmpl.size()), values, count);
        break;
      }
      case 2:
        writer.SetAnchor(static_cast<int8_t>(in.Byte()));
        break;
      case 3: {
        const int32_t key = static_cast<int8_t>(in.Byte());
        uint32_t position = 0;
        for (int b = 0; b < 4; ++b) position = position << 8 | in.Byte();
        writer.AddReference(key, static_cast<int32_t>(position));
        break;
      }
      case 4:
        writer.WriteString(kStrings[in.Byte() % (sizeof(kStrings) / sizeof(kStrings[0]))]);
        break;
      case 5: {
        const std::u16string filler(256, u'.');
        for (uint32_t n = in.Byte() % 16; n != 0; --n) writer.WriteWide(filler.data(), 256);
        break;
      }
    }
  }
  const int32_t characters = writer.Position();
  std::vector<uint8_t> titleBytes;
  for (char16_t c : title) {
    titleBytes.push_back(static_cast<uint8_t>(c >> 8));
    titleBytes.push_back(static_cast<uint8_t>(c));
  }
  if (writer.Finish(775, codePage, -1, titleBytes.data(), static_cast<uint32_t>(titleBytes.size()))) {
    if (writer.IsOpen() || writer.Close() != nullptr) __builtin_trap();  // a failed page is closed
    return 0;
  }
  std::unique_ptr<PalmDatabase> page(writer.Close());
  CheckPage(page.get(), utf8, static_cast<uint32_t>(characters));
  return 0;
}
