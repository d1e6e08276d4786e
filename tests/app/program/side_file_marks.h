// What the whole-program tests read back from a book's side file after a
// run: how many marks of a kind it keeps, and the place it keeps.
#pragma once

#include <cstdint>
#include <string>

namespace programtest {

// The marks of `kind` (1 a bookmark, 2 a note, 8 a drawing, ...) in the
// side file of the book at the device path `book`; -1 when the side file
// cannot be opened.
int MarksOfKind(const char16_t* book, uint32_t kind);

// The two words of the place kept in the side file of the book at the
// device path `book` (the first the page's number or place, the second its
// text position); false, the words untouched, when it keeps none.
bool SavedPlaceWords(const std::u16string& book, uint32_t* first, uint32_t* second);

}  // namespace programtest
