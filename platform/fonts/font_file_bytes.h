// FontFileBytes: the whole of a font file, mapped read-only into memory in
// one call (read in one call where mapping fails), for FreeType to open as
// a memory face. Start-up opens several faces; reading them through a
// stream a byte at a time cost more than everything else the reader does
// before its first page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace fonts {

class FontFileBytes {
 public:
  // Null when the file cannot be opened, is not a regular file or is empty.
  static std::shared_ptr<const FontFileBytes> Load(const char* path);

  ~FontFileBytes();
  FontFileBytes(const FontFileBytes&) = delete;
  FontFileBytes& operator=(const FontFileBytes&) = delete;

  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  bool mapped() const { return mapped_; }

 private:
  FontFileBytes() = default;

  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;
  std::vector<uint8_t> copy_;  // the bytes when the file could not be mapped
};

}  // namespace fonts
