// ScanForBookFiles: the discovery of book files. From a storage root (or
// the whole device) it walks a fixed set of folders, the recursive ones
// depth first, and hands each file whose extension is a book's to the
// catalogue, which makes or refreshes its entry. The wait cursor is shown
// meanwhile.
#pragma once

#include "foundation/wide_string/shared_wide_string.h"

class AppEnvironment;
class BookCatalogue;

// root: a storage location's path ("\" or "\Card\"), or null for the whole
// device (main memory's "\eBooks" and every storage card). An empty root
// walks nothing. The environment gives the books folder (made when
// missing); without one it is "\eBooks".
void ScanForBookFiles(const AppEnvironment* environment, BookCatalogue* catalogue, const SharedWideString* root);
