// Telling which page of a forward walk holds the first line of a page shown
// some other way (a page kept where it started through a change of height,
// which no page of the new height's walk need start at), and reading the
// page number at the position bar's right end, from screenshots at 240x320.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pagelines {

// Hashes of the shot's rows of text between the title bar and the
// position bar whose top row is `barTop`, left of the page number.
std::vector<uint64_t> TextRows(const std::string& shot, int barTop);
// A hash of the page number at the right end of the position bar whose top
// row is `barTop`.
uint64_t NumberHash(const std::string& shot, int barTop);
// Whether the first line of `rows` (its first 12 rows from its first row
// unlike the blank top) lies among `page`'s rows.
bool HoldsFirstLine(const std::vector<uint64_t>& page, const std::vector<uint64_t>& rows);

// The forward walk's shots f1.png .. fN.png read as rows and numbers, and
// the forward page holding a shot's first line (0 when none does).
struct ForwardWalk {
  std::vector<std::vector<uint64_t>> pages;
  std::vector<uint64_t> numbers;
  int Holding(const std::vector<uint64_t>& rows) const;
};
ForwardWalk ReadForwardWalk(int pages, int barTop);

}  // namespace pagelines
