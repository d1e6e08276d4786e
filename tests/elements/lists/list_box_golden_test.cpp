// The list box's modes on the screen, against committed pictures (built-in
// font): icons and icon pairs, short-id tabs with their grey cell, bold,
// small and unselectable records, texts cut with dots, the selection
// inverted (mode 0) or repainted with the focus frame (modes 1-4), and the
// arrow column.
#include "platform/testing/profile.h"
#include "tests/elements/lists/list_fixture.h"
#include "tests/support/screen_golden.h"

namespace listtest {
namespace {

std::vector<MemoryRecord> MixedRecords() {
  std::vector<MemoryRecord> records = MemoryRecordSource::Numbered(40);
  const char16_t* ids[] = {u"A", u"B", u"", u"CD", u"E"};
  for (size_t i = 0; i < records.size(); ++i) {
    records[i].shortId = ids[i % 5];
    records[i].icon = i % 4 == 0 ? 221 : (i % 4 == 1 ? (222 | (223 << 16)) : (i % 4 == 2 ? -1 : 223));
  }
  records[1].attributes.bold = 1;
  records[2].attributes.small = 1;
  records[3].attributes.unselectable = 1;
  records[4].text = u"A record whose text is far wider than any row of the list";
  records[5].text = u"";
  return records;
}

class ListGoldenTest : public ListTest {
 protected:
  void Shoot(int32_t mode, int32_t selectRows, bool focused, const std::string& name, int32_t scroll = 0) {
    Make(mode, MixedRecords(), Rect{8, 12, 224, 200});
    if (scroll != 0) {
      ASSERT_TRUE(list->ScrollBy(scroll, false));
    }
    if (focused) list->SetFocused(true);
    for (int32_t i = 0; i < selectRows; ++i) ASSERT_TRUE(Command(1037));
    testpng::ExpectScreenMatchesGolden(GoldenPath(name), name);
  }
};

TEST_F(ListGoldenTest, ModeZeroInvertsTheSelectedText) { Shoot(0, 3, true, "list_mode0.png"); }
TEST_F(ListGoldenTest, ModeOneRepaintsTheSelectedRowInsideTheFocusFrame) { Shoot(1, 2, true, "list_mode1.png"); }
// Scrolled: both arrows show.
TEST_F(ListGoldenTest, ModeTwoScrolledWithoutTheFocus) { Shoot(2, 5, false, "list_mode2.png", 3); }
TEST_F(ListGoldenTest, ModeThreeShowsIcons) { Shoot(3, 1, true, "list_mode3.png"); }
TEST_F(ListGoldenTest, ModeFourShowsIconsAndShortIds) { Shoot(4, 4, true, "list_mode4.png"); }

TEST_F(ListGoldenTest, ModeFourOnALargeScreen) {
  devtest::DeviceProfile profile;
  profile.screenWidth = 480;
  profile.screenHeight = 640;
  profile.dpi = 192;
  devtest::SetProfile(profile);
  Make(4, MixedRecords(), Rect{16, 24, 448, 400}, 480, 640);
  list->SetFocused(true);
  ASSERT_TRUE(Command(1037));
  testpng::ExpectScreenMatchesGolden(GoldenPath("list_mode4_480.png"), "list_mode4_480.png");
  devtest::SetProfile(devtest::DeviceProfile{});
}

}  // namespace
}  // namespace listtest
