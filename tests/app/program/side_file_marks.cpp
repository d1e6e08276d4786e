/*
 * Reads a book's side file opened read-only: counts its marks of one kind, or fetches its kept
 * place; a failed open gives -1 or false.
 */
#include "tests/app/program/side_file_marks.h"

#include "foundation/encoded_string/encoded_string.h"
#include "storage/side_file/book_parameter_file.h"

namespace programtest {

int MarksOfKind(const char16_t* book, uint32_t kind) {
  constexpr uint32_t kNone = 0xFFFFFFFFu;
  BookParameterFile file;
  EncodedString path;
  path.FromWide(book);
  if (file.OpenReadOnly(path) != RecordResult::kOk) return -1;
  int count = 0;
  MarkIterator walk;
  // The walk ends when FirstBookmark or NextBookmark returns kNone; a file without marks gives 0.
  for (uint32_t m = file.FirstBookmark(0, kNone, &walk); m != kNone; m = file.NextBookmark(&walk))
    count += file.GetBookmarkKind(m) == kind ? 1 : 0;
  return count;
}

bool SavedPlaceWords(const std::u16string& book, uint32_t* first, uint32_t* second) {
  BookParameterFile side;
  EncodedString path;
  path.FromWide(book.c_str());
  if (side.OpenReadOnly(path) != RecordResult::kOk) return false;
  uint32_t a = 0, b = 0, length = 0;
  // A null result means no place is kept; the caller's words are written only after it succeeds.
  if (side.GetFramePosition(&a, &b, &length) == nullptr) return false;
  *first = a;
  *second = b;
  return true;
}

}  // namespace programtest
