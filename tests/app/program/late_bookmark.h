// A bookmark made far into a book in the whole program, over three runs:
// the book paged through from its start and "Add bookmark" chosen (then
// closed on its first page, so that nothing read on the way is kept); the
// bookmark opened from the annotations page; the book opened again.
#pragma once

#include <string>

#include "tests/support/png_reader.h"

namespace programtest {

// The screens of those runs: the first page (when asked for), the page
// bookmarked, the page the bookmark opened and the page the book reopened
// on.
struct LateBookmarkShots {
  testpng::Picture first, paged, jumped, reopened;
};

// The three runs of the book at the device path `path`, `pages` pages
// paged. The bookmark's row on the annotations page must end in its page's
// number, " (pages + 1)", must not hold `title`, and must begin with
// `pageStart` (any row begins with ""). A fatal failure when a step shows
// nothing it should; `shootFirst` adds the first page's shot.
void BookmarkAPageFarIn(const std::string& path, int pages, const std::string& title, const std::string& pageStart,
                        bool shootFirst, LateBookmarkShots* shots);

}  // namespace programtest
