// A dictionary whose first page links to its own index twice: through a
// table of look-up keys, and straight to the entries.
//   entries: b (a heading), ba, bad, badge, bag, bat, it, it's, item, zz1,
//            zz2, and two entries that name books: zz1's text is in
//            "zzbook-gone.corv" (no such book), zz2's in "zzbook-here.corv"
//            (beside the dictionary, when a test puts one there); every
//            other entry's text is a paragraph of the dictionary's own
//   keys:    "b" lists the b-words, "i" the i-words, "item" exactly its own
//            entry, "x" a number that is no entry
// The links are the page's first two lines: "Keys" and "Entries".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testbuild {

std::vector<uint8_t> KeyIndexBook();
// Where an entry's paragraph starts in the book's text.
uint32_t KeyIndexBookPosition(const std::string& headword);

}  // namespace testbuild
