// Mapped files over mmap. Views are remembered by base address so that
// UnmapViewOfFile finds their length.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "platform/core/last_error.h"
#include "platform/files/file_objects.h"

#ifdef TESSALYN_TEST_HOOKS
#include "platform/files/file_hooks.h"
#endif

using namespace devicefs;

namespace {

// One live view, holding the page-aligned base and length that were passed to mmap. These can
// start before the address given to the caller when the requested offset is not on a page
// boundary.
struct View {
  void* mappedBase;
  size_t mappedLength;
  std::shared_ptr<FileMapping> mapping;  // keeps the file open while mapped
};

// Holds the views of every mapping handle, keyed by the address MapViewOfFile returned. The lock
// guards the map itself, not the mapped bytes.
struct ViewTable {
  std::mutex lock;
  std::map<const void*, View> views;  // key: address handed out
};

ViewTable& Views() {
  // Allocated on first use and never deleted, so the table stays usable from static destructors
  // that still unmap views at exit.
  static ViewTable* table = new ViewTable;
  return *table;
}

}  // namespace

HANDLE CreateFileMappingW(HANDLE file, void*, DWORD protect, DWORD maximumSizeHigh, DWORD maximumSizeLow,
                          LPCWSTR) {
  auto open = LookupHandle<OpenFile>(file);
  if (!open || open->fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  bool writable = protect == PAGE_READWRITE;
  if (writable && !(open->access & GENERIC_WRITE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  struct stat st;
  if (::fstat(open->fd, &st) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Joins the two 32-bit halves. A zero size means the file's current size: on a 4096-byte file,
  // high 0 and low 0 map 4096 bytes.
  uint64_t size = (static_cast<uint64_t>(maximumSizeHigh) << 32) | maximumSizeLow;
  if (size == 0) size = static_cast<uint64_t>(st.st_size);
  if (size == 0) {
    // The device refuses to map an empty file.
    SetLastError(ERROR_FILE_INVALID);
    return nullptr;
  }
  // A size past the end grows the file with ftruncate, and only a PAGE_READWRITE mapping may do
  // that. A read-only mapping asking for more fails with ERROR_DISK_FULL, as does a failed
  // ftruncate.
  if (size > static_cast<uint64_t>(st.st_size)) {
    if (writable) NoteFileSizeChange();
    if (!writable || ::ftruncate(open->fd, static_cast<off_t>(size)) != 0) {
      SetLastError(ERROR_DISK_FULL);
      return nullptr;
    }
  }
  auto mapping = std::make_shared<FileMapping>();
  mapping->file = open;
  mapping->writable = writable;
  mapping->size = size;
  SetLastError(ERROR_SUCCESS);
  return RegisterKernelObject(mapping);
}

LPVOID MapViewOfFile(HANDLE handle, DWORD access, DWORD offsetHigh, DWORD offsetLow, DWORD bytes) {
  auto mapping = LookupHandle<FileMapping>(handle);
  if (!mapping) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  bool write = (access & FILE_MAP_WRITE) != 0;
  if (write && !mapping->writable) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  uint64_t offset = (static_cast<uint64_t>(offsetHigh) << 32) | offsetLow;
  // An offset equal to the size passes here, but with bytes 0 it gives length 0, which the next
  // check rejects.
  if (offset > mapping->size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // With bytes 0 the view runs from the offset to the end of the mapping.
  uint64_t length = bytes ? bytes : mapping->size - offset;
  if (length == 0 || offset + length > mapping->size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // mmap needs a page-aligned file offset, so the view starts at the page holding the offset and
  // the caller gets a pointer past that start. With 4096-byte pages and offset 5000, aligned is
  // 4096, mappedLength is length + 904, and the address returned is base + 904.
  static const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
  uint64_t aligned = offset - offset % page;
  size_t mappedLength = static_cast<size_t>(length + (offset - aligned));
  void* base = ::mmap(nullptr, mappedLength, write ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED,
                      mapping->file->fd, static_cast<off_t>(aligned));
  if (base == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  void* address = static_cast<char*>(base) + (offset - aligned);
  ViewTable& table = Views();
  std::lock_guard<std::mutex> guard(table.lock);
  // Keyed by the returned address rather than the base, because that is the address
  // UnmapViewOfFile and VirtualUnlock receive.
  table.views[address] = View{base, mappedLength, mapping};
  return address;
}

BOOL VirtualUnlock(LPVOID address, DWORD size) {
  static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const uintptr_t first = reinterpret_cast<uintptr_t>(address);
  // Rejects an empty range and a range whose end wraps past the top of the address space.
  if (size == 0 || first + size < first) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ViewTable& table = Views();
  std::lock_guard<std::mutex> guard(table.lock);
  // The view holding the range starts at or before it: the last address
  // handed out that is not above it.
  auto it = table.views.upper_bound(address);
  if (it == table.views.begin()) {
    SetLastError(ERROR_INVALID_ADDRESS);
    return FALSE;
  }
  // Steps back to the last view whose returned address is at or below the range start. The range
  // must then lie inside that view's whole mmap region, which is measured from its aligned base.
  --it;
  const uintptr_t base = reinterpret_cast<uintptr_t>(it->second.mappedBase);
  const uintptr_t end = base + it->second.mappedLength;
  if (first < base || first + size > end) {
    SetLastError(ERROR_INVALID_ADDRESS);
    return FALSE;
  }
  // Shared file pages: dropping them keeps their bytes in the file (and in
  // the page cache), so a later touch reads the same bytes back.
  const uintptr_t from = first - (first - base) % page;
  uintptr_t to = first + size;
  // Rounds the end up to a page boundary counted from the view's base, then clamps it to the
  // mapped end. With 4096-byte pages and a range of 100 bytes at base + 5000, from is base + 4096
  // and to is base + 8192.
  to = to + (page - (to - base) % page) % page;
  if (to > end) to = end;
  ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  // Every call that gets this far has dropped the pages, yet it still returns FALSE with
  // ERROR_NOT_LOCKED.
  SetLastError(ERROR_NOT_LOCKED);
  return FALSE;
}

BOOL UnmapViewOfFile(LPCVOID base) {
  View view;
  {
    ViewTable& table = Views();
    std::lock_guard<std::mutex> guard(table.lock);
    // Only the exact address MapViewOfFile returned is found; a pointer inside a view gives
    // ERROR_INVALID_ADDRESS.
    auto it = table.views.find(base);
    if (it == table.views.end()) {
      SetLastError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    // The view is copied and erased under the lock and unmapped after the lock is released. The
    // copy holds the table's reference to the mapping until the function returns.
    view = it->second;
    table.views.erase(it);
  }
  ::munmap(view.mappedBase, view.mappedLength);
  return TRUE;
}

#ifdef TESSALYN_TEST_HOOKS
namespace devtest {

// Counts the views not yet unmapped, summed over all mappings.
int MappedViewCount() {
  ViewTable& table = Views();
  std::lock_guard<std::mutex> guard(table.lock);
  return static_cast<int>(table.views.size());
}

}  // namespace devtest
#endif  // TESSALYN_TEST_HOOKS
