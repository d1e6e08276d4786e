// The layout context of a book (see book_layout_context.h).
#include "browser/sources/book_layout_context.h"

#include <new>

#include "platform/memory/allocator.h"
#include "storage/books/book_document.h"
#include "storage/container/palm_database.h"

namespace {

// FNV-1a, 32 bits.
constexpr uint32_t kHashStart = 2166136261u;
uint32_t HashWord(uint32_t hash, uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) hash = (hash ^ ((word >> shift) & 0xFFu)) * 16777619u;
  return hash;
}

}  // namespace

uint32_t BookLayoutContext::ContentStamp(const BookDocument& book) {
  uint32_t hash = kHashStart;
  if (const PalmDatabase* store = book.Store()) {
    const PalmDatabaseHeader& head = store->Header();
    for (const char* c = head.name; c < head.name + sizeof head.name && *c != 0; ++c)
      hash = HashWord(hash, static_cast<uint8_t>(*c));
    const uint32_t words[] = {head.creationDate, head.modificationDate, head.modificationNumber, head.uniqueIdSeed,
                              uint32_t{head.type[0]} << 24 | uint32_t{head.type[1]} << 16 |
                                  uint32_t{head.type[2]} << 8 | head.type[3],
                              uint32_t{head.creator[0]} << 24 | uint32_t{head.creator[1]} << 16 |
                                  uint32_t{head.creator[2]} << 8 | head.creator[3],
                              store->GetRecordCount()};
    for (uint32_t word : words) hash = HashWord(hash, word);
  }
  const BookHeader& header = book.Header();
  hash = HashWord(hash, static_cast<uint32_t>(header.compression));
  hash = HashWord(hash, header.textRecordCount);
  hash = HashWord(hash, header.textRecordSize);
  hash = HashWord(hash, header.bookType);
  hash = HashWord(hash, header.headerVersion);
  // -1 means "no stamp" to the pager.
  return hash == 0xFFFFFFFFu ? 0xFFFFFFFEu : hash;
}

BookLayoutContext* BookLayoutContext::Create(BookDocument* book) {
  if (DeviceAllocationShouldFail()) return nullptr;
  BookLayoutContext* context = new (std::nothrow) BookLayoutContext();
  if (context == nullptr) return nullptr;
  context->SetBook(book);
  // A book without an identifier (every Palm Doc file) is known by its
  // file instead, so that the page state saved at one opening is taken at
  // the next; a stamp new at every opening would throw it away each time.
  if (book != nullptr && book->GetBookId() == -1) context->SetDocumentStamp(ContentStamp(*book));
  return context;
}

bool BookLayoutContext::UsesCurrentLayout() const {
  return book_ == nullptr || (book_->GetHeaderVersion() != 1 && book_->GetFormatVersion() != 1);
}

int32_t BookLayoutContext::GetBookIdentifier() const { return book_ == nullptr ? -1 : book_->GetBookId(); }
