// A small book of five words (ant, bee, cab, cat, dog) in its main index
// "words", and a second index "gram" that lists under tag 45 which words
// are nouns (ant, bee, cat) and which are verbs (cab, dog), named through
// the book's naming table, so that "select * from words where gram = ?" is
// a query of one parameter node: a list of the kinds, then of the words of
// the kind chosen. Its page's links, one a line:
//   "Kinds"       that query
//   "Marked"      every word, the c-words marked with the row icon
//   "All marked"  every word, all marked
// and after them the markup `moreLinks` when one is given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testbuild {

std::vector<uint8_t> WordKindsBook(const std::string& moreLinks = "");

}  // namespace testbuild
