// A link from one book to another made by the reader in the whole program:
// the passage selected, "Add link", the other book opened from the
// library, a passage there and "Set link target"; and what the tests of
// such links read back (the main window's title, the annotations page).
#pragma once

#include <string>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_look.h"

namespace programtest {

// The first paragraph's first words, as a drag selects them.
inline const std::string kSelectFirstWords = "drag 20 64 90 86\nsettle\n";

// The main window's title ("(no main window)" when it is not shown).
std::string MainWindowTitle(const Look& look);
// That title while the book titled `title` is shown: the window's text
// doubles '&' (the title bar draws one).
std::string ReaderTitleOf(const std::string& title);
// The annotations page of the book shown.
Look OpenAnnotations(crawler::Session& session, const Look& from);

// From the book shown (`look`), its first words linked to the book the
// library lists as `listed`: "Add link", the library, that book opened by
// a tap on its row and `afterOpening` sent, the words at the same place of
// its page selected and "Set link target", back in the first book
// ("Source").
void LinkFirstWordsToBook(crawler::Session& session, const std::string& listed, const std::string& afterOpening,
                          Look* look);

}  // namespace programtest
