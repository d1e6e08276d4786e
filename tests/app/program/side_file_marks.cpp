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
  for (uint32_t m = file.FirstBookmark(0, kNone, &walk); m != kNone; m = file.NextBookmark(&walk))
    count += file.GetBookmarkKind(m) == kind ? 1 : 0;
  return count;
}

}  // namespace programtest
