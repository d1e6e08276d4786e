// The pages a page's script opens over the reader's view (the vocabulary
// list, the search history) and a page whose link opens one, for the
// whole-program tests of leaving them.
#pragma once

#include <string>

namespace programtest {

struct ListPageScript {
  const char* name;
  const char* script;
};

// The two pages, as a table of cases.
inline const ListPageScript kListPageScripts[] = {
    {"WordList", "window.display_wordlist('en')"},
    {"SearchHistory", "window.display_search_history()"},
};

// \My Documents\links.html: its first line the link "Open the list",
// whose onclick runs `script`, then a line of text.
void WriteListLinkPage(const std::string& script);

// A run's end: status 0 (a fatal failure else) and no report of the
// sanitizers in its output.
void ExpectCleanRun(int status, const std::string& output);

}  // namespace programtest
