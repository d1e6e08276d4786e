// FontFileBytes: one mmap of the whole file, or one read loop into a buffer
// of the file's size when the mapping is refused.
#include "platform/fonts/font_file_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

namespace fonts {

std::shared_ptr<const FontFileBytes> FontFileBytes::Load(const char* path) {
  if (path == nullptr) return nullptr;
  Descriptor file{::open(path, O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) return nullptr;
  const size_t size = static_cast<size_t>(info.st_size);
  std::shared_ptr<FontFileBytes> bytes(new FontFileBytes());
  void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.fd, 0);
  if (view != MAP_FAILED) {
    bytes->data_ = static_cast<const uint8_t*>(view);
    bytes->size_ = size;
    bytes->mapped_ = true;
    return bytes;
  }
  bytes->copy_.resize(size);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(file.fd, bytes->copy_.data() + done, size - done);
    if (n <= 0) return nullptr;  // a file that shrank or failed to read is not a font
    done += static_cast<size_t>(n);
  }
  bytes->data_ = bytes->copy_.data();
  bytes->size_ = size;
  return bytes;
}

FontFileBytes::~FontFileBytes() {
  if (mapped_) ::munmap(const_cast<uint8_t*>(data_), size_);
}

}  // namespace fonts
