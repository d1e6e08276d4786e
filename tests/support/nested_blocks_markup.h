// A book's markup whose pages start inside nested lists, styled blocks and
// tables: twelve parts of prose, a list of lists and a table of short rows
// inside an indented block, then a quotation. Layout tests that page back
// into a table or replay a reading position use it.
#pragma once

#include <string>

namespace testbuild {

std::string NestedBlocksMarkup();

}  // namespace testbuild
