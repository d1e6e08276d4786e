// Rows and page numbers of screenshots; see page_line_shots.h.
#include "tests/app/program/page_line_shots.h"

#include "tests/app/program/program_fixture.h"

namespace pagelines {

namespace {

// Rows above this are skipped: TextRows starts hashing at row 26.
constexpr int kTitleRows = 26;
// The page number's place at the position bar's right end.
constexpr int kNumberLeft = 200;
// Each hash starts here and, for each pixel, is XORed with the pixel and then multiplied by
// kHashStep, so equal runs of pixels give equal hashes.
constexpr uint64_t kHashStart = 1469598103934665603ull;
constexpr uint64_t kHashStep = 1099511628211ull;

}  // namespace

// Only columns left of kNumberLeft are hashed, so the page number never changes a row's hash. A
// missing shot (width 0) gives no rows.
std::vector<uint64_t> TextRows(const std::string& shot, int barTop) {
  const testpng::Picture picture = programtest::Shot(shot);
  std::vector<uint64_t> rows;
  if (picture.width == 0) return rows;
  for (int y = kTitleRows; y < barTop; ++y) {
    uint64_t hash = kHashStart;
    for (int x = 0; x < kNumberLeft; ++x)
      hash = (hash ^ picture.pixels[static_cast<size_t>(y) * picture.width + x]) * kHashStep;
    rows.push_back(hash);
  }
  return rows;
}

uint64_t NumberHash(const std::string& shot, int barTop) {
  const testpng::Picture picture = programtest::Shot(shot);
  // A missing shot gives 0, so two missing shots compare equal.
  if (picture.width == 0) return 0;
  uint64_t hash = kHashStart;
  for (int y = barTop; y < barTop + programtest::kPositionBarHeight; ++y)
    for (int x = kNumberLeft; x < picture.width; ++x)
      hash = (hash ^ picture.pixels[static_cast<size_t>(y) * picture.width + x]) * kHashStep;
  return hash;
}

bool HoldsFirstLine(const std::vector<uint64_t>& page, const std::vector<uint64_t>& rows) {
  // Skips the blank top, the run of rows equal to row 0. For example, blank rows 0..3 put from at
  // 4, so the line is rows 4..15.
  size_t from = 0;
  while (from < rows.size() && rows[from] == rows[0]) ++from;
  if (from + 12 > rows.size()) return false;
  // Tries the 12 rows at every start in page; only a match of all 12 counts.
  for (size_t at = 0; at + 12 <= page.size(); ++at) {
    bool same = true;
    for (size_t k = 0; k < 12 && same; ++k) same = page[at + k] == rows[from + k];
    if (same) return true;
  }
  return false;
}

int ForwardWalk::Holding(const std::vector<uint64_t>& rows) const {
  // Searching from the last page means the highest matching page wins. Pages are numbered from 1,
  // as in f1.png.
  for (size_t k = pages.size(); k >= 1; --k)
    if (HoldsFirstLine(pages[k - 1], rows)) return static_cast<int>(k);
  return 0;
}

ForwardWalk ReadForwardWalk(int pages, int barTop) {
  ForwardWalk walk;
  for (int k = 1; k <= pages; ++k) {
    walk.pages.push_back(TextRows("f" + std::to_string(k) + ".png", barTop));
    walk.numbers.push_back(NumberHash("f" + std::to_string(k) + ".png", barTop));
  }
  return walk;
}

}  // namespace pagelines
