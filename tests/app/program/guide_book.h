// Books whose head holds a guide (entries that name positions of the text
// by type and title) for the whole-program tests of the guide, and the
// books that show what a page started at an entry must look like.
#pragma once

#include <string>
#include <vector>

namespace programtest {

struct GuideEntry {
  const char* type;
  const char* title;
  int paragraph;  // the entry's position is this paragraph's start
};

// Paragraphs `first` to `last` of numbered prose ("<p>Paragraph N tells of
// the boats ...</p>").
std::string GuideParagraphs(int first, int last);

// A book titled `title`: its head holds the guide of `entries`, written
// between `before` and `after` (a comment hides it), then `body` (the body
// element and the closing html tag). Each entry's position is its
// paragraph's start, found in a second pass (the positions have a fixed
// width, so the head's length does not depend on them).
std::string BookWithGuide(const std::string& title, const std::vector<GuideEntry>& entries, const std::string& body,
                          const std::string& before = "", const std::string& after = "");

// What a page started at paragraph `first` shows: \eBooks\`name`.corv, a
// book whose text starts with that paragraph, opened and its screen shot
// as `name`.png.
void ShootPageFromParagraph(const std::string& name, int first);

}  // namespace programtest
