// A drawing deleted from the annotations page in the whole program: a
// drawing is made over the first page and closed (its tab shows at the
// view's left edge), the annotations page deletes its row, and its "Close"
// goes back to the book. The page shows no tab any more: the drawing editor
// kept the tabs it had loaded for the page, so a dead tab stayed drawn
// until the page changed, and a tap on it did nothing.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace drawing_deleted_tab_test {

namespace {

using namespace programtest;

// The default screen with the built-in font (from a `state` dump of this
// flow): a passage dragged over opens the selection's menu, whose seventh
// item is "Add drawing"; a tap left of the drawing's tools closes it. The
// reading Menu's "Annotations"; on the annotations page a held row opens
// its menu ("Delete" third), the question's OK, and the left soft key
// ("Close" once the list is empty).
const std::string kDrawOverPage =
    "drag 20 80 200 120\n"
    "tap 150 237\n"
    "settle\n"
    "drag 60 100 120 100\n"
    "drag 120 100 120 160\n"
    "settle\n"
    "tap 5 250\n"
    "settle\n";
const std::string kAnnotations = "tap 60 307\nsettle\ntap 40 145\nsettle\n";
const std::string kDeleteFirstRow = "hold 100 53\nsettle\ntap 130 99\nsettle\ntap 85 181\nsettle\n";
const std::string kLeftKey = "tap 20 307\nsettle\n";
// The column of drawing tabs at the view's left edge.
constexpr int kTabColumnRight = 16;

// Pixels that differ between two shots inside the tab column.
int TabColumnDifferences(const testpng::Picture& a, const testpng::Picture& b) {
  if (a.width != b.width || a.height != b.height || a.width < kTabColumnRight) return -1;
  int differing = 0;
  for (int y = kPageTop; y < kPageBottom; ++y)
    for (int x = 0; x < kTabColumnRight; ++x)
      if (a.pixels[static_cast<size_t>(y) * a.width + x] != b.pixels[static_cast<size_t>(y) * b.width + x])
        ++differing;
  return differing;
}

}  // namespace

using DrawingDeletedTab = ProgramTest;

TEST_F(DrawingDeletedTab, ADrawingDeletedFromTheAnnotationsPageLeavesNoTabOnThePage) {
  WriteCorvBook("\\eBooks\\sketches.corv", ProseHtml("Sketches", 30));
  const std::string input = "settle\n" + ShotLine("plain.png") + kDrawOverPage + ShotLine("tab.png") + kAnnotations +
                            kDeleteFirstRow + ShotLine("empty.png") + kLeftKey + ShotLine("after.png") + "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sketches.corv"}, input));
  const testpng::Picture plain = Shot("plain.png");
  ASSERT_EQ(plain.width, 240);
  EXPECT_GT(TabColumnDifferences(plain, Shot("tab.png")), 20) << "the closed drawing shows its tab";
  EXPECT_GT(DifferingPixels(Shot("tab.png"), Shot("empty.png"), kPageTop, kPageBottom), 1000)
      << "the annotations page shows";
  EXPECT_EQ(TabColumnDifferences(plain, Shot("after.png")), 0) << "the deleted drawing's tab is gone";
}

}  // namespace drawing_deleted_tab_test
